/*
 * Converts between text and Money or long double amounts in the Czech layout. Parsing goes through
 * rozlozit, which strips blanks and an optional foreign thousands separator and splits out the
 * sign, integer digits and decimal digits. na_money then builds the exact ten-thousandths value.
 * The Zkusit_ variants return nullopt on bad input, and the others fall back to zero. Formatting
 * rounds with R2, groups thousands, and places the currency symbol by the format codes taken from
 * Tmena.
 */
#include "TextCastky.h"

#include "Reference.h"
#include "Zaokrouhleni.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kal {

namespace {

bool je_mezera(QChar c) {
    // Plain space, no-break space and narrow no-break space all count as blanks and are dropped.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Sign, digits and at most one decimal separator; returns the digits' value or nullopt.
struct Rozlozene {
    bool zaporne = false;
    QString cela;
    QString desetinna;
};

std::optional<Rozlozene> rozlozit(QStringView text, QChar desetinny, QChar jiny_tisicinny) {
    QString cisty;
    cisty.reserve(text.size());
    for (QChar c : text)
        if (!je_mezera(c) && c != jiny_tisicinny)
            cisty += c;
    Rozlozene r;
    QStringView v(cisty);
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
        r.zaporne = v.front() == u'-';
        v = v.mid(1);
    }
    bool za_oddelovacem = false;
    for (QChar c : v) {
        // A second decimal separator falls to the last branch and rejects the text, as any letter
        // does; "1 234,5" gives cela "1234" and desetinna "5", and "-,5" is accepted with an empty
        // integer part.
        if (c == desetinny && !za_oddelovacem) {
            za_oddelovacem = true;
        } else if (c >= u'0' && c <= u'9') {
            (za_oddelovacem ? r.desetinna : r.cela) += c;
        } else {
            return std::nullopt;
        }
    }
    // A sign alone or an empty text has no digits and is refused.
    if (r.cela.isEmpty() && r.desetinna.isEmpty())
        return std::nullopt;
    return r;
}

std::optional<Money> na_money(const Rozlozene& r) {
    // Integer part and four decimals exactly; further decimals decide the rounding of the fourth.
    std::int64_t raw = 0;
    for (QChar c : r.cela) {
        const int cislice = c.unicode() - u'0';
        // Overflow is checked at each digit, so an integer part that is too long fails instead of
        // wrapping.
        if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_add_overflow(raw, cislice, &raw))
            return std::nullopt;
    }
    if (__builtin_mul_overflow(raw, Money::Scale, &raw))
        return std::nullopt;
    std::int64_t zlomek = 0;
    // Missing decimals count as zeros, so "2,5" gives 5000 here.
    for (int i = 0; i < 4; ++i)
        zlomek = zlomek * 10 + (i < r.desetinna.size() ? r.desetinna.at(i).unicode() - u'0' : 0);
    if (__builtin_add_overflow(raw, zlomek, &raw))
        return std::nullopt;
    if (r.desetinna.size() > 4) {
        // Ties to even on the remaining digits, like storing an extended value.
        const QString zbytek = r.desetinna.mid(4);
        const int prvni = zbytek.at(0).unicode() - u'0';
        bool dalsi_nenulove = false;
        for (qsizetype i = 1; i < zbytek.size(); ++i)
            dalsi_nenulove = dalsi_nenulove || zbytek.at(i) != u'0';
        // Ties go to an even fourth decimal: 0,00005 stays 0 and 0,00015 becomes 0,0002. The sign
        // is applied afterwards, so ties round the same way for both signs.
        const bool nahoru = prvni > 5 || (prvni == 5 && (dalsi_nenulove || raw % 2 != 0));
        if (nahoru && __builtin_add_overflow(raw, 1, &raw))
            return std::nullopt;
    }
    // raw is never negative here, so negating it cannot overflow.
    return Money::fromRaw(r.zaporne ? -raw : raw);
}

QString seskupit(const QString& cislice, QChar tisicinny) {
    QString vysledek;
    const qsizetype n = cislice.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before every group of three counted from the right, so "1234567"
        // becomes "1 234 567" with a blank; a null separator adds nothing.
        if (i > 0 && (n - i) % 3 == 0 && !tisicinny.isNull())
            vysledek += tisicinny;
        vysledek += cislice.at(i);
    }
    return vysledek;
}

// The absolute value after R2 with two decimals, and whether it is negative.
std::pair<QString, bool> absolutni_text(Money castka, const Tformat_castek& f) {
    const Money r = R2(castka);
    const std::int64_t raw = r.raw();
    // The magnitude is taken in unsigned arithmetic so that the most negative raw value still has
    // one.
    const std::uint64_t abs = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // For example, raw 12345600 gives 123456 hundredths, printed as "1 234", the decimal separator
    // and "56".
    const std::uint64_t setiny = abs / 100;
    QString text = seskupit(QString::number(setiny / 100), f.tisicinny_oddelovac);
    text += f.desetinny_oddelovac;
    text += QString::number(setiny % 100).rightJustified(2, u'0');
    return {text, raw < 0};
}

} // namespace

Tformat_castek Tformat_castek::z_meny(const Tmena* mena) {
    Tformat_castek f;
    // Without a currency, the default-constructed format is returned.
    if (!mena)
        return f;
    f.desetinny_oddelovac = mena->desetinny_oddelovac;
    f.tisicinny_oddelovac = mena->tisicinny_oddelovac;
    f.symbol = mena->zkratka;
    f.umisteni = mena->format;
    f.zaporny_format = mena->format_zaporneho_cisla;
    return f;
}

std::optional<Money> Zkusit_precist_castku(QStringView text) {
    const auto r = rozlozit(text, u',', QChar());
    return r ? na_money(*r) : std::nullopt;
}

Money Precist_castku(QStringView text) {
    return Zkusit_precist_castku(text).value_or(Money());
}

Money Precist_castku_s_teckou(QStringView text) {
    // The dot is the decimal separator and commas are dropped as thousands separators, so
    // "1,234.5" reads as 1234,5.
    const auto r = rozlozit(text, u'.', u',');
    return r ? na_money(*r).value_or(Money()) : Money();
}

std::optional<long double> Zkusit_precist_cislo(QStringView text) {
    QString s = text.toString();
    // Dots become commas so that either separator is accepted; a text that uses both, such as
    // "1.234,5", then has two separators and is refused.
    s.replace(u'.', u',');
    const auto r = rozlozit(s, u',', QChar());
    if (!r)
        return std::nullopt;
    // strtold reads the C locale's dot, which the process never changes.
    const QByteArray ascii =
        (r->cela.isEmpty() ? QStringLiteral("0") : r->cela).toLatin1() + '.' + r->desetinna.toLatin1();
    const long double v = std::strtold(ascii.constData(), nullptr);
    // A digit string too long for long double comes out infinite and is refused.
    if (!std::isfinite(v))
        return std::nullopt;
    return r->zaporne ? -v : v;
}

long double Precist_cislo(QStringView text) {
    return Zkusit_precist_cislo(text).value_or(0.0L);
}

QString Formatovat_castku(Money castka, const Tformat_castek& format) {
    const auto [text, zaporne] = absolutni_text(castka, format);
    // Only a leading minus is added; the currency's negative format applies only in
    // Formatovat_castku_s_menou.
    return zaporne ? u'-' + text : text;
}

QString Formatovat_castku(Money castka, const Tmena* mena) {
    return Formatovat_castku(castka, Tformat_castek::z_meny(mena));
}

QString Formatovat_castku_s_menou(Money castka, const Tformat_castek& f) {
    const auto [n, zaporne] = absolutni_text(castka, f);
    const QString& s = f.symbol;
    if (!zaporne) {
        switch (f.umisteni) {
        // Codes 0 to 3 put the symbol before or after the amount, with or without a blank; any
        // other code puts it after, with a blank.
        case 0:
            return s + n;
        case 1:
            return n + s;
        case 2:
            return s + u' ' + n;
        default:
            return n + u' ' + s;
        }
    }
    switch (f.zaporny_format) {
    case 0:
        return u'(' + s + n + u')';
    case 1:
        return u'-' + s + n;
    case 2:
        return s + u'-' + n;
    case 3:
        return s + n + u'-';
    case 4:
        return u'(' + n + s + u')';
    case 5:
        return u'-' + n + s;
    case 6:
        return n + u'-' + s;
    case 7:
        return n + s + u'-';
    case 9:
        return u'-' + s + u' ' + n;
    case 10:
        return n + u' ' + s + u'-';
    case 11:
        return s + u' ' + n + u'-';
    case 12:
        return s + u' ' + u'-' + n;
    case 13:
        return n + u'-' + u' ' + s;
    case 14:
        return u'(' + s + u' ' + n + u')';
    case 15:
        return u'(' + n + u' ' + s + u')';
    // Code 8 and any code above 15 take this form.
    default:
        return u'-' + n + u' ' + s;
    }
}

QString Formatovat_castku_s_menou(Money castka, const Tmena* mena) {
    return Formatovat_castku_s_menou(castka, Tformat_castek::z_meny(mena));
}

QString Cislo_jako_text(Money castka) {
    return castka.naText(0);
}

QString Cislo_jako_text(long double pocet) {
    // NaN and infinities print as 0.
    if (!std::isfinite(pocet))
        return QStringLiteral("0");
    // Fifteen significant digits in scientific form, then laid out in plain decimal form.
    char buf[64];
    // Precision 14 after the point gives fifteen significant digits, so 0.00125 becomes
    // "1.25000000000000e-03".
    const auto r = std::to_chars(buf, buf + sizeof buf, pocet, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    const bool zaporne = !s.empty() && s.front() == '-';
    if (zaporne)
        s.erase(0, 1);
    const auto e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    // Keeps the digits without the point; trailing zeros are trimmed next, leaving "125" in that
    // example.
    std::string cislice = s.substr(0, 1) + s.substr(2, e - 2);
    while (cislice.size() > 1 && cislice.back() == '0')
        cislice.pop_back();
    // Zero prints as plain 0, including negative zero, whose sign has already been removed.
    if (cislice == "0")
        return QStringLiteral("0");
    const int celych = exponent + 1;
    std::string vysledek;
    // celych is the count of integer digits: -2 for 0.00125 gives "0,00125", 4 for 1500 pads "15"
    // to "1500", and 2 for 12.5 splits "125" into "12,5".
    if (celych <= 0)
        vysledek = "0," + std::string(static_cast<std::size_t>(-celych), '0') + cislice;
    else if (static_cast<std::size_t>(celych) >= cislice.size())
        vysledek = cislice + std::string(static_cast<std::size_t>(celych) - cislice.size(), '0');
    else
        vysledek = cislice.substr(0, static_cast<std::size_t>(celych)) + ',' +
                   cislice.substr(static_cast<std::size_t>(celych));
    return QString::fromLatin1((zaporne ? "-" : "") + vysledek);
}

} // namespace kal
