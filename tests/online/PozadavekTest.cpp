/*
 * Checks the HTTP client and the retrying request wrapper against local servers that each test
 * starts for itself. Nespolehlivy answers 500 a set number of times before it succeeds. Dotazy
 * takes the place of the question put to the user once the silent retries run out, and it scripts
 * the answers. limity reads back the connect and read time-outs of each attempt, so a test can
 * compare the whole time-out schedule. Slow or cancelled requests run under std::async, so a test
 * can bound its wait instead of hanging.
 */
#include "TestovaciServer.h"

#include "online/HttpKlient.h"
#include "online/OpakovanyPozadavek.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <future>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::THttp_klient;
using kal::THttp_odpoved;
using kal::THttp_pozadavek;
using kal::TOpakovany_pozadavek;
using kal::TPravidla_opakovani;
using kal::test::TestovaciServer;

namespace {

// Only the URL is set; the accepted statuses and every other field keep the request's defaults.
THttp_pozadavek get(const QString& url) {
    THttp_pozadavek p;
    p.url = url;
    return p;
}

// Answers 500 to the first `chyby` requests, then "ok".
struct Nespolehlivy {
    // Atomic because the server's handler thread increments it while the test thread reads it.
    std::atomic_int pocet{0};
    // Declared before server, so it is initialised before the server and its handler exist.
    int chyby;
    TestovaciServer server;
    explicit Nespolehlivy(int chyby_)
        : chyby(chyby_), server([this](httplib::Server& s) {
              s.Get("/data", [this](const httplib::Request&, httplib::Response& o) {
                  // The old count is compared: with chyby = 1 the first request (0 < 1) gets 500
                  // and the second (1 < 1 is false) gets "ok".
                  if (pocet++ < chyby)
                      o.status = 500;
                  else
                      o.set_content("ok", "text/plain");
              });
          }) {}
    THttp_pozadavek pozadavek() const { return get(server.adresa() + QStringLiteral("/data")); }
};

// Records the retry questions and answers them from a list (No once the list is used up).
struct Dotazy {
    QStringList texty;
    std::vector<bool> odpovedi;
    // The returned function holds this, so the Dotazy must outlive the request that calls it.
    TOpakovany_pozadavek::Dotaz dotaz() {
        return [this](const QString& konec, const QString& nazev) {
            texty << nazev + u'|' + konec;
            // The n-th question takes odpovedi[n - 1]. The size check comes first, so past the end
            // of the list the answer is No without indexing out of range. With odpovedi = {true}
            // the first question gets Yes and a second one gets No.
            const bool ano = texty.size() <= static_cast<qsizetype>(odpovedi.size()) && odpovedi[texty.size() - 1];
            return ano;
        };
    }
};

// Pairs are (connect, read) in attempt order, matching the Limity literals the tests expect.
std::vector<std::pair<int, int>> limity(const TOpakovany_pozadavek& p) {
    std::vector<std::pair<int, int>> v;
    for (const auto& pokus : p.pokusy())
        v.emplace_back(pokus.spojeni_ms, pokus.cteni_ms);
    return v;
}

using Limity = std::vector<std::pair<int, int>>;

} // namespace

// /stare only redirects and /nove records the User-Agent. A match therefore proves the header
// reached the redirected request, and konecna_url names where the request ended.
TEST(HttpKlient, SendsTheProgramsUserAgentAndFollowsRedirects) {
    std::string agent;
    TestovaciServer server([&](httplib::Server& s) {
        s.Get("/stare", [](const httplib::Request&, httplib::Response& o) { o.set_redirect("/nove"); });
        s.Get("/nove", [&](const httplib::Request& r, httplib::Response& o) {
            agent = r.get_header_value("User-Agent");
            o.set_content("tady", "text/plain");
        });
    });
    THttp_klient klient(1000, 1000);
    const THttp_pozadavek p = get(server.adresa() + QStringLiteral("/stare"));
    const THttp_odpoved o = klient.odeslat(p);
    EXPECT_TRUE(o.ok(p)) << o.chyba.toStdString();
    EXPECT_EQ(o.telo, "tady");
    EXPECT_EQ(agent, "Mozilla/5.0 (Windows NT 6.2; WOW64; rv:26.0) Gecko/20100101 Firefox/26.0");
    EXPECT_TRUE(o.konecna_url.endsWith(QStringLiteral("/nove")));
}

// The same 404 response fails ok() until 404 is listed in prijate_stavy; the status is reported
// either way.
TEST(HttpKlient, AnErrorStatusFailsUnlessTheRequestAcceptsIt) {
    TestovaciServer server([](httplib::Server& s) {
        s.Get("/chybi", [](const httplib::Request&, httplib::Response& o) {
            o.status = 404;
            o.set_content("{}", "application/json");
        });
    });
    THttp_klient klient(1000, 1000);
    THttp_pozadavek p = get(server.adresa() + QStringLiteral("/chybi"));
    EXPECT_FALSE(klient.odeslat(p).ok(p));
    p.prijate_stavy = {404};
    const THttp_odpoved o = klient.odeslat(p);
    EXPECT_TRUE(o.ok(p));
    EXPECT_EQ(o.stav, 404);
}

TEST(HttpKlient, RefusesAddressesThatAreNotHttp) {
    THttp_klient klient(1000, 1000);
    // A file URL, another scheme and a string with no scheme each fail with an error text, without
    // any server.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "nic"}) {
        const THttp_pozadavek p = get(QString::fromLatin1(url));
        const THttp_odpoved o = klient.odeslat(p);
        EXPECT_FALSE(o.ok(p)) << url;
        EXPECT_FALSE(o.chyba.isEmpty()) << url;
    }
}

// Each case gives the failures before success, the silent retries allowed and the expected
// (connect, read) of every attempt. The first pair is what the constructor gets. Each retry uses
// twice the failed attempt's connect time-out for both values, so 100 gives 200/200, then 400/400,
// then 800/800, whatever the first read time-out was.
TEST(OpakovanyPozadavek, RetriesSilentlyWithTimeOutsTwiceTheFailedConnectTimeOut) {
    struct Pripad {
        int chyby;
        int tiche;
        Limity ocekavane;
    };
    // With no more failures than silent retries, no question is asked; the case with 3 failures
    // and 4 retries succeeds on its fourth attempt.
    const Pripad pripady[] = {
        {0, 1, {{400, 300}}},
        {1, 1, {{400, 300}, {800, 800}}},
        {3, 4, {{100, 3000}, {200, 200}, {400, 400}, {800, 800}}},
    };
    for (const auto& [chyby, tiche, ocekavane] : pripady) {
        Nespolehlivy n(chyby);
        Dotazy d;
        // The expected schedule's first pair doubles as the constructor's time-outs.
        const int spojeni = ocekavane.front().first;
        const int cteni = ocekavane.front().second;
        TOpakovany_pozadavek p(spojeni, cteni, {tiche, 500, QStringLiteral("o se něco"), QStringLiteral("Test")},
                               d.dotaz());
        int nezdary = 0;
        // Called once per failed attempt, so it must end equal to the failure count.
        p.po_nezdaru = [&] { ++nezdary; };
        const auto o = p.odeslat(n.pozadavek());
        ASSERT_TRUE(o.has_value()) << chyby;
        EXPECT_EQ(nezdary, chyby);
        EXPECT_EQ(o->telo, "ok");
        EXPECT_EQ(limity(p), ocekavane) << chyby;
        EXPECT_TRUE(d.texty.isEmpty());
        EXPECT_FALSE(p.selhalo());
    }
}

// 1000 failures never run out here. The first attempt and one silent retry make two requests, then
// the question is answered No because the answer list is empty. pocet stays at 2 across the later
// call, which shows that the failure flag stops any further sending.
TEST(OpakovanyPozadavek, AsksAfterTheSilentRetriesAndNoSetsTheFailureFlag) {
    Nespolehlivy n(1000);
    Dotazy d;
    TOpakovany_pozadavek p(500, 500, {1, 30000, QStringLiteral("o se načíst údaje z ARESu"), QStringLiteral("ARES")},
                           d.dotaz());
    EXPECT_FALSE(p.odeslat(n.pozadavek()).has_value());
    EXPECT_TRUE(p.selhalo());
    // Recorded as the name, '|', then the ending text, both as passed to the constructor.
    EXPECT_EQ(d.texty, QStringList{QStringLiteral("ARES|o se načíst údaje z ARESu")});
    EXPECT_EQ(n.pocet.load(), 2);
    // The job skips whatever needed an answer: nothing more is sent.
    EXPECT_FALSE(p.odeslat(n.pozadavek()).has_value());
    EXPECT_EQ(n.pocet.load(), 2);
}

// Trace with 3 failures: 400/300 fails and the one silent retry at 800/800 fails. The question
// gets Yes, and the reset value gives 700/700, which fails as a fresh silent attempt. Its doubled
// 1400/1400 then gets "ok", after only one question.
TEST(OpakovanyPozadavek, YesStartsAgainWithTheResetTimeOutAndFreshSilentRetries) {
    Nespolehlivy n(3);
    Dotazy d;
    d.odpovedi = {true};
    TOpakovany_pozadavek p(400, 300, {1, 700, QStringLiteral("o se něco"), QStringLiteral("Test")}, d.dotaz());
    const auto o = p.odeslat(n.pozadavek());
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(d.texty.size(), 1);
    EXPECT_EQ(limity(p), (Limity{{400, 300}, {800, 800}, {700, 700}, {1400, 1400}}));
    EXPECT_FALSE(p.selhalo());
}

TEST(OpakovanyPozadavek, AServerThatNeverAnswersRunsIntoTheReadTimeOut) {
    // The handler reaches server by reference; it only runs once the server is constructed and
    // listening.
    TestovaciServer server([&](httplib::Server& s) {
        s.Get("/ticho", [&](const httplib::Request&, httplib::Response& o) {
            // Waits until the test ends; the client must give up first.
            server.cekat(30000);
            o.set_content("pozde", "text/plain");
        });
    });
    Dotazy d;
    // Runs on its own thread so that a hang shows up as a timed-out future after 20 s instead of
    // stalling the suite.
    auto beh = std::async(std::launch::async, [&] {
        TOpakovany_pozadavek p(300, 300, {1, 300, QStringLiteral("o se něco"), QStringLiteral("Test")}, d.dotaz());
        const auto o = p.odeslat(get(server.adresa() + QStringLiteral("/ticho")));
        return std::make_pair(o.has_value(), p.pokusy());
    });
    ASSERT_EQ(beh.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the request hangs";
    const auto [ok, pokusy] = beh.get();
    EXPECT_FALSE(ok);
    // The first attempt plus one silent retry, both ending on the 300 ms read time-out; the
    // question after them gets No.
    ASSERT_EQ(pokusy.size(), 2u);
    EXPECT_EQ(pokusy[0].chyba, QStringLiteral("Server neodpověděl včas."));
    EXPECT_EQ(d.texty.size(), 1);
}

TEST(OpakovanyPozadavek, CancellingStopsAWaitingRequestWithoutAQuestion) {
    TestovaciServer server([&](httplib::Server& s) {
        s.Get("/ticho", [&](const httplib::Request&, httplib::Response& o) {
            server.cekat(30000);
            o.set_content("pozde", "text/plain");
        });
    });
    std::atomic_bool zrusit{false};
    Dotazy d;
    // With 30 s time-outs, only the flag can end this request within the 20 s wait.
    auto beh = std::async(std::launch::async, [&] {
        TOpakovany_pozadavek p(30000, 30000, {1, 30000, QStringLiteral("o se něco"), QStringLiteral("Test")}, d.dotaz(),
                               &zrusit);
        return p.odeslat(get(server.adresa() + QStringLiteral("/ticho"))).has_value();
    });
    // Gives the request time to reach the blocked handler before the flag is raised.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    zrusit = true;
    ASSERT_EQ(beh.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(beh.get());
    EXPECT_TRUE(d.texty.isEmpty());
}

TEST(HttpKlient, VerifiesTheServersCertificate) {
    // Stays 0 unless a request gets past the TLS handshake; atomic because the handler thread
    // writes it.
    std::atomic_int obslouzeno{0};
    TestovaciServer server(TestovaciServer::Tls{}, [&](httplib::Server& s) {
        s.Get("/tajne", [&](const httplib::Request&, httplib::Response& o) {
            ++obslouzeno;
            o.set_content("tajne", "text/plain");
        });
    });
    ASSERT_TRUE(server.adresa().startsWith(QStringLiteral("https://")));
    THttp_klient klient(2000, 2000);
    const THttp_pozadavek p = get(server.adresa() + QStringLiteral("/tajne"));
    const THttp_odpoved o = klient.odeslat(p);
    // A self-signed certificate is refused before anything is asked.
    EXPECT_FALSE(o.ok(p));
    // Status 0 and an empty body mean that no HTTP exchange took place.
    EXPECT_EQ(o.stav, 0);
    EXPECT_TRUE(o.telo.isEmpty());
    EXPECT_EQ(obslouzeno.load(), 0);
}
