/*
 * Tests how an amount of money is written out in words, in Czech and in English: only whole units
 * are spelled out, a minus sign is kept, amounts are rounded to the printed haléř first, there is
 * an upper limit, and the language is chosen by code. Czech words are run together without spaces.
 * English results are compared exactly, including the leading spaces and commas the function
 * produces.
 */
#include "model/CastkaSlovy.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {
// Parses with '.' as the decimal point and dereferences the result unchecked, so only well-formed
// literals may be passed.
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text), u'.');
}

struct Pripad {
    const char* castka;
    const char16_t* slova;
};
} // namespace

// The cases cover Czech number agreement: jeden tisíc, dva tisíce, pět tisíc; jedna miliarda, dvě
// miliardy; jeden milion, pět milionů; and a compound such as dvacet dva miliard.
TEST(CastkaSlovy, Czech) {
    const Pripad pripady[] = {
        {"1234", u"jedentisícdvěstětřicetčtyři"},
        {"2000000", u"dvamiliony"},
        {"125", u"stodvacetpět"},
        {"1000", u"jedentisíc"},
        {"2000", u"dvatisíce"},
        {"5000", u"pěttisíc"},
        {"21000", u"dvacetjedentisíc"},
        {"1000000000", u"jednamiliarda"},
        {"2000000000", u"dvěmiliardy"},
        {"101", u"stojedna"},
        {"-5", u"mínuspět"},
        {"0.80", u""},
        {"1000000", u"jedenmilion"},
        {"5000000", u"pětmilionů"},
        {"310", u"třistadeset"},
        {"999", u"devětsetdevadesátdevět"},
        {"412.99", u"čtyřistadvanáct"},
        // Words follow the digits printed beside them (100,00; 413,00; -1,00; -100,00).
        {"99.9999", u"sto"},
        {"412.995", u"čtyřistatřináct"},
        {"-0.995", u"mínusjedna"},
        {"-99.9999", u"mínussto"},
        // No lone sign: -0,50 has no whole units to follow it.
        {"-0.50", u""},
        {"22000000000", u"dvacetdvěmiliard"},
        {"999999999999.99", u"devětsetdevadesátdevětmiliarddevětsetdevadesátdevětmilionůdevětsetdevadesátdevěttisíc"
                            u"devětsetdevadesátdevět"},
    };
    // ASSERT stops a case whose result is empty before it is dereferenced.
    for (const auto& p : pripady) {
        const auto slova = Castka_slovy(m(p.castka));
        ASSERT_TRUE(slova) << p.castka;
        EXPECT_EQ(*slova, QString::fromUtf16(p.slova)) << p.castka;
    }
}

// Expectations copy the output exactly, so "25" starts with a space while "125" does not, and
// "1001" has two spaces after the comma.
TEST(CastkaSlovy, English) {
    const Pripad pripady[] = {
        {"125", u"one hundred twenty-five"},
        {"25", u" twenty-five"},
        {"1234", u" one thousand, two hundred thirty-four"},
        {"2000", u" two thousand, "},
        {"19", u" nineteen"},
        {"10", u" ten"},
        {"1001", u" one thousand,  one"},
        {"-7", u"minus seven"},
        {"0.5", u""},
        {"-0.5", u""},
        {"99.9999", u"one hundred"},
        {"3000000000", u" three billion, "},
    };
    for (const auto& p : pripady) {
        const auto slova = Castka_slovy_anglicky(m(p.castka));
        ASSERT_TRUE(slova) << p.castka;
        EXPECT_EQ(*slova, QString::fromUtf16(p.slova)) << p.castka;
    }
}

// Anything from 10^12 upwards is refused. So is 999 999 999 999,995, because rounding to the haléř
// carries it to 10^12, and so is the smallest raw int64 value.
TEST(CastkaSlovy, RefusesAmountsBeyondMilliards) {
    EXPECT_FALSE(Castka_slovy(m("1000000000000")));
    EXPECT_FALSE(Castka_slovy(m("-1000000000000")));
    EXPECT_FALSE(Castka_slovy_anglicky(m("1000000000000")));
    EXPECT_FALSE(Castka_slovy(m("999999999999.995"))); // printed as 1 000 000 000 000,00
    EXPECT_FALSE(Castka_slovy(Money::fromRaw(std::numeric_limits<std::int64_t>::min())));
}

// Only the code "cs" gives Czech; any other code, such as "de", gives English.
TEST(CastkaSlovy, LanguageChoosesCzechOnlyForCs) {
    EXPECT_EQ(*Castka_slovy(m("5"), QStringLiteral("cs")), QStringLiteral("pět"));
    EXPECT_EQ(*Castka_slovy(m("5"), QStringLiteral("de")), QStringLiteral(" five"));
}
