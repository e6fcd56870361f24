/*
 * Tests the template tab widget, which shows one tab for the outgoing-document template followed
 * by one tab per reminder. In company mode its edits are written straight into the context's
 * settings, and in partner mode they go into the partner. Prostredi supplies a context with an
 * open company, a sending template and company reminders at days 0, 1 and 3, together with a
 * scripted user that records the messages shown. Each test drives the widgets with QTest clicks
 * and keystrokes and then checks both the tab titles and the objects the widget edits.
 */
#include "dialogs/ZalozkySablon.h"

#include "model/Kontext.h"

#include "ScriptedUzivatel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Aggregate order is subject, body, day count, then a value-initialised last member, so the day
// count comes first in the parameters but third in the braces.
std::shared_ptr<Tupominka> upominka(int dni, const char* predmet, const char* telo) {
    return std::make_shared<Tupominka>(Tupominka{QString::fromUtf8(predmet), QString::fromUtf8(telo), dni, {}});
}

// Collects the captions in tab order so a whole tab bar can be compared as one joined string.
QStringList titulky(const QTabWidget* z) {
    QStringList t;
    for (int i = 0; i < z->count(); ++i)
        t << z->tabText(i);
    return t;
}

// The three company reminders are created already sorted by day count, matching the order the tabs
// are expected in.
struct Prostredi {
    Tkontext k;
    test::ScriptedUzivatel u;
    Prostredi() {
        k.otevrena_firma = QStringLiteral("CZ12345678");
        k.nastaveni.odchozi_doklad = {QStringLiteral("Faktura {cislo}"), QStringLiteral("Dobrý den"), false};
        k.nastaveni.upominky = {upominka(0, "Dnes", "D"), upominka(1, "Zítra", "Z"), upominka(3, "Tři", "T")};
    }
};

} // namespace

// The third constructor argument false puts the widget in company mode, where each edit lands in
// p.k.nastaveni with no separate save step.
TEST(ZalozkySablon, CompanyTemplatesEditTheLiveSettings) {
    Prostredi p;
    TZalozky_sablon w(p.k, p.u, false);
    w.show();
    EXPECT_EQ(titulky(w.zalozky()).join(u'|'), QStringLiteral("Odchozí doklad|Upomínka na den splatnosti|"
                                                              "Upomínka 1 den po|Upomínka 3 dny po"));
    EXPECT_TRUE(w.napoveda()->isReadOnly());
    // Eight lines matches the eight placeholders that Nazvy_promennych lists in the templates
    // test.
    EXPECT_EQ(w.napoveda()->toPlainText().split(u'\n').size(), 8);
    EXPECT_EQ(w.predmet()->text(), QStringLiteral("Faktura {cislo}"));
    // Appending one character is enough to prove that the subject field writes through to the
    // settings on every keystroke.
    QTest::keyClicks(w.predmet(), QStringLiteral("!"));
    EXPECT_EQ(p.k.nastaveni.odchozi_doklad.predmet, QStringLiteral("Faktura {cislo}!"));

    // A new reminder takes day 2, sits between 1 and 3 and becomes the current tab.
    QTest::mouseClick(w.tlacitko_pridat(), Qt::LeftButton);
    // Tab 0 is the sending template and tabs 1 and 2 are days 0 and 1, so the new day-2 reminder
    // lands on tab 3.
    EXPECT_EQ(w.zalozky()->currentIndex(), 3);
    EXPECT_EQ(w.zalozky()->tabText(3), QStringLiteral("Upomínka 2 dny po"));
    ASSERT_EQ(p.k.nastaveni.upominky.size(), 4u);
    // The reminder accessors index the reminder list, not the tabs: reminder 2 is shown on tab 3.
    QTest::keyClicks(w.predmet_upominky(2), QStringLiteral("Nova"));
    EXPECT_EQ(p.k.nastaveni.upominky[2]->predmet, QStringLiteral("Nova"));

    // Raising the 1 to the taken 2 jumps past 2 and 3 to 4, and the tab moves to the end.
    QSpinBox* dni = w.dni_upominky(1);
    // Raising the day-1 reminder to 2 gives 0,2,3,4, since 2 and 3 are taken and the editor moves
    // on to 4.
    dni->setValue(2);
    EXPECT_EQ(titulky(w.zalozky()).join(u'|'), QStringLiteral("Odchozí doklad|Upomínka na den splatnosti|"
                                                              "Upomínka 2 dny po|Upomínka 3 dny po|Upomínka 4 dny po"));
    // The same spin box object is now found at index 3, so the widget moves the existing tab
    // rather than building a new one, and the subject moves with it.
    EXPECT_EQ(w.dni_upominky(3), dni);
    EXPECT_EQ(dni->value(), 4);
    EXPECT_EQ(p.k.nastaveni.upominky[3]->predmet, QStringLiteral("Zítra"));

    // Removing reminder 0 (day 0) leaves three reminders and four tabs, so the day-2 reminder
    // moves up to tab 1.
    QTest::mouseClick(w.odebrat_upominku(0), Qt::LeftButton);
    EXPECT_EQ(p.k.nastaveni.upominky.size(), 3u);
    EXPECT_EQ(w.zalozky()->count(), 4);
    EXPECT_EQ(w.zalozky()->tabText(1), QStringLiteral("Upomínka 2 dny po"));
}

// With 28, 29 and 30 all taken, the editor finds no free count above 28, so the spin box is set
// back to 28 and the model keeps 28.
TEST(ZalozkySablon, ARefusedDayCountGoesBackInTheField) {
    Prostredi p;
    p.k.nastaveni.upominky = {upominka(28, "A", ""), upominka(29, "B", ""), upominka(30, "C", "")};
    TZalozky_sablon w(p.k, p.u, false);
    w.dni_upominky(0)->setValue(29);
    EXPECT_EQ(w.dni_upominky(0)->value(), 28);
    EXPECT_EQ(p.k.nastaveni.upominky[0]->pocet_dni, 28);
}

// The partner has an unlinked reminder at day 0 and a day-3 reminder linked to the company's third
// reminder. The copy in pred is used to prove that merely showing the partner changes none of its
// data.
TEST(ZalozkySablon, ShowingAPartnerChangesNothingAndItsEditsLink) {
    Prostredi p;
    auto partner = std::make_shared<Tpartner>();
    auto propojena = upominka(3, "", "");
    propojena->pouzit_obecnou = p.k.nastaveni.upominky[2];
    partner->upominky = {upominka(0, "Vlastní", "V"), propojena};
    Tpartner pred;
    pred.Assign(*partner);

    // true selects partner mode; the partner is attached after construction and before showing.
    TZalozky_sablon w(p.k, p.u, true);
    w.nastavit_partnera(partner);
    w.show();
    EXPECT_TRUE(w.pouzit_obecny()->isChecked());
    EXPECT_EQ(w.predmet()->text(), QStringLiteral("Faktura {cislo}"));
    // The linked reminder shows the company reminder's subject, not its own empty one.
    EXPECT_EQ(w.predmet_upominky(1)->text(), QStringLiteral("Tři"));
    // The combo lists an empty entry first and then the three company reminders, so company
    // reminder 2 sits at index 3 and index 0 means not linked.
    EXPECT_EQ(w.obecna_upominky(1)->currentIndex(), 3);
    EXPECT_EQ(w.obecna_upominky(0)->currentIndex(), 0);
    EXPECT_EQ(w.obecna_upominky(0)->count(), 4);
    EXPECT_EQ(partner->upominky[0]->predmet, pred.upominky[0]->predmet);
    EXPECT_FALSE(partner->upominky[0]->pouzit_obecnou);
    EXPECT_EQ(partner->upominky[1]->pouzit_obecnou, propojena->pouzit_obecnou);
    EXPECT_TRUE(partner->odchozi_doklad.pouzit_obecny);

    // Typing the partner's own subject unticks "Použít obecný:" and keeps the texts as the partner's.
    QTest::keyClicks(w.predmet(), QStringLiteral(" pro vas"));
    // Typing a subject that differs from the company's unticks the box, and the texts on screen
    // are kept as the partner's own.
    EXPECT_FALSE(w.pouzit_obecny()->isChecked());
    EXPECT_FALSE(partner->odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(partner->odchozi_doklad.predmet, QStringLiteral("Faktura {cislo} pro vas"));
    EXPECT_EQ(partner->odchozi_doklad.telo, QStringLiteral("Dobrý den"));
    // Ticking the box again puts the company subject back in the field and links the partner to
    // the company template.
    w.pouzit_obecny()->click();
    EXPECT_EQ(w.predmet()->text(), QStringLiteral("Faktura {cislo}"));
    EXPECT_TRUE(partner->odchozi_doklad.pouzit_obecny);

    // A reminder edited to equal the company's on the same day follows it.
    w.predmet_upominky(0)->clear();
    // A subject of Dnes with body D equals the company's day-0 reminder, so the partner reminder
    // is linked to it and the combo shows index 1.
    QTest::keyClicks(w.predmet_upominky(0), QStringLiteral("Dnes"));
    w.telo_upominky(0)->setPlainText(QStringLiteral("D"));
    EXPECT_EQ(partner->upominky[0]->pouzit_obecnou, p.k.nastaveni.upominky[0]);
    EXPECT_EQ(w.obecna_upominky(0)->currentIndex(), 1);
    // Choosing "Upomínka 3 dny po" for it is refused: the partner already has day 3.
    w.obecna_upominky(0)->activated(3);
    EXPECT_EQ(p.u.zpravy().size(), 1);
    EXPECT_EQ(w.obecna_upominky(0)->currentIndex(), 1);
}
