/*
 * Exercises the sending dialog, the SMTP password prompt and the progress window through Qt Test.
 * Widgets are driven by simulated keys and clicks, and their state is read back through the
 * dialogs' accessors. Upravit, Zeptat_se and Cekat block in their own event loop, so each test
 * queues its user actions with a zero-delay QTimer::singleShot before the call. That action runs
 * only once the blocking loop processes events. The progress test starts a real send to a local
 * port and checks that the window stays up until the send reports.
 */
#include "SmtpServer.h"

#include "dialogs/DialogHeslaSMTP.h"
#include "dialogs/DialogOdeslani.h"
#include "dialogs/OknaOdeslani.h"
#include "mail/OdeslaniEmailu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Builds a form with a fixed window title and body; only the recipients and the subject vary, and
// both are converted from UTF-8.
Tformular_odeslani formular(const char* email, const char* predmet) {
    Tformular_odeslani f;
    f.nazev_okna = QStringLiteral("Odeslání faktury");
    f.email = QString::fromUtf8(email);
    f.predmet = QString::fromUtf8(predmet);
    f.telo = QStringLiteral("Dobrý den");
    return f;
}

} // namespace

TEST(DialogOdeslani, SendIsEnabledForValidRecipientsAndTheFocusGoesWhereWorkIsLeft) {
    TDialog_odeslani d;
    d.show();
    // Focus is read through QApplication::focusWidget, so the window is shown and exposed before
    // any focus check.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.Nastavit(formular("jana@firma.cz, petr@firma.cz", "Faktura 1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Odeslání faktury"));
    EXPECT_TRUE(d.odeslat()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), d.odeslat());
    // A form without templates leaves the template selector hidden.
    EXPECT_FALSE(d.sablona()->isVisible());

    // Focus goes to the field that still needs work: the subject when it is empty, the address
    // field when the recipient is empty.
    d.Nastavit(formular("jana@firma.cz", ""));
    EXPECT_FALSE(d.odeslat()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), d.predmet());
    d.Nastavit(formular("", "Faktura 1"));
    EXPECT_EQ(QApplication::focusWidget(), d.email());

    // Typing appends to the empty address, and the send button follows each keystroke: disabled
    // for "jana@firma", enabled once ".cz" completes it, and disabled again by a trailing comma.
    QTest::keyClicks(d.email(), QStringLiteral("jana@firma"));
    EXPECT_FALSE(d.odeslat()->isEnabled());
    QTest::keyClicks(d.email(), QStringLiteral(".cz"));
    EXPECT_TRUE(d.odeslat()->isEnabled());
    QTest::keyClicks(d.email(), QStringLiteral(","));
    EXPECT_FALSE(d.odeslat()->isEnabled());
    // Clearing the subject disables sending even though the address is valid.
    d.predmet()->clear();
    EXPECT_FALSE(d.odeslat()->isEnabled());
}

TEST(DialogOdeslani, ManualReminderOffersTemplatesThatFillSubjectAndBody) {
    TDialog_odeslani d;
    Tformular_odeslani f = formular("jana@firma.cz", "");
    f.nazev_okna = QStringLiteral("Upomenutí faktury");
    // The combo shows one row per entry, so two entries give a count of 2; only the second carries
    // a subject and body.
    f.sablony = {{QString(), {}, 0, true, false},
                 {QStringLiteral("Upomínka 3 dny po"),
                  {QStringLiteral("Upomínka 7"), QStringLiteral("Zaplaťte")},
                  3,
                  false,
                  false}};
    // Index 0 selects the entry without text, so the subject stays empty and sending starts
    // disabled.
    f.vybrana_sablona = 0;
    d.show();
    d.Nastavit(f);
    ASSERT_TRUE(d.sablona()->isVisible());
    EXPECT_EQ(d.sablona()->count(), 2);
    EXPECT_FALSE(d.odeslat()->isEnabled());
    // activated is emitted directly, as a user's choice would emit it; setCurrentIndex does not
    // emit that signal.
    Q_EMIT d.sablona()->activated(1);
    EXPECT_EQ(d.predmet()->text(), QStringLiteral("Upomínka 7"));
    EXPECT_EQ(d.telo()->toPlainText(), QStringLiteral("Zaplaťte"));
    EXPECT_TRUE(d.odeslat()->isEnabled());
}

TEST(DialogOdeslani, SendReturnsTheEditedTextsAndEscapeSendsNothing) {
    TDialog_odeslani d;
    Tformular_odeslani f = formular("jana@firma.cz", "Faktura 1");
    // Queued before Upravit, this runs inside its modal loop: it edits the subject and then
    // presses send.
    QTimer::singleShot(0, &d, [&d] {
        d.predmet()->setText(QStringLiteral("Faktura 1 – oprava"));
        d.odeslat()->click();
    });
    // Accepting returns true and writes the edited subject back into f.
    ASSERT_TRUE(d.Upravit(f));
    EXPECT_EQ(f.predmet, QStringLiteral("Faktura 1 – oprava"));

    // Escape rejects, so Upravit returns false and g keeps its original subject.
    QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
    Tformular_odeslani g = formular("jana@firma.cz", "Faktura 2");
    EXPECT_FALSE(d.Upravit(g));
    EXPECT_EQ(g.predmet, QStringLiteral("Faktura 2"));
}

TEST(DialogHeslaSMTP, ButtonReadsStornoUntilTextIsTypedAndTheFieldIsClearedOnClosing) {
    TDialog_hesla_SMTP d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Heslo na SMTP"));
    EXPECT_EQ(d.pole()->echoMode(), QLineEdit::Password);
    // While the field is empty, the single button reads "Storno"; typing turns it into "OK", and
    // Return submits the typed text.
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_EQ(d.tlacitko()->text(), QStringLiteral("Storno"));
        QTest::keyClicks(d.pole(), QStringLiteral("tajne"));
        EXPECT_EQ(d.tlacitko()->text(), QStringLiteral("OK"));
        QTest::keyClick(d.pole(), Qt::Key_Return);
    });
    EXPECT_EQ(d.Zeptat_se(), std::optional<QString>(QStringLiteral("tajne")));
    // The field is emptied after answering, so the password is not left in the widget for the next
    // prompt.
    EXPECT_TRUE(d.pole()->text().isEmpty());

    // Clicking the button while the field is empty cancels and yields no value.
    QTimer::singleShot(0, &d, [&d] { d.tlacitko()->click(); });
    EXPECT_EQ(d.Zeptat_se(), std::nullopt);
    // Escape cancels even with text typed, and that text is still cleared.
    QTimer::singleShot(0, &d, [&d] {
        QTest::keyClicks(d.pole(), QStringLiteral("x"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(d.Zeptat_se(), std::nullopt);
    EXPECT_TRUE(d.pole()->text().isEmpty());
}

TEST(OknaOdeslani, ProgressWindowStaysUntilTheSendReports) {
    QWidget rodic;
    TOkna_odeslani_programu okna(&rodic);
    test::Odmitajici_port port;
    Tzasilka z;
    // The server address and the host mapping share the same local port; the mapping entry sends
    // localhost on that port to 127.0.0.1.
    z.adresa_serveru = QStringLiteral("smtps://localhost:%1").arg(port.port());
    z.presmerovani = {QStringLiteral("localhost:%1:127.0.0.1:%1").arg(port.port())};
    z.uzivatel = QStringLiteral("a@b.cz");
    z.prijemci = {QStringLiteral("c@d.cz")};
    z.zprava = "Subject: x\r\n\r\nx\r\n";
    Todeslani_emailu odeslani;
    ASSERT_TRUE(odeslani.spustit(z));
    bool videno = false;
    // Runs inside Cekat's wait and finds the visible progress window among the top-level widgets
    // by its object name.
    QTimer::singleShot(0, &rodic, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("okno_prubehu") && w->isVisible()) {
                videno = true;
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Faktura se odesílá"));
                QTest::keyClick(w, Qt::Key_Escape); // does not end the wait
            }
    });
    // Cekat returns only after the send has ended, and by then five attempts are recorded.
    okna.Cekat(odeslani);
    EXPECT_TRUE(videno);
    EXPECT_FALSE(odeslani.bezi());
    EXPECT_EQ(odeslani.vysledek().pokusy.size(), 5U);
}
