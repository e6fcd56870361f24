#include "storage/PrvkyXml.h"

#include <gtest/gtest.h>

#include <string>

using namespace kal;

TEST(PrvkyXml, FindsElementsInAnyOrderAndMissingOnesAsEmpty) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string("<r><a>1</a><bb>2</bb><c>3</c><dd>4</dd><a>5</a></r>"));
    TPrvky_xml p(d.document_element());
    // In order, out of order, a repeated name (the next one after the last found, else the first), and names never
    // there, some of them close to present ones.
    EXPECT_EQ(p.utf8("a"), "1");
    EXPECT_EQ(p.utf8("c"), "3");
    EXPECT_EQ(p.utf8("bb"), "2");
    EXPECT_EQ(p.utf8("dd"), "4");
    EXPECT_EQ(p.utf8("a"), "5");
    EXPECT_EQ(p.utf8("a"), "1");
    EXPECT_FALSE(p.ma("e"));
    EXPECT_FALSE(p.ma("db"));
    EXPECT_FALSE(p.ma("b"));
    EXPECT_TRUE(p.text("x").isNull());
    EXPECT_EQ(p.text("c"), QStringLiteral("3"));
}

TEST(PrvkyXml, AnElementOfManyChildrenFindsEachOfThem) {
    // More children than are held inline: every one is found, out of order too, and a repeated name in turn.
    std::string xml = "<r>";
    for (int i = 0; i < 130; ++i)
        xml += "<e" + std::to_string(i) + ">" + std::to_string(i) + "</e" + std::to_string(i) + ">";
    xml += "<e7>again</e7></r>";
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(xml.c_str()));
    TPrvky_xml p(d.document_element());
    for (const int i : {0, 1, 47, 48, 49, 129, 3, 100, 128})
        EXPECT_EQ(p.utf8(("e" + std::to_string(i)).c_str()), std::to_string(i)) << i;
    // After e128: the next e7 is the one after it, then the first one again.
    EXPECT_EQ(p.utf8("e7"), "again");
    EXPECT_EQ(p.utf8("e7"), "7");
    EXPECT_FALSE(p.ma("e130"));
    EXPECT_FALSE(p.ma("e"));
    // A null element has no children.
    TPrvky_xml prazdne(d.document_element().child("missing"));
    EXPECT_FALSE(prazdne.ma("e0"));
}

TEST(PrvkyXml, RepeatedTextsAreSharedAndLongOnesStillRead) {
    const QString a = sdileny_text("Česká republika");
    const QString b = sdileny_text(std::string("Česká republika"));
    EXPECT_EQ(a, QStringLiteral("Česká republika"));
    EXPECT_EQ(a.constData(), b.constData());
    const std::string dlouhy(500, 'x');
    EXPECT_EQ(sdileny_text(dlouhy), QString(500, u'x'));
    EXPECT_TRUE(sdileny_text("").isNull());
    // Texts of every length around the hash's eight-byte steps, alike but for their last byte, in turn.
    for (std::size_t delka = 1; delka <= 20; ++delka) {
        std::string x(delka, 'k'), y = x;
        y.back() = 'l';
        for (int kolo = 0; kolo < 2; ++kolo) {
            EXPECT_EQ(sdileny_text(x), QString::fromStdString(x));
            EXPECT_EQ(sdileny_text(y), QString::fromStdString(y));
        }
        EXPECT_EQ(sdileny_text(y).constData(), sdileny_text(y).constData());
    }
}
