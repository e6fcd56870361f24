#include "model/Zaokrouhleni.h"
#include "model/Money.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kal;

namespace {
// Money from a decimal text with a dot, for readable tables.
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text), u'.');
}

struct Pripad {
    const char* vstup;
    const char* vysledek;
};
} // namespace

TEST(Zaokrouhleni, R2IsExactHalfAwayFromZero) {
    const Pripad pripady[] = {
        {"1234.565", "1234.57"}, {"-0.005", "-0.01"}, {"0.0049", "0"},   {"12.705", "12.71"},  {"-12.705", "-12.71"},
        {"99.9944", "99.99"},    {"0.125", "0.13"},   {"2.675", "2.68"}, {"-2.6749", "-2.67"}, {"0", "0"}};
    for (const auto& p : pripady)
        EXPECT_EQ(R2(m(p.vstup)), m(p.vysledek)) << p.vstup;
}

TEST(Zaokrouhleni, R0AndUnitRounding) {
    EXPECT_EQ(R0(m("121.484")), m("121"));
    EXPECT_EQ(R0(m("121.5")), m("122"));
    EXPECT_EQ(R0(m("-121.5")), m("-122"));
    EXPECT_EQ(Zaokrouhlit_na(m("12.25"), m("0.5")), m("12.5"));
    EXPECT_EQ(Zaokrouhlit_na(m("12.24"), m("0.5")), m("12"));
    EXPECT_EQ(Zaokrouhlit_na(m("-0.05"), m("0.1")), m("-0.1"));
}

TEST(Zaokrouhleni, R4TiesToEvenAndR4hAwayFromZero) {
    EXPECT_EQ(R4(0.00005L), m("0"));
    EXPECT_EQ(R4(0.00015L), m("0.0002"));
    EXPECT_EQ(R4(-0.00015L), m("-0.0002"));
    EXPECT_EQ(R4(1.23456L), m("1.2346"));
    EXPECT_EQ(R4h(0.00005L), m("0.0001"));
    EXPECT_EQ(R4h(-0.00005L), m("-0.0001"));
    EXPECT_EQ(R4h(21.0L / 121.0L), m("0.1736"));
}

TEST(Zaokrouhleni, VatInAPriceIsTheExactFraction) {
    // cena × p / (100 + p), worked out by hand.
    const struct {
        const char* cena;
        const char* p;
        const char* DPH4;
        const char* DPH;
    } pripady[] = {
        {"121", "21", "21", "21"},
        {"1210000", "21", "210000", "210000"}, // the coefficient 0.1736 would give 210 056
        {"100", "21", "17.3554", "17.36"},     // 2100 / 121 = 17.35537…
        {"112", "12", "12", "12"},             // 1344 / 112
        {"-1210", "21", "-210", "-210"},
        {"0.06", "21", "0.0104", "0.01"}, // 1.26 / 121 = 0.010413…
        {"0.01", "100", "0.005", "0.01"}, // an exact half goes away from zero
        {"-0.01", "100", "-0.005", "-0.01"},
        {"115", "15", "15", "15"},
        {"110.5", "10.5", "10.5", "10.5"}, // 1160.25 / 110.5
        {"50", "0", "0", "0"},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(DPH_v_cene4(m(p.cena), m(p.p)), m(p.DPH4)) << p.cena << " at " << p.p;
        EXPECT_EQ(DPH_v_cene(m(p.cena), m(p.p)), m(p.DPH)) << p.cena << " at " << p.p;
    }
    EXPECT_EQ(R2_podilu(m("1"), m("1"), m("3")), m("0.33"));
    EXPECT_EQ(R2_podilu(m("2"), m("1"), m("3")), m("0.67"));
    EXPECT_EQ(R2_podilu(m("-2"), m("1"), m("3")), m("-0.67"));
    EXPECT_EQ(R2_podilu(m("1"), m("1"), m("-8")), m("-0.13")); // -0.125
}

TEST(Zaokrouhleni, FModKeepsTheSignOfX) {
    EXPECT_EQ(FMod(m("12.7"), m("1")), m("0.7"));
    EXPECT_EQ(FMod(m("-12.7"), m("1")), m("-0.7"));
    EXPECT_EQ(FMod(m("1.5"), m("1")), m("0.5"));
    EXPECT_EQ(FMod(m("2"), m("1")), m("0"));
    EXPECT_EQ(FMod(m("5"), m("0")), m("5"));
}

TEST(Zaokrouhleni, ProductsAreExactDecimals) {
    // 0.1 has no binary form; the exact product is a decimal half and goes to even.
    EXPECT_EQ(Soucin_s_poctem(m("0.10"), 3), m("0.30"));
    EXPECT_EQ(Soucin_s_poctem(m("0.0001"), 0.5L), m("0"));
    EXPECT_EQ(Soucin_s_poctem(m("0.0003"), 0.5L), m("0.0002"));
    EXPECT_EQ(Soucin_s_poctem(m("0.0003"), 0.5L, m("0.0001")), m("0.0002")); // 0.00025 → even
    EXPECT_EQ(Soucin_s_poctem(m("1.05"), 10), m("10.5"));
    EXPECT_EQ(Soucin_s_poctem(m("3.3333"), 0.3L), m("1.0000"));
    EXPECT_EQ(Soucin_s_poctem(m("0.0005"), 0.1L), m("0"));      // 0.00005 → 0 (even)
    EXPECT_EQ(Soucin_s_poctem(m("0.0015"), 0.1L), m("0.0002")); // 0.00015 → 0.0002 (even)
    EXPECT_EQ(Soucin(m("82.64"), m("0.21")), m("17.3544"));
    EXPECT_EQ(Soucin_podil(m("100"), m("100"), m("121")), m("82.6446"));
    EXPECT_EQ(Procento(m("1.05"), m("21")), m("0.2205"));
    EXPECT_EQ(Pricist_soucin_podil(m("10.5"), m("10.5"), m("21"), m("100")), m("12.705"));
    // One rounding of the whole sum: 0.0001 + 0.00005 is a half going to the even 0.0002.
    EXPECT_EQ(Pricist_soucin_podil(m("0.0001"), m("0.0001"), m("1"), m("2")), m("0.0002"));
}

TEST(Zaokrouhleni, OverflowIsReportedNotWrapped) {
    const Money max = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money min = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + Money::fromRaw(1), PreteceniCastky);
    EXPECT_THROW(min - Money::fromRaw(1), PreteceniCastky);
    EXPECT_THROW(-min, PreteceniCastky);
    EXPECT_THROW(Money::fromUnits(std::numeric_limits<std::int64_t>::max() / 1000), PreteceniCastky);
    EXPECT_THROW(max * 2, PreteceniCastky);
    EXPECT_THROW(Soucin(max, m("2")), PreteceniCastky);
    EXPECT_THROW(Soucin_s_poctem(m("1000000000"), 1e12L), PreteceniCastky);
    EXPECT_THROW(R4(std::numeric_limits<long double>::infinity()), PreteceniCastky);
    EXPECT_THROW(R4(std::numeric_limits<long double>::quiet_NaN()), PreteceniCastky);
    EXPECT_THROW(R0(max), PreteceniCastky);
    EXPECT_EQ(R2(max), Money::fromRaw(std::numeric_limits<std::int64_t>::max() - 7));
    EXPECT_THROW(DPH_v_cene(m("1"), m("-100")), PreteceniCastky);
    EXPECT_EQ(FMod(min, Money::fromRaw(-1)), Money());
    // Values next to the limit still work.
    EXPECT_EQ(max - Money::fromRaw(1) + Money::fromRaw(1), max);
}

TEST(Zaokrouhleni, MoneyTextRoundTripNearTheLimit) {
    const auto v = Money::zTextu(u"922337203685477,5807");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(Money::zTextu(u"922337203685477,5808"));
    EXPECT_EQ(Money::zTextu(u"922337203685476,5")->naText(1), QStringLiteral("922337203685476,5"));
}
