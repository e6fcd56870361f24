/*
 * Money rounding and the number texts of the printed documents. Amounts are integers in raw units:
 * R4, K, krat and deleno round through long double, while R2 and Zaokrouhlovaci_rozdil use integer
 * arithmetic only. Both amount texts share one digit formatter and add the sign or the currency
 * symbol around it. slovy spells out the whole units one group of thousands at a time.
 */
#include "TextyPDF.h"

#include <cmath>
#include <cstdlib>

namespace kal::pdf {

namespace {
// Rounds the magnitude to a multiple of krok and then puts the sign back, so halves go away from
// zero: with krok 100, raw 12350 gives 12400, raw -12350 gives -12400 and raw 12349 gives 12300.
std::int64_t zaokrouhlit_od_nuly(std::int64_t raw, std::int64_t krok) {
    const std::int64_t abs = raw < 0 ? -raw : raw;
    const std::int64_t r = (abs + krok / 2) / krok * krok;
    return raw < 0 ? -r : r;
}
long double jako_cislo(Money m) {
    return static_cast<long double>(m.raw()) / Money::Scale;
}

// Gives the unsigned digits of the R2-rounded amount, and callers add any sign. Separators go in
// from the right, so "1234567" becomes "1 234 567". Each insert lands to the left of the groups
// already placed, which keeps their positions valid. The decimals are the raw remainder divided by
// 100 and zero-padded, so a remainder of 500 prints as "05".
QString cislo_s_oddelovaci(Money m, QChar desetinna, QChar tisice) {
    const Money r = R2(m);
    const std::int64_t abs = r.raw() < 0 ? -r.raw() : r.raw();
    QString cele = QString::number(abs / Money::Scale);
    for (qsizetype i = cele.size() - 3; i > 0; i -= 3)
        cele.insert(i, tisice);
    return cele + desetinna + QString::number(abs % Money::Scale / 100).rightJustified(2, u'0');
}
} // namespace

Money R4(long double x) {
    return Money::fromRaw(static_cast<std::int64_t>(std::nearbyintl(x * Money::Scale)));
}
Money R2(Money m) {
    return Money::fromRaw(zaokrouhlit_od_nuly(m.raw(), 100));
}
Money K(Money sazba) {
    const long double p = jako_cislo(sazba);
    const long double k = p / (p + 100);
    const long double v = k * Money::Scale;
    // Rounds halves away from zero by hand, whereas R4's nearbyintl follows the current
    // floating-point rounding mode.
    return Money::fromRaw(static_cast<std::int64_t>(v < 0 ? std::ceil(v - 0.5L) : std::floor(v + 0.5L)));
}
Money krat(Money m, long double k) {
    return R4(jako_cislo(m) * k);
}
Money deleno(Money m, long double k) {
    return R4(jako_cislo(m) / k);
}

Money Zaokrouhlovaci_rozdil(Money celkem, Money jednotka) {
    // A unit of raw 100 or less counts as no rounding, which also keeps a zero or negative unit
    // out of the modulo below.
    if (jednotka.raw() <= 100)
        return {};
    const std::int64_t abs = celkem.raw() < 0 ? -celkem.raw() : celkem.raw();
    const std::int64_t zbytek = abs % jednotka.raw();
    if (zbytek == 0)
        return {};
    // With a unit of raw 10000, a total of 1234500 leaves 4500, which is under half, so the
    // difference is -4500. A remainder of exactly 5000 gives +5000. For -1234500 the difference is
    // negated to +4500, which takes the total to -1230000.
    const std::int64_t rozdil = 2 * zbytek >= jednotka.raw() ? jednotka.raw() - zbytek : -zbytek;
    return Money::fromRaw(celkem.raw() < 0 ? -rozdil : rozdil);
}

QString castka(Money m, const Tmena* mena) {
    const QString text = cislo_s_oddelovaci(m, mena ? mena->desetinny_oddelovac : QChar(u','),
                                            mena ? mena->tisicinny_oddelovac : QChar(u' '));
    // The sign comes from the rounded value, so raw -40, which rounds to zero, prints with no
    // minus.
    return R2(m).raw() < 0 ? u'-' + text : text;
}

QString castka_se_symbolem(Money m, const Tmena* mena) {
    const QString s = mena ? mena->zkratka : QStringLiteral("Kč");
    const int format = mena ? mena->format : 3;
    const int zaporny = mena ? mena->format_zaporneho_cisla : 8;
    const QString n = cislo_s_oddelovaci(m, mena ? mena->desetinny_oddelovac : QChar(u','),
                                         mena ? mena->tisicinny_oddelovac : QChar(u' '));
    // The pattern is picked by the sign after rounding, as in castka. A format outside 0 to 2
    // falls to number, space, symbol. A negative pattern not listed, 8 included, falls to minus,
    // number, space, symbol.
    if (R2(m).raw() >= 0) {
        switch (format) {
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
    switch (zaporny) {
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
    default:
        return u'-' + n + u' ' + s;
    }
}

QString kratke_cislo(long double x) {
    QString t = QString::number(static_cast<double>(x), 'g', 15);
    if (t.contains(u'e'))
        t = QString::number(static_cast<double>(x), 'f', 4);
    // Trimming runs only when there is a point, or "100" would lose its zeros. For example 1e20
    // gives "1e+20", then "100000000000000000000.0000", then "100000000000000000000".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    t.replace(u'.', u',');
    return t;
}
QString kratke_cislo(Money m) {
    return m.naText(0);
}

QString slovy(Money m, bool cesky) {
    static const char16_t* const cs_jedn[] = {u"",    u"jedna", u"dva",  u"tři", u"čtyři",
                                              u"pět", u"šest",  u"sedm", u"osm", u"devět"};
    static const char16_t* const cs_nact[] = {u"deset",   u"jedenáct", u"dvanáct",  u"třináct", u"čtrnáct",
                                              u"patnáct", u"šestnáct", u"sedmnáct", u"osmnáct", u"devatenáct"};
    static const char16_t* const cs_des[] = {u"",        u"",        u"dvacet",    u"třicet",   u"čtyřicet",
                                             u"padesát", u"šedesát", u"sedmdesát", u"osmdesát", u"devadesát"};
    static const char16_t* const en_jedn[] = {u"",     u"one", u"two",   u"three", u"four",
                                              u"five", u"six", u"seven", u"eight", u"nine"};
    static const char16_t* const en_nact[] = {u"ten",     u"eleven",  u"twelve",    u"thirteen", u"fourteen",
                                              u"fifteen", u"sixteen", u"seventeen", u"eighteen", u"nineteen"};
    static const char16_t* const en_des[] = {u"",      u"",      u"twenty",  u"thirty", u"forty",
                                             u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};
    static const char16_t* const cs_rad[4][3] = {{u"", u"", u""},
                                                 {u"tisíc", u"tisíce", u"tisíc"},
                                                 {u"milion", u"miliony", u"milionů"},
                                                 {u"miliarda", u"miliardy", u"miliard"}};
    static const char16_t* const en_rad[4] = {u"", u"thousand", u"million", u"billion"};
    const std::int64_t raw = m.raw();
    const std::int64_t cele = (raw < 0 ? -raw : raw) / Money::Scale;
    // Only the whole units are spelled and the fraction is ignored. A trillion units or more have
    // no group word and give an empty text; zero gives an empty text too.
    if (cele >= 1000000000000LL)
        return {};
    QString v = raw < 0 ? (cesky ? QStringLiteral("mínus") : QStringLiteral("minus")) : QString();
    // Walks the groups of three digits from billions (n = 3) down to units, skipping groups above
    // the amount and zero groups, so 1000005 yields only the million and the five.
    for (int n = 3; n >= 0; --n) {
        std::int64_t mocnina = 1;
        for (int i = 0; i < n; ++i)
            mocnina *= 1000;
        if (cele < mocnina)
            continue;
        const int t = static_cast<int>(cele / mocnina % 1000);
        if (t == 0)
            continue;
        const int r = t % 100;
        const int j = t % 10;
        if (cesky) {
            const int s = t / 100;
            if (s >= 5)
                v += QString::fromUtf16(cs_jedn[s]) + QStringLiteral("set");
            else if (s >= 3)
                v += QString::fromUtf16(cs_jedn[s]) + QStringLiteral("sta");
            else if (s == 2)
                v += QStringLiteral("dvěstě");
            else if (s == 1)
                v += QStringLiteral("sto");
            if (r >= 20)
                v += QString::fromUtf16(cs_des[r / 10]);
            else if (r >= 10)
                v += QString::fromUtf16(cs_nact[r - 10]);
            if ((r >= 1 && r <= 9) || (r > 19 && j != 0)) {
                // Czech words are joined without spaces. The unit agrees with the order word:
                // "jeden" before tisíc and milion, "dvě" before miliardy.
                if (j == 1 && (n == 1 || n == 2))
                    v += QStringLiteral("jeden");
                else if (j == 2 && n == 3)
                    v += QStringLiteral("dvě");
                else
                    v += QString::fromUtf16(cs_jedn[j]);
            }
            // The order word's form follows the whole group value: 1 takes the first form, 2 to 4
            // the second and the rest the third. So 1234 gives "jedentisícdvěstětřicetčtyři".
            if (n > 0)
                v += QString::fromUtf16(cs_rad[n][t == 1 ? 0 : (t <= 4 ? 1 : 2)]);
        } else {
            if (t >= 100)
                v += QString::fromUtf16(en_jedn[t / 100]) + QStringLiteral(" hundred");
            if (r >= 20)
                v += u' ' + QString::fromUtf16(en_des[r / 10]);
            else if (r >= 10)
                v += u' ' + QString::fromUtf16(en_nact[r - 10]);
            // A unit after a tens word is joined by a hyphen and every other piece by a space, so
            // 1234 gives " one thousand, two hundred thirty-four".
            if ((r >= 1 && r <= 9) || (r > 19 && j != 0))
                v += (r >= 20 ? u'-' : u' ') + QString::fromUtf16(en_jedn[j]);
            if (n > 0)
                v += u' ' + QString::fromUtf16(en_rad[n]) + QStringLiteral(", ");
        }
    }
    return v;
}

} // namespace kal::pdf
