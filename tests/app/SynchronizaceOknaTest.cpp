// Synchronisation in the program's window: the account fields, the button, the progress window and the
// closing, against a stand-in service on 127.0.0.1.

#include "app/HlavniOkno.h"
#include "app/OknoPrubehu.h"
#include "app/PripojeniFirem.h"
#include "app/StartReferencnichDat.h"

#include "model/Kontext.h"
#include "online/Kurzy.h"
#include "output/Pisma.h"
#include "platform/Otisk.h"
#include "sync/Synchronizace.h"
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

using namespace kal;

namespace {

QApplication& aplikace() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    static int argc = 1;
    static char nazev[] = "test_app";
    static char* argv[] = {nazev, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Logs in, holds nothing and takes everything; the report and the download wait until `pustit` is set. It also
// stands in for the bank's rate file, which every company opened asks for.
struct Sluzba {
    Sluzba()
        : server([this](httplib::Server& s) {
              s.Get(Tkurzy::kCesta.toStdString(), [](const httplib::Request&, httplib::Response& o) {
                  o.set_content("04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|25,125\n", "text/plain");
              });
              s.Post("/ex/externi_prihlaseni.php", [](const httplib::Request&, httplib::Response& o) {
                  o.set_content(R"({"firmy":[{"ID":"CZ12345678","nazev":"Alfa"}]})", "text/plain");
              });
              s.Post("/ex/kontrola.php", [this](const httplib::Request&, httplib::Response& o) {
                  ++kontroly;
                  o.set_content("{}", "application/json");
              });
              s.Post("/ex/nahrani.php",
                     [](const httplib::Request&, httplib::Response& o) { o.set_content("", "text/plain"); });
              s.Post("/ex/stazeni.php", [this](const httplib::Request&, httplib::Response& o) {
                  while (!pustit && !server.konci())
                      server.cekat(10);
                  o.set_content("{}", "application/json");
              });
              s.Post("/ex/statistika_z_programu.php", [this](const httplib::Request&, httplib::Response& o) {
                  while (!pustit && !server.konci())
                      server.cekat(10);
                  ++zpravy;
                  o.set_content("", "text/plain");
              });
          }) {}
    std::atomic_bool pustit{false};
    std::atomic_int kontroly{0};
    std::atomic_int zpravy{0};
    test::TestovaciServer server;
};

struct Okno {
    explicit Okno(const QString& adresa) {
        aplikace();
        k.slozka_dat = d.cesta();
        k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA) + u'/';
        d.zapsat(QStringLiteral("settings.ini"), "[Basic data]\r\nthe_opening_screen=0\r\n[Online services]\r\n"
                                                 "synchronization=" +
                                                     adresa.toUtf8() + "\r\nCNB=" + adresa.toUtf8() +
                                                     "\r\nVAT_register=" + adresa.toUtf8() + "\r\n");
        d.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
                 "<my_company><name>Alfa</name><ID>12345678</ID><tax_ID>CZ12345678</tax_ID><VAT_payer>1</VAT_payer>"
                 "<country>Česká republika</country><town>Praha</town></my_company>");
        EXPECT_TRUE(nacist_referencni_data_pri_startu(k, u)) << u.posledni_text().toStdString();
        EXPECT_EQ(Nacist_pisma(k.slozka_programu), QString());
        o = std::make_unique<THlavni_okno>(k, u, QStringLiteral("240315"));
        pripojit_firmy(*o, k, u);
        o->show();
        Q_EMIT o->casovace().casovac(7).timeout({});
    }
    template <typename T> T* najit(const char* jmeno) { return o->findChild<T*>(QString::fromLatin1(jmeno)); }
    TSynchronizace* synchronizace() const { return o->findChild<TSynchronizace*>(); }
    bool cekat(const std::function<bool()>& podminka) {
        const QDeadlineTimer limit(30000);
        while (!podminka() && !limit.hasExpired())
            QTest::qWait(20);
        return podminka();
    }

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
    QTest::keyClicks(heslo, QStringLiteral("12345"));
    EXPECT_FALSE(tlacitko->isEnabled());
    EXPECT_TRUE(w.k.globalni.ucet_heslo.isEmpty());
    QTest::keyClicks(heslo, QStringLiteral("6"));
    EXPECT_TRUE(w.cekat([&] { return tlacitko->isEnabled(); }));
    EXPECT_EQ(w.k.globalni.ucet_heslo, SHA512(QStringLiteral("123456")));
    EXPECT_EQ(w.k.globalni.ucet_email, QStringLiteral("a@example.cz"));
    QTest::keyClick(heslo, Qt::Key_Backspace);
    EXPECT_FALSE(tlacitko->isEnabled());
}

TEST(SynchronizaceOkna, ARunBlocksTheWindowAndClosingWaitsForItAndTheReport) {
    Sluzba sluzba;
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
    sluzba.pustit = false;

    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(prubeh->isVisible());
    EXPECT_EQ(prubeh->windowTitle(), QStringLiteral("Probíhá synchronizace"));
    EXPECT_FALSE(w.o->isEnabled());
    EXPECT_FALSE(tlacitko->isEnabled());
    ASSERT_TRUE(w.cekat([&] { return sluzba.kontroly == 1; }));

    // Closing now: the window stays until the run and the report have ended.
    w.u.odpovedet(QStringLiteral("Ano"));
    EXPECT_FALSE(w.o->close());
    QTest::qWait(300);
    EXPECT_FALSE(w.o->casovace().casovac(8).isActive());
    sluzba.pustit = true;
    EXPECT_TRUE(w.cekat([&] { return w.o->casovace().casovac(8).isActive(); }));
    // The closing run queues a report of its own; whether it went with the blocked one or after it depends on
    // timing, so only the reports' having gone matters here.
    EXPECT_GE(sluzba.zpravy, 2);
}

} // namespace
