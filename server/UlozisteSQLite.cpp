/*
 * Keeps accounts, per-company grants, daily login failure counts, synchronised records and usage
 * statistics in one SQLite file, reached through a pool of connections. Each public method borrows
 * a connection through Tspojeni for its own scope and gives it back on exit, even when a query
 * throws. Tdotaz wraps each prepared statement: parameters are bound by position, krok steps and
 * turns SQLite errors into std::runtime_error, and the column readers copy values out. Writes that
 * need a consistent view go through zacit, whose transaction holds a connection and the
 * process-wide writer mutex until it is destroyed.
 */
#include "UlozisteSQLite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace kal::server {

namespace {

// Builds the exception text from the connection's last error; a null connection is reported as out
// of memory.
[[noreturn]] void chyba(sqlite3* db, const char* co) {
    throw std::runtime_error(std::string(co) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Runs one or more parameterless statements; on failure it frees SQLite's message and throws with
// the first 40 characters of the SQL, so the failing statement can be recognised.
void provest(sqlite3* db, const char* sql) {
    char* zprava = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &zprava) != SQLITE_OK) {
        const std::string text = zprava ? zprava : "?";
        sqlite3_free(zprava);
        throw std::runtime_error(std::string(sql).substr(0, 40) + ": " + text);
    }
}

// A prepared statement with bound parameters, finalised when it goes.
class Tdotaz {
public:
    // On a prepare error the constructor throws, so the destructor never runs for a half-built
    // object.
    Tdotaz(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            chyba(db, sql);
    }
    // Finalising releases the statement so the connection can later be closed.
    ~Tdotaz() { sqlite3_finalize(m_st); }
    Tdotaz(const Tdotaz&) = delete;
    Tdotaz& operator=(const Tdotaz&) = delete;

    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string
    // may change or go away right after binding; returning *this lets binds be chained.
    Tdotaz& text(int i, const std::string& s) {
        sqlite3_bind_text(m_st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // An empty optional binds SQL NULL rather than an empty string.
    Tdotaz& text(int i, const std::optional<std::string>& s) {
        if (s)
            return text(i, *s);
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    // Binding as a BLOB keeps arbitrary bytes, zero bytes included.
    Tdotaz& blob(int i, const std::optional<std::string>& s) {
        if (s)
            sqlite3_bind_blob(m_st, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(m_st, i);
        return *this;
    }
    Tdotaz& cislo(int i, long long n) {
        sqlite3_bind_int64(m_st, i, n);
        return *this;
    }
    // Ready for the next parameters and steps.
    void znovu() {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    // True while a row is there.
    bool krok() {
        // Any result other than a row or completion, such as a busy timeout or a constraint
        // violation, becomes an exception carrying the connection's message.
        const int r = sqlite3_step(m_st);
        if (r == SQLITE_ROW)
            return true;
        if (r != SQLITE_DONE)
            chyba(m_db, "step");
        return false;
    }
    std::string sloupec(int i) const {
        // Reading as a blob keeps embedded zero bytes; the pointer is fetched before the byte
        // count so the count refers to that blob form. NULL and zero-length values both give an
        // empty string.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_st, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_st, i))) : std::string();
    }
    std::optional<std::string> mozna(int i) const {
        // Tells NULL apart from an empty value, which sloupec alone cannot.
        if (sqlite3_column_type(m_st, i) == SQLITE_NULL)
            return std::nullopt;
        return sloupec(i);
    }
    long long cele(int i) const { return sqlite3_column_int64(m_st, i); }

private:
    // Used only to report step errors.
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// Run as one script by provest; IF NOT EXISTS makes it harmless on every start against an existing
// file. zaznamy is keyed by (firma, rodina, smer, klic).
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ucty (email TEXT PRIMARY KEY, sul TEXT NOT NULL, hash TEXT NOT NULL,
                                 iterace INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS povoleni (email TEXT NOT NULL, firma TEXT NOT NULL, nazev TEXT NOT NULL,
                                     PRIMARY KEY (email, firma));
CREATE TABLE IF NOT EXISTS nezdary (email TEXT PRIMARY KEY, den TEXT NOT NULL, pocet INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS zaznamy (firma TEXT NOT NULL, rodina TEXT NOT NULL, smer TEXT NOT NULL,
                                    klic TEXT NOT NULL, data BLOB, typ TEXT NOT NULL, datum TEXT NOT NULL,
                                    datum_synchronizace TEXT, smazano TEXT,
                                    PRIMARY KEY (firma, rodina, smer, klic));
CREATE TABLE IF NOT EXISTS statistika (cas TEXT NOT NULL, email TEXT NOT NULL, firma TEXT NOT NULL,
                                       pocitac TEXT NOT NULL, pocitac_ID TEXT NOT NULL, zeme TEXT NOT NULL,
                                       IC TEXT NOT NULL, bezi INTEGER NOT NULL);
)";

// Column positions follow kRadek's select list: 0 to 7 are the fixed fields and 8 is data. Pass
// s_daty false when the query has no ninth column; data then stays unset.
Tradek radek_z(const Tdotaz& d, bool s_daty) {
    Tradek r;
    r.firma = d.sloupec(0);
    r.rodina = d.sloupec(1);
    r.smer = d.sloupec(2);
    r.klic = d.sloupec(3);
    r.typ = d.sloupec(4);
    r.datum = d.sloupec(5);
    r.datum_synchronizace = d.mozna(6);
    r.smazano = d.mozna(7);
    if (s_daty)
        r.data = d.mozna(8);
    return r;
}

// Matches the whole primary key, so at most one row comes back.
constexpr const char* kRadek = "SELECT firma, rodina, smer, klic, typ, datum, datum_synchronizace, smazano, data "
                               "FROM zaznamy WHERE firma = ?1 AND rodina = ?2 AND smer = ?3 AND klic = ?4";

// Prepares the lookup afresh on each call; the transaction and the batch radky reuse one statement
// instead.
std::optional<Tradek> precist_radek(sqlite3* db, const std::string& firma, const std::string& rodina,
                                    const std::string& smer, const std::string& klic) {
    Tdotaz d(db, kRadek);
    d.text(1, firma).text(2, rodina).text(3, smer).text(4, klic);
    if (!d.krok())
        return std::nullopt;
    return radek_z(d, true);
}

} // namespace

class TUloziste_SQLite::Tspojeni {
public:
    explicit Tspojeni(TUloziste_SQLite& u) : m_u(u), m_db(u.vypujcit()) {}
    ~Tspojeni() { m_u.vratit(m_db); }
    // Copying is deleted so each borrowed connection is returned exactly once.
    Tspojeni(const Tspojeni&) = delete;
    Tspojeni& operator=(const Tspojeni&) = delete;
    sqlite3* db() const { return m_db; }

private:
    TUloziste_SQLite& m_u;
    sqlite3* m_db;
};

namespace {

// A write transaction for one caller: the read and write statements are prepared once and reused
// by every precist and zapsat. Unless potvrdit succeeds, the destructor rolls back.
class TTransakce_SQLite final : public TTransakce {
public:
    // The writer lock arrives already held. m_s is declared after m_poradi, so on destruction the
    // connection is back in the pool before the lock is released.
    TTransakce_SQLite(std::unique_lock<std::mutex> poradi, std::unique_ptr<TUloziste_SQLite::Tspojeni> s)
        : m_poradi(std::move(poradi)), m_s(std::move(s)) {
        // IMMEDIATE takes the write lock now: the rows read below cannot change before they are written.
        provest(m_s->db(), "BEGIN IMMEDIATE");
        m_cteni.emplace(m_s->db(), kRadek);
        m_zapis.emplace(m_s->db(), "INSERT OR REPLACE INTO zaznamy (firma, rodina, smer, klic, data, typ, datum, "
                                   "datum_synchronizace, smazano) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    }
    // Statements are finalised first so nothing is in progress when ROLLBACK runs; its result is
    // ignored, as a destructor must not throw.
    ~TTransakce_SQLite() override {
        m_cteni.reset();
        m_zapis.reset();
        if (!m_hotovo)
            sqlite3_exec(m_s->db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::optional<Tradek> precist(const std::string& firma, const std::string& rodina, const std::string& smer,
                                  const std::string& klic) override {
        Tdotaz& d = *m_cteni;
        d.znovu();
        d.text(1, firma).text(2, rodina).text(3, smer).text(4, klic);
        if (!d.krok())
            return std::nullopt;
        return radek_z(d, true);
    }
    // INSERT OR REPLACE overwrites any row with the same four-part key, so writing a row read by
    // precist updates it.
    void zapsat(const Tradek& r) override {
        Tdotaz& d = *m_zapis;
        d.znovu();
        d.text(1, r.firma).text(2, r.rodina).text(3, r.smer).text(4, r.klic).blob(5, r.data).text(6, r.typ);
        d.text(7, r.datum).text(8, r.datum_synchronizace).text(9, r.smazano);
        d.krok();
    }
    // Statements are finalised before COMMIT so none is still active. If COMMIT throws, m_hotovo
    // stays false and the destructor rolls back.
    void potvrdit() override {
        m_cteni.reset();
        m_zapis.reset();
        provest(m_s->db(), "COMMIT");
        m_hotovo = true;
    }

private:
    // Held for the object's whole life, so other zacit callers in this process wait until this
    // transaction is destroyed, not merely committed.
    std::unique_lock<std::mutex> m_poradi;
    std::unique_ptr<TUloziste_SQLite::Tspojeni> m_s;
    // Held in optional so they can be finalised early, before the transaction ends.
    std::optional<Tdotaz> m_cteni, m_zapis;
    bool m_hotovo = false;
};

} // namespace

TUloziste_SQLite::TUloziste_SQLite(std::string soubor) : m_soubor(std::move(soubor)) {
    Tspojeni s(*this);
    provest(s.db(), kSchema);
}

// Closes the connections that are in the pool at this point.
TUloziste_SQLite::~TUloziste_SQLite() {
    for (sqlite3* db : m_volna)
        sqlite3_close(db);
}

// The pool is checked under m_zamek, but a new connection is opened outside it so a slow open does
// not hold up returns; the pool grows to the largest number of connections lent at once.
sqlite3* TUloziste_SQLite::vypujcit() {
    {
        std::lock_guard zamek(m_zamek);
        if (!m_volna.empty()) {
            sqlite3* db = m_volna.back();
            m_volna.pop_back();
            return db;
        }
    }
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own per-connection locking, relying on each connection being used by
    // one borrower at a time.
    if (sqlite3_open_v2(m_soubor.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even on failure; it is closed here.
        const std::string duvod = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(m_soubor + ": " + duvod);
    }
    // Waits up to 30000 ms for a lock held by another connection or process before a step fails as
    // busy.
    sqlite3_busy_timeout(db, 30000);
    try {
        // synchronous and foreign_keys apply per connection, so each new one runs this; on failure
        // it is closed rather than pooled.
        provest(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void TUloziste_SQLite::vratit(sqlite3* db) {
    std::lock_guard zamek(m_zamek);
    m_volna.push_back(db);
}

// nullopt when no row has the e-mail; iterace is narrowed from a 64-bit integer to int.
std::optional<Tucet> TUloziste_SQLite::ucet(const std::string& email) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "SELECT email, sul, hash, iterace FROM ucty WHERE email = ?1");
    d.text(1, email);
    if (!d.krok())
        return std::nullopt;
    return Tucet{d.sloupec(0), d.sloupec(1), d.sloupec(2), static_cast<int>(d.cele(3))};
}

// INSERT OR REPLACE makes this serve both for a new account and for a password change, replacing
// every column of an existing row.
void TUloziste_SQLite::ulozit_ucet(const Tucet& u) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "INSERT OR REPLACE INTO ucty (email, sul, hash, iterace) VALUES (?1, ?2, ?3, ?4)");
    d.text(1, u.email).text(2, u.sul).text(3, u.hash).cislo(4, u.iterace);
    d.krok();
}

// Granting the same pair again only replaces nazev.
void TUloziste_SQLite::povolit_firmu(const std::string& email, const Tfirma_uctu& f) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "INSERT OR REPLACE INTO povoleni (email, firma, nazev) VALUES (?1, ?2, ?3)");
    d.text(1, email).text(2, f.ID).text(3, f.nazev);
    d.krok();
}

// Empty when the e-mail has no grants or no account; sorted by firma.
std::vector<Tfirma_uctu> TUloziste_SQLite::firmy_uctu(const std::string& email) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "SELECT firma, nazev FROM povoleni WHERE email = ?1 ORDER BY firma");
    d.text(1, email);
    std::vector<Tfirma_uctu> v;
    while (d.krok())
        v.push_back({d.sloupec(0), d.sloupec(1)});
    return v;
}

int TUloziste_SQLite::pridat_nezdar(const std::string& email, const std::string& den) {
    Tspojeni s(*this);
    // A day that is over starts again from one.
    Tdotaz d(s.db(), "INSERT INTO nezdary (email, den, pocet) VALUES (?1, ?2, 1) ON CONFLICT (email) DO UPDATE "
                     "SET pocet = CASE WHEN den = ?2 THEN pocet + 1 ELSE 1 END, den = ?2 RETURNING pocet");
    // Example: with den D and pocet 3 stored, a call for D gives 4; a call for day E gives 1 and
    // stores E. The CASE reads the old den, so the new value set in the same SET does not affect
    // the comparison.
    d.text(1, email).text(2, den);
    // RETURNING yields one row with the new count; 1 is a fallback if none came. The loop runs the
    // statement to completion before it is finalised.
    const int n = d.krok() ? static_cast<int>(d.cele(0)) : 1;
    while (d.krok()) {
    }
    return n;
}

// Only the given day counts; a row left from an earlier day reads as 0.
int TUloziste_SQLite::nezdary(const std::string& email, const std::string& den) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "SELECT pocet FROM nezdary WHERE email = ?1 AND den = ?2");
    d.text(1, email).text(2, den);
    return d.krok() ? static_cast<int>(d.cele(0)) : 0;
}

// With the row gone, the next failure starts again from one.
void TUloziste_SQLite::vynulovat_nezdary(const std::string& email) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "DELETE FROM nezdary WHERE email = ?1");
    d.text(1, email);
    d.krok();
}

// Listing without the data column, ordered by smer then klic; radek_z is told not to read column
// 8, which this select lacks.
std::vector<Tradek> TUloziste_SQLite::radky(const std::string& firma, const std::string& rodina) {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "SELECT firma, rodina, smer, klic, typ, datum, datum_synchronizace, smazano FROM zaznamy "
                     "WHERE firma = ?1 AND rodina = ?2 ORDER BY smer, klic");
    d.text(1, firma).text(2, rodina);
    std::vector<Tradek> v;
    while (d.krok())
        v.push_back(radek_z(d, false));
    return v;
}

std::optional<Tradek> TUloziste_SQLite::radek(const std::string& firma, const std::string& rodina,
                                              const std::string& smer, const std::string& klic) {
    Tspojeni s(*this);
    return precist_radek(s.db(), firma, rodina, smer, klic);
}

// One entry per requested pair, in the same order, nullopt where no row exists; an empty request
// still opens and commits an empty transaction.
std::vector<std::optional<Tradek>>
TUloziste_SQLite::radky(const std::string& firma, const std::string& rodina,
                        const std::vector<std::pair<std::string, std::string>>& klice) {
    Tspojeni s(*this);
    // One read transaction: the rows answer one moment, and the statement is prepared once.
    provest(s.db(), "BEGIN");
    std::vector<std::optional<Tradek>> v;
    v.reserve(klice.size());
    try {
        Tdotaz d(s.db(), kRadek);
        for (const auto& [smer, klic] : klice) {
            d.znovu();
            d.text(1, firma).text(2, rodina).text(3, smer).text(4, klic);
            v.push_back(d.krok() ? std::optional<Tradek>(radek_z(d, true)) : std::nullopt);
        }
    } catch (...) {
        // Rolls back before rethrowing so the connection goes back to the pool outside a
        // transaction.
        sqlite3_exec(s.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    provest(s.db(), "COMMIT");
    return v;
}

// The writer mutex is locked before a connection is borrowed, so waiting writers hold no
// connection. The mutex is not recursive: a thread still holding a transaction must not call zacit
// again.
std::unique_ptr<TTransakce> TUloziste_SQLite::zacit() {
    std::unique_lock poradi(m_zapisovatel);
    return std::make_unique<TTransakce_SQLite>(std::move(poradi), std::make_unique<Tspojeni>(*this));
}

// All records go in one IMMEDIATE transaction: either each one is stored or, on any failure, none
// is.
void TUloziste_SQLite::pridat_statistiku(const std::vector<Tstatistika>& zaznamy) {
    Tspojeni s(*this);
    provest(s.db(), "BEGIN IMMEDIATE");
    try {
        for (const Tstatistika& z : zaznamy) {
            Tdotaz d(s.db(), "INSERT INTO statistika (cas, email, firma, pocitac, pocitac_ID, zeme, IC, bezi) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
            d.text(1, z.cas).text(2, z.email).text(3, z.firma).text(4, z.pocitac).text(5, z.pocitac_ID);
            // bezi is stored as 1 or 0.
            d.text(6, z.zeme).text(7, z.IC).cislo(8, z.bezi ? 1 : 0);
            d.krok();
        }
        provest(s.db(), "COMMIT");
    } catch (...) {
        sqlite3_exec(s.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int TUloziste_SQLite::pocet_statistik() {
    Tspojeni s(*this);
    Tdotaz d(s.db(), "SELECT count(*) FROM statistika");
    // count(*) always yields one row; the count is narrowed to int.
    return d.krok() ? static_cast<int>(d.cele(0)) : 0;
}

} // namespace kal::server
