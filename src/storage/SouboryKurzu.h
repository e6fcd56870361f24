#pragma once

#include "model/HistorieKurzu.h"
#include "model/Reference.h"
#include "platform/Soubory.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kal {

// Every daily rate list fetched, in the data folder beside "currency_conversion.dat".
inline const QString kSouborHistorieKurzu = QStringLiteral("currency_history.dat");

// "currency_conversion.dat" in the data folder, replaced whole: one line a currency of the table but CZK, in
// table order, "CZK;EUR;25,125" with ";100" added for a rate quoted per 100 units.
Vysledek_zapisu zapsat_kurzy(const QString& slozka_dat, const std::vector<std::shared_ptr<Tmena>>& meny);

// The rate history; a missing file is an empty history. Unreadable lines are skipped: the history only ever
// adds to what the current rates give, so a damaged line must not stop the start.
QStringList nacist_historii_kurzu(const QString& slozka_dat, Thistorie_kurzu& historie);
Vysledek_zapisu zapsat_historii_kurzu(const QString& slozka_dat, const Thistorie_kurzu& historie);

} // namespace kal
