#pragma once

#include "Money.h"

namespace kal {

// The rounding helpers every amount of a document goes through.
//
// Guarantees: rounding a money value (R2, R0, R4h, Zaokrouhlit_na, FMod) is exact decimal arithmetic on the
// integer count; products and quotients of money values are computed exactly on 128-bit integers and stored
// by R4 (nearest ten-thousandth, ties to even), so no decimal half is ever turned the wrong way by binary
// floating point. Only quantities (long double) enter through floating point; such products are stored by R4
// too, and a result that lies within rounding noise of a decimal half is treated as that half. Every
// function throws PreteceniCastky instead of producing a value outside the money range.

// R4: stores an extended value (in units) as money: nearest ten-thousandth, ties to even.
Money R4(long double x);
// R4h: to four decimals, halves away from zero.
Money R4h(long double x);

// Half away from zero to a multiple of jednotka (> 0), exact. R2 and R0 are the 0.01 and 1 cases.
Money Zaokrouhlit_na(Money x, Money jednotka);
Money R2(Money x);
Money R0(Money x);

// FMod(x, u) = x − u × trunc(x / u): the remainder with the sign of x. u = 0 gives x.
Money FMod(Money x, Money u);

// R4(a × b), exact.
Money Soucin(Money a, Money b);
// R4(b × c / d), exact; d must not be zero.
Money Soucin_podil(Money b, Money c, Money d);
// R4(a + b × c / d), exact (one rounding of the whole sum, as storing the extended expression would).
Money Pricist_soucin_podil(Money a, Money b, Money c, Money d);
// b × c / d rounded half away from zero to a haléř (0.01), exact; d must not be zero.
Money R2_podilu(Money b, Money c, Money d);
// The VAT in a price that includes it, as the VAT act computes it: cena × p / (100 + p), at four decimals
// (DPH_v_cene4, ties to even) or rounded to a haléř (DPH_v_cene).
Money DPH_v_cene4(Money cena, Money procenta);
Money DPH_v_cene(Money cena, Money procenta);
// R4(a + pocet × cena): a quantity times a price, optionally added to a running sum.
Money Soucin_s_poctem(Money cena, long double pocet, Money pricist = {});

// Convenience for rates in percent.
inline Money Procento(Money castka, Money procenta) {
    return Soucin_podil(castka, procenta, Money::fromUnits(100));
}

} // namespace kal
