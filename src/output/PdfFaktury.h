#pragma once

#include "model/Faktura.h"
#include "model/HistorieKurzu.h"
#include "model/Kontext.h"
#include "model/Reference.h"
#include "model/ZalohaNastaveni.h"

#include <QImage>
#include <QPdfWriter>
#include <QString>

#include <memory>
#include <optional>

namespace kal {

// Everything the invoice and delivery-note page reads besides the invoice itself.
struct Tpodklady_faktury {
    const Tfaktura* faktura = nullptr;
    bool dodaci_list = false;
    const Tjazyk* jazyk = nullptr;   // the document language
    const Tjazyk* cestina = nullptr; // the Czech country list, which firm records name countries by
    const Tzaloha_nastaveni* nastaveni = nullptr;
    QString jmeno_uzivatele;       // the issuer
    bool zalohy = false;           // an advance invoice was settled into this one
    std::shared_ptr<Tbanka> banka; // the bank of the payment account, when it is known
    // The rate of the crown row (Kurz_dokladu); without it the row is left out.
    std::optional<Tkurz_ke_dni> kurz;
    QImage logo;
    QImage podpis;
};

// What the drawing decided, for callers that check the layout.
struct Tvysledek_vykresleni {
    int stran = 0;
    qreal Q = 0;     // where the closing texts ended on the last page (layout y)
    QString text_QR; // empty when no payment code was printed
};

// Gathers the inputs from the open company: language (the previously selected one stays when the invoice's is
// not loaded), advances, bank, pictures of the company folder.
Tpodklady_faktury Pripravit_podklady_faktury(const Tkontext& kontext, const Tfaktura& faktura, bool dodaci_list,
                                             const Tjazyk* predchozi_jazyk = nullptr);

// Draws the invoice or delivery note into an unstarted writer.
Tvysledek_vykresleni Vykreslit_fakturu(QPdfWriter& pdf, const Tpodklady_faktury& podklady);

// Fits a picture of the given pixel size into a box of points, scaling both sides from the original size.
QSize Prizpusobit_obrazek(QSize puvodni, int W, int H);

} // namespace kal
