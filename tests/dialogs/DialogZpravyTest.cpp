/*
 * Checks the message dialog: the index exec returns for Escape, the close box, a click and Enter,
 * where focus starts, and a geometry that follows the text, the buttons and the scale factor.
 * Every modal run goes through spustit, which queues the action so that it executes after exec has
 * started its loop. The last test shows that the program's user object displays rewritten text and
 * treats Escape as a no.
 */
#include "dialogs/DialogZpravy.h"
#include "dialogs/UzivatelProgramu.h"
#include "model/Prepis.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace kal {
namespace {

const QStringList kAnoNe = {QStringLiteral("Ano"), QStringLiteral("Ne")};

// Runs the dialog modally and performs akce once it is shown; returns what exec() returned.
int spustit(TDialog_zpravy& d, std::function<void(TDialog_zpravy&)> akce) {
    // A zero-delay timer fires only once exec's loop runs, so akce sees the shown dialog. With the
    // dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &d, [&d, akce] { akce(d); });
    return d.exec();
}

TEST(DialogZpravy, EscapeReturnsTheDefaultIndex) {
    TDialog_zpravy d(QStringLiteral("Dotaz"), QStringLiteral("Smazat?"), Uzivatel::Typ::potvrzeni, kAnoNe, 1);
    // The last constructor argument, 1, is the default index; Escape returns it.
    EXPECT_EQ(spustit(d, [](TDialog_zpravy& dl) { QTest::keyClick(&dl, Qt::Key_Escape); }), 1);
}

TEST(DialogZpravy, CloseBoxReturnsTheDefaultIndex) {
    TDialog_zpravy d(QStringLiteral("Dotaz"), QStringLiteral("Smazat?"), Uzivatel::Typ::potvrzeni, kAnoNe, 1);
    // Closing through the window frame returns the same default index as Escape.
    EXPECT_EQ(spustit(d, [](TDialog_zpravy& dl) { dl.close(); }), 1);
}

TEST(DialogZpravy, PressedButtonGivesItsIndex) {
    TDialog_zpravy d(QStringLiteral("Dotaz"), QStringLiteral("Smazat?"), Uzivatel::Typ::potvrzeni, kAnoNe, 1);
    EXPECT_EQ(spustit(d, [](TDialog_zpravy& dl) { QTest::mouseClick(dl.tlacitka().at(0), Qt::LeftButton); }), 0);
}

TEST(DialogZpravy, FocusIsOnTheLastButtonAndEnterPressesIt) {
    const QStringList tri = {QStringLiteral("Uložit"), QStringLiteral("Zahodit"), QStringLiteral("Zpět")};
    TDialog_zpravy d(QStringLiteral("Faktura"), QStringLiteral("Uložit změny?"), Uzivatel::Typ::vlastni, tri, 0);
    bool fokus = false;
    const int r = spustit(d, [&fokus](TDialog_zpravy& dl) {
        // Focus starts on the last button even though button 0 is the default. Enter on the
        // focused button returns that button's index, 2, not the default's.
        fokus = dl.focusWidget() == dl.tlacitka().back();
        QTest::keyClick(dl.tlacitka().back(), Qt::Key_Return);
    });
    EXPECT_TRUE(fokus);
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(d.tlacitka().at(0)->isDefault());
}

TEST(DialogZpravy, SizeFollowsTheMessageAndTheButtons) {
    struct Pripad {
        QString text;
        QStringList tlacitka;
        double meritko;
    };
    const QList<Pripad> pripady = {
        {QStringLiteral("Krátká zpráva."), {QStringLiteral("OK")}, 1.0},
        {QStringLiteral("Hodně dlouhá zpráva, která je určitě širší než všechna tlačítka dohromady."), kAnoNe, 1.25},
        {QStringLiteral("A"),
         {QStringLiteral("Velmi dlouhý popisek tlačítka"), QStringLiteral("Druhý dlouhý popisek tlačítka")},
         1.5},
        {QStringLiteral("První řádek\rdruhý řádek\rtřetí řádek"), kAnoNe, 1.0},
    };
    for (const Pripad& p : pripady) {
        TDialog_zpravy d(QStringLiteral("Zpráva"), p.text, Uzivatel::Typ::informace, p.tlacitka, 0, p.meritko);
        // Every layout constant is scaled and rounded; at 1.25, px(47) = lround(58.75) = 59 and
        // px(6) = lround(7.5) = 8.
        const auto px = [&p](int x) { return static_cast<int>(std::lround(x * p.meritko)); };
        const int sirka_textu = d.popisek()->width();
        // The text area counts as at least px(32) tall, and the dialog adds px(47) to it.
        const int h = std::max(px(32), d.popisek()->height());
        EXPECT_EQ(d.height(), h + px(47));
        int g = 0;
        for (auto* b : d.tlacitka())
            g += b->width();
        g += px(6) * static_cast<int>(d.tlacitka().size() - 1);
        // The width is the text width plus px(56) when that exceeds the total button width g,
        // which includes the px(6) gaps; otherwise it is g plus px(14). At 1.5 the long buttons
        // win and the width is g + 21.
        const int sirka = sirka_textu + px(56) > g ? sirka_textu + px(56) : g + px(14);
        EXPECT_EQ(d.width(), sirka) << p.text.toStdString();
        // The buttons form one centred row, each px(6) right of the previous, all px(15) below the
        // text area.
        EXPECT_EQ(d.tlacitka().front()->x(), (sirka - g) / 2);
        for (qsizetype i = 1; i < d.tlacitka().size(); ++i)
            EXPECT_EQ(d.tlacitka().at(i)->x(), d.tlacitka().at(i - 1)->geometry().right() + 1 + px(6));
        for (auto* b : d.tlacitka())
            EXPECT_EQ(b->y(), h + px(15));
        EXPECT_EQ(d.popisek()->pos(), QPoint(px(48), px(8)));
    }
    // A very long message wraps rather than making the dialog wider than a screen.
    TDialog_zpravy dlouha(QStringLiteral("Z"), QStringLiteral("slovo ").repeated(400), Uzivatel::Typ::chyba, kAnoNe, 0);
    // Without a scale argument the constants are unscaled. The label is capped at 800 pixels and
    // wraps, so the dialog height is the label height plus 47.
    EXPECT_EQ(dlouha.popisek()->width(), 800);
    EXPECT_GT(dlouha.popisek()->height(), 3 * dlouha.fontMetrics().height());
    EXPECT_EQ(dlouha.height(), dlouha.popisek()->height() + 47);
    // Three text lines make the dialog taller than one.
    TDialog_zpravy jeden(QStringLiteral("Z"), QStringLiteral("řádek"), Uzivatel::Typ::informace, kAnoNe, 0);
    TDialog_zpravy tri(QStringLiteral("Z"), QStringLiteral("řádek\rřádek\rřádek\rřádek"), Uzivatel::Typ::informace,
                       kAnoNe, 0);
    // Text split by \r makes the label taller, and the dialog grows with it.
    EXPECT_GT(tri.height(), jeden.height());
}

TEST(UzivatelProgramu, ShowsTheRewrittenTextAndEscapeAnswersNo) {
    TUzivatel_programu uzivatel;
    const TPrepis prepis;
    // The rewriting hook comes from a TPrepis, and the dialog shows its output rather than the raw
    // message.
    uzivatel.nastavit_prepis([&prepis](const QString& t) { return prepis.prepsat(t); });
    QString zobrazeno;
    // There is no context object here; the dialog is found as the active modal widget while the
    // question blocks.
    QTimer::singleShot(0, [&zobrazeno] {
        auto* d = qobject_cast<TDialog_zpravy*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        zobrazeno = d->popisek()->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Escape answers the retry question with false. The shown text is the rewritten message
    // followed by the retry question.
    EXPECT_FALSE(uzivatel.Zeptat_se_na_opakovani(QStringLiteral("o se spojit se serverem"), QStringLiteral("ARES")));
    EXPECT_EQ(zobrazeno, QStringLiteral("Nepodařilo se spojit se serverem. Přejete si to zkusit znovu?"));
}

} // namespace
} // namespace kal
