/*
 * Forms Czech and Slovak IBANs from domestic account numbers and four-digit bank codes, with check
 * digits by the MOD 97 rule.
 */
#include "IBAN.h"

namespace kal {

namespace {
bool jen_cislice(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QString IBAN_cislice_zeme(const QString& zeme) {
    // Czech and Slovak numbers share the 4 + 6 + 10 digit layout the conversion below assumes.
    if (zeme == u"CZ")
        return QStringLiteral("1235");
    if (zeme == u"SK")
        return QStringLiteral("2820");
    return {};
}

std::optional<QString> Vypocitat_IBAN(const QString& BAN, const QString& BC, const QString& zeme) {
    const QString cislice_zeme = IBAN_cislice_zeme(zeme);
    if (cislice_zeme.isEmpty() || BC.size() != 4 || !jen_cislice(BC))
        return std::nullopt;
    const qsizetype pomlcka = BAN.indexOf(u'-');
    const QString predcisli = pomlcka < 0 ? QString() : BAN.left(pomlcka);
    const QString cislo = pomlcka < 0 ? BAN : BAN.mid(pomlcka + 1);
    if (predcisli.size() > 6 || cislo.isEmpty() || cislo.size() > 10 || !jen_cislice(predcisli) || !jen_cislice(cislo))
        return std::nullopt;
    // The prefix is padded to six digits and the number to ten, so "19-2000145399" becomes
    // "0000192000145399".
    const QString ucet = predcisli.rightJustified(6, u'0') + cislo.rightJustified(10, u'0');
    // The remainder is taken over bank code, account, country digits and "00". That is 26 digits,
    // read two at a time, so each step stays below 97 * 100 + 99.
    const QString retezec = BC + ucet + cislice_zeme + QStringLiteral("00");
    int zbytek = 0;
    for (qsizetype i = 0; i < retezec.size(); i += 2) {
        const int dve = retezec.mid(i, 2).toInt();
        zbytek = (zbytek * (i + 1 < retezec.size() ? 100 : 10) + dve) % 97;
    }
    // The check digits are 98 minus the remainder, padded to two digits; a remainder of 95 gives
    // "03".
    const QString kontrolni = QString::number(98 - zbytek).rightJustified(2, u'0');
    return zeme + kontrolni + BC + ucet;
}

} // namespace kal
