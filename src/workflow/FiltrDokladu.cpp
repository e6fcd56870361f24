/*
 * Converts filter dates to yyyymmdd numbers and tests one document row against each condition in
 * turn: type bit, issue and due ranges, price bounds, paid state, then the three texts. dny()
 * computes the numbers once so that a pass over many rows can give them to the two-argument
 * vyhovuje.
 */
#include "FiltrDokladu.h"

#include "model/TextCastky.h"

namespace kal {

namespace {

// An empty row value passes; an unset bound is 0 (from) or 0 (to) and is not applied.
bool v_rozsahu(int den, int od, int do_) {
    // A row day of 0 passes any range, and a bound of 0 is skipped, so a range with only a from
    // bound is open at its end.
    if (den == 0)
        return true;
    return (od == 0 || den >= od) && (do_ == 0 || den <= do_);
}

} // namespace

int Cislo_dne(QDate d) {
    // Year * 10000 + month * 100 + day keeps date order as number order; an invalid date gives 0,
    // which the range tests read as unset.
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

std::optional<Money> Mez_castky(const QString& text) {
    const auto m = Zkusit_precist_castku(text);
    // Unreadable text, zero and negative amounts all give no bound.
    if (!m || *m <= Money())
        return std::nullopt;
    return m;
}

Tfiltr_dokladu Tfiltr_dokladu::vychozi(QDate dnes) {
    Tfiltr_dokladu f;
    const QDate leden(dnes.year(), 1, 1);
    f.vystaveno_od = leden;
    f.vystaveno_do = dnes.addMonths(1);
    f.splatnost_od = leden;
    f.splatnost_do = dnes.addMonths(2);
    f.zaplaceno_od = leden;
    f.zaplaceno_do = dnes;
    return f;
}

Tfiltr_dokladu::Tdny Tfiltr_dokladu::dny() const {
    return {Cislo_dne(vystaveno_od), Cislo_dne(vystaveno_do), Cislo_dne(splatnost_od),
            Cislo_dne(splatnost_do), Cislo_dne(zaplaceno_od), Cislo_dne(zaplaceno_do)};
}

bool Tfiltr_dokladu::vyhovuje(const Tradek_dokladu& r) const {
    return vyhovuje(r, dny());
}

bool Tfiltr_dokladu::vyhovuje(const Tradek_dokladu& r, const Tdny& d) const {
    if (!(typy & bit_typu(r.typ_dokladu)))
        return false;
    if (!v_rozsahu(r.vystaveno_den, d.vystaveno_od, d.vystaveno_do) ||
        !v_rozsahu(r.splatnost_den, d.splatnost_od, d.splatnost_do))
        return false;
    // A row without a price is never excluded by the price bounds.
    if (r.ma_cenu && ((cena_od && r.cena_hodnota < *cena_od) || (cena_do && r.cena_hodnota > *cena_do)))
        return false;

    // Paid: "0" unpaid, "1" paid on an unknown day, a day within the paid range.
    const bool nezaplaceno = r.zaplaceno == u"0";
    // A row whose paid value is neither "0" nor "1" and whose paid day is 0 or outside the range
    // counts as neither paid nor unpaid, so even the all state hides it.
    const bool zaplaceno = r.zaplaceno == u"1" || (r.zaplaceno_den != 0 && r.zaplaceno_den >= d.zaplaceno_od &&
                                                   (d.zaplaceno_do == 0 || r.zaplaceno_den <= d.zaplaceno_do));
    switch (zaplaceni) {
    case Tstav_zaplaceni::vse:
        if (!nezaplaceno && !zaplaceno)
            return false;
        break;
    case Tstav_zaplaceni::jen_zaplacene:
        if (!zaplaceno)
            return false;
        break;
    case Tstav_zaplaceni::jen_nezaplacene:
        if (!nezaplaceno)
            return false;
        break;
    }

    // An empty filter text applies no test.
    if (!cislo.isEmpty() && !r.cislo.contains(cislo, Qt::CaseInsensitive))
        return false;
    if (!popis.isEmpty() && !r.popis.contains(popis, Qt::CaseInsensitive))
        return false;
    if (!partner.isEmpty() && !r.partner.contains(partner, Qt::CaseSensitive))
        return false;
    return true;
}

} // namespace kal
