/*
 * Own bank accounts of the open company are identified by number, bank code and bank country, and
 * ordered by their display text. When adding or removing leaves no default account set, the first
 * account in display order becomes the default.
 */
#include "BankovniUcty.h"

#include "model/IBAN.h"

#include <algorithm>

namespace kal::bankovni_ucty {

QString text_uctu(const Tbankovni_ucet& ucet) {
    // A missing bank gives an empty code and country, e.g. "123/ ()".
    const QString BC = ucet.banka ? ucet.banka->BC : QString();
    const QString zeme = ucet.banka ? ucet.banka->zeme : QString();
    return ucet.BAN + u'/' + BC + QStringLiteral(" (") + zeme + u')';
}

bool stejny_ucet(const Tbankovni_ucet& a, const Tbankovni_ucet& b) {
    // An account without a bank equals no account, not even itself.
    if (!a.banka || !b.banka)
        return false;
    return a.BAN == b.BAN && a.banka->BC == b.banka->BC && a.banka->zeme == b.banka->zeme;
}

std::vector<std::shared_ptr<Tbankovni_ucet>> serazene(const Tbankovni_ucty& ucty) {
    std::vector<std::shared_ptr<Tbankovni_ucet>> vysledek;
    // Null entries are skipped; stable_sort keeps list order among equal texts.
    for (const auto& u : ucty)
        if (u)
            vysledek.push_back(u);
    std::stable_sort(vysledek.begin(), vysledek.end(),
                     [](const auto& a, const auto& b) { return text_uctu(*a) < text_uctu(*b); });
    return vysledek;
}

Tbankovni_ucet vytvorit(const QString& BAN, const std::shared_ptr<Tbanka>& banka, const QString& token) {
    Tbankovni_ucet ucet;
    ucet.BAN = BAN;
    ucet.banka = banka;
    ucet.token = token;
    // Without a bank, or when no IBAN can be computed, IBAN stays empty.
    if (banka)
        ucet.IBAN = Vypocitat_IBAN(BAN, banka->BC, banka->zeme).value_or(QString());
    return ucet;
}

int Existuje_bankovni_ucet(const Tzaloha_nastaveni& n, const QString& BAN, const std::shared_ptr<Tbanka>& banka) {
    // Compared by bank code and country rather than by BIC: banks without a BIC would all look alike.
    const Tbankovni_ucet hledany = vytvorit(BAN, banka);
    for (std::size_t i = 0; i < n.bankovni_ucty.size(); ++i)
        if (n.bankovni_ucty[i] && stejny_ucet(*n.bankovni_ucty[i], hledany))
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Tbankovni_ucet> Pridat_bankovni_ucet(Tzaloha_nastaveni& n, const QString& BAN,
                                                     const std::shared_ptr<Tbanka>& banka, const QString& token) {
    auto ucet = std::make_shared<Tbankovni_ucet>(vytvorit(BAN, banka, token));
    n.bankovni_ucty.push_back(ucet);
    if (!n.bankovni_ucet)
        n.bankovni_ucet = serazene(n.bankovni_ucty).front();
    return ucet;
}

void Smazat_bankovni_ucet(Tzaloha_nastaveni& n, const std::shared_ptr<Tbankovni_ucet>& ucet) {
    auto& ucty = n.bankovni_ucty;
    // Removes by pointer identity: every entry holding that same pointer goes.
    ucty.erase(std::remove(ucty.begin(), ucty.end(), ucet), ucty.end());
    // Also repairs a default that was missing before the removal.
    if (n.bankovni_ucet == ucet || !n.bankovni_ucet) {
        const auto zbyle = serazene(ucty);
        n.bankovni_ucet = zbyle.empty() ? nullptr : zbyle.front();
    }
}

} // namespace kal::bankovni_ucty
