/*
 * Tests the per-language helpers on Tjazyk. datum_v_jazyce formats a date with format_data,
 * prelozit looks up a translation, and adresa_firmy builds a firm's address block with CR between
 * lines. kod_zeme and prelozit_zemi map country names between languages, and psc_k_tisku formats a
 * postcode for printing. Each test fills only the Tjazyk tables it needs.
 */
#include "model/Jazyk.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Sets only kod and format_data; every other table of the language starts empty.
Tjazyk jazyk(const char16_t* kod, const char16_t* format) {
    Tjazyk j;
    j.kod = QString::fromUtf16(kod);
    j.format_data = QString::fromUtf16(format);
    return j;
}

} // namespace

TEST(Jazyk, DateInTheLanguagesFormat) {
    Tjazyk en = jazyk(u"en", u"");
    // The month-name arrays are indexed by month number, so March is index 3.
    en.mesice_kratky_format[3] = QStringLiteral("Mar");
    en.mesice_dlouhy_format[3] = QStringLiteral("March");
    const TDatum d = zDatumu(QDate(2024, 3, 5));
    // The cases cover d and dd for the day, m and mm for the month, mmm and mmmm for the short and
    // long month names, yy and yyyy for the year, and quoted literal text. A "/" in the format
    // comes out as "-", and an empty format gives empty text.
    const struct {
        const char16_t* format;
        const char16_t* vysledek;
    } pripady[] = {
        {u"d. m. yyyy", u"5. 3. 2024"},
        {u"dd.mm.yyyy", u"05.03.2024"},
        {u"d mmmm yyyy", u"5 March 2024"},
        {u"mmm d, yy", u"Mar 5, 24"},
        {u"dd/mm/yyyy", u"05-03-2024"},
        {u"d 'de' mmmm", u"5 de March"},
        {u"", u""},
    };
    for (const auto& p : pripady) {
        en.format_data = QString::fromUtf16(p.format);
        EXPECT_EQ(datum_v_jazyce(en, d), QString::fromUtf16(p.vysledek)) << en.format_data.toStdString();
    }
}

TEST(Jazyk, MissingTranslationIsEmpty) {
    Tjazyk de = jazyk(u"de", u"dd.mm.yyyy");
    de.preklad.pridat(QStringLiteral("due date"), QStringLiteral("Fälligkeitsdatum"));
    EXPECT_EQ(prelozit(de, QStringLiteral("due date")), QStringLiteral("Fälligkeitsdatum"));
    // The lookup ignores the case of the key.
    EXPECT_EQ(prelozit(de, QStringLiteral("DUE DATE")), QStringLiteral("Fälligkeitsdatum"));
    // A missing translation gives an empty text, not the key.
    EXPECT_EQ(prelozit(de, QStringLiteral("invoice date")), QString());
}

TEST(Jazyk, AddressBlock) {
    Tjazyk cs = jazyk(u"cs", u"d. m. yyyy");
    cs.zeme.pridat(QStringLiteral("CZ"), QStringLiteral("Česká republika"));
    cs.zeme.pridat(QStringLiteral("DE"), QStringLiteral("Německo"));
    Tjazyk en = jazyk(u"en", u"d mmmm yyyy");
    en.zeme.pridat(QStringLiteral("DE"), QStringLiteral("Germany"));

    const auto firma = [](const char16_t* ulice, const char16_t* cd, const char16_t* co, const char16_t* psc,
                          const char16_t* obec, const char16_t* cast, const char16_t* zeme) {
        Tfirma f;
        f.ulice = QString::fromUtf16(ulice);
        f.cislo_domovni = QString::fromUtf16(cd);
        f.cislo_orientacni = QString::fromUtf16(co);
        f.PSC = QString::fromUtf16(psc);
        f.obec = QString::fromUtf16(obec);
        f.cast_obce = QString::fromUtf16(cast);
        f.zeme = QString::fromUtf16(zeme);
        return f;
    };
    const Tfirma plna = firma(u"Dlouhá", u"1234", u"5a", u"110 00", u"Praha", u"Staré Město", u"Německo");
    // The first line is the street with "cislo_domovni/cislo_orientacni". The second is "PSC, obec
    // - cast_obce". With the flag true, a third line holds the country, found in the first
    // language and named in the second.
    EXPECT_EQ(adresa_firmy(plna, false, cs, en), QStringLiteral("Dlouhá 1234/5a\r110 00, Praha - Staré Město"));
    EXPECT_EQ(adresa_firmy(plna, true, cs, en), QStringLiteral("Dlouhá 1234/5a\r110 00, Praha - Staré Město\rGermany"));
    EXPECT_EQ(adresa_firmy(plna, true, cs, cs), QStringLiteral("Dlouhá 1234/5a\r110 00, Praha - Staré Město\rNěmecko"));

    // With no street the house number stands alone, and with no postcode the municipality comes
    // without a comma.
    EXPECT_EQ(adresa_firmy(firma(u"", u"12", u"", u"", u"Lhota", u"", u""), true, cs, en), QStringLiteral("12\rLhota"));
    // With no municipality, cast_obce is dropped as well, but the second line is still separated
    // by CR.
    EXPECT_EQ(adresa_firmy(firma(u"Nádražní", u"", u"7", u"", u"", u"Horní", u""), false, cs, en),
              QStringLiteral("Nádražní 7\r"));
    // A country without a name in the target list leaves the line empty.
    EXPECT_EQ(adresa_firmy(firma(u"", u"", u"", u"", u"Praha", u"", u"Česká republika"), true, cs, en),
              QStringLiteral("Praha\r"));

    // A German firm keeps its postcode as stored.
    EXPECT_EQ(adresa_firmy(firma(u"", u"", u"", u"10115", u"Berlin", u"", u"Německo"), false, cs, en),
              QStringLiteral("10115, Berlin"));

    // kod_zeme matches names case-sensitively, unlike prelozit, and unknown names give empty text
    // in both kod_zeme and prelozit_zemi.
    EXPECT_EQ(kod_zeme(cs, QStringLiteral("Německo")), QStringLiteral("DE"));
    EXPECT_EQ(kod_zeme(cs, QStringLiteral("německo")), QString());
    EXPECT_EQ(prelozit_zemi(cs, en, QStringLiteral("Německo")), QStringLiteral("Germany"));
    EXPECT_EQ(prelozit_zemi(cs, en, QStringLiteral("Atlantida")), QString());
}

// Exactly five digits, after spaces are ignored, for a Czech or empty country print as "ddd dd".
// Other lengths, letters and other countries print as stored.
TEST(Jazyk, CzechPostcodePrintsInTwoGroups) {
    struct Pripad {
        const char16_t* psc;
        const char16_t* zeme;
        const char16_t* tisk;
    };
    const Pripad pripady[] = {
        {u"11000", u"Česká republika", u"110 00"},  {u"110 00", u"Česká republika", u"110 00"},
        {u"1 1000", u"Česká republika", u"110 00"}, {u"60200", u"", u"602 00"},
        {u"6020", u"Česká republika", u"6020"},     {u"602000", u"Česká republika", u"602000"},
        {u"6020A", u"Česká republika", u"6020A"},   {u"81101", u"Slovenská republika", u"81101"},
        {u"10115", u"Německo", u"10115"},           {u"", u"Česká republika", u""},
    };
    for (const Pripad& p : pripady) {
        Tfirma f;
        f.PSC = QString::fromUtf16(p.psc);
        f.zeme = QString::fromUtf16(p.zeme);
        EXPECT_EQ(psc_k_tisku(f), QString::fromUtf16(p.tisk)) << f.PSC.toStdString();
    }
}
