/*
 * Lays out the item table of an invoice or delivery note and the totals beneath it.
 * Spocitat_souhrn takes the document's totals, and Urcit_rezim picks the column positions.
 * Zmerit_polozky wraps each description and records every row's height; rounding rows are appended
 * after the items. Rozvrhnout_strany splits those heights into pages. Per page, Kreslit_tabulku
 * draws a slice of rows, and Kreslit_soucty draws the totals below the table on the last page. All
 * of these share one Tstav_faktury and must run in that order.
 */
#include "TabulkaPolozek.h"

#include "model/CastkyDokladu.h"
#include "model/SouhrnDPH.h"
#include "model/TextCastky.h"
#include "model/Zaokrouhleni.h"

#include "model/Jazyk.h"

#include <algorithm>
#include <cmath>

namespace kal::pdf {

namespace {
// Lowest y a table row may reach on any page, even when the footer line is lower.
constexpr qreal kSpodekTabulky = 742;
// Top of the table header on continuation pages.
constexpr qreal kZacatekPokracovani = 70;
constexpr qreal kMezeraNadPatickou = 2;
const QString kZaokrouhleni = QStringLiteral("Zaokrouhlení");

QString castka(Money m, const Tmena* mena) {
    return Formatovat_castku(m, mena);
}
QString castka_se_symbolem(Money m, const Tmena* mena) {
    return Formatovat_castku_s_menou(m, mena);
}

// Totals are shown for a VAT payer, for more than one item, or when rounding changed the total. A
// single-item non-payer invoice without rounding shows its price only in the row.
bool zobrazit_soucty(const Tstav_faktury& s) {
    return s.platce || s.f.polozky.size() > 1 || s.souhrn.zmena_zaokrouhlenim;
}

// Vertical offset of the continuation marker below the last row.
qreal posun_pokracovani(const Tstav_faktury& s) {
    return s.platce ? 5 : 6;
}

QString text_mnozstvi(const Tpolozka& p) {
    QString mnozstvi = Cislo_jako_text(p.pocet);
    if (!p.jednotka.isEmpty())
        mnozstvi += u' ' + p.jednotka;
    return mnozstvi;
}

// A quantity with a long unit narrows its row's description; it never takes more than half of the description's
// width, beyond that it is cut with an ellipsis.
constexpr qreal kMezeraSloupcu = 4;
// Example: a payer with prices and quantities (x_mnozstvi 275, N 200) allows 275 − 100 − 4 = 171
// for the quantity text.
qreal nejsirsi_mnozstvi(const Trezim& r) {
    return r.x_mnozstvi - r.N / 2 - kMezeraSloupcu;
}
} // namespace

// The key is looked up in the invoice's language.
QString Tstav_faktury::tr(const char16_t* klic) const {
    return prelozit(jazyk, QString::fromUtf16(klic));
}

Tsouhrn_PDF Spocitat_souhrn(const Tfaktura& f, bool dodaci_list) {
    // The document's own totals, so the paper shows what the editor, the lists and the QR payment show.
    const Tsouhrn_DPH d = Castky_dokladu(f);
    Tsouhrn_PDF s;
    for (const Tskupina_DPH& g : d.skupiny) {
        Tsazba_souhrnu sazba;
        sazba.sazba = g.sazba;
        sazba.zaklad = g.castky.zaklad;
        sazba.zaklad_zdanitelny = g.castky.zaklad_zdanitelny;
        sazba.DPH = g.castky.DPH;
        sazba.cena = g.castky.cena;
        // Per-rate rounding differences are kept only on invoices, and only for rates whose
        // amounts rounding changed. Each difference is the rounded amount minus the pre-rounding
        // amount taken to two decimals.
        if (!dodaci_list && g.zmena_zaokrouhlenim) {
            sazba.podil = true;
            sazba.rozdil_zakladu = g.castky.zaklad - R2(g.pred_zaokrouhlenim.zaklad);
            sazba.rozdil_DPH = g.castky.DPH - R2(g.pred_zaokrouhlenim.DPH);
            sazba.rozdil_ceny = g.castky.cena - R2(g.pred_zaokrouhlenim.cena);
        }
        s.sazby.push_back(sazba);
    }
    s.celkem = d.cena;
    s.celkem_pred = d.cena_pred_zaokrouhlenim;
    s.zaklad = d.zaklad;
    s.DPH = d.DPH;
    s.rozdil = d.rozdil_zaokrouhleni;
    // The summary's rounding flag follows the total's difference, not the per-rate flags.
    s.zmena_zaokrouhlenim = !d.rozdil_zaokrouhleni.isZero();
    return s;
}

// Positions are right edges, since every column is right-aligned. Kreslit_tabulku draws a column
// only when its x is not negative. A delivery note always gets the quantity column.
Trezim Urcit_rezim(bool platce, bool ceny, bool mnozstvi, bool dodaci_list) {
    Trezim r = platce ? Trezim{15, 7, 3, 20, 11} : Trezim{18, 9, 5, 26, 14};
    mnozstvi = mnozstvi || dodaci_list;
    // A payer with prices gets VAT rate, base and price columns, plus quantity and unit price when
    // quantities are shown. N is 200 with quantities and 310 without.
    if (platce && ceny) {
        if (mnozstvi) {
            r.x_mnozstvi = 275;
            r.x_cena_j = 350;
        }
        r.x_sazba = 385;
        r.x_zaklad = 460;
        r.x_cena = 535;
        r.N = mnozstvi ? 200 : 310;
    } else if (platce) {
        r.x_mnozstvi = 535;
        r.N = 460;
    } else {
        // A non-payer gets unit price only alongside quantity, and always N 235.
        if (mnozstvi) {
            r.x_mnozstvi = 335;
            if (ceny)
                r.x_cena_j = 435;
        }
        if (ceny)
            r.x_cena = 535;
        r.N = 235;
    }
    return r;
}

void Zmerit_polozky(Tstav_faktury& s) {
    Tplatno& pl = s.platno;
    // The continuation marker sits just below the last row of a page and must stay above the footer line, which
    // the issuer's line moves up.
    pl.pismo(true, s.r.G);
    // The bold line height is measured because the continuation marker is bold. Example: footer
    // line at 780, payer, bold height 10 gives 780 − 2 − 5 − 10 = 763, capped to 742.
    s.spodek_radku =
        std::min(kSpodekTabulky, s.cara_paticky - kMezeraNadPatickou - posun_pokracovani(s) - pl.vyska_radku());
    pl.pismo(false, s.r.G);
    // The tallest row a continuation page can hold; a longer description is cut with an ellipsis there.
    const qreal plocha = s.spodek_radku - Zacatek_radku_pokracovani(s) - s.r.K;
    // At least one line is always allowed, even when the area is smaller than a line.
    const int max_radku = std::max(1, static_cast<int>(std::floor(plocha / pl.vyska_radku())));
    s.popisy.clear();
    s.vysky.clear();
    s.zaokrouhleni.clear();
    for (const Tpolozka& p : s.f.polozky) {
        qreal N = s.r.N;
        if (s.r.x_mnozstvi >= 0)
            N = std::clamp(s.r.x_mnozstvi - pl.sirka(text_mnozstvi(p)) - kMezeraSloupcu, s.r.N / 2, s.r.N);
        QStringList radky = pl.zkratit_radky(pl.radky_zalomeni(N, p.popis), max_radku, N);
        // An empty description still takes a line, or the row's amounts would print over the next row's.
        s.vysky.push_back(static_cast<qreal>(std::max<qsizetype>(1, radky.size())) * pl.vyska_radku() + s.r.K);
        s.popisy.push_back(std::move(radky));
    }
    // Rounding rows follow the items in vysky, so an index at or past the item count refers to
    // zaokrouhleni[index − item count].
    if (s.dodaci_list || !s.souhrn.zmena_zaokrouhlenim || s.f.polozky.empty())
        return;
    const qreal zaokrouhleni = pl.vyska_zalomeni(s.r.N, kZaokrouhleni) + s.r.K;
    if (!s.platce) {
        // A non-payer gets one rounding row for the whole total, marked by −1 instead of a rate
        // index.
        s.zaokrouhleni.push_back(-1);
        s.vysky.push_back(zaokrouhleni);
        return;
    }
    // A payer gets one rounding row per rate that rounding changed, holding that rate's index.
    for (std::size_t i = 0; i < s.souhrn.sazby.size(); ++i) {
        if (!s.souhrn.sazby[i].podil)
            continue;
        s.zaokrouhleni.push_back(static_cast<int>(i));
        s.vysky.push_back(zaokrouhleni);
    }
}

qreal Spodek_zaveru(const Tstav_faktury& s) {
    return s.cara_paticky - kMezeraNadPatickou;
}

qreal Zacatek_radku_pokracovani(const Tstav_faktury& s) {
    return kZacatekPokracovani + s.r.dI + 5;
}

Trozvrh Rozvrhnout_strany(const Tstav_faktury& s, qreal zacatek_tabulky, qreal zaver) {
    Trozvrh r;
    // zacatky holds the index of the first row on each page, so page 0 always starts at row 0.
    r.zacatky.push_back(0);
    // This matches the row start Kreslit_tabulku reaches below its header.
    qreal C = zacatek_tabulky + s.r.dI + 5;
    std::size_t na_strance = 0;
    for (std::size_t i = 0; i < s.vysky.size(); ++i) {
        // A continuation page always takes its first row: rows are cut to fit such a page.
        const bool pokracovaci = r.zacatky.size() > 1;
        // On the first page a row that does not fit moves to a new page even when it would be the
        // page's first row.
        if (C + s.vysky[i] > s.spodek_radku && (na_strance > 0 || !pokracovaci)) {
            r.zacatky.push_back(i);
            C = Zacatek_radku_pokracovani(s);
            na_strance = 0;
        }
        C += s.vysky[i];
        ++na_strance;
    }
    // The totals, closing texts and pictures stay together, above the footer line.
    if (C + zaver > Spodek_zaveru(s)) {
        // The closing block gets a page of its own, which starts after the last row and holds no
        // rows.
        r.zacatky.push_back(s.vysky.size());
        C = Zacatek_radku_pokracovani(s);
    }
    r.stran = static_cast<int>(r.zacatky.size());
    // The y at which the totals and closing texts start on the last page.
    r.zacatek_zaveru = C;
    return r;
}

qreal Kreslit_tabulku(Tstav_faktury& s, qreal C, std::size_t od, std::size_t do_, bool posledni_strana) {
    Tplatno& pl = s.platno;
    const Trezim& r = s.r;
    const Tmena* mena = s.mena;
    const std::size_t n = s.f.polozky.size();

    pl.pismo(false, r.G);
    pl.barva(Tplatno::cerna);
    if (r.x_mnozstvi >= 0) {
        pl.text_vpravo(r.x_mnozstvi, C, s.tr(u"quantity"));
        if (r.x_cena_j >= 0)
            pl.text_vpravo(r.x_cena_j, C, s.tr(u"unit price"));
    }
    if (r.x_sazba >= 0) {
        pl.text_vpravo(r.x_sazba, C, s.tr(u"VAT") + QStringLiteral(" %"));
        pl.text_vpravo(r.x_zaklad, C, s.tr(u"VAT base"));
    }
    if (r.x_cena >= 0)
        pl.text_vpravo(r.x_cena, C, s.tr(u"price"));
    pl.cara(0, Tplatno::kSirka, C + r.dI);
    C += r.dI + 5;

    // The currency symbol appears in the row only when no totals will be drawn, which is exactly
    // this case.
    const bool jedina_cena = !s.platce && !s.dodaci_list && n == 1 && !s.souhrn.zmena_zaokrouhlenim;
    for (std::size_t i = od; i < do_; ++i) {
        // Indices past the items are rounding rows.
        if (i >= n) {
            // Rounding rows take the colour of the last item's description.
            pl.barva(n > 0 && s.f.polozky.back().typ_polozky == Ttyp_polozky::odpocet ? Tplatno::seda : Tplatno::cerna);
            const int sazba = s.zaokrouhleni[i - n];
            // Rate rows use the fixed positions of the payer-with-prices layout; the whole-total
            // row uses only the price position.
            if (sazba >= 0) {
                const Tsazba_souhrnu& z = s.souhrn.sazby[static_cast<std::size_t>(sazba)];
                pl.text_vpravo(385, C, Cislo_jako_text(z.sazba));
                pl.text_vpravo(460, C, castka(z.rozdil_zakladu, mena));
                pl.text_vpravo(535, C, castka(z.rozdil_ceny, mena));
            } else {
                pl.text_vpravo(535, C, castka(s.souhrn.rozdil, mena));
            }
            pl.zalomeny_text(0, C, r.N, kZaokrouhleni);
            C += s.vysky[i];
            continue;
        }
        const Tpolozka& p = s.f.polozky[i];
        const bool odpocet = p.typ_polozky == Ttyp_polozky::odpocet;
        if (r.x_mnozstvi >= 0) {
            // Quantities are black on a delivery note and grey on an invoice.
            pl.barva(s.dodaci_list ? Tplatno::cerna : Tplatno::seda);
            pl.text_vpravo(r.x_mnozstvi, C, pl.zkratit(text_mnozstvi(p), nejsirsi_mnozstvi(r)));
        }
        pl.barva(Tplatno::seda);
        if (r.x_cena_j >= 0)
            pl.text_vpravo(r.x_cena_j, C, castka(p.cena, mena));
        if (s.ceny) {
            // The row divides its own total, unlike the summary.
            const Tcastky_polozky castky = Castky_polozky(p, s.platce);
            const Money t = castky.cena;
            if (s.platce) {
                pl.text_vpravo(r.x_sazba, C, Cislo_jako_text(p.DPH));
                pl.text_vpravo(r.x_zaklad, C, castka(castky.zaklad, mena));
            }
            // Deduction items are grey throughout; other items print price and description in
            // black.
            pl.barva(odpocet ? Tplatno::seda : Tplatno::cerna);
            pl.text_vpravo(r.x_cena, C, jedina_cena ? castka_se_symbolem(t, mena) : castka(t, mena));
        }
        pl.barva(odpocet ? Tplatno::seda : Tplatno::cerna);
        qreal y = C;
        for (const QString& radek : s.popisy[i]) {
            pl.text(0, y, radek);
            y += pl.vyska_radku();
        }
        C += s.vysky[i];
    }

    // The marker is drawn only when totals will follow, and only on pages before the last.
    if (!posledni_strana && zobrazit_soucty(s)) {
        pl.pismo(true, r.G);
        pl.barva(Tplatno::cerna);
        pl.text_vpravo(Tplatno::kSirka, C + posun_pokracovani(s), s.tr(u"continued on next page"));
    }
    return C;
}

qreal Kreslit_soucty(Tstav_faktury& s, qreal C) {
    Tplatno& pl = s.platno;
    const Trezim& r = s.r;
    const Tmena* mena = s.mena;
    if (!zobrazit_soucty(s))
        return C + (s.platce ? 27 : 43);

    pl.barva(Tplatno::cerna);
    // U is the y of the totals line. C moves down past the advance rows and the VAT table.
    qreal U = C + 3;
    C = U;
    const bool se_zalohami = s.zalohy && !s.dodaci_list;
    if (se_zalohami)
        C += 2 * r.p;
    const Tsouhrn_PDF& sh = s.souhrn;
    // The VAT table appears only for a payer's invoice with a non-zero total. Its sum row appears
    // only with more than one rate.
    if (!s.dodaci_list && s.platce && !sh.celkem.isZero()) {
        pl.pismo(false, 7);
        C += 30;
        pl.text_vpravo(310, C, s.tr(u"VAT") + QStringLiteral(" %"));
        pl.text_vpravo(385, C, s.tr(u"base"));
        pl.text_vpravo(460, C, s.tr(u"VAT"));
        pl.text_vpravo(535, C, s.tr(u"price"));
        for (const auto& sazba : sh.sazby) {
            C += 15;
            pl.text_vpravo(310, C, Cislo_jako_text(sazba.sazba));
            pl.text_vpravo(385, C, castka(sazba.zaklad, mena));
            pl.text_vpravo(460, C, castka(sazba.DPH, mena));
            pl.text_vpravo(535, C, castka_se_symbolem(sazba.cena, mena));
        }
        if (sh.sazby.size() > 1) {
            C += 15;
            pl.text_vpravo(310, C, s.tr(u"total"));
            pl.text_vpravo(385, C, castka(sh.zaklad, mena));
            pl.text_vpravo(460, C, castka(sh.DPH, mena));
            pl.text_vpravo(535, C, castka_se_symbolem(sh.zaklad + sh.DPH, mena));
        }
        // Without a known rate the crown amounts would print as zeros, so the row is left out.
        if (const auto& kurz = s.podklady.kurz) {
            C += 15;
            // The rate is quoted per mnozstvi units of the currency.
            const Money mnozstvi = Money::fromUnits(std::max(1, kurz->mnozstvi));
            // Base and VAT are recalculated each to the haléř and the price is their sum, so the row adds up.
            const auto v_korunach = [&](Money m) { return R2(Soucin_podil(m, kurz->kurz, mnozstvi)); };
            const Money zaklad_Kc = v_korunach(sh.zaklad), DPH_Kc = v_korunach(sh.DPH);
            pl.text_vpravo(310, C,
                           sh.sazby.size() > 1 ? s.tr(u"total") + QStringLiteral(" (Kč)") : QStringLiteral("(Kč)"));
            pl.text_vpravo(385, C, castka(zaklad_Kc, nullptr));
            pl.text_vpravo(460, C, castka(DPH_Kc, nullptr));
            pl.text_vpravo(535, C, castka_se_symbolem(zaklad_Kc + DPH_Kc, nullptr));
        }
    }

    const auto radek_souctu = [&](qreal y, const QString& hodnota, const QString& popisek, qreal sirka_hodnoty) {
        pl.pismo(true, r.velikost_celkem);
        pl.text_vpravo(Tplatno::kSirka, y, hodnota);
        if (!popisek.isEmpty()) {
            pl.pismo(false, r.velikost_celkem);
            pl.text_vpravo(Tplatno::kSirka - sirka_hodnoty, y, popisek);
        }
    };
    if (se_zalohami) {
        pl.pismo(false, r.velikost_celkem);
        // The total to pay is the advances plus the amount left, so the amount in the summary is
        // what remains to pay.
        const Money k_uhrade = s.zaplaceno + sh.celkem;
        const QString a = u' ' + castka_se_symbolem(k_uhrade, mena);
        const QString b = u' ' + castka_se_symbolem(s.zaplaceno, mena);
        const QString c = u' ' + castka_se_symbolem(sh.celkem, mena);
        // The width of the largest value offsets all three labels, so they line up. A negative
        // amount widens the line by a minus sign's width.
        const qreal lw = pl.sirka(a);
        const qreal e = k_uhrade < Money() ? pl.sirka(QStringLiteral("-")) : 0;
        pl.cara(Tplatno::kSirka - lw - e, Tplatno::kSirka, U);
        pl.barva(Tplatno::cerna);
        radek_souctu(U, a, s.tr(u"total to pay") + u':', lw);
        U += r.p;
        radek_souctu(U, b, s.tr(u"paid in advance") + u':', lw);
        U += r.p;
        radek_souctu(U, c, s.tr(u"left to pay") + u':', lw);
    } else if (s.ceny) {
        pl.pismo(false, r.velikost_celkem);
        const QString celkem = castka_se_symbolem(sh.celkem, mena);
        const qreal e = sh.celkem < Money() ? pl.sirka(QStringLiteral("-")) : 0;
        pl.cara(Tplatno::kSirka - pl.sirka(celkem) - e, Tplatno::kSirka, U);
        pl.barva(Tplatno::cerna);
        radek_souctu(U, celkem, {}, 0);
    }
    return C + (s.platce ? 27 : 43);
}

} // namespace kal::pdf
