/*
 * Computes the totals of stored invoices and cash receipts. Every invoice total goes through
 * Castky_dokladu, which feeds item lines or rate amounts into a Tsouhrn_DPH, lets it form its
 * groups and round them, and returns the summary. Cena_dokladu and Doplnit_DPH_z_faktury build on
 * that summary.
 */
#include "CastkyDokladu.h"

#include "Zaokrouhleni.h"

namespace kal {

namespace {
const Money kSto = Money::fromUnits(100);
} // namespace

Money Cena_sazby(const TDPH_sazba1& s) {
    if (s.typ_ceny != Ttyp_ceny::bez_dane)
        return s.castka;
    // The VAT is rounded to two decimals before it is added: 100.005 at 21 % adds R2(21.00105) =
    // 21.00.
    return s.castka + R2(Procento(s.castka, s.procenta));
}

Money Zaklad_sazby(const TDPH_sazba1& s) {
    if (s.typ_ceny == Ttyp_ceny::s_dani)
        return s.castka - DPH_v_cene(s.castka, s.procenta);
    return s.castka;
}

Tcastky_polozky Castky_polozky(const Tpolozka& p, bool platce) {
    const Money T = Soucin_s_poctem(p.cena, p.pocet);
    if (!platce)
        return {T, T};
    switch (p.typ_ceny) {
    case Ttyp_ceny::s_dani:
        // A price including VAT is divided back to its base. For example, T = 121 at 21 % gives
        // 121 × 100 / 121 = 100.
        return {Soucin_podil(T, kSto, kSto + p.DPH), T};
    case Ttyp_ceny::bez_dane:
        return {T, Soucin_podil(T, kSto + p.DPH, kSto)};
    case Ttyp_ceny::jen_zaklad:
        break;
    }
    // An item that is only a base counts at T for both the base and the price.
    return {T, T};
}

Tsouhrn_DPH Souhrn_z_polozek(const Tpolozky& polozky, bool platce, Money jednotka) {
    Tsouhrn_DPH s(platce);
    for (const Tpolozka& p : polozky)
        s.Pridat(p.DPH, Soucin_s_poctem(p.cena, p.pocet), p.typ_ceny);
    // The groups must be formed before Zaokrouhlit, which rounds the summary to the document's
    // unit.
    s.Spocitat_skupiny();
    s.Zaokrouhlit(jednotka);
    return s;
}

Tsouhrn_DPH Souhrn_ze_sazeb(const TDPH_sazby& sazby, bool platce, Money jednotka) {
    Tsouhrn_DPH s(platce);
    for (const TDPH_sazba1& r : sazby)
        s.Pridat(r.procenta, r.castka, r.typ_ceny);
    s.Spocitat_skupiny();
    s.Zaokrouhlit(jednotka);
    return s;
}

Tsouhrn_DPH Castky_dokladu(const Tfaktura& f) {
    const bool platce = f.dodavatel.platce_DPH;
    // Items take priority. Rate amounts apply only when there are no items, and f.cena applies
    // only when both are empty.
    if (!f.polozky.empty())
        return Souhrn_z_polozek(f.polozky, platce, f.zaokrouhleni);
    if (!f.sazby.empty())
        return Souhrn_ze_sazeb(f.sazby, platce, f.zaokrouhleni);
    // This summary has no groups, so only its cena is rounded.
    Tsouhrn_DPH s(platce);
    s.cena = f.cena;
    s.Zaokrouhlit(f.zaokrouhleni);
    return s;
}

Money Cena_dokladu(const Tfaktura& f) {
    return Castky_dokladu(f).cena;
}

Money Castka_pokladniho_dokladu(const Tpokladni_doklad& d) {
    if (d.sazby.empty())
        return d.castka;
    Money celkem;
    for (const TDPH_sazba& s : d.sazby)
        celkem += s.zaklad + s.DPH;
    return celkem;
}

void Doplnit_DPH_z_faktury(Tpokladni_doklad& d, const Tfaktura& f) {
    d.sazby.clear();
    d.castka = Money();
    Tsouhrn_DPH s = Castky_dokladu(f);
    const Tmena* mena = f.mena ? f.mena.get() : d.mena.get();
    // Cash is paid in coins that exist: a receipt in euros keeps its cents, one in crowns is whole.
    const Money minca = mena && mena->nejmensi_platidlo > Money() ? mena->nejmensi_platidlo : Money::fromUnits(1);
    s.Zaokrouhlit_na_platidlo(minca);
    // When there are no groups the receipt keeps a single amount and gets no VAT lines.
    if (!s.platce || s.skupiny.empty()) {
        d.castka = s.cena;
        return;
    }
    for (const Tskupina_DPH& g : s.skupiny)
        d.Pridat_DPH(g.sazba, g.castky.zaklad, g.castky.DPH);
}

} // namespace kal
