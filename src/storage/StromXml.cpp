#include "StromXml.h"

#include "Xml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <pugixml.hpp>

namespace kal {

namespace {

// Character classes of the scanner. Names are ASCII only: a name with other bytes goes to pugixml.
enum : std::uint8_t {
    kMezera = 1,   // XML white space
    kZacatek = 2,  // may start a name
    kJmeno = 4,    // may continue a name
    kZvlastni = 8, // stops a text run: '<', '&', '\r', NUL
};

constexpr std::array<std::uint8_t, 256> tabulka() {
    std::array<std::uint8_t, 256> t{};
    for (int c : {' ', '\t', '\n', '\r'})
        t[c] |= kMezera;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] |= kZacatek | kJmeno;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] |= kZacatek | kJmeno;
    t['_'] |= kZacatek | kJmeno;
    t[':'] |= kZacatek | kJmeno;
    for (int c = '0'; c <= '9'; ++c)
        t[c] |= kJmeno;
    t['-'] |= kJmeno;
    t['.'] |= kJmeno;
    for (int c : {'<', '&', '\r', '\0'})
        t[c] |= kZvlastni;
    return t;
}
constexpr auto kTridy = tabulka();

bool je(char c, std::uint8_t trida) {
    return (kTridy[static_cast<unsigned char>(c)] & trida) != 0;
}

// Names are short, so a byte at a time: what costs is finding the end, not the bytes.
const char* konec_jmena(const char* p, const char* konec) {
    while (p < konec && je(*p, kJmeno))
        ++p;
    return p;
}

std::uint64_t slovo(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

constexpr std::uint64_t kJednicky = 0x0101010101010101ULL;
constexpr bool kMaleEndian = std::endian::native == std::endian::little;

// The lowest flagged byte of the result is the first zero byte of v (flags above it may be false).
std::uint64_t nulove_bajty(std::uint64_t v) {
    return (v - kJednicky) & ~v & (kJednicky * 0x80);
}

// White space as the writer lays it out: a line feed and the indentation, whose spaces go eight at a time.
const char* preskocit_mezery_dal(const char* p, const char* konec) {
    while (p < konec && je(*p, kMezera)) {
        if constexpr (kMaleEndian) {
            if (*p == ' ' && konec - p >= 8) {
                const std::uint64_t jine = slovo(p) ^ (kJednicky * ' ');
                p += jine ? std::countr_zero(jine) >> 3 : 8;
                continue;
            }
        }
        ++p;
    }
    return p;
}

// Mostly there is none, as after a name or before a field's text.
inline const char* preskocit_mezery(const char* p, const char* konec) {
    return p < konec && je(*p, kMezera) ? preskocit_mezery_dal(p, konec) : p;
}

// The next '<', '&', CR or NUL. Texts are the longer runs, so eight bytes a step.
const char* dalsi_zvlastni(const char* p, const char* konec) {
    if constexpr (kMaleEndian) {
        for (; konec - p >= 8; p += 8) {
            const std::uint64_t w = slovo(p);
            const std::uint64_t nalez = nulove_bajty(w ^ (kJednicky * '<')) | nulove_bajty(w ^ (kJednicky * '&')) |
                                        nulove_bajty(w ^ (kJednicky * '\r')) | nulove_bajty(w);
            if (nalez)
                return p + (std::countr_zero(nalez) >> 3);
        }
    }
    while (p < konec && !je(*p, kZvlastni))
        ++p;
    return p;
}

// Whether the bytes at p are `jmeno`, a name that lies before p in the same buffer (so that reading eight bytes
// from it stays inside the buffer whenever reading them from p does).
bool nasleduje(const char* p, const char* konec, std::string_view jmeno) {
    std::size_t zbyva = jmeno.size();
    if (static_cast<std::size_t>(konec - p) < zbyva)
        return false;
    const char* j = jmeno.data();
    if constexpr (kMaleEndian) {
        for (; zbyva >= 8; zbyva -= 8, p += 8, j += 8) {
            if (slovo(p) != slovo(j))
                return false;
        }
        if (zbyva == 0)
            return true;
        if (konec - p >= 8)
            return ((slovo(p) ^ slovo(j)) & ((std::uint64_t{1} << (8 * zbyva)) - 1)) == 0;
    }
    return std::memcmp(p, j, zbyva) == 0;
}

// A reference at p ('&'): the five named ones and character references to characters XML may hold. Returns
// the position after ';' and the character, or nullptr for anything else (which pugixml then reads).
const char* reference(const char* p, const char* konec, char32_t& znak) {
    ++p;
    const auto je_slovo = [&](std::string_view slovo, char32_t z) {
        if (static_cast<std::size_t>(konec - p) < slovo.size() || std::memcmp(p, slovo.data(), slovo.size()) != 0)
            return false;
        znak = z;
        p += slovo.size();
        return true;
    };
    if (je_slovo("lt;", '<') || je_slovo("gt;", '>') || je_slovo("amp;", '&') || je_slovo("quot;", '"') ||
        je_slovo("apos;", '\''))
        return p;
    if (p == konec || *p != '#')
        return nullptr;
    ++p;
    const bool hex = p < konec && *p == 'x';
    if (hex)
        ++p;
    char32_t hodnota = 0;
    int cislic = 0;
    for (; p < konec && *p != ';'; ++p, ++cislic) {
        const char c = *p;
        int cislice = -1;
        if (c >= '0' && c <= '9')
            cislice = c - '0';
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            cislice = (c | 0x20) - 'a' + 10;
        if (cislice < 0 || cislic >= 7)
            return nullptr;
        hodnota = hodnota * (hex ? 16 : 10) + static_cast<char32_t>(cislice);
    }
    if (p == konec || cislic == 0 || !lze_v_xml(hodnota))
        return nullptr;
    znak = hodnota;
    return p + 1;
}

char* zapsat_utf8(char* w, char32_t c) {
    if (c < 0x80) {
        *w++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *w++ = static_cast<char>(0xC0 | (c >> 6));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (c >> 12));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (c >> 18));
        *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return w;
}

// Resolves the references of a text the scanner accepted and turns CR LF and lone CR into LF, as pugixml
// does; in place, as the result is never longer.
std::string_view rozlozit(char* zacatek, std::size_t delka) {
    const char* r = zacatek;
    const char* const konec = zacatek + delka;
    char* w = zacatek;
    while (r < konec) {
        if (*r == '&') {
            char32_t znak = 0;
            r = reference(r, konec, znak);
            w = zapsat_utf8(w, znak);
        } else if (*r == '\r') {
            *w++ = '\n';
            ++r;
            if (r < konec && *r == '\n')
                ++r;
        } else {
            *w++ = *r++;
        }
    }
    return {zacatek, static_cast<std::size_t>(w - zacatek)};
}

bool stejne_bez_velikosti(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    }
    return true;
}

// One attribute at p, the first character of its name: the name, '=' and a quoted value. Returns the position
// after the value, or nullptr for a value with '<', NUL or white space other than spaces (which pugixml
// normalises; the program writes none) or with a reference the scanner does not take.
struct Tatribut {
    std::string_view jmeno;
    std::string_view hodnota;
    bool s_referencemi = false;
};

const char* precist_atribut(const char* p, const char* konec, Tatribut& a) {
    const char* jmeno = p;
    p = konec_jmena(p, konec);
    a.jmeno = std::string_view(jmeno, static_cast<std::size_t>(p - jmeno));
    p = preskocit_mezery(p, konec);
    if (p == konec || *p != '=')
        return nullptr;
    p = preskocit_mezery(p + 1, konec);
    if (p == konec || (*p != '"' && *p != '\''))
        return nullptr;
    const char uvozovka = *p++;
    const char* hodnota = p;
    a.s_referencemi = false;
    while (p < konec && *p != uvozovka) {
        if (*p == '<' || *p == '\0' || *p == '\t' || *p == '\n' || *p == '\r')
            return nullptr;
        if (*p == '&') {
            char32_t znak = 0;
            p = reference(p, konec, znak);
            if (!p)
                return nullptr;
            a.s_referencemi = true;
            continue;
        }
        ++p;
    }
    if (p == konec)
        return nullptr;
    a.hodnota = std::string_view(hodnota, static_cast<std::size_t>(p - hodnota));
    return p + 1;
}

// The declaration at p ("<?xml"): version, encoding and standalone in double or single quotes. Anything but
// UTF-8 or an unusual declaration returns nullptr.
const char* deklarace(const char* p, const char* konec) {
    p += 5;
    for (;;) {
        const char* pred = p;
        p = preskocit_mezery(p, konec);
        if (konec - p >= 2 && p[0] == '?' && p[1] == '>')
            return p + 2;
        if (p == pred || p == konec || !je(*p, kZacatek))
            return nullptr;
        Tatribut atribut;
        p = precist_atribut(p, konec, atribut);
        if (!p || atribut.s_referencemi)
            return nullptr;
        if (atribut.jmeno == "encoding" && !stejne_bez_velikosti(atribut.hodnota, "utf-8"))
            return nullptr;
        if (atribut.jmeno != "encoding" && atribut.jmeno != "version" && atribut.jmeno != "standalone")
            return nullptr;
    }
}

} // namespace

Tstrom_xml::Tstrom_xml() = default;
Tstrom_xml::~Tstrom_xml() = default;

std::optional<Tchyba_souboru> Tstrom_xml::nacist(const QString& cesta, TDatum* cas_zmeny,
                                                 const Tslozka_souboru* slozka) {
    m_pocet = 0;
    if (auto chyba = precist_soubor(cesta, m_data, cas_zmeny, slozka))
        return Tchyba_souboru{cesta, *chyba};
    return rozebrat(cesta);
}

std::optional<Tchyba_souboru> Tstrom_xml::nacist_text(QByteArray obsah, const QString& soubor) {
    m_data = std::move(obsah);
    return rozebrat(soubor);
}

Tuzel_xml Tstrom_xml::koren() const {
    return m_pocet == 0 ? Tuzel_xml() : Tuzel_xml(this, 0);
}

std::optional<Tchyba_souboru> Tstrom_xml::rozebrat(const QString& soubor) {
    m_pugi.reset();
    m_rychle = rozebrat_rychle();
    if (m_rychle)
        return std::nullopt;
    m_pocet = 0;
    m_atributy.clear();
    m_pugi = std::make_unique<pugi::xml_document>();
    if (auto chyba = nacist_xml_text(m_data, soubor, *m_pugi))
        return chyba;
    prevzit(m_pugi->document_element(), novy_prvek());
    return std::nullopt;
}

inline std::uint32_t Tstrom_xml::novy_prvek() {
    // An invoice has some eighty elements.
    if (m_pocet == m_mista) [[unlikely]] {
        m_mista = m_mista * 2 + 128;
        auto vetsi = std::make_unique_for_overwrite<Prvek[]>(m_mista);
        std::copy_n(m_prvky.get(), m_pocet, vetsi.get());
        m_prvky = std::move(vetsi);
    }
    m_prvky[m_pocet] = Prvek{};
    return m_pocet++;
}

bool Tstrom_xml::rozebrat_rychle() {
    m_pocet = 0;
    m_atributy.clear();
    // Texts are resolved in place once the whole document is accepted; until then the bytes stay as read,
    // for pugixml.
    char* const data = m_data.data();
    const char* p = data;
    const char* const konec = data + m_data.size();
    std::vector<std::uint32_t> texty_k_rozlozeni;
    std::vector<std::uint32_t> atributy_k_rozlozeni;

    if (konec - p >= 5 && std::memcmp(p, "<?xml", 5) == 0) {
        p = deklarace(p, konec);
        if (!p)
            return false;
    }
    p = preskocit_mezery(p, konec);
    if (konec - p < 2 || *p != '<' || !je(p[1], kZacatek))
        return false;

    struct Uroven {
        std::uint32_t prvek;
        std::uint32_t posledni_dite;
    };
    // The program's documents are four levels deep; a deeper one is left to pugixml.
    std::array<Uroven, 16> otevrene;
    std::size_t hloubka = 0;

    for (;;) {
        // An element starts at p ('<' and a name).
        const char* jmeno = ++p;
        p = konec_jmena(p, konec);
        const std::uint32_t i = novy_prvek();
        m_prvky[i].nastavit_jmeno(std::string_view(jmeno, static_cast<std::size_t>(p - jmeno)));
        m_prvky[i].prvni_atribut = static_cast<std::uint32_t>(m_atributy.size());
        if (hloubka > 0) {
            Uroven& rodic = otevrene[hloubka - 1];
            if (rodic.posledni_dite)
                m_prvky[rodic.posledni_dite].dalsi = i;
            else
                m_prvky[rodic.prvek].prvni_dite = i;
            rodic.posledni_dite = i;
        }
        bool prazdny = false;
        for (;;) {
            const char* pred = p;
            p = preskocit_mezery(p, konec);
            if (p == konec)
                return false;
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (konec - p < 2 || p[1] != '>')
                    return false;
                p += 2;
                prazdny = true;
                break;
            }
            if (p == pred || !je(*p, kZacatek))
                return false;
            Tatribut atribut;
            p = precist_atribut(p, konec, atribut);
            if (!p)
                return false;
            if (atribut.s_referencemi)
                atributy_k_rozlozeni.push_back(static_cast<std::uint32_t>(m_atributy.size()));
            m_atributy.push_back({atribut.jmeno, atribut.hodnota});
            ++m_prvky[i].pocet_atributu;
        }
        if (!prazdny) {
            if (hloubka == otevrene.size())
                return false;
            otevrene[hloubka++] = {i, 0};
        }

        // Content until the next element starts or the tree is closed.
        bool dalsi_prvek = false;
        while (hloubka > 0 && !dalsi_prvek) {
            // Mostly indentation before an element, or a field's text.
            const char* text = p;
            p = preskocit_mezery(p, konec);
            const char* po_mezerach = p;
            bool rozlozit_text = false;
            while (p < konec && *p != '<') {
                p = dalsi_zvlastni(p, konec);
                if (p == konec || *p == '<')
                    break;
                if (*p == '\0')
                    return false;
                if (*p == '&') {
                    char32_t znak = 0;
                    p = reference(p, konec, znak);
                    if (!p)
                        return false;
                } else {
                    ++p; // CR
                }
                rozlozit_text = true;
            }
            const bool jen_mezery = po_mezerach == p;
            if (konec - p < 2)
                return false;
            Uroven& u = otevrene[hloubka - 1];
            if (je(p[1], kZacatek)) {
                // Text beside elements (mixed content) is left to pugixml.
                if (!jen_mezery)
                    return false;
                dalsi_prvek = true;
                break;
            }
            if (p[1] != '/')
                return false; // comments, CDATA, processing instructions
            if (u.posledni_dite == 0) {
                // The only content: kept even when it is white space alone, as the reader asks of pugixml.
                m_prvky[u.prvek].nastavit_text(std::string_view(text, static_cast<std::size_t>(p - text)));
                if (rozlozit_text ||
                    (po_mezerach != text && std::memchr(text, '\r', static_cast<std::size_t>(po_mezerach - text))))
                    texty_k_rozlozeni.push_back(u.prvek);
            } else if (!jen_mezery) {
                return false;
            }
            p += 2;
            const std::string_view otevreny = m_prvky[u.prvek].jmeno();
            if (!nasleduje(p, konec, otevreny))
                return false;
            p += otevreny.size();
            p = preskocit_mezery(p, konec);
            if (p == konec || *p != '>')
                return false;
            ++p;
            --hloubka;
        }
        if (!dalsi_prvek)
            break;
    }
    if (preskocit_mezery(p, konec) != konec)
        return false;

    for (const std::uint32_t i : texty_k_rozlozeni) {
        const std::string_view t = m_prvky[i].text();
        m_prvky[i].nastavit_text(rozlozit(data + (t.data() - data), t.size()));
    }
    for (const std::uint32_t i : atributy_k_rozlozeni) {
        std::string_view& t = m_atributy[i].hodnota;
        t = rozlozit(data + (t.data() - data), t.size());
    }
    return true;
}

void Tstrom_xml::prevzit(const pugi::xml_node& koren, std::uint32_t i_korene) {
    // Iterative: a hostile file may nest deeper than the stack allows.
    std::vector<std::pair<pugi::xml_node, std::uint32_t>> k_prevzeti{{koren, i_korene}};
    while (!k_prevzeti.empty()) {
        const auto [uzel, i] = k_prevzeti.back();
        k_prevzeti.pop_back();
        m_prvky[i].nastavit_jmeno(uzel.name());
        m_prvky[i].nastavit_text(uzel.child_value());
        m_prvky[i].prvni_atribut = static_cast<std::uint32_t>(m_atributy.size());
        for (const pugi::xml_attribute a : uzel.attributes()) {
            m_atributy.push_back({a.name(), a.value()});
            ++m_prvky[i].pocet_atributu;
        }
        std::uint32_t posledni = 0;
        for (pugi::xml_node dite = uzel.first_child(); dite; dite = dite.next_sibling()) {
            if (dite.type() != pugi::node_element)
                continue;
            const std::uint32_t j = novy_prvek();
            if (posledni)
                m_prvky[posledni].dalsi = j;
            else
                m_prvky[i].prvni_dite = j;
            posledni = j;
            k_prevzeti.emplace_back(dite, j);
        }
    }
}

std::optional<std::string_view> Tuzel_xml::atribut(std::string_view jmeno) const {
    if (!m_strom)
        return std::nullopt;
    const auto& p = m_strom->m_prvky[m_i];
    for (std::uint32_t a = p.prvni_atribut; a < p.prvni_atribut + p.pocet_atributu; ++a) {
        if (m_strom->m_atributy[a].jmeno == jmeno)
            return m_strom->m_atributy[a].hodnota;
    }
    return std::nullopt;
}

std::vector<Tuzel_xml> Tuzel_xml::deti(std::string_view jmeno) const {
    std::vector<Tuzel_xml> deti;
    for (Tuzel_xml d = prvni_dite(); d; d = d.dalsi()) {
        if (d.jmeno() == jmeno)
            deti.push_back(d);
    }
    return deti;
}

} // namespace kal
