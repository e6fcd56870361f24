/*
 * Tests the text forms of document values. Quantities are long doubles written by pocet_na_text
 * and read by pocet_z_textu, and dates go through datum_na_text and datum_z_textu. Amounts are
 * read by castka_z_textu and castka_z_utf8. Quantities are written with a decimal comma; each
 * written text is read back and written again to check the round trip, and castka_z_utf8 is
 * compared with Money::zTextu input by input.
 */
#include "storage/TextyDokladu.h"

#include <gtest/gtest.h>

using namespace kal;

TEST(TextyDokladu, QuantitiesHaveAtMostFifteenSignificantDigitsAndNoExponent) {
    const struct {
        long double pocet;
        const char* text;
    } pripady[] = {
        {1, "1"},
        {1.5L, "1,5"},
        {1.0L / 3.0L, "0,333333333333333"},
        {0, "0"},
        {-2.25L, "-2,25"},
        {0.0001L, "0,0001"},
        {1e-7L, "0,0000001"},
        {123456789012345678.0L, "123456789012346000"},
        {0.1L, "0,1"},
        {2.0L / 3.0L, "0,666666666666667"},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(pocet_na_text(p.pocet), QString::fromLatin1(p.text));
        // What is written reads back to a value that writes the same text.
        const auto zpet = pocet_z_textu(QString::fromLatin1(p.text));
        ASSERT_TRUE(zpet) << p.text;
        EXPECT_EQ(pocet_na_text(*zpet), QString::fromLatin1(p.text));
    }
}

TEST(TextyDokladu, QuantityTextsThatAreNoNumberAreRefused) {
    // Refused: empty text, words, two commas, a thousands blank, a lone comma or sign, an exponent
    // without digits, nan and inf.
    for (const char* text : {"", "dva", "1,2,3", "1 000", ",", "-", "1e", "nan", "inf"})
        EXPECT_FALSE(pocet_z_textu(QString::fromLatin1(text))) << text;
    // A decimal point is also accepted, and an exponent may follow a comma.
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("1.5")), 1.5L);
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("1,5E-3")), 0.0015L);
}

TEST(TextyDokladu, DatesAreEightDigitsOfARealDay) {
    // A leap day.
    EXPECT_EQ(datum_na_text(zDatumu(QDate(2024, 2, 29))), QStringLiteral("20240229"));
    EXPECT_EQ(datum_z_textu(QStringLiteral("20240229")), zDatumu(QDate(2024, 2, 29)));
    // Refused: 29 February in a non-leap year, month 13, seven or nine digits, separators and a
    // trailing letter.
    for (const char* text : {"20230229", "20241301", "2024031", "2024-3-19", "", "2024031x", "202403190"})
        EXPECT_FALSE(datum_z_textu(QString::fromLatin1(text))) << text;
}

TEST(TextyDokladu, LenientAmountsIgnoreSpaces) {
    // Blanks inside and around are dropped, so 1 234,5 gives raw 12 345 000. A decimal point is
    // refused.
    EXPECT_EQ(castka_z_textu(QStringLiteral(" 1 234,5 ")), Money::fromRaw(12345000));
    EXPECT_FALSE(castka_z_textu(QStringLiteral("1.5")));
}

TEST(TextyDokladu, QuantitiesReadToTheNearestValue) {
    // The same values the compiler makes of the literals, correctly rounded.
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("0,1")), 0.1L);
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("0,333333333333333")), 0.333333333333333L);
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("123456,789")), 123456.789L);
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("-2,5")), -2.5L);
    // Surrounding blanks are accepted for quantities, unlike the inner blank in "1 000" refused
    // above.
    EXPECT_EQ(*pocet_z_textu(QStringLiteral(" 7 ")), 7.0L);
    // Integer parts beyond the 64-bit range must still round to the nearest long double.
    EXPECT_EQ(*pocet_z_textu(QStringLiteral("12345678901234567890,5")), 12345678901234567890.5L);
}

TEST(TextyDokladu, AmountsFromTheFileReadAsMoneyReadsThem) {
    // The file reader takes the writer's form directly; it must agree with the general reading everywhere.
    for (const char* text : {"0",
                             "0,00",
                             "1500,00",
                             "-1234,5",
                             "1,2345",
                             "-0,0001",
                             "007,10",
                             "99999999999999,9999",
                             "-99999999999999",
                             "123456789012345",
                             "1,23456",
                             "12,",
                             ",5",
                             "-",
                             "",
                             "+5",
                             "1.5",
                             "1 500",
                             "1,5e3",
                             "--1",
                             "1,-5",
                             " 1",
                             "922337203685477,5807",
                             "-922337203685477,5808",
                             "922337203685478"}) {
        SCOPED_TRACE(text);
        const auto rychle = castka_z_utf8(text);
        const auto obecne = Money::zTextu(QString::fromLatin1(text));
        // Only acceptance and the raw value are compared.
        ASSERT_EQ(rychle.has_value(), obecne.has_value());
        if (rychle) {
            EXPECT_EQ(rychle->raw(), obecne->raw());
        }
    }
}
