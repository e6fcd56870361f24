#pragma once

#include "model/Firma.h"
#include "model/ZalohaNastaveni.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

// The own bank accounts of the open company (held in its settings) and how every selector shows an account.
namespace bankovni_ucty {

// BAN + "/" + bank code + " (" + bank country code + ")".
QString text_uctu(const Tbankovni_ucet& ucet);
// The same account: equal number, bank code and bank country.
bool stejny_ucet(const Tbankovni_ucet& a, const Tbankovni_ucet& b);
// The accounts in the order of the settings page's selector (by display text).
std::vector<std::shared_ptr<Tbankovni_ucet>> serazene(const Tbankovni_ucty& ucty);

// A new account with its IBAN (empty when none can be formed).
Tbankovni_ucet vytvorit(const QString& BAN, const std::shared_ptr<Tbanka>& banka, const QString& token = {});

// Index of the own account with that number at that bank, or -1.
int Existuje_bankovni_ucet(const Tzaloha_nastaveni& n, const QString& BAN, const std::shared_ptr<Tbanka>& banka);
// Appends an own account; it becomes the default when there is none yet.
std::shared_ptr<Tbankovni_ucet> Pridat_bankovni_ucet(Tzaloha_nastaveni& n, const QString& BAN,
                                                     const std::shared_ptr<Tbanka>& banka, const QString& token);
// Removes an own account; when it was the default, the first remaining one in selector order takes over.
void Smazat_bankovni_ucet(Tzaloha_nastaveni& n, const std::shared_ptr<Tbankovni_ucet>& ucet);

} // namespace bankovni_ucty

} // namespace kal
