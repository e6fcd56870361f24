#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace kal {

// Money, VAT rates, rounding units and exchange rates: a signed count of ten-thousandths.
// Integer storage keeps sums exact; products and quotients go through the rounding helpers.
class Money final {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static constexpr Money fromUnits(std::int64_t units) { return fromRaw(units * Scale); }

    // Plain decimal text as the files store it ("-1234,5"; no thousands separators). Exact: more than four
    // decimals, junk or a value out of range gives nullopt.
    static std::optional<Money> zTextu(QStringView text, QChar desetinna = u',');
    // Writes at least min_des decimals and more only as far as they are not zero (up to four).
    QString naText(int min_des = 2, QChar desetinna = u',') const;

    constexpr std::int64_t raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    friend constexpr Money operator+(Money a, Money b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr Money operator-(Money a, Money b) { return fromRaw(a.m_raw - b.m_raw); }
    constexpr Money& operator+=(Money o) {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        m_raw -= o.m_raw;
        return *this;
    }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace kal
