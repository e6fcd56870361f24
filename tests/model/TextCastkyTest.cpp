#include "model/TextCastky.h"
#include "model/Reference.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text), u'.');
}
} // namespace

TEST(TextCastky, ParsesTypedAmounts) {
    struct {
        const char16_t* text;
        const char* castka;
    } const pripady[] = {
        {u"1 234,5", "1234.5"},         {u"12.5", "0"}, {u"abc", "0"},          {u"", "0"},
        {u"-12,50", "-12.5"},           {u" 7 ", "7"},  {u"0,12345", "0.1234"}, {u"0,12355", "0.1236"},
        {u"1\u00a0000", "1000"},        {u",5", "0.5"}, {u"1,2,3", "0"},        {u"-", "0"},
        {u"99999999999999999999", "0"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Precist_castku(QStringView(p.text)), m(p.castka)) << QString::fromUtf16(p.text).toStdString();
    EXPECT_FALSE(Zkusit_precist_castku(u"12.5"));
    EXPECT_TRUE(Zkusit_precist_castku(u"0"));
}

TEST(TextCastky, ParsesDotVariantAndExtendedNumbers) {
    EXPECT_EQ(Precist_castku_s_teckou(u"1,234.5"), m("1234.5"));
    EXPECT_EQ(Precist_castku_s_teckou(u"12.5"), m("12.5"));
    EXPECT_EQ(Precist_castku_s_teckou(u"x"), m("0"));
    EXPECT_EQ(Precist_cislo(u"2.5"), 2.5L);
    EXPECT_EQ(Precist_cislo(u"2,5"), 2.5L);
    EXPECT_EQ(Precist_cislo(u"-1 000,25"), -1000.25L);
    EXPECT_EQ(Precist_cislo(u"x"), 0.0L);
}

TEST(TextCastky, FormatsWithoutSymbol) {
    EXPECT_EQ(Formatovat_castku(m("1234.565")), QStringLiteral("1 234,57"));
    EXPECT_EQ(Formatovat_castku(m("-0.005")), QStringLiteral("-0,01"));
    EXPECT_EQ(Formatovat_castku(m("-0.004")), QStringLiteral("0,00"));
    EXPECT_EQ(Formatovat_castku(m("1234567.8")), QStringLiteral("1 234 567,80"));
    EXPECT_EQ(Formatovat_castku(m("123")), QStringLiteral("123,00"));
    Tmena eur;
    eur.desetinny_oddelovac = u'.';
    eur.tisicinny_oddelovac = u',';
    eur.zkratka = QStringLiteral("EUR");
    eur.format_zaporneho_cisla = 0;
    EXPECT_EQ(Formatovat_castku(m("-1234.5"), &eur), QStringLiteral("-1,234.50"));
}

TEST(TextCastky, FormatsWithCurrencyAllSixteenNegativePatterns) {
    const char16_t* const ocekavane[16] = {u"($1 234,50)", u"-$1 234,50",  u"$-1 234,50",   u"$1 234,50-",
                                           u"(1 234,50$)", u"-1 234,50$",  u"1 234,50-$",   u"1 234,50$-",
                                           u"-1 234,50 $", u"-$ 1 234,50", u"1 234,50 $-",  u"$ 1 234,50-",
                                           u"$ -1 234,50", u"1 234,50- $", u"($ 1 234,50)", u"(1 234,50 $)"};
    Tformat_castek f;
    f.symbol = QStringLiteral("$");
    for (int i = 0; i < 16; ++i) {
        f.zaporny_format = i;
        EXPECT_EQ(Formatovat_castku_s_menou(m("-1234.5"), f), QString::fromUtf16(ocekavane[i])) << i;
    }
    const char16_t* const kladne[4] = {u"$1 234,50", u"1 234,50$", u"$ 1 234,50", u"1 234,50 $"};
    for (int i = 0; i < 4; ++i) {
        f.umisteni = i;
        EXPECT_EQ(Formatovat_castku_s_menou(m("1234.5"), f), QString::fromUtf16(kladne[i])) << i;
    }
}

TEST(TextCastky, FormatsWithCurrencyRecordOrDefault) {
    Tmena eur;
    eur.zkratka = QStringLiteral("EUR");
    eur.format = 0;
    eur.format_zaporneho_cisla = 1;
    EXPECT_EQ(Formatovat_castku_s_menou(m("-12.5"), &eur), QStringLiteral("-EUR12,50"));
    EXPECT_EQ(Formatovat_castku_s_menou(m("12.5"), &eur), QStringLiteral("EUR12,50"));
    EXPECT_EQ(Formatovat_castku_s_menou(m("1234.565"), nullptr), QStringLiteral("1 234,57 Kč"));
    EXPECT_EQ(Formatovat_castku_s_menou(m("-12.5"), nullptr), QStringLiteral("-12,50 Kč"));
}

TEST(TextCastky, PlainNumberTextIsShortest) {
    EXPECT_EQ(Cislo_jako_text(m("1210")), QStringLiteral("1210"));
    EXPECT_EQ(Cislo_jako_text(m("12.5")), QStringLiteral("12,5"));
    EXPECT_EQ(Cislo_jako_text(m("-0.0001")), QStringLiteral("-0,0001"));
    EXPECT_EQ(Cislo_jako_text(m("1234567")), QStringLiteral("1234567"));
    EXPECT_EQ(Cislo_jako_text(2.5L), QStringLiteral("2,5"));
    EXPECT_EQ(Cislo_jako_text(0.1L), QStringLiteral("0,1"));
}

TEST(TextCastky, QuantitiesAreWrittenInFull) {
    // Up to 15 significant digits, never rounded to four decimals and never in exponent form.
    const struct {
        long double pocet;
        const char* text;
    } pripady[] = {
        {1.0L / 3, "0,333333333333333"},
        {0.333333L, "0,333333"},
        {0.3333L, "0,3333"},
        {1e-7L, "0,0000001"},
        {1234567.125L, "1234567,125"},
        {1e20L, "100000000000000000000"},
        {-2.5L, "-2,5"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {12.00001L, "12,00001"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Cislo_jako_text(p.pocet), QString::fromLatin1(p.text)) << p.text;
}
