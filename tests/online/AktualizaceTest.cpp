/*
 * Tests the start-up check of required files, the version check and the download of a new program
 * against an HTTP server run inside the test and scripted per case. Each case builds a Server
 * whose handlers record every request in dotazy under one mutex, answer 503 while a path's counter
 * in chyby is positive, and serve either a replacement from nahrady or the real file from the
 * program data folder. A ScriptedUzivatel hands out queued answers and collects every message
 * shown, so cases assert the exact sequence of requests and what the user was told. Helpers fill a
 * TempData folder with every required file, stamped with a chosen modification time.
 */
#include "ScriptedUzivatel.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include "online/Aktualizace.h"
#include "online/PotrebneSoubory.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <mutex>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::Taktualizace;
using kal::Tkontrola_verze;
using kal::Tnova_verze;
using kal::Tservery_aktualizace;
using kal::test::ScriptedUzivatel;
using kal::test::TempData;
using kal::test::TestovaciServer;
namespace ps = kal::potrebne_soubory;
namespace akt = kal::aktualizace;

namespace {

// Ends in a slash so a relative required-file path, including one in a subfolder, can be appended
// directly.
const QString kProgram = QStringLiteral(KAL_PROGRAM_DATA) + u'/';

// A failed open is only a non-fatal expectation carrying the file name, so the calling test goes
// on with an empty array.
QByteArray obsah_programu(const QString& soubor) {
    QFile f(kProgram + soubor);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << soubor.toStdString();
    return f.readAll();
}

// Our server: the times of the required files, the files themselves (served from the program's data folder
// unless replaced), the version file and the new program. Every request is recorded with its host index.
struct Server {
    // Each handler takes this lock before touching any field; the test reads the fields after the
    // calls under test return.
    std::mutex zamek;
    QStringList dotazy;
    std::string casy;
    std::string verze;
    std::string program = "novy program";
    std::map<std::string, std::string> nahrady; // path under /aktualizace/kalamarnik/ -> content
    std::map<std::string, int> chyby;           // path -> failures still to give
    std::string soubory_formulare;
    bool zkraceno = false; // HEAD announces more than GET sends

    TestovaciServer server{[this](httplib::Server& s) {
        // The uploaded soubory field is stored before odeprit runs, so soubory_formulare is filled
        // even when the request is answered with 503.
        s.Post(ps::kCestaKontroly.toStdString(), [this](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            dotazy << QStringLiteral("POST kontrola");
            if (r.is_multipart_form_data() && r.has_file("soubory"))
                soubory_formulare = r.get_file_value("soubory").content;
            if (odeprit(r.path, o))
                return;
            o.set_content(casy, "text/plain");
        });
        // r.matches[1] is the file path relative to the data folder, used both as the key into
        // nahrady and to read the real file. dotazy records r.target, which keeps the
        // percent-encoding (VAT%20rates), while odeprit receives the decoded r.path, so chyby keys
        // are written with plain spaces. cpp-httplib routes HEAD requests to Get handlers as well,
        // which is why r.method separates them in the record.
        s.Get(R"(/aktualizace/kalamarnik/(.+))", [this](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            dotazy << QString::fromStdString(r.method + " " + r.target);
            if (odeprit(r.path, o))
                return;
            const std::string cesta = r.matches[1];
            std::string telo;
            if (const auto it = nahrady.find(cesta); it != nahrady.end())
                telo = it->second;
            else
                telo = obsah_programu(QString::fromStdString(cesta)).toStdString();
            // A proxy that cuts bodies short: HEAD announces more than GET delivers.
            if (zkraceno && r.method == "HEAD")
                telo += "0123456789";
            // With zkraceno set, the same path yields ten more bytes on HEAD than on GET, so a
            // client that compares the announced length with what arrived sees a short body.
            o.set_content(telo, "application/octet-stream");
        });
        s.Get("/verze/kalamarnik.txt", [this](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            dotazy << QStringLiteral("GET verze");
            if (odeprit(r.path, o))
                return;
            o.set_content(verze, "text/plain");
        });
        // Follows the same pattern as the file route: recorded, possibly refused, then padded by
        // ten bytes only on HEAD when zkraceno is set.
        s.Get(akt::kCestaProgramu.toStdString(), [this](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            dotazy << QString::fromStdString(r.method + " program");
            if (odeprit(r.path, o))
                return;
            o.set_content(zkraceno && r.method == "HEAD" ? program + "0123456789" : program,
                          "application/octet-stream");
        });
    }};

    // Refuses while the path's counter is above zero and counts it down, so chyby[p] = 1 fails the
    // first request to p and lets the second through. A path missing from chyby is never refused.
    bool odeprit(const std::string& cesta, httplib::Response& o) {
        if (auto it = chyby.find(cesta); it != chyby.end() && it->second > 0) {
            --it->second;
            o.status = 503;
            return true;
        }
        return false;
    }
    // Both hosts are this one server, so a client switching hosts still reaches it and every
    // attempt lands in dotazy.
    Tservery_aktualizace servery() const { return {server.adresa(), server.adresa()}; }
};

ps::Tlimity rychle() {
    return {200, 1000, 5000};
}

// A program folder with every required file, each stamped with the given time.
void naplnit(const TempData& slozka, const QDateTime& cas) {
    // Real content is written so that content validation passes; the file is then reopened
    // ReadWrite because setFileTime needs an open file. An ASSERT here returns only from this
    // helper, not from the calling test.
    for (const QString& s : ps::seznam()) {
        const QString cesta = slozka.zapsat(s, obsah_programu(s));
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(cas, QFileDevice::FileModificationTime));
    }
}

// Joins pocet copies of text with '|', one per required file by default. For example, pocet 3
// gives "t|t|t". Tests index the split list in the order of ps::seznam().
std::string casy(const QString& text, int pocet = static_cast<int>(ps::seznam().size())) {
    QStringList c;
    for (int i = 0; i < pocet; ++i)
        c << text;
    return c.join(u'|').toStdString();
}

// kStary is earlier than kNovy; cases stamp the local copies with one time and have the server
// announce the other.
const QDateTime kStary(QDate(2026, 1, 10), QTime(8, 0, 0));
const QDateTime kNovy(QDate(2026, 12, 1), QTime(12, 30, 15));

// Every local file and every server time are equal except one entry, which is newer, so only that
// file is fetched (GET, then HEAD) and takes the server's time; files with an equal time see no
// request at all.
TEST(PotrebneSoubory, OlderFileFetchedAndStampedEqualTimeNotFetched) {
    Server s;
    TempData slozka;
    naplnit(slozka, kStary);
    // The text matches kStary exactly in the "yyyy-MM-dd HH:mm:ss" form the server answer uses.
    QStringList c = QString::fromStdString(casy(QStringLiteral("2026-01-10 08:00:00"))).split(u'|');
    c[7] = kNovy.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); // currencies.dat
    s.casy = c.join(u'|').toStdString();
    ScriptedUzivatel uzivatel;
    auto servery = s.servery();
    ASSERT_TRUE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
    EXPECT_EQ(s.dotazy, (QStringList{QStringLiteral("POST kontrola"),
                                     QStringLiteral("GET /aktualizace/kalamarnik/currencies.dat"),
                                     QStringLiteral("HEAD /aktualizace/kalamarnik/currencies.dat")}));
    EXPECT_EQ(QFileInfo(slozka.soubor(QStringLiteral("currencies.dat"))).lastModified(), kNovy);
    EXPECT_EQ(QFileInfo(slozka.soubor(QStringLiteral("tips.xml"))).lastModified(), kStary);
    // The server is told every required path, in order.
    EXPECT_EQ(QString::fromStdString(s.soubory_formulare), ps::seznam().join(u'|'));
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
}

// The whole VAT rates folder is gone, so the download must recreate it. The check POST and the
// first GET are each refused once and repeated, which gives two of each in the expected record.
TEST(PotrebneSoubory, MissingFileWithASpaceFetchedIntoItsFolderAfterAFirstFailure) {
    Server s;
    TempData slozka;
    naplnit(slozka, kNovy);
    QDir(slozka.soubor(QStringLiteral("VAT rates"))).removeRecursively();
    s.casy = casy(QStringLiteral("2026-01-10 08:00:00"));
    s.chyby["/aktualizace/kalamarnik/VAT rates/CZ.dat"] = 1;
    s.chyby[ps::kCestaKontroly.toStdString()] = 1;
    ScriptedUzivatel uzivatel;
    auto servery = s.servery();
    ASSERT_TRUE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
    const QStringList ocekavano{QStringLiteral("POST kontrola"), QStringLiteral("POST kontrola"),
                                QStringLiteral("GET /aktualizace/kalamarnik/VAT%20rates/CZ.dat"),
                                QStringLiteral("GET /aktualizace/kalamarnik/VAT%20rates/CZ.dat"),
                                QStringLiteral("HEAD /aktualizace/kalamarnik/VAT%20rates/CZ.dat")};
    EXPECT_EQ(s.dotazy, ocekavano);
    EXPECT_EQ(slozka.cist(QStringLiteral("VAT rates/CZ.dat")), obsah_programu(QStringLiteral("VAT rates/CZ.dat")));
    // The restored file takes the time the server announced, even though the other local files are
    // newer.
    EXPECT_EQ(QFileInfo(slozka.soubor(QStringLiteral("VAT rates/CZ.dat"))).lastModified(), kStary);
}

// Runs twice: with zkraceno the HEAD length exceeds the body, and without it every file is
// replaced by an HTML error page. Folder snapshots taken before and after must match in both
// content and times.
TEST(PotrebneSoubory, TruncatedOrGarbledDownloadNeverReplacesAGoodFile) {
    for (const bool zkraceno : {true, false}) {
        Server s;
        TempData slozka;
        naplnit(slozka, kStary);
        // Every file newer on the server, each download broken: cut short, or an error page.
        s.casy = casy(kNovy.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        s.zkraceno = zkraceno;
        if (!zkraceno)
            for (const QString& soubor : ps::seznam())
                s.nahrady[soubor.toStdString()] = "<html>502 Bad Gateway</html>";
        const TempData::Snimek pred = slozka.snimek();
        ScriptedUzivatel uzivatel;
        auto servery = s.servery();
        EXPECT_TRUE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
        const TempData::Snimek po = slozka.snimek();
        EXPECT_TRUE(po.obsah == pred.obsah) << zkraceno;
        EXPECT_TRUE(po.casy == pred.casy) << zkraceno;
        // An older copy stays without a question.
        EXPECT_TRUE(uzivatel.zpravy().isEmpty());
        // Five GETs of one file per run mean each broken download is tried five times before the
        // old copy is kept.
        EXPECT_EQ(s.dotazy.count(QStringLiteral("GET /aktualizace/kalamarnik/tips.xml")), 5);
    }
}

// overit_obsah returns an empty QString when content fits the named file and a non-empty message
// otherwise. Every real file passes, and each sample below is rejected for its file type.
TEST(PotrebneSoubory, ContentMustBeTheFileItClaimsToBe) {
    for (const QString& s : ps::seznam())
        EXPECT_EQ(ps::overit_obsah(s, obsah_programu(s)), QString()) << s.toStdString();
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("tips.xml"), "<tips><tip>").isEmpty());
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("OpenSans-Regular.ttf"), "<html></html>").isEmpty());
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("currencies.dat"), "<html>\n</html>").isEmpty());
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("VAT rates/CZ.dat"), "21\nnic\n").isEmpty());
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("banks/CZ.dat"), "").isEmpty());
    EXPECT_FALSE(ps::overit_obsah(QStringLiteral("languages/documents/cs.ini"), "cs=Čeština\n").isEmpty());
}

// The inner scope destroys the server before use, so its port refuses connections. With every file
// present the start goes on silently; after tips.xml is removed, the check fails with a single
// message.
TEST(PotrebneSoubory, WithoutNetworkAStartWithEveryFileGoesOnAndAMissingFileStopsIt) {
    int port = 0;
    {
        TestovaciServer zavreny([](httplib::Server&) {});
        port = zavreny.port();
    }
    const QString nikdo = QStringLiteral("http://127.0.0.1:%1").arg(port);
    TempData slozka;
    naplnit(slozka, kStary);
    ScriptedUzivatel uzivatel;
    Tservery_aktualizace servery(nikdo, nikdo);
    EXPECT_TRUE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());

    QFile::remove(slozka.soubor(QStringLiteral("tips.xml")));
    EXPECT_FALSE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].text, QStringLiteral("Chybí potřebný soubor. Nepodařilo se jej stáhnout."));
}

// A hundred refusals outlast every attempt. The first queued answer, Ano, starts a second round
// and Ne ends it, so ten GETs are two rounds of five.
TEST(PotrebneSoubory, MissingFileThatCannotBeFetchedAsksAndNoStopsTheStart) {
    Server s;
    TempData slozka;
    naplnit(slozka, kStary);
    QFile::remove(slozka.soubor(QStringLiteral("tips.xml")));
    // Times that are no times, and more of them than files: only the missing file is fetched.
    s.casy = casy(QStringLiteral("včera"), 20);
    s.chyby["/aktualizace/kalamarnik/tips.xml"] = 100;
    ScriptedUzivatel uzivatel;
    uzivatel.odpovedet(QStringLiteral("Ano"));
    uzivatel.odpovedet(QStringLiteral("Ne"));
    auto servery = s.servery();
    EXPECT_FALSE(kal::Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel, rychle()));
    ASSERT_EQ(uzivatel.zpravy().size(), 2);
    EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Stahování potřebných souborů"));
    // Five attempts, then five more after Yes.
    EXPECT_EQ(s.dotazy.count(QStringLiteral("GET /aktualizace/kalamarnik/tips.xml")), 10);
}

// The version file has the version on its first line and 64 hex characters on the second, giving a
// 32-byte hash: each "aa" pair decodes to 0xaa. A second line that is not hex leaves the hash
// empty but still yields a result. The comparisons show a version one digit shorter counting as if
// it ended in 0, and 1 of 3 shown as 33%.
TEST(Aktualizace, VersionFileAndVersions) {
    const auto v = akt::precist_verzi("2612140\n" + QByteArray(64, 'a') + "\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->verze, QStringLiteral("2612140"));
    EXPECT_EQ(v->sha256, QByteArray(32, '\xaa'));
    EXPECT_FALSE(akt::precist_verzi("<html>404</html>"));
    EXPECT_FALSE(akt::precist_verzi(""));
    EXPECT_TRUE(akt::precist_verzi("2612140\nnic")->sha256.isEmpty());
    EXPECT_LT(akt::porovnat_verze(QStringLiteral("261213"), QStringLiteral("2612131")), 0);
    EXPECT_EQ(akt::porovnat_verze(QStringLiteral("261213"), QStringLiteral("2612130")), 0);
    EXPECT_GT(akt::porovnat_verze(QStringLiteral("1508181"), QStringLiteral("1508180")), 0);
    EXPECT_TRUE(akt::spravovano_systemem(QStringLiteral("/usr/bin/kalamarnik")));
    EXPECT_FALSE(akt::spravovano_systemem(QStringLiteral("/home/jana/kalamarnik/kalamarnik")));
    EXPECT_EQ(akt::titulek_prubehu(1, 3), QStringLiteral("Kalamarnik (stahování nové verze: 33%)"));
}

// Without their own hosts, both update hosts are the synchronisation service, prepnout stays on
// it, and its certificate file is used. Once both hosts are set, prepnout moves to the second host
// and no certificate is passed.
TEST(Aktualizace, HostsNotSetAreTheSynchronisationService) {
    kal::Tadresy_sluzeb sluzby;
    sluzby.synchronizace = QStringLiteral("https://sync.example:8443/");
    sluzby.synchronizace_certifikat = QStringLiteral("/etc/ca.pem");
    kal::Tservery_aktualizace vychozi(sluzby);
    EXPECT_EQ(vychozi.adresa(akt::kCestaVerze), QStringLiteral("https://sync.example:8443/verze/kalamarnik.txt"));
    vychozi.prepnout();
    EXPECT_EQ(vychozi.adresa(akt::kCestaVerze), QStringLiteral("https://sync.example:8443/verze/kalamarnik.txt"));
    EXPECT_EQ(vychozi.certifikaty(), QStringLiteral("/etc/ca.pem"));
    sluzby.aktualizace_1 = QStringLiteral("https://a.example");
    sluzby.aktualizace_2 = QStringLiteral("https://b.example");
    kal::Tservery_aktualizace nastavene(sluzby);
    EXPECT_EQ(nastavene.adresa(akt::kCestaVerze), QStringLiteral("https://a.example/verze/kalamarnik.txt"));
    EXPECT_TRUE(nastavene.certifikaty().isEmpty()); // the service's authority is not a stranger's
    nastavene.prepnout();
    EXPECT_EQ(nastavene.adresa(akt::kCestaVerze), QStringLiteral("https://b.example/verze/kalamarnik.txt"));
}

// Captures what the hotovo callback reports; index starts at -1 so an unreported result stays
// visible.
struct Kontrola {
    ScriptedUzivatel uzivatel;
    Tkontrola_verze::Stav stav = Tkontrola_verze::Stav::nezjisteno;
    std::optional<Tnova_verze> nova;
    int index = -1;
    // k is local and destroyed when spustit returns, so the assertions rely on hotovo having fired
    // before that.
    void spustit(Server& s, const QString& verze_programu) {
        Tkontrola_verze k(verze_programu, s.servery(), uzivatel, 100);
        k.hotovo = [this](Tkontrola_verze::Stav st, const std::optional<Tnova_verze>& n, int i) {
            stav = st;
            nova = n;
            index = i;
        };
        k.spustit();
    }
};

// A newer version, the same version and text that is no version file; only the newer case carries
// a Tnova_verze, and none of them shows a message.
TEST(Aktualizace, VersionCheckStates) {
    const std::string otisk(64, 'b');
    const struct {
        std::string soubor;
        Tkontrola_verze::Stav stav;
    } pripady[] = {
        {"1508181\n" + otisk, Tkontrola_verze::Stav::novejsi},
        {"1508180\n" + otisk, Tkontrola_verze::Stav::aktualni},
        {"nová verze", Tkontrola_verze::Stav::selhalo},
    };
    for (const auto& p : pripady) {
        Server s;
        s.verze = p.soubor;
        Kontrola k;
        k.spustit(s, QStringLiteral("1508180"));
        EXPECT_EQ(k.stav, p.stav) << p.soubor;
        EXPECT_EQ(k.nova.has_value(), p.stav == Tkontrola_verze::Stav::novejsi);
        EXPECT_TRUE(k.uzivatel.zpravy().isEmpty());
    }
}

TEST(Aktualizace, VersionCheckSwitchesHostsThenAsks) {
    Server s;
    // The version line has no hash line here; the cases expect aktualni once it finally comes
    // through.
    s.verze = "1508180";
    s.chyby["/verze/kalamarnik.txt"] = 5;
    Kontrola k;
    k.uzivatel.odpovedet(QStringLiteral("Ano"));
    k.spustit(s, QStringLiteral("1508180"));
    // Four silent retries switching hosts, the question, then the answer.
    EXPECT_EQ(s.dotazy.size(), 6);
    ASSERT_EQ(k.uzivatel.zpravy().size(), 1);
    EXPECT_EQ(k.uzivatel.zpravy()[0].text,
              QStringLiteral("Nepodařilo se zjistit novou verzi. Přeješ si to zkusit znovu?"));
    EXPECT_EQ(k.stav, Tkontrola_verze::Stav::aktualni);
    EXPECT_EQ(k.index, 0);

    // No answer is queued for the question, and a hundred refusals outlast every retry; the case
    // expects selhalo.
    Server s2;
    s2.chyby["/verze/kalamarnik.txt"] = 100;
    Kontrola ne;
    ne.spustit(s2, QStringLiteral("1508180"));
    EXPECT_EQ(ne.stav, Tkontrola_verze::Stav::selhalo);
}

struct Stazeni {
    ScriptedUzivatel uzivatel;
    QStringList titulky;
    bool hotovo = false;
    bool stazeno = false;
    // titulek keeps only changes, so repeated progress titles appear once. hotovo records both
    // that the job ended and whether it succeeded.
    void spustit(Server& s, const QByteArray& otisk, const QString& cil) {
        Taktualizace a({QStringLiteral("1508181"), otisk}, s.servery(), cil, uzivatel, {1000, 5000});
        a.titulek = [this](const QString& t) {
            if (titulky.isEmpty() || titulky.back() != t)
                titulky << t;
        };
        a.konci = [] { return false; };
        a.hotovo = [this](bool ok) {
            hotovo = true;
            stazeno = ok;
        };
        a.spustit();
    }
};

// A 100000-byte body with its real SHA-256 must be written whole to cil. Titles must start at 0%,
// pass 100% and end with kTitulekStazeno.
TEST(Aktualizace, NewerVersionWithTheRightHashIsArmed) {
    Server s;
    s.program = std::string(100000, 'k');
    TempData slozka;
    const QString cil = slozka.soubor(QStringLiteral("Kalamarnik.tmp"));
    Stazeni st;
    st.spustit(s, QCryptographicHash::hash(QByteArray::fromStdString(s.program), QCryptographicHash::Sha256), cil);
    EXPECT_TRUE(st.stazeno);
    EXPECT_EQ(slozka.cist(QStringLiteral("Kalamarnik.tmp")), QByteArray::fromStdString(s.program));
    ASSERT_GE(st.titulky.size(), 2);
    EXPECT_EQ(st.titulky.front(), QStringLiteral("Kalamarnik (stahování nové verze: 0%)"));
    EXPECT_TRUE(st.titulky.contains(QStringLiteral("Kalamarnik (stahování nové verze: 100%)")));
    EXPECT_EQ(st.titulky.back(), akt::kTitulekStazeno);
    EXPECT_TRUE(st.uzivatel.zpravy().isEmpty());
}

// The target already holds leftover bytes. A hash that cannot match must leave no file, show one
// message in the Aktualizace window and restore kTitulek.
TEST(Aktualizace, WrongHashIsDeletedAndSaid) {
    Server s;
    TempData slozka;
    const QString cil = slozka.zapsat(QStringLiteral("Kalamarnik.tmp"), "stary zbytek");
    Stazeni st;
    st.spustit(s, QByteArray(32, '\x01'), cil);
    EXPECT_TRUE(st.hotovo);
    EXPECT_FALSE(st.stazeno);
    EXPECT_FALSE(QFile::exists(cil));
    ASSERT_EQ(st.uzivatel.zpravy().size(), 1);
    EXPECT_EQ(st.uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Aktualizace"));
    EXPECT_EQ(st.titulky.back(), akt::kTitulek);
    // Not fetched again from the other host: a file that is not ours is no transfer failure.
    EXPECT_EQ(s.dotazy.count(QStringLiteral("GET program")), 1);
}

// Every HEAD announces ten bytes beyond the body, so each GET counts as a failed transfer. Five
// GETs then the retry question; with no answer queued, nothing is kept at cil.
TEST(Aktualizace, TruncatedDownloadRetriesThenAsksAndWritesNothing) {
    Server s;
    s.zkraceno = true;
    TempData slozka;
    const QString cil = slozka.soubor(QStringLiteral("Kalamarnik.tmp"));
    Stazeni st;
    st.spustit(s, QCryptographicHash::hash(QByteArray::fromStdString(s.program), QCryptographicHash::Sha256), cil);
    EXPECT_FALSE(st.stazeno);
    EXPECT_FALSE(QFile::exists(cil));
    EXPECT_EQ(s.dotazy.count(QStringLiteral("GET program")), 5);
    ASSERT_EQ(st.uzivatel.zpravy().size(), 1);
    EXPECT_EQ(st.uzivatel.zpravy()[0].text,
              QStringLiteral("Nepodařilo se stáhnout novou verzi. Přeješ si to zkusit znovu?"));
}

} // namespace
