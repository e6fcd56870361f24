/*
 * Picks the reminder an unpaid outgoing invoice gets today by counting whole days past its due
 * date and matching that count against its partner's reminders.
 */
#include "RozvrhUpominek.h"

#include <cmath>

namespace kal {

int Dni_po_splatnosti(TDatum splatnost, TDatum dnes) {
    // Flooring both values drops the time of day: a due date of 10.9 and today 12.1 give 12 − 10 =
    // 2.
    return static_cast<int>(std::floor(dnes) - std::floor(splatnost));
}

const Tupominka* Upominka_na_dnes(const Tfaktura& f, TDatum dnes) {
    if (f.smer != Tsmer::odchozi || !f.zaplacena.isEmpty() || !f.partner)
        return nullptr;
    if (f.upomenuta && std::floor(f.datum_upomenuti) == std::floor(dnes))
        return nullptr;
    const int d = Dni_po_splatnosti(f.datum_splatnosti, dnes);
    if (d < kPrvniDenUpominky)
        return nullptr;
    for (const auto& u : f.partner->upominky) {
        if (u && u->pocet_dni == d)
            return u.get();
    }
    return nullptr;
}

} // namespace kal
