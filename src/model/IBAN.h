#pragma once

#include <QString>

#include <optional>

namespace kal {

// The letters of a country code as the two-digit numbers of the IBAN check rule ("CZ" -> "1235"), for the
// countries whose domestic account numbers this program converts; empty for any other country.
QString IBAN_cislice_zeme(const QString& zeme);

// IBAN (ISO 13616, check digits by ISO 7064 MOD 97-10) of a domestic account number "prefix-number" or "number"
// at a four-digit bank code. nullopt when no correct IBAN can be formed: a malformed number or bank code, or a
// country without IBAN digits (the check digits would be wrong).
std::optional<QString> Vypocitat_IBAN(const QString& BAN, const QString& BC, const QString& zeme);

} // namespace kal
