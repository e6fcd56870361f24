#pragma once

#include <QDate>
#include <QDateTime>

namespace kal {

// Dates and times: days since 1899-12-30, the fraction being the time of day (local time).
using TDatum = double;

QDate naDatum(TDatum d);
QDateTime naDatumCas(TDatum d);
TDatum zDatumu(QDate d);
TDatum zDatumuCasu(const QDateTime& dt);
// Change times are kept to whole seconds.
TDatum oriznoutNaSekundy(TDatum d);
TDatum ted();
TDatum dnes();

} // namespace kal
