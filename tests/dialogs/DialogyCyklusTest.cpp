/*
 * Tests the payment dialog and the selection dialog for zalohova documents. A fixture supplies a
 * context prepared in temporary data, a scripted user and in-memory documents, all of which feed
 * one Tzivotni_cyklus. The payment tests check what is displayed, that an unreadable amount keeps
 * the dialog open with one message, and what accepting writes into the invoices. The selection
 * tests check row order, checking and the returned list in both modes.
 */
#include "dialogs/DialogPlatby.h"
#include "dialogs/DialogVyberuZaloh.h"

#include "EditorTestData.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/Datum.h"
#include "workflow/ZivotniCyklus.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class DialogyCyklu : public ::testing::Test {
protected:
    // Each test prepares a fresh context in its own temporary directory.
    void SetUp() override { pripravit_kontext(k, data.cesta()); }

    // Builds a complete document from the context's own company, first partner and first currency,
    // with a rounding of one unit, and appends it to k.faktury.
    Pfaktura doklad(Ttyp_dokladu typ, const QString& cislo, qint64 cena, QDate vystaveno = QDate(2026, 3, 1)) {
        Pfaktura f = Vytvorit_fakturu(typ);
        f->cislo = cislo;
        f->popis = u"Popis "_s + cislo;
        f->dodavatel.Assign(k.moje_firma);
        f->partner = k.partneri.front();
        f->datum_vystaveni = zDatumu(vystaveno);
        f->mena = k.meny.front();
        f->zaokrouhleni = Money::fromUnits(1);
        f->cena = Money::fromUnits(cena);
        k.faktury.push_back(f);
        return f;
    }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    // Declared last because members initialize in declaration order, so k, u and doklady exist
    // before cyklus receives references to them.
    Tzivotni_cyklus cyklus{k, u, doklady};
};

TEST_F(DialogyCyklu, ThePaymentDialogShowsThePaidDateAndStaysOpenOnAnAmountItCannotRead) {
    const Pfaktura f = doklad(Ttyp_dokladu::bezna, u"1"_s, 1000);
    // The paid date is stored as yyyyMMdd text; the dialog shows it as dd. MM. yyyy, with the
    // amount using a decimal comma.
    f->zaplacena = u"20150305"_s;
    f->zaplacena_castka = Money::fromUnits(400);
    Tplatba_faktury p(f, {});
    TDialog_platby d(p, cyklus, u);
    auto* datum = d.findChild<QDateEdit*>(u"datum"_s);
    auto* castka = d.findChild<QLineEdit*>(u"castka"_s);
    ASSERT_TRUE(datum && castka);
    EXPECT_EQ(datum->text(), u"05. 03. 2015"_s);
    EXPECT_EQ(datum->maximumDate(), QDate::currentDate());
    EXPECT_EQ(castka->text(), u"400,00"_s);
    d.show();
    EXPECT_TRUE(castka->isVisible());

    // An amount that does not parse keeps the dialog open, leaves the stored 400 untouched and
    // sends exactly one message to the scripted user.
    castka->setText(u"čtyři sta"_s);
    d.findChild<QPushButton*>(u"ok"_s)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f->zaplacena_castka, Money::fromUnits(400));
    EXPECT_EQ(u.zpravy().size(), 1);

    castka->setText(u"500"_s);
    // A right-click anywhere confirms.
    QTest::mouseClick(castka, Qt::RightButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f->zaplacena, u"20150305"_s);
    EXPECT_EQ(f->zaplacena_castka, Money::fromUnits(500));
}

TEST_F(DialogyCyklu, ThePaymentDialogForMarkedRowsHasNoAmount) {
    const Pfaktura a = doklad(Ttyp_dokladu::bezna, u"1"_s, 100);
    const Pfaktura b = doklad(Ttyp_dokladu::bezna, u"2"_s, 200);
    // With several marked rows the amount field is hidden and the date defaults to today.
    Tplatba_faktury p(a, {a, b});
    TDialog_platby d(p, cyklus, u);
    d.show();
    EXPECT_FALSE(d.findChild<QLineEdit*>(u"castka"_s)->isVisible());
    EXPECT_EQ(d.findChild<QDateEdit*>(u"datum"_s)->date(), QDate::currentDate());
    // Escape closes without writing, so a keeps an empty paid date.
    QTest::keyClick(d.findChild<QDateEdit*>(u"datum"_s), Qt::Key_Escape);
    EXPECT_EQ(a->zaplacena, QString());
    d.show();
    // Reopened and confirmed, each marked invoice records its own price as the paid amount: 100
    // and 200.
    d.findChild<QPushButton*>(u"ok"_s)->click();
    EXPECT_EQ(a->zaplacena_castka, Money::fromUnits(100));
    EXPECT_EQ(b->zaplacena_castka, Money::fromUnits(200));
}

TEST_F(DialogyCyklu, TheSelectionToSettleHandsBackTheCheckedRows) {
    const Pfaktura z1 = doklad(Ttyp_dokladu::zalohova, u"Z1"_s, 100, QDate(2026, 3, 1));
    const Pfaktura z2 = doklad(Ttyp_dokladu::zalohova, u"Z2"_s, 200, QDate(2026, 3, 2));
    const Pfaktura z3 = doklad(Ttyp_dokladu::zalohova, u"Z3"_s, 300, QDate(2026, 3, 3));
    // true selects the mode with checkboxes and an OK button.
    TDialog_vyberu_zaloh d({z1, z2, z3}, true);
    EXPECT_EQ(d.windowTitle(), u"Výběr zálohových faktur"_s);
    d.show();
    QTableWidget* t = d.tabulka();
    ASSERT_EQ(t->rowCount(), 3);
    // Rows are newest first: Z3, issued on 3 March, leads, and column 4 shows its date as
    // dd.MM.yyyy.
    EXPECT_EQ(t->item(0, 1)->text(), u"Z3"_s);
    EXPECT_EQ(t->item(0, 4)->text(), u"03.03.2026"_s);
    t->setCurrentCell(1, 1);
    // Row 1 holds Z2, and Space ticks the checkbox of the current row in column 0.
    QTest::keyClick(t, Qt::Key_Space);
    EXPECT_EQ(t->item(1, 0)->checkState(), Qt::Checked);
    // Ctrl+A leaves the other rows unticked, so OK returns only Z2.
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t->item(0, 0)->checkState(), Qt::Unchecked);
    d.findChild<QPushButton*>(u"ok"_s)->click();
    ASSERT_TRUE(d.vysledek());
    EXPECT_EQ(*d.vysledek(), Pfaktury{z2});

    TDialog_vyberu_zaloh zavreny({z1, z2}, true);
    zavreny.show();
    // Escape yields no result at all, which is distinct from an empty list.
    QTest::keyClick(zavreny.tabulka(), Qt::Key_Escape);
    EXPECT_FALSE(zavreny.vysledek());
}

TEST_F(DialogyCyklu, TheSelectionToSwitchPicksTheHighlightedRow) {
    const Pfaktura z1 = doklad(Ttyp_dokladu::zalohova, u"Z1"_s, 100, QDate(2026, 3, 1));
    const Pfaktura z2 = doklad(Ttyp_dokladu::zalohova, u"Z2"_s, 200, QDate(2026, 3, 2));
    // Without a description the first item's stands in, as in the lists.
    z2->popis.clear();
    Tpolozka p;
    p.popis = u"Knihy"_s;
    z2->polozky = {p};
    // false selects the single-pick mode: four columns, no OK button and a different title.
    TDialog_vyberu_zaloh d({z1, z2}, false);
    EXPECT_EQ(d.windowTitle(), u"Výběr zálohové faktury pro přepnutí"_s);
    // Z2 is newer, so it is row 0, and because its description is empty it shows its first item's.
    EXPECT_EQ(d.tabulka()->item(0, 1)->text(), u"Knihy"_s);
    EXPECT_FALSE(d.findChild<QPushButton*>(u"ok"_s));
    d.show();
    EXPECT_EQ(d.tabulka()->columnCount(), 4);
    // Return on row 1 returns Z1 alone and accepts the dialog.
    d.tabulka()->setCurrentCell(1, 0);
    QTest::keyClick(d.tabulka(), Qt::Key_Return);
    ASSERT_TRUE(d.vysledek());
    EXPECT_EQ(*d.vysledek(), Pfaktury{z1});
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace
