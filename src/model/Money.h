#pragma once

#include "PreteceniCastky.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

namespace kal {

// Money, VAT rates, rounding units and exchange rates: a signed count of ten-thousandths.
// Integer storage keeps sums exact; products and quotients go through the rounding helpers (Zaokrouhleni.h).
// Guarantee: every operation here is exact or throws PreteceniCastky; none wraps around silently.
class Money final {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static constexpr Money fromUnits(std::int64_t units) {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw))
            throw PreteceniCastky("Částka je mimo rozsah.");
        return fromRaw(raw);
    }

    // Plain decimal text as the files store it ("-1234,5"; no thousands separators). Exact: more than four
    // decimals, junk or a value out of range gives nullopt.
    static std::optional<Money> zTextu(QStringView text, QChar desetinna = u',');
    // Writes at least min_des decimals and more only as far as they are not zero (up to four).
    QString naText(int min_des = 2, QChar desetinna = u',') const;

    constexpr std::int64_t raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }
    // The value in units, for products and quotients with quantities; results come back through R4.
    constexpr long double naLD() const { return static_cast<long double>(m_raw) / Scale; }

    constexpr Money operator-() const { return fromRaw(checked_sub(0, m_raw)); }
    friend constexpr Money operator+(Money a, Money b) { return fromRaw(checked_add(a.m_raw, b.m_raw)); }
    friend constexpr Money operator-(Money a, Money b) { return fromRaw(checked_sub(a.m_raw, b.m_raw)); }
    // Whole multiples (counts of coins, generated data).
    friend constexpr Money operator*(Money a, std::int64_t n) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a.m_raw, n, &r))
            throw PreteceniCastky("Částka je mimo rozsah.");
        return fromRaw(r);
    }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    static constexpr std::int64_t checked_add(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            throw PreteceniCastky("Částka je mimo rozsah.");
        return r;
    }
    static constexpr std::int64_t checked_sub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throw PreteceniCastky("Částka je mimo rozsah.");
        return r;
    }

    std::int64_t m_raw = 0;
};

// Writes the plain text ("-1234,5"), so failed test expectations show amounts rather than bytes.
void PrintTo(const Money& m, std::ostream* os);

} // namespace kal
