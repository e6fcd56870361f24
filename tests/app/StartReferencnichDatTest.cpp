/*
 * Tests the start-up loading of reference data. With only a currency file in the program folder it
 * must fail with one error that names every missing file. With the full program data it must let a
 * tip panel show, on each page visited, a tip marked for that page in its formal wording.
 */
#include "app/StartReferencnichDat.h"
#include "app/HlavniOkno.h"

#include "dialogs/PanelTipu.h"
#include "model/Kontext.h"
#include "model/Prepis.h"

#include "OknoTestu.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace kal;

using test::aplikace;

TEST(StartReferencnichDat, MissingFilesStopTheStartWithTheirNames) {
    test::TempData program;
    // Only the currency file exists, so every other reference file is missing.
    program.zapsat(QStringLiteral("currencies.dat"), "CZK;Kč;3;8;,; ;1\n");
    Tkontext k;
    k.slozka_programu = program.cesta();
    k.slozka_dat = program.cesta();
    test::ScriptedUzivatel u;
    EXPECT_FALSE(nacist_referencni_data_pri_startu(k, u));
    // One message, not one per file: all the missing names have to be gathered into its text.
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().typ, Uzivatel::Typ::chyba);
    for (const char* soubor : {"banks", "VAT rates", "cs.ini", "tips.xml"})
        EXPECT_TRUE(u.posledni_text().contains(QString::fromUtf8(soubor))) << soubor;
}

TEST(StartReferencnichDat, TipPanelFollowsThePagesInTheFormalAddress) {
    aplikace();
    test::TempData data;
    data.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
                "<my_company><name>Alfa</name><ID>12345678</ID><country>Česká republika</country></my_company>");
    Tkontext k;
    k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA "/");
    k.slozka_dat = data.cesta();
    test::ScriptedUzivatel u;
    ASSERT_TRUE(nacist_referencni_data_pri_startu(k, u));
    THlavni_okno okno(k, u, QStringLiteral("240315"));
    TPanel_tipu* panel = pripojit_panel_tipu(okno, k, u);
    ASSERT_NE(panel, nullptr);
    okno.show();
    // The page is set before the loop, so the panel has a starting page before the first
    // zmena_stranky call.
    okno.stranky()->setCurrentIndex(THlavni_okno::nastaveni);

    // false turns the informal wording off, so each tip is compared after the same rewriting the
    // panel applies.
    const auto prepis = funkce_prepisu(false);
    const auto tip_stranky = [&](Tstranka s, const QString& zobrazeny) {
        for (const Ttip& t : k.tipy) {
            // A tip matches when its page mask has this page's bit and its rewritten text equals
            // what the panel shows.
            if ((t.stranky & stranka_bit(s)) && prepis(t.text) == zobrazeny)
                return true;
        }
        return false;
    };
    for (const int s : {THlavni_okno::faktura, THlavni_okno::partneri, THlavni_okno::nastaveni}) {
        okno.zmena_stranky(s);
        EXPECT_TRUE(tip_stranky(static_cast<Tstranka>(s), panel->text())) << panel->text().toStdString();
    }
    // Messages are rewritten too, the informal setting being off.
    u.zprava(QStringLiteral("Test"), QStringLiteral("Zadej IČ."));
    EXPECT_EQ(u.posledni_text(), QStringLiteral("Zadejte IČ."));
}
