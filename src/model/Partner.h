#pragma once

#include "Datum.h"
#include "Firma.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kal {

struct Tsablona_emailu {
    QString predmet;
    QString telo;
    bool pouzit_obecny = false;
};

struct Tupominka {
    QString predmet;
    QString telo;
    int pocet_dni = 0;
    // The company-level reminder with the same pocet_dni; when set, predmet and telo are not used.
    std::shared_ptr<Tupominka> pouzit_obecnou;
};
using Tupominky = std::vector<std::shared_ptr<Tupominka>>;

// Orders a reminder list by pocet_dni, ascending; reminders of equal count keep their order.
void Seradit(Tupominky& upominky);

struct Tpartner {
    Tpartner();

    QString ID;
    std::shared_ptr<Tfirma> firma; // shared with the firm list
    QString email;
    std::optional<Tbankovni_ucet> bankovni_ucet;
    // An account read at a bank the bank table lacks: not offered, but written back while no other is set.
    std::optional<Tbankovni_ucet> ucet_nezname_banky;
    Tsablona_emailu odchozi_doklad;
    Tupominky upominky;
    int doba_splatnosti = 0;
    bool doba_splatnosti_obecna = true;
    int forma_uhrady = 0;
    bool forma_uhrady_obecna = true;
    TDatum datum = 0;

    // Shares the source's firma; copies the account without its token and rebuilds the reminders.
    void Assign(const Tpartner& z);
};
using Tpartneri = std::vector<std::shared_ptr<Tpartner>>;

struct Tstare_ID_partnera {
    std::shared_ptr<Tpartner> partner;
    QString ID;
};

struct Tnova_firma {
    Tfirma firma;
    Tfirma duplicitni_firma;
    QString stare_ID;
    QString ID_partnera;
};

} // namespace kal
