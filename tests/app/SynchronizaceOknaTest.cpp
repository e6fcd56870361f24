// Synchronisation in the program's window: the account fields, the button, the progress window and the
// closing, against a stand-in service on 127.0.0.1.

#include "app/HlavniOkno.h"
#include "app/OknoPrubehu.h"
#include "app/SkupinaSynchronizace.h"
#include "app/StrankaNastaveni.h"

#include "dialogs/ZalozkySablon.h"
#include "mail/Sablony.h"
#include "model/Cislovani.h"
#include "model/Kontext.h"
#include "platform/Otisk.h"
#include "sync/JsonHodnoty.h"
#include "sync/Synchronizace.h"
#include "sync/Zaznamy.h"
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"

#include "OknoTestu.h"
#include "ScriptedUzivatel.h"
#include "ServerARES.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using namespace kal;

namespace {

// Logs in, holds nothing and takes everything; the report and the download wait until `pustit` is set. It also
// stands in for the bank's rate file, which every company opened asks for.
struct Sluzba {
    // Handlers run on the server's own threads, so the counters are atomics and the strings and
    // the list sit behind zamek.
    Sluzba()
        : server([this](httplib::Server& s) {
              test::pridat_kurzy(s);
              s.Post("/ex/externi_prihlaseni.php", [this](const httplib::Request&, httplib::Response& o) {
                  // A nonzero count makes this attempt answer 500 and uses one up; for example, 1
                  // fails the first login and lets the retry through.
                  if (selhani_prihlaseni > 0) {
                      --selhani_prihlaseni;
                      o.status = 500;
                      return;
                  }
                  // Two companies are offered, so a run can cover Alfa and, once it is taken over,
                  // Beta too.
                  o.set_content(R"({"firmy":[{"ID":"CZ12345678","nazev":"Alfa"},{"ID":"CZ25596641","nazev":"Beta"}]})",
                                "text/plain");
              });
              s.Post("/ex/kontrola.php", [this](const httplib::Request& r, httplib::Response& o) {
                  {
                      std::lock_guard z(zamek);
                      // Records which company each check was for, in arrival order, so tests can
                      // compare the sequence.
                      firmy.push_back(r.get_file_value("firma").content);
                  }
                  ++kontroly;
                  std::lock_guard z(zamek);
                  o.set_content(kontrola, "application/json");
              });
              s.Post("/ex/nahrani.php",
                     [](const httplib::Request&, httplib::Response& o) { o.set_content("", "text/plain"); });
              s.Post("/ex/stazeni.php", [this](const httplib::Request&, httplib::Response& o) {
                  // Polls every 10 ms until the test releases it or the server shuts down, so
                  // destroying a Sluzba never leaves a held request waiting forever.
                  while (!pustit && !server.konci())
                      server.cekat(10);
                  std::lock_guard z(zamek);
                  o.set_content(stazeni, "application/json");
              });
              s.Post("/ex/statistika_z_programu.php", [this](const httplib::Request&, httplib::Response& o) {
                  while (!pustit && !server.konci())
                      server.cekat(10);
                  // Counted only after the release, so zpravy tells how many reports got through,
                  // not how many arrived.
                  ++zpravy;
                  o.set_content("", "text/plain");
              });
          }) {}
    // Starts closed: tests that need a run held leave it false, and the rest set it before opening
    // the window.
    std::atomic_bool pustit{false};
    std::atomic_int kontroly{0};
    std::atomic_int zpravy{0};
    std::atomic_int selhani_prihlaseni{0}; // so many login attempts fail before the answer comes
    // Returns a copy taken under the lock, because a handler may append while a test reads.
    std::vector<std::string> zkontrolovane_firmy() {
        std::lock_guard z(zamek);
        return firmy;
    }
    // Stores the JSON text of both answers; every later check and download gets them until the
    // next call.
    void odpovidat(const Tjson& na_kontrolu, const Tjson& na_stazeni) {
        std::lock_guard z(zamek);
        kontrola = na_kontrolu.dump();
        stazeni = na_stazeni.dump();
    }
    std::mutex zamek;
    std::vector<std::string> firmy; // "firma" of every check, in order
    // An empty object until odpovidat sets another answer.
    std::string kontrola = "{}";
    std::string stazeni = "{}";
    // Declared last, so it is built after the atomics, mutex and strings its handlers use and is
    // destroyed before them.
    test::TestovaciServer server;
};

struct Okno {
    // Sends the rate file, the VAT register and the synchronisation to the test server, and adds
    // the register line only when an address is given.
    explicit Okno(const QString& adresa, const QString& ares = QString()) {
        o = test::otevrit_okno(d, k, u,
                               "[Basic data]\r\nthe_opening_screen=0\r\n" + test::nastaveni_sluzeb(adresa) +
                                   "synchronization=" + adresa.toUtf8() + "\r\n" +
                                   (ares.isEmpty() ? QByteArray() : "ARES=" + ares.toUtf8() + "\r\n"));
    }
    // Finds a child widget of the window by its object name; null if there is none.
    template <typename T> T* najit(const char* jmeno) { return o->findChild<T*>(QString::fromLatin1(jmeno)); }
    TSynchronizace* synchronizace() const { return o->findChild<TSynchronizace*>(); }
    // Runs the event loop in 20 ms steps for up to 30 s, since runs progress through events; the
    // condition is tested once more at the end, so success in the last step still counts.
    bool cekat(const std::function<bool()>& podminka) {
        const QDeadlineTimer limit(30000);
        while (!podminka() && !limit.hasExpired())
            QTest::qWait(20);
        return podminka();
    }

    // The window gets k and u when it is made, and o, declared last, is destroyed before them and
    // before the data folder d.
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    std::unique_ptr<THlavni_okno> o;
};

TEST(SynchronizaceOkna, TheButtonNeedsAnEmailAndAPasswordOfSixCharacters) {
    Sluzba sluzba;
    sluzba.pustit = true;
    Okno w(sluzba.server.adresa());
    auto* email = w.najit<QLineEdit>("email_uctu");
    auto* heslo = w.najit<QLineEdit>("heslo_uctu");
    auto* tlacitko = w.najit<QPushButton>("synchronizovat");
    ASSERT_TRUE(email && heslo && tlacitko);
    // The start-up report goes with no account; the button waits for it.
    ASSERT_TRUE(w.cekat([&] { return w.synchronizace()->statistiky().stav() == TStatistiky::necinny; }));
    EXPECT_FALSE(tlacitko->isEnabled());
    QTest::keyClicks(email, QStringLiteral("a@example.cz"));
    // Five characters: the button stays off and no password digest is stored.
    QTest::keyClicks(heslo, QStringLiteral("12345"));
    EXPECT_FALSE(tlacitko->isEnabled());
    EXPECT_TRUE(w.k.globalni.ucet_heslo.isEmpty());
    // The sixth character enables the button and stores the SHA512 digest of the whole text, never
    // the text itself.
    QTest::keyClicks(heslo, QStringLiteral("6"));
    EXPECT_TRUE(w.cekat([&] { return tlacitko->isEnabled(); }));
    EXPECT_EQ(w.k.globalni.ucet_heslo, SHA512(QStringLiteral("123456")));
    EXPECT_EQ(w.k.globalni.ucet_email, QStringLiteral("a@example.cz"));
    // Back to five characters, the button turns off again.
    QTest::keyClick(heslo, Qt::Key_Backspace);
    EXPECT_FALSE(tlacitko->isEnabled());
}

TEST(SynchronizaceOkna, AFailedLoginAttemptEmptiesThePasswordFieldAndATypedPasswordGoesWithIt) {
    // Run twice: once with the password typed into the field, once with only a stored digest, as
    // after a saved login.
    for (const bool napsano : {true, false}) {
        SCOPED_TRACE(napsano ? "typed in this run" : "restored from the saved login");
        Sluzba sluzba;
        sluzba.pustit = true;
        Okno w(sluzba.server.adresa());
        auto* heslo = w.najit<QLineEdit>("heslo_uctu");
        auto* tlacitko = w.najit<QPushButton>("synchronizovat");
        ASSERT_TRUE(heslo && tlacitko);
        ASSERT_TRUE(w.cekat([&] { return w.synchronizace()->statistiky().stav() == TStatistiky::necinny; }));
        QTest::keyClicks(w.najit<QLineEdit>("email_uctu"), QStringLiteral("a@example.cz"));
        if (napsano)
            QTest::keyClicks(heslo, QStringLiteral("tajne heslo"));
        else
            w.k.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
        // Called so the group reads the account again after the digest was set directly in the
        // context.
        w.o->findChild<TSkupina_synchronizace*>()->obnovit();
        ASSERT_TRUE(tlacitko->isEnabled());

        // The first login attempt gets a 500; a single check afterwards shows that the retry
        // logged in.
        sluzba.selhani_prihlaseni = 1;
        QTest::mouseClick(tlacitko, Qt::LeftButton);
        ASSERT_TRUE(w.cekat([&] { return !w.synchronizace()->probiha(); }));
        // The retry got in: the run went on with the digest it had started with.
        EXPECT_EQ(sluzba.kontroly, 1);
        // The field is emptied either way; a typed password's digest is dropped too, leaving the
        // button off, while a restored digest stays and keeps it on.
        EXPECT_TRUE(heslo->text().isEmpty());
        EXPECT_EQ(w.k.globalni.ucet_heslo.isEmpty(), napsano);
        EXPECT_EQ(tlacitko->isEnabled(), !napsano);
    }
}

TEST(SynchronizaceOkna, ACompanyTakenOverFromTheRegisterIsSynchronisedAfterTheCompanyLeft) {
    Sluzba sluzba;
    sluzba.pustit = true;
    test::ServerARES ares;
    ares.subjekt(QStringLiteral("25596641"), test::ServerARES::soubor(QStringLiteral("subjekt_sro.json")));
    Okno w(sluzba.server.adresa(), ares.adresa());
    w.k.globalni.ucet_email = QStringLiteral("a@example.cz");
    w.k.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
    // The start-up run goes first.
    ASSERT_TRUE(w.cekat([&] { return sluzba.kontroly == 1 && w.synchronizace()->muze_synchronizovat(); }));

    // Typing Beta's number and loading it takes Beta over from the register served by ServerARES.
    QTest::keyClicks(w.najit<QLineEdit>("moje_firma"), QStringLiteral("25596641"));
    auto* nacist = w.najit<QPushButton>("nacist_dalsi");
    ASSERT_TRUE(nacist && nacist->isEnabled());
    QTest::mouseClick(nacist, Qt::LeftButton);
    // Three checks in all: the start-up one and one more for Alfa as it is left, then one for Beta
    // once it is open.
    ASSERT_TRUE(w.cekat([&] {
        return w.k.otevrena_firma == QStringLiteral("CZ25596641") && !w.synchronizace()->probiha() &&
               sluzba.kontroly == 3;
    })) << sluzba.kontroly
        << " " << w.k.otevrena_firma.toStdString();
    EXPECT_EQ(sluzba.zkontrolovane_firmy(), (std::vector<std::string>{"CZ12345678", "CZ12345678", "CZ25596641"}));
    // The registration text from the register's answer has to reach the company settings.
    EXPECT_TRUE(w.k.nastaveni.udaj_o_registraci.contains(QStringLiteral("vložce 12345")));
    EXPECT_TRUE(w.o->isEnabled());
    // No message to the user was needed along the way.
    EXPECT_TRUE(w.u.zpravy().isEmpty()) << w.u.posledni_text().toStdString();
}

TEST(SynchronizaceOkna, WhatARunTookOverShowsInTheRecentInvoicesAndTheReminderTabs) {
    Sluzba sluzba;
    sluzba.pustit = true;
    Okno w(sluzba.server.adresa());
    w.k.globalni.ucet_email = QStringLiteral("a@example.cz");
    w.k.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
    ASSERT_TRUE(w.cekat([&] { return sluzba.kontroly == 1 && w.synchronizace()->muze_synchronizovat(); }));
    auto* posledni = w.najit<QListWidget>("posledni_faktury");
    auto* sablony = w.o->stranka_nastaveni()->findChild<TZalozky_sablon*>();
    ASSERT_TRUE(posledni && sablony);
    ASSERT_EQ(posledni->count(), 0);
    ASSERT_EQ(sablony->zalozky()->count(), 1); // "Odchozí doklad" only

    // Another computer issued an invoice to a new partner and gave the company a reminder ten days after the due
    // date.
    const TDatum pozdeji = oriznoutNaSekundy(ted()) + 60.0 / 86400.0;
    auto partner = std::make_shared<Tpartner>();
    partner->ID = QStringLiteral("Beta s.r.o.");
    partner->datum = pozdeji;
    partner->firma = std::make_shared<Tfirma>();
    partner->firma->ID = partner->ID;
    partner->firma->nazev = partner->ID;
    partner->firma->IC = QStringLiteral("87654321");
    partner->firma->zeme = QStringLiteral("Česká republika");
    partner->firma->datum = pozdeji;
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->partner = partner;
    f->odberatel = *partner->firma;
    f->cislo = QStringLiteral("2099001");
    f->format_cisla = Vzit_format_cisla(w.k.nastaveni, Ttyp_dokladu::bezna);
    f->dodavatel = w.k.moje_firma;
    f->datum_vystaveni = dnes();
    f->datum_splatnosti = dnes() + 14;
    f->datum = pozdeji;
    // Starts from the company's own settings record and adds one reminder of ten days and a later
    // date, so only these differ from the local settings.
    Tjson nastaveni = zaznamy::nastaveni(w.k);
    nastaveni["upominky"] = {{{"predmet", "Upomínka"}, {"telo", "Zaplať, prosím."}, {"pocet_dni", "10"}}};
    nastaveni["datum"] = json::cas(pozdeji);
    // The check answer lists the partner, the invoice and the settings with the later date and no
    // deletion mark; the download answer carries the full records.
    const Tjson zaznam_partnera = {{"ID", "Beta s.r.o."},
                                   {"datum", json::cas(pozdeji)},
                                   {"datum_synchronizace", json::cas(pozdeji)},
                                   {"smazan", nullptr}};
    const Tjson zaznam_faktury = {{"smer", "customer"},
                                  {"cislo", "2099001"},
                                  {"datum", json::cas(pozdeji)},
                                  {"datum_synchronizace", json::cas(pozdeji)},
                                  {"smazana", nullptr}};
    const Tjson zaznam_nastaveni = {
        {"logo", nullptr},      {"smazat_logo", "0"},          {"podpis", nullptr},
        {"smazat_podpis", "0"}, {"datum", json::cas(pozdeji)}, {"datum_synchronizace", json::cas(pozdeji)}};
    sluzba.odpovidat({{"faktury", {zaznam_faktury}},
                      {"firmy", {zaznam_partnera}},
                      {"partneri", {zaznam_partnera}},
                      {"nastaveni", zaznam_nastaveni}},
                     {{"faktury", {zaznamy::faktura(*f)}},
                      {"firmy", {zaznamy::firma(*partner->firma)}},
                      {"partneri", {zaznamy::partner(*partner)}},
                      {"pokladni_doklady", Tjson::array()},
                      {"nastaveni", nastaveni}});

    QTest::mouseClick(w.najit<QPushButton>("synchronizovat"), Qt::LeftButton);
    ASSERT_TRUE(w.cekat([&] { return sluzba.kontroly == 2 && !w.synchronizace()->probiha(); }));
    // An empty log means the run recorded no problem; otherwise the log is printed on failure.
    EXPECT_TRUE(w.synchronizace()->protokol().isEmpty()) << w.synchronizace()->protokol().join(u'\n').toStdString();
    ASSERT_EQ(posledni->count(), 1);
    EXPECT_TRUE(posledni->item(0)->text().contains(QStringLiteral("2099001")));
    // The downloaded reminder adds a second tab with the title for ten days; its body is reminder
    // 0.
    ASSERT_EQ(sablony->zalozky()->count(), 2);
    EXPECT_EQ(sablony->zalozky()->tabText(1), Titulek_upominky(10));
    EXPECT_EQ(sablony->telo_upominky(0)->toPlainText(), QStringLiteral("Zaplať, prosím."));
}

TEST(SynchronizaceOkna, TheButtonLeavesTheSettingsPageWhereItWas) {
    Sluzba sluzba;
    sluzba.pustit = true;
    Okno w(sluzba.server.adresa());
    w.k.globalni.ucet_email = QStringLiteral("a@example.cz");
    w.k.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
    auto* tlacitko = w.najit<QPushButton>("synchronizovat");
    auto* posuvnik = w.o->findChild<QScrollArea*>();
    ASSERT_TRUE(tlacitko && posuvnik);
    ASSERT_TRUE(w.cekat([&] { return w.synchronizace()->statistiky().stav() == TStatistiky::necinny; }));
    ASSERT_TRUE(w.cekat([&] { return tlacitko->isEnabled(); }));
    // The settings page is scrolled down to the button and the button focused; the run disables
    // the button, and the position is compared afterwards.
    w.o->stranky()->setCurrentWidget(posuvnik);
    QApplication::setActiveWindow(w.o.get());
    posuvnik->ensureWidgetVisible(tlacitko);
    tlacitko->setFocus();
    const int poloha = posuvnik->verticalScrollBar()->value();
    // With a zero position the comparison would prove nothing.
    ASSERT_GT(poloha, 0);
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    ASSERT_TRUE(w.cekat([&] { return tlacitko->isEnabled(); }));
    EXPECT_EQ(posuvnik->verticalScrollBar()->value(), poloha);
}

TEST(SynchronizaceOkna, ARunBlocksTheWindowAndClosingWaitsForItAndTheReport) {
    Sluzba sluzba;
    // pustit is still false while the window opens, so the start-up report waits; it is released
    // only to get the window idle.
    Okno w(sluzba.server.adresa());
    w.k.globalni.ucet_email = QStringLiteral("a@example.cz");
    w.k.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
    auto* tlacitko = w.najit<QPushButton>("synchronizovat");
    auto* prubeh = w.o->findChild<TOkno_prubehu*>();
    ASSERT_TRUE(tlacitko && prubeh);
    sluzba.pustit = true;
    ASSERT_TRUE(w.cekat([&] { return w.synchronizace()->statistiky().stav() == TStatistiky::necinny; }));
    ASSERT_TRUE(w.cekat([&] { return tlacitko->isEnabled(); }))
        << sluzba.zpravy << " " << w.synchronizace()->probiha() << " " << w.o->isEnabled();
    // Closed again, so the run the button starts blocks in its download and the next report waits
    // as well.
    sluzba.pustit = false;

    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(prubeh->isVisible());
    EXPECT_EQ(prubeh->windowTitle(), QStringLiteral("Probíhá synchronizace"));
    EXPECT_FALSE(w.o->isEnabled());
    EXPECT_FALSE(tlacitko->isEnabled());
    // The check got through; the download is now held.
    ASSERT_TRUE(w.cekat([&] { return sluzba.kontroly == 1; }));

    // Closing now: the window stays until the run and the report have ended.
    w.u.odpovedet(QStringLiteral("Ano"));
    // close returns false: the window stays while the run is held.
    EXPECT_FALSE(w.o->close());
    QTest::qWait(300);
    // Timer 8 of the window's timers must still be inactive while the server holds the answers,
    // and must become active once they are released.
    EXPECT_FALSE(w.o->casovace().casovac(8).isActive());
    sluzba.pustit = true;
    EXPECT_TRUE(w.cekat([&] { return w.o->casovace().casovac(8).isActive(); }));
    // The closing run queues a report of its own; whether it went with the blocked one or after it depends on
    // timing, so only the reports' having gone matters here.
    EXPECT_GE(sluzba.zpravy, 2);
}

} // namespace
