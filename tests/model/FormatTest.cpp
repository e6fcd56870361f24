/*
 * Tests that TFormat writes and reads numbers, amounts and dates in fixed formats regardless of
 * the process locale. Also tests that s_lf turns every kind of line break into a single LF.
 */
#include "model/Format.h"
#include "model/KonceRadku.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace kal;

TEST(Format, NumbersUseDecimalCommaAndSpaceBetweenThousands) {
    // Whatever the process locale says, the texts stay the same.
    const QLocale stary;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFormat f;
    EXPECT_EQ(f.cislo(1234.5L, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(f.cislo_s_tisici(-1234567.891L, 2), QStringLiteral("-1 234 567,89"));
    EXPECT_EQ(f.cislo_s_tisici(999, 0), QStringLiteral("999"));
    // A value that rounds to zero prints without a minus sign.
    EXPECT_EQ(f.cislo(-0.001L, 2), QStringLiteral("0,00"));
    // The raw value carries four decimals: 12345678 is 1 234,5678, which prints as 1 234,57.
    // Likewise −125 is −0,0125, which prints as −0,01, and −49 is −0,0049, which prints as 0,00.
    EXPECT_EQ(f.castka(Money::fromRaw(12345678)), QStringLiteral("1 234,57 Kč"));
    EXPECT_EQ(f.castka(Money::fromRaw(-125)), QStringLiteral("-0,01 Kč"));
    EXPECT_EQ(f.castka(Money::fromRaw(-49)), QStringLiteral("0,00 Kč"));
    EXPECT_EQ(f.castka(Money::fromUnits(-1000000)), QStringLiteral("-1 000 000,00 Kč"));
    QLocale::setDefault(stary);
}

TEST(Format, ReadsNumbersWrittenWithTheFixedSeparators) {
    const TFormat f;
    EXPECT_EQ(f.cislo_z_textu(u"1 234,5"), 1234.5L);
    EXPECT_EQ(f.cislo_z_textu(u"-0,25"), -0.25L);
    // A dot is not accepted as the decimal mark, and empty text gives no value.
    EXPECT_FALSE(f.cislo_z_textu(u"1.5"));
    EXPECT_FALSE(f.cislo_z_textu(u"abc"));
    EXPECT_FALSE(f.cislo_z_textu(u""));
}

TEST(Format, DatesAreYearMonthDayWithDashes) {
    const TFormat f;
    const TDatum d = zDatumuCasu(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    EXPECT_EQ(f.datum(d), QStringLiteral("2024-03-05"));
    EXPECT_EQ(f.cas(d), QStringLiteral("14:05:09"));
    EXPECT_EQ(f.datum_cas(d), QStringLiteral("2024-03-05 14:05:09"));
    // Text with only a date and text with a date and time both parse.
    EXPECT_EQ(f.datum_z_textu(u"2024-03-05"), zDatumu(QDate(2024, 3, 5)));
    ASSERT_TRUE(f.datum_z_textu(u"2024-03-05 14:05:09"));
    EXPECT_EQ(f.datum_cas(*f.datum_z_textu(u"2024-03-05 14:05:09")), QStringLiteral("2024-03-05 14:05:09"));
    // Refused: an impossible day, another field order, unpadded fields, an hour out of range and
    // trailing characters.
    for (const char16_t* spatne : {u"2024-02-30", u"05.03.2024", u"2024-3-5", u"2024-03-05 25:00:00", u"2024-03-05x"})
        EXPECT_FALSE(f.datum_z_textu(spatne)) << QString::fromUtf16(spatne).toStdString();
}

// CRLF, a lone CR and a lone LF each become one LF, so "\r\r" becomes two line breaks.
TEST(KonceRadku, EveryLineBreakBecomesOneLf) {
    const struct {
        const char* text;
        const char* ocekavany;
    } pripady[] = {
        {"a\r\nb", "a\nb"},     {"a\rb", "a\nb"}, {"a\nb", "a\nb"},   {"a\r\rb", "a\n\nb"},
        {"a\n\r\nb", "a\n\nb"}, {"a\r\n", "a\n"}, {"\r\n\r", "\n\n"}, {"bez konce", "bez konce"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(s_lf(QString::fromLatin1(p.text)), QString::fromLatin1(p.ocekavany)) << p.text;
}
