#pragma once

// The embedded store: one SQLite file in WAL mode, so the check and download requests of many computers read
// while one upload writes. Every value goes in as a bound parameter; nothing a client sends becomes SQL text.

#include "Uloziste.h"

#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace kal::server {

class TUloziste_SQLite final : public TUloziste {
public:
    // Opens (and creates) the store; throws std::runtime_error with SQLite's reason when it cannot.
    explicit TUloziste_SQLite(std::string soubor);
    ~TUloziste_SQLite() override;
    TUloziste_SQLite(const TUloziste_SQLite&) = delete;
    TUloziste_SQLite& operator=(const TUloziste_SQLite&) = delete;

    std::optional<Tucet> ucet(const std::string& email) override;
    void ulozit_ucet(const Tucet& ucet) override;
    void povolit_firmu(const std::string& email, const Tfirma_uctu& firma) override;
    std::vector<Tfirma_uctu> firmy_uctu(const std::string& email) override;
    int pridat_nezdar(const std::string& email, const std::string& den) override;
    int nezdary(const std::string& email, const std::string& den) override;
    void vynulovat_nezdary(const std::string& email) override;

    std::vector<Tradek> radky(const std::string& firma, const std::string& rodina) override;
    std::optional<Tradek> radek(const std::string& firma, const std::string& rodina, const std::string& smer,
                                const std::string& klic) override;
    std::vector<std::optional<Tradek>> radky(const std::string& firma, const std::string& rodina,
                                             const std::vector<std::pair<std::string, std::string>>& klice) override;
    std::unique_ptr<TTransakce> zacit() override;

    void pridat_statistiku(const std::vector<Tstatistika>& zaznamy) override;
    int pocet_statistik() override;

    // A connection lent to one request at a time; returned to the pool when the holder ends.
    class Tspojeni;

private:
    sqlite3* vypujcit();
    void vratit(sqlite3* db);

    std::string m_soubor;
    std::mutex m_zamek;
    // Uploads of this process take turns here rather than in SQLite's busy handler, which polls with sleeps
    // and lets a late writer overtake ones that waited long. Other processes still meet the busy timeout.
    std::mutex m_zapisovatel;
    std::vector<sqlite3*> m_volna;
};

} // namespace kal::server
