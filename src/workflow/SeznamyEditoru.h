#pragma once

// The invoice page's rules that are not the document's: which stored invoices its two side lists show and in
// what order, how Up, Down, Home and End move through a short list (partner offer, item suggestions), and
// where a row dragged by its handle belongs.

#include "model/Faktura.h"
#include "model/Partner.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

// "Faktury pro tohoto odběratele": every invoice of that direction with that partner; "Poslední … faktury":
// the newest `nejvice` of that direction. Both newest issue date first, then by number descending.
Pfaktury Faktury_partnera(const Tfaktury& faktury, Tsmer smer, const std::shared_ptr<Tpartner>& partner);
Pfaktury Posledni_faktury(const Tfaktury& faktury, Tsmer smer, int nejvice = 20);
// A list entry: number and issue date, and the partner's name in the list of recent invoices.
QString Text_v_seznamu(const Tfaktura& faktura, bool s_partnerem);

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
