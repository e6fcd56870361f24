/*
 * Drives the document list page together with the life-cycle workflow and the invoice editor,
 * through the page's buttons, its Dalsi menu, its table model and mouse clicks on the table view.
 * The fixture saves invoices both through doklady and into the context list, loads the page with
 * nacist and selects rows by number. The tests then check the rows, the selection, the menu
 * entries and the stored invoice fields. Hooks on the page and the cycle (upravit,
 * zobrazit_editor, dialog_platby, vybrat_zalohy, vybrat_pro_prepnuti, otevrit) take the place of
 * dialogs and file opening, and ScriptedUzivatel is given its answers to questions in advance.
 */
#include "EditorTestData.h"
#include "NabidkaTestu.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/CastkyDokladu.h"
#include "model/Datum.h"
#include "storage/PartneriFirem.h"
#include "storage/SouboryDokladu.h"
#include "workflow/EditorFaktury.h"
#include "workflow/PlatbaFaktury.h"
#include "workflow/ZivotniCyklus.h"
#include "workflow/pages/StrankaDokladu.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Column index of the paid column, used to build model indexes for its check box.
constexpr int kZaplaceno = static_cast<int>(Tsloupec_dokladu::zaplaceno);

class StrankaCyklus : public ::testing::Test {
protected:
    // The order matters: partneri and doklady must exist before the editor, and the cycle gets the
    // editor before the page gets the cycle. The page is shown and exposed first so that
    // visualRect and mouse clicks work on real geometry.
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        editor = std::make_unique<Teditor_faktury>(k, u, *partneri, doklady);
        cyklus = std::make_unique<Tzivotni_cyklus>(k, u, doklady);
        cyklus->nastavit_editor(editor.get());
        stranka = std::make_unique<TStranka_dokladu>(k, u, Tsmer::odchozi);
        stranka->nastavit_cyklus(cyklus.get());
        // upravit does nothing here, and zobrazit_editor only counts calls, which the settling
        // test reads.
        stranka->upravit = [](const Pfaktura&) {};
        stranka->zobrazit_editor = [this] { ++zobrazen_editor; };
        stranka->resize(1200, 800);
        stranka->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stranka.get()));
    }

    // Builds an invoice dated den days before today, with cislo as its description. It writes it
    // through doklady and appends it to k.faktury so that nacist lists it. A failed write fails
    // the test but still returns the invoice.
    Pfaktura ulozit(Ttyp_dokladu typ, const QString& cislo, qint64 cena, int den = 0) {
        Pfaktura f = nova_faktura(k, typ, cislo, zDatumu(QDate::currentDate().addDays(-den)), Money::fromUnits(cena));
        f->popis = cislo;
        EXPECT_TRUE(doklady.Ulozit_fakturu(k, *f).ok());
        k.faktury.push_back(f);
        return f;
    }

    // Stops the test if, after switching, the page has no selection or has selected some other
    // number.
    void vybrat(const QString& cislo) {
        stranka->Prepnout(cislo);
        ASSERT_EQ(stranka->vybrana() ? stranka->vybrana()->cislo : QString(), cislo);
    }

    // Texts of the Dalsi menu entries in menu order, so a test can compare which actions are
    // offered.
    QStringList polozky_menu() { return texty_nabidky(stranka->Dalsi()); }

    QAction* akce(const QString& jmeno) { return akce_nabidky(stranka->Dalsi(), jmeno); }

    // Row of a document number in the page's model; it is -1 once the document is gone, as the
    // delete test checks.
    int radek(const QString& cislo) const { return stranka->model().radek(cislo); }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    Tsoubory_dokladu doklady;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<Teditor_faktury> editor;
    std::unique_ptr<Tzivotni_cyklus> cyklus;
    std::unique_ptr<TStranka_dokladu> stranka;
    // Number of times the page asked to show the editor.
    int zobrazen_editor = 0;
};

TEST_F(StrankaCyklus, CancellingFromTheMenuSelectsTheCancellationAndLocksTheInvoice) {
    ulozit(Ttyp_dokladu::bezna, u"2026001"_s, 100);
    stranka->nacist();
    vybrat(u"2026001"_s);
    auto* upravit = stranka->findChild<QPushButton*>(u"upravit"_s);
    auto* dalsi = stranka->findChild<QPushButton*>(u"dalsi"_s);
    ASSERT_TRUE(upravit && dalsi);
    EXPECT_TRUE(upravit->isEnabled());
    EXPECT_TRUE(dalsi->isEnabled());
    EXPECT_EQ(polozky_menu(), (QStringList{u"Stornovat"_s, u"Opravit"_s, u"Vystavit dodací list"_s}));

    // Cancelling creates a storno document, which becomes the selection and adds a second row. Its
    // menu offers a switch back to the cancelled original.
    akce(u"stornovat"_s)->trigger();
    const Pfaktura s = stranka->vybrana();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->typ, Ttyp_dokladu::storno);
    EXPECT_EQ(stranka->model().rowCount(), 2);
    EXPECT_EQ(polozky_menu(), (QStringList{u"Vystavit dodací list"_s, u"Přepnout na stornovanou"_s}));
    akce(u"prepnout_na"_s)->trigger();
    EXPECT_EQ(stranka->vybrana()->cislo, u"2026001"_s);
    // Switching back selects the cancelled original, whose edit button is now disabled and whose
    // menu points to its cancellation.
    EXPECT_FALSE(upravit->isEnabled());
    EXPECT_EQ(polozky_menu(), (QStringList{u"Vystavit dodací list"_s, u"Přepnout na stornovací"_s}));
}

TEST_F(StrankaCyklus, DeletingAsksAndTakesTheRowAway) {
    ulozit(Ttyp_dokladu::bezna, u"2026001"_s, 100);
    ulozit(Ttyp_dokladu::bezna, u"2026002"_s, 200, 1);
    stranka->nacist();
    vybrat(u"2026001"_s);
    auto* smazat = stranka->findChild<QPushButton*>(u"smazat"_s);
    ASSERT_TRUE(smazat && smazat->isVisible() && smazat->isEnabled());
    // The first scripted answer refuses, so the click keeps both rows. The second agrees, and the
    // row, the model entry and the context's invoice all go.
    u.odpovedet(u"Ne"_s);
    smazat->click();
    EXPECT_EQ(stranka->model().rowCount(), 2);
    u.odpovedet(u"Ano"_s);
    smazat->click();
    EXPECT_EQ(u.zpravy().back().nazev_okna, u"Smazání faktury"_s);
    EXPECT_EQ(stranka->model().rowCount(), 1);
    EXPECT_EQ(radek(u"2026001"_s), -1);
    EXPECT_FALSE(k.faktura(Tsmer::odchozi, u"2026001"_s));
}

TEST_F(StrankaCyklus, ThePaidCheckBoxOfAProformaBringsItsSettlementInvoice) {
    ulozit(Ttyp_dokladu::proforma, u"P1"_s, 1000);
    stranka->nacist();
    const QModelIndex i = stranka->model().index(radek(u"P1"_s), kZaplaceno);
    EXPECT_TRUE(stranka->model().flags(i) & Qt::ItemIsUserCheckable);
    // A click on the check box, as the view sends it.
    const QRect r = stranka->tabulka()->visualRect(i);
    // Aims 10 px in from the cell's left edge, where the check box is drawn, instead of at the
    // cell's centre.
    QTest::mouseClick(stranka->tabulka()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    // Checking stores "1" in zaplacena and brings a new ordinary invoice into the list. That
    // invoice becomes the selection, and the user is told about it.
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"P1"_s)->zaplacena, u"1"_s);
    EXPECT_EQ(stranka->model().rowCount(), 2);
    const Pfaktura v = stranka->vybrana();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->typ, Ttyp_dokladu::bezna);
    EXPECT_TRUE(u.posledni_text().startsWith(u"Byla vytvořena vyúčtovací faktura "_s));

    // Unchecking through setData undoes it: the settlement row disappears and the box reads
    // unchecked again.
    stranka->model().setData(stranka->model().index(radek(u"P1"_s), kZaplaceno), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(stranka->model().rowCount(), 1);
    EXPECT_EQ(stranka->model().index(radek(u"P1"_s), kZaplaceno).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(StrankaCyklus, RightClicksMarkRowsAndThePaymentDialogPaysThemAll) {
    ulozit(Ttyp_dokladu::bezna, u"1"_s, 100, 0);
    ulozit(Ttyp_dokladu::bezna, u"2"_s, 200, 1);
    ulozit(Ttyp_dokladu::bezna, u"3"_s, 300, 2);
    ulozit(Ttyp_dokladu::bezna, u"4"_s, 400, 3);
    stranka->nacist();
    int dialogu = 0;
    // The hook replaces the payment dialog. It expects the three marked documents with no amount
    // field shown, sets today as the payment date and confirms through the cycle.
    stranka->dialog_platby = [&](Tplatba_faktury& p) {
        ++dialogu;
        EXPECT_FALSE(p.zobrazit_castku());
        EXPECT_EQ(p.doklady().size(), 3u);
        p.nastavit_datum(QDate::currentDate());
        EXPECT_TRUE(p.Potvrdit(*cyklus, u));
    };
    auto* viewport = stranka->tabulka()->viewport();
    // Each right click on a row toggles its mark.
    for (const QString& c : {u"1"_s, u"2"_s, u"3"_s}) {
        const QRect r = stranka->tabulka()->visualRect(stranka->model().index(radek(c), 0));
        QTest::mouseClick(viewport, Qt::RightButton, {}, r.center());
    }
    // A marked row is painted (255, 127, 127), checked here in column 6. The never-marked row 4
    // has no background value at all.
    EXPECT_EQ(stranka->model().index(radek(u"2"_s), 6).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 127, 127));
    EXPECT_FALSE(stranka->model().index(radek(u"4"_s), 0).data(Qt::BackgroundRole).isValid());
    const QRect r = stranka->tabulka()->visualRect(stranka->model().index(radek(u"2"_s), kZaplaceno));
    // A right click on the paid cell of a marked row opens the payment dialog once for all marked
    // rows and selects the clicked row.
    QTest::mouseClick(viewport, Qt::RightButton, {}, r.center());
    EXPECT_EQ(dialogu, 1);
    EXPECT_EQ(stranka->vybrana()->cislo, u"2"_s);
    const QString dnes = QDate::currentDate().toString(u"yyyyMMdd"_s);
    const struct {
        const char16_t* cislo;
        qint64 castka;
    } ocekavane[] = {{u"1", 121}, {u"2", 242}, {u"3", 363}};
    for (const auto& o : ocekavane) {
        const Pfaktura f = k.faktura(Tsmer::odchozi, QString::fromUtf16(o.cislo));
        EXPECT_EQ(f->zaplacena, dnes);
        EXPECT_EQ(f->zaplacena_castka, Money::fromUnits(o.castka));
    }
    // Row 4 was never marked, so it stays unpaid.
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"4"_s)->zaplacena, QString());
    // A second right-click unmarks.
    QTest::mouseClick(viewport, Qt::RightButton, {},
                      stranka->tabulka()->visualRect(stranka->model().index(radek(u"1"_s), 0)).center());
    EXPECT_FALSE(stranka->model().oznacena(radek(u"1"_s)));
}

TEST_F(StrankaCyklus, SettlingFromTheListOpensTheEditorAndSwitchingPicksAnAdvanceInvoice) {
    // Two advance invoices, Z1 issued 2 days ago and Z2 issued 3 days ago.
    const Pfaktura z1 = ulozit(Ttyp_dokladu::zalohova, u"Z1"_s, 1000, 2);
    const Pfaktura z2 = ulozit(Ttyp_dokladu::zalohova, u"Z2"_s, 500, 3);
    stranka->nacist();
    vybrat(u"Z1"_s);
    EXPECT_EQ(polozky_menu(), (QStringList{u"Vyúčtovat fakturu"_s, u"Vystavit dodací list"_s}));
    // The hook accepts every advance invoice it is offered, and the scripted answer picks the
    // option to settle others too. The new invoice later has two advance invoices to switch to.
    cyklus->vybrat_zalohy = [](const Pfaktury& k) -> std::optional<Pfaktury> { return k; };
    u.odpovedet(u"Vyúčtovat &i jiné"_s);
    akce(u"vyuctovat"_s)->trigger();
    EXPECT_EQ(zobrazen_editor, 1);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const QString v = editor->upravovana()->cislo;
    // The editor's save reaches the list through the program's wiring; here the row is written by hand.
    stranka->model().ulozit_fakturu({}, *editor->upravovana());
    vybrat(v);
    Pfaktury nabidnute;
    // The hook records what the page offers to switch to and picks the last entry.
    stranka->vybrat_pro_prepnuti = [&](const Pfaktury& f) {
        nabidnute = f;
        return f.back();
    };
    EXPECT_EQ(polozky_menu(),
              (QStringList{u"Stornovat"_s, u"Opravit"_s, u"Vystavit dodací list"_s, u"Přepnout na zálohovou"_s}));
    akce(u"prepnout_na"_s)->trigger();
    // Both advance invoices are offered, and the one picked becomes the selection.
    EXPECT_EQ(nabidnute.size(), 2u);
    EXPECT_EQ(stranka->vybrana(), nabidnute.back());
    // Nothing picked: nothing happens.
    vybrat(v);
    // A null pick leaves the selection where it was.
    stranka->vybrat_pro_prepnuti = [](const Pfaktury&) { return Pfaktura(); };
    akce(u"prepnout_na"_s)->trigger();
    EXPECT_EQ(stranka->vybrana()->cislo, v);
}

} // namespace

namespace {

TEST_F(StrankaCyklus, ThePaidCheckBoxOfAMarkedRowActsOnEveryMarkedRow) {
    ulozit(Ttyp_dokladu::bezna, u"1"_s, 100, 0);
    ulozit(Ttyp_dokladu::bezna, u"2"_s, 200, 1);
    ulozit(Ttyp_dokladu::bezna, u"3"_s, 300, 2);
    stranka->nacist();
    // Marks rows 1 and 3 directly; Pravy_klik takes a row, then a column.
    stranka->Pravy_klik(radek(u"1"_s), 0);
    stranka->Pravy_klik(radek(u"3"_s), 0);
    auto& m = stranka->model();
    // Checking the paid box of marked row 3 pays every marked row, 1 and 3, at 1.21 times its
    // price (121 and 363). Unmarked row 2 is left alone.
    m.setData(m.index(radek(u"3"_s), kZaplaceno), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"1"_s)->zaplacena, u"1"_s);
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"1"_s)->zaplacena_castka, Money::fromUnits(121));
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"3"_s)->zaplacena_castka, Money::fromUnits(363));
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"2"_s)->zaplacena, QString());
    // An unmarked row acts alone.
    m.setData(m.index(radek(u"2"_s), kZaplaceno), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"2"_s)->zaplacena, u"1"_s);
    // The marks survive the first payment: unchecking row 1 clears both marked rows, while row 2,
    // paid on its own, stays paid.
    m.setData(m.index(radek(u"1"_s), kZaplaceno), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"1"_s)->zaplacena, QString());
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"3"_s)->zaplacena, QString());
    EXPECT_EQ(k.faktura(Tsmer::odchozi, u"2"_s)->zaplacena, u"1"_s);
    EXPECT_EQ(m.index(radek(u"3"_s), kZaplaceno).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

} // namespace

namespace {

TEST_F(StrankaCyklus, PdfsOpenForTheMarkedRowsWhenThereAreAny) {
    ulozit(Ttyp_dokladu::bezna, u"1"_s, 100, 0);
    ulozit(Ttyp_dokladu::bezna, u"2"_s, 200, 1);
    ulozit(Ttyp_dokladu::bezna, u"3"_s, 300, 2);
    stranka->nacist();
    QStringList otevrene;
    // The hook keeps only the file name after the last slash and reports success.
    stranka->otevrit = [&](const QString& c) {
        otevrene << c.section(u'/', -1);
        return true;
    };
    vybrat(u"2"_s);
    // With nothing marked, only the selected document's PDF opens.
    stranka->Zobrazit_PDF();
    EXPECT_EQ(otevrene, QStringList{u"faktura_2.pdf"_s});
    otevrene.clear();
    stranka->Pravy_klik(radek(u"3"_s), 0);
    stranka->Pravy_klik(radek(u"1"_s), 0);
    // With rows marked, their PDFs open in list order (1, then 3), not in the order they were
    // marked. The selected row 2 is left out.
    stranka->Zobrazit_PDF();
    EXPECT_EQ(otevrene, (QStringList{u"faktura_1.pdf"_s, u"faktura_3.pdf"_s}));
}

} // namespace
