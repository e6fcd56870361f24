#pragma once

#include "Datum.h"
#include "HistorieKurzu.h"
#include "Reference.h"

#include <QString>

#include <optional>

namespace kal {

// The rate a document's crown amounts convert at. The tax falls due on the taxable-supply date, so it is the
// rate valid on that date, from the rate history. When the history does not know that date, the currency's
// current rate stands in (ke_dni false, so the editor can warn). nullopt for crowns and when no rate is known.
std::optional<Tkurz_ke_dni> Kurz_dokladu(const Thistorie_kurzu& historie, const Tmena* mena, TDatum DUZP);

// What the editor says about the crown row of a VAT payer's document in a foreign currency: that the rate of the
// taxable-supply date is not known and which rate stands in, or that no rate is known and the row is left
// out. Empty when the row converts at the rate of its date, and for crowns.
QString Upozorneni_kurzu(const Thistorie_kurzu& historie, const Tmena* mena, TDatum DUZP);

} // namespace kal
