#include "CastkaSlovy.h"

#include "Zaokrouhleni.h"

#include <array>

namespace kal {

namespace {

constexpr std::int64_t kMezSlov = 1'000'000'000'000;

const std::array<QString, 10>& jednotky_cs() {
    static const std::array<QString, 10> t{QString(),
                                           QStringLiteral("jedna"),
                                           QStringLiteral("dva"),
                                           QStringLiteral("tři"),
                                           QStringLiteral("čtyři"),
                                           QStringLiteral("pět"),
                                           QStringLiteral("šest"),
                                           QStringLiteral("sedm"),
                                           QStringLiteral("osm"),
                                           QStringLiteral("devět")};
    return t;
}
const std::array<QString, 10>& nactky_cs() {
    static const std::array<QString, 10> t{
        QStringLiteral("deset"),   QStringLiteral("jedenáct"),  QStringLiteral("dvanáct"),  QStringLiteral("třináct"),
        QStringLiteral("čtrnáct"), QStringLiteral("patnáct"),   QStringLiteral("šestnáct"), QStringLiteral("sedmnáct"),
        QStringLiteral("osmnáct"), QStringLiteral("devatenáct")};
    return t;
}
const std::array<QString, 10>& desitky_cs() {
    static const std::array<QString, 10> t{QString(),
                                           QString(),
                                           QStringLiteral("dvacet"),
                                           QStringLiteral("třicet"),
                                           QStringLiteral("čtyřicet"),
                                           QStringLiteral("padesát"),
                                           QStringLiteral("šedesát"),
                                           QStringLiteral("sedmdesát"),
                                           QStringLiteral("osmdesát"),
                                           QStringLiteral("devadesát")};
    return t;
}
const std::array<QString, 10>& jednotky_en() {
    static const std::array<QString, 10> t{QString(),
                                           QStringLiteral("one"),
                                           QStringLiteral("two"),
                                           QStringLiteral("three"),
                                           QStringLiteral("four"),
                                           QStringLiteral("five"),
                                           QStringLiteral("six"),
                                           QStringLiteral("seven"),
                                           QStringLiteral("eight"),
                                           QStringLiteral("nine")};
    return t;
}
const std::array<QString, 10>& nactky_en() {
    static const std::array<QString, 10> t{
        QStringLiteral("ten"),      QStringLiteral("eleven"),  QStringLiteral("twelve"),  QStringLiteral("thirteen"),
        QStringLiteral("fourteen"), QStringLiteral("fifteen"), QStringLiteral("sixteen"), QStringLiteral("seventeen"),
        QStringLiteral("eighteen"), QStringLiteral("nineteen")};
    return t;
}
const std::array<QString, 10>& desitky_en() {
    static const std::array<QString, 10> t{QString(),
                                           QString(),
                                           QStringLiteral("twenty"),
                                           QStringLiteral("thirty"),
                                           QStringLiteral("forty"),
                                           QStringLiteral("fifty"),
                                           QStringLiteral("sixty"),
                                           QStringLiteral("seventy"),
                                           QStringLiteral("eighty"),
                                           QStringLiteral("ninety")};
    return t;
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

} // namespace

std::optional<QString> Castka_slovy(Money castka) {
    const auto cele = cele_jednotky(castka);
    if (!cele)
        return std::nullopt;
    // Scale words for a group value of 1, of 2 to 4, and of 5 or more; index = group (3 milliards .. 1 thousands).
    static const QString rady[4][3] = {
        {},
        {QStringLiteral("tisíc"), QStringLiteral("tisíce"), QStringLiteral("tisíc")},
        {QStringLiteral("milion"), QStringLiteral("miliony"), QStringLiteral("milionů")},
        {QStringLiteral("miliarda"), QStringLiteral("miliardy"), QStringLiteral("miliard")}};
    // "mínus" stands before the words of the absolute value, never alone.
    QString v = castka.raw() < 0 && *cele > 0 ? QStringLiteral("mínus") : QString();
    for (int n = 3; n >= 0; --n) {
        const std::int64_t mocnina = mocnina_tisice(n);
        if (*cele < mocnina)
            continue;
        const int t = static_cast<int>((*cele / mocnina) % 1000);
        if (t == 0)
            continue;
        const int sta = t / 100;
        if (sta >= 5)
            v += jednotky_cs()[static_cast<std::size_t>(sta)] + QStringLiteral("set");
        else if (sta >= 3)
            v += jednotky_cs()[static_cast<std::size_t>(sta)] + QStringLiteral("sta");
        else if (sta == 2)
            v += QStringLiteral("dvěstě");
        else if (sta == 1)
            v += QStringLiteral("sto");
        const int r = t % 100;
        const int posledni = r % 10;
        if (r >= 20)
            v += desitky_cs()[static_cast<std::size_t>(r / 10)];
        else if (r >= 10)
            v += nactky_cs()[static_cast<std::size_t>(r - 10)];
        if ((r >= 1 && r <= 9) || (r > 19 && posledni != 0)) {
            if (posledni == 1 && (n == 1 || n == 2))
                v += QStringLiteral("jeden");
            else if (posledni == 2 && n == 3)
                v += QStringLiteral("dvě");
            else
                v += jednotky_cs()[static_cast<std::size_t>(posledni)];
        }
        if (n > 0)
            v += rady[n][t == 1 ? 0 : (t <= 4 ? 1 : 2)];
    }
    return v;
}

std::optional<QString> Castka_slovy_anglicky(Money castka) {
    const auto cele = cele_jednotky(castka);
    if (!cele)
        return std::nullopt;
    static const QString rady[4] = {QString(), QStringLiteral("thousand"), QStringLiteral("million"),
                                    QStringLiteral("billion")};
    // "minus" stands before the words of the absolute value, never alone.
    QString v = castka.raw() < 0 && *cele > 0 ? QStringLiteral("minus") : QString();
    for (int n = 3; n >= 0; --n) {
        const std::int64_t mocnina = mocnina_tisice(n);
        if (*cele < mocnina)
            continue;
        const int t = static_cast<int>((*cele / mocnina) % 1000);
        if (t == 0)
            continue;
        if (t >= 100)
            v += jednotky_en()[static_cast<std::size_t>(t / 100)] + QStringLiteral(" hundred");
        const int r = t % 100;
        const int posledni = r % 10;
        if (r >= 20)
            v += u' ' + desitky_en()[static_cast<std::size_t>(r / 10)];
        else if (r >= 10)
            v += u' ' + nactky_en()[static_cast<std::size_t>(r - 10)];
        if (r >= 1 && r <= 9)
            v += u' ' + jednotky_en()[static_cast<std::size_t>(posledni)];
        else if (r > 19 && posledni != 0)
            v += u'-' + jednotky_en()[static_cast<std::size_t>(posledni)];
        if (n > 0)
            v += u' ' + rady[n] + QStringLiteral(", ");
    }
    return v;
}

std::optional<QString> Castka_slovy(Money castka, const QString& jazyk) {
    return jazyk == QStringLiteral("cs") ? Castka_slovy(castka) : Castka_slovy_anglicky(castka);
}

} // namespace kal
