#include "OtiskFaktury.h"

#include <QStringView>

#include <bit>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace kal {

namespace {

__extension__ typedef unsigned __int128 u128;

// The full product folded to 64 bits, so that every bit of x reaches the whole result. After a plain 64-bit
// multiply a difference in the top bit stays exactly that bit, and the next word could cancel it.
std::uint64_t slozit(std::uint64_t x, std::uint64_t k) {
    const u128 p = static_cast<u128>(x) * k;
    return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
}

template <typename T> std::uint64_t nacist(const QChar* p) {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Up to three characters as one word, by loads of fixed size: a copy of variable length through memory stalls the
// load of the word that follows it. With three characters the two loads overlap by one.
std::uint64_t konec(const QChar* p, std::size_t n) {
    if (n == 0)
        return 0;
    if (n == 1)
        return nacist<std::uint16_t>(p);
    return nacist<std::uint32_t>(p) | nacist<std::uint32_t>(p + n - 2) << (16 * (n - 2));
}

// A final avalanche of one lane, so that the last words are mixed as well as the first.
std::uint64_t dokoncit(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The bytes of a long double that hold its value: the x87 format pads its 10 bytes to 12 or 16.
constexpr std::size_t kBajtyPoctu = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
static_assert(kBajtyPoctu <= 16);

// Two lanes with their own constants and their own way of taking a word in. Each lane is two chains that take the
// words in turn, so that the multiplications of neighbouring words overlap; the chains meet at the end. What goes
// in is unambiguous: texts carry their length and lists their count, so different fields never give the same
// sequence of words.
class Totiskovac final {
public:
    explicit Totiskovac(Tcast_otisku c = {{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL},
                                          {0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL}})
        : m_a{c.a[0], c.a[1]}, m_b{c.b[0], c.b[1]} {}

    // The word goes to the first chain of each lane, which then becomes the second.
    void slovo(std::uint64_t w) {
        const std::uint64_t a = slozit(m_a[0] ^ w, 0x9E3779B97F4A7C15ULL);
        const std::uint64_t b = slozit(m_b[0] + std::rotl(w, 32), 0xD6E8FEB86659FD93ULL);
        m_a[0] = m_a[1];
        m_a[1] = a;
        m_b[0] = m_b[1];
        m_b[1] = b;
    }
    // A text of up to three characters is one word: its length in the low 16 bits, the characters above. A longer
    // one starts with a word whose low 16 bits are all ones, which no short text has, and its length above; then
    // come its characters, four to a word.
    void text(QStringView t) {
        const auto n = static_cast<std::size_t>(t.size());
        const QChar* p = t.data();
        if (n <= 3) {
            slovo(n | konec(p, n) << 16);
            return;
        }
        slovo(n << 16 | 0xFFFF);
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            slovo(nacist<std::uint64_t>(p + i));
        if (i < n)
            slovo(konec(p + i, n - i));
    }
    void datum(TDatum d) {
        // -0 equals 0, as when compared.
        slovo(d == 0 ? 0 : std::bit_cast<std::uint64_t>(d));
    }
    void castka(Money m) { slovo(static_cast<std::uint64_t>(m.raw())); }
    // The quantity and up to 32 more bits, together where the quantity leaves room.
    void pocet(long double x, std::uint32_t dalsi) {
        if (x == 0)
            x = 0; // -0 equals 0, as when compared
        unsigned char bajty[16] = {};
        std::memcpy(bajty, &x, kBajtyPoctu);
        std::uint64_t w[2];
        std::memcpy(w, bajty, sizeof w);
        slovo(w[0]);
        if constexpr (kBajtyPoctu <= 12) {
            slovo(w[1] | static_cast<std::uint64_t>(dalsi) << 32);
        } else {
            slovo(w[1]);
            slovo(dalsi);
        }
    }
    void texty(std::initializer_list<const QString*> t) {
        for (const QString* s : t)
            text(*s);
    }
    void firma(const Tfirma& f) {
        texty({&f.nazev, &f.ulice, &f.cislo_domovni, &f.cislo_orientacni, &f.PSC, &f.obec, &f.cast_obce, &f.zeme, &f.IC,
               &f.DIC});
    }

    Tcast_otisku cast() const { return {{m_a[0], m_a[1]}, {m_b[0], m_b[1]}}; }
    Totisk_faktury otisk() const { return {dokoncit(m_a[0] ^ dokoncit(m_a[1])), dokoncit(m_b[0] ^ dokoncit(m_b[1]))}; }

private:
    std::uint64_t m_a[2];
    std::uint64_t m_b[2];
};

std::uint64_t bajt(auto x, int poradi) {
    return static_cast<std::uint64_t>(x) << (8 * poradi);
}

} // namespace

Tcast_otisku cast_otisku(const Tfaktura& f) {
    Totiskovac o;
    o.slovo(bajt(f.smer, 0) | bajt(f.typ, 1) | bajt(f.odeslana, 2) | bajt(f.upomenuta, 3) |
            bajt(f.dodavatel.platce_DPH, 4) | bajt(f.odberatel.platce_DPH, 5));
    o.texty({&f.popis, &f.cislo, &f.format_cisla, &f.cislo_objednavky, &f.forma_uhrady, &f.BAN, &f.BC, &f.BIC, &f.VS,
             &f.KS, &f.zaplacena, &f.poznamka_pred_polozkami, &f.poznamka_na_konci, &f.jazyk});
    o.firma(f.dodavatel);
    o.firma(f.odberatel);
    for (const TDatum d : {f.datum_vystaveni, f.DUZP, f.datum_splatnosti, f.datum_odeslani, f.datum_upomenuti})
        o.datum(d);
    for (const Money m : {f.cena, f.zaokrouhleni, f.zaplacena_castka})
        o.castka(m);
    o.slovo(f.polozky.size());
    for (const Tpolozka& p : f.polozky) {
        o.texty({&p.popis, &p.jednotka});
        o.pocet(p.pocet, static_cast<std::uint32_t>(bajt(p.typ_ceny, 0) | bajt(p.typ_polozky, 1)));
        o.castka(p.cena);
        o.castka(p.DPH);
    }
    o.slovo(f.sazby.size());
    for (const TDPH_sazba1& s : f.sazby) {
        o.castka(s.procenta);
        o.castka(s.castka);
        o.slovo(bajt(s.typ_ceny, 0));
    }
    return o.cast();
}

Totisk_faktury dokoncit_otisk(Tcast_otisku cast, const Tfaktura& f) {
    Totiskovac o(cast);
    static const QString zadny;
    o.texty({f.partner ? &f.partner->ID : &zadny, f.mena ? &f.mena->kod : &zadny});
    return o.otisk();
}

Totisk_faktury otisk_faktury(const Tfaktura& f) {
    return dokoncit_otisk(cast_otisku(f), f);
}

} // namespace kal
