/*
 * Keeps a cash receipt's VAT lines at one per rate, adding amounts that repeat a rate already
 * present.
 */
#include "PokladniDoklad.h"

namespace kal {

void Tpokladni_doklad::Pridat_DPH(Money procenta, Money zaklad, Money DPH) {
    for (auto& s : sazby) {
        if (s.procenta == procenta) {
            s.zaklad += zaklad;
            s.DPH += DPH;
            return;
        }
    }
    sazby.push_back({procenta, zaklad, DPH});
}

} // namespace kal
