#pragma once

#include "Faktura.h"
#include "Money.h"

#include <vector>

namespace kal {

// One rate of a VAT summary.
struct Tskupina_DPH {
    Money sazba; // percent
    Tvypocitana_DPH_sazba castky;
};

// The per-rate VAT summary and the totals of a document: base B, VAT V and price P.
// Guarantees: one group per distinct rate (exact comparison of the rate), groups in ascending rate order;
// P keeps four decimals; after Zaokrouhlit, P is a multiple of the rounding unit (unless the unit is 0.01 or
// less) and the groups carry the spread rounding. All arithmetic throws PreteceniCastky on overflow.
class Tsouhrn_DPH final {
public:
    explicit Tsouhrn_DPH(bool platce = false) : platce(platce) {}

    bool platce;                       // computed with VAT; a non-payer has no groups, only P
    std::vector<Tskupina_DPH> skupiny; // ascending by rate
    Money zaklad;                      // B
    Money DPH;                         // V
    Money cena;                        // P
    Money cena_pred_zaokrouhlenim;     // P before Zaokrouhlit
    Money rozdil_zaokrouhleni;         // the adjustment A that Zaokrouhlit added to P

    // The group of a rate, created in its ordered place when missing.
    Tvypocitana_DPH_sazba& skupina(Money sazba);
    const Tskupina_DPH* najit(Money sazba) const;

    // An item base into its rate's group; the taxable base too unless the line charges no VAT.
    void Pridat_zaklad(Money sazba, Money zaklad_polozky, bool zdanitelny);
    // Per group: DPH = R4(taxable base × rate / 100), cena = R2(zaklad + DPH); then B, V and P = B + V.
    void Spocitat_skupiny();
    // Rounds P to the unit and spreads the adjustment over the groups (see the .cpp for the rule).
    void Zaokrouhlit(Money jednotka);
};

} // namespace kal
