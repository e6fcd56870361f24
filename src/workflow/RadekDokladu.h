#pragma once

#include "model/Faktura.h"

#include <QString>

#include <memory>

namespace kal {

// Columns of a document list; the last four are hidden and serve the filters and the totals.
enum class Tsloupec_dokladu : int {
    cislo = 0,
    popis,
    cena,
    vystaveno,
    splatnost,
    partner,
    zaplaceno,
    zaplacena_castka,
    typ,
    oznaceni,
    cena_bez_meny,
};
constexpr int kPocetSloupcuDokladu = 11;
constexpr int kPocetViditelnychSloupcuDokladu = 7;

// One row of a document list: the texts its columns hold. The amounts and dates are also kept as values, read
// from the same source when the row is made, so that a filter change over tens of thousands of rows does not parse
// texts again. Rows are made only by Radek_dokladu.
struct Tradek_dokladu {
    QString cislo;
    QString popis;            // the description, or the first item's when empty
    QString cena;             // the document's one total (Cena_dokladu) with its currency
    QString vystaveno;        // "yyyymmdd"
    QString splatnost;        // "yyyymmdd"
    QString partner;          // customer of an outgoing, supplier of an incoming document
    QString zaplaceno;        // "0" unpaid, "1" paid on an unknown day, else "yyyymmdd"
    QString zaplacena_castka; // without currency
    QString typ;              // file word of the type
    int oznaceni = 0;
    QString cena_bez_meny;

    // Values of the texts above. A total that is out of range leaves both price texts empty (ma_cenu false).
    Money cena_hodnota;
    Money zaplacena_hodnota;
    bool ma_cenu = false;
    int vystaveno_den = 0; // yyyymmdd as a number, 0 for none
    int splatnost_den = 0;
    int zaplaceno_den = 0; // 0 unless paid on a known day
    Ttyp_dokladu typ_dokladu = Ttyp_dokladu::bezna;
    std::shared_ptr<Tmena> mena; // converts the amounts for the totals

    QString text(Tsloupec_dokladu sloupec) const;
};

// The row of a document.
Tradek_dokladu Radek_dokladu(const Tfaktura& faktura);

// "yyyymmdd" of a date, empty for none; and its numeric form.
QString Text_dne(TDatum datum);
int Cislo_dne(const QString& yyyymmdd);

} // namespace kal
