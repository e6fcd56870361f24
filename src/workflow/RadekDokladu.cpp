/*
 * Turns an invoice into the text and number fields of a list row. It also converts days between
 * TDatum, yyyyMMdd text and an integer used for sorting.
 */
#include "RadekDokladu.h"

#include "model/CastkyDokladu.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"

namespace kal {

QString Tradek_dokladu::text(Tsloupec_dokladu sloupec) const {
    switch (sloupec) {
    case Tsloupec_dokladu::cislo:
        return cislo;
    case Tsloupec_dokladu::popis:
        return popis;
    case Tsloupec_dokladu::cena:
        return cena;
    case Tsloupec_dokladu::vystaveno:
        return vystaveno;
    case Tsloupec_dokladu::splatnost:
        return splatnost;
    case Tsloupec_dokladu::partner:
        return partner;
    case Tsloupec_dokladu::zaplaceno:
        return zaplaceno;
    case Tsloupec_dokladu::zaplacena_castka:
        return zaplacena_castka;
    case Tsloupec_dokladu::typ:
        return typ;
    case Tsloupec_dokladu::oznaceni:
        return QString::number(oznaceni);
    case Tsloupec_dokladu::cena_bez_meny:
        return cena_bez_meny;
    }
    return {};
}

QString Text_dne(TDatum datum) {
    // Zero, a negative day or one that gives no valid date yields empty text.
    if (datum <= 0)
        return {};
    const QDate d = naDatum(datum);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// yyyyMMdd read as a number keeps chronological order. Any other length, or any non-digit, gives
// 0, as does the empty text of a missing day.
int Cislo_dne(const QString& yyyymmdd) {
    if (yyyymmdd.size() != 8)
        return 0;
    int n = 0;
    for (QChar c : yyyymmdd) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

Tradek_dokladu Radek_dokladu(const Tfaktura& f) {
    Tradek_dokladu r;
    r.cislo = f.cislo;
    // A document without its own description shows the first item's description.
    r.popis = f.popis.isEmpty() && !f.polozky.empty() ? f.polozky.front().popis : f.popis;
    r.mena = f.mena;
    // A total that overflows leaves cena and cena_bez_meny empty and does not set ma_cenu; the
    // value is zero, and the row is still built.
    try {
        r.cena_hodnota = Cena_dokladu(f);
        r.cena = Formatovat_castku_s_menou(r.cena_hodnota, f.mena.get());
        r.cena_bez_meny = Cislo_jako_text(r.cena_hodnota);
        r.ma_cenu = true;
    } catch (const PreteceniCastky&) {
        r.cena_hodnota = Money();
    }
    r.vystaveno = Text_dne(f.datum_vystaveni);
    r.splatnost = Text_dne(f.datum_splatnosti);
    r.vystaveno_den = Cislo_dne(r.vystaveno);
    r.splatnost_den = Cislo_dne(r.splatnost);
    // The partner column shows the customer for outgoing documents and the supplier otherwise.
    const Tfirma& firma = f.smer == Tsmer::odchozi ? f.odberatel : f.dodavatel;
    r.partner = firma.nazev;
    // An unpaid document shows "0" in the paid column, which Cislo_dne turns into day 0.
    r.zaplaceno = f.zaplacena.isEmpty() ? QStringLiteral("0") : f.zaplacena;
    r.zaplaceno_den = Cislo_dne(r.zaplaceno);
    r.zaplacena_hodnota = f.zaplacena_castka;
    r.zaplacena_castka = Cislo_jako_text(f.zaplacena_castka);
    r.typ = slovo_typu(f.typ);
    r.typ_dokladu = f.typ;
    return r;
}

} // namespace kal
