#include "Zaokrouhleni.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace kal {

namespace {

__extension__ typedef __int128 i128;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void mimo_rozsah() {
    throw PreteceniCastky("Částka je mimo rozsah.");
}

Money z_i128(i128 raw) {
    if (raw < kMin || raw > kMax)
        mimo_rozsah();
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

// n / d to the nearest integer, ties to even (d != 0; for 64-bit operands, not the most negative value).
template <typename I> I deleni_k_sude(I n, I d) {
    if (d == 0)
        mimo_rozsah();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    I q = n / d;
    const I r = n % d; // sign of n
    const I dvojnasobek = (r < 0 ? -r : r) * 2;
    if (dvojnasobek > d || (dvojnasobek == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// n = a · b + c when it fits 64 bits (and is not the most negative value, which cannot be negated). Most
// amounts do, and 64-bit division is several times faster than 128-bit.
bool v_64_bitech(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t& n) {
    return !__builtin_mul_overflow(a, b, &n) && !__builtin_add_overflow(n, c, &n) && n != kMin;
}

// (a · b + c · d) / d rounded to even, d != 0.
Money soucin_podil(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    std::int64_t cd = 0, n = 0;
    if (d != kMin && !__builtin_mul_overflow(c, d, &cd) && v_64_bitech(a, b, cd, n))
        return Money::fromRaw(deleni_k_sude<std::int64_t>(n, d));
    i128 citatel = 0;
    if (__builtin_add_overflow(i128(a) * b, i128(c) * d, &citatel))
        mimo_rozsah();
    return z_i128(deleni_k_sude<i128>(citatel, d));
}

// Rounds a value counted in ten-thousandths to an integer count. halves_even false: halves away from zero.
std::int64_t zaokrouhlit_raw(long double y, bool halves_even) {
    if (!std::isfinite(y))
        mimo_rozsah();
    const long double dolni = std::floor(y);
    const long double zlomek = y - dolni;
    // A quantity such as 0,1 has no exact binary form; a product that should be a decimal half lands a few
    // units of the last place beside it. Treat anything that close as the half it stands for.
    const long double tolerance = std::fabs(y) * 8 * LDBL_EPSILON;
    long double vysledek;
    if (std::fabs(zlomek - 0.5L) <= tolerance) {
        if (halves_even)
            vysledek = std::fmod(dolni, 2.0L) == 0 ? dolni : dolni + 1;
        else
            vysledek = y < 0 ? dolni : dolni + 1;
    } else {
        vysledek = zlomek < 0.5L ? dolni : dolni + 1;
    }
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (vysledek >= 9223372036854775808.0L || vysledek < -9223372036854775808.0L)
        mimo_rozsah();
    return static_cast<std::int64_t>(vysledek);
}

} // namespace

Money R4(long double x) {
    return Money::fromRaw(zaokrouhlit_raw(x * Money::Scale, true));
}

Money R4h(long double x) {
    return Money::fromRaw(zaokrouhlit_raw(x * Money::Scale, false));
}

Money Zaokrouhlit_na(Money x, Money jednotka) {
    const std::int64_t u = jednotka.raw();
    if (u <= 0)
        return x;
    const std::int64_t v = x.raw();
    if (v == kMin)
        mimo_rozsah();
    const std::int64_t abs = v < 0 ? -v : v;
    const std::int64_t zbytek = abs % u;
    std::int64_t vysledek = abs - zbytek;
    // zbytek ≥ u − zbytek, written so that it cannot overflow.
    if (zbytek >= u - zbytek && __builtin_add_overflow(vysledek, u, &vysledek))
        mimo_rozsah();
    return Money::fromRaw(v < 0 ? -vysledek : vysledek);
}

Money R2(Money x) {
    return Zaokrouhlit_na(x, Money::fromRaw(100));
}
Money R0(Money x) {
    return Zaokrouhlit_na(x, Money::fromRaw(Money::Scale));
}

Money FMod(Money x, Money u) {
    if (u.isZero())
        return x;
    // -2^63 % -1 traps on x86; its remainder is 0.
    if (u.raw() == -1)
        return Money();
    return Money::fromRaw(x.raw() % u.raw());
}

Money Soucin(Money a, Money b) {
    return soucin_podil(a.raw(), b.raw(), 0, Money::Scale);
}

Money Soucin_podil(Money b, Money c, Money d) {
    return soucin_podil(b.raw(), c.raw(), 0, d.raw());
}

Money Pricist_soucin_podil(Money a, Money b, Money c, Money d) {
    // a + b·c/d in ten-thousandths is (b·c + a·d) / d.
    return soucin_podil(b.raw(), c.raw(), a.raw(), d.raw());
}

Money R2_podilu(Money b, Money c, Money d) {
    // In haléř: b·c / (d · 100), halves away from zero.
    std::int64_t n64 = 0, d64 = 0;
    if (!__builtin_mul_overflow(b.raw(), c.raw(), &n64) && n64 != kMin && !__builtin_mul_overflow(d.raw(), 100, &d64) &&
        d64 != 0 && d64 != kMin) {
        if (d64 < 0) {
            n64 = -n64;
            d64 = -d64;
        }
        const std::int64_t abs = n64 < 0 ? -n64 : n64;
        std::int64_t q = abs / d64;
        if ((abs % d64) >= d64 - abs % d64)
            ++q;
        if (q > kMax / 100)
            mimo_rozsah();
        return Money::fromRaw((n64 < 0 ? -q : q) * 100);
    }
    i128 n = i128(b.raw()) * c.raw();
    i128 dd = i128(d.raw()) * 100;
    if (dd == 0)
        mimo_rozsah();
    if (dd < 0) {
        n = -n;
        dd = -dd;
    }
    const i128 abs = n < 0 ? -n : n;
    i128 q = abs / dd;
    if ((abs % dd) * 2 >= dd)
        ++q;
    return z_i128((n < 0 ? -q : q) * 100);
}

Money DPH_v_cene4(Money cena, Money procenta) {
    return Soucin_podil(cena, procenta, Money::fromUnits(100) + procenta);
}

Money DPH_v_cene(Money cena, Money procenta) {
    return R2_podilu(cena, procenta, Money::fromUnits(100) + procenta);
}

Money Soucin_s_poctem(Money cena, long double pocet, Money pricist) {
    const long double y = static_cast<long double>(pricist.raw()) + pocet * static_cast<long double>(cena.raw());
    return Money::fromRaw(zaokrouhlit_raw(y, true));
}

} // namespace kal
