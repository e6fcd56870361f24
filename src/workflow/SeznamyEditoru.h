#pragma once

// The invoice page's rules that are not the document's: how Up, Down, Home and End move through a short list
// (partner offer, item suggestions), and where a row dragged by its handle belongs. Its side lists are
// PosledniFaktury's.

#include <vector>

namespace kal {

// The highlighted entry after a navigation key in a list of `pocet` entries; -1 when the key does not move
// through lists (the widget handles it).
int Posun_v_seznamu(int klavesa, int aktualni, int pocet);

// A dragged row: the vertical extent of each row (top and bottom, in one coordinate system) and the pointer.
// The row belongs where the pointer is: above the previous row's bottom it moves up, below the next row's top
// it moves down. Returns the dragged row's new index.
struct Tsvisly_rozsah {
    int horni = 0;
    int dolni = 0;
};
int Cil_tazeni(int tazeny, int y, const std::vector<Tsvisly_rozsah>& radky);

} // namespace kal
