// The login's answers, the forms the workers send, the usage reports and the faults of a run, against small
// stand-in services on 127.0.0.1.

#include "SlozkaSynchronizace.h"
#include "TestovaciServer.h"

#include "online/Formular.h"
#include "online/Statistiky.h"
#include "platform/Otisk.h"
#include "platform/Pocitac.h"
#include "storage/Cesty.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/MazaniDokladu.h"
#include "sync/Prihlaseni.h"
#include "sync/Synchronizace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using namespace kal;
using kal::test::SlozkaSynchronizace;
using kal::test::TempData;
using kal::test::TestovaciServer;

namespace {

using Druh = Todpoved_prihlaseni::Druh;

// vyhodnotit_prihlaseni sorts the service's answer into a Druh. A single digit is a wrong password
// with that many attempts left, and "-" means the attempts are used up. A company list is povoleno
// only when one entry's ID is the country joined to the IC. Anything else, "12" included, is nic.
// The remaining-attempts text follows Czech plural forms: 2 to 4 take "Zbývají … pokusy", 1 takes
// "pokus", and 0 and 5 take "pokusů".
TEST(Prihlaseni, AnswersGiveTheirMessages) {
    struct Pripad {
        QByteArray odpoved;
        Druh druh;
        QString zprava;
    };
    const QString spatne = QStringLiteral("Neexistující účet či špatné heslo. ");
    const std::vector<Pripad> pripady = {
        {"3", Druh::spatne_heslo, spatne + QStringLiteral("Zbývají 3 pokusy.")},
        {"2", Druh::spatne_heslo, spatne + QStringLiteral("Zbývají 2 pokusy.")},
        {"4", Druh::spatne_heslo, spatne + QStringLiteral("Zbývají 4 pokusy.")},
        {"1", Druh::spatne_heslo, spatne + QStringLiteral("Zbývá 1 pokus.")},
        {"5", Druh::spatne_heslo, spatne + QStringLiteral("Zbývá 5 pokusů.")},
        {"0", Druh::spatne_heslo, spatne + QStringLiteral("Zbývá 0 pokusů.")},
        {"-", Druh::vycerpano,
         QStringLiteral("Všechny pokusy o přihlášení byly vyčerpány.\rVynulování proběhne o půlnoci.")},
        {R"({"firmy":[{"ID":"SK12345678","nazev":"x"},{"ID":"CZ12345678","nazev":"Kalamář"}]})", Druh::povoleno, {}},
        {R"({"firmy":[{"ID":"CZ87654321","nazev":"Jiná"},{"ID":"SK12345678","nazev":"x"}]})", Druh::nepovoleno, {}},
        {R"({"firmy":[]})", Druh::nepovoleno, {}},
        {"", Druh::nic, {}},
        {"x", Druh::nic, {}},
        {"<html>chyba</html>", Druh::nic, {}},
        {"12", Druh::nic, {}},
    };
    for (const Pripad& p : pripady) {
        // The "SK12345678" entry in the first list shows that the IC alone is not enough; only
        // "CZ12345678" matches the "CZ" and "12345678" given here.
        const auto v = vyhodnotit_prihlaseni(p.odpoved, QStringLiteral("CZ"), QStringLiteral("12345678"));
        EXPECT_EQ(v.druh, p.druh) << p.odpoved.toStdString();
        EXPECT_EQ(v.zprava(), p.zprava) << p.odpoved.toStdString();
        // vymazat_heslo is expected exactly when there is a message, so only the wrong-password
        // and used-up answers ask for it.
        EXPECT_EQ(v.vymazat_heslo(), !p.zprava.isEmpty()) << p.odpoved.toStdString();
    }
}

// otisk_hesla_uctu gives an empty result for the empty and five-character inputs, and SHA512 of
// the text from six characters on.
TEST(Prihlaseni, PasswordDigestNeedsSixCharacters) {
    EXPECT_TRUE(otisk_hesla_uctu(QStringLiteral("12345")).isEmpty());
    EXPECT_TRUE(otisk_hesla_uctu(QString()).isEmpty());
    EXPECT_EQ(otisk_hesla_uctu(QStringLiteral("123456")), SHA512(QStringLiteral("123456")));
    // "žluťoučký" is nine characters but longer in UTF-8 bytes; its digest is 128 characters,
    // which is 64 bytes written as hex.
    EXPECT_EQ(otisk_hesla_uctu(QStringLiteral("žluťoučký")).size(), 128);
}

// TFormular builds a multipart body whose parts keep the order they were added in: email, logo,
// data, not the alphabetical data, email, logo. Its file part carries its file name, type and raw
// bytes.
TEST(Prihlaseni, FormFieldsArriveInOrderWithTheirFiles) {
    std::vector<std::string> jmena;
    std::string data;
    std::string logo;
    std::string jmeno_loga;
    // The handler writes these strings on the server's side and the test reads them afterwards, so
    // both sides take this lock.
    std::mutex zamek;
    TestovaciServer server([&](httplib::Server& s) {
        s.Post("/f", [&](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            for (const auto& [jmeno, soubor] : r.files)
                jmena.push_back(jmeno);
            data = r.get_file_value("data").content;
            logo = r.get_file_value("logo").content;
            jmeno_loga = r.get_file_value("logo").filename;
            o.set_content("ok", "text/plain");
        });
    });
    TFormular f;
    f.pridat_text("email", QStringLiteral("a@example.cz"));
    // The explicit length 8 keeps the NUL byte and the "x" after it, which a plain C string would
    // cut off; the server must get all eight bytes back.
    f.pridat_soubor("logo", QStringLiteral("logo.png"), QByteArray("\x89PNG\r\n\0x", 8), "image/png");
    // The value holds a doubled backslash and non-ASCII letters, and the check below expects it to
    // arrive byte for byte.
    f.pridat_text("data", QStringLiteral("{\"a\":\"Žluťoučký \\\\n kůň\"}"));
    THttp_klient k(5000, 5000);
    const THttp_pozadavek p = f.pozadavek(server.adresa() + QStringLiteral("/f"));
    // ASSERT stops the test here if the post failed, since every captured value would then be
    // empty.
    ASSERT_TRUE(k.odeslat(p).ok(p));
    std::lock_guard z(zamek);
    EXPECT_EQ(data, "{\"a\":\"Žluťoučký \\\\n kůň\"}");
    EXPECT_EQ(logo, std::string("\x89PNG\r\n\0x", 8));
    EXPECT_EQ(jmeno_loga, "logo.png");
    // Text parts are declared as UTF-8 plain text with 8-bit transfer encoding.
    EXPECT_TRUE(f.telo().contains("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit"));
    // Positions in the raw body prove the insertion order, which the server's parsed parts cannot
    // show.
    const qsizetype email = f.telo().indexOf("name=\"email\"");
    EXPECT_TRUE(email >= 0 && email < f.telo().indexOf("name=\"logo\"") &&
                f.telo().indexOf("name=\"logo\"") < f.telo().indexOf("name=\"data\""));
}

// nacist_udaje_pocitace reads three things from files under the given root, laid out as on Linux:
// the board name, the CPU model and the size of the disk that holds the root.
// identifikator_pocitace joins them with "|". Here the root is a scratch folder.
TEST(Prihlaseni, ComputerIdentifierFromTheSystemsFacts) {
    TempData koren;
    // The board name is expected with its surrounding spaces and newline trimmed.
    koren.zapsat(QStringLiteral("sys/class/dmi/id/board_name"), "  Deska X570 \n");
    // Only the first "model name" line counts, with its trailing spaces dropped; the second
    // processor's shorter name is ignored.
    koren.zapsat(QStringLiteral("proc/cpuinfo"), "processor\t: 0\nvendor_id\t: AuthenticAMD\n"
                                                 "model name\t: AMD Ryzen 7 5800X 8-Core Processor   \n"
                                                 "processor\t: 1\nmodel name\t: AMD Ryzen 7 5800X\n");
    // The scratch folder's own device numbers, as "major:minor", name the link under sys/dev/block
    // that the reader follows.
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(koren.cesta()).constData(), &s), 0);
    const QString zarizeni = QStringLiteral("%1:%2").arg(major(s.st_dev)).arg(minor(s.st_dev));
    // The folder's device is a partition of a disk of 1000 sectors.
    koren.zapsat(QStringLiteral("sys/block/sda/size"), "1000\n");
    // The "partition" file marks sda2 as a partition, so the size reported is its parent disk's.
    // That is 1000 sectors times 512 bytes, 512000, not the partition's 600 sectors, 307200.
    koren.zapsat(QStringLiteral("sys/block/sda/sda2/partition"), "2\n");
    koren.zapsat(QStringLiteral("sys/block/sda/sda2/size"), "600\n");
    QDir().mkpath(koren.soubor(QStringLiteral("sys/dev/block")));
    ASSERT_TRUE(QFile::link(koren.soubor(QStringLiteral("sys/block/sda/sda2")),
                            koren.soubor(QStringLiteral("sys/dev/block/") + zarizeni)));
    const Tudaje_pocitace u = nacist_udaje_pocitace(koren.cesta());
    if (major(s.st_dev) != 0)
        EXPECT_EQ(identifikator_pocitace(u), QStringLiteral("Deska X570|AMD Ryzen 7 5800X 8-Core Processor|512000"));
    else // a virtual file system has no disk
        EXPECT_EQ(identifikator_pocitace(u), QStringLiteral("Deska X570|AMD Ryzen 7 5800X 8-Core Processor|-1"));
    // A root with none of the files gives an empty board and CPU and -1 for the size.
    EXPECT_EQ(identifikator_pocitace(nacist_udaje_pocitace(koren.soubor(QStringLiteral("nic")))),
              QStringLiteral("||-1"));
}

// TStatistiky keeps every report in a queue. A failed send leaves the report there without telling
// the user. The next successful send carries the whole queue in one upload, oldest first.
TEST(Statistiky, ReportsThatFailStayQueuedAndTravelWithTheNextOne) {
    // Atomic because the handler reads it on the server's side while the test flips it.
    std::atomic_bool prijimat{false};
    std::vector<std::string> prijate;
    std::mutex zamek;
    TestovaciServer server([&](httplib::Server& s) {
        s.Post("/ex/statistika_z_programu.php", [&](const httplib::Request& r, httplib::Response& o) {
            if (!prijimat) {
                o.status = 500;
                return;
            }
            std::lock_guard z(zamek);
            prijate.push_back(r.get_file_value("data").content);
            o.set_content("", "text/plain");
        });
    });
    kal::test::ScriptedUzivatel uzivatel;
    TStatistiky st(uzivatel, nullptr);
    int konce = 0;
    QObject::connect(&st, &TStatistiky::skonceno, [&] { ++konce; });
    // odesilatel is asked for the service address and the company at each send.
    st.odesilatel = [&] {
        Todesilatel o;
        o.adresa = server.adresa();
        o.firma = QStringLiteral("CZ12345678");
        return o;
    };
    st.Odeslat_statistiku(QStringLiteral("CZ"), QStringLiteral("12345678"), true);
    st.Odeslat_statistiku(QStringLiteral("CZ"), QStringLiteral("87654321"), true);
    st.Odeslat_statistiku(QStringLiteral("CZ"), QStringLiteral("12345678"), false);
    // Checked right after the calls return, so each failed attempt has already ended, emitted
    // skonceno and gone back to necinny.
    EXPECT_EQ(st.fronta().size(), 3U);
    EXPECT_EQ(konce, 3);
    EXPECT_EQ(st.stav(), TStatistiky::necinny);
    EXPECT_TRUE(uzivatel.zpravy().isEmpty()); // silent
    prijimat = true;
    st.Odeslat_statistiku(QStringLiteral("CZ"), QStringLiteral("12345678"), true);
    EXPECT_TRUE(st.fronta().empty());
    std::lock_guard z(zamek);
    ASSERT_EQ(prijate.size(), 1U);
    // The four reports arrive in call order, each with zeme, IC and the flag written as "1" or
    // "0".
    EXPECT_EQ(prijate[0], R"({"statistika":[{"zeme":"CZ","IC":"12345678","bezi":"1"},)"
                          R"({"zeme":"CZ","IC":"87654321","bezi":"1"},{"zeme":"CZ","IC":"12345678","bezi":"0"},)"
                          R"({"zeme":"CZ","IC":"12345678","bezi":"1"}]})");
}

// A stand-in service: logs in, holds nothing, and answers the upload as configured.
struct Sluzba {
    // The login answers with the given text after failing selhani_prihlaseni times with status
    // 500. The upload answers with stav_nahrani and no body, and the check and the download answer
    // "{}". Each counter counts the requests to its endpoint.
    explicit Sluzba(int stav_nahrani, const char* prihlaseni = R"({"firmy":[{"ID":"CZ12345678","nazev":"K"}]})")
        : server([=, this](httplib::Server& s) {
              // The handlers copy prihlaseni and stav_nahrani and reach the counters through this,
              // so the counters must exist before the server starts.
              s.Post("/ex/externi_prihlaseni.php", [=, this](const httplib::Request&, httplib::Response& o) {
                  ++prihlaseni_pocet;
                  if (selhani_prihlaseni > 0) {
                      --selhani_prihlaseni;
                      o.status = 500;
                      return;
                  }
                  o.set_content(prihlaseni, "text/plain");
              });
              s.Post("/ex/kontrola.php", [this](const httplib::Request&, httplib::Response& o) {
                  ++kontroly;
                  o.set_content("{}", "application/json");
              });
              s.Post("/ex/nahrani.php", [=, this](const httplib::Request&, httplib::Response& o) {
                  ++nahrani;
                  o.status = stav_nahrani;
              });
              s.Post("/ex/stazeni.php", [this](const httplib::Request&, httplib::Response& o) {
                  ++stazeni;
                  o.set_content("{}", "application/json");
              });
              s.Post("/ex/statistika_z_programu.php",
                     [](const httplib::Request&, httplib::Response& o) { o.set_content("", "text/plain"); });
          }) {}
    // Declared before server, so they are initialised before any handler can run and destroyed
    // only after the server is gone.
    std::atomic_int prihlaseni_pocet{0}, kontroly{0}, nahrani{0}, stazeni{0};
    std::atomic_int selhani_prihlaseni{0}; // so many login attempts fail before the answer comes
    TestovaciServer server;
};

// Gives sync an account email, a password digest, a computer name and an identifier. It also
// deletes invoice 2024001, so the outgoing invoices' deletion log exists before each run.
// SlozkaSynchronizace is a base, so its kontext, uzivatel, partneri and slozka are built before
// the member sync takes them.
struct BehSynchronizace : ::testing::Test, SlozkaSynchronizace {
    BehSynchronizace() {
        kontext.globalni.ucet_email = QStringLiteral("a@example.cz");
        kontext.globalni.ucet_heslo = SHA512(QStringLiteral("tajne heslo"));
        sync.pocitac = QStringLiteral("pocitac");
        sync.pocitac_ID = QStringLiteral("|||");
        EXPECT_TRUE(Smazat_fakturu(kontext, uzivatel, kontext.faktura(Tsmer::odchozi, QStringLiteral("2024001"))));
        // Drops any messages from the deletion, so the tests count only those of the run.
        uzivatel.vymazat();
    }
    QString log() const { return cesty::log_faktur(kontext.slozka_firmy, Tsmer::odchozi); }
    TSynchronizace sync{kontext, uzivatel, partneri, slozka, nullptr};
};

// Every upload gets a 500, yet the run still downloads once and shows one message. The deletion
// log and the deleted invoice's entry stay, so the next successful run can still send them.
TEST_F(BehSynchronizace, AnUploadGivenUpKeepsTheDeletionLogsAndTheDownloadStillRuns) {
    Sluzba s(500);
    sync.adresa = s.server.adresa();
    ASSERT_TRUE(QFileInfo::exists(log()));
    // Synchronizovat returns true though the run fails; it returns false where no digest exists,
    // as in the wrong-password test below.
    EXPECT_TRUE(sync.Synchronizovat(false));
    EXPECT_FALSE(sync.uspesny_beh());
    EXPECT_EQ(s.nahrani, 5); // the first try and four silent retries, then the question answered No
    EXPECT_EQ(s.stazeni, 1);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_TRUE(uzivatel.zpravy()[0].text.contains(QStringLiteral("Nepodařilo se odeslat data na KalamarnikOnline")));
    EXPECT_TRUE(QFileInfo::exists(log()));
    EXPECT_EQ(kontext.smazane_faktury.size(), 1U);
    EXPECT_FALSE(sync.probiha());

    // Taken the next time: then the logs go.
    Sluzba ok(200);
    sync.adresa = ok.server.adresa();
    EXPECT_TRUE(sync.Synchronizovat(false));
    EXPECT_TRUE(sync.uspesny_beh()) << sync.protokol().join(u'\n').toStdString();
    // After a taken upload, both the log file and the list of deleted invoices are gone.
    EXPECT_FALSE(QFileInfo::exists(log()));
    EXPECT_TRUE(kontext.smazane_faktury.empty());
}

// A company list without this company stops the run after the single login. There is no check,
// upload or download and no message, and the digest and the deletion log are kept.
TEST_F(BehSynchronizace, ALoginListingOtherCompaniesEndsTheRunSilently) {
    Sluzba s(200, R"({"firmy":[{"ID":"CZ87654321","nazev":"Jiná"}]})");
    sync.adresa = s.server.adresa();
    int odmitnuto = 0;
    QObject::connect(&sync, &TSynchronizace::hesloOdmitnuto, [&] { ++odmitnuto; });
    EXPECT_TRUE(sync.Synchronizovat(false));
    EXPECT_EQ(odmitnuto, 0); // the password field keeps what was typed
    EXPECT_FALSE(sync.uspesny_beh());
    EXPECT_EQ(s.prihlaseni_pocet, 1);
    EXPECT_EQ(s.kontroly + s.nahrani + s.stazeni, 0);
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
    EXPECT_FALSE(kontext.globalni.ucet_heslo.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(log()));
    EXPECT_FALSE(sync.probiha());
}

// Each login request that fails with 500 emits hesloOdmitnuto(false) before the retry; the counts
// 1 and 2 show it comes right after each failure.
TEST_F(BehSynchronizace, EveryFailedLoginAttemptEmptiesThePasswordFieldBeforeItsRetry) {
    Sluzba s(200);
    s.selhani_prihlaseni = 2;
    sync.adresa = s.server.adresa();
    std::vector<int> pri_pokusech; // the login attempts the service had seen when the field was emptied
    QObject::connect(&sync, &TSynchronizace::hesloOdmitnuto, [&](bool vymazano) {
        EXPECT_FALSE(vymazano);
        pri_pokusech.push_back(s.prihlaseni_pocet);
    });
    EXPECT_TRUE(sync.Synchronizovat(false));
    EXPECT_EQ(pri_pokusech, (std::vector<int>{1, 2}));
    // The third attempt got in and the run went on with the digest it started with.
    EXPECT_TRUE(sync.uspesny_beh()) << sync.protokol().join(u'\n').toStdString();
    // Two failed requests, plus three answered ones over the rest of the run.
    EXPECT_EQ(s.prihlaseni_pocet, 2 + 3);
    EXPECT_EQ(s.stazeni, 1);
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
    EXPECT_FALSE(kontext.globalni.ucet_heslo.isEmpty());
}

// A remaining-attempts answer and "-" each show one error titled "Synchronizace" and emit
// hesloOdmitnuto(true). Both erase the digest in memory and in the stored login before any check
// is made.
TEST_F(BehSynchronizace, AWrongPasswordIsToldAndForgotten) {
    for (const auto& [odpoved, text] : {std::pair{"3", "Zbývají 3 pokusy."}, std::pair{"-", "o půlnoci."}}) {
        Sluzba s(200, odpoved);
        sync.adresa = s.server.adresa();
        // Set again on each pass, because the previous pass erased it.
        kontext.globalni.ucet_heslo = SHA512(QStringLiteral("spatne heslo"));
        bool vymazano = false;
        const auto spojeni = QObject::connect(&sync, &TSynchronizace::hesloOdmitnuto, [&](bool v) { vymazano = v; });
        uzivatel.vymazat();
        EXPECT_TRUE(sync.Synchronizovat(false));
        // Disconnected inside the loop because the slot captures vymazano, which goes out of scope
        // at the end of the pass.
        QObject::disconnect(spojeni);
        ASSERT_EQ(uzivatel.zpravy().size(), 1);
        EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Synchronizace"));
        EXPECT_EQ(uzivatel.zpravy()[0].typ, Uzivatel::Typ::chyba);
        EXPECT_TRUE(uzivatel.zpravy()[0].text.endsWith(QString::fromUtf8(text)));
        EXPECT_TRUE(vymazano);
        EXPECT_TRUE(kontext.globalni.ucet_heslo.isEmpty());
        EXPECT_EQ(nacist_prihlaseni(kontext.slozka_dat)->otisk, QString());
        EXPECT_EQ(s.kontroly, 0);
        // No digest, no run.
        EXPECT_FALSE(sync.Synchronizovat(false));
        EXPECT_FALSE(sync.muze_synchronizovat());
    }
}

// With zavira_se returning true, the test expects zavritOkno a single time and muze_zavrit true
// afterwards.
TEST_F(BehSynchronizace, ClosingWaitsForTheRunAndTheReport) {
    Sluzba s(200);
    sync.adresa = s.server.adresa();
    bool zavira = true;
    int zavreni = 0;
    sync.zavira_se = [&] { return zavira; };
    QObject::connect(&sync, &TSynchronizace::zavritOkno, [&] { ++zavreni; });
    EXPECT_TRUE(sync.Synchronizovat(true));
    EXPECT_EQ(zavreni, 1); // once, after both ended
    EXPECT_TRUE(sync.muze_zavrit());
}

} // namespace

namespace {

// While meni_se_firma returns true, the run first synchronises the current company. It then calls
// dokoncit_zmenu_firmy, which here clears the flag, and synchronises again. That makes two checks
// and two downloads, but Rozeslani_faktur runs only once.
TEST_F(BehSynchronizace, ASwitchSynchronisesTheCompanyLeftThenTheChosenOneAndSendsQueuedInvoicesOnce) {
    Sluzba s(200);
    sync.adresa = s.server.adresa();
    bool zmena = true;
    int otevreno = 0;
    int rozeslano = 0;
    sync.meni_se_firma = [&] { return zmena; };
    sync.dokoncit_zmenu_firmy = [&] {
        EXPECT_EQ(s.kontroly, 1); // the company left was synchronised first
        zmena = false;
        ++otevreno;
    };
    sync.Rozeslani_faktur = [&] { ++rozeslano; };
    EXPECT_TRUE(sync.Synchronizovat(true));
    EXPECT_EQ(otevreno, 1);
    EXPECT_EQ(s.kontroly, 2);
    EXPECT_EQ(s.stazeni, 2);
    EXPECT_EQ(rozeslano, 1);
    EXPECT_FALSE(sync.probiha());
    EXPECT_TRUE(sync.muze_synchronizovat());
}

} // namespace
