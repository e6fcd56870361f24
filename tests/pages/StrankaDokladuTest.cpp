/*
 * Checks the document list page's filter fields, totals labels, detail panel, remembered selection
 * and send buttons on four outgoing documents built in memory. It also checks the partner page's
 * filter and totals, and that the incoming page has no send buttons. The fixture puts the invoices
 * straight into the context, shows the page and loads it. Tests type into named child widgets and
 * read back the rows the table view shows and the label texts. The page's hooks (upravit, odeslat,
 * odeslat_upominku) record what the page hands out.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "workflow/pages/StrankaDokladu.h"
#include "workflow/pages/StrankaPartneri.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class StrankaDokladu : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        const QDate dnes = QDate::currentDate();
        // The prices sum to 1000 + 2500 + 400 − 2500 = 1400, the total the first test expects; the
        // cancellation carries a negative price.
        const struct {
            const char* cislo;
            const char* popis;
            int cena;
            Ttyp_dokladu typ;
        } doklady[] = {{"2026001", "Oprava střechy", 1000, Ttyp_dokladu::bezna},
                       {"2026002", "Nová okna", 2500, Ttyp_dokladu::bezna},
                       {"2026003", "Oprava komína", 400, Ttyp_dokladu::proforma},
                       {"2026004", "Storno okna", -2500, Ttyp_dokladu::storno}};
        int i = 0;
        for (const auto& d : doklady) {
            Pfaktura f = Vytvorit_fakturu(d.typ);
            f->cislo = QString::fromUtf8(d.cislo);
            f->popis = QString::fromUtf8(d.popis);
            f->odberatel.nazev = u"Odběratel"_s;
            // Each document is one day older than the one before it and is due 14 days after
            // issue.
            f->datum_vystaveni = zDatumu(dnes.addDays(-i++));
            f->datum_splatnosti = f->datum_vystaveni + 14;
            f->mena = k.meny.front();
            f->cena = Money::fromUnits(d.cena);
            k.faktury.push_back(f);
        }
        stranka = std::make_unique<TStranka_dokladu>(k, u, Tsmer::odchozi);
        // The hook keeps the document the page asks to edit.
        stranka->upravit = [this](const Pfaktura& f) { upravene = f; };
        stranka->resize(1200, 800);
        stranka->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stranka.get()));
        // Loaded once here, so every test starts with all four rows.
        stranka->nacist();
    }

    // Finds a child by object name; a missing widget fails the test, reports its name and returns
    // null.
    template <typename T> T* w(const QString& jmeno) const {
        T* nalez = stranka->findChild<T*>(jmeno);
        EXPECT_NE(nalez, nullptr) << jmeno.toStdString();
        return nalez;
    }

    // Reads column 0 of the model the table view shows, so rows hidden by filters are left out.
    QStringList zobrazena_cisla() const {
        QStringList v;
        auto* m = stranka->tabulka()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            v << m->index(r, 0).data().toString();
        return v;
    }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    std::unique_ptr<TStranka_dokladu> stranka;
    Pfaktura upravene;
};

} // namespace

TEST_F(StrankaDokladu, TypingIntoAFilterFieldNarrowsTheRowsAndTheTotals) {
    EXPECT_EQ(zobrazena_cisla(), (QStringList{u"2026001"_s, u"2026002"_s, u"2026003"_s, u"2026004"_s}));
    EXPECT_EQ(w<QLabel>(u"soucty_pocet"_s)->text(), u"Celkem 4 faktury"_s);
    EXPECT_EQ(w<QLabel>(u"soucty_cena"_s)->text(), u"1 400,00 Kč"_s);

    auto* popis = w<QLineEdit>(u"filtr_popis"_s);
    popis->setFocus();
    // "oprava" matches 2026001 and 2026003 regardless of case. Their prices, 1000 + 400, still
    // make 1400.
    QTest::keyClicks(popis, u"oprava"_s);
    EXPECT_EQ(zobrazena_cisla(), (QStringList{u"2026001"_s, u"2026003"_s}));
    EXPECT_EQ(w<QLabel>(u"soucty_pocet"_s)->text(), u"Celkem 2 faktury"_s);
    EXPECT_EQ(w<QLabel>(u"soucty_cena"_s)->text(), u"1 400,00 Kč"_s);

    // Enter hands the focus to the grid; a middle click empties the field.
    QTest::keyClick(popis, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), stranka->tabulka());
    // The middle click emptied the field, so all four rows return.
    QTest::mouseClick(popis, Qt::MiddleButton);
    EXPECT_EQ(stranka->tabulka()->model()->rowCount(), 4);

    // From 500: one row; the totals follow at once.
    QTest::keyClicks(w<QLineEdit>(u"filtr_cena_od"_s), u"500"_s);
    // "From 500" keeps 1000 and 2500, a total of 3500; the 400 and −2500 rows drop out.
    EXPECT_EQ(zobrazena_cisla(), (QStringList{u"2026001"_s, u"2026002"_s}));
    EXPECT_EQ(w<QLabel>(u"soucty_cena"_s)->text(), u"3 500,00 Kč"_s);
    QTest::keyClicks(w<QLineEdit>(u"filtr_cislo"_s), u"99"_s);
    // No number contains "99". With no rows, the grid, the PDF and edit buttons are disabled and
    // the detail panel empties.
    EXPECT_EQ(w<QLabel>(u"soucty_pocet"_s)->text(), u"Celkem 0 faktur"_s);
    EXPECT_FALSE(stranka->tabulka()->isEnabled());
    EXPECT_FALSE(w<QPushButton>(u"zobrazit_PDF"_s)->isEnabled());
    EXPECT_FALSE(w<QPushButton>(u"upravit"_s)->isEnabled());
    EXPECT_TRUE(w<QLabel>(u"detail_cislo"_s)->text().isEmpty());
}

TEST_F(StrankaDokladu, TheRememberedDocumentIsSelectedAgainAfterFiltering) {
    stranka->Prepnout(u"2026003"_s);
    EXPECT_EQ(w<QLabel>(u"detail_cislo"_s)->text(), u"2026003"_s);
    EXPECT_EQ(w<QLabel>(u"detail_typ"_s)->text(), u"proforma faktura"_s);
    QTest::keyClicks(w<QLineEdit>(u"filtr_popis"_s), u"okna"_s);
    // Filtering on "okna" hides the remembered 2026003, so the detail shows another document.
    // Clearing the field selects 2026003 again.
    EXPECT_NE(w<QLabel>(u"detail_cislo"_s)->text(), u"2026003"_s);
    w<QLineEdit>(u"filtr_popis"_s)->clear();
    EXPECT_EQ(w<QLabel>(u"detail_cislo"_s)->text(), u"2026003"_s);

    // Ctrl+click on "Storno" shows only cancellations.
    QTest::mouseClick(w<QCheckBox>(u"filtr_typ_3"_s), Qt::LeftButton, Qt::ControlModifier);
    // Ctrl+click on the storno type box makes it the only checked type; a second Ctrl+click
    // restores every type.
    EXPECT_EQ(zobrazena_cisla(), QStringList{u"2026004"_s});
    EXPECT_FALSE(w<QCheckBox>(u"filtr_typ_0"_s)->isChecked());
    QTest::mouseClick(w<QCheckBox>(u"filtr_typ_3"_s), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(stranka->tabulka()->model()->rowCount(), 4);

    // Upravit hands the remembered document to the hook.
    stranka->Upravit();
    ASSERT_TRUE(upravene);
    EXPECT_EQ(upravene->cislo, u"2026003"_s);
}

TEST_F(StrankaDokladu, ASavedDocumentUpdatesItsRowOnly) {
    Pfaktura f = k.faktura(Tsmer::odchozi, u"2026002"_s);
    f->cena = Money::fromUnits(3000);
    f->cislo = u"2026002a"_s;
    // ulozit_fakturu takes the old number, so the row of 2026002 is replaced in place under its
    // new number. The total becomes 1000 + 3000 + 400 − 2500 = 1900.
    stranka->model().ulozit_fakturu(u"2026002"_s, *f);
    EXPECT_EQ(zobrazena_cisla(), (QStringList{u"2026001"_s, u"2026002a"_s, u"2026003"_s, u"2026004"_s}));
    EXPECT_EQ(w<QLabel>(u"soucty_cena"_s)->text(), u"1 900,00 Kč"_s);
}

TEST(StrankaPartneru, FilterFieldAndTotals) {
    Tkontext k;
    // Two partners, each with one invoice of 100, give 200 in the debt total.
    for (const auto& [ID, nazev, IC] : {std::tuple{"a", "Alfa", "111"}, std::tuple{"b", "Beta", "222"}}) {
        auto p = std::make_shared<Tpartner>();
        p->ID = QString::fromUtf8(ID);
        p->firma = std::make_shared<Tfirma>();
        p->firma->nazev = QString::fromUtf8(nazev);
        p->firma->IC = QString::fromUtf8(IC);
        k.partneri.push_back(p);
        Pfaktura f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->cislo = p->ID;
        f->partner = p;
        f->cena = Money::fromUnits(100);
        k.faktury.push_back(f);
    }
    TStranka_partneri s(k);
    s.show();
    s.model().nacist();
    auto* pocet = s.findChild<QLabel*>(u"soucty_pocet"_s);
    EXPECT_EQ(pocet->text(), u"Celkem 2 partneři"_s);
    EXPECT_EQ(s.findChild<QLabel*>(u"soucty_dluh"_s)->text(), u"200,00 Kč"_s);
    // "22" matches only the IČ 222, which belongs to partner b.
    QTest::keyClicks(s.findChild<QLineEdit*>(u"filtr_IC_nazev"_s), u"22"_s);
    EXPECT_EQ(pocet->text(), u"Celkem 1 partner"_s);
    EXPECT_EQ(s.model().ID(0), u"b"_s);
}

TEST_F(StrankaDokladu, SendButtonsTakeTheMarkedRowsInListOrderAndStopAtTheFirstRefusal) {
    // The send buttons start hidden. Once the hooks are set and rows are marked, the send button
    // is visible.
    EXPECT_TRUE(w<QPushButton>(u"odeslat"_s)->isHidden());
    EXPECT_TRUE(w<QPushButton>(u"odeslat_upominku"_s)->isHidden());
    QStringList odeslane;
    QStringList upominky;
    stranka->odeslat = [&](const Pfaktura& f) {
        odeslane << f->cislo;
        return odeslane.size() < 2; // the second one ends the run
    };
    stranka->odeslat_upominku = [&](const Pfaktura& f) {
        upominky << f->cislo;
        return true;
    };
    const QStringList poradi = zobrazena_cisla();
    ASSERT_GE(poradi.size(), 4);
    // Row 3 in list order becomes the current row, and rows 2, 0, 1 are then marked out of order
    // to show that sending follows list order.
    stranka->Prepnout(poradi[3]);
    for (int r : {2, 0, 1})
        stranka->model().prepnout_oznaceni(r);
    auto* odeslat = w<QPushButton>(u"odeslat"_s);
    ASSERT_TRUE(odeslat->isVisible());
    ASSERT_TRUE(odeslat->isEnabled());
    odeslat->click();
    // The first send returns true (1 < 2) and the second false (2 < 2 fails), so the run stops
    // after poradi[1].
    EXPECT_EQ(odeslane, (QStringList{poradi[0], poradi[1]}));
    // The one done is unmarked; the refused one and the one after it stay marked.
    EXPECT_FALSE(stranka->model().oznacena(0));
    EXPECT_TRUE(stranka->model().oznacena(1));
    EXPECT_TRUE(stranka->model().oznacena(2));
    w<QPushButton>(u"odeslat_upominku"_s)->click();
    // Reminders go to the still-marked rows 1 and 2 in list order. Each is accepted, so no marks
    // remain.
    EXPECT_EQ(upominky, (QStringList{poradi[1], poradi[2]}));
    EXPECT_TRUE(stranka->model().oznacene().empty());

    // Nothing marked: the current row.
    upominky.clear();
    w<QPushButton>(u"odeslat_upominku"_s)->click();
    EXPECT_EQ(upominky, QStringList{poradi[3]});
}

TEST(StrankaPrichozich, HasNoSendButtons) {
    Tkontext k;
    ScriptedUzivatel u;
    TStranka_dokladu prichozi(k, u, Tsmer::prichozi);
    // The incoming page builds neither send button.
    EXPECT_EQ(prichozi.findChild<QPushButton*>(u"odeslat"_s), nullptr);
    EXPECT_EQ(prichozi.findChild<QPushButton*>(u"odeslat_upominku"_s), nullptr);
}
