/*
 * Decides whether the editor's typed state differs from a stored document (Je_zmena and its
 * helpers) and whether a blank new document has any input yet (Faktura_zadana). Typed text is
 * compared with stored values: dates as whole days, notes after s_lf and trimming, and amounts
 * parsed by Precist_zadanou_castku, where text that does not parse counts as a change. Header
 * fields are checked first; then, depending on Tokolnosti_zmen, either the item rows, the rate
 * rows or the single price.
 */
#include "ZmenyDokladu.h"

#include "ZadaneHodnoty.h"

#include "model/KonceRadku.h"

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

TDatum den(TDatum d) {
    // Stored dates carry a fraction of the day; 100.75 compares as day 100.
    return std::floor(d);
}

// A typed amount against a stored one; a text that is no amount is an edit.
bool jina_castka(const QString& text, Money ulozena) {
    const std::optional<Money> m = Precist_zadanou_castku(text);
    return !m || *m != ulozena;
}

bool jiny_pocet(long double a, long double b) {
    // Counts within 1e-9 of each other are equal, so 1 and 1.0000000001 match.
    return std::fabs(static_cast<double>(a - b)) > 1e-9;
}

} // namespace

QString Porovnatelna_poznamka(const QString& text) {
    // Trailing and leading whitespace, and whatever s_lf changes, do not count as edits.
    return s_lf(text).trimmed();
}

bool Je_zmena(const Tfaktura* ulozena, const Tstav_editoru& s, const Tokolnosti_zmen& o) {
    // With no stored document, anything in the editor is a change.
    if (!ulozena)
        return true;
    const Tfaktura& f = *ulozena;
    if (s.cislo != f.cislo || s.popis != f.popis)
        return true;
    if ((s.partner ? s.partner->ID : QString()) != (f.partner ? f.partner->ID : QString()))
        return true;
    if (s.cislo_objednavky != f.cislo_objednavky || s.datum_vystaveni != den(f.datum_vystaveni))
        return true;
    // DUZP is compared only for VAT payers.
    if (o.platce && s.DUZP != den(f.DUZP))
        return true;
    if (s.datum_splatnosti != den(f.datum_splatnosti))
        return true;
    if (slovo_formy_uhrady(s.forma_uhrady) != f.forma_uhrady)
        return true;
    if (s.forma_uhrady == kFormaUhradyPrevod) {
        const Tucet_editoru* u = s.vybrany();
        // For a bank transfer with no account chosen, it is a change only if the stored document
        // has a bank account; BIC is not compared.
        if (!u)
            return !f.BAN.isEmpty();
        if (u->BAN != f.BAN || u->BC != f.BC)
            return true;
    }
    if (s.KS != f.KS)
        return true;
    if (s.typ == Ttyp_dokladu::opravny_doklad) {
        const auto* opravny = dynamic_cast<const Topravny*>(&f);
        if (!opravny || s.duvod_opravy != opravny->duvod_opravy)
            return true;
    }
    if (Porovnatelna_poznamka(s.poznamka_pred_polozkami) != Porovnatelna_poznamka(f.poznamka_pred_polozkami) ||
        Porovnatelna_poznamka(s.poznamka_na_konci) != Porovnatelna_poznamka(f.poznamka_na_konci))
        return true;
    if ((s.mena ? s.mena->kod : QString()) != (f.mena ? f.mena->kod : QString()))
        return true;
    // Incoming documents always round to the hundredth, whatever an old file says.
    if (f.smer == Tsmer::odchozi && s.zaokrouhleni.raw() / 100 != f.zaokrouhleni.raw() / 100)
        return true;
    if (s.jazyk != f.jazyk)
        return true;
    // Items when the editor shows them; otherwise a stored document with items is a change, then
    // the rates for payers, and the single price for the rest.
    if (o.polozky)
        return Je_zmena_v_polozkach(f, s.polozky, o.platce);
    if (!f.polozky.empty())
        return true;
    if (o.platce)
        return Je_zmena_v_sazbach(f, s.sazby);
    return jina_castka(s.cena_dokladu, f.cena);
}

bool Je_zmena_v_polozkach(const Tfaktura& f, const Tzobrazene_polozky& radky, bool platce) {
    // Rows are compared by position, so reordered rows count as a change.
    if (radky.size() != f.polozky.size())
        return true;
    for (std::size_t i = 0; i < f.polozky.size(); ++i) {
        const Tzobrazena_polozka& r = radky[i];
        const Tpolozka& u = f.polozky[i];
        if (s_lf(r.popis) != s_lf(u.popis) || jiny_pocet(r.pocet, u.pocet) || r.jednotka != u.jednotka ||
            jina_castka(r.jednotkova_cena, u.cena))
            return true;
        // For payers, an empty VAT text is always a change.
        if (platce && (r.typ_ceny != u.typ_ceny || r.DPH.isEmpty() || jina_castka(r.DPH, u.DPH)))
            return true;
    }
    return false;
}

bool Je_zmena_v_sazbach(const Tfaktura& f, const Tzobrazene_sazby& radky) {
    TDPH_sazby ulozene = f.sazby;
    // The stored rates are sorted by percent and matched to the rows in their shown order.
    std::stable_sort(ulozene.begin(), ulozene.end(),
                     [](const TDPH_sazba1& a, const TDPH_sazba1& b) { return a.procenta < b.procenta; });
    std::size_t k = 0;
    for (const Tzobrazena_sazba& r : radky) {
        const QString& text = r.typ_ceny == Ttyp_ceny::s_dani ? r.cena : r.zaklad;
        const std::optional<Money> castka = Precist_zadanou_castku(text);
        if (!castka)
            return true;
        // What saving stores: the rows with an amount.
        if (castka->isZero())
            continue;
        if (k >= ulozene.size())
            return true;
        const TDPH_sazba1& u = ulozene[k++];
        if (Procenta_zobrazene_sazby(r) != u.procenta || r.typ_ceny != u.typ_ceny || *castka != u.castka)
            return true;
    }
    return k != ulozene.size();
}

bool Faktura_zadana(const Tstav_editoru& s, const Tprazdny_doklad& v) {
    if (!s.popis.isEmpty() || s.partner || !s.cislo_objednavky.isEmpty() || !s.KS.isEmpty())
        return true;
    // Each check compares against the defaults of a blank document; the first difference means
    // input.
    if (s.cislo != v.navrh_cisla)
        return true;
    if (s.datum_vystaveni != v.dnes || (v.platce && s.DUZP != v.dnes))
        return true;
    if (s.doba_splatnosti != v.doba_splatnosti || s.forma_uhrady != kFormaUhradyPrevod)
        return true;
    if (v.prvni_mena && s.mena != v.prvni_mena)
        return true;
    if (!s.poznamka_pred_polozkami.trimmed().isEmpty() || !s.poznamka_na_konci.trimmed().isEmpty())
        return true;
    // An amount field counts only when it holds text whose parsed value differs from zero Money.
    if (!s.cena_dokladu.trimmed().isEmpty() && Precist_zadanou_castku(s.cena_dokladu) != Money())
        return true;
    // Amounts typed into the rate rows are input too, even while the single item row is untouched.
    for (const Tzobrazena_sazba& r : s.sazby)
        for (const QString* t : {&r.zaklad, &r.cena})
            if (!t->trimmed().isEmpty() && Precist_zadanou_castku(*t) != Money())
                return true;
    // With no item rows and nothing else typed, there is no input.
    if (s.polozky.empty())
        return false;
    if (s.polozky.size() > 1)
        return true;
    const Tzobrazena_polozka& r = s.polozky.front();
    if (!r.popis.isEmpty() || jiny_pocet(r.pocet, 1) || !r.jednotka.isEmpty() ||
        (!r.jednotkova_cena.trimmed().isEmpty() && Precist_zadanou_castku(r.jednotkova_cena) != Money()) ||
        r.typ_polozky != Ttyp_polozky::standardni)
        return true;
    // A single untouched row still counts as input for payers when its VAT text or price type
    // differs from the default.
    return v.platce && (r.DPH != v.vychozi_sazba || r.typ_ceny != Ttyp_ceny::bez_dane);
}

} // namespace kal
