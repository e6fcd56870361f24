#pragma once

#include "ChybaSouboru.h"

#include "model/ZalohaNastaveni.h"
#include "platform/Soubory.h"

#include <QString>

#include <optional>

namespace kal {

class Tkontext;

// The company-level files: "bank_accounts.xml", "settings.ini", "mail_settings.xml",
// "documents_appearance.xml" and "rounding.dat". Readers fill a Tzaloha_nastaveni; writers take one.
namespace nastaveni_firmy {

// The values a company has before any of its files is read.
Tzaloha_nastaveni vychozi(const Tkontext& kontext);

// A deep copy: accounts and reminders become new objects, the default account points into the copy.
Tzaloha_nastaveni kopie(const Tzaloha_nastaveni& z);
// Whether two settings hold the same values (the change time is not compared).
bool stejna(const Tzaloha_nastaveni& a, const Tzaloha_nastaveni& b);

// "bank_accounts.xml": appends the accounts whose bank is in the bank table; the first becomes the default.
std::optional<Tchyba_souboru> nacist_ucty(const QString& cesta, const Tkontext& kontext, Tzaloha_nastaveni& n);
Vysledek_zapisu zapsat_ucty(const QString& cesta, const Tzaloha_nastaveni& n);

// "settings.ini", section "Basic data". The registration statement is taken only when `s_registraci`; the
// default account named by the file is chosen among the accounts already read.
std::optional<Tchyba_souboru> nacist_ini(const QString& cesta, Tzaloha_nastaveni& n, bool s_registraci);
Vysledek_zapisu zapsat_ini(const QString& cesta, const Tzaloha_nastaveni& n);

// "mail_settings.xml": the general sending template and the company reminders.
std::optional<Tchyba_souboru> nacist_maily(const QString& cesta, Tzaloha_nastaveni& n);
Vysledek_zapisu zapsat_maily(const QString& cesta, const Tzaloha_nastaveni& n);

Vysledek_zapisu zapsat_vzhled(const QString& cesta, const Tzaloha_nastaveni& n);

// "rounding.dat": units for the currencies of n.zaokrouhleni; lines of other currencies are ignored.
std::optional<Tchyba_souboru> nacist_zaokrouhleni(const QString& cesta, Tzaloha_nastaveni& n);
Vysledek_zapisu zapsat_zaokrouhleni(const QString& cesta, const Tzaloha_nastaveni& n);

} // namespace nastaveni_firmy

} // namespace kal
