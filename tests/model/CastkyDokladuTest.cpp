#include "model/CastkyDokladu.h"
#include "model/EditorCastky.h"
#include "model/PravidlaDokladu.h"
#include "model/Zaokrouhleni.h"

#include <gtest/gtest.h>

using namespace kal;

// Expected amounts below are worked out by hand from the VAT act's formulas: VAT on a base = base × p / 100,
// VAT in a price = price × p / (100 + p), both to the haléř at the end; the figures of each rate add up to
// its price and the rates to the amount due. The comments show the working.

namespace {
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text), u'.');
}

Tpolozka polozka(long double pocet, const char* cena, const char* DPH, Ttyp_ceny typ) {
    Tpolozka p;
    p.popis = QStringLiteral("x");
    p.pocet = pocet;
    p.cena = m(cena);
    p.DPH = m(DPH);
    p.typ_ceny = typ;
    return p;
}

Pfaktura faktura(bool platce, std::initializer_list<Tpolozka> polozky, const char* zaokrouhleni = "0.01") {
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->dodavatel.platce_DPH = platce;
    f->zaokrouhleni = m(zaokrouhleni);
    for (const auto& p : polozky)
        f->Pridat_polozku(p);
    return f;
}

std::shared_ptr<Tmena> mena(const char* kod, const char* minca) {
    auto c = std::make_shared<Tmena>();
    c->kod = QString::fromLatin1(kod);
    c->nejmensi_platidlo = m(minca);
    return c;
}

constexpr auto bez = Ttyp_ceny::bez_dane;
constexpr auto s = Ttyp_ceny::s_dani;
constexpr auto jen = Ttyp_ceny::jen_zaklad;

// One printed rate: rate, base, VAT, price.
struct Radek {
    const char* sazba;
    const char* zaklad;
    const char* DPH;
    const char* cena;
};

void ocekavat_souhrn(const Tsouhrn_DPH& t, const std::vector<Radek>& radky, const char* zaklad, const char* DPH,
                     const char* cena, const std::string& pripad) {
    SCOPED_TRACE(pripad);
    ASSERT_EQ(t.skupiny.size(), radky.size());
    std::size_t i = 0;
    for (const Radek& r : radky) {
        const Tskupina_DPH& g = t.skupiny[i++];
        EXPECT_EQ(g.sazba, m(r.sazba));
        EXPECT_EQ(g.castky.zaklad, m(r.zaklad)) << r.sazba << " %";
        EXPECT_EQ(g.castky.DPH, m(r.DPH)) << r.sazba << " %";
        EXPECT_EQ(g.castky.cena, m(r.cena)) << r.sazba << " %";
    }
    EXPECT_EQ(t.zaklad, m(zaklad));
    EXPECT_EQ(t.DPH, m(DPH));
    EXPECT_EQ(t.cena, m(cena));
}
} // namespace

TEST(CastkyDokladu, RateAmountHelpers) {
    EXPECT_EQ(Cena_sazby({m("21"), m("100"), bez}), m("121"));
    EXPECT_EQ(Cena_sazby({m("21"), m("121"), s}), m("121"));
    EXPECT_EQ(Cena_sazby({m("21"), m("100"), jen}), m("100")); // no VAT is charged on it
    EXPECT_EQ(Zaklad_sazby({m("21"), m("121"), s}), m("100")); // 121 − 121 × 21 / 121
    EXPECT_EQ(Zaklad_sazby({m("21"), m("-1210"), s}), m("-1000"));
    EXPECT_EQ(Zaklad_sazby({m("21"), m("100"), bez}), m("100"));
    EXPECT_EQ(Cena_sazby({m("15"), m("10.10"), bez}), m("11.62")); // 10.10 + R2(1.515)
}

TEST(CastkyDokladu, ItemLinesAtFourDecimals) {
    const struct {
        Tpolozka p;
        bool platce;
        const char* zaklad;
        const char* cena;
    } pripady[] = {
        {polozka(10, "1.05", "21", bez), true, "10.5", "12.705"},
        {polozka(1, "100", "21", s), true, "82.6446", "100"}, // 100 × 100 / 121 = 82.64462…
        {polozka(1, "-1210", "21", s), true, "-1000", "-1210"},
        {polozka(2, "50", "21", jen), true, "100", "100"},
        {polozka(10, "1.05", "21", s), false, "10.5", "10.5"}, // a non-payer's line has no VAT
    };
    for (const auto& p : pripady) {
        const auto c = Castky_polozky(p.p, p.platce);
        EXPECT_EQ(c.zaklad, m(p.zaklad)) << p.p.cena.naText().toStdString();
        EXPECT_EQ(c.cena, m(p.cena)) << p.p.cena.naText().toStdString();
    }
}

// Each case: the document, then its printed summary and totals.
TEST(CastkyDokladu, SummariesByTheLaw) {
    struct Pripad {
        const char* nazev;
        Pfaktura f;
        std::vector<Radek> radky;
        const char* zaklad;
        const char* DPH;
        const char* cena;
    };
    const Pripad pripady[] = {
        // 1 000 000,10 + 21 % = 1 210 000,121, rounded to 1 210 000,00; its VAT is 1 210 000 × 21 / 121.
        {"million",
         faktura(true, {polozka(1, "1000000.10", "21", bez)}, "1"),
         {{"21", "1000000", "210000", "1210000"}},
         "1000000",
         "210000",
         "1210000"},
        // Settling advances of 1 210 (21 %) and 500 (0 %): the deductions cancel the items to the haléř.
        {"settlement",
         faktura(true,
                 {polozka(1, "-1210", "21", s), polozka(1, "-500", "0", s), polozka(1, "1000", "21", bez),
                  polozka(1, "500", "0", bez)},
                 "1"),
         {{"0", "0", "0", "0"}, {"21", "0", "0", "0"}},
         "0",
         "0",
         "0"},
        // 1 000 taxed (1 210) and 1 000 reverse charge at one rate: only the first bears VAT.
        {"reverse charge",
         faktura(true, {polozka(1, "1000", "21", bez), polozka(1, "1000", "21", jen)}, "1"),
         {{"21", "2000", "210", "2210"}},
         "2000",
         "210",
         "2210"},
        // 1 000,40 + 210,084 + 1 000 = 2 210,484 → 2 210; the VAT is in 2 210 − 1 000 untaxed: 1 210 × 21 / 121.
        {"reverse charge rounded",
         faktura(true, {polozka(1, "1000.40", "21", bez), polozka(1, "1000", "21", jen)}, "1"),
         {{"21", "2000", "210", "2210"}},
         "2000",
         "210",
         "2210"},
        // Only untaxed bases: the rounding stays untaxed too. 999,60 → 1 000.
        {"untaxed only",
         faktura(true, {polozka(1, "999.60", "21", jen)}, "1"),
         {{"21", "1000", "0", "1000"}},
         "1000",
         "0",
         "1000"},
        // Correction: −1 210 (21 %) and 1 210,01 (12 %, with VAT); 0,01 rounds to 0. Opposite signs share the −0,01
        // by |price|: −0,00499998 and −0,00500002, leaving −1 210,00499998 and 1 210,00499998; cut to the haléř
        // that is −1 210,01 and 1 210,00 with one haléř missing, which goes to the larger remainder (21 %).
        // 12 %: 1 210 × 12 / 112 = 129,642857 → 129,64.
        {"correction",
         faktura(true, {polozka(1, "-1000", "21", bez), polozka(1, "1210.01", "12", s)}, "1"),
         {{"12", "1080.36", "129.64", "1210"}, {"21", "-1000", "-210", "-1210"}},
         "80.36",
         "-80.36",
         "0"},
        // 1 120,448 (12 %) and −1 210 (21 %) give −89,552, rounded to −90: A = −0,448 shared by |price| over
        // 2 330,448: −0,215393 and −0,232607; 1 120,232607 and −1 210,232607 cut to 1 120,23 and −1 210,24 with one
        // haléř missing, which goes to 21 % (remainder 0,007393). VAT: 1 120,23 × 12 / 112 = 120,024643;
        // −1 210,23 × 21 / 121 = −210,039917.
        {"opposite signs",
         faktura(true, {polozka(1, "-1000", "21", bez), polozka(1, "1000.40", "12", bez)}, "1"),
         {{"12", "1000.21", "120.02", "1120.23"}, {"21", "-1000.19", "-210.04", "-1210.23"}},
         "0.02",
         "-90.02",
         "-90"},
        // No rounding unit: 112,0448 + 121,0242 = 233,069 is due as 233,07; the rates cut to 112,04 and 121,02
        // and the missing haléř goes to 12 % (remainder 0,0048 against 0,0042). 112,05 × 12 / 112 = 12,005357;
        // 121,02 × 21 / 121 = 21,003471.
        {"summary meets the total",
         faktura(true, {polozka(1, "100.04", "12", bez), polozka(1, "100.02", "21", bez)}),
         {{"12", "100.04", "12.01", "112.05"}, {"21", "100.02", "21", "121.02"}},
         "200.06",
         "33.01",
         "233.07"},
        // 3 × 6 816,051 = 20 448,153; + 21 % = 24 742,26513, due as 24 742,27; VAT 24 742,27 × 21 / 121 = 4 294,1128.
        {"three decimals",
         faktura(true, {polozka(3, "6816.051", "21", bez)}),
         {{"21", "20448.16", "4294.11", "24742.27"}},
         "20448.16",
         "4294.11",
         "24742.27"},
        // Same signs share by the Part's rule: 0,326 × 22,40 / 147,674 = 0,049450 and 0,326 × 125,274 / 147,674 =
        // 0,276550: 22,44945 and 125,55055, cut to 22,44 and 125,55, the missing haléř to 12 %. 22,45 × 12 / 112
        // = 2,405357; (125,55 − 5 untaxed) × 21 / 121 = 20,922314.
        {"same signs",
         faktura(true, {polozka(1, "99.4", "21", bez), polozka(2, "10", "12", bez), polozka(1, "5", "21", jen)}, "1"),
         {{"12", "20.04", "2.41", "22.45"}, {"21", "104.63", "20.92", "125.55"}},
         "124.67",
         "23.33",
         "148"},
        // A non-payer's hidden rates add nothing: 10 × 1,05 = 10,50, rounded to 11.
        {"non-payer",
         faktura(false, {polozka(10, "1.05", "21", bez), polozka(1, "0", "21", s)}, "1"),
         {},
         "0",
         "0",
         "11"},
    };
    for (const Pripad& p : pripady) {
        const Tsouhrn_DPH t = Castky_dokladu(*p.f);
        ocekavat_souhrn(t, p.radky, p.zaklad, p.DPH, p.cena, p.nazev);
        EXPECT_EQ(Cena_dokladu(*p.f), m(p.cena)) << p.nazev;
    }
}

TEST(CastkyDokladu, RateAmountDocumentsAreRoundedLikeItemDocuments) {
    auto r = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    r->dodavatel.platce_DPH = true;
    r->zaokrouhleni = m("1");
    r->Pridat_sazbu({m("21"), m("121"), s});
    r->Pridat_sazbu({m("12"), m("100.5"), bez});
    // 12 %: 100,50 + 12,06 = 112,56; 21 %: 121 (VAT 21). 233,56 → 234: + 0,44 × 112,56 / 233,56 = 0,212050 and
    // 0,44 × 121 / 233,56 = 0,227950: 112,77205 and 121,22795 cut to 112,77 and 121,22, the haléř to 21 %.
    // 112,77 × 12 / 112 = 12,0825 → 12,08; 121,23 × 21 / 121 = 21,039917 → 21,04.
    ocekavat_souhrn(Castky_dokladu(*r), {{"12", "100.69", "12.08", "112.77"}, {"21", "100.19", "21.04", "121.23"}},
                    "200.88", "33.12", "234", "rates");

    auto c = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    c->cena = m("12.344");
    EXPECT_EQ(Castky_dokladu(*c).cena, m("12.34"));
}

TEST(CastkyDokladu, RoundingOfTheTotal) {
    struct {
        const char* P;
        const char* u;
        const char* A;
        const char* vysledek;
    } const pripady[] = {
        {"-12.70", "1", "-0.30", "-13"}, // a cancellation mirrors the invoice it cancels
        {"12.70", "1", "0.30", "13"},       {"12.50", "1", "0.50", "13"},     {"12.49", "1", "-0.49", "12"},
        {"-12.50", "1", "-0.50", "-13"},    {"-12.49", "1", "0.49", "-12"},   {"12.3456", "0.01", "0", "12.35"},
        {"12.3456", "0.005", "0", "12.35"}, {"13", "1", "0", "13"},           {"0", "5", "0", "0"},
        {"1234.40", "1", "-0.40", "1234"},  {"7.2", "0.5", "-0.2", "7"},      {"7.3", "0.5", "0.2", "7.5"},
        {"7.25", "0.5", "0.25", "7.5"},     {"-0.005", "0.01", "0", "-0.01"},
    };
    for (const auto& p : pripady) {
        Tsouhrn_DPH s(false);
        s.cena = m(p.P);
        s.Zaokrouhlit(m(p.u));
        EXPECT_EQ(s.rozdil_zaokrouhleni, m(p.A)) << p.P << " / " << p.u;
        EXPECT_EQ(s.cena, m(p.vysledek)) << p.P << " / " << p.u;
        EXPECT_EQ(Rozdil_zaokrouhleni(m(p.P), m(p.u)), m(p.A)) << p.P << " / " << p.u;
    }
}

TEST(CastkyDokladu, CashReceiptsCarryTheInvoiceTotal) {
    const auto czk = mena("CZK", "1");
    const auto eur = mena("EUR", "0.01");
    struct Pripad {
        const char* nazev;
        Pfaktura f;
        std::shared_ptr<Tmena> mena;
        std::vector<Radek> radky; // rate, base, VAT, base + VAT; empty: castka only
        const char* castka;
    };
    const Pripad pripady[] = {
        // 1 000,40 + 21 % = 1 210,484, due as 1 210,48; crowns are whole: 1 210, VAT 1 210 × 21 / 121 = 210.
        {"payer CZK", faktura(true, {polozka(1, "1000.40", "21", bez)}), czk, {{"21", "1000", "210", "1210"}}, "1210"},
        // The euro keeps its cents: 1 210,48 × 21 / 121 = 210,083306.
        {"payer EUR",
         faktura(true, {polozka(1, "1000.40", "21", bez)}),
         eur,
         {{"21", "1000.40", "210.08", "1210.48"}},
         "1210.48"},
        // An invoice of 24,00 at two rates stays 24 (not 13 + 12 per line): 12,50 × 21 / 121 = 2,169421;
        // 11,50 × 12 / 112 = 1,232143.
        {"payer CZK two rates",
         faktura(true, {polozka(1, "12.50", "21", s), polozka(1, "11.50", "12", s)}, "1"),
         czk,
         {{"12", "10.27", "1.23", "11.50"}, {"21", "10.33", "2.17", "12.50"}},
         "24"},
        // 233,07 to 233: −0,07 × 112,05 / 233,07 = −0,033653 and −0,07 × 121,02 / 233,07 = −0,036347; 112,016347 and
        // 120,983653 cut to 112,01 and 120,98, the haléř to 12 %. 112,02 × 12 / 112 = 12,002143;
        // 120,98 × 21 / 121 = 20,996529.
        {"payer CZK coin spread",
         faktura(true, {polozka(1, "100.04", "12", bez), polozka(1, "100.02", "21", bez)}),
         czk,
         {{"12", "100.02", "12", "112.02"}, {"21", "99.98", "21", "120.98"}},
         "233"},
        // A non-payer's invoice rounded to 11,00 gives 11,00 (not the 10,50 before rounding).
        {"non-payer CZK", faktura(false, {polozka(10, "1.05", "21", bez)}, "1"), czk, {}, "11"},
        // Not rounded on the invoice: 12,50 is paid in crowns as 13.
        {"non-payer CZK coin",
         faktura(false, {polozka(3, "0.10", "21", bez), polozka(1, "12.20", "21", bez)}),
         czk,
         {},
         "13"},
        {"non-payer EUR", faktura(false, {polozka(10, "1.05", "21", bez)}), eur, {}, "10.5"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        p.f->mena = p.mena;
        Tpokladni_doklad d;
        d.sazby.push_back({m("21"), m("1"), m("1")}); // replaced, not added to
        Doplnit_DPH_z_faktury(d, *p.f);
        ASSERT_EQ(d.sazby.size(), p.radky.size());
        std::size_t i = 0;
        for (const Radek& r : p.radky) {
            const TDPH_sazba& l = d.sazby[i++];
            EXPECT_EQ(l.procenta, m(r.sazba));
            EXPECT_EQ(l.zaklad, m(r.zaklad)) << r.sazba;
            EXPECT_EQ(l.DPH, m(r.DPH)) << r.sazba;
            EXPECT_EQ(l.zaklad + l.DPH, m(r.cena)) << r.sazba;
        }
        if (p.radky.empty()) {
            EXPECT_EQ(d.castka, m(p.castka));
        }
        EXPECT_EQ(Castka_pokladniho_dokladu(d), m(p.castka));
    }

    // A payer's invoice with only a total: the receipt takes it.
    auto g = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    g->dodavatel.platce_DPH = true;
    g->cena = m("55.5");
    g->mena = eur;
    Tpokladni_doklad e;
    Doplnit_DPH_z_faktury(e, *g);
    EXPECT_TRUE(e.sazby.empty());
    EXPECT_EQ(e.castka, m("55.5"));
}

TEST(CastkyDokladu, NonPayerRowsCarryNoRateInMemory) {
    // The editor's hidden columns keep "21" and "s daní"; the stored line must not.
    Tzobrazena_polozka_texty r;
    r.pocet = 10;
    r.jednotkova_cena = QStringLiteral("1,05");
    r.typ_ceny = s;
    r.DPH = QStringLiteral("21");
    const Tpolozka p = Polozka_z_radku(r, false);
    EXPECT_EQ(p.DPH, Money());
    EXPECT_EQ(p.typ_ceny, bez);
    EXPECT_EQ(p.cena, m("1.05"));
    auto f = faktura(false, {p});
    EXPECT_EQ(Cena_dokladu(*f), m("10.5"));
    // Even a record that still carries a rate is totalled as its supplier's status says.
    auto g = faktura(false, {polozka(10, "1.05", "21", bez)});
    EXPECT_EQ(Cena_dokladu(*g), m("10.5"));
    EXPECT_EQ(Radek_z_polozky(g->polozky[0], false).cena, QStringLiteral("10,50"));

    const Tpolozka q = Polozka_z_radku(r, true);
    EXPECT_EQ(q.DPH, m("21"));
    EXPECT_EQ(q.typ_ceny, s);
}

TEST(PravidlaDokladu, RoundingUnitLimits) {
    Tmena czk;
    czk.kod = QStringLiteral("CZK");
    czk.nejmensi_platidlo = m("1");
    czk.zaokrouhleni = m("1");
    EXPECT_FALSE(Zaokrouhleni_prijatelne(m("1.5"), kFormaUhradyHotovost, &czk));
    EXPECT_TRUE(Zaokrouhleni_prijatelne(m("2"), kFormaUhradyHotovost, &czk));
    EXPECT_TRUE(Zaokrouhleni_prijatelne(m("1.5"), kFormaUhradyPrevod, &czk));
    EXPECT_FALSE(Zaokrouhleni_prijatelne(m("1000.01"), kFormaUhradyPrevod, &czk));
    EXPECT_FALSE(Zaokrouhleni_prijatelne(m("0.005"), kFormaUhradyPrevod, &czk));
    const auto hotovost = Meze_zaokrouhleni(kFormaUhradyHotovost, &czk);
    EXPECT_EQ(hotovost.minimum, m("1"));
    EXPECT_EQ(hotovost.krok, m("1"));
    EXPECT_EQ(hotovost.krok_stranky, m("10"));
    const auto prevod = Meze_zaokrouhleni(kFormaUhradyPrevod, &czk);
    EXPECT_EQ(prevod.minimum, m("0.01"));
    EXPECT_EQ(prevod.maximum, m("1000"));

    const std::vector<Tzaokrouhleni> vlastni{{QStringLiteral("CZK"), m("5")}};
    EXPECT_EQ(Zaokrouhleni_meny(&czk), m("1"));
    EXPECT_EQ(Zaokrouhleni_meny(&czk, vlastni), m("5"));
    EXPECT_EQ(Zaokrouhleni_meny(nullptr), m("0.01"));
    EXPECT_EQ(Zaokrouhleni_po_volbe_formy(m("0.01"), &czk, kFormaUhradyHotovost), m("1"));
    EXPECT_EQ(Zaokrouhleni_po_volbe_formy(m("10"), &czk, kFormaUhradyPrevod, vlastni), m("5"));
    EXPECT_EQ(Zaokrouhleni_po_volbe_meny(&czk, kFormaUhradyPrevod), m("1"));
}

TEST(PravidlaDokladu, OfferedPriceTypesAndPayer) {
    using V = QList<Ttyp_ceny>;
    const V dva{bez, s};
    const V tri{bez, s, jen};
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, true, true, false), tri);
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, true, false, false), dva);
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::bezna, false, false, true), tri);
    EXPECT_EQ(Nabizene_typy_ceny(Ttyp_dokladu::zalohova, true, true, true), dva);
    EXPECT_EQ(popisek_typu_ceny(jen), QStringLiteral("jen základ"));

    Tfirma moje;
    moje.platce_DPH = true;
    Tfirma partner;
    auto ulozena = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    EXPECT_TRUE(Platce_v_editoru(Tsmer::odchozi, nullptr, moje, nullptr));
    EXPECT_FALSE(Platce_v_editoru(Tsmer::odchozi, ulozena.get(), moje, nullptr)); // as stored, not as now
    EXPECT_FALSE(Platce_v_editoru(Tsmer::prichozi, nullptr, moje, nullptr));
    partner.platce_DPH = true;
    EXPECT_TRUE(Platce_v_editoru(Tsmer::prichozi, nullptr, moje, &partner));
}
