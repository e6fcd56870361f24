/*
 * Works out the keyboard moves in a short list and where a dragged row lands among rows of known
 * vertical extents.
 */
#include "SeznamyEditoru.h"

#include <qnamespace.h>

#include <algorithm>

namespace kal {

int Posun_v_seznamu(int klavesa, int aktualni, int pocet) {
    if (pocet <= 0)
        return -1;
    switch (klavesa) {
    case Qt::Key_Up:
        // With no entry highlighted (-1), both Up and Down give 0.
        return std::max(0, aktualni - 1);
    case Qt::Key_Down:
        return std::min(pocet - 1, aktualni + 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return pocet - 1;
    default:
        return -1;
    }
}

int Cil_tazeni(int tazeny, int y, const std::vector<Tsvisly_rozsah>& radky) {
    const int n = static_cast<int>(radky.size());
    if (tazeny < 0 || tazeny >= n)
        return tazeny;
    // The slots stay where they are while the rows change places in them.
    int cil = tazeny;
    // Example with rows [0,20], [20,40], [40,60] and row 2 dragged to y=15: 15<40 gives 1, and
    // 15<20 gives 0.
    while (cil > 0 && y < radky[static_cast<std::size_t>(cil - 1)].dolni)
        --cil;
    // The row is moved down only when it did not move up.
    if (cil == tazeny)
        while (cil + 1 < n && y > radky[static_cast<std::size_t>(cil + 1)].horni)
            ++cil;
    return cil;
}

} // namespace kal
