// kalamarnik-server: the synchronisation service and the update file server, and the management of its
// accounts.

#include "Aktualizace.h"
#include "Hesla.h"
#include "Sluzba.h"
#include "UlozisteSQLite.h"

#include <httplib.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace kal::server;

// Printed with the error after any std::invalid_argument, before exit status 2.
constexpr const char* kPouziti = R"(usage:
  kalamarnik-server serve --data DIR (--cert FILE --key FILE | --plain) [--bind ADDR] [--port N]
                          [--updates DIR] [--threads N]
  kalamarnik-server account add EMAIL --data DIR        (password from standard input)
  kalamarnik-server account passwd EMAIL --data DIR     (password from standard input)
  kalamarnik-server account grant EMAIL COMPANY [NAME] --data DIR
COMPANY is the country code followed by the IČ, e.g. CZ12345678. --port 0 picks a free port; the addresses
listened on are printed on standard output.
)";

// slova holds the positional words in order; volby maps each option, written with its leading
// dashes, to its value.
struct Targumenty {
    std::vector<std::string> slova;
    std::map<std::string, std::string> volby;
};

// Options take a value except the flags listed.
Targumenty rozebrat(int argc, char** argv) {
    Targumenty a;
    // Example: "serve --data d --plain --port 0" gives slova [serve] and volby {--data: d,
    // --plain: 1, --port: 0}. A repeated option keeps its last value, and the word after an option
    // is its value even if it starts with "--".
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        if (s.rfind("--", 0) == 0) {
            if (s == "--plain")
                a.volby[s] = "1";
            else if (i + 1 < argc)
                a.volby[s] = argv[++i];
            else
                throw std::invalid_argument(s + " needs a value");
        } else {
            a.slova.push_back(s);
        }
    }
    return a;
}

// Reads one line from standard input; the prompt goes to standard error, so standard output is
// left alone.
std::string precist_heslo() {
    const bool terminal = isatty(STDIN_FILENO);
    termios puvodni{};
    // Echo is turned off only on a terminal, and the saved settings are restored after the line;
    // piped input is read as it is.
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &puvodni);
        termios bez_ozveny = puvodni;
        bez_ozveny.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &bez_ozveny);
    }
    std::string heslo;
    std::getline(std::cin, heslo);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &puvodni);
        std::cerr << '\n';
    }
    // Drops a carriage return left by input with Windows line endings.
    if (!heslo.empty() && heslo.back() == '\r')
        heslo.pop_back();
    return heslo;
}

// Missing --data throws std::invalid_argument, so the usage is printed; the directory and its
// parents are created if absent, and the store file is created on first open.
std::unique_ptr<TUloziste_SQLite> otevrit(const Targumenty& a) {
    const auto it = a.volby.find("--data");
    if (it == a.volby.end())
        throw std::invalid_argument("--data DIR is required");
    std::filesystem::create_directories(it->second);
    return std::make_unique<TUloziste_SQLite>((std::filesystem::path(it->second) / "kalamarnik.sqlite").string());
}

// Expects slova as account, command, e-mail, and for grant a company and an optional name; too few
// words or an unknown command end in the usage text.
int ucet(const Targumenty& a) {
    if (a.slova.size() < 3)
        throw std::invalid_argument("account needs a command and an e-mail");
    const std::string& prikaz = a.slova[1];
    const std::string& email = a.slova[2];
    auto u = otevrit(a);
    if (prikaz == "add" || prikaz == "passwd") {
        // add refuses an existing account and passwd a missing one, both before any password is
        // asked for.
        if (prikaz == "add" && u->ucet(email)) {
            std::cerr << "kalamarnik-server: the account " << email << " exists; use passwd\n";
            return 1;
        }
        if (prikaz == "passwd" && !u->ucet(email)) {
            std::cerr << "kalamarnik-server: no account " << email << '\n';
            return 1;
        }
        const std::string heslo = precist_heslo();
        // The program sends no digest for a shorter password, so such an account could never log in.
        if (heslo.size() < 6) {
            std::cerr << "kalamarnik-server: the password must have at least 6 characters\n";
            return 1;
        }
        // Storing the new digest also deletes the failure count, so earlier failures no longer
        // count against the account.
        u->ulozit_ucet(novy_ucet(email, digest_hesla(heslo)));
        u->vynulovat_nezdary(email);
        return 0;
    }
    if (prikaz == "grant" && a.slova.size() >= 4) {
        if (!u->ucet(email)) {
            std::cerr << "kalamarnik-server: no account " << email << '\n';
            return 1;
        }
        // Without a fifth word the name is stored as an empty string.
        u->povolit_firmu(email, {a.slova[3], a.slova.size() > 4 ? a.slova[4] : std::string()});
        return 0;
    }
    throw std::invalid_argument("unknown account command");
}

// Builds the HTTP or HTTPS server, attaches the service and the optional update folder, binds,
// prints the address and serves until SIGTERM or SIGINT.
int obsluhovat(const Targumenty& a) {
    auto uloziste = otevrit(a);
    // The option's value, or vychozi when it was not given.
    const auto volba = [&a](const char* k, std::string vychozi = {}) {
        const auto it = a.volby.find(k);
        return it == a.volby.end() ? vychozi : it->second;
    };
    std::unique_ptr<httplib::Server> server;
    const std::string cert = volba("--cert"), klic = volba("--key");
    // --cert with --key selects TLS even when --plain is also given; with neither, the call ends
    // in the usage text.
    if (!cert.empty() && !klic.empty())
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), klic.c_str());
    else if (a.volby.count("--plain"))
        server = std::make_unique<httplib::Server>();
    else
        throw std::invalid_argument("give --cert and --key (or --plain behind a TLS proxy)");
    // False when the certificate or key cannot be loaded.
    if (!server->is_valid()) {
        std::cerr << "kalamarnik-server: cannot use the certificate " << cert << " and key " << klic << '\n';
        return 1;
    }
    Tnastaveni_sluzby nastaveni;
    nastaveni.log = [](const std::string& s) { std::cerr << s << '\n'; };
    TSluzba sluzba(*uloziste, nastaveni);
    sluzba.Pripojit(*server);
    // The program's update requests go to the same address over the same verified connection: a program is
    // only ever replaced by one that came from this service.
    if (const std::string slozka = volba("--updates"); !slozka.empty() && !Pripojit_aktualizace(*server, slozka)) {
        std::cerr << "kalamarnik-server: no folder " << slozka << '\n';
        return 1;
    }
    // 64u << 20 is 67108864 bytes (64 MiB), the largest request body accepted.
    server->set_payload_max_length(64u << 20);
    // A run's client keeps its connection between requests; with a thread per kept connection, a pool of the
    // default size would make the other computers wait for idle connections to time out.
    const int vlaken = std::stoi(volba("--threads", "64"));
    server->new_task_queue = [vlaken] { return new httplib::ThreadPool(static_cast<std::size_t>(vlaken)); };
    // Idle kept connections close after 2 s, freeing their pool threads.
    server->set_keep_alive_timeout(2);
    // A busy machine may take a while over a handshake or a large upload; the program waits 30 s as well.
    server->set_read_timeout(30, 0);
    server->set_write_timeout(30, 0);

    const std::string adresa = volba("--bind", "127.0.0.1");
    // Port 0 binds any free port and returns it; otherwise the requested port is returned on
    // success and -1 on failure.
    const auto navazat = [&adresa](httplib::Server& s, const std::string& port) {
        const int p = std::stoi(port);
        return p == 0 ? s.bind_to_any_port(adresa) : (s.bind_to_port(adresa, p) ? p : -1);
    };
    const int port = navazat(*server, volba("--port", "8443"));
    if (port < 0) {
        std::cerr << "kalamarnik-server: cannot listen on " << adresa << '\n';
        return 1;
    }
    // Names the scheme, address and actual port, so a caller that passed --port 0 learns where to
    // connect.
    std::cout << (a.volby.count("--plain") ? "http://" : "https://") << adresa << ':' << port << std::endl;

    // SIGTERM and SIGINT end both listeners; requests under way finish (each upload is one transaction anyway).
    sigset_t signaly;
    sigemptyset(&signaly);
    sigaddset(&signaly, SIGTERM);
    sigaddset(&signaly, SIGINT);
    // Blocked before any other thread starts, so the waiting thread and the server's worker
    // threads inherit the mask and the signals are taken only by sigwait instead of ending the
    // process.
    pthread_sigmask(SIG_BLOCK, &signaly, nullptr);
    std::thread cekani([&] {
        int s = 0;
        sigwait(&signaly, &s);
        // stop makes listen_after_bind return in the main thread.
        server->stop();
    });
    server->listen_after_bind();
    // If listening ended without a signal, this wakes the waiting thread so join does not wait
    // forever.
    pthread_kill(cekani.native_handle(), SIGTERM);
    cekani.join();
    return 0;
}

} // namespace

// Exit status is 0 on success, 1 on a runtime failure or refused account command, and 2 on a usage
// error.
int main(int argc, char** argv) {
    try {
        const Targumenty a = rozebrat(argc, argv);
        if (a.slova.empty())
            throw std::invalid_argument("no command");
        if (a.slova[0] == "serve")
            return obsluhovat(a);
        if (a.slova[0] == "account")
            return ucet(a);
        throw std::invalid_argument("unknown command " + a.slova[0]);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kalamarnik-server: " << e.what() << '\n' << kPouziti;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "kalamarnik-server: " << e.what() << '\n';
        return 1;
    }
}
