#pragma once

#include "Datum.h"
#include "Enums.h"
#include "Firma.h"
#include "Money.h"
#include "Partner.h"
#include "Reference.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

struct Tpolozka {
    QString popis;
    long double pocet = 0;
    QString jednotka;
    Money cena; // unit price
    Money DPH;  // VAT rate in percent
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
    Ttyp_polozky typ_polozky = Ttyp_polozky::standardni;
};
using Tpolozky = std::vector<Tpolozka>;

// An amount entered for one VAT rate when a document is recorded by rates instead of items.
struct TDPH_sazba1 {
    Money procenta;
    Money castka;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
};
using TDPH_sazby = std::vector<TDPH_sazba1>;

// One line of a computed VAT summary.
struct Tvypocitana_DPH_sazba {
    Money zaklad;
    Money zaklad_zdanitelny;
    Money DPH;
    Money cena;
};

class Tfaktura {
public:
    Tfaktura() = default;
    virtual ~Tfaktura() = default;
    // Copies go through Assign, which deliberately leaves some fields alone.
    Tfaktura(const Tfaktura&) = delete;
    Tfaktura& operator=(const Tfaktura&) = delete;

    Tsmer smer = Tsmer::odchozi;
    Ttyp_dokladu typ = Ttyp_dokladu::bezna;
    QString popis;
    QString cislo;
    QString format_cisla;
    QString cislo_objednavky;
    QString forma_uhrady; // file word: "bank transfer" or "cash"
    QString BAN;
    QString BC;
    QString BIC;
    QString VS;
    QString KS;
    Tfirma dodavatel;
    Tfirma odberatel;
    std::shared_ptr<Tpartner> partner;
    TDatum datum_vystaveni = 0;
    TDatum DUZP = 0;
    TDatum datum_splatnosti = 0;
    TDatum datum_odeslani = 0;
    TDatum datum_upomenuti = 0;
    Money cena;         // total when there are neither items nor rate amounts
    Money zaokrouhleni; // rounding unit of the document, not the rounding difference
    QString zaplacena;  // empty = unpaid; "yyyymmdd" = paid on that date; "1" = paid, date unknown
    Money zaplacena_castka;
    bool odeslana = false;
    bool upomenuta = false;
    bool automaticky_odeslat = false;
    QString poznamka_pred_polozkami;
    QString poznamka_na_konci;
    std::shared_ptr<Tmena> mena;
    QString jazyk = QStringLiteral("cs");
    Tpolozky polozky;
    TDPH_sazby sazby;
    TDatum datum = 0;

    // Copies everything but automaticky_odeslat, datum and the subclass fields.
    void Assign(const Tfaktura& z);
    void Pridat_polozku(Tpolozka polozka, bool na_zacatek = false);
    void Pridat_sazbu(TDPH_sazba1 sazba);
};

class Tproforma final : public Tfaktura {
public:
    QString bezna; // the standard invoice that settles it
};

class Tzalohova final : public Tfaktura {
public:
    QString bezna;
};

class Tstorno final : public Tfaktura {
public:
    QString storno; // the cancelled invoice
};

class Topravny final : public Tfaktura {
public:
    QString oprava; // the corrected invoice
    QString duvod_opravy;
};

using Pfaktura = std::shared_ptr<Tfaktura>;
using Tfaktury = std::vector<Pfaktura>;
using Pfaktury = std::vector<Pfaktura>;

// Creates the class that follows the type; sets typ.
Pfaktura Vytvorit_fakturu(Ttyp_dokladu typ);

// The subclass text fields, or nullptr when the invoice's class has none.
QString* pole_bezna(Tfaktura& f);
const QString* pole_bezna(const Tfaktura& f);

} // namespace kal
