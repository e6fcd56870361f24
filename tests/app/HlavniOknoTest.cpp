/*
 * Drives the main window through its real widgets and checks the result in the shared `Tkontext`,
 * on disk, or in what the scripted user was asked. Widgets are found by object name.
 * `test::ScriptedUzivatel` answers questions and file choices that were queued before the action
 * that asks. Each fixture gets its own temporary data folder and a local HTTP server that answers
 * the exchange-rate requests. `Okno` builds the window directly from hand-written files.
 * `Cele_okno` builds it as `main()` does and can add a known customer. The tests that go through
 * modal dialogs fill those dialogs from a zero-delay timer, which runs inside the dialog's own
 * event loop.
 */
#include "app/HlavniOkno.h"
#include "app/DialogHesla.h"
#include "app/DialogOProgramu.h"
#include "app/PripojeniFirem.h"
#include "app/StrankaNastaveni.h"

#include "dialogs/DialogOdeslani.h"
#include "dialogs/DialogUctu.h"
#include "dialogs/SkupinaMojiFirmy.h"
#include "output/SouboryPDF.h"
#include "workflow/pages/StrankaDokladu.h"
#include "workflow/pages/StrankaFaktura.h"

#include "model/Cislovani.h"
#include "model/Kontext.h"
#include "platform/IniSoubor.h"
#include "platform/Otisk.h"
#include "platform/Soubory.h"
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"
#include "workflow/NastaveniMojiFirmy.h"
#include "workflow/OdlozeneUkladani.h"

#include "OknoTestu.h"
#include "ScriptedUzivatel.h"
#include "SmtpServer.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>
#include <httplib.h>

using namespace kal;

namespace {

using test::aplikace;

// The outside services the window reaches by itself: today's exchange rates when a company opens, the VAT-payer
// register (not answering) when a partner is shown. Never the real ones.
test::TestovaciServer mistni_sluzby() {
    // Only the exchange-rate routes are registered. The server is created once per fixture, so
    // each test has its own address, which `nastaveni_sluzeb` writes into settings.ini.
    return test::TestovaciServer([](httplib::Server& s) { test::pridat_kurzy(s); });
}

// Members are built in declaration order and destroyed in reverse. So the server and the data
// folder exist before the constructor body reads their address and path, and they outlive the
// window in `o`.
struct Okno {
    test::TestovaciServer sluzby = mistni_sluzby();
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    std::unique_ptr<THlavni_okno> o;

    // With `s_firmou` false the data folder stays empty, which the first test sees as a first run.
    // With true it holds settings (opening screen 1) and one registered company under the folder
    // CZ12345678.
    explicit Okno(bool s_firmou) {
        aplikace();
        k.slozka_dat = d.cesta();
        if (s_firmou) {
            // The files must exist before the window is constructed. The company combo already
            // shows "Alfa" before `show()` in the second test, so the window reads them in its
            // constructor.
            d.zapsat(QStringLiteral("settings.ini"),
                     "[Basic data]\r\nthe_opening_screen=1\r\n" + test::nastaveni_sluzeb(sluzby.adresa()));
            d.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
                     "<my_company><name>Alfa</name><ID>12345678</ID><country>Česká republika</country></my_company>");
        }
        o = std::make_unique<THlavni_okno>(k, u, QStringLiteral("240315"));
    }
    // `findChild` searches all descendants and gives nullptr when no object has that name or the
    // type does not match. That is why the tests assert on the pointer before using it.
    template <typename T> T* najit(const char* jmeno) { return o->findChild<T*>(QString::fromLatin1(jmeno)); }
};

} // namespace

// The five tabs and their titles are fixed whether or not a company exists. Without one, only
// "Nastavení" is visible and current, and the context records a first run because settings.ini was
// missing.
TEST(HlavniOkno, HasFivePagesAndHidesFourWithoutCompany) {
    Okno w(false);
    QTabWidget* s = w.o->stranky();
    ASSERT_EQ(s->count(), 5);
    const QStringList nazvy{QStringLiteral("Faktura"), QStringLiteral("Odchozí faktury"),
                            QStringLiteral("Příchozí faktury"), QStringLiteral("Partneři"),
                            QStringLiteral("Nastavení")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->tabText(i), nazvy[i]);
    w.o->show();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s->isTabVisible(i)) << i;
    EXPECT_TRUE(s->isTabVisible(4));
    EXPECT_EQ(s->currentIndex(), 4);
    EXPECT_TRUE(w.k.prvni_spusteni);
}

// The company list is filled at construction, but the company itself opens only on `show()`.
// Opening screen 1 from settings.ini lands on the outgoing invoice list.
TEST(HlavniOkno, OpensTheDefaultCompanyOnShowOnItsOpeningScreen) {
    Okno w(true);
    auto* vyber = w.najit<QComboBox>("vyber_firmy");
    ASSERT_NE(vyber, nullptr);
    EXPECT_EQ(vyber->currentText(), QStringLiteral("Alfa"));
    w.o->show();
    EXPECT_EQ(w.k.otevrena_firma, QStringLiteral("CZ12345678"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(w.o->stranky()->isTabVisible(i)) << i;
    EXPECT_EQ(w.o->stranky()->currentIndex(), THlavni_okno::odchozi_faktury);
    // Right after opening, the window is disabled and timers 7 and 4 run. Emitting timer 7's
    // `timeout` by hand, with `{}` for Qt's private-signal tag, re-enables it without waiting for
    // the interval.
    EXPECT_FALSE(w.o->isEnabled());
    EXPECT_TRUE(w.o->casovace().casovac(7).isActive());
    EXPECT_TRUE(w.o->casovace().casovac(4).isActive());
    Q_EMIT w.o->casovace().casovac(7).timeout({});
    EXPECT_TRUE(w.o->isEnabled());
}

// Traced: "12345" is 5 characters, giving the length message. Adding "6" makes 6 characters, but
// the empty confirmation gives "Hesla se liší". The matching confirmation clears the message and
// stores the SHA-512 of the password. Unticking empties both the field and the stored hash.
TEST(HlavniOkno, SettingsPageShowsPasswordMessagesAndFeedsTheSettings) {
    Okno w(true);
    auto* zaheslovat = w.najit<QCheckBox>("zaheslovat");
    auto* heslo = w.najit<QLineEdit>("heslo");
    auto* znovu = w.najit<QLineEdit>("heslo_znovu");
    auto* zprava = w.najit<QLabel>("zprava_hesla");
    ASSERT_TRUE(zaheslovat && heslo && znovu && zprava);
    EXPECT_FALSE(heslo->isEnabled());
    zaheslovat->setChecked(true);
    EXPECT_TRUE(heslo->isEnabled());
    QTest::keyClicks(heslo, QStringLiteral("12345"));
    EXPECT_EQ(zprava->text(), QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků"));
    QTest::keyClicks(heslo, QStringLiteral("6"));
    EXPECT_EQ(zprava->text(), QStringLiteral("Hesla se liší"));
    QTest::keyClicks(znovu, QStringLiteral("123456"));
    EXPECT_TRUE(zprava->text().isEmpty());
    EXPECT_EQ(w.k.globalni.heslo_aplikace, SHA512(QStringLiteral("123456")));
    zaheslovat->setChecked(false);
    EXPECT_TRUE(heslo->text().isEmpty());
    EXPECT_TRUE(w.k.globalni.heslo_aplikace.isEmpty());

    auto* jmeno = w.najit<QLineEdit>("jmeno");
    QTest::keyClicks(jmeno, QStringLiteral("Jan Novak"));
    EXPECT_EQ(w.k.globalni.name, QStringLiteral("Jan Novak"));
    auto* uvodni = w.najit<QComboBox>("uvodni_obrazovka");
    // The combo starts at 1 from the settings.ini that `Okno(true)` wrote. Changing it writes 0
    // into `k.globalni` at once, without any save step.
    EXPECT_EQ(uvodni->currentIndex(), 1);
    uvodni->setCurrentIndex(0);
    EXPECT_EQ(w.k.globalni.the_opening_screen, 0);
}

// The window is never shown here, so plain `isVisible()` would be false for every widget.
// `isVisibleTo(skupina)` tests the note's own visibility within the group instead.
TEST(HlavniOkno, MailServerGroupFeedsTheSettingsAndClearsThePasswordWhenUnticked) {
    Okno w(true);
    auto* skupina = w.najit<QWidget>("skupina_SMTP");
    auto* adresa = w.najit<QLineEdit>("smtp_server");
    auto* uzivatel = w.najit<QLineEdit>("smtp_login");
    auto* pouzito = w.najit<QCheckBox>("smtp_heslo_pouzito");
    auto* heslo = w.najit<QLineEdit>("smtp_heslo");
    auto* poznamka = w.najit<QLabel>("smtp_poznamka");
    auto* kopie = w.najit<QLineEdit>("smtp_kopie");
    auto* vybrat_CA = w.najit<QPushButton>("vybrat_CA");
    ASSERT_TRUE(skupina && adresa && uzivatel && pouzito && heslo && poznamka && kopie && vybrat_CA);
    EXPECT_EQ(static_cast<QGroupBox*>(skupina)->title(), QStringLiteral("Nastavení odchozího poštovního serveru"));
    EXPECT_EQ(heslo->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(heslo->isEnabled());
    EXPECT_FALSE(poznamka->isVisibleTo(skupina));

    // Each keystroke writes straight into `k.globalni`. The checks after the typing need no
    // confirm or save action.
    QTest::keyClicks(adresa, QStringLiteral("smtp.firma.cz"));
    QTest::keyClicks(uzivatel, QStringLiteral("fakturace@firma.cz"));
    QTest::keyClicks(kopie, QStringLiteral("archiv@firma.cz"));
    pouzito->setChecked(true);
    EXPECT_TRUE(heslo->isEnabled());
    EXPECT_TRUE(poznamka->isVisibleTo(skupina));
    EXPECT_EQ(poznamka->text(), QStringLiteral("V případě nezadání se bude ptát."));
    QTest::keyClicks(heslo, QStringLiteral("tajne"));
    const auto& n = w.k.globalni;
    EXPECT_EQ(n.smtp_address, QStringLiteral("smtp.firma.cz"));
    EXPECT_EQ(n.smtp_login, QStringLiteral("fakturace@firma.cz"));
    EXPECT_EQ(n.smtp_send_copy_to, QStringLiteral("archiv@firma.cz"));
    EXPECT_TRUE(n.smtp_password_is_used);
    EXPECT_EQ(n.smtp_password, QStringLiteral("tajne"));

    // Unticking "password used" clears the field text, the stored password and the flag, and hides
    // the note again.
    pouzito->setChecked(false);
    EXPECT_TRUE(heslo->text().isEmpty());
    EXPECT_TRUE(n.smtp_password.isEmpty());
    EXPECT_FALSE(n.smtp_password_is_used);
    EXPECT_FALSE(poznamka->isVisibleTo(skupina));

    // The path is queued before the click that opens the file choice. The chosen file lands both
    // in the settings and in the read-only `smtp_CA` field.
    w.u.vybrat(QStringLiteral("/etc/firma/ca.pem"));
    vybrat_CA->click();
    EXPECT_EQ(n.smtp_CA_file, QStringLiteral("/etc/firma/ca.pem"));
    EXPECT_EQ(w.najit<QLineEdit>("smtp_CA")->text(), QStringLiteral("/etc/firma/ca.pem"));
}

// `close()` returns false in both cases. With "Ne" the window stays. With "Ano" it hides, writes
// settings.ini and starts timer 8, and the close itself happens later. Two questions are recorded,
// one per attempt.
TEST(HlavniOkno, ClosingAsksThenSavesAndClosesThroughTheCloseTimer) {
    Okno w(true);
    w.o->show();
    w.u.odpovedet(QStringLiteral("Ne"));
    EXPECT_FALSE(w.o->close());
    EXPECT_TRUE(w.o->isVisible());

    // A changed setting, so the saved file shows that the close wrote the current settings.
    w.k.globalni.name = QStringLiteral("Jan");
    w.u.odpovedet(QStringLiteral("Ano"));
    EXPECT_FALSE(w.o->close());
    EXPECT_FALSE(w.o->isVisible());
    EXPECT_TRUE(w.d.cist(QStringLiteral("settings.ini")).contains("name=Jan"));
    EXPECT_TRUE(w.o->casovace().casovac(8).isActive());
    EXPECT_TRUE(w.o->aplikace().dotaz_na_zavreni());
    EXPECT_EQ(w.u.zpravy().size(), 2);
}

namespace {

// The whole program's window as main() builds it, with a registered company "Alfa" that has no bank account yet.
struct Cele_okno {
    // Same member order as `Okno`: the server and the folder are built before the window and
    // destroyed after it.
    test::TestovaciServer sluzby = mistni_sluzby();
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    std::unique_ptr<THlavni_okno> o;

    // Opening screen 0 here. `EXPECT_EQ` in a constructor records a failure without aborting, so
    // later tests still run and report their own failures.
    Cele_okno() {
        o = test::otevrit_okno(d, k, u,
                               "[Basic data]\r\nthe_opening_screen=0\r\n" + test::nastaveni_sluzeb(sluzby.adresa()));
        EXPECT_EQ(k.otevrena_firma, QStringLiteral("CZ12345678"));
    }
    // Without a name, `findChild` returns the first `TStranka_faktura` found, or nullptr if the
    // page does not exist.
    TStranka_faktura* stranka() { return o->findChild<TStranka_faktura*>(); }
    template <typename T> T* najit(const QString& jmeno) { return o->findChild<T*>(jmeno); }

    // A customer the user has written to before.
    std::shared_ptr<Tpartner> partner() {
        // The company and the partner share one ID. Both are appended to the context lists, so a
        // search for "beta" on the invoice page finds "Beta s.r.o.".
        auto firma = std::make_shared<Tfirma>();
        firma->ID = QStringLiteral("Beta_s_r_o");
        firma->nazev = QStringLiteral("Beta s.r.o.");
        firma->zeme = QStringLiteral("Česká republika");
        firma->IC = QStringLiteral("27074358");
        auto p = std::make_shared<Tpartner>();
        p->ID = firma->ID;
        p->firma = firma;
        k.firmy.push_back(firma);
        k.partneri.push_back(p);
        // The shared pointer is returned so tests can compare identity with the partner held in
        // the editor's state.
        return p;
    }
};

} // namespace

TEST(HlavniOkno, EscInsideTheEditorNeverAsksToQuit) {
    Cele_okno w;
    w.o->stranky()->setCurrentIndex(THlavni_okno::faktura);
    ASSERT_NE(w.stranka(), nullptr);
    auto* partner = w.najit<QLineEdit>(QStringLiteral("partner"));
    partner->setFocus();
    // Esc in the partner field is handled by the editor. No quit question is recorded and the
    // window stays shown.
    QTest::keyClick(partner, Qt::Key_Escape);
    EXPECT_TRUE(w.u.zpravy().isEmpty()) << w.u.posledni_text().toStdString();
    EXPECT_TRUE(w.o->isVisible());

    // With the suggestion list open, Esc closes the list and only that.
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    // A saved invoice with the item "Programování" gives the description field something to
    // suggest for "Pro".
    f->cislo = QStringLiteral("2401010001");
    f->dodavatel = w.k.moje_firma;
    Tpolozka p;
    p.popis = QStringLiteral("Programování");
    p.pocet = 1;
    f->polozky.push_back(p);
    w.k.faktury.push_back(f);
    auto* popis = w.najit<QPlainTextEdit>(QStringLiteral("popis_0"));
    popis->setFocus();
    QTest::keyClicks(popis, QStringLiteral("Pro"));
    auto* navrhy = w.najit<QListWidget>(QStringLiteral("navrhy_polozek"));
    // The suggestion list appears later, not during `keyClicks`, so the check polls for up to 3000
    // ms.
    QTRY_VERIFY_WITH_TIMEOUT(navrhy->isVisible(), 3000);
    // Esc hides only the list. The typed text stays, and no quit question follows.
    QTest::keyClick(popis, Qt::Key_Escape);
    EXPECT_FALSE(navrhy->isVisible());
    EXPECT_TRUE(w.u.zpravy().isEmpty()) << w.u.posledni_text().toStdString();
    EXPECT_TRUE(w.o->isVisible());
    EXPECT_EQ(popis->toPlainText(), QStringLiteral("Pro"));

    // Elsewhere Esc still offers to quit.
    w.o->stranky()->setCurrentIndex(THlavni_okno::nastaveni);
    // "Ne" is queued before the key, so the quit question is answered and the window stays.
    // Exactly one message must have been shown.
    w.u.odpovedet(QStringLiteral("Ne"));
    QTest::keyClick(w.o->stranky()->currentWidget(), Qt::Key_Escape);
    ASSERT_EQ(w.u.zpravy().size(), 1);
    EXPECT_EQ(w.u.zpravy().front().nazev_okna, QStringLiteral("Ukončení programu"));
}

TEST(HlavniOkno, FirstInvoiceWithTheAccountJustAddedInSettings) {
    Cele_okno w;
    const auto zakaznik = w.partner();
    // "Přidat..." on the settings page, the account typed as Czech accounts are written.
    w.o->stranky()->setCurrentIndex(THlavni_okno::nastaveni);
    auto* skupina = w.o->findChild<TSkupina_moji_firmy*>();
    ASSERT_NE(skupina, nullptr);
    // `mouseClick` on "Přidat..." blocks inside the modal account dialog. A zero-delay timer fires
    // from that dialog's event loop, types the account and presses add. An `ASSERT` inside the
    // lambda returns only from the lambda.
    QTimer::singleShot(0, [&w] {
        auto* dialog = qobject_cast<TDialog_uctu*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->cislo(), QStringLiteral("19-2000145399/0800"));
        QTest::mouseClick(dialog->tlacitko_pridat(), Qt::LeftButton);
    });
    // The button is found by its text because it has no object name. If several match, the last
    // one wins.
    QPushButton* pridat = nullptr;
    for (auto* b : skupina->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Přidat..."))
            pridat = b;
    ASSERT_NE(pridat, nullptr);
    QTest::mouseClick(pridat, Qt::LeftButton);
    ASSERT_EQ(skupina->ucty()->count(), 1);
    // The combo shows the account as typed followed by the country code in parentheses.
    EXPECT_EQ(skupina->ucty()->currentText(), QStringLiteral("19-2000145399/0800 (CZ)"));

    // Without restarting: the invoice page offers the account, and the invoice saves with it.
    w.o->stranky()->setCurrentIndex(THlavni_okno::faktura);
    // The invoice page already offers the account added in settings, without reopening the
    // company.
    auto* ucet = w.najit<QComboBox>(QStringLiteral("ucet"));
    ASSERT_EQ(ucet->count(), 1);
    EXPECT_EQ(ucet->currentText(), QStringLiteral("19-2000145399/0800 (CZ)"));
    auto* partner = w.najit<QLineEdit>(QStringLiteral("partner"));
    partner->setFocus();
    QTest::keyClicks(partner, QStringLiteral("beta"));
    // Return with "beta" typed takes the matching known partner. The check compares the same
    // shared pointer, not an equal copy.
    QTest::keyClick(partner, Qt::Key_Return);
    ASSERT_EQ(w.stranka()->editor().stav().partner, zakaznik);
    auto* popis = w.najit<QPlainTextEdit>(QStringLiteral("popis_0"));
    popis->setFocus();
    QTest::keyClicks(popis, QStringLiteral("Konzultace"));
    QTest::keyClicks(w.najit<QLineEdit>(QStringLiteral("jednotkova_cena_0")), QStringLiteral("1500"));
    auto* ulozit = w.najit<QPushButton>(QStringLiteral("ulozit"));
    ASSERT_TRUE(ulozit->isEnabled());
    QTest::mouseClick(ulozit, Qt::LeftButton);
    EXPECT_TRUE(w.u.zpravy().isEmpty()) << w.u.posledni_text().toStdString();
    ASSERT_EQ(w.k.faktury.size(), 1u);
    // The saved invoice splits the account at the slash: "19-2000145399" and bank code "0800". No
    // payment form was set in this test, yet it saves as "bank transfer".
    EXPECT_EQ(w.k.faktury.front()->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(w.k.faktury.front()->BC, QStringLiteral("0800"));
    EXPECT_EQ(w.k.faktury.front()->forma_uhrady, QStringLiteral("bank transfer"));
}

TEST(HlavniOkno, NumberProposalFollowsTheSettings) {
    Cele_okno w;
    w.partner();
    auto* skupina = w.o->findChild<TSkupina_moji_firmy*>();
    ASSERT_NE(skupina, nullptr);
    auto* cislo = w.najit<QLineEdit>(QStringLiteral("cislo"));
    const Teditor_faktury& editor = w.stranka()->editor();

    // A changed number format: the open editor and the preview follow at once.
    QLineEdit* format = skupina->format(Ttyp_dokladu::bezna);
    format->selectAll();
    QTest::keyClicks(format, QStringLiteral("FV{R}{PPP}"));
    const QString navrh = editor.stav().cislo;
    EXPECT_TRUE(navrh.startsWith(QStringLiteral("FV"))) << navrh.toStdString();
    EXPECT_EQ(cislo->text(), navrh);
    EXPECT_TRUE(skupina->ukazka(Ttyp_dokladu::bezna)->text().contains(navrh));

    // A number used by saving: the settings preview shows the next one.
    w.o->stranky()->setCurrentIndex(THlavni_okno::faktura);
    // The editor is filled through its methods rather than its widgets, so saving does not depend
    // on the page layout.
    w.stranka()->editor().Vybrat_partnera(w.k.partneri.back());
    w.stranka()->editor().Nastavit_polozku(0, Tpole_polozky::popis, QStringLiteral("Práce"));
    w.stranka()->editor().Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, QStringLiteral("100"));
    w.stranka()->editor().Nastavit_formu_uhrady(kFormaUhradyHotovost);
    ASSERT_TRUE(w.stranka()->editor().Ulozit_fakturu()) << w.u.posledni_text().toStdString();
    // Saving uses up the proposed number, so the preview no longer shows it.
    EXPECT_FALSE(skupina->ukazka(Ttyp_dokladu::bezna)->text().contains(navrh));
    // `Vymazat` starts a fresh ordinary outgoing invoice, and its proposed number is the one the
    // preview now shows.
    w.stranka()->editor().Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    EXPECT_TRUE(skupina->ukazka(Ttyp_dokladu::bezna)->text().contains(editor.stav().cislo));
}

TEST(HlavniOkno, FirstInvoiceGoesOutByMailFromTheEditorAndTheListShowsItsSentDate) {
    test::TestovaciCertifikaty certifikaty;
    ASSERT_TRUE(certifikaty.platne());
    test::TestovaciSMTP::Volby v;
    v.certifikat = certifikaty.certifikat();
    v.klic = certifikaty.klic();
    v.login = QStringLiteral("fakturace@alfa.cz");
    v.heslo = QStringLiteral("tajne");
    test::TestovaciSMTP server(v);
    // Port 0 means the local mail server did not start. `chyby()` then carries its errors into the
    // failure message.
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();

    Cele_okno w;
    const auto zakaznik = w.partner();
    zakaznik->email = QStringLiteral("ucetni@beta.cz");
    // The subject template "Faktura {cislo}" is checked against the sent mail below as "Faktura "
    // plus the invoice number.
    w.k.nastaveni.odchozi_doklad = {QStringLiteral("Faktura {cislo}"), QStringLiteral("Dobrý den,\nv příloze."), false};

    // The mail server, typed on the settings page.
    w.o->stranky()->setCurrentIndex(THlavni_okno::nastaveni);
    QTest::keyClicks(w.najit<QLineEdit>(QStringLiteral("smtp_server")),
                     QStringLiteral("smtps://localhost:%1").arg(server.port()));
    QTest::keyClicks(w.najit<QLineEdit>(QStringLiteral("smtp_login")), QStringLiteral("fakturace@alfa.cz"));
    w.najit<QCheckBox>(QStringLiteral("smtp_heslo_pouzito"))->setChecked(true);
    QTest::keyClicks(w.najit<QLineEdit>(QStringLiteral("smtp_heslo")), QStringLiteral("tajne"));
    // The test CA file is chosen so the client can accept the local server's certificate over
    // smtps.
    w.u.vybrat(certifikaty.ca());
    w.najit<QPushButton>(QStringLiteral("vybrat_CA"))->click();

    // A new invoice in the editor, saved and sent with one button.
    w.o->stranky()->setCurrentIndex(THlavni_okno::faktura);
    Teditor_faktury& editor = w.stranka()->editor();
    editor.Vybrat_partnera(zakaznik);
    editor.Nastavit_polozku(0, Tpole_polozky::popis, QStringLiteral("Konzultace"));
    editor.Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, QStringLiteral("1500"));
    editor.Nastavit_formu_uhrady(kFormaUhradyHotovost);
    // The editor was changed directly, so the page is refreshed by hand before its send button is
    // checked.
    w.stranka()->Obnovit();
    auto* odeslat = w.najit<QPushButton>(QStringLiteral("ulozit_a_odeslat"));
    ASSERT_TRUE(odeslat->isVisible());
    ASSERT_TRUE(odeslat->isEnabled());
    EXPECT_EQ(odeslat->text(), QStringLiteral("Uložit a odeslat"));
    bool dialog_viden = false;
    // As with the account dialog, the send dialog is modal. This timer checks its title and the
    // prefilled partner address, then clicks send, and the flag proves it ran.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TDialog_odeslani*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog_viden = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Odeslání faktury"));
        EXPECT_EQ(dialog->email()->text(), QStringLiteral("ucetni@beta.cz"));
        QTest::mouseClick(dialog->odeslat(), Qt::LeftButton);
    });
    QTest::mouseClick(odeslat, Qt::LeftButton);
    EXPECT_TRUE(dialog_viden);
    EXPECT_EQ(w.u.posledni_text(), QStringLiteral("Email byl odeslán."));
    ASSERT_EQ(w.k.faktury.size(), 1u);
    const Pfaktura f = w.k.faktury.front();
    EXPECT_TRUE(f->odeslana);
    const auto zpravy = server.zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_EQ(zpravy.front().value(QStringLiteral("subject")).toString(), QStringLiteral("Faktura ") + f->cislo);
    // The invoice XML under "customer invoices" now records the sending date. That is what lets
    // the list's detail show it.
    EXPECT_TRUE(w.d.cist(QStringLiteral("my companies/CZ12345678/customer invoices/faktura_") + f->cislo +
                         QStringLiteral(".xml"))
                    .contains("<date_of_sending>"));

    // The outgoing list's detail shows when it went out.
    w.o->stranky()->setCurrentIndex(THlavni_okno::odchozi_faktury);
    auto* odchozi = qobject_cast<TStranka_dokladu*>(w.o->stranky()->currentWidget());
    ASSERT_NE(odchozi, nullptr);
    odchozi->Prepnout(f->cislo);
    auto* detail = odchozi->findChild<QWidget*>(QStringLiteral("detail"));
    ASSERT_NE(detail, nullptr);
    QStringList texty;
    for (auto* l : detail->findChildren<QLabel*>())
        texty << l->text();
    EXPECT_TRUE(texty.contains(QStringLiteral("Datum odeslání:"))) << texty.join(u'|').toStdString();
}

TEST(Dialogy, AboutShowsTheBuildDateOfTheVersion) {
    aplikace();
    // `text_verze` reads the six digits as year, month and day pairs and shows them after the raw
    // version in day/month/year order.
    EXPECT_EQ(TDialog_o_programu::text_verze(QStringLiteral("240315")), QStringLiteral("Verze: 240315 (15/03/2024)"));
    TDialog_o_programu d(QStringLiteral("261212"));
    auto* zjistit = d.findChild<QPushButton*>(QStringLiteral("zjistit_verzi"));
    ASSERT_NE(zjistit, nullptr);
    d.show();
    // The check button starts disabled on show. `nastavit_stav_verze` with true relabels it
    // "Aktualizovat".
    EXPECT_FALSE(zjistit->isEnabled());
    d.nastavit_stav_verze(QStringLiteral("Verze není aktuální."), true);
    EXPECT_EQ(zjistit->text(), QStringLiteral("Aktualizovat"));
}

TEST(Dialogy, PasswordGateEnablesEntryOnlyWithText) {
    aplikace();
    TDialog_hesla d;
    auto* vstoupit = d.findChild<QPushButton*>(QStringLiteral("vstoupit"));
    auto* heslo = d.findChild<QLineEdit*>(QStringLiteral("heslo"));
    ASSERT_TRUE(vstoupit && heslo);
    // The entry button follows the field: disabled while it is empty, enabled from the first
    // character.
    EXPECT_FALSE(vstoupit->isEnabled());
    QTest::keyClicks(heslo, QStringLiteral("x"));
    EXPECT_TRUE(vstoupit->isEnabled());
    EXPECT_EQ(heslo->echoMode(), QLineEdit::Password);
}

TEST(HlavniOkno, SettingsReachTheDiskSoonAndSurviveASigterm) {
    Okno w(true);
    // The company file is rewritten before `pripojit_firmy` and `show()`, so the company opened
    // below is read from this content.
    w.d.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
               "<company><name>Alfa</name><ID>12345678</ID><country>Česká republika</country>"
               "<VAT_payer>0</VAT_payer></company>");
    pripojit_firmy(*w.o, w.k, w.u);
    w.o->show();
    // The short wait lets the company open before the assertion.
    QTest::qWait(50);
    ASSERT_EQ(w.k.otevrena_firma, QStringLiteral("CZ12345678"));
    auto* skupina = w.o->findChild<TSkupina_moji_firmy*>();
    ASSERT_NE(skupina, nullptr);
    const QString nastaveni_firmy = w.d.soubor(QStringLiteral("my companies/CZ12345678/settings.ini"));
    // Each call loads the file from disk afresh, so a match proves the write happened, not merely
    // that the value is held in memory.
    const auto na_disku = [&](const QString& soubor, const QString& text) {
        TIniSoubor ini(soubor);
        return ini.nacist() && ini.text().contains(text);
    };

    // A few seconds after the last change the company settings are on disk, without any exit.
    skupina->nastaveni().nastavit_text(Tnastaveni_moji_firmy::Text::email, QStringLiteral("alfa@example.cz"));
    // Waits the delayed-save interval plus a 700 ms margin after the last change.
    QTest::qWait(TOdlozene_ukladani::kProdleva + 700);
    EXPECT_TRUE(na_disku(nastaveni_firmy, QStringLiteral("email=alfa@example.cz")));
    // The company files carry the time of this change, not the zero file time.
    EXPECT_GT(naDatum(Datum_souboru(nastaveni_firmy)).year(), 2000);

    // A phone number and a name, then the logout's SIGTERM before the pass would run: the exit path writes them.
    skupina->nastaveni().nastavit_text(Tnastaveni_moji_firmy::Text::telefon, QStringLiteral("+420 777 123 456"));
    auto* jmeno = w.najit<QLineEdit>("jmeno");
    ASSERT_NE(jmeno, nullptr);
    QTest::keyClicks(jmeno, QStringLiteral("Jana"));
    // `raise` delivers SIGTERM to this test process itself. The loop then polls up to 100 times at
    // 20 ms, two seconds in all, for the window to hide.
    ASSERT_EQ(::raise(SIGTERM), 0);
    for (int i = 0; i < 100 && w.o->isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(w.o->isVisible());
    // Any question or message during this exit counts as a failure. The SIGTERM path must write
    // both settings files without asking.
    for (const auto& z : w.u.zpravy())
        ADD_FAILURE() << z.nazev_okna.toStdString() << ": " << z.text.toStdString();
    EXPECT_TRUE(na_disku(nastaveni_firmy, QStringLiteral("phone=+420 777 123 456")));
    EXPECT_TRUE(na_disku(w.d.soubor(QStringLiteral("settings.ini")), QStringLiteral("name=Jana")));
}

TEST(HlavniOkno, KeyboardTableSwitchesPagesAndRunsThePagesOwnActionsOnly) {
    Okno w(true);
    w.o->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.o.get()));
    QTest::qWait(50);
    // The window starts disabled after opening, as the earlier test shows, so it is enabled and
    // activated for the keys to reach it.
    w.o->setEnabled(true);
    w.o->activateWindow();
    int na_seznamu = 0;
    // F6 is bound only to the outgoing list page. Pressed on the invoice page it must do nothing,
    // and on the list it runs the bound action once.
    w.o->nastavit_klavesu(THlavni_okno::odchozi_faktury, QKeySequence(Qt::Key_F6), [&] { ++na_seznamu; });
    QTabWidget* stranky = w.o->stranky();
    QTest::keyClick(w.o.get(), Qt::Key_F1);
    EXPECT_EQ(stranky->currentIndex(), THlavni_okno::faktura);
    QTest::keyClick(w.o.get(), Qt::Key_F6);
    EXPECT_EQ(na_seznamu, 0);
    QTest::keyClick(w.o.get(), Qt::Key_F2);
    EXPECT_EQ(stranky->currentIndex(), THlavni_okno::odchozi_faktury);
    QTest::keyClick(w.o.get(), Qt::Key_F6);
    EXPECT_EQ(na_seznamu, 1);
    // Ignored while the window is disabled.
    w.o->setEnabled(false);
    // With the window disabled, neither the page key F6 nor the page switch F5 has any effect.
    QTest::keyClick(w.o.get(), Qt::Key_F6);
    QTest::keyClick(w.o.get(), Qt::Key_F5);
    EXPECT_EQ(na_seznamu, 1);
    EXPECT_EQ(stranky->currentIndex(), THlavni_okno::odchozi_faktury);
}

TEST(HlavniOkno, AProformaPaidInTheListGetsItsSettlementAndF12DeletesWhatIsSelected) {
    Cele_okno w;
    w.partner();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.o.get()));
    w.o->activateWindow();
    // A cash proforma typed in the editor and saved with F9.
    Teditor_faktury& editor = w.stranka()->editor();
    // Starts an empty outgoing proforma in place of the ordinary invoice, then refreshes the page
    // to show it.
    editor.Vymazat(Tsmer::odchozi, Ttyp_dokladu::proforma, false);
    w.stranka()->Obnovit();
    auto* partner = w.najit<QLineEdit>(QStringLiteral("partner"));
    partner->setFocus();
    QTest::keyClicks(partner, QStringLiteral("beta"));
    QTest::keyClick(partner, Qt::Key_Return);
    editor.Nastavit_formu_uhrady(kFormaUhradyHotovost);
    auto* popis = w.najit<QPlainTextEdit>(QStringLiteral("popis_0"));
    popis->setFocus();
    QTest::keyClicks(popis, QStringLiteral("Konzultace"));
    QTest::keyClicks(w.najit<QLineEdit>(QStringLiteral("jednotkova_cena_0")), QStringLiteral("1000"));
    // F9 saves. The editor then holds the saved proforma itself, compared by pointer.
    QTest::keyClick(w.o.get(), Qt::Key_F9);
    ASSERT_EQ(w.k.faktury.size(), 1u) << w.u.posledni_text().toStdString();
    const Pfaktura proforma = w.k.faktury.front();
    ASSERT_EQ(editor.upravovana(), proforma);

    // Its paid box on the list: the settlement invoice comes, with its PDF, and is selected.
    w.o->stranky()->setCurrentIndex(THlavni_okno::odchozi_faktury);
    auto* seznam = qobject_cast<TStranka_dokladu*>(w.o->stranky()->currentWidget());
    ASSERT_NE(seznam, nullptr);
    auto& model = seznam->model();
    // Ticking "paid" through the model, as the check box would, creates the settlement invoice.
    // The settlement's number is written into the proforma's link, a PDF is produced and the new
    // row is selected.
    model.setData(model.index(model.radek(proforma->cislo), static_cast<int>(Tsloupec_dokladu::zaplaceno)), Qt::Checked,
                  Qt::CheckStateRole);
    ASSERT_EQ(w.k.faktury.size(), 2u);
    const Pfaktura vyuctovaci = w.k.faktury.back();
    EXPECT_EQ(*pole_bezna(*proforma), vyuctovaci->cislo);
    EXPECT_EQ(seznam->vybrana(), vyuctovaci);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(Cesta_PDF_faktury(w.k, Tsmer::odchozi, vyuctovaci->cislo)));

    // F12 deletes the selected settlement invoice after the question; the proforma is free again.
    w.u.odpovedet(QStringLiteral("Ano"));
    // F12 acts on the list's selection after the "Ano" answer. Deleting the settlement empties the
    // proforma's link and leaves one row.
    QTest::keyClick(w.o.get(), Qt::Key_F12);
    EXPECT_EQ(w.u.zpravy().back().text, QStringLiteral("Opravdu chceš smazat tuto fakturu?"));
    EXPECT_EQ(w.k.faktury.size(), 1u);
    EXPECT_EQ(*pole_bezna(*proforma), QString());
    EXPECT_EQ(model.rowCount(), 1);

    // The proforma itself is what the editor holds: deleting it clears the editor.
    seznam->Prepnout(proforma->cislo);
    w.u.odpovedet(QStringLiteral("Ano"));
    QTest::keyClick(w.o.get(), Qt::Key_F12);
    EXPECT_TRUE(w.k.faktury.empty());
    EXPECT_FALSE(editor.upravovana());
    EXPECT_EQ(editor.stav().typ, Ttyp_dokladu::bezna);
}

TEST(HlavniOkno, RecordsTakenOverBySynchronisationReachTheOpenEditor) {
    Cele_okno w;
    w.o->stranky()->setCurrentIndex(THlavni_okno::faktura);
    ASSERT_NE(w.stranka(), nullptr);
    const QString navrzene = w.stranka()->editor().stav().cislo;
    ASSERT_FALSE(navrzene.isEmpty());
    auto* posledni = w.najit<QListWidget>(QStringLiteral("posledni_faktury"));
    ASSERT_NE(posledni, nullptr);
    const int pred = posledni->count();

    // Another computer issued an invoice under the number this editor proposes.
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->cislo = navrzene;
    f->format_cisla = Vzit_format_cisla(w.k.nastaveni, Ttyp_dokladu::bezna);
    f->dodavatel = w.k.moje_firma;
    f->datum_vystaveni = dnes();
    w.k.faktury.push_back(f);
    // The signal is emitted by hand after the context is changed. The recent list grows by one and
    // the editor moves its proposal off the now taken number.
    Q_EMIT w.o->dataPrevzata();

    EXPECT_EQ(posledni->count(), pred + 1);
    EXPECT_NE(w.stranka()->editor().stav().cislo, navrzene);
}
