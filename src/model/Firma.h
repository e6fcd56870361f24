#pragma once

#include "Datum.h"

#include <QString>

#include <memory>

namespace kal {

// Identity of a company: own company, partner company, or the supplier/customer block of a document.
struct Tfirma {
    QString ID;
    QString nazev;
    QString ulice;
    QString cislo_domovni;
    QString cislo_orientacni;
    QString PSC;
    QString obec;
    QString cast_obce;
    QString zeme; // the country's Czech name, not a code
    QString IC;
    QString DIC;
    bool platce_DPH = false;
    TDatum datum = 0;

    void Assign(const Tfirma& z) { *this = z; }
};

// One bank of the bank table.
struct Tbanka {
    QString BIC;
    QString BC; // four-digit bank code
    QString nazev_banky;
    QString zeme; // country code taken from the bank file's name
};

struct Tbankovni_ucet {
    QString BAN;
    QString IBAN;
    std::shared_ptr<Tbanka> banka; // into the bank table, never owned
    QString token;                 // own accounts only
};

// One entry of the own-company list; its folder name and identifier is zeme + IC.
struct Tmoje_firma {
    QString zeme;
    QString IC;
    QString nazev;

    QString identifikator() const { return zeme + IC; }
};

} // namespace kal
