/*
 * Exercises the Dalsi menu and the print button of the invoice page while an invoice is open in
 * its editor, with a life-cycle workflow attached in pripojit. Invoices are saved through doklady
 * and added to the context, then loaded into the page's editor before the page is refreshed. Tests
 * check the menu texts, the files the cycle and the page ask to open, and the stored invoices.
 * Setting doklady.selhat makes saves fail, which shows that opening a PDF and printing save first
 * and go no further when the save fails.
 */
#include "NabidkaTestu.h"
#include "TestStrankyFaktury.h"

#include "model/CastkyDokladu.h"
#include "model/Datum.h"
#include "output/SouboryPDF.h"
#include "workflow/ZivotniCyklus.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class StrankaFakturaDalsi : public TestStrankyFaktury {
protected:
    // The page and the cycle share one otevrit hook, so every file either of them opens is
    // recorded in otevrene instead of being opened.
    void pripojit() override {
        cyklus = std::make_unique<Tzivotni_cyklus>(k, u, doklady);
        cyklus->nastavit_editor(&stranka->editor());
        cyklus->otevrit = [this](const QString& c) {
            otevrene << c;
            return true;
        };
        stranka->otevrit = cyklus->otevrit;
        stranka->nastavit_cyklus(cyklus.get());
    }

    // hotove sets the payment form to "cash", the case in which the first test finds a receipt
    // offered.
    Pfaktura ulozit(Ttyp_dokladu typ, const QString& cislo, bool hotove) {
        Pfaktura f = nova_faktura(k, typ, cislo, dnes(), Money::fromUnits(1000));
        if (hotove)
            f->forma_uhrady = u"cash"_s;
        f->BAN = u"19-2000145399"_s;
        f->BC = u"0800"_s;
        EXPECT_TRUE(doklady.Ulozit_fakturu(k, *f).ok());
        k.faktury.push_back(f);
        return f;
    }

    // Refreshing after loading makes the page's buttons and menu follow the new editor state.
    void otevrit_v_editoru(const Pfaktura& f) {
        stranka->editor().Nacist_fakturu(f, false);
        stranka->Obnovit();
    }

    QStringList menu() { return texty_nabidky(stranka->Dalsi()); }

    QAction* akce(const QString& jmeno) { return akce_nabidky(stranka->Dalsi(), jmeno); }

    std::unique_ptr<Tzivotni_cyklus> cyklus;
    QStringList otevrene;
};

TEST_F(StrankaFakturaDalsi, ACashInvoiceInTheEditorGetsItsReceiptOnce) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, true);
    otevrit_v_editoru(f);
    auto* dalsi = stranka->findChild<QPushButton*>(u"dalsi"_s);
    ASSERT_TRUE(dalsi);
    EXPECT_TRUE(dalsi->isVisible());
    EXPECT_TRUE(dalsi->isEnabled());
    EXPECT_EQ(menu(), (QStringList{u"Vystavit pokladní doklad"_s, u"Vystavit dodací list"_s, u"Otevřít PDF (F6)"_s}));
    // Issuing a receipt adds one to the context and opens its PDF, which exists on disk. The menu
    // then offers showing and deleting it instead of issuing another.
    akce(u"vystavit_pokladni_doklad"_s)->trigger();
    ASSERT_EQ(k.pokladni_doklady.size(), 1u);
    EXPECT_EQ(otevrene, QStringList{Cesta_PDF_pokladniho_dokladu(k, *k.pokladni_doklady.front())});
    EXPECT_TRUE(QFileInfo::exists(otevrene.value(0)));
    EXPECT_EQ(menu(), (QStringList{u"Zobrazit pokladní doklad"_s, u"Smazat pokladní doklad"_s,
                                   u"Vystavit dodací list"_s, u"Otevřít PDF (F6)"_s}));
    // Deleting asks first, and the scripted yes removes the receipt.
    u.odpovedet(u"Ano"_s);
    akce(u"smazat_pokladni_doklad"_s)->trigger();
    EXPECT_TRUE(k.pokladni_doklady.empty());

    // dodaci_list writes the delivery note for invoice 1 and opens it.
    akce(u"dodaci_list"_s)->trigger();
    EXPECT_EQ(otevrene.back(), Cesta_dodaciho_listu(k, u"1"_s));
    EXPECT_TRUE(QFileInfo::exists(otevrene.back()));
}

TEST_F(StrankaFakturaDalsi, OpeningThePdfSavesUnsavedChangesFirstAndStopsWhenThatFails) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, false);
    otevrit_v_editoru(f);
    EXPECT_EQ(akce(u"otevrit_PDF"_s)->text(), u"Otevřít PDF (F6)"_s);
    stranka->editor().Nastavit_popis(u"Jiný popis"_s);
    // Once the editor holds a change, the entry's text says it will save first.
    EXPECT_EQ(akce(u"otevrit_PDF"_s)->text(), u"Uložit a otevřít PDF (F6)"_s);
    doklady.selhat = true;
    // With saving failing, nothing opens and the change stays unsaved. Once saving works, the same
    // action writes the new description and opens the invoice PDF.
    akce(u"otevrit_PDF"_s)->trigger();
    EXPECT_TRUE(otevrene.isEmpty());
    EXPECT_TRUE(stranka->editor().stav().zmena);
    doklady.selhat = false;
    akce(u"otevrit_PDF"_s)->trigger();
    EXPECT_FALSE(stranka->editor().stav().zmena);
    EXPECT_EQ(doklady.zapsana(Tsmer::odchozi, u"1"_s)->popis, u"Jiný popis"_s);
    EXPECT_EQ(otevrene, QStringList{Cesta_PDF_faktury(k, Tsmer::odchozi, u"1"_s)});
}

TEST_F(StrankaFakturaDalsi, PrintingSavesFirstAndPrintsOnlyASavedDocument) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, false);
    otevrit_v_editoru(f);
    auto* tisk = stranka->findChild<QPushButton*>(u"ulozit_a_vytisknout"_s);
    ASSERT_TRUE(tisk);
    EXPECT_EQ(tisk->text(), u"Vytisknout"_s);
    stranka->editor().Nastavit_popis(u"Jiný popis"_s);
    stranka->Obnovit();
    EXPECT_EQ(tisk->text(), u"Uložit a vytisknout"_s);
    doklady.selhat = true;
    // Clears earlier messages so the check below sees only what this click produced.
    u.vymazat();
    tisk->click();
    // The save failed: no printing was tried.
    for (const auto& z : u.zpravy())
        EXPECT_NE(z.nazev_okna, u"Tisk faktury"_s);
    doklady.selhat = false;
    tisk->click();
    EXPECT_EQ(doklady.zapsana(Tsmer::odchozi, u"1"_s)->popis, u"Jiný popis"_s);
    // Saved, then printing ran (this machine's settings name no printer).
    EXPECT_EQ(u.zpravy().back().nazev_okna, u"Tisk faktury"_s);
    // After the save, the button drops its save wording.
    EXPECT_EQ(tisk->text(), u"Vytisknout"_s);
}

TEST_F(StrankaFakturaDalsi, AnAdvanceInvoiceIsSettledFromTheEditorWithItsPartnerLocked) {
    const Pfaktura z = ulozit(Ttyp_dokladu::zalohova, u"Z1"_s, false);
    otevrit_v_editoru(z);
    EXPECT_EQ(menu(), (QStringList{u"Vyúčtovat fakturu"_s, u"Vystavit dodací list"_s, u"Otevřít PDF (F6)"_s}));
    // Settling puts a new ordinary invoice with two items into the editor, with the partner field
    // disabled.
    akce(u"vyuctovat"_s)->trigger();
    const Tstav_editoru& s = stranka->editor().stav();
    EXPECT_EQ(s.typ, Ttyp_dokladu::bezna);
    EXPECT_EQ(s.polozky.size(), 2u);
    EXPECT_FALSE(stranka->findChild<QLineEdit*>(u"partner"_s)->isEnabled());
    ASSERT_TRUE(stranka->editor().Ulozit_fakturu());
    // Saving links the advance invoice to the new one: pole_bezna then holds the new invoice's
    // number.
    EXPECT_EQ(*pole_bezna(*z), stranka->editor().upravovana()->cislo);
    // Settled: the advance invoice no longer offers it.
    otevrit_v_editoru(z);
    EXPECT_FALSE(menu().contains(u"Vyúčtovat fakturu"_s));
}

} // namespace
