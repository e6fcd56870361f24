#include "TextyDokladu.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kal {

QString datum_na_text(TDatum d) {
    return naDatum(d).toString(QStringLiteral("yyyyMMdd"));
}

std::optional<TDatum> datum_z_textu(const QString& text) {
    if (text.size() != 8)
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return zDatumu(d);
}

QString pocet_na_text(long double pocet) {
    if (!std::isfinite(pocet))
        return QStringLiteral("0");
    // Fifteen significant digits in scientific form, then laid out in plain decimal form.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, pocet, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    const bool zaporne = !s.empty() && s.front() == '-';
    if (zaporne)
        s.erase(0, 1);
    const auto e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    std::string cislice = s.substr(0, 1) + s.substr(2, e - 2);
    while (cislice.size() > 1 && cislice.back() == '0')
        cislice.pop_back();
    if (cislice == "0")
        return QStringLiteral("0");
    const int celych = exponent + 1;
    std::string vysledek;
    if (celych <= 0)
        vysledek = "0," + std::string(static_cast<std::size_t>(-celych), '0') + cislice;
    else if (static_cast<std::size_t>(celych) >= cislice.size())
        vysledek = cislice + std::string(static_cast<std::size_t>(celych) - cislice.size(), '0');
    else
        vysledek = cislice.substr(0, static_cast<std::size_t>(celych)) + ',' +
                   cislice.substr(static_cast<std::size_t>(celych));
    return QString::fromLatin1((zaporne ? "-" : "") + vysledek);
}

std::optional<long double> pocet_z_textu(const QString& text) {
    const QString t = text.trimmed();
    std::string s;
    s.reserve(static_cast<std::size_t>(t.size()));
    bool cislice = false;
    for (QChar c : t) {
        if (c == u',')
            s.push_back('.');
        else if (c.unicode() < 128)
            s.push_back(static_cast<char>(c.unicode()));
        else
            return std::nullopt;
        if (c >= u'0' && c <= u'9')
            cislice = true;
    }
    if (!cislice)
        return std::nullopt;
    const char* zacatek = s.data();
    if (!s.empty() && s.front() == '+')
        ++zacatek;
    long double x = 0;
    const auto r = std::from_chars(zacatek, s.data() + s.size(), x, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<Money> castka_z_textu(const QString& text) {
    QString bez_mezer = text;
    bez_mezer.remove(u' ');
    bez_mezer.remove(QChar(0xA0));
    return Money::zTextu(bez_mezer);
}

} // namespace kal
