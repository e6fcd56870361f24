#pragma once

// What the service keeps, behind an interface: SQLite is the embedded default, and a client-server database can
// take its place for hosting many users without touching the request handling.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kal::server {

// One kept record of a company: an invoice, cash receipt, firm, partner, the company settings, the logo or the
// signature; or an account's settings (then `firma` is empty and `klic` is the account e-mail).
struct Tradek {
    std::string firma;
    std::string rodina;
    std::string smer;
    std::string klic;
    std::optional<std::string> data; // JSON text or image bytes; none for a deletion never seen as a record
    std::string typ;                 // content type of an image
    std::string datum;
    std::optional<std::string> datum_synchronizace;
    std::optional<std::string> smazano;
};

struct Tucet {
    std::string email;
    std::string sul;
    std::string hash;
    int iterace = 0;
};

struct Tfirma_uctu {
    std::string ID;
    std::string nazev;
};

struct Tstatistika {
    std::string cas, email, firma, pocitac, pocitac_ID, zeme, IC;
    bool bezi = true;
};

// A write transaction: every row of one upload is read and written inside one, so a request that dies half-way
// leaves nothing half-written, and two uploads of one company never interleave their read-and-decide steps.
class TTransakce {
public:
    virtual ~TTransakce() = default;
    virtual std::optional<Tradek> precist(const std::string& firma, const std::string& rodina, const std::string& smer,
                                          const std::string& klic) = 0;
    virtual void zapsat(const Tradek& radek) = 0;
    virtual void potvrdit() = 0; // without it, destruction rolls back
};

class TUloziste {
public:
    virtual ~TUloziste() = default;

    virtual std::optional<Tucet> ucet(const std::string& email) = 0;
    virtual void ulozit_ucet(const Tucet& ucet) = 0;
    virtual void povolit_firmu(const std::string& email, const Tfirma_uctu& firma) = 0;
    virtual std::vector<Tfirma_uctu> firmy_uctu(const std::string& email) = 0;
    // Failed logins of `den` (a local date): counted, read, and cleared by a successful one.
    virtual int pridat_nezdar(const std::string& email, const std::string& den) = 0;
    virtual int nezdary(const std::string& email, const std::string& den) = 0;
    virtual void vynulovat_nezdary(const std::string& email) = 0;

    // Every row of a family without its data (the check lists them), or one row with it.
    virtual std::vector<Tradek> radky(const std::string& firma, const std::string& rodina) = 0;
    virtual std::optional<Tradek> radek(const std::string& firma, const std::string& rodina, const std::string& smer,
                                        const std::string& klic) = 0;
    // Many rows of one family by (smer, klic), with their data, in the order asked (none where there is none).
    virtual std::vector<std::optional<Tradek>> radky(const std::string& firma, const std::string& rodina,
                                                     const std::vector<std::pair<std::string, std::string>>& klice) = 0;
    virtual std::unique_ptr<TTransakce> zacit() = 0;

    virtual void pridat_statistiku(const std::vector<Tstatistika>& zaznamy) = 0;
    virtual int pocet_statistik() = 0;
};

} // namespace kal::server
