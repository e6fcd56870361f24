// Load on kalamarnik-server over HTTPS on 127.0.0.1: N computers at once each send a company of M invoices as a
// first synchronisation (login, check, upload), then fetch it back as a second computer's first
// synchronisation (login, check, download of every record) and compare it with what they sent.
// Prints requests per second, latency percentiles and the slowest full first synchronisation; exits 1 when a
// request failed or a company came back different.
//
//   zatez_sluzby [--clients 50] [--invoices 2000] [--items 5] [--server PATH]

#include "GeneratorDat.h"
#include "Hesla.h"
#include "sync/Zaznamy.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using json = nlohmann::ordered_json;
using hodiny = std::chrono::steady_clock;

// The account every simulated computer logs in with. main registers the password on the server
// through standard input.
constexpr const char* kEmail = "zatez@example.cz";
constexpr const char* kHeslo = "zatezove heslo";
// The server presents this certificate, and each client trusts it as its CA.
const std::string kCertifikat = KAL_SERVER_TEST_DATA "/certifikat.pem";
const std::string kKlic = KAL_SERVER_TEST_DATA "/klic.pem";

// Shared by all client threads: the two vectors only under zamek, and the counters as atomics.
struct Tmereni {
    std::mutex zamek;
    std::vector<double> latence_ms;
    std::vector<double> prvni_synchronizace_s;
    std::atomic<int> selhalo{0}, neshoda{0};
};

class Tklient {
public:
    Tklient(int port, std::string firma, std::string heslo, Tmereni& m)
        : m_port(port), m_firma(std::move(firma)), m_heslo(std::move(heslo)), m_m(m) {}

    // The body of the answer; empty when the request failed (every answer the service gives here has a body).
    std::string poslat(const char* cesta, const std::string& data = {}) {
        // Every request carries the email, the password digest and the company. The "data" field
        // is added only when there is something to send.
        httplib::MultipartFormDataItems pole{
            {"email", kEmail, "", ""}, {"heslo", m_heslo, "", ""}, {"firma", m_firma, "", ""}};
        if (!data.empty())
            pole.push_back({"data", data, "", ""});
        // A new client is made for each request, so every measured latency includes connecting and
        // the TLS handshake.
        httplib::SSLClient c("127.0.0.1", m_port);
        c.set_ca_cert_path(kCertifikat.c_str());
        c.enable_server_certificate_verification(true);
        c.set_connection_timeout(30, 0);
        c.set_read_timeout(60, 0);
        c.set_write_timeout(60, 0);
        const auto od = hodiny::now();
        const auto r = c.Post(cesta, pole);
        // Recorded for failed requests too, so the request count in main covers every attempt.
        const double ms = std::chrono::duration<double, std::milli>(hodiny::now() - od).count();
        {
            std::lock_guard z(m_m.zamek);
            m_m.latence_ms.push_back(ms);
        }
        // No answer or any status other than 200 counts as a failure and prints the status or the
        // library's error text.
        if (!r || r->status != 200) {
            ++m_m.selhalo;
            std::fprintf(stderr, "%s %s: %s\n", m_firma.c_str(), cesta,
                         r ? std::to_string(r->status).c_str() : httplib::to_string(r.error()).c_str());
            return {};
        }
        return r->body;
    }

private:
    int m_port;
    std::string m_firma, m_heslo;
    Tmereni& m_m;
};

// The company number matches the grants main issues, for example poradi 7 gives "CZ10000007".
void pocitac(int port, int poradi, const std::vector<json>& faktury, const std::string& heslo, Tmereni& m) {
    const std::string firma = "CZ" + std::to_string(10000000 + poradi);
    Tklient k(port, firma, heslo, m);
    json nahrani{{"faktury", json::array()}};
    // Takes each record by value, so the shared template vector stays unchanged for the other
    // threads.
    for (json f : faktury) {
        f["popis"] = firma; // each company's records are its own, so a mix-up shows
        nahrani["faktury"].push_back(std::move(f));
    }
    // Computer A: its first run sends everything.
    if (k.poslat("/ex/externi_prihlaseni.php").empty() || k.poslat("/ex/kontrola.php").empty() ||
        k.poslat("/ex/nahrani.php", nahrani.dump()).empty())
        return;
    // Computer B: its first run fetches everything.
    const auto od = hodiny::now();
    // The timed second computer's run starts here and covers login, check, login and download.
    if (k.poslat("/ex/externi_prihlaseni.php").empty())
        return;
    const std::string kontrola = k.poslat("/ex/kontrola.php");
    if (kontrola.empty())
        return;
    json pozadavek{{"faktury", json::array()}};
    const json seznam = json::parse(kontrola);
    // Asks for exactly the entries the check listed, identified by direction and number.
    for (const json& e : seznam["faktury"])
        pozadavek["faktury"].push_back({{"smer", e["smer"]}, {"cislo", e["cislo"]}});
    // This login's body is not checked, but a failure still counts in selhalo.
    k.poslat("/ex/externi_prihlaseni.php");
    const std::string stazeno = k.poslat("/ex/stazeni.php", pozadavek.dump());
    if (stazeno.empty())
        return;
    const double s = std::chrono::duration<double>(hodiny::now() - od).count();
    json prijato = json::parse(stazeno)["faktury"];
    // Drops this field from each returned record. The arrays are then compared element by element,
    // so the invoices must come back in the order sent.
    for (json& f : prijato)
        f.erase("automaticky_odeslat");
    if (prijato != nahrani["faktury"]) {
        ++m.neshoda;
        std::fprintf(stderr, "%s: the company came back different (%zu of %zu invoices)\n", firma.c_str(),
                     prijato.size(), nahrani["faktury"].size());
    }
    // Added even when the company differed. A thread that stopped early adds nothing, which the
    // exit test in main detects.
    std::lock_guard z(m.zamek);
    m.prvni_synchronizace_s.push_back(s);
}

// Writes the input to the program's standard input and closes it, then waits at most 120 s. The
// return value is the exit code.
int spustit(const QString& program, const QStringList& argumenty, const QByteArray& vstup = {}) {
    QProcess p;
    p.start(program, argumenty);
    p.write(vstup);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return p.exitCode();
}

// The index is p·n, capped at n−1: n = 200 and p = 0.99 give 198, p = 1.0 gives the maximum, and n
// = 4 with p = 0.5 gives the upper middle value.
double percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int klientu = 50, faktur = 2000, polozek = 5;
    QString server = QCoreApplication::applicationDirPath() + QStringLiteral("/kalamarnik-server");
    const QStringList a = app.arguments();
    // Options are read in pairs. An unknown option skips its value, and a last option with no
    // value is ignored.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QStringLiteral("--clients"))
            klientu = a[i + 1].toInt();
        else if (a[i] == QStringLiteral("--invoices"))
            faktur = a[i + 1].toInt();
        else if (a[i] == QStringLiteral("--items"))
            polozek = a[i + 1].toInt();
        else if (a[i] == QStringLiteral("--server"))
            server = a[i + 1];
    }

    QTemporaryDir slozka;
    const QString data = slozka.path();
    if (spustit(server,
                {QStringLiteral("account"), QStringLiteral("add"), QString::fromLatin1(kEmail),
                 QStringLiteral("--data"), data},
                QByteArray(kHeslo) + '\n') != 0)
        return 2;
    // Grants the account each company CZ10000000+i; the exit codes are not checked.
    for (int i = 0; i < klientu; ++i)
        spustit(server, {QStringLiteral("account"), QStringLiteral("grant"), QString::fromLatin1(kEmail),
                         QStringLiteral("CZ%1").arg(10000000 + i), QStringLiteral("--data"), data});

    QProcess sluzba;
    // Port 0 lets the service choose a port. The chosen port is read as the third ":"-separated
    // field of the first line it prints.
    sluzba.start(server, {QStringLiteral("serve"), QStringLiteral("--data"), data, QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--cert"), QString::fromStdString(kCertifikat),
                          QStringLiteral("--key"), QString::fromStdString(kKlic)});
    if (!sluzba.waitForReadyRead(30000))
        return 2;
    const int port = QString::fromUtf8(sluzba.readLine()).trimmed().section(u':', 2).toInt();

    kal::bench::TGenerator_dat generator;
    std::vector<json> faktury;
    for (const auto& f : generator.faktury(faktur, polozek)) {
        // One fixed time, cut to whole seconds, is used for every record.
        f->datum = kal::oriznoutNaSekundy(kal::zDatumuCasu(QDateTime(QDate(2026, 3, 1), QTime(10, 0))));
        faktury.push_back(kal::zaznamy::faktura(*f));
    }
    // Computed once and shared read-only by all threads.
    const std::string heslo = kal::server::digest_hesla(kHeslo);

    Tmereni m;
    const auto od = hodiny::now();
    std::vector<std::thread> vlakna;
    // The threads hold references to faktury, heslo and m. All three outlive the threads because
    // every thread is joined below.
    for (int i = 0; i < klientu; ++i)
        vlakna.emplace_back(pocitac, port, i, std::cref(faktury), std::cref(heslo), std::ref(m));
    for (auto& v : vlakna)
        v.join();
    const double celkem = std::chrono::duration<double>(hodiny::now() - od).count();
    ::kill(static_cast<pid_t>(sluzba.processId()), SIGTERM);
    sluzba.waitForFinished(30000);

    std::printf("clients %d, invoices each %d, requests %zu in %.2f s: %.1f requests/s\n", klientu, faktur,
                m.latence_ms.size(), celkem, static_cast<double>(m.latence_ms.size()) / celkem);
    std::printf("latency ms: median %.1f, p99 %.1f, max %.1f\n", percentil(m.latence_ms, 0.5),
                percentil(m.latence_ms, 0.99), percentil(m.latence_ms, 1.0));
    std::printf("full first sync of a company (check + download): median %.2f s, slowest %.2f s\n",
                percentil(m.prvni_synchronizace_s, 0.5), percentil(m.prvni_synchronizace_s, 1.0));
    std::printf("failed requests %d, companies that came back different %d\n", m.selhalo.load(), m.neshoda.load());
    // Exits 1 on any failed request, any differing company, or fewer completed second runs than
    // clients.
    return m.selhalo || m.neshoda || static_cast<int>(m.prvni_synchronizace_s.size()) != klientu ? 1 : 0;
}
