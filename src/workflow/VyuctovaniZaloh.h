#pragma once

// The rows of a standard invoice that settles advance invoices: one deduction per advance invoice and rate of
// what it asked for, then the advance invoices' items.

#include "model/Faktura.h"

namespace kal {

// The settled invoices in their settlement order: issue date, then sequence number, then number.
Pfaktury Seradit_zalohy(Pfaktury zalohy);

// The rows in order: for each advance invoice (in the order given) its deductions, from the highest rate to the
// lowest, each "Odpočet zálohy " + number, quantity 1, minus the amount of that rate in its own total (what the
// customer was asked to pay), price with VAT; then every item of every advance invoice as it is.
Tpolozky Radky_vyuctovani(const Pfaktury& zalohy);

} // namespace kal
