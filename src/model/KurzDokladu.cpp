#include "KurzDokladu.h"

namespace kal {

std::optional<Tkurz_ke_dni> Kurz_dokladu(const Thistorie_kurzu& historie, const Tmena* mena, TDatum DUZP) {
    if (!mena || mena->kod == u"CZK")
        return std::nullopt;
    if (auto k = historie.kurz(mena->kod, naDatum(DUZP)))
        return k;
    if (mena->kurz.isZero())
        return std::nullopt;
    return Tkurz_ke_dni{mena->kurz, std::max(1, mena->mnozstvi), QDate(), false};
}

} // namespace kal
