// The program's own update in its window: the check once the window shows, the download with its progress in the
// caption, and no check at all when no service is named.

#include "app/HlavniOkno.h"
#include "app/PripojeniAktualizaci.h"

#include "model/Kontext.h"
#include "online/Aktualizace.h"
#include "platform/AktualizaceProgramu.h"
#include "workflow/Aplikace.h"

#include "OknoTestu.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QTest>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

using namespace kal;

namespace {

// Our service's update answers: a newer version whose program matches its hash.
struct Server {
    const QByteArray program = QByteArray(50000, 'n');
    std::atomic_int dotazy{0};
    test::TestovaciServer server{[this](httplib::Server& s) {
        s.Get(aktualizace::kCestaVerze.toStdString(), [this](const httplib::Request&, httplib::Response& o) {
            ++dotazy;
            o.set_content(
                ("2612311\n" + QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex()).toStdString(),
                "text/plain");
        });
        const auto exe = [this](const httplib::Request&, httplib::Response& o) {
            ++dotazy;
            o.set_content(program.toStdString(), "application/octet-stream");
        };
        s.Get(aktualizace::kCestaProgramu.toStdString(), exe);
    }};
};

struct Okno {
    explicit Okno(const Server& s, bool sluzba_nastavena) {
        test::aplikace();
        k.slozka_dat = d.cesta();
        // Not the first run: that opens the welcome window instead of checking.
        d.zapsat(QStringLiteral("settings.ini"), "[Basic data]\r\nthe_opening_screen=1\r\n");
        o = std::make_unique<THlavni_okno>(k, u, QStringLiteral("240315"));
        k.sluzby.synchronizace = s.server.adresa();
        k.sluzby.sluzba_nastavena = sluzba_nastavena;
        pripojit_aktualizace(*o, k, u, QStringLiteral("2612310"), QStringLiteral("/home/jana/kalamarnik/kalamarnik"),
                             d.cesta());
        o->show();
    }
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    std::unique_ptr<THlavni_okno> o;
};

TEST(AktualizaceOkna, ANewerVersionIsDownloadedOnceTheWindowShowsWithItsProgressInTheCaption) {
    Server s;
    Okno w(s, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.o->windowTitle() == aktualizace::kTitulekStazeno; }, 30000))
        << w.o->windowTitle().toStdString();
    EXPECT_EQ(w.d.cist(QString::fromUtf16(kStazenyProgram)), s.program);
    EXPECT_TRUE(w.o->aplikace().aktualizace_stazena);
    EXPECT_TRUE(w.u.zpravy().isEmpty());
}

TEST(AktualizaceOkna, NoServiceNamedMeansNoCheckAtStart) {
    Server s;
    Okno w(s, false);
    QTest::qWait(500);
    EXPECT_EQ(s.dotazy, 0);
    EXPECT_TRUE(w.u.zpravy().isEmpty());
    EXPECT_FALSE(QFile::exists(w.d.soubor(QString::fromUtf16(kStazenyProgram))));
}

} // namespace
