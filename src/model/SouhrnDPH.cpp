#include "SouhrnDPH.h"

#include "Zaokrouhleni.h"

#include <algorithm>

namespace kal {

Tvypocitana_DPH_sazba& Tsouhrn_DPH::skupina(Money sazba) {
    auto it = std::lower_bound(skupiny.begin(), skupiny.end(), sazba,
                               [](const Tskupina_DPH& s, Money p) { return s.sazba < p; });
    if (it == skupiny.end() || it->sazba != sazba)
        it = skupiny.insert(it, Tskupina_DPH{sazba, {}});
    return it->castky;
}

const Tskupina_DPH* Tsouhrn_DPH::najit(Money sazba) const {
    const auto it =
        std::find_if(skupiny.begin(), skupiny.end(), [&](const Tskupina_DPH& s) { return s.sazba == sazba; });
    return it != skupiny.end() ? &*it : nullptr;
}

void Tsouhrn_DPH::Pridat_zaklad(Money sazba, Money zaklad_polozky, bool zdanitelny) {
    auto& s = skupina(sazba);
    s.zaklad += zaklad_polozky;
    if (zdanitelny)
        s.zaklad_zdanitelny += zaklad_polozky;
}

void Tsouhrn_DPH::Spocitat_skupiny() {
    zaklad = DPH = Money();
    for (auto& [sazba, s] : skupiny) {
        s.DPH = Procento(s.zaklad_zdanitelny, sazba); // stays at four decimals
        s.cena = R2(s.zaklad + s.DPH);
        zaklad += s.zaklad;
        DPH += s.DPH;
    }
    cena = zaklad + DPH;
    cena_pred_zaokrouhlenim = cena;
}

void Tsouhrn_DPH::Zaokrouhlit(Money jednotka) {
    cena_pred_zaokrouhlenim = cena;
    rozdil_zaokrouhleni = Money();
    if (jednotka <= Money::fromRaw(100))
        return;
    // The magnitude is rounded and the sign restored, so a cancellation document mirrors the invoice it
    // cancels (-12,70 goes to -13,00 as 12,70 goes to 13,00). A remainder of exactly half rounds away from zero.
    const bool zaporna = cena < Money();
    const Money abs = zaporna ? -cena : cena;
    const Money f = FMod(abs, jednotka);
    if (f.isZero())
        return;
    Money A = f + f >= jednotka ? jednotka - f : -f;
    if (zaporna)
        A = -A;
    if (platce && !skupiny.empty()) {
        // Each rate takes the share of the adjustment its price has in the total; its VAT is then taken out
        // of the rounded price by the coefficient.
        zaklad = DPH = Money();
        for (auto& [sazba, s] : skupiny) {
            s.cena = R2(Pricist_soucin_podil(s.cena, s.cena, A, cena));
            s.DPH = R2(Soucin(s.cena, K(sazba)));
            s.zaklad = R2(s.cena - s.DPH);
            zaklad += s.zaklad;
            DPH += s.DPH;
        }
    }
    rozdil_zaokrouhleni = A;
    cena += A;
}

} // namespace kal
