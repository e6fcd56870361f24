/*
 * Shared set-up for the whole-window tests: an application object made on first use, a route that
 * serves a one-currency rate file from a test HTTP server, a settings fragment that points the
 * online services at one address, and a routine that fills a data folder and opens the main window
 * on it. otevrit_okno calls aplikace before any widget exists, loads the reference data before it
 * builds the window, and connects the company machinery before the window is shown.
 */
#include "OknoTestu.h"

#include "app/HlavniOkno.h"
#include "app/PripojeniFirem.h"
#include "app/StartReferencnichDat.h"
#include "online/Kurzy.h"
#include "output/Pisma.h"
#include "workflow/Casovace.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace kal::test {

// Returns the QApplication that is already running, so every test in one process shares it; a new
// one is built only when the cast finds none.
QApplication& aplikace() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    // Static, because Qt keeps using argc and argv for as long as the application lives.
    static int argc = 1;
    static char nazev[] = "test_app";
    static char* argv[] = {nazev, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

void pridat_kurzy(httplib::Server& server) {
    // A header line, the column names and one euro line are enough for the rate download that a
    // company's opening starts.
    server.Get(Tkurzy::kCesta.toStdString(), [](const httplib::Request&, httplib::Response& o) {
        o.set_content("04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|25,125\n", "text/plain");
    });
}

QByteArray nastaveni_sluzeb(const QString& adresa) {
    const QByteArray a = adresa.toUtf8();
    // Both services get the same address, so one test server answers the rate download and the
    // register; the lines end in CRLF.
    return "[Online services]\r\nCNB=" + a + "\r\nVAT_register=" + a + "\r\n";
}

std::unique_ptr<THlavni_okno> otevrit_okno(const TempData& d, Tkontext& k, ScriptedUzivatel& u,
                                           const QByteArray& nastaveni) {
    aplikace();
    k.slozka_dat = d.cesta();
    k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA) + u'/';
    d.zapsat(QStringLiteral("settings.ini"), nastaveni);
    d.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
             "<my_company><name>Alfa</name><ID>12345678</ID><tax_ID>CZ12345678</tax_ID><VAT_payer>1</VAT_payer>"
             "<country>Česká republika</country><town>Praha</town></my_company>");
    // EXPECT rather than ASSERT, because gtest's ASSERT can only return from a void function; on
    // failure it prints the last text the scripted user was shown.
    EXPECT_TRUE(nacist_referencni_data_pri_startu(k, u)) << u.posledni_text().toStdString();
    // An empty string means the fonts loaded with no problem.
    EXPECT_EQ(Nacist_pisma(k.slozka_programu), QString());
    auto o = std::make_unique<THlavni_okno>(k, u, QStringLiteral("240315"));
    pripojit_firmy(*o, k, u);
    o->show();
    // Emitting the timer's timeout signal by hand runs its handler now rather than after the timer
    // fires.
    Q_EMIT o->casovace().casovac(7).timeout({});
    return o;
}

} // namespace kal::test
