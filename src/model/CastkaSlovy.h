#pragma once

#include "Money.h"

#include <QString>

#include <optional>

namespace kal {

// The amount in words that cash receipts print, written from the amount as its digits show it (R2): only whole
// units of the absolute value are written (the decimals are dropped), with "mínus"/"minus" in front of the
// words of a negative amount; an amount below one unit gives an empty text, without a sign. Guarantee: amounts of 10^12
// units or more give nullopt, never a wrong text; callers print the digits instead.
std::optional<QString> Castka_slovy(Money castka);          // Czech, words joined without spaces
std::optional<QString> Castka_slovy_anglicky(Money castka); // English
// Czech for the language code "cs", English otherwise.
std::optional<QString> Castka_slovy(Money castka, const QString& jazyk);

} // namespace kal
