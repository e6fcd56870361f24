#pragma once

#include "model/Datum.h"
#include "model/Faktura.h"
#include "model/Partner.h"

namespace kal {

// The reminders start this many days before the due date.
constexpr int kPrvniDenUpominky = -3;

// Whole days from the due date to `dnes`, negative while the due date is still ahead.
int Dni_po_splatnosti(TDatum splatnost, TDatum dnes);

// The reminder the automatic run offers for the invoice today, or nullptr: outgoing, unpaid, not reminded
// today yet, and its partner has a reminder for exactly that many days after the due date (from three days
// before it on).
const Tupominka* Upominka_na_dnes(const Tfaktura& faktura, TDatum dnes);

} // namespace kal
