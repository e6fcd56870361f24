/*
 * Checks deleting documents of an open company. A deleted invoice or cash receipt loses its XML
 * and PDF files and leaves the context's lists, including the upload queue. Its number is then
 * appended to the folder's deleted.dat and to the in-memory deletion list. A PDF that will not go
 * away turns into a retry question, while an XML that stays makes the deletion fail with nothing
 * changed. Each test fills a data folder, opens the company through otevrit, then deletes.
 */
#include "DatovaSlozka.h"

#include "storage/Logy.h"
#include "storage/MazaniDokladu.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {
// Paths relative to the data folder for the company CZ12345678, which otevrit opens.
const QString kFaktury = QStringLiteral("my companies/CZ12345678/customer invoices/");
const QString kPokladni = QStringLiteral("my companies/CZ12345678/in cash receipts/");

// Opens the company, then clears the messages the opening produced, so each test sees only what
// its deletion shows the user.
void otevrit(DatovaSlozka& d) {
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    d.uzivatel.vymazat();
}
} // namespace

TEST(Mazani, DeletingAnInvoiceRemovesItsFilesAndLogsIt) {
    DatovaSlozka d;
    d.doklady.faktury = {{QStringLiteral("2024005"), QStringLiteral("ACME s.r.o.")}};
    d.data.zapsat(kFaktury + QStringLiteral("faktura_2024005.xml"), "<invoice/>");
    d.data.zapsat(kFaktury + QStringLiteral("faktura_2024005.pdf"), "%PDF");
    d.data.zapsat(QStringLiteral("pdf/faktura_2024005.pdf"), "%PDF");
    // The global PDF location holds another copy, and deletion must remove that one as well.
    d.kontext.globalni.PDF_location = d.cesta(QStringLiteral("pdf"));
    otevrit(d);
    const Pfaktura f = d.kontext.faktury.at(0);
    // Queued for upload, so the test also checks that deletion takes it out of that queue.
    d.kontext.faktury_k_nahrani.push_back(f);

    ASSERT_TRUE(Smazat_fakturu(d.kontext, d.uzivatel, f));
    EXPECT_FALSE(d.existuje(kFaktury + QStringLiteral("faktura_2024005.xml")));
    EXPECT_FALSE(d.existuje(kFaktury + QStringLiteral("faktura_2024005.pdf")));
    EXPECT_FALSE(d.existuje(QStringLiteral("pdf/faktura_2024005.pdf")));
    EXPECT_TRUE(d.kontext.faktury.empty());
    EXPECT_TRUE(d.kontext.faktury_k_nahrani.empty());
    ASSERT_EQ(d.kontext.smazane_faktury.size(), 3u); // two from the log read at opening
    EXPECT_EQ(d.kontext.smazane_faktury.back().cislo, QStringLiteral("2024005"));
    Tchyby_souboru chyby;
    const auto radky = nacist_log(d.cesta(kFaktury + QStringLiteral("deleted.dat")), chyby);
    ASSERT_EQ(radky.size(), 3u); // appended after the existing lines
    EXPECT_EQ(radky.back().text, QStringLiteral("2024005"));
    EXPECT_TRUE(d.uzivatel.zpravy().empty());
}

TEST(Mazani, APdfThatCannotBeDeletedAsksToRetry) {
    DatovaSlozka d;
    d.doklady.faktury = {{QStringLiteral("7"), QStringLiteral("ACME s.r.o.")}};
    d.data.zapsat(kFaktury + QStringLiteral("faktura_7.xml"), "<invoice/>");
    // A folder with a file inside stands where the PDF should be, so removing the PDF fails.
    d.data.zapsat(kFaktury + QStringLiteral("faktura_7.pdf/busy"), "x"); // a PDF that will not go away
    otevrit(d);
    // Answers are queued in order: retry once, then give up. The deletion still succeeds because
    // the XML goes, and exactly two questions are asked.
    d.uzivatel.odpovedet(QStringLiteral("Ano"));
    d.uzivatel.odpovedet(QStringLiteral("Ne"));
    ASSERT_TRUE(Smazat_fakturu(d.kontext, d.uzivatel, d.kontext.faktury.at(0)));
    ASSERT_EQ(d.uzivatel.zpravy().size(), 2);
    EXPECT_EQ(d.uzivatel.zpravy()[0].text,
              QStringLiteral(
                  "Nepodařilo se smazat PDF soubor faktury, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?"));
    EXPECT_EQ(d.uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Smazání PDF"));
    EXPECT_FALSE(d.existuje(kFaktury + QStringLiteral("faktura_7.xml")));
}

TEST(Mazani, AnInvoiceWhoseFileStaysIsNeitherLoggedNorDropped) {
    DatovaSlozka d;
    d.doklady.faktury = {{QStringLiteral("8"), QStringLiteral("ACME s.r.o.")}, {QStringLiteral(".."), QString()}};
    // A non-empty folder under the XML's name keeps the invoice's file in place.
    d.data.zapsat(kFaktury + QStringLiteral("faktura_8.xml/x"), "x");
    otevrit(d);
    EXPECT_FALSE(Smazat_fakturu(d.kontext, d.uzivatel, d.kontext.faktury.at(0)));
    // The invoice numbered .. fails too, and its message quotes the number in Czech quotation
    // marks.
    EXPECT_FALSE(Smazat_fakturu(d.kontext, d.uzivatel, d.kontext.faktury.at(1)));
    EXPECT_EQ(d.kontext.faktury.size(), 2u);
    // Both entries come from the log read at opening; neither failed deletion adds one.
    EXPECT_EQ(d.kontext.smazane_faktury.size(), 2u);
    ASSERT_EQ(d.uzivatel.zpravy().size(), 2);
    EXPECT_TRUE(d.uzivatel.zpravy()[1].text.contains(QStringLiteral("„..“")));
}

TEST(Mazani, DeletingACashReceiptRemovesItsFilesAndLogsIt) {
    DatovaSlozka d;
    d.doklady.pokladni_doklady = {{QStringLiteral("PP1"), QStringLiteral("ACME s.r.o.")}};
    d.data.zapsat(kPokladni + QStringLiteral("prijmovy_pokladni_doklad_PP1.xml"), "<receipt/>");
    d.data.zapsat(kPokladni + QStringLiteral("prijmovy_pokladni_doklad_PP1.pdf"), "%PDF");
    otevrit(d);
    ASSERT_TRUE(Smazat_pokladni_doklad(d.kontext, d.uzivatel, d.kontext.pokladni_doklady.at(0)));
    EXPECT_FALSE(d.existuje(kPokladni + QStringLiteral("prijmovy_pokladni_doklad_PP1.xml")));
    EXPECT_FALSE(d.existuje(kPokladni + QStringLiteral("prijmovy_pokladni_doklad_PP1.pdf")));
    EXPECT_TRUE(d.kontext.pokladni_doklady.empty());
    ASSERT_EQ(d.kontext.smazane_pokladni_doklady.size(), 1u);
    // The receipt is logged in its own folder's deleted.dat, with its number closing the last
    // line.
    EXPECT_TRUE(d.text(kPokladni + QStringLiteral("deleted.dat")).endsWith(QStringLiteral(";PP1\r\n")));
}
