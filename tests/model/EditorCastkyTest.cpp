/*
 * Tests the amount logic of the invoice editor. Zobrazit_castky fills a row's zaklad_DPH and cena
 * texts from its count, unit price, price type and rate. Radek_z_polozky builds such a row from a
 * stored Tpolozka. Souhrn_polozek groups the rows by rate into a summary, and
 * Texty_celkovych_castek turns that summary into currency texts. Pridat_sazby, zakladChange,
 * cenaChange and Souhrn_sazeb do the same work for rows that hold one amount per rate. The cases
 * expect summaries to start from exact amounts rather than from the rounded texts the rows show,
 * and every text to use a decimal comma and a space between thousands.
 */
#include "model/EditorCastky.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {
// Parses a literal written with a dot as the decimal mark and dereferences the result unchecked,
// so every literal passed here must parse.
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text), u'.');
}

// Builds a row as the editor holds it while typing: the count is a number, while the price and
// rate are texts. zaklad_DPH and cena stay empty until Zobrazit_castky fills them.
Tzobrazena_polozka_texty radek(long double pocet, const char16_t* cena, Ttyp_ceny typ, const char16_t* DPH) {
    Tzobrazena_polozka_texty r;
    r.pocet = pocet;
    r.jednotkova_cena = QString::fromUtf16(cena);
    r.typ_ceny = typ;
    r.DPH = QString::fromUtf16(DPH);
    return r;
}

// Short aliases for the three price types used in the case tables.
constexpr auto bez = Ttyp_ceny::bez_dane;
constexpr auto s = Ttyp_ceny::s_dani;
constexpr auto jen = Ttyp_ceny::jen_zaklad;
} // namespace

TEST(EditorCastky, ItemRowForBothPayerStatesAndAllPriceTypes) {
    // Each case holds a row, the platce flag and the texts expected in zaklad_DPH and cena. An
    // empty expected text means that field is left empty.
    struct {
        Tzobrazena_polozka_texty r;
        bool platce;
        const char16_t* zaklad;
        const char16_t* cena;
    } const pripady[] = {
        {radek(3, u"0,10", bez, u"21"), true, u"0,30", u"0,36"},    // price 0.363
        {radek(10, u"1,05", bez, u"21"), true, u"10,50", u"12,71"}, // price 12.705
        {radek(1, u"100", s, u"21"), true, u"82,64", u"100,00"},    // base 82.6446
        {radek(2, u"50", jen, u"21"), true, u"100,00", u"100,00"},
        {radek(10, u"1,05", bez, u"21"), false, u"", u"10,50"},
        {radek(1, u"12.5", bez, u"21"), true, u"", u""}, // does not parse
        {radek(2, u"1 000", bez, u"0"), true, u"2 000,00", u"2 000,00"},
        {radek(1, u"-100", bez, u"21"), true, u"-100,00", u"-121,00"},
    };
    for (const auto& p : pripady) {
        // The row is copied because the case table is const and Zobrazit_castky writes into the
        // row.
        auto r = p.r;
        // Every case here returns true, even the unparsable "12.5", which only leaves both texts
        // empty. With platce false, zaklad_DPH stays empty and cena is the plain count times the
        // unit price (10 × 1,05 = 10,50).
        EXPECT_TRUE(Zobrazit_castky(r, p.platce));
        EXPECT_EQ(r.zaklad_DPH, QString::fromUtf16(p.zaklad)) << p.r.jednotkova_cena.toStdString();
        EXPECT_EQ(r.cena, QString::fromUtf16(p.cena)) << p.r.jednotkova_cena.toStdString();
    }
}

// 100000 × 900000000000000 = 9 × 10^19 cannot be held, so the call returns false and leaves both
// texts empty.
TEST(EditorCastky, ItemRowOutOfRangeIsReported) {
    auto r = radek(100000, u"900000000000000", bez, u"21");
    EXPECT_FALSE(Zobrazit_castky(r, true));
    EXPECT_TRUE(r.cena.isEmpty());
    EXPECT_TRUE(r.zaklad_DPH.isEmpty());
}

// Stored Money fields come back as row texts with a decimal comma, and the rate prints without
// decimals.
TEST(EditorCastky, RowFromStoredItem) {
    Tpolozka p;
    p.pocet = 10;
    p.cena = m("1.05");
    p.DPH = m("21");
    const auto r = Radek_z_polozky(p, true);
    EXPECT_EQ(r.jednotkova_cena, QStringLiteral("1,05"));
    EXPECT_EQ(r.DPH, QStringLiteral("21"));
    EXPECT_EQ(r.zaklad_DPH, QStringLiteral("10,50"));
    EXPECT_EQ(r.cena, QStringLiteral("12,71")); // 12.705, as the row computes it when typed
    // With platce false, a stored s_dani type turns into bez_dane in the row.
    p.typ_ceny = s;
    EXPECT_EQ(Radek_z_polozky(p, false).typ_ceny, bez);
}

TEST(EditorCastky, PayerSummaryIsTheStoredDocumentsSummary) {
    std::vector<Tzobrazena_polozka_texty> radky{radek(1, u"100", s, u"21")};
    Zobrazit_castky(radky[0], true);
    // 100 with VAT: VAT 100 × 21 / 121 = 17.3554 at four decimals, 17.36 printed; base 82.64; due 100.00.
    for (const char* jednotka : {"0.01", "1"}) {
        const auto t = Souhrn_polozek(radky, true, m(jednotka));
        ASSERT_EQ(t.skupiny.size(), 1u);
        // pred_zaokrouhlenim keeps VAT at four decimals, while castky holds the two-decimal
        // amounts.
        EXPECT_EQ(t.skupiny[0].pred_zaokrouhlenim.DPH, m("17.3554"));
        EXPECT_EQ(t.skupiny[0].castky.cena, m("100"));
        EXPECT_EQ(t.skupiny[0].castky.DPH, m("17.36"));
        EXPECT_EQ(t.skupiny[0].castky.zaklad, m("82.64"));
        EXPECT_EQ(t.rozdil_zaokrouhleni, m("0"));
        EXPECT_EQ(t.cena, m("100"));
        // With nullptr as the second argument, every amount gets the " Kč" suffix.
        const auto texty = Texty_celkovych_castek(t, nullptr);
        EXPECT_EQ(texty.zaklad, QStringLiteral("82,64 Kč"));
        EXPECT_EQ(texty.DPH, QStringLiteral("17,36 Kč"));
        EXPECT_EQ(texty.cena, QStringLiteral("100,00 Kč"));
    }
}

TEST(EditorCastky, EditorTotalIsTheDocumentTotal) {
    // 3 × 6 816,051 + 21 %: the rows show the base 20 448,15 rounded, but the total comes from the exact
    // 20 448,153 + 4 294,1121 = 24 742,2651, due as 24 742,27, as the stored document has it.
    std::vector<Tzobrazena_polozka_texty> radky{radek(3, u"6816,051", bez, u"21")};
    Zobrazit_castky(radky[0], true);
    EXPECT_EQ(radky[0].zaklad_DPH, QStringLiteral("20 448,15"));
    // Adding the rounded row texts instead would give 20 448,15 + 4 294,11 (from 4 294,1115) = 24
    // 742,26, one haléř short.
    const auto t = Souhrn_polozek(radky, true, m("0.01"));
    EXPECT_EQ(t.cena, m("24742.27"));
    EXPECT_EQ(Texty_celkovych_castek(t, nullptr).cena, QStringLiteral("24 742,27 Kč"));
}

TEST(EditorCastky, SummaryGroupsByRateAscendingAndKeepsUntaxedBases) {
    std::vector<Tzobrazena_polozka_texty> radky{radek(1, u"100", bez, u"21"), radek(1, u"50", jen, u"21"),
                                                radek(1, u"10", bez, u"12"), radek(1, u"x", bez, u"0"),
                                                radek(1, u"20", s, u"21")};
    for (auto& r : radky)
        Zobrazit_castky(r, true);
    const auto t = Souhrn_polozek(radky, true, m("0.01"));
    // The 0 % group still appears although its only row has the unparsable price "x", and that
    // group adds nothing to the totals.
    ASSERT_EQ(t.skupiny.size(), 3u);
    EXPECT_EQ(t.skupiny[0].sazba, m("0"));
    EXPECT_EQ(t.skupiny[1].sazba, m("12"));
    EXPECT_EQ(t.skupiny[2].sazba, m("21"));
    // 21 %: 100 + 21 VAT, 20 with VAT, 50 untaxed: price 191; VAT (191 − 50) × 21 / 121 = 24.471074.
    EXPECT_EQ(t.skupiny[2].pred_zaokrouhlenim.DPH, m("24.4711")); // 21 + 20 × 21 / 121 = 21 + 3.4711
    // zaklad_zdanitelny is 191 − 50 − 24.4711 = 116.5289. zaklad adds back the 50 jen_zaklad base,
    // giving 166.53.
    EXPECT_EQ(t.skupiny[2].castky.zaklad_zdanitelny, m("116.5289"));
    EXPECT_EQ(t.skupiny[2].castky.zaklad, m("166.53"));
    EXPECT_EQ(t.skupiny[2].castky.DPH, m("24.47"));
    EXPECT_EQ(t.skupiny[2].castky.cena, m("191"));
    // The totals add the 12 % group (base 10, VAT 1.20, price 11.20) to the 21 % group: 166.53 +
    // 10 = 176.53, 24.47 + 1.20 = 25.67 and 191 + 11.2 = 202.2.
    EXPECT_EQ(t.zaklad, m("176.53"));
    EXPECT_EQ(t.DPH, m("25.67"));
    EXPECT_EQ(t.cena, m("202.2"));
}

TEST(EditorCastky, NonPayerSummarySumsRowPrices) {
    std::vector<Tzobrazena_polozka_texty> radky{radek(3, u"0,10", bez, u"21"), radek(1, u"12,20", bez, u"21")};
    for (auto& r : radky)
        Zobrazit_castky(r, false);
    // With platce false there are no rate groups. The row prices 0,30 + 12,20 = 12,50 round to 13
    // with unit 1, and the zaklad text stays empty.
    const auto t = Souhrn_polozek(radky, false, m("1"));
    EXPECT_TRUE(t.skupiny.empty());
    EXPECT_EQ(t.cena, m("13"));
    const auto texty = Texty_celkovych_castek(t, nullptr);
    EXPECT_TRUE(texty.zaklad.isEmpty());
    EXPECT_EQ(texty.cena, QStringLiteral("13,00 Kč"));
}

TEST(EditorCastky, RateRowsMergeStoredAmounts) {
    const std::vector<Money> nastavene{m("12"), m("21")};
    // Rate 0 % is added ahead of the configured rates. With nothing stored, zaklad stays empty and
    // DPH shows 0,00.
    const auto prazdne = Pridat_sazby(nastavene, {});
    ASSERT_EQ(prazdne.size(), 3u);
    EXPECT_EQ(prazdne[0].DPH_sazba, QStringLiteral("0%"));
    EXPECT_EQ(prazdne[2].DPH_sazba, QStringLiteral("21%"));
    EXPECT_TRUE(prazdne[2].zaklad.isEmpty());
    EXPECT_EQ(prazdne[2].DPH, QStringLiteral("0,00"));

    // Each stored entry holds a rate, an amount and a price type. Stored rates that are not
    // configured (15 and 25) are merged in, and all rows are sorted by rate ascending.
    const TDPH_sazby ulozene{
        {m("21"), m("121"), s}, {m("0"), m("5"), bez}, {m("15"), m("100"), bez}, {m("25"), m("10"), bez}};
    const auto r = Pridat_sazby(nastavene, ulozene);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].DPH_sazba, QStringLiteral("0%"));
    EXPECT_EQ(r[0].zaklad, QStringLiteral("5,00"));
    EXPECT_EQ(r[1].DPH_sazba, QStringLiteral("12%"));
    // A configured rate with no stored amount leaves cena empty.
    EXPECT_TRUE(r[1].cena.isEmpty());
    EXPECT_EQ(r[2].DPH_sazba, QStringLiteral("15%"));
    // At 15 % with bez_dane, the stored 100 is the base: DPH 15 and cena 115.
    EXPECT_EQ(r[2].DPH, QStringLiteral("15,00"));
    EXPECT_EQ(r[2].cena, QStringLiteral("115,00"));
    EXPECT_EQ(r[3].DPH_sazba, QStringLiteral("21%"));
    EXPECT_EQ(r[3].typ_ceny, s);
    EXPECT_EQ(r[3].DPH, QStringLiteral("21,00")); // 121 × 21 / 121
    EXPECT_EQ(r[3].zaklad, QStringLiteral("100,00"));
    EXPECT_EQ(r[4].DPH_sazba, QStringLiteral("25%"));
    // Procenta_zobrazene_sazby reads the row's rate back as Money.
    EXPECT_EQ(Procenta_zobrazene_sazby(r[4]), m("25"));
}

TEST(EditorCastky, RateRowEditsAndSummary) {
    auto rows = Pridat_sazby({m("12"), m("21")}, {});
    rows[2].zaklad = QStringLiteral("100,05");
    // zakladChange recomputes from the typed base and sets bez_dane. cenaChange below recomputes
    // from the typed price and sets s_dani.
    zakladChange(rows[2]);
    EXPECT_EQ(rows[2].typ_ceny, bez);
    EXPECT_EQ(rows[2].DPH, QStringLiteral("21,01"));   // 21.0105
    EXPECT_EQ(rows[2].cena, QStringLiteral("121,06")); // R2(121.0605)
    rows[1].cena = QStringLiteral("112");
    cenaChange(rows[1]);
    EXPECT_EQ(rows[1].typ_ceny, s);
    EXPECT_EQ(rows[1].DPH, QStringLiteral("12,00")); // 112 × 12 / 112
    EXPECT_EQ(rows[1].zaklad, QStringLiteral("100,00"));

    // The rows stand for 112 with VAT at 12 % and 100,05 without VAT at 21 % (21,0105): 233,0605 → 233.
    // Shares of −0,0605: −0,029074 and −0,031426; 111,970926 and 121,029074 cut to 111,97 and 121,02, the
    // missing haléř to 21 %. 111,97 × 12 / 112 = 11,996786; 121,03 × 21 / 121 = 21,005207.
    const auto t = Souhrn_sazeb(rows, true, QString(), m("1"));
    EXPECT_EQ(t.cena_pred_zaokrouhlenim, m("233.0605"));
    EXPECT_EQ(t.cena, m("233"));
    ASSERT_EQ(t.skupiny.size(), 2u); // the empty 0 % row stands for nothing
    EXPECT_EQ(t.skupiny[0].castky.cena, m("111.97"));
    EXPECT_EQ(t.skupiny[0].castky.DPH, m("12"));
    EXPECT_EQ(t.skupiny[1].castky.cena, m("121.03"));
    EXPECT_EQ(t.skupiny[1].castky.DPH, m("21.01"));
    // zaklad is (111.97 − 12) + (121.03 − 21.01) = 199.99, and DPH is 12 + 21.01 = 33.01.
    EXPECT_EQ(t.zaklad, m("199.99"));
    EXPECT_EQ(t.DPH, m("33.01"));

    // Unparsable input clears the derived texts instead of leaving stale amounts.
    rows[2].zaklad = QStringLiteral("abc");
    zakladChange(rows[2]);
    EXPECT_TRUE(rows[2].DPH.isEmpty());
    EXPECT_TRUE(rows[2].cena.isEmpty());
    rows[1].cena = QString();
    cenaChange(rows[1]);
    EXPECT_TRUE(rows[1].zaklad.isEmpty());

    // Without VAT, the total comes from the given text: 1 234,40 rounded to unit 1 is 1234.
    const auto neplatce = Souhrn_sazeb({}, false, QStringLiteral("1 234,40"), m("1"));
    EXPECT_EQ(neplatce.cena, m("1234"));
}
