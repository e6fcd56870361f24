/*
 * Turns the invoice editor's widget texts into computed amount texts, and back into stored items
 * and rates. Zobrazit_castky recomputes item rows, and Radek_z_polozky and Polozka_z_radku convert
 * them to and from stored items. In the whole-document mode, Pridat_sazby lays out the rate rows,
 * zakladChange or cenaChange recompute them, and Sazba_z_radku turns them back into stored rates.
 * Both summaries go through the document's own Souhrn_z_polozek and Souhrn_ze_sazeb, and
 * Texty_celkovych_castek formats the result with the currency.
 */
#include "EditorCastky.h"

#include "CastkyDokladu.h"
#include "TextCastky.h"
#include "Zaokrouhleni.h"

#include <algorithm>

namespace kal {

namespace {

// One hundred as Money, used as the base of the percentage arithmetic below.
const Money kSto = Money::fromUnits(100);

// The suffix must stay a single character, because Procenta_zobrazene_sazby reads the rate back by
// chopping exactly one character.
QString text_sazby(Money p) {
    return Cislo_jako_text(p) + u'%';
}

// A rate row with no amount: base and price stay empty and VAT shows zero.
Tzobrazena_sazba_texty prazdna_sazba(Money p) {
    return {text_sazby(p), QString(), Formatovat_castku(Money()), QString(), Ttyp_ceny::bez_dane};
}

Tzobrazena_sazba_texty sazba_z_ulozene(const TDPH_sazba1& s) {
    const Money p = s.procenta;
    Money DPH;
    Tzobrazena_sazba_texty r{text_sazby(p), {}, {}, {}, s.typ_ceny};
    // A price with VAT stores the gross amount, so VAT is taken out of it and the base is the
    // remainder; a rate of zero or less leaves VAT at zero.
    if (s.typ_ceny == Ttyp_ceny::s_dani) {
        if (p > Money())
            DPH = DPH_v_cene(s.castka, p);
        r.zaklad = Formatovat_castku(s.castka - DPH);
        r.cena = Formatovat_castku(s.castka);
    } else {
        // Otherwise the stored amount is the base. VAT is added only for bez_dane at a positive
        // rate, so any other price type shows a price equal to its base.
        if (p > Money() && s.typ_ceny == Ttyp_ceny::bez_dane)
            DPH = R2(Procento(s.castka, p));
        r.zaklad = Formatovat_castku(s.castka);
        r.cena = Formatovat_castku(s.castka + DPH);
    }
    r.DPH = Formatovat_castku(DPH);
    return r;
}

} // namespace

bool Zobrazit_castky(Tzobrazena_polozka_texty& r, bool platce) {
    r.zaklad_DPH.clear();
    r.cena.clear();
    const auto cena = Zkusit_precist_castku(r.jednotkova_cena);
    // An unparsable unit price leaves both texts empty but is not an overflow, hence true.
    if (!cena)
        return true;
    try {
        const Money T = Soucin_s_poctem(*cena, r.pocet);
        // A non-payer's row has only a price, the unit price times the quantity.
        if (!platce) {
            r.cena = Formatovat_castku(T);
            return true;
        }
        const Money p = Precist_castku(r.DPH);
        Money zaklad = T, cena_radku = T;
        // With VAT in the price, the base is T scaled by 100/(100 + rate). Without VAT, the price
        // adds T·rate/100 to T. Any other price type keeps both at T.
        if (r.typ_ceny == Ttyp_ceny::s_dani)
            zaklad = Soucin_podil(T, kSto, kSto + p);
        else if (r.typ_ceny == Ttyp_ceny::bez_dane)
            cena_radku = Pricist_soucin_podil(T, T, p, kSto);
        r.zaklad_DPH = Formatovat_castku(zaklad);
        r.cena = Formatovat_castku(cena_radku);
        return true;
    } catch (const PreteceniCastky&) {
        // The texts are cleared again because zaklad_DPH may already be written when formatting
        // the price throws.
        r.zaklad_DPH.clear();
        r.cena.clear();
        return false;
    }
}

Tzobrazena_polozka_texty Radek_z_polozky(const Tpolozka& p, bool platce) {
    Tzobrazena_polozka_texty r;
    r.pocet = p.pocet;
    r.jednotkova_cena = Cislo_jako_text(p.cena);
    // A non-payer's row always shows bez_dane and no base, whatever the stored item holds.
    r.typ_ceny = platce ? p.typ_ceny : Ttyp_ceny::bez_dane;
    r.DPH = Cislo_jako_text(p.DPH);
    const Tcastky_polozky c = Castky_polozky(p, platce);
    if (platce)
        r.zaklad_DPH = Formatovat_castku(c.zaklad);
    r.cena = Formatovat_castku(c.cena);
    return r;
}

Tpolozka Polozka_z_radku(const Tzobrazena_polozka_texty& r, bool platce) {
    Tpolozka p;
    p.pocet = r.pocet;
    p.cena = Precist_castku(r.jednotkova_cena);
    // A non-payer's item keeps Tpolozka's default rate and price type.
    if (platce) {
        p.DPH = Precist_castku(r.DPH);
        p.typ_ceny = r.typ_ceny;
    }
    return p;
}

std::vector<Tzobrazena_sazba_texty> Pridat_sazby(const std::vector<Money>& nastavene, const TDPH_sazby& ulozene) {
    // stable_sort keeps stored amounts at equal rates in their order.
    TDPH_sazby serazene = ulozene;
    std::stable_sort(serazene.begin(), serazene.end(),
                     [](const TDPH_sazba1& a, const TDPH_sazba1& b) { return a.procenta < b.procenta; });
    std::vector<Tzobrazena_sazba_texty> radky;
    auto it = serazene.begin();
    // The 0 % row comes first, filled from a stored zero-rate amount when the sorted list starts
    // with one.
    if (it != serazene.end() && it->procenta.isZero())
        radky.push_back(sazba_z_ulozene(*it++));
    else
        radky.push_back(prazdna_sazba(Money()));
    // One iterator walks the sorted stored rates alongside the configured ones. With configured 0,
    // 12 and 21 and stored 10 and 21, the rows are 0 % (empty), 10 % (stored), 12 % (empty) and 21
    // % (stored); a configured 0 is skipped because its row exists.
    for (const Money c : nastavene) {
        if (c.isZero())
            continue;
        // An amount at a rate no longer configured gets its own row before the next configured rate, which
        // keeps its (empty) row so it can still be entered.
        while (it != serazene.end() && it->procenta < c)
            radky.push_back(sazba_z_ulozene(*it++));
        if (it != serazene.end() && it->procenta == c)
            radky.push_back(sazba_z_ulozene(*it++));
        else
            radky.push_back(prazdna_sazba(c));
    }
    // Stored rates above every configured rate get rows at the end.
    for (; it != serazene.end(); ++it)
        radky.push_back(sazba_z_ulozene(*it));
    return radky;
}

Money Procenta_zobrazene_sazby(const Tzobrazena_sazba_texty& r) {
    return Precist_castku(r.DPH_sazba.chopped(1));
}

void zakladChange(Tzobrazena_sazba_texty& r) {
    // Typing into the base makes it the amount of record, so old VAT and price are cleared before
    // they are recomputed.
    r.typ_ceny = Ttyp_ceny::bez_dane;
    r.DPH.clear();
    r.cena.clear();
    const auto zaklad = Zkusit_precist_castku(r.zaklad);
    if (!zaklad)
        return;
    try {
        const Money DPH = Procento(*zaklad, Procenta_zobrazene_sazby(r));
        // The texts are written only after all arithmetic and formatting succeed, so an overflow
        // leaves VAT and price empty.
        const QString DPH_text = Formatovat_castku(DPH);
        r.cena = Formatovat_castku(*zaklad + DPH);
        r.DPH = DPH_text;
    } catch (const PreteceniCastky&) {
        r.cena.clear();
    }
}

void cenaChange(Tzobrazena_sazba_texty& r) {
    r.typ_ceny = Ttyp_ceny::s_dani;
    r.DPH.clear();
    r.zaklad.clear();
    const auto cena = Zkusit_precist_castku(r.cena);
    if (!cena)
        return;
    try {
        const Money DPH = DPH_v_cene(*cena, Procenta_zobrazene_sazby(r));
        // The base text is formatted before VAT is written, so an overflow leaves both dependent
        // texts empty.
        const QString zaklad_text = Formatovat_castku(*cena - DPH);
        r.DPH = Formatovat_castku(DPH);
        r.zaklad = zaklad_text;
    } catch (const PreteceniCastky&) {
        r.DPH.clear();
    }
}

std::optional<TDPH_sazba1> Sazba_z_radku(const Tzobrazena_sazba_texty& r) {
    // The amount of record is the price for s_dani and the base for any other type; an amount of
    // zero yields no stored rate.
    const Money castka = Precist_castku(r.typ_ceny == Ttyp_ceny::s_dani ? r.cena : r.zaklad);
    if (castka.isZero())
        return std::nullopt;
    return TDPH_sazba1{Procenta_zobrazene_sazby(r), castka, r.typ_ceny};
}

Tsouhrn_DPH Souhrn_polozek(const std::vector<Tzobrazena_polozka_texty>& radky, bool platce, Money jednotka) {
    Tpolozky polozky;
    polozky.reserve(radky.size());
    for (const auto& r : radky)
        polozky.push_back(Polozka_z_radku(r, platce));
    return Souhrn_z_polozek(polozky, platce, jednotka);
}

Tsouhrn_DPH Souhrn_sazeb(const std::vector<Tzobrazena_sazba_texty>& radky, bool platce, const QString& cena_celkem,
                         Money jednotka) {
    if (platce) {
        TDPH_sazby sazby;
        for (const auto& r : radky)
            if (const auto s = Sazba_z_radku(r))
                sazby.push_back(*s);
        return Souhrn_ze_sazeb(sazby, true, jednotka);
    }
    // A non-payer has one directly typed total, rounded to the unit like the computed summaries.
    Tsouhrn_DPH s(false);
    s.cena = Precist_castku(cena_celkem);
    s.Zaokrouhlit(jednotka);
    return s;
}

Tcelkove_castky_texty Texty_celkovych_castek(const Tsouhrn_DPH& s, const Tmena* mena) {
    const Tformat_castek f = Tformat_castek::z_meny(mena);
    Tcelkove_castky_texty t;
    // Base and VAT texts stay empty for a non-payer.
    if (s.platce) {
        t.zaklad = Formatovat_castku_s_menou(s.zaklad, f);
        t.DPH = Formatovat_castku_s_menou(s.DPH, f);
    }
    t.cena = Formatovat_castku_s_menou(s.cena, f);
    return t;
}

} // namespace kal
