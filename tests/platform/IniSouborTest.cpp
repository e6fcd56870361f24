/*
 * Checks the cp1250 conversions and the INI file class. Bytes must decode and encode back without
 * loss, and values must survive a save and a load in whichever encoding the text needs. Lookups
 * must ignore the letter case of section and key names. TIniSoubor is used both on disk, through
 * ulozit() and nacist() on a TempData file, and in memory through nacist_text(). Its typed readers
 * fall back to the default they are given.
 */
#include "platform/IniSoubor.h"
#include "platform/Kodovani.h"

#include "TempData.h"

#include <gtest/gtest.h>

using namespace kal;

// Every one of the 256 byte values is decoded and then encoded again, so decoding must give each
// byte a character that encodes back to that same byte.
TEST(Kodovani, Cp1250RoundTripOfEveryByte) {
    QByteArray vse;
    for (int b = 0; b < 256; ++b)
        vse.append(static_cast<char>(b));
    const QString text = z_cp1250(vse);
    EXPECT_TRUE(lze_v_cp1250(text));
    EXPECT_EQ(do_cp1250(text), vse);
    EXPECT_EQ(z_cp1250(QByteArray("\x9e\x9a\xe8\xf8\xec", 5)), QStringLiteral("žščřě"));
}

TEST(IniSoubor, CzechTextRoundTripsInBothEncodings) {
    test::TempData d;
    const struct {
        QString hodnota;
        bool cp1250;
    } pripady[] = {{QStringLiteral("Příliš žluťoučký kůň"), true}, {QStringLiteral("Łódź € 日本"), false}};
    for (const auto& p : pripady) {
        TIniSoubor ini(d.soubor(QStringLiteral("a.ini")));
        ini.zapsat(QStringLiteral("Basic data"), QStringLiteral("name"), p.hodnota);
        ASSERT_TRUE(ini.ulozit().ok());
        const QByteArray bajty = d.cist(QStringLiteral("a.ini"));
        // Text that fits cp1250 must be saved without the UTF-8 byte order mark, and the second
        // case, which cp1250 cannot hold, must start with it.
        EXPECT_EQ(bajty.startsWith("\xEF\xBB\xBF"), !p.cp1250) << p.hodnota.toStdString();
        TIniSoubor znovu(d.soubor(QStringLiteral("a.ini")));
        ASSERT_TRUE(znovu.nacist());
        // The section and the key are asked for in a different letter case from the one they were
        // written in.
        EXPECT_EQ(znovu.cist(QStringLiteral("basic DATA"), QStringLiteral("NAME")), p.hodnota);
    }
}

TEST(IniSoubor, SectionEraseDropsUnknownKeys) {
    TIniSoubor ini;
    // The text uses CRLF line ends and has spaces around the SMTP value, which reading trims away.
    ini.nacist_text(QStringLiteral("[Basic data]\r\nname=Jan\r\nold_key=x\r\n[SMTP]\r\naddress = smtp.example \r\n"));
    EXPECT_EQ(ini.cist(QStringLiteral("SMTP"), QStringLiteral("address")), QStringLiteral("smtp.example"));
    ini.smazat_sekci(QStringLiteral("basic data"));
    ini.zapsat(QStringLiteral("Basic data"), QStringLiteral("name"), QStringLiteral("Jan"));
    EXPECT_FALSE(ini.ma_klic(QStringLiteral("Basic data"), QStringLiteral("old_key")));
    EXPECT_EQ(ini.klice(QStringLiteral("Basic data")), QStringList{QStringLiteral("name")});
}

TEST(IniSoubor, BooleansAndIntegers) {
    TIniSoubor ini;
    ini.nacist_text(QStringLiteral("[S]\nb1=1\nb0=0\nbx=ano\nn=42\n"));
    EXPECT_TRUE(ini.cist_bool(QStringLiteral("S"), QStringLiteral("b1")));
    // A stored 0 wins over the default of true.
    EXPECT_FALSE(ini.cist_bool(QStringLiteral("S"), QStringLiteral("b0"), true));
    EXPECT_TRUE(ini.cist_bool(QStringLiteral("S"), QStringLiteral("bx"), true));
    EXPECT_TRUE(ini.cist_bool(QStringLiteral("S"), QStringLiteral("missing"), true));
    EXPECT_EQ(ini.cist_cislo(QStringLiteral("S"), QStringLiteral("n")), 42);
    EXPECT_EQ(ini.cist_cislo(QStringLiteral("S"), QStringLiteral("missing"), 14), 14);
}
