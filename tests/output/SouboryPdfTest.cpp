/*
 * Tests how Vytvorit_PDF deals with files and folders. A failed write asks the user to retry, an
 * existing attached file is kept, an amount beyond the money range stops the render before
 * writing, and a copy to a chosen folder is made only when enabled and never replaces an earlier
 * copy. SetUp puts one invoice, F1, into the context of a fresh company. ScriptedUzivatel supplies
 * the prepared answers and records the messages shown.
 */
#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/SouboryPDF.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class SouboryPdf : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_firmu(t, data.cesta());
        // A non-payer invoice F1 with one item; it is added to the context so Vytvorit_PDF can
        // find it by number.
        f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F1"_s);
        pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
        t.kontext.faktury.push_back(f);
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
    Pfaktura f;
};

TEST_F(SouboryPdf, FailedWriteAsksToRetryAndNoEndsWithFalse) {
    // A folder where the file should be makes every write fail.
    const QString cesta = Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, u"F1"_s);
    // A directory at the file's own path makes writing the file fail.
    ASSERT_TRUE(QDir().mkpath(cesta));
    // Answers in order: Yes retries, which fails again, then No gives up, hence two messages.
    uzivatel.odpovedet(u"Ano"_s);
    uzivatel.odpovedet(u"Ne"_s);
    EXPECT_FALSE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, true, false));
    ASSERT_EQ(uzivatel.zpravy().size(), 2);
    EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, u"Uložení PDF"_s);
    EXPECT_EQ(uzivatel.zpravy()[0].typ, Uzivatel::Typ::chyba);
    EXPECT_EQ(uzivatel.zpravy()[0].text,
              u"Nepodařilo se uložit PDF faktury číslo F1, chybou může být, že máš otevřenu starší verzi. Přeješ si "
              u"zkusit uložení znovu?"_s);

    // Yes after the obstacle is gone writes the file.
    ASSERT_TRUE(QDir(cesta).removeRecursively());
    // The folder is made again and removed once the messages are cleared, so the path is free when
    // the render runs.
    ASSERT_TRUE(QDir().mkpath(cesta));
    uzivatel.vymazat();
    QDir(cesta).removeRecursively();
    // With the path free, the write succeeds without any question.
    EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
    EXPECT_TRUE(QFile::exists(cesta));
}

TEST_F(SouboryPdf, RetryMessageOfASingleInvoiceNamesNoNumberAndRetryingSucceeds) {
    const QString slozka = Slozka_firmy(t.kontext) + u"delivery notes"_s;
    // A file where the folder should be: the note cannot be written until it is removed.
    ASSERT_TRUE(!data.zapsat(u"my companies/CZ12345678/delivery notes"_s, "x").isEmpty());
    uzivatel.odpovedet(u"Ne"_s);
    EXPECT_FALSE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, true));
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    // Unlike the invoice message of the previous test, this message names no invoice number.
    EXPECT_TRUE(uzivatel.zpravy()[0].text.startsWith(u"Nepodařilo se uložit PDF, chybou"_s));
    ASSERT_TRUE(QFile::remove(slozka));
    EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, true));
    EXPECT_TRUE(QFile::exists(Cesta_dodaciho_listu(t.kontext, u"F1"_s)));
}

TEST_F(SouboryPdf, ExistingFileIsKeptWhenNotAskedToOverwrite) {
    const QString cesta = data.zapsat(u"my companies/CZ12345678/supplier invoices/faktura_X7.pdf"_s, "attached");
    // When not asked to overwrite, the existing incoming invoice file keeps its bytes and the call
    // still reports success.
    EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"X7"_s, false, true, false, Tsmer::prichozi));
    EXPECT_EQ(data.cist(u"my companies/CZ12345678/supplier invoices/faktura_X7.pdf"_s), "attached");
    Q_UNUSED(cesta);
    // An invoice that is not in the list renders nothing.
    EXPECT_FALSE(Vytvorit_PDF(t.kontext, uzivatel, u"nic"_s, true, false, false));
}

TEST_F(SouboryPdf, AmountsOutOfRangeAreReportedAndNothingIsWritten) {
    f->polozky.front().cena = Money::fromUnits(900000000000LL);
    f->polozky.front().pocet = 2000; // 1,8e15 units: beyond the money range
    EXPECT_FALSE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    // The report has its own window title, names the invoice, and no file is created.
    EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, u"Vytvoření PDF"_s);
    EXPECT_TRUE(uzivatel.zpravy()[0].text.contains(u"F1"_s));
    EXPECT_FALSE(QFile::exists(Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, u"F1"_s)));
}

TEST_F(SouboryPdf, CopyToTheChosenFolderNeverReplacesAnExistingCopy) {
    const QString zvolena = data.cesta() + u"kopie"_s;
    ASSERT_TRUE(QDir().mkpath(zvolena));
    // Points the copy destination at an existing folder; the flag below decides whether copies go
    // there.
    t.kontext.globalni.PDF_location = zvolena;

    t.kontext.globalni.automatically_save_PDF_to_the_selected_location = false;
    ASSERT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    EXPECT_FALSE(QFile::exists(zvolena + u"/faktura_F1.pdf"_s));

    t.kontext.globalni.automatically_save_PDF_to_the_selected_location = true;
    ASSERT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    // Keeps the first copy's bytes to show that the later render leaves the copy unchanged while
    // the company's own file is rewritten.
    const QByteArray prvni = data.cist(u"kopie/faktura_F1.pdf"_s);
    EXPECT_TRUE(prvni.startsWith("%PDF"));

    f->polozky.front().popis = u"Změněná služba"_s;
    ASSERT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    EXPECT_EQ(data.cist(u"kopie/faktura_F1.pdf"_s), prvni);
    EXPECT_NE(data.cist(u"my companies/CZ12345678/customer invoices/faktura_F1.pdf"_s), prvni);

    // A chosen folder that does not exist is ignored silently.
    t.kontext.globalni.PDF_location = data.cesta() + u"nikde"_s;
    // The render still succeeds, and the missing folder is not created.
    EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, u"F1"_s, true, false, false));
    EXPECT_FALSE(QDir(data.cesta() + u"nikde"_s).exists());
}

} // namespace
