#pragma once

#include "Money.h"

#include <QString>

#include <optional>

namespace kal {

// The amount in words that cash receipts print. Only whole units of the absolute value are written (the
// decimals are dropped), with "mínus"/"minus" in front of a negative amount; an amount below one unit gives
// an empty text. Guarantee: amounts of 10^12 units or more give nullopt, never a wrong text; callers print
// the digits instead.
std::optional<QString> Castka_slovy(Money castka);          // Czech, words joined without spaces
std::optional<QString> Castka_slovy_anglicky(Money castka); // English
// Czech for the language code "cs", English otherwise.
std::optional<QString> Castka_slovy(Money castka, const QString& jazyk);

} // namespace kal
