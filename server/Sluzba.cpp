/*
 * Answers the service's POST requests. Each request is authorised through Povoleno, or through
 * Overit alone for the login, before it reaches company data. Kontrola lists every family's keys
 * and times. Nahrani reads and checks the whole upload, then decides each row with the Pravidla
 * rules inside one store transaction. Stazeni builds its answer from the stored JSON texts of the
 * keys asked for. Successful logins are cached per e-mail under m_zamek, keyed by an HMAC of the
 * digest made with a random key created at construction; kRodiny ties each family's array names,
 * key field and directions together.
 */
#include "Sluzba.h"

#include "Casy.h"
#include "Hesla.h"
#include "Pravidla.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

namespace kal::server {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";

// A field may come as a multipart part or as a plain parameter; the part is read when it exists.
std::string pole(const httplib::Request& req, const char* nazev) {
    if (req.has_file(nazev))
        return req.get_file_value(nazev).content;
    return req.get_param_value(nazev);
}

// A scalar as the program reads it: a string unchanged, a number as its digits, anything else empty.
std::string text(const json& o, const char* klic) {
    const auto it = o.find(klic);
    if (it == o.end() || it->is_null())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return {};
}

// A missing value becomes JSON null, which the program treats as no time.
json mozna(const std::optional<std::string>& s) {
    return s ? json(*s) : json(nullptr);
}

// The upload's text has its line feeds written as backslash and n; outside strings they can only be that.
std::string obnovit_konce_radku(const std::string& s) {
    // Only text outside JSON strings is rewritten, so escapes inside strings reach the parser
    // unchanged.
    std::string v;
    v.reserve(s.size());
    bool v_retezci = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (v_retezci) {
            v += c;
            // Inside a string the backslash and the character after it are copied as a pair, so an
            // escaped quote does not end the string and an escaped n stays an escape.
            if (c == '\\' && i + 1 < s.size())
                v += s[++i];
            else if (c == '"')
                v_retezci = false;
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            // Outside strings the two characters become one line feed: {\n"a":1} is parsed as two
            // lines.
            v += '\n';
            ++i;
        } else {
            v += c;
            v_retezci = c == '"';
        }
    }
    return v;
}

std::optional<json> precist_json(const std::string& s) {
    // Parsing without exceptions yields a discarded value on bad text; a valid array or scalar at
    // the top level is refused as well, so callers always get an object.
    json j = json::parse(obnovit_konce_radku(s), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    return j;
}

// Identifiers and numbers are kept as data only; still, a key the program could never have written is refused.
bool je_klic(const std::string& s) {
    // A key has 1 to 200 bytes and no control characters; bytes of 0x80 and above (UTF-8) pass.
    if (s.empty() || s.size() > 200)
        return false;
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Describes one family of keyed records, so the check, upload and download share a single loop
// over families.
struct Trodina {
    const char* rodina;               // also the array of the check, upload and download documents
    const char* smazane;              // the upload's array of deletions
    const char* klic;                 // the key field
    const char* slovo;                // deletion word of the check document
    std::array<const char*, 2> smery; // allowed directions; none for families keyed by ID alone
};

// The first two families are keyed by direction and number, the last two by ID alone, kept with an
// empty direction.
constexpr std::array<Trodina, 4> kRodiny{{
    {"faktury", "smazane_faktury", "cislo", "smazana", {"customer", "supplier"}},
    {"pokladni_doklady", "smazane_pokladni_doklady", "cislo", "smazan", {"in", "ex"}},
    {"firmy", "smazane_firmy", "ID", "smazan", {nullptr, nullptr}},
    {"partneri", "smazani_partneri", "ID", "smazan", {nullptr, nullptr}},
}};

// An unknown name falls back to the invoices; every name passed in this file is one of the four in
// kRodiny.
const Trodina& rodina(const char* nazev) {
    for (const Trodina& r : kRodiny)
        if (std::string_view(r.rodina) == nazev)
            return r;
    return kRodiny[0];
}

// The direction of an entry, or nullopt when the family has directions and the entry's is not one of them.
std::optional<std::string> smer(const Trodina& r, const json& o) {
    // Families without directions give every entry the empty direction, matching how their rows
    // are kept.
    if (!r.smery[0])
        return std::string();
    const std::string s = text(o, "smer");
    if (s != r.smery[0] && s != r.smery[1])
        return std::nullopt;
    return s;
}

// The (direction, key) of an entry of the family, or nullopt when the entry could not have come from the program.
std::optional<std::pair<std::string, std::string>> klic_zaznamu(const Trodina& r, const json& o) {
    // Array items that are not objects are refused rather than read as empty fields.
    if (!o.is_object())
        return std::nullopt;
    auto s = smer(r, o);
    std::string klic = text(o, r.klic);
    if (!s || !je_klic(klic))
        return std::nullopt;
    return std::pair{std::move(*s), std::move(klic)};
}

std::optional<std::string> typ_obrazku(const httplib::MultipartFormData& f) {
    // The extension is the text after the last dot, empty when there is none: "Logo.PNG" gives
    // "PNG", lowercased below to "png".
    std::string pripona =
        f.filename.substr(f.filename.rfind('.') == std::string::npos ? f.filename.size() : f.filename.rfind('.') + 1);
    std::transform(pripona.begin(), pripona.end(), pripona.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only a name without an extension falls back to the part's content type, so "image/gif" gives
    // "gif".
    if (pripona.empty() && f.content_type.rfind("image/", 0) == 0)
        pripona = f.content_type.substr(6);
    if (pripona == "png" || pripona == "gif" || pripona == "bmp")
        return "image/" + pripona;
    if (pripona == "jpg" || pripona == "jpeg")
        return std::string("image/jpeg");
    return std::nullopt;
}

// The cache key exists only in memory, so cached logins never outlive the service object.
std::string nahodny_klic() {
    unsigned char b[32];
    if (RAND_bytes(b, sizeof b) != 1)
        throw std::runtime_error("no random bytes");
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// Returns the raw MAC bytes, 32 for SHA-256; they are only compared, never sent.
std::string hmac(const std::string& klic, const std::string& data) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), klic.data(), static_cast<int>(klic.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), d, &n);
    return std::string(reinterpret_cast<const char*>(d), n);
}

} // namespace

TSluzba::TSluzba(TUloziste& uloziste, Tnastaveni_sluzby nastaveni)
    : m_uloziste(uloziste), m_nastaveni(std::move(nastaveni)), m_klic_cache(nahodny_klic()) {}

// Returns vycerpano without looking at the password once today's failures reach the limit.
// Otherwise it returns ok, or spatne after counting a failure and writing the attempts left into
// zbyva: with a limit of 5 and 3 earlier failures, one more gives n = 4 and zbyva = 1.
TSluzba::Tprihlaseni TSluzba::Overit(const std::string& email, const std::string& heslo, int* zbyva) {
    const std::string den = den_z(m_nastaveni.ted());
    const int nezdaru = m_uloziste.nezdary(email, den);
    if (nezdaru >= m_nastaveni.pokusu_za_den)
        return Tprihlaseni::vycerpano;
    bool ok = false;
    if (const auto ucet = m_uloziste.ucet(email)) {
        // The HMAC is computed outside the lock, and the cache keeps only it, never the digest.
        const std::string otisk = hmac(m_klic_cache, heslo);
        {
            std::lock_guard zamek(m_zamek);
            const auto it = m_overeno.find(email);
            // A hit needs both the same stored hash, so a changed password misses, and the same
            // digest HMAC.
            ok = it != m_overeno.end() && it->second.hash == ucet->hash && it->second.digest_hmac == otisk;
        }
        // The slow PBKDF2 runs with the lock released, so other logins are not held up by it.
        if (!ok && overit_digest(*ucet, heslo)) {
            ok = true;
            std::lock_guard zamek(m_zamek);
            m_overeno[email] = {ucet->hash, otisk};
        }
    }
    if (ok) {
        // The counter is cleared only when there were failures, sparing the store a write on most
        // logins.
        if (nezdaru > 0)
            m_uloziste.vynulovat_nezdary(email);
        return Tprihlaseni::ok;
    }
    // An unknown e-mail counts as a failure too, so it is limited the same way as a wrong
    // password.
    const int n = m_uloziste.pridat_nezdar(email, den);
    if (zbyva)
        *zbyva = std::max(0, m_nastaveni.pokusu_za_den - n);
    m_nastaveni.log("failed login of " + email);
    return Tprihlaseni::spatne;
}

// Succeeds only when the login is correct and the account was granted exactly this firma;
// exhausted attempts also end in 403.
bool TSluzba::Povoleno(const httplib::Request& req, httplib::Response& res, std::string& email, std::string& firma) {
    email = pole(req, "email");
    firma = pole(req, "firma");
    if (Overit(email, pole(req, "heslo"), nullptr) == Tprihlaseni::ok) {
        for (const Tfirma_uctu& f : m_uloziste.firmy_uctu(email))
            if (f.ID == firma)
                return true;
    }
    res.status = 403;
    res.set_content("forbidden", kText);
    return false;
}

std::optional<nlohmann::ordered_json> TSluzba::Data_pozadavku(const httplib::Request& req, httplib::Response& res,
                                                              std::string& email, std::string& firma) {
    if (!Povoleno(req, res, email, firma))
        return std::nullopt;
    // The 403 case has already set its answer in Povoleno; only a parse failure sets 400 here.
    auto data = precist_json(pole(req, "data"));
    if (!data) {
        res.status = 400;
        res.set_content("malformed data", kText);
    }
    return data;
}

void TSluzba::Prihlaseni(const httplib::Request& req, httplib::Response& res) {
    const std::string email = pole(req, "email");
    int zbyva = 0;
    // The answer is plain text for failures and JSON only on success.
    switch (Overit(email, pole(req, "heslo"), &zbyva)) {
    case Tprihlaseni::vycerpano:
        res.set_content("-", kText);
        return;
    case Tprihlaseni::spatne:
        // The count is capped at 9 so the answer stays one digit: a limit of 20 with 2 failures
        // still answers "9".
        res.set_content(std::to_string(std::min(zbyva, 9)), kText);
        return;
    case Tprihlaseni::ok:
        break;
    }
    json firmy = json::array();
    for (const Tfirma_uctu& f : m_uloziste.firmy_uctu(email)) {
        std::string nazev = f.nazev;
        // The name the company gave itself in its settings wins over the one given at the grant.
        if (const auto n = m_uloziste.radek(f.ID, "nastaveni", "", ""); n && n->data)
            if (const auto o = precist_json(*n->data); o && !text(*o, "nazev").empty())
                nazev = text(*o, "nazev");
        firmy.push_back({{"ID", f.ID}, {"nazev", nazev}});
    }
    // The answer lists every company granted to the account, with its ID and name.
    res.set_content(json{{"firmy", firmy}}.dump(), kJson);
}

// Lists rows without their data; the program compares these times with its copies to choose what
// to send and fetch.
void TSluzba::Kontrola(const httplib::Request& req, httplib::Response& res) {
    std::string email, firma;
    if (!Povoleno(req, res, email, firma))
        return;
    const auto zaznamy = [&](const char* nazev) {
        const Trodina& r = rodina(nazev);
        json a = json::array();
        for (const Tradek& z : m_uloziste.radky(firma, r.rodina)) {
            json o;
            // Only families with directions report "smer", matching the entry form the program
            // sends.
            if (r.smery[0])
                o["smer"] = z.smer;
            o[r.klic] = z.klic;
            o["datum"] = z.datum;
            o["datum_synchronizace"] = mozna(z.datum_synchronizace);
            // The deletion time goes under the family's own word, "smazana" for invoices and
            // "smazan" for the others.
            o[r.slovo] = mozna(z.smazano);
            a.push_back(std::move(o));
        }
        return a;
    };
    const auto obrazek = [&](const char* nazev) -> std::pair<json, json> {
        const auto r = m_uloziste.radek(firma, nazev, "", "");
        if (!r)
            return {nullptr, "0"};
        // A deleted image reports its deletion time in place of its datum, flagged "1"; a missing
        // one gives null and "0".
        return {r->smazano ? *r->smazano : r->datum, r->smazano ? "1" : "0"};
    };
    json doc;
    doc["faktury"] = zaznamy("faktury");
    const auto nastaveni = m_uloziste.radek(firma, "nastaveni", "", "");
    const auto [logo, smazat_logo] = obrazek("logo");
    const auto [podpis, smazat_podpis] = obrazek("podpis");
    doc["nastaveni"] = {{"logo", logo},
                        {"smazat_logo", smazat_logo},
                        {"podpis", podpis},
                        {"smazat_podpis", smazat_podpis},
                        {"datum", nastaveni ? json(nastaveni->datum) : json(nullptr)},
                        {"datum_synchronizace", nastaveni ? mozna(nastaveni->datum_synchronizace) : json(nullptr)}};
    doc["firmy"] = zaznamy("firmy");
    doc["partneri"] = zaznamy("partneri");
    doc["pokladni_doklady"] = zaznamy("pokladni_doklady");
    // An account that never sent its settings is older than any computer's, so the first computer sends them.
    const auto ucet = m_uloziste.radek("", "nastaveni_uctu", "", email);
    const std::string nikdy = "2000-01-01 00:00:00";
    // Without a row both times equal the same fixed value, which by the program's rules means
    // nothing to fetch.
    doc["nastaveni_uctu"] = {{"datum", ucet ? ucet->datum : nikdy},
                             {"datum_synchronizace", ucet ? mozna(ucet->datum_synchronizace) : json(nikdy)}};
    res.set_content(doc.dump(), kJson);
}

void TSluzba::Nahrani(const httplib::Request& req, httplib::Response& res) {
    std::string email, firma;
    const auto data = Data_pozadavku(req, res, email, firma);
    if (!data)
        return;
    // One receipt time is used for every row of the upload.
    const std::string ted = cas_z(m_nastaveni.ted());
    int vynechano = 0;
    const auto vynechat = [&](const std::string& proc) {
        ++vynechano;
        m_nastaveni.log(firma + ": skipped " + proc);
    };
    // Everything is read and checked before the store is locked; the lock is held only to decide and write.
    struct Tzmena {
        Tradek radek;
        std::optional<std::string> smazano; // a deletion at this time, else a new version
        // Set only for image deletions; the written row then drops the image bytes that
        // Prijmout_smazani copied from the kept row.
        bool bez_dat = false;
    };
    std::vector<Tzmena> zmeny;
    const auto verze = [&](Tradek novy) { zmeny.push_back({std::move(novy), std::nullopt, false}); };
    const auto smazani = [&](Tradek klic, const std::string& cas, bool bez_dat) {
        zmeny.push_back({std::move(klic), cas, bez_dat});
    };

    // Entries with a bad key or time are skipped and counted; the rest of the upload still goes
    // ahead.
    for (const Trodina& r : kRodiny) {
        if (const auto it = data->find(r.smazane); it != data->end() && it->is_array())
            for (const json& o : *it) {
                const auto k = klic_zaznamu(r, o);
                const std::string cas = k ? text(o, "datum_smazani") : std::string();
                if (!k || !je_cas(cas)) {
                    vynechat(std::string(r.smazane) + " entry");
                    continue;
                }
                // A deletion carries no data, so a record first seen as deleted keeps no text.
                smazani(Tradek{firma, r.rodina, k->first, k->second, std::nullopt, {}, {}, {}, {}}, cas, false);
            }
        if (const auto it = data->find(r.rodina); it != data->end() && it->is_array())
            for (const json& o : *it) {
                const auto k = klic_zaznamu(r, o);
                const std::string datum = k ? text(o, "datum") : std::string();
                if (!k || !je_cas(datum)) {
                    vynechat(std::string(r.rodina) + " record");
                    continue;
                }
                // The whole entry is kept as its JSON text, and its own "datum" becomes the row's
                // change time.
                verze(Tradek{firma, r.rodina, k->first, k->second, o.dump(), {}, datum, {}, {}});
            }
    }
    // An absent or null object is simply not sent; a non-object or one without a valid time counts
    // as skipped.
    const auto objekt = [&](const char* nazev, const std::string& vlastnik, const std::string& klic) {
        const auto it = data->find(nazev);
        if (it == data->end() || it->is_null())
            return;
        if (!it->is_object() || !je_cas(text(*it, "datum"))) {
            vynechat(nazev);
            return;
        }
        // The company settings are keyed by firma; the account settings have an empty firma and
        // the e-mail as key.
        verze(Tradek{vlastnik, nazev, "", klic, it->dump(), {}, text(*it, "datum"), {}, {}});
    };
    objekt("nastaveni", firma, "");
    objekt("nastaveni_uctu", "", email);
    // The image part carries the bytes, its "_datum" field the change time and its "smazat_" field
    // the deletion time.
    for (const auto& [nazev, cast, datum_klic, smazat_klic] :
         {std::array<const char*, 4>{"logo", "logo", "logo_datum", "smazat_logo"},
          std::array<const char*, 4>{"podpis", "podpis", "podpis_datum", "smazat_podpis"}}) {
        const std::string datum = text(*data, datum_klic);
        const std::string smazat = text(*data, smazat_klic);
        if (req.has_file(cast) && je_cas(datum)) {
            const auto& f = req.get_file_value(cast);
            const auto typ = typ_obrazku(f);
            // An empty, oversized or unrecognised image is skipped, and the kept one stays as it
            // was.
            if (!typ || f.content.size() > m_nastaveni.nejvetsi_obrazek || f.content.empty()) {
                vynechat(std::string(nazev) + " image");
                continue;
            }
            verze(Tradek{firma, nazev, "", "", f.content, *typ, datum, {}, {}});
        } else if (je_cas(smazat)) {
            smazani(Tradek{firma, nazev, "", "", std::nullopt, {}, {}, {}, {}}, smazat, true);
        } else if (req.has_file(cast) || !smazat.empty()) {
            vynechat(std::string(nazev) + " without its time");
        }
    }
    auto t = m_uloziste.zacit();
    for (Tzmena& z : zmeny) {
        const auto ulozeny = t->precist(z.radek.firma, z.radek.rodina, z.radek.smer, z.radek.klic);
        // A refused change (nullopt) writes nothing and is not counted as skipped, since the newer
        // kept row is the intended outcome.
        auto r = z.smazano ? Prijmout_smazani(ulozeny, std::move(z.radek), *z.smazano, ted)
                           : Prijmout_verzi(ulozeny, std::move(z.radek), ted);
        if (!r)
            continue;
        if (z.bez_dat)
            r->data.reset();
        t->zapsat(*r);
    }
    t->potvrdit();
    // The answer is "OK" or, for example, "OK, skipped 2".
    res.set_content(vynechano ? "OK, skipped " + std::to_string(vynechano) : std::string("OK"), kText);
}

// For each family only the keys asked for are returned; invalid keys are dropped silently, and
// deleted, missing or empty rows are left out.
void TSluzba::Stazeni(const httplib::Request& req, httplib::Response& res) {
    std::string email, firma;
    const auto data = Data_pozadavku(req, res, email, firma);
    if (!data)
        return;
    const auto zaznam = [&](const std::string& vlastnik, const char* nazev,
                            const std::string& klic) -> std::optional<json> {
        const auto r = m_uloziste.radek(vlastnik, nazev, "", klic);
        // Deleted, missing, empty or unparsable rows give nothing, so their key is left out of the
        // answer.
        if (!r || r->smazano || !r->data)
            return std::nullopt;
        return precist_json(*r->data);
    };
    // The records are kept as the JSON text they came in; the answer is put together from those texts.
    std::string doc = "{";
    // Each family's array appears in the answer even when it is empty.
    for (const char* nazev : {"firmy", "partneri", "faktury", "pokladni_doklady"}) {
        const Trodina& r = rodina(nazev);
        std::vector<std::pair<std::string, std::string>> klice;
        if (const auto it = data->find(nazev); it != data->end() && it->is_array())
            for (const json& o : *it)
                if (auto k = klic_zaznamu(r, o))
                    klice.push_back(std::move(*k));
        if (doc.size() > 1)
            doc += ',';
        doc += json(nazev).dump() + ":[";
        bool prvni = true;
        for (const auto& z : m_uloziste.radky(firma, nazev, klice)) {
            // The text must end in a closing brace because the splice below removes the last
            // character.
            if (!z || z->smazano || !z->data || z->data->size() < 2 || z->data->back() != '}')
                continue;
            if (!prvni)
                doc += ',';
            prvni = false;
            // The service never marks an invoice for automatic sending itself; a record that says so keeps it.
            const bool doplnit =
                std::string_view(nazev) == "faktury" && z->data->find("\"automaticky_odeslat\"") == std::string::npos;
            // For {"cislo":"1"} the final brace is dropped and ,"automaticky_odeslat":"0"}
            // appended; for {} no comma is added.
            doc.append(*z->data, 0, z->data->size() - (doplnit ? 1 : 0));
            if (doplnit)
                doc += z->data->size() > 2 ? R"(,"automaticky_odeslat":"0"})" : R"("automaticky_odeslat":"0"})";
        }
        doc += ']';
    }
    // Settings are sent only when the request names them, and their stored text is parsed and
    // written out again.
    if (data->contains("nastaveni"))
        if (auto z = zaznam(firma, "nastaveni", ""))
            doc += ",\"nastaveni\":" + z->dump();
    if (data->contains("nastaveni_uctu"))
        if (auto z = zaznam("", "nastaveni_uctu", email))
            doc += ",\"nastaveni_uctu\":" + z->dump();
    doc += '}';
    res.set_content(doc, kJson);
}

// Answers 404 when the image is missing, deleted or has no bytes, otherwise sends the bytes with
// their stored type.
void TSluzba::Stazeni_obrazku(const std::string& nazev, const httplib::Request& req, httplib::Response& res) {
    std::string email, firma;
    if (!Povoleno(req, res, email, firma))
        return;
    const auto r = m_uloziste.radek(firma, nazev, "", "");
    if (!r || r->smazano || !r->data) {
        res.status = 404;
        res.set_content("no image", kText);
        return;
    }
    res.set_content(*r->data, r->typ);
}

void TSluzba::Statistika(const httplib::Request& req, httplib::Response& res) {
    // Reports come also from computers without an account, so they are taken without a login.
    const auto data = precist_json(pole(req, "data"));
    // The default iterator is never compared with anything: the condition below tests data first.
    const auto it = data ? data->find("statistika") : json::const_iterator();
    // At most 1000 entries are accepted per report.
    if (!data || it == data->end() || !it->is_array() || it->size() > 1000) {
        res.status = 400;
        res.set_content("malformed data", kText);
        return;
    }
    const std::string ted = cas_z(m_nastaveni.ted());
    std::vector<Tstatistika> v;
    for (const json& o : *it) {
        if (!o.is_object())
            continue;
        // The sender's form fields are repeated in each entry; "bezi" is false only when it is
        // "0", so a missing value counts as running.
        v.push_back({ted, pole(req, "email"), pole(req, "firma"), pole(req, "pocitac"), pole(req, "pocitac_ID"),
                     text(o, "zeme"), text(o, "IC"), text(o, "bezi") != "0"});
    }
    m_uloziste.pridat_statistiku(v);
    res.set_content("OK", kText);
}

void TSluzba::Pripojit(httplib::Server& server) {
    // The handlers keep this pointer, so the service must outlive the server's use of them.
    const auto obal = [this](void (TSluzba::*h)(const httplib::Request&, httplib::Response&)) {
        return [this, h](const httplib::Request& req, httplib::Response& res) { (this->*h)(req, res); };
    };
    server.Post("/ex/externi_prihlaseni.php", obal(&TSluzba::Prihlaseni));
    server.Post("/ex/kontrola.php", obal(&TSluzba::Kontrola));
    server.Post("/ex/nahrani.php", obal(&TSluzba::Nahrani));
    server.Post("/ex/stazeni.php", obal(&TSluzba::Stazeni));
    server.Post("/ex/stazeni_loga.php",
                [this](const httplib::Request& req, httplib::Response& res) { Stazeni_obrazku("logo", req, res); });
    server.Post("/ex/stazeni_podpisu.php",
                [this](const httplib::Request& req, httplib::Response& res) { Stazeni_obrazku("podpis", req, res); });
    server.Post("/ex/statistika_z_programu.php", obal(&TSluzba::Statistika));
    // A store that fails mid-request rolls its transaction back; the client sees an error status and retries.
    server.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        std::string proc = "unknown error";
        try {
            // Rethrowing recovers the message; an exception not derived from std::exception is
            // logged as "unknown error".
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            proc = x.what();
        } catch (...) {
        }
        m_nastaveni.log(req.path + ": " + proc);
        res.status = 500;
        res.set_content("internal error", kText);
    });
}

} // namespace kal::server
