/*
 * Tests the synchronisation service end to end over HTTP on a loopback port, followed by tests for
 * the SQLite store's transactions and the update-file routes. The fixture builds a scratch SQLite
 * store holding one account with one granted company, and a TSluzba whose clock reads m_ted. It
 * attaches the service to an httplib server that listens on its own thread. Its helpers send every
 * request with the account's credentials: nahrat uploads, kontrola lists what the service keeps
 * and stahnout fetches full records. Each test then drives the service only through these
 * endpoints, moving the clock where a rule depends on the day.
 */
#include "Sluzba.h"
#include "Aktualizace.h"
#include "Casy.h"
#include "Hesla.h"
#include "UlozisteSQLite.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <atomic>
#include <fstream>
#include <thread>

namespace kal::server {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kEmail = "ucetni@example.cz";
constexpr const char* kFirma = "CZ12345678";

// The service on a loopback port with a store in a scratch folder and a clock the test sets.
class Sluzba : public ::testing::Test {
protected:
    // Order matters here: the account and grant exist before the service starts, and the port is
    // bound before the thread starts listening, so m_port is valid as soon as SetUp returns.
    void SetUp() override {
        ASSERT_TRUE(m_slozka.isValid());
        m_uloziste = std::make_unique<TUloziste_SQLite>(m_slozka.filePath(QStringLiteral("s.sqlite")).toStdString());
        m_uloziste->ulozit_ucet(novy_ucet(kEmail, digest_hesla("tajneheslo"), 1000));
        m_uloziste->povolit_firmu(kEmail, {kFirma, "Alfa s.r.o."});
        Tnastaveni_sluzby n;
        // The clock is read on server threads while tests change it, which is why m_ted is atomic.
        n.ted = [this] { return m_ted.load(); };
        m_sluzba = std::make_unique<TSluzba>(*m_uloziste, n);
        m_sluzba->Pripojit(m_server);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop, so it runs on its own thread and TearDown joins it.
        m_vlakno = std::thread([this] { m_server.listen_after_bind(); });
    }
    void TearDown() override {
        // stop makes listen_after_bind return. Without it the join would hang.
        m_server.stop();
        if (m_vlakno.joinable())
            m_vlakno.join();
    }

    // Prepends the account, password digest and company to the given fields. A fresh client per
    // call keeps requests independent of each other.
    httplib::Result odeslat(const std::string& cesta, httplib::MultipartFormDataItems pole,
                            const std::string& heslo = digest_hesla("tajneheslo")) {
        pole.insert(pole.begin(), {{"email", kEmail, "", ""}, {"heslo", heslo, "", ""}, {"firma", kFirma, "", ""}});
        httplib::Client c("127.0.0.1", m_port);
        return c.Post(cesta.c_str(), pole);
    }
    // Records a test failure if there is no answer or a status other than 200, and returns an
    // empty body then, so the caller goes on and its own checks report the rest.
    std::string telo(const std::string& cesta, httplib::MultipartFormDataItems pole = {}) {
        auto r = odeslat(cesta, std::move(pole));
        EXPECT_TRUE(r);
        EXPECT_EQ(r ? r->status : 0, 200) << (r ? r->body : std::string());
        return r ? r->body : std::string();
    }
    json kontrola() { return json::parse(telo("/ex/kontrola.php")); }
    // Images travel as their own form parts, and the JSON text goes in the "data" field.
    void nahrat(const json& data, httplib::MultipartFormDataItems obrazky = {}) {
        obrazky.push_back({"data", data.dump(), "", ""});
        telo("/ex/nahrani.php", obrazky);
    }
    json stahnout(const json& pozadavek) {
        return json::parse(telo("/ex/stazeni.php", {{"data", pozadavek.dump(), "", ""}}));
    }

    // Declared first, so it is destroyed last, after the store has closed its file inside it.
    QTemporaryDir m_slozka;
    std::unique_ptr<TUloziste_SQLite> m_uloziste;
    std::unique_ptr<TSluzba> m_sluzba;
    std::atomic<std::time_t> m_ted{1772366400}; // 2026-03-01 12:00 UTC
    // Declared after the service and the store, so it is destroyed before them and no handler can
    // run on a destroyed service.
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_vlakno;
};

// An invoice is keyed by its direction and number. The other fields are the minimum the service
// stores.
json faktura(const std::string& cislo, const std::string& datum, const std::string& popis = "Služby") {
    return json{{"smer", "customer"}, {"typ", "standard"}, {"popis", popis}, {"cislo", cislo}, {"datum", datum}};
}

TEST_F(Sluzba, LoginListsTheCompaniesAndCountsFailedAttemptsUntilMidnight) {
    const auto prihlasit = [this](const std::string& heslo) {
        auto r = odeslat("/ex/externi_prihlaseni.php", {}, heslo);
        return r ? r->body : std::string("no answer");
    };
    EXPECT_EQ(json::parse(prihlasit(digest_hesla("tajneheslo"))),
              json::parse(R"({"firmy":[{"ID":"CZ12345678","nazev":"Alfa s.r.o."}]})"));
    // Each wrong password answers with the attempts left, counting down from four.
    for (const char* zbyva : {"4", "3", "2", "1", "0"})
        EXPECT_EQ(prihlasit(digest_hesla("spatne")), zbyva);
    // Used up: even the right password is refused today, and so are the other requests.
    EXPECT_EQ(prihlasit(digest_hesla("tajneheslo")), "-");
    // Once the attempts are used up, every other endpoint refuses the account with 403 as well.
    EXPECT_EQ(odeslat("/ex/kontrola.php", {})->status, 403);

    // Moving the clock a full day forward passes midnight, so the count starts again and the right
    // password works.
    m_ted += 24 * 3600;
    EXPECT_EQ(json::parse(prihlasit(digest_hesla("tajneheslo")))["firmy"].size(), 1u);
    // An unknown account is answered as a wrong password, so accounts cannot be told from the answers.
    httplib::Client c("127.0.0.1", m_port);
    const auto r = c.Post("/ex/externi_prihlaseni.php",
                          httplib::MultipartFormDataItems{{"email", "nikdo@example.cz", "", ""},
                                                          {"heslo", digest_hesla("tajneheslo"), "", ""}});
    // "4" is what a first wrong password gets, so an unknown account cannot be told from a known
    // one.
    EXPECT_EQ(r->body, "4");
}

TEST_F(Sluzba, ACompanyNotGrantedToTheAccountIsRefused) {
    httplib::Client c("127.0.0.1", m_port);
    const auto r = c.Post("/ex/kontrola.php", httplib::MultipartFormDataItems{
                                                  {"email", kEmail, "", ""},
                                                  {"heslo", digest_hesla("tajneheslo"), "", ""},
                                                  {"firma", "CZ99999999", "", ""},
                                              });
    // The password is right, but the company was not granted to this account, so 403.
    EXPECT_EQ(r->status, 403);
}

TEST_F(Sluzba, UploadedRecordsAreListedByTheCheckAndServedByTheDownload) {
    const json partner = {{"ID", "Beta a.s."}, {"email", "b@example.cz"}, {"datum", "2026-03-01 10:00:00"}};
    nahrat({{"faktury",
             {faktura("0001", "2026-03-01 10:00:00", "Řádek 1\nŘádek 2"), faktura("0002", "2026-03-01 10:05:00")}},
            {"pokladni_doklady", {{{"smer", "in"}, {"cislo", "P1"}, {"datum", "2026-03-01 10:06:00"}}}},
            {"firmy", {{{"ID", "Beta a.s."}, {"nazev", "Beta a.s."}, {"datum", "2026-03-01 10:00:00"}}}},
            {"partneri", {partner}},
            {"nastaveni", {{"nazev", "Alfa nová s.r.o."}, {"datum", "2026-03-01 10:07:00"}}},
            {"nastaveni_uctu", {{"tykani", "1"}, {"datum", "2026-03-01 10:08:00"}}}});

    const json k = kontrola();
    ASSERT_EQ(k["faktury"].size(), 2u);
    // The check lists only each invoice's key, its change time, the synchronisation time (the
    // service's clock) and its deletion time, not the full record.
    EXPECT_EQ(k["faktury"][0], json::parse(R"({"smer":"customer","cislo":"0001","datum":"2026-03-01 10:00:00",
        "datum_synchronizace":")" + cas_z(m_ted) +
                                           R"(","smazana":null})"));
    // Cash documents report their deletion under "smazan", while invoices use "smazana".
    EXPECT_EQ(k["pokladni_doklady"][0]["smazan"], nullptr);
    EXPECT_EQ(k["firmy"][0]["ID"], "Beta a.s.");
    EXPECT_EQ(k["partneri"][0]["datum"], "2026-03-01 10:00:00");
    EXPECT_EQ(k["nastaveni"]["datum"], "2026-03-01 10:07:00");
    // No logo was uploaded, so it is reported as null.
    EXPECT_EQ(k["nastaveni"]["logo"], nullptr);
    EXPECT_EQ(k["nastaveni_uctu"]["datum"], "2026-03-01 10:08:00");
    std::vector<std::string> klice;
    for (const auto& [klic, hodnota] : k.items())
        klice.push_back(klic);
    // With ordered_json the key order of the answer is kept, and it follows the service's own
    // order, not the order of the upload.
    EXPECT_EQ(klice, (std::vector<std::string>{"faktury", "nastaveni", "firmy", "partneri", "pokladni_doklady",
                                               "nastaveni_uctu"}));

    // The download returns only the records it asks for. The supplier invoice was never uploaded,
    // and firmy and cash documents are not requested, so those come back empty.
    const json s =
        stahnout({{"faktury", {{{"smer", "customer"}, {"cislo", "0001"}}, {{"smer", "supplier"}, {"cislo", "0001"}}}},
                  {"partneri", {{{"ID", "Beta a.s."}}}},
                  {"nastaveni", json::object()},
                  {"nastaveni_uctu", json::object()}});
    ASSERT_EQ(s["faktury"].size(), 1u);
    EXPECT_EQ(s["faktury"][0]["popis"], "Řádek 1\nŘádek 2");
    // The service fills this field with "0" even though the upload did not include it.
    EXPECT_EQ(s["faktury"][0]["automaticky_odeslat"], "0");
    EXPECT_EQ(s["partneri"][0], partner);
    EXPECT_TRUE(s["firmy"].empty());
    EXPECT_TRUE(s["pokladni_doklady"].empty());
    EXPECT_EQ(s["nastaveni"]["nazev"], "Alfa nová s.r.o.");
    EXPECT_EQ(s["nastaveni_uctu"]["tykani"], "1");

    // The login names the company as its settings call it.
    EXPECT_EQ(json::parse(telo("/ex/externi_prihlaseni.php"))["firmy"][0]["nazev"], "Alfa nová s.r.o.");
}

TEST_F(Sluzba, TheLaterChangeWinsAndADeletionFollowsTheSameClock) {
    nahrat({{"faktury", {faktura("0001", "2026-03-01 10:00:00", "A")}}});
    // A computer that changed the invoice earlier sends it late: the kept version is newer and stays.
    nahrat({{"faktury", {faktura("0001", "2026-03-01 09:00:00", "B")}}});
    // The kept version is newer, so the late upload is dropped and "A" is still served.
    EXPECT_EQ(stahnout({{"faktury", {{{"smer", "customer"}, {"cislo", "0001"}}}}})["faktury"][0]["popis"], "A");

    // A deletion older than the last change is refused.
    nahrat(
        {{"smazane_faktury", {{{"smer", "customer"}, {"cislo", "0001"}, {"datum_smazani", "2026-03-01 09:30:00"}}}}});
    EXPECT_EQ(kontrola()["faktury"][0]["smazana"], nullptr);

    nahrat(
        {{"smazane_faktury", {{{"smer", "customer"}, {"cislo", "0001"}, {"datum_smazani", "2026-03-01 11:00:00"}}}}});
    EXPECT_EQ(kontrola()["faktury"][0]["smazana"], "2026-03-01 11:00:00");
    // A deleted record is still listed by the check but is no longer served by the download.
    EXPECT_TRUE(stahnout({{"faktury", {{{"smer", "customer"}, {"cislo", "0001"}}}}})["faktury"].empty());

    // Changed after the deletion on another computer: it lives again.
    nahrat({{"faktury", {faktura("0001", "2026-03-01 11:30:00", "C")}}});
    // The deletion is cleared because the change is later than it.
    EXPECT_EQ(kontrola()["faktury"][0]["smazana"], nullptr);
    EXPECT_EQ(stahnout({{"faktury", {{{"smer", "customer"}, {"cislo", "0001"}}}}})["faktury"][0]["popis"], "C");
}

TEST_F(Sluzba, ImagesAreKeptUnderTheirTypeAndTheirRemovalIsReported) {
    const std::string png("\x89PNG\r\n\x1a\nobrazek", 15);
    nahrat({{"logo_datum", "2026-03-01 10:00:00"}}, {{"logo", png, "logo.png", "application/octet-stream"}});
    nahrat({{"podpis_datum", "2026-03-01 10:00:00"}}, {{"podpis", "<svg/>", "../../podpis.svg", "image/svg+xml"}});
    json n = kontrola()["nastaveni"];
    EXPECT_EQ(n["logo"], "2026-03-01 10:00:00");
    EXPECT_EQ(n["smazat_logo"], "0");
    EXPECT_EQ(n["podpis"], nullptr); // a type the program cannot store is refused
    auto r = odeslat("/ex/stazeni_loga.php", {{"data", "{}", "", ""}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, png);
    // The type is set by the service, not taken from the upload's application/octet-stream.
    EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(odeslat("/ex/stazeni_podpisu.php", {{"data", "{}", "", ""}})->status, 404);

    // The deletion time becomes the logo's time, so other computers see a change and, through
    // smazat_logo "1", know to delete theirs.
    nahrat({{"smazat_logo", "2026-03-01 11:00:00"}});
    n = kontrola()["nastaveni"];
    EXPECT_EQ(n["logo"], "2026-03-01 11:00:00");
    EXPECT_EQ(n["smazat_logo"], "1");
    EXPECT_EQ(odeslat("/ex/stazeni_loga.php", {{"data", "{}", "", ""}})->status, 404);
}

TEST_F(Sluzba, MalformedInputIsRefusedOrSkippedAndNeverBreaksTheStore) {
    // Text that is not JSON and a request with no "data" field both fail the whole request with
    // 400.
    EXPECT_EQ(odeslat("/ex/nahrani.php", {{"data", "{nejson", "", ""}})->status, 400);
    EXPECT_EQ(odeslat("/ex/nahrani.php", {})->status, 400);
    // Hostile identifiers are data like any other; bad dates, directions and keys skip only their record.
    const std::string zaludne = "x'); DROP TABLE zaznamy; --";
    // Of the seven invoices, only the hostile number and "0005" are valid. The bad date, the empty
    // and newline-ended numbers, the unknown direction and the non-object are skipped one by one,
    // and a non-array for partners skips just that section.
    nahrat({{"faktury",
             {faktura(zaludne, "2026-03-01 10:00:00"), faktura("0002", "včera"), faktura("", "2026-03-01 10:00:00"),
              faktura("0003\n", "2026-03-01 10:00:00"),
              json{{"smer", "nikam"}, {"cislo", "4"}, {"datum", "2026-03-01 10:00:00"}}, json("text"),
              faktura("0005", "2026-03-01 10:00:00")}},
            {"partneri", "ne pole"}});
    const json k = kontrola();
    ASSERT_EQ(k["faktury"].size(), 2u);
    // "0005" is listed before the hostile number, which begins with 'x'.
    EXPECT_EQ(k["faktury"][0]["cislo"], "0005");
    EXPECT_EQ(k["faktury"][1]["cislo"], zaludne);
    // The earlier records were written, so a malformed section did not roll back the rest of the
    // upload.
    EXPECT_TRUE(k["partneri"].empty());
}

TEST_F(Sluzba, TheUploadTextWithEscapedLineFeedsIsRead) {
    // The program writes each line feed of its JSON text as backslash and n.
    const std::string data =
        "{\\n\"faktury\": [\\n" + faktura("0001", "2026-03-01 10:00:00", "a\nb").dump() + "\\n]\\n}";
    telo("/ex/nahrani.php", {{"data", data, "", ""}});
    // The description still comes back with a real line feed after the text's escaped line feeds
    // are read.
    EXPECT_EQ(stahnout({{"faktury", {{{"smer", "customer"}, {"cislo", "0001"}}}}})["faktury"][0]["popis"], "a\nb");
}

TEST_F(Sluzba, UsageReportsAreKeptWithoutAnAccount) {
    httplib::Client c("127.0.0.1", m_port);
    // The email and password are empty, yet the report is accepted. Both rows are stored,
    // including the one with "bezi" at "0".
    const auto r = c.Post(
        "/ex/statistika_z_programu.php",
        httplib::MultipartFormDataItems{
            {"email", "", "", ""},
            {"heslo", "", "", ""},
            {"firma", kFirma, "", ""},
            {"pocitac", "PC", "", ""},
            {"pocitac_ID", "deska|cpu|1", "", ""},
            {"data",
             R"({"statistika":[{"zeme":"CZ","IC":"12345678","bezi":"1"},{"zeme":"CZ","IC":"12345678","bezi":"0"}]})",
             "", ""}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(m_uloziste->pocet_statistik(), 2);
}

TEST(UlozisteSQLite, ATransactionNotConfirmedLeavesNothing) {
    QTemporaryDir slozka;
    TUloziste_SQLite u(slozka.filePath(QStringLiteral("s.sqlite")).toStdString());
    {
        auto t = u.zacit();
        t->zapsat(Tradek{"CZ1", "faktury", "customer", "1", "{}", {}, "2026-03-01 10:00:00", {}, {}});
    } // the request died before the end of its upload
    EXPECT_TRUE(u.radky("CZ1", "faktury").empty());
    auto t = u.zacit();
    t->zapsat(Tradek{"CZ1", "faktury", "customer", "1", "{}", {}, "2026-03-01 10:00:00", {}, {}});
    // Only after potvrdit is the row visible to radky.
    t->potvrdit();
    EXPECT_EQ(u.radky("CZ1", "faktury").size(), 1u);
}

TEST(Aktualizace, TheCheckAnswersEachFilesTimeAndTheFilesAreServedWithSpaces) {
    QTemporaryDir slozka;
    const std::filesystem::path koren = slozka.filePath(QStringLiteral("soubory")).toStdString();
    std::filesystem::create_directories(koren / "aktualizace/kalamarnik/VAT rates");
    std::ofstream(koren / "aktualizace/kalamarnik/VAT rates/CZ.dat") << "21\n12\n";
    std::ofstream(koren / "aktualizace/kalamarnik/currencies.dat") << "CZK\n";
    // This file is outside the served root, and the traversal request below must not reach it.
    std::ofstream(koren.parent_path() / "tajne.txt") << "x";
    const std::filesystem::file_time_type t = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(koren / "aktualizace/kalamarnik/VAT rates/CZ.dat", t);

    // The answer has one field per requested name, in order, and missing files and paths outside
    // the root get an empty field.
    const std::string casy = Casy_souboru(koren, "VAT rates/CZ.dat|chybi.dat|../../../tajne.txt|currencies.dat");
    const auto casti = QString::fromStdString(casy).split(u'|');
    ASSERT_EQ(casti.size(), 4);
    EXPECT_TRUE(je_cas(casti[0].toStdString()));
    EXPECT_TRUE(casti[1].isEmpty());
    EXPECT_TRUE(casti[2].isEmpty());
    EXPECT_TRUE(je_cas(casti[3].toStdString()));
    EXPECT_LT(casti[0], casti[3]);

    httplib::Server server;
    ASSERT_TRUE(Pripojit_aktualizace(server, koren));
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread v([&] { server.listen_after_bind(); });
    httplib::Client c("127.0.0.1", port);
    // %20 is decoded to the space in the folder name.
    const auto get = c.Get("/aktualizace/kalamarnik/VAT%20rates/CZ.dat");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->body, "21\n12\n");
    const auto head = c.Head("/aktualizace/kalamarnik/VAT%20rates/CZ.dat");
    ASSERT_TRUE(head);
    // HEAD reports the size without a body: "21\n12\n" is six bytes.
    EXPECT_EQ(head->get_header_value("Content-Length"), "6");
    const auto post = c.Post("/aktualizace/kalamarnik/kontrola.php",
                             httplib::MultipartFormDataItems{{"soubory", "VAT rates/CZ.dat|chybi.dat", "", ""}});
    ASSERT_TRUE(post);
    // The POST form gives the same answer as Casy_souboru, with an empty field after the last '|'
    // for the missing file.
    EXPECT_EQ(post->body, casti[0].toStdString() + "|");
    // A path that climbs out of the root is never served, whatever status comes instead.
    EXPECT_NE(c.Get("/aktualizace/kalamarnik/../../../tajne.txt")->status, 200);
    server.stop();
    v.join();
}

} // namespace
} // namespace kal::server
