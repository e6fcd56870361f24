#pragma once

#include "model/Firma.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "online/RegistrDPH.h"
#include "online/UlohaSite.h"

#include <QObject>
#include <QString>

namespace kal {

// Checks the partners the invoice page shows against the VAT-payer register, each check on a worker of its
// own. Several may overlap when the user switches partners quickly; every answer names its DIČ, so the page
// takes only the one for the partner it still shows.
class TKontrola_platcu final : public QObject {
    Q_OBJECT
public:
    TKontrola_platcu(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent = nullptr);

    // A company that is no VAT payer (or has no DIČ) starts nothing.
    void Zkontrolovat(const Tfirma& firma);

    TPracovnici& pracovnici() { return m_pracovnici; }
    // The pause between the web form's two pages; tests shorten it.
    int prestavka_ms = registr_DPH::kPrestavkaFormulareMs;

Q_SIGNALS:
    void zjisteno(const QString& DIC, bool nespolehlivy);

private:
    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    TPracovnici m_pracovnici;
};

} // namespace kal
