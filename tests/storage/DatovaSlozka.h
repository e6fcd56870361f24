#pragma once

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/Kontext.h"
#include "storage/DokladyFirmy.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"

#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace kal::test {

// Document storage that keeps what it is asked to do, standing in for the invoice files in these tests.
class ZapisovaneDoklady final : public Tdoklady_firmy {
public:
    // Documents (number, partner identifier) handed to the context when the company opens.
    std::vector<std::pair<QString, QString>> faktury;
    std::vector<std::pair<QString, QString>> pokladni_doklady;
    std::vector<QString> zapsane; // "faktura <cislo>" / "doklad <cislo>", in order
    QSet<QString> selhat;         // numbers of the documents whose writing fails
    int cteni = 0;
    int zmenene = 0;

    void Nacist_faktury(Tkontext& kontext, Tchyby_souboru&) override;
    void Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru&) override;
    Vysledek_zapisu Ulozit_fakturu(Tkontext&, const Tfaktura& faktura) override;
    Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext&, const Tpokladni_doklad& doklad) override;
    void Ulozit_zmenene_faktury(Tkontext&, Tchyby_souboru&) override { ++zmenene; }
};

// A scratch data folder with the small fixture company folders, a context holding the reference data the
// storage code needs (banks, currencies, Czech country names) and the storage objects over it. With the
// fixture, the firm list is loaded as at start-up.
class DatovaSlozka {
public:
    explicit DatovaSlozka(bool s_fixturou = true);

    QString cesta(const QString& relativni) const { return data.soubor(relativni); }
    QString firma(const QString& relativni) const {
        return cesta(QStringLiteral("my companies/CZ12345678/") + relativni);
    }
    bool existuje(const QString& relativni) const;
    QString text(const QString& relativni) const;
    // Adds an own company to the list (its folder may or may not exist).
    void pridat_moji_firmu(const QString& zeme, const QString& IC);

    TempData data;
    Tkontext kontext;
    ScriptedUzivatel uzivatel;
    ZapisovaneDoklady doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy slozka{kontext, uzivatel, partneri, &doklady};
};

} // namespace kal::test
