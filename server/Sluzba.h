#pragma once

// The synchronisation service's requests: login, check, upload, download, images and usage reports, each a POST
// with a multipart form. The handlers hold no state of their own besides a cache of recent logins; everything
// kept is in the store.

#include "Uloziste.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace kal::server {

struct Tnastaveni_sluzby {
    int pokusu_za_den = 5;                          // failed logins an account may have per day
    std::size_t nejvetsi_obrazek = 4 * 1024 * 1024; // bytes of a logo or signature
    std::function<std::time_t()> ted = [] { return std::time(nullptr); };
    std::function<void(const std::string&)> log = [](const std::string&) {};
};

class TSluzba final {
public:
    TSluzba(TUloziste& uloziste, Tnastaveni_sluzby nastaveni = {});

    // Registers every request of the service on `server`.
    void Pripojit(httplib::Server& server);

    // The handlers, one per request (public for tests that call them without a socket).
    void Prihlaseni(const httplib::Request& req, httplib::Response& res);
    void Kontrola(const httplib::Request& req, httplib::Response& res);
    void Nahrani(const httplib::Request& req, httplib::Response& res);
    void Stazeni(const httplib::Request& req, httplib::Response& res);
    void Stazeni_obrazku(const std::string& rodina, const httplib::Request& req, httplib::Response& res);
    void Statistika(const httplib::Request& req, httplib::Response& res);

private:
    enum class Tprihlaseni { ok, spatne, vycerpano };
    Tprihlaseni Overit(const std::string& email, const std::string& heslo, int* zbyva);
    // The account of a request that may work on its "firma"; otherwise answers 403 and returns false.
    bool Povoleno(const httplib::Request& req, httplib::Response& res, std::string& email, std::string& firma);
    // The "data" of a permitted request; otherwise the answer (403 or 400) is set and nullopt returned.
    std::optional<nlohmann::ordered_json> Data_pozadavku(const httplib::Request& req, httplib::Response& res,
                                                         std::string& email, std::string& firma);

    TUloziste& m_uloziste;
    Tnastaveni_sluzby m_nastaveni;

    // A run logs in with every request; the slow hash is computed once per account and password, and the cache
    // entry is tied to the stored hash, so a changed password is never answered from it.
    struct Tovereno {
        std::string hash;
        std::string digest_hmac;
    };
    std::mutex m_zamek;
    std::unordered_map<std::string, Tovereno> m_overeno;
    std::string m_klic_cache;
};

} // namespace kal::server
