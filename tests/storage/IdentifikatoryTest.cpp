/*
 * Checks the identifier helpers on their own. It covers turning a text into an identifier by a
 * fixed table of inputs and expected outputs, and the address text a firm gets at each detail
 * level. It also checks when two firms with one name conflict and which level first tells them
 * apart. The tests share no state, and each builds its own firms.
 */
#include "storage/Identifikatory.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::identifikatory;

TEST(Identifikatory, SanitisingFollowsTheTable) {
    // Each case pairs an input with the identifier sanitizing must return. An empty expected ID
    // marks text that yields none, whether it is a single character or ends up as nothing but
    // dashes.
    const struct {
        const char16_t* text;
        const char16_t* ID;
    } pripady[] = {
        {u"A", u""}, // one letter has no identifier
        {u"-", u""},
        {u"-A-", u"A"},           // dash, letter, dash
        {u"A/B", u"A-B"},         // a slash becomes a dash
        {u"A//B", u"A-B"},        // two slashes collapse to one dash
        {u"A///B", u"A--B"},      // the run is halved once only
        {u"  Novák  ", u"Novák"}, // trimmed
        {u"a:b*c?", u"a-b-c"},    // forbidden characters, trailing dash cut
        {u"<\"|>", u""},          // only dashes
        {u"ACME s.r.o.", u"ACME s.r.o."},
        {u"x\\y", u"x-y"},
        {u"AB", u"AB"},
        {u"A-B", u"A-B"},
        {u"A--B", u"A-B"},
        {u"\tAB", u"AB"},
        {u"AB-", u"AB"},
    };
    // The input text is streamed on failure, so a broken row names itself in the test output.
    for (const auto& p : pripady)
        EXPECT_EQ(sanitizovat(QString::fromUtf16(p.text)), QString::fromUtf16(p.ID))
            << QString::fromUtf16(p.text).toStdString();
}

TEST(Identifikatory, DetailLevelsAddAddressParts) {
    Tfirma f;
    f.nazev = QStringLiteral("Novák");
    f.obec = QStringLiteral("Praha");
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("12");
    f.PSC = QStringLiteral("110 00");
    f.zeme = QStringLiteral("Česká republika");
    // Each level adds parts in front of what the one below shows: level 1 the town, level 2 the
    // street with house number, level 3 the postal code before the town, and level 4 the country
    // first.
    EXPECT_EQ(text_urovne(f, 0), QStringLiteral("Novák"));
    EXPECT_EQ(text_urovne(f, 1), QStringLiteral("Novák, Praha"));
    EXPECT_EQ(text_urovne(f, 2), QStringLiteral("Novák, Praha, Dlouhá 12"));
    EXPECT_EQ(text_urovne(f, 3), QStringLiteral("Novák, 110 00 Praha, Dlouhá 12"));
    EXPECT_EQ(text_urovne(f, 4), QStringLiteral("Novák, Česká republika, 110 00 Praha, Dlouhá 12"));

    Tfirma g;
    g.nazev = QStringLiteral("Novák");
    g.cislo_domovni = QStringLiteral("7");
    g.PSC = QStringLiteral("602 00");
    // With no town and no street, level 1 adds nothing, and levels 2 and 3 show only the house
    // number and postal code that are set. Empty parts are skipped, not left as blank commas.
    EXPECT_EQ(text_urovne(g, 1), QStringLiteral("Novák"));
    EXPECT_EQ(text_urovne(g, 2), QStringLiteral("Novák, 7"));
    EXPECT_EQ(text_urovne(g, 3), QStringLiteral("Novák, 602 00, 7"));
}

TEST(Identifikatory, ConflictNeedsSameNameOtherIdentifierAndOtherAddress) {
    Tfirma a;
    a.nazev = QStringLiteral("Novák");
    a.obec = QStringLiteral("Praha");
    Tfirma b = a;
    b.obec = QStringLiteral("Brno");
    // b has a's name but another town. With an empty identifier on one side they conflict; with
    // the same identifier on both sides they do not.
    EXPECT_TRUE(konfliktni(b, QStringLiteral("Novák"), a, QString()));
    EXPECT_FALSE(konfliktni(b, QStringLiteral("Novák"), a, QStringLiteral("Novák"))); // same identifier
    Tfirma c = a;
    c.IC = QStringLiteral("123");
    c.cislo_orientacni = QStringLiteral("5");
    EXPECT_FALSE(konfliktni(c, QStringLiteral("X"), a, QString())); // IČ and street number do not count
    // The town is the first part that differs, so level 1 separates a and b. A differing country
    // only shows at level 4, where the level texts above first include it.
    EXPECT_EQ(rozlisujici_uroven(a, b), 1);
    Tfirma d = a;
    d.zeme = QStringLiteral("Slovenská republika");
    EXPECT_EQ(rozlisujici_uroven(a, d), 4);
}
