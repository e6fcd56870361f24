/*
 * Tests that Vypocitat_IBAN builds an IBAN from an account number written as "prefix-number" or
 * "number", a bank code and a country code. It returns no value whenever a correct IBAN cannot be
 * formed.
 */
#include "model/IBAN.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace Qt::StringLiterals;

TEST(IBAN, FormsCheckDigitsAndSixteenDigitAccount) {
    struct Pripad {
        const char16_t* ban;
        const char16_t* bc;
        const char16_t* zeme;
        const char16_t* iban;
    };
    // The result is the country code, two check digits and the bank code, followed by the prefix
    // padded to 6 digits and the number padded to 10. For example, 19-123 becomes 000019
    // 0000000123, and zeros already written are kept.
    const Pripad pripady[] = {
        {u"19-2000145399", u"0800", u"CZ", u"CZ6508000000192000145399"},
        {u"19-123", u"0800", u"CZ", u"CZ2408000000190000000123"},
        {u"123", u"0800", u"CZ", u"CZ3808000000000000000123"},
        {u"2000145399", u"0800", u"CZ", u"CZ7908000000002000145399"},
        {u"000000-2600008789", u"0900", u"SK", u"SK2009000000002600008789"},
    };
    for (const auto& p : pripady) {
        const auto iban =
            Vypocitat_IBAN(QString::fromUtf16(p.ban), QString::fromUtf16(p.bc), QString::fromUtf16(p.zeme));
        ASSERT_TRUE(iban.has_value()) << QString::fromUtf16(p.ban).toStdString();
        EXPECT_EQ(*iban, QString::fromUtf16(p.iban));
    }
}

TEST(IBAN, RefusesWhatCannotGiveACorrectIBAN) {
    // Also refused: an empty country, letters, two dashes, a prefix over 6 digits, a number over
    // 10 digits, an empty number after the dash, and a bank code that is not exactly four digits.
    EXPECT_FALSE(Vypocitat_IBAN(u"123"_s, u"0800"_s, u"DE"_s)); // no IBAN digits for the country
    EXPECT_FALSE(Vypocitat_IBAN(u"123"_s, u"0800"_s, QString()));
    EXPECT_FALSE(Vypocitat_IBAN(u"12a3"_s, u"0800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"1-2-3"_s, u"0800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"1234567-123"_s, u"0800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"12345678901"_s, u"0800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"19-"_s, u"0800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"123"_s, u"800"_s, u"CZ"_s));
    EXPECT_FALSE(Vypocitat_IBAN(u"123"_s, u"08a0"_s, u"CZ"_s));
}
