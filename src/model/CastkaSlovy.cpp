#include "CastkaSlovy.h"

#include "Zaokrouhleni.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kal {

namespace {

constexpr std::int64_t kMezSlov = 1'000'000'000'000;

using Tslova = std::array<QString, 10>;

// Ten words from one '|'-separated line; an empty place is a digit that has no word of its own.
Tslova slova(const QString& radek) {
    const QStringList s = radek.split(u'|');
    Q_ASSERT(s.size() == 10);
    Tslova t;
    std::copy(s.begin(), s.end(), t.begin());
    return t;
}

// The words of one language, each table indexed by a digit.
struct Tslovnik {
    Tslova jednotky; // 1 to 9
    Tslova nactky;   // 10 to 19
    Tslova desitky;  // 20, 30 ... 90
};

const Tslovnik& cesky() {
    static const Tslovnik s{
        slova(QStringLiteral("|jedna|dva|tři|čtyři|pět|šest|sedm|osm|devět")),
        slova(QStringLiteral("deset|jedenáct|dvanáct|třináct|čtrnáct|patnáct|šestnáct|sedmnáct|osmnáct|devatenáct")),
        slova(QStringLiteral("||dvacet|třicet|čtyřicet|padesát|šedesát|sedmdesát|osmdesát|devadesát"))};
    return s;
}

const Tslovnik& anglicky() {
    static const Tslovnik s{
        slova(QStringLiteral("|one|two|three|four|five|six|seven|eight|nine")),
        slova(QStringLiteral("ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen")),
        slova(QStringLiteral("||twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety"))};
    return s;
}

const QString& slovo(const Tslova& t, int cislice) {
    return t[static_cast<std::size_t>(cislice)];
}

// Whole units of the absolute value of the amount as printed (R2), or nullopt when they do not fit the
// milliards group.
std::optional<std::int64_t> cele_jednotky(Money castka) {
    // Far beyond the words' range the magnitude is not rounded at all (R2 could leave the money range).
    const std::int64_t mez = kMezSlov * Money::Scale;
    if (castka.raw() >= mez || castka.raw() <= -mez)
        return std::nullopt;
    const std::int64_t raw = R2(castka).raw();
    const std::int64_t cele = (raw < 0 ? -raw : raw) / Money::Scale;
    if (cele >= kMezSlov)
        return std::nullopt;
    return cele;
}

std::int64_t mocnina_tisice(int n) {
    std::int64_t v = 1;
    for (int i = 0; i < n; ++i)
        v *= 1000;
    return v;
}

// The words of the amount: the minus word, then skupina(n, t) for each group t of three digits that is not
// zero, from milliards (n = 3) down to units (n = 0).
template <typename F> std::optional<QString> slovy(Money castka, const QString& minus, F&& skupina) {
    const auto cele = cele_jednotky(castka);
    if (!cele)
        return std::nullopt;
    // The minus word stands before the words of the absolute value, never alone.
    QString v = castka.raw() < 0 && *cele > 0 ? minus : QString();
    for (int n = 3; n >= 0; --n) {
        const std::int64_t mocnina = mocnina_tisice(n);
        if (*cele < mocnina)
            continue;
        const int t = static_cast<int>((*cele / mocnina) % 1000);
        if (t != 0)
            v += skupina(n, t);
    }
    return v;
}

} // namespace

std::optional<QString> Castka_slovy(Money castka) {
    // Scale words for a group value of 1, of 2 to 4, and of 5 or more; index = group (3 milliards .. 1 thousands).
    static const QString rady[4][3] = {
        {},
        {QStringLiteral("tisíc"), QStringLiteral("tisíce"), QStringLiteral("tisíc")},
        {QStringLiteral("milion"), QStringLiteral("miliony"), QStringLiteral("milionů")},
        {QStringLiteral("miliarda"), QStringLiteral("miliardy"), QStringLiteral("miliard")}};
    const Tslovnik& s = cesky();
    return slovy(castka, QStringLiteral("mínus"), [&](int n, int t) {
        QString v;
        const int sta = t / 100;
        if (sta >= 5)
            v += slovo(s.jednotky, sta) + QStringLiteral("set");
        else if (sta >= 3)
            v += slovo(s.jednotky, sta) + QStringLiteral("sta");
        else if (sta == 2)
            v += QStringLiteral("dvěstě");
        else if (sta == 1)
            v += QStringLiteral("sto");
        const int r = t % 100;
        const int posledni = r % 10;
        if (r >= 20)
            v += slovo(s.desitky, r / 10);
        else if (r >= 10)
            v += slovo(s.nactky, r - 10);
        if ((r >= 1 && r <= 9) || (r > 19 && posledni != 0)) {
            if (posledni == 1 && (n == 1 || n == 2))
                v += QStringLiteral("jeden");
            else if (posledni == 2 && n == 3)
                v += QStringLiteral("dvě");
            else
                v += slovo(s.jednotky, posledni);
        }
        if (n > 0)
            v += rady[n][t == 1 ? 0 : (t <= 4 ? 1 : 2)];
        return v;
    });
}

std::optional<QString> Castka_slovy_anglicky(Money castka) {
    static const QString rady[4] = {QString(), QStringLiteral("thousand"), QStringLiteral("million"),
                                    QStringLiteral("billion")};
    const Tslovnik& s = anglicky();
    return slovy(castka, QStringLiteral("minus"), [&](int n, int t) {
        QString v;
        if (t >= 100)
            v += slovo(s.jednotky, t / 100) + QStringLiteral(" hundred");
        const int r = t % 100;
        const int posledni = r % 10;
        if (r >= 20)
            v += u' ' + slovo(s.desitky, r / 10);
        else if (r >= 10)
            v += u' ' + slovo(s.nactky, r - 10);
        if (r >= 1 && r <= 9)
            v += u' ' + slovo(s.jednotky, posledni);
        else if (r > 19 && posledni != 0)
            v += u'-' + slovo(s.jednotky, posledni);
        if (n > 0)
            v += u' ' + rady[n] + QStringLiteral(", ");
        return v;
    });
}

std::optional<QString> Castka_slovy(Money castka, const QString& jazyk) {
    return jazyk == QStringLiteral("cs") ? Castka_slovy(castka) : Castka_slovy_anglicky(castka);
}

} // namespace kal
