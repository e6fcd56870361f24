#include "OtiskFaktury.h"

#include <QStringView>

#include <bit>
#include <cstring>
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

// A final avalanche of one lane, so that the last words are mixed as well as the first.
std::uint64_t dokoncit(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The bytes of a long double that hold its value: the x87 format pads its 10 bytes to 12 or 16.
constexpr std::size_t kBajtyPoctu = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
static_assert(kBajtyPoctu <= 16);

// Two lanes with their own constants and their own way of taking a word in. What goes in is unambiguous: texts
// carry their length and lists their count, so different fields never give the same sequence of words.
class Totiskovac final {
public:
    explicit Totiskovac(Tcast_otisku c = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL}) : m_a(c.a), m_b(c.b) {}

    void slovo(std::uint64_t w) {
        m_a = slozit(m_a ^ w, 0x9E3779B97F4A7C15ULL);
        m_b = slozit(m_b + std::rotl(w, 32), 0xD6E8FEB86659FD93ULL);
    }
    void text(QStringView t) {
        const auto n = static_cast<std::size_t>(t.size());
        slovo(n);
        const QChar* p = t.data();
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            std::uint64_t w;
            std::memcpy(&w, p + i, sizeof w);
            slovo(w);
        }
        if (i < n) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, (n - i) * sizeof(QChar));
            slovo(w);
        }
    }
    void datum(TDatum d) {
        // -0 equals 0, as when compared.
        slovo(d == 0 ? 0 : std::bit_cast<std::uint64_t>(d));
    }
    void castka(Money m) { slovo(static_cast<std::uint64_t>(m.raw())); }
    void pocet(long double x) {
        if (x == 0)
            x = 0; // -0 equals 0, as when compared
        unsigned char bajty[16] = {};
        std::memcpy(bajty, &x, kBajtyPoctu);
        std::uint64_t w[2];
        std::memcpy(w, bajty, sizeof w);
        slovo(w[0]);
        slovo(w[1]);
    }
    void firma(const Tfirma& f) {
        for (const QString* t : {&f.nazev, &f.ulice, &f.cislo_domovni, &f.cislo_orientacni, &f.PSC, &f.obec,
                                 &f.cast_obce, &f.zeme, &f.IC, &f.DIC})
            text(*t);
    }

    Tcast_otisku cast() const { return {m_a, m_b}; }
    Totisk_faktury otisk() const { return {dokoncit(m_a), dokoncit(m_b)}; }

private:
    std::uint64_t m_a;
    std::uint64_t m_b;
};

std::uint64_t bajt(auto x, int poradi) {
    return static_cast<std::uint64_t>(x) << (8 * poradi);
}

} // namespace

Tcast_otisku cast_otisku(const Tfaktura& f) {
    Totiskovac o;
    o.slovo(bajt(f.smer, 0) | bajt(f.typ, 1) | bajt(f.odeslana, 2) | bajt(f.upomenuta, 3) |
            bajt(f.dodavatel.platce_DPH, 4) | bajt(f.odberatel.platce_DPH, 5));
    for (const QString* t :
         {&f.popis, &f.cislo, &f.format_cisla, &f.cislo_objednavky, &f.forma_uhrady, &f.BAN, &f.BC, &f.BIC, &f.VS,
          &f.KS, &f.zaplacena, &f.poznamka_pred_polozkami, &f.poznamka_na_konci, &f.jazyk})
        o.text(*t);
    o.firma(f.dodavatel);
    o.firma(f.odberatel);
    for (const TDatum d : {f.datum_vystaveni, f.DUZP, f.datum_splatnosti, f.datum_odeslani, f.datum_upomenuti})
        o.datum(d);
    for (const Money m : {f.cena, f.zaokrouhleni, f.zaplacena_castka})
        o.castka(m);
    o.slovo(f.polozky.size());
    for (const Tpolozka& p : f.polozky) {
        o.text(p.popis);
        o.pocet(p.pocet);
        o.text(p.jednotka);
        o.castka(p.cena);
        o.castka(p.DPH);
        o.slovo(bajt(p.typ_ceny, 0) | bajt(p.typ_polozky, 1));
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
    o.text(f.partner ? QStringView(f.partner->ID) : QStringView());
    o.text(f.mena ? QStringView(f.mena->kod) : QStringView());
    return o.otisk();
}

Totisk_faktury otisk_faktury(const Tfaktura& f) {
    return dokoncit_otisk(cast_otisku(f), f);
}

} // namespace kal
