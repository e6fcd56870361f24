#include "model/CastkyDokladu.h"
#include "model/PravidlaDokladu.h"
#include "model/Zaokrouhleni.h"

#include <gtest/gtest.h>

using namespace kal;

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

constexpr auto bez = Ttyp_ceny::bez_dane;
constexpr auto s = Ttyp_ceny::s_dani;
constexpr auto jen = Ttyp_ceny::jen_zaklad;
} // namespace

TEST(CastkyDokladu, ItemHelpersForAllPriceTypes) {
    struct {
        Tpolozka p;
        const char* jednotkova_s_DPH;
        const char* zaklad;
    } const pripady[] = {
        {polozka(10, "1.05", "21", bez), "1.27", "10.5"},
        {polozka(1, "100", "21", s), "100", "82.64"}, // 100 − R2(0.1736 × 100)
        {polozka(3, "0.10", "21", bez), "0.12", "0.3"},
        {polozka(2, "50", "21", jen), "50", "100"},
        {polozka(1.5L, "10", "0", bez), "10", "15"},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(Jednotkova_cena_s_DPH(p.p), m(p.jednotkova_s_DPH)) << p.p.cena.naText().toStdString();
        EXPECT_EQ(Zaklad_polozky(p.p), m(p.zaklad)) << p.p.cena.naText().toStdString();
    }
}

TEST(CastkyDokladu, RateAmountHelpers) {
    EXPECT_EQ(Cena_sazby({m("21"), m("100"), bez}), m("121"));
    EXPECT_EQ(Cena_sazby({m("21"), m("121"), s}), m("121"));
    EXPECT_EQ(Zaklad_sazby({m("21"), m("121"), s}), m("99.99")); // 121 − R2(0.1736 × 121) = 121 − 21.01
    EXPECT_EQ(Zaklad_sazby({m("21"), m("100"), bez}), m("100"));
    EXPECT_EQ(Cena_sazby({m("15"), m("10.10"), bez}), m("11.62")); // 10.10 + R2(1.515)
}

TEST(CastkyDokladu, ListTotalIsTheRunningSumBeforeRounding) {
    auto f = faktura(true, {polozka(10, "1.05", "21", bez)}, "1");
    EXPECT_EQ(Cena_dokladu(*f), m("12.70"));
    auto g = faktura(true, {polozka(1, "100", "21", s), polozka(3, "0.10", "21", bez)});
    EXPECT_EQ(Cena_dokladu(*g), m("100.36"));

    auto r = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    r->Pridat_sazbu({m("21"), m("100.01"), bez});
    r->Pridat_sazbu({m("12"), m("50"), s});
    r->Pridat_sazbu({m("0"), m("7"), jen});
    EXPECT_EQ(Cena_dokladu(*r), m("178.0121")); // 100.01 + 21.0021 + 50 + 7
    auto c = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    c->cena = m("99.5");
    EXPECT_EQ(Cena_dokladu(*c), m("99.5"));
}

TEST(CastkyDokladu, StoredPayerDocumentRoundsAndSpreads) {
    // One item 100 at 21 % with VAT, unit 1: the group price is lifted to 100 and the VAT recomputed.
    auto f = faktura(true, {polozka(1, "100", "21", s)}, "1");
    const auto t = Castky_dokladu(*f);
    ASSERT_EQ(t.skupiny.size(), 1u);
    // Stored documents group four-decimal bases: 82.6446 × 0.21 = 17.355366 → 17.3554.
    EXPECT_EQ(t.cena_pred_zaokrouhlenim, m("100"));
    EXPECT_EQ(t.cena, m("100"));
    EXPECT_EQ(t.rozdil_zaokrouhleni, m("0"));

    auto g =
        faktura(true, {polozka(1, "99.4", "21", bez), polozka(2, "10", "12", bez), polozka(1, "5", "21", jen)}, "1");
    const auto u = Castky_dokladu(*g);
    // 12 %: base 20, VAT 2.4, price 22.40; 21 %: base 104.4, taxable 99.4, VAT 20.874, price 125.27.
    ASSERT_EQ(u.skupiny.size(), 2u);
    EXPECT_EQ(u.skupiny[0].sazba, m("12"));
    EXPECT_EQ(u.skupiny[1].sazba, m("21"));
    EXPECT_EQ(u.skupiny[1].castky.zaklad_zdanitelny, m("99.4"));
    EXPECT_EQ(u.cena_pred_zaokrouhlenim, m("147.674"));
    EXPECT_EQ(u.rozdil_zaokrouhleni, m("0.326"));
    EXPECT_EQ(u.cena, m("148"));
    // Shares: 22.40/147.674 × 0.326 = 0.0494…; 125.27/147.674 × 0.326 = 0.2765…
    EXPECT_EQ(u.skupiny[0].castky.cena, m("22.45"));
    EXPECT_EQ(u.skupiny[0].castky.DPH, m("2.40")); // R2(22.45 × 0.1071)
    EXPECT_EQ(u.skupiny[0].castky.zaklad, m("20.05"));
    EXPECT_EQ(u.skupiny[1].castky.cena, m("125.55"));
    EXPECT_EQ(u.skupiny[1].castky.DPH, m("21.80")); // R2(125.55 × 0.1736 = 21.79548)
    EXPECT_EQ(u.skupiny[1].castky.zaklad, m("103.75"));
    EXPECT_EQ(u.zaklad, m("123.8"));
    EXPECT_EQ(u.DPH, m("24.2"));
}

TEST(CastkyDokladu, StoredNonPayerAndRateDocuments) {
    auto f = faktura(false, {polozka(3, "0.10", "21", bez), polozka(2, "5.25", "0", bez)}, "1");
    const auto t = Castky_dokladu(*f);
    EXPECT_TRUE(t.skupiny.empty());
    EXPECT_EQ(t.cena_pred_zaokrouhlenim, m("10.8"));
    EXPECT_EQ(t.cena, m("11"));

    auto r = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    r->dodavatel.platce_DPH = true;
    r->zaokrouhleni = m("1");
    r->Pridat_sazbu({m("21"), m("121"), s});
    r->Pridat_sazbu({m("12"), m("100.5"), bez});
    const auto u = Castky_dokladu(*r);
    ASSERT_EQ(u.skupiny.size(), 2u);
    EXPECT_EQ(u.skupiny[1].castky.zaklad, m("100"));
    EXPECT_EQ(u.skupiny[1].castky.DPH, m("21"));
    EXPECT_EQ(u.skupiny[0].castky.DPH, m("12.06"));
    EXPECT_EQ(u.zaklad, m("200.5"));
    EXPECT_EQ(u.DPH, m("33.06"));
    EXPECT_EQ(u.cena, m("233.56")); // rate documents are not rounded in the detail panel

    auto c = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    c->cena = m("12.34");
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
        {"12.70", "1", "0.30", "13"},         {"12.50", "1", "0.50", "13"},   {"12.49", "1", "-0.49", "12"},
        {"-12.50", "1", "-0.50", "-13"},      {"-12.49", "1", "0.49", "-12"}, {"12.3456", "0.01", "0", "12.3456"},
        {"12.3456", "0.005", "0", "12.3456"}, {"13", "1", "0", "13"},         {"0", "5", "0", "0"},
        {"1234.40", "1", "-0.40", "1234"},    {"7.2", "0.5", "-0.2", "7"},    {"7.3", "0.5", "0.2", "7.5"},
        {"7.25", "0.5", "0.25", "7.5"},
    };
    for (const auto& p : pripady) {
        Tsouhrn_DPH s(false);
        s.cena = m(p.P);
        s.Zaokrouhlit(m(p.u));
        EXPECT_EQ(s.rozdil_zaokrouhleni, m(p.A)) << p.P << " / " << p.u;
        EXPECT_EQ(s.cena, m(p.vysledek)) << p.P << " / " << p.u;
    }
}

TEST(CastkyDokladu, CashReceiptFromPayerInvoice) {
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->dodavatel.platce_DPH = true;
    f->Pridat_sazbu({m("21"), m("100.40"), bez});
    Tpokladni_doklad d;
    Doplnit_DPH_z_faktury(d, *f);
    ASSERT_EQ(d.sazby.size(), 1u);
    EXPECT_EQ(d.sazby[0].procenta, m("21"));
    EXPECT_EQ(d.sazby[0].DPH, m("21.01"));
    EXPECT_EQ(d.sazby[0].zaklad, m("99.99"));

    // Items of the same rate are added up before rounding; the euro keeps its cents.
    auto eur = std::make_shared<Tmena>();
    eur->kod = QStringLiteral("EUR");
    eur->nejmensi_platidlo = m("0.01");
    auto g =
        faktura(true, {polozka(1, "50.20", "21", bez), polozka(1, "50.20", "21", bez), polozka(1, "10", "12", bez)});
    g->mena = eur;
    Tpokladni_doklad e;
    Doplnit_DPH_z_faktury(e, *g);
    ASSERT_EQ(e.sazby.size(), 2u);
    EXPECT_EQ(e.sazby[0].procenta, m("21"));
    // 100.40 + 21.084 = 121.484 → 121.48; VAT R2(121.48 × 0.1736 = 21.089…) = 21.09
    EXPECT_EQ(e.sazby[0].DPH, m("21.09"));
    EXPECT_EQ(e.sazby[0].zaklad, m("100.39"));
    EXPECT_EQ(e.sazby[1].DPH, m("1.2")); // 11.20 × 0.1071 = 1.19952
    EXPECT_EQ(e.sazby[1].zaklad, m("10"));

    auto czk = std::make_shared<Tmena>();
    czk->nejmensi_platidlo = m("1");
    g->mena = czk;
    Doplnit_DPH_z_faktury(e, *g);
    ASSERT_EQ(e.sazby.size(), 2u);
    EXPECT_EQ(e.sazby[0].zaklad + e.sazby[0].DPH, m("121"));
}

TEST(CastkyDokladu, CashReceiptFromNonPayerOrTotalOnlyInvoice) {
    auto f = faktura(false, {polozka(10, "1.05", "21", bez)}, "1");
    Tpokladni_doklad d;
    Doplnit_DPH_z_faktury(d, *f);
    EXPECT_TRUE(d.sazby.empty());
    EXPECT_EQ(d.castka, m("12.70"));

    auto g = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    g->dodavatel.platce_DPH = true;
    g->cena = m("55.5");
    Tpokladni_doklad e;
    Doplnit_DPH_z_faktury(e, *g);
    EXPECT_TRUE(e.sazby.empty());
    EXPECT_EQ(e.castka, m("55.5"));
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
