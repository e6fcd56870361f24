#pragma once

#include "model/Money.h"
#include "model/Reference.h"

#include <QString>

namespace kal::pdf {

// The arithmetic and texts the printed documents use, gathered in one place so the layout reads plainly.

Money R4(long double x);              // to ten-thousandths, halves to even
Money R2(Money m);                    // to cents, halves away from zero
Money K(Money sazba);                 // VAT coefficient R4h(p / (p + 100))
Money krat(Money m, long double k);   // R4(m * k)
Money deleno(Money m, long double k); // R4(m / k)
// The rounding amount that brings a total to a multiple of the unit (nothing for a unit of a cent or less).
// A negative total moves away from zero just as a positive one does.
Money Zaokrouhlovaci_rozdil(Money celkem, Money jednotka);

// Two decimals with the currency's separators and negative pattern; without a currency the program's format.
QString castka(Money m, const Tmena* mena);
// The same with the currency's symbol placed by its patterns; without a currency "Kč".
QString castka_se_symbolem(Money m, const Tmena* mena);
// Shortest decimal form with a decimal comma, up to 15 significant digits (quantities, VAT rates).
QString kratke_cislo(long double x);
QString kratke_cislo(Money m);
// The whole units in Czech or English words; empty when the amount is too large to be written.
QString slovy(Money m, bool cesky);

} // namespace kal::pdf
