#pragma once

#include "Enums.h"
#include "Faktura.h"
#include "Money.h"

#include <vector>

namespace kal {

// One rate of a VAT summary.
struct Tskupina_DPH {
    Money sazba; // percent
    // Before Zaokrouhlit: four-decimal base, taxable base, VAT and price (= base + VAT). After it: the printed
    // figures in haléř, base + VAT = price; zaklad_zdanitelny stays the four-decimal taxable base.
    Tvypocitana_DPH_sazba castky;
    // What the rate was built from, four decimals each.
    Money zaklady_bez_dane;                   // taxable bases entered without VAT
    Money ceny_s_dani;                        // taxable prices entered with VAT
    Money nezdanene;                          // bases on which the document charges no VAT ("jen základ")
    Tvypocitana_DPH_sazba pred_zaokrouhlenim; // castky before Zaokrouhlit
    bool zmena_zaokrouhlenim = false;         // the rounding moved this rate's printed figures
};

// The rounding adjustment A of a total P to the unit u: nothing when u ≤ 0,01 or P is a multiple of u; else
// the magnitude of P goes to the nearer multiple (an exact half away from zero) and the sign is kept, so a
// cancellation mirrors the invoice it cancels.
Money Rozdil_zaokrouhleni(Money P, Money jednotka);

// The per-rate VAT summary and the totals of a document: base B, VAT V and price P.
// Guarantees after Zaokrouhlit: P is the amount due in haléř (a multiple of the unit when the unit is above
// 0,01); for a payer every group has base + VAT = price in haléř, the prices add up to P, B and V are the sums
// of the groups' bases and VAT, so B + V = P. VAT in a price is the VAT act's price × p / (100 + p); bases
// entered as "jen základ" are never taxed, not even by the rounding. One group per distinct rate (exact
// comparison), ascending. All arithmetic throws PreteceniCastky on overflow.
class Tsouhrn_DPH final {
public:
    explicit Tsouhrn_DPH(bool platce = false) : platce(platce) {}

    bool platce;                       // computed with VAT; a non-payer has no groups, only P
    std::vector<Tskupina_DPH> skupiny; // ascending by rate
    Money zaklad;                      // B
    Money DPH;                         // V
    Money cena;                        // P
    Money cena_pred_zaokrouhlenim;     // P before Zaokrouhlit, four decimals
    Money rozdil_zaokrouhleni;         // the adjustment A to the rounding unit

    // The group of a rate, created in its ordered place when missing.
    Tskupina_DPH& skupina(Money sazba);
    const Tskupina_DPH* najit(Money sazba) const;

    // An amount of one line (an item's R4(pocet × cena), a rate amount): for a payer into its rate's group by
    // its price type; for a non-payer into P as it is.
    void Pridat(Money sazba, Money castka, Ttyp_ceny typ);
    // Per group the four-decimal figures: VAT = R4(bases × p / 100) + R4(prices × p / (100 + p)), price =
    // everything entered plus the VAT on the bases; then B, V and P = B + V. Nothing for a non-payer.
    void Spocitat_skupiny();
    // Rounds P to the unit, spreads the adjustment over the groups and makes the printed figures (see the .cpp).
    void Zaokrouhlit(Money jednotka);
    // A finished summary paid in coins: P rounded to the smallest coin the same way, the difference spread over
    // the groups as above. Nothing when P already is a multiple of the coin.
    void Zaokrouhlit_na_platidlo(Money minca);

private:
    // Spreads A over the groups' current prices so that they add up to cil, then recomputes VAT and base.
    void rozdelit(Money A, Money cil);
    void secist();
};

} // namespace kal
