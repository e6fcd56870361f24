/*
 * Converts between document texts and dates, counts and money amounts: dates as eight digits for
 * year, month and day, and numbers with a decimal comma. The string_view readers first try a fast
 * path for the exact form the writer produces and otherwise fall back to a general parser; the
 * QString overloads convert to UTF-8 and call them.
 */
#include "TextyDokladu.h"

#include "model/TextCastky.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

namespace kal {

QString datum_na_text(TDatum d) {
    return naDatum(d).toString(QStringLiteral("yyyyMMdd"));
}

std::optional<TDatum> datum_z_textu(std::string_view text) {
    if (text.size() != 8)
        return std::nullopt;
    int cislice[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        cislice[i] = text[i] - '0';
    }
    // Digits 0 to 3 are the year, 4 and 5 the month, 6 and 7 the day; QDate rejects a month of 13
    // or a day past the month's end, which returns nullopt.
    const QDate d(cislice[0] * 1000 + cislice[1] * 100 + cislice[2] * 10 + cislice[3], cislice[4] * 10 + cislice[5],
                  cislice[6] * 10 + cislice[7]);
    if (!d.isValid())
        return std::nullopt;
    return zDatumu(d);
}

std::optional<TDatum> datum_z_textu(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return datum_z_textu(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString pocet_na_text(long double pocet) {
    return Cislo_jako_text(pocet);
}

std::optional<long double> pocet_z_textu(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Plain decimals of up to 19 digits, the form the writer makes: mantissa and power of ten are exact long
    // doubles, so their quotient is the correctly rounded value, as from_chars would give, only much sooner.
    {
        const bool zaporne = text.front() == '-';
        std::uint64_t mantisa = 0;
        int cislic = 0;
        int desetin = -1;
        bool jednoduche = true;
        // Worked case "-12,50": mantissa 1250, desetin 2, divisor 100, result -12.5; "12," gives
        // desetin 0 and reads as 12. A second comma, a point, an exponent or a twentieth digit
        // clears jednoduche and sends the text on.
        for (std::size_t i = zaporne ? 1 : 0; i < text.size() && jednoduche; ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                mantisa = mantisa * 10 + static_cast<std::uint64_t>(c - '0');
                // Nineteen decimal digits always fit in 64 bits, so mantisa cannot overflow.
                jednoduche = ++cislic <= 19;
                if (desetin >= 0)
                    ++desetin;
            } else if (c == ',' && desetin < 0) {
                desetin = 0;
            } else {
                jednoduche = false;
            }
        }
        if (jednoduche && cislic > 0) {
            long double mocnina = 1;
            for (int i = 0; i < desetin; ++i)
                mocnina *= 10;
            const long double x = static_cast<long double>(mantisa) / mocnina;
            return zaporne ? -x : x;
        }
    }
    // General path: the comma becomes a point for from_chars, which must consume the whole text
    // and give a finite value; texts of 128 bytes or more are rejected.
    char buf[128];
    if (text.size() >= sizeof buf)
        return std::nullopt;
    bool cislice = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        buf[i] = c == ',' ? '.' : c;
        cislice = cislice || (c >= '0' && c <= '9');
    }
    if (!cislice)
        return std::nullopt;
    long double x = 0;
    const auto r = std::from_chars(buf, buf + text.size(), x, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != buf + text.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<long double> pocet_z_textu(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return pocet_z_textu(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::optional<Money> castka_z_utf8(std::string_view text) {
    // The form the writer makes ("-1234,5678": up to 14 digits, up to four decimals) straight to money; every
    // file holds dozens of amounts. Anything else goes the general way.
    {
        std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
        const bool zaporne = i == 1;
        std::int64_t cele = 0;
        std::size_t cislic = 0;
        // Leading zeros count as digits; a fifteenth digit, like any unexpected character, stops
        // the scan short of the end, which then fails the check below.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && cislic < 14; ++i, ++cislic)
            cele = cele * 10 + (text[i] - '0');
        std::int64_t zlomek = 0;
        std::size_t desetin = 0;
        if (cislic > 0 && i < text.size() && text[i] == ',') {
            for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && desetin < 4; ++i, ++desetin)
                zlomek = zlomek * 10 + (text[i] - '0');
        }
        static constexpr std::int64_t kRady[] = {10000, 1000, 100, 10, 1};
        // A bare trailing comma, as in "12,", is left to Money::zTextu rather than taken as a
        // whole number.
        if (cislic > 0 && i == text.size() && (desetin > 0 || text.back() != ',')) {
            // Example "-12,5": cele 12, zlomek 5, desetin 1, so raw is 12 * Money::Scale + 5 *
            // 1000 before the sign is applied.
            const std::int64_t raw = cele * Money::Scale + zlomek * kRady[desetin];
            return Money::fromRaw(zaporne ? -raw : raw);
        }
    }
    // Money texts are short and ASCII; anything else cannot be money.
    char16_t buf[64];
    if (text.size() > std::size(buf))
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return std::nullopt;
        // Bytes are widened one to one into UTF-16, which holds only because each was checked to
        // be below 0x80.
        buf[i] = static_cast<char16_t>(text[i]);
    }
    return Money::zTextu(QStringView(buf, static_cast<qsizetype>(text.size())));
}

std::optional<Money> castka_z_textu(const QString& text) {
    QString bez_mezer = text;
    // Spaces and no-break spaces are removed as digit-group separators, so "1 234,50" reads as
    // "1234,50"; unlike castka_z_utf8 this has no fast path.
    bez_mezer.remove(u' ');
    bez_mezer.remove(QChar(0xA0));
    return Money::zTextu(bez_mezer);
}

QString chyba_prevodu(const QString& text, const char* co, const char* prvek) {
    return QStringLiteral("'%1' is not a valid %2 (%3)").arg(text, QString::fromLatin1(co), QString::fromLatin1(prvek));
}

QString jako_text(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace kal
