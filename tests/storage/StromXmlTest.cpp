/*
 * Checks the Tstrom_xml reader against pugixml reading the same bytes through nacist_xml_text. For
 * each document both readers must fail or succeed together. On failure the file and message must
 * match and the tree must be empty; on success porovnat walks both trees in step. rychle_precten
 * tells whether Tstrom_xml's own scanner read the document: the fixed cases pin which documents
 * take that path, and the random test checks that both paths get a fair share.
 */
#include "storage/StromXml.h"
#include "storage/Xml.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace kal;

namespace {

// The tree must be the one pugixml gives with the readers' options: names, texts, attributes, child elements.
void porovnat(Tuzel_xml u, pugi::xml_node n, const std::string& xml) {
    ASSERT_TRUE(u) << xml;
    EXPECT_EQ(u.jmeno(), std::string_view(n.name())) << xml;
    EXPECT_EQ(u.text(), std::string_view(n.child_value())) << xml;
    for (const pugi::xml_attribute a : n.attributes())
        EXPECT_EQ(u.atribut(a.name()), std::optional<std::string_view>(n.attribute(a.name()).value())) << xml;
    EXPECT_FALSE(u.atribut("nenise")) << xml;
    Tuzel_xml d = u.prvni_dite();
    // Only element children count, and text, comments and the like are skipped. d moves once per
    // element and must run out exactly when pugixml's elements do.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        porovnat(d, c, xml);
        d = d.dalsi();
    }
    EXPECT_FALSE(d) << xml;
}

// Reads the text both ways; returns whether the scanner read it.
bool jako_pugixml(const std::string& xml) {
    const QByteArray obsah = QByteArray::fromStdString(xml);
    pugi::xml_document d;
    const auto chyba_pugi = nacist_xml_text(obsah, QStringLiteral("t.xml"), d);
    Tstrom_xml strom;
    const auto chyba = strom.nacist_text(obsah, QStringLiteral("t.xml"));
    EXPECT_EQ(chyba.has_value(), chyba_pugi.has_value()) << xml;
    if (chyba && chyba_pugi) {
        EXPECT_EQ(chyba->soubor, chyba_pugi->soubor);
        EXPECT_EQ(chyba->zprava, chyba_pugi->zprava) << xml;
        // A failed read must leave no root behind.
        EXPECT_FALSE(strom.koren());
    } else if (!chyba && !chyba_pugi) {
        porovnat(strom.koren(), d.document_element(), xml);
    }
    return strom.rychle_precten();
}

} // namespace

TEST(StromXml, ReadsTheProgramsFilesItselfAndAnythingElseAsPugixmlDoes) {
    struct Pripad {
        std::string xml;
        bool rychle; // read by the scanner
    };
    // The declaration exactly as the program writes it.
    const std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const Pripad pripady[] = {
        // As the program writes them.
        {d + "<invoice>\n  <type>standard</type>\n  <paid amount=\"12,50\">20240101</paid>\n  <items>\n    <item "
             "type=\"deduction\">\n      <unit />\n    </item>\n  </items>\n</invoice>\n",
         true},
        {d + "<r><a>x &amp; &lt;y&gt; &quot;z&quot; &apos;</a><b>1&#13;2&#xd;3&#10;</b><c>&#x10FFFF;&#233;</c></r>",
         true},
        {"<r>\r\n  <a>line\r\nnext\rlast</a>\r\n  <b>  </b><c></c><d/><e>\t</e>\r\n</r>\r\n", true},
        {"<?xml version='1.0' encoding='utf-8'?><r a='1' b=\"&amp;\"  c = \"x\" /> \n", true},
        {"<?xml version=\"1.0\"?>\n<ns:r x-y.z=\"1\"><_a>Česká republika</_a></ns:r>", true},
        {"  \n<r/>", true},
        // Left to pugixml: all read the same, as long as pugixml reads them.
        {"\xEF\xBB\xBF<r><a>1</a></r>", false},
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><r><a>\xE8</a></r>", false},
        {"<r><a>x<b/>y</a></r>", false},
        {"<r><a><b/>y</a></r>", false},
        {"<r>text<a>1</a></r>", false},
        {"<r><!-- note --><a>1</a></r>", false},
        {"<r><a><![CDATA[<x>]]></a></r>", false},
        {"<r><?pi x?><a>1</a></r>", false},
        {"<!DOCTYPE r><r><a>1</a></r>", false},
        {"<r><a>&unknown;</a></r>", false},
        {"<r><a>&#0;</a><b>&#xD800;</b></r>", false},
        {"<r a=\"x\ty\"/>", false},
        {"<r><á>1</á></r>", false},
        {"<r><a>1</a></r><r2/>", false},
        {"<r><a>1</a></r><!-- after -->", false},
        {std::string("<r><a>1\0</a></r>", 16), false},
        {" <?xml version=\"1.0\"?><r/>", false},
        {"<?xml version=\"1.0\" other=\"1\"?><r/>", false},
        {"<a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q>deep</q></p></o></n></m></l></k></j></i></h></g>"
         "</f></e></d></c></b></a>",
         false},
        // Errors: the same message and position.
        {"<r><a>1</b></r>", false},
        {"<r><a>1</a>", false},
        {"<r", false},
        {"", false},
        {"just text", false},
        {"<r a=1/>", false},
        {"<r><a>x</a ></r  >", true},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(jako_pugixml(p.xml), p.rychle) << p.xml;
}

TEST(StromXml, RandomDocumentsReadAsPugixmlReadsThem) {
    // Documents put together from the pieces that matter to either reader, some cut short.
    const std::vector<std::string> texty = {
        "abc",   " ", "\n  ",      "\r\n", "\r", "&amp;", "&lt;&gt;", "&#13;",         "&#x41;", "&#0;",
        "&bad;", "&", "Žluťoučký", "]]>",  ">",  "\"'",   "<!--c-->", "<![CDATA[c]]>", "<?p?>",  "\t"};
    const std::vector<std::string> jmena = {"a", "item", "x-y.z", "ns:a", "_", "b1"};
    const std::vector<std::string> hodnoty = {"1", "", "&quot;", "a b", "x\ty", "&#65;", "<"};
    // The fixed seed makes every run build the same 3000 documents.
    std::mt19937 nahoda(20261213);
    const auto jeden = [&](const auto& seznam) { return seznam[nahoda() % seznam.size()]; };
    std::function<std::string(int)> prvek = [&](int hloubka) {
        const std::string jmeno = jeden(jmena);
        std::string xml = "<" + jmeno;
        // About one element in four gets an attribute, and one in six is written empty.
        if (nahoda() % 4 == 0)
            xml += " t=\"" + jeden(hodnoty) + "\"";
        if (nahoda() % 6 == 0)
            return xml + "/>";
        xml += ">";
        // Below depth 3, half the elements get up to three children, each preceded by indentation
        // (four times in five) or a random piece. The others get up to two random text pieces.
        if (hloubka < 3 && nahoda() % 2 == 0) {
            const int deti = static_cast<int>(nahoda() % 4);
            for (int i = 0; i < deti; ++i) {
                xml += nahoda() % 5 == 0 ? jeden(texty) : std::string("\n  ");
                xml += prvek(hloubka + 1);
            }
            if (nahoda() % 5 == 0)
                xml += jeden(texty);
        } else {
            for (int i = static_cast<int>(nahoda() % 3); i > 0; --i)
                xml += jeden(texty);
        }
        // One end tag in 40 is "zz", which forces a mismatched-tag error.
        return xml + "</" + (nahoda() % 40 == 0 ? std::string("zz") : jmeno) + ">";
    };
    int rychle = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string xml = (nahoda() % 2 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" : "") +
                          prvek(0) + (nahoda() % 3 ? "\n" : "");
        // One document in ten is cut to a random length from 0 to its full size.
        if (nahoda() % 10 == 0)
            xml.resize(nahoda() % (xml.size() + 1));
        rychle += jako_pugixml(xml);
        // Stops at the first failure, so a broken reader does not print thousands of messages.
        if (HasFailure())
            break;
    }
    // Both readers had a good share.
    EXPECT_GT(rychle, 600);
    EXPECT_LT(rychle, 2400);
}
