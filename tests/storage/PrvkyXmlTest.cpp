/*
 * Tests finding named child elements of a parsed element and the shared-text cache. A fixed name
 * list made by jmena_prvku is paired with the root of a Tstrom_xml in TVybrane_prvky. Each Tprvek
 * index is then queried through ma, utf8, text and operator[], and an absent element must give
 * false, an empty view and a null QString. The last two tests call sdileny_text and sdilene_texty
 * directly. They compare values and, through constData, whether equal texts come back as one
 * shared buffer.
 */
#include "storage/PrvkyXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace kal;

namespace {

struct Male;
// Names sharing a first letter (dd, db) and short names (a, c) let the documents below put near
// misses such as d, b or x next to them, and none of those may match. Male is only a tag type that
// keeps these indices apart from those of other lists.
constexpr auto kMale = jmena_prvku<Male>("a", "bb", "c", "dd", "e", "db");

// Each child holds its own name as text, e.g. {"e1","e2"} gives <r><e1>e1</e1><e2>e2</e2></r>, so
// the text of a found element shows which element was found.
std::string xml_z_prvku(const std::vector<std::string>& jmena) {
    std::string xml = "<r>";
    for (const auto& j : jmena)
        xml += "<" + j + ">" + j + "</" + j + ">";
    return xml + "</r>";
}

// ASSERT in a helper returns only from the helper, but the test is still marked failed. A result
// that tests false means the document parsed.
void nacist(Tstrom_xml& strom, const std::string& xml) {
    ASSERT_FALSE(strom.nacist_text(QByteArray::fromStdString(xml), QStringLiteral("t.xml"))) << xml;
}

} // namespace

TEST(PrvkyXml, FindsElementsInAnyOrderAndMissingOnesAsEmpty) {
    // The order of the list, another order, missing names (some close to present ones), names not listed, text
    // between the elements, and a repeated name (the first one counts).
    struct Pripad {
        const char* xml;
        std::vector<std::pair<const char*, const char*>> ocekavane; // name, text; nullptr: missing
    };
    const Pripad pripady[] = {
        {"<r><a>1</a><bb>2</bb><c>3</c><dd>4</dd><e>5</e><db>6</db></r>",
         {{"a", "1"}, {"bb", "2"}, {"c", "3"}, {"dd", "4"}, {"e", "5"}, {"db", "6"}}},
        {"<r><db>6</db><c>3</c><a>1</a><e>5</e><bb>2</bb></r>",
         {{"a", "1"}, {"bb", "2"}, {"c", "3"}, {"dd", nullptr}, {"e", "5"}, {"db", "6"}}},
        {"<r><a>1</a><x>9</x><d>9</d><b>9</b><dd>4</dd></r>",
         {{"a", "1"}, {"bb", nullptr}, {"c", nullptr}, {"dd", "4"}, {"e", nullptr}, {"db", nullptr}}},
        {"<r><a>1</a><c>3</c><a>5</a><bb>2</bb><c>7</c></r>",
         {{"a", "1"}, {"bb", "2"}, {"c", "3"}, {"dd", nullptr}, {"e", nullptr}, {"db", nullptr}}},
        {"<r>text<a>1</a><!--c--><bb>2</bb></r>", {{"a", "1"}, {"bb", "2"}, {"c", nullptr}}},
        {"<r/>", {{"a", nullptr}, {"db", nullptr}}},
    };
    for (const auto& p : pripady) {
        Tstrom_xml d;
        nacist(d, p.xml);
        const TVybrane_prvky prvky(d.koren(), kMale);
        for (const auto& [jmeno, text] : p.ocekavane) {
            std::size_t i = 0;
            // Linear scan for the expected name's position in kMale. Every name used in ocekavane
            // is in the list, so the loop stops.
            while (kMale.jmena[i] != jmeno)
                ++i;
            const Tprvek<Male> prvek{i};
            EXPECT_EQ(prvky.ma(prvek), text != nullptr) << p.xml << " " << jmeno;
            EXPECT_EQ(prvky.utf8(prvek), text ? std::string_view(text) : std::string_view()) << p.xml << " " << jmeno;
            // Absence must give a null QString, not merely an empty one, so a missing element
            // stays distinct from one with empty text.
            EXPECT_EQ(prvky.text(prvek).isNull(), text == nullptr) << p.xml << " " << jmeno;
        }
    }
    // Looked up by name at compile time.
    Tstrom_xml d;
    nacist(d, "<r><c>3</c><bb>2</bb></r>");
    const TVybrane_prvky prvky(d.koren(), kMale);
    EXPECT_EQ(prvky.text(kMale("c")), QStringLiteral("3"));
    EXPECT_EQ(prvky[kMale("bb")].jmeno(), std::string_view("bb"));
    // operator[] returns a Tuzel_xml that tests false when the element is absent.
    EXPECT_FALSE(prvky[kMale("a")]);
}

TEST(PrvkyXml, AnElementOfAsManyChildrenAsNamesFindsEachOfThem) {
    // The most names a list holds, the elements in the list's order, reversed, and every third one missing.
    struct Velke;
    // Fills all 64 slots of Tjmena_prvku by hand, the most a list holds according to the comment
    // above.
    constexpr auto kVelke = [] {
        Tjmena_prvku<Velke, 64> j{};
        constexpr std::string_view jmena[] = {
            "e0",  "e1",  "e2",  "e3",  "e4",  "e5",  "e6",  "e7",  "e8",  "e9",  "e10", "e11", "e12",
            "e13", "e14", "e15", "e16", "e17", "e18", "e19", "e20", "e21", "e22", "e23", "e24", "e25",
            "e26", "e27", "e28", "e29", "e30", "e31", "e32", "e33", "e34", "e35", "e36", "e37", "e38",
            "e39", "e40", "e41", "e42", "e43", "e44", "e45", "e46", "e47", "e48", "e49", "e50", "e51",
            "e52", "e53", "e54", "e55", "e56", "e57", "e58", "e59", "e60", "e61", "e62", "e63"};
        for (std::size_t i = 0; i < 64; ++i)
            j.jmena[i] = jmena[i];
        return j;
    }();
    // Round 0 keeps list order, round 1 reverses it, and round 2 drops every index divisible by 3,
    // i.e. 0, 3, …, 63, 22 of the 64.
    for (int poradi = 0; poradi < 3; ++poradi) {
        std::vector<std::string> jmena;
        for (std::size_t i = 0; i < 64; ++i) {
            if (poradi != 2 || i % 3 != 0)
                jmena.push_back("e" + std::to_string(i));
        }
        if (poradi == 1)
            std::reverse(jmena.begin(), jmena.end());
        Tstrom_xml d;
        nacist(d, xml_z_prvku(jmena));
        const TVybrane_prvky prvky(d.koren(), kVelke);
        for (std::size_t i = 0; i < 64; ++i) {
            const bool ma = poradi != 2 || i % 3 != 0;
            EXPECT_EQ(prvky.ma(Tprvek<Velke>{i}), ma) << poradi << " " << i;
            EXPECT_EQ(prvky.utf8(Tprvek<Velke>{i}), ma ? "e" + std::to_string(i) : std::string()) << poradi << " " << i;
        }
    }
    // A null element has no children.
    const TVybrane_prvky prazdne(Tuzel_xml(), kVelke);
    EXPECT_FALSE(prazdne.ma(kVelke("e0")));
    EXPECT_TRUE(prazdne.utf8(kVelke("e63")).empty());
}

TEST(PrvkyXml, RepeatedTextsAreSharedAndLongOnesStillRead) {
    const QString a = sdileny_text("Česká republika");
    const QString b = sdileny_text(std::string("Česká republika"));
    EXPECT_EQ(a, QStringLiteral("Česká republika"));
    // The const char* and std::string overloads must hand back the same buffer for equal text, so
    // the second call reuses the first one's string.
    EXPECT_EQ(a.constData(), b.constData());
    const std::string dlouhy(500, 'x');
    EXPECT_EQ(sdileny_text(dlouhy), QString(500, u'x'));
    // Empty input gives a null QString, matching what a missing element yields.
    EXPECT_TRUE(sdileny_text("").isNull());
    // Texts of every length around the hash's eight-byte steps, alike but for their last byte, in turn.
    for (std::size_t delka = 1; delka <= 20; ++delka) {
        // At length 1 the pair is "k" and "l"; at 9 they are eight k's followed by k or l, so the
        // last byte falls in a new eight-byte step.
        std::string x(delka, 'k'), y = x;
        y.back() = 'l';
        // The second round finds both texts already cached and must still return each one's own
        // value, not the other's.
        for (int kolo = 0; kolo < 2; ++kolo) {
            EXPECT_EQ(sdileny_text(x), QString::fromStdString(x));
            EXPECT_EQ(sdileny_text(y), QString::fromStdString(y));
        }
        EXPECT_EQ(sdileny_text(y).constData(), sdileny_text(y).constData());
    }
}

TEST(PrvkyXml, TextsAskedForTogetherAreTheSameAsOneByOne) {
    // More texts than go at once, empty and long ones, the same text twice in one call, and enough different ones
    // that some share a slot of the cache.
    std::vector<std::string> utf8;
    // 300 texts: every seventh is empty (43 of them, i = 0, 7, …, 294), and the rest repeat with
    // period 150, so most non-empty texts occur twice in one call.
    for (int i = 0; i < 300; ++i)
        utf8.push_back(i % 7 == 0 ? std::string() : "Ulice č. " + std::to_string(i % 150));
    utf8.push_back(std::string(100, 'y'));
    utf8.push_back("Praha");
    utf8.push_back("Praha");
    for (int kolo = 0; kolo < 2; ++kolo) {
        std::vector<std::string_view> texty(utf8.begin(), utf8.end());
        // Every target starts as a non-null placeholder, so the check below proves each one is
        // overwritten, with empty inputs getting null.
        std::vector<QString> vysledky(texty.size(), QStringLiteral("předchozí"));
        std::vector<QString*> cile;
        for (auto& v : vysledky)
            cile.push_back(&v);
        // Three parallel arrays of equal length; the count is passed explicitly.
        sdilene_texty(texty.data(), cile.data(), texty.size());
        for (std::size_t i = 0; i < texty.size(); ++i) {
            EXPECT_EQ(vysledky[i], QString::fromStdString(utf8[i])) << i;
            EXPECT_EQ(vysledky[i].isNull(), utf8[i].empty()) << i;
        }
        EXPECT_EQ(vysledky[vysledky.size() - 1].constData(), vysledky[vysledky.size() - 2].constData());
        EXPECT_EQ(vysledky.back().constData(), sdileny_text("Praha").constData());
    }
}
