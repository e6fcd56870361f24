#pragma once

#include "Faktura.h"

#include <cstdint>

namespace kal {

// What an invoice's file holds, reduced to 128 bits, to tell whether the invoice has changed since it was last read
// or saved. Tens of thousands of invoices are kept; a full copy of each cost a tenth of opening a company.
// Compared by value: texts, firm blocks (without their ID and change time), dates, amounts, flags, items and VAT
// rates; the partner by its ID and the currency by its code. Not: automaticky_odeslat, datum and the subclass
// fields, which Assign leaves alone too.
// Two independent 64-bit lanes make an accidental collision about 2^-128 likely. That is safe enough here: the
// digest only decides whether an invoice is written again, and nobody picks the texts to collide.
struct Totisk_faktury {
    std::uint64_t a = 0;
    std::uint64_t b = 0;

    friend bool operator==(const Totisk_faktury&, const Totisk_faktury&) = default;
};

// The digest so far, without the partner and the currency. A file being read names them only by ID and code; the
// reading thread computes this part, the main thread finishes it once they are tied to the open company.
struct Tcast_otisku {
    std::uint64_t a[2] = {};
    std::uint64_t b[2] = {};
};

Tcast_otisku cast_otisku(const Tfaktura& f);
// Adds the partner and the currency f refers to now.
Totisk_faktury dokoncit_otisk(Tcast_otisku cast, const Tfaktura& f);
// Both steps at once: equal to dokoncit_otisk(cast_otisku(f), f).
Totisk_faktury otisk_faktury(const Tfaktura& f);

} // namespace kal
