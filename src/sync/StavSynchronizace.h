#pragma once

#include "Rozhodnuti.h"

#include "model/Faktura.h"
#include "model/Partner.h"
#include "model/PokladniDoklad.h"
#include "model/Zaznamy.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kal {

// What one synchronisation run decided: filled by the check, consumed by the upload and the download. Each list
// is emptied by the step that consumes it.
struct Tstav_synchronizace {
    // To fetch.
    std::vector<Tstahnout_fakturu> stahnout_faktury;
    std::vector<Tstahnout_pokladni_doklad> stahnout_pokladni_doklady;
    QStringList stahnout_firmy; // identifiers of the partners that refer to them
    QStringList stahnout_partnery;
    // To send. A company is sent through the partner that refers to it.
    Pfaktury nahrat_faktury;
    Tpokladni_doklady nahrat_pokladni_doklady;
    Tpartneri nahrat_firmy;
    Tpartneri nahrat_partnery;
    // Deleted on the server: removed here when the download is taken over.
    QStringList smazat_firmy;
    QStringList smazat_partnery;

    Takce_nastaveni nastaveni = Takce_nastaveni::nic;
    Takce_nastaveni nastaveni_uctu = Takce_nastaveni::nic;

    struct Tobrazek {
        Takce_obrazku akce = Takce_obrazku::nic;
        TDatum cas_serveru = 0; // given to a fetched picture as its file time
        QString soubor;         // the local picture to send
        TDatum cas_souboru = 0;
        std::optional<TDatum> smazano; // the removal marker's time, sent unless the picture is fetched
    };
    Tobrazek logo;
    Tobrazek podpis;

    // Invoices and cash receipts the check deleted here because the server had deleted them ("faktura customer
    // 2024001"); in a plan, the ones it would delete.
    QStringList smazano_mistne;

    // Records the run skipped, each with the reason; for the user and the tests.
    QStringList protokol;

    void vymazat() { *this = Tstav_synchronizace(); }
};

} // namespace kal
