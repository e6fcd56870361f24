#include "Datum.h"

#include <cmath>

namespace kal {

namespace {
const QDate kEpocha(1899, 12, 30);
constexpr double kSekundDen = 86400.0;
} // namespace

QDate naDatum(TDatum d) {
    return kEpocha.addDays(static_cast<qint64>(std::floor(d)));
}

QDateTime naDatumCas(TDatum d) {
    auto den = static_cast<qint64>(std::floor(d));
    auto ms = static_cast<qint64>(std::llround((d - std::floor(d)) * kSekundDen * 1000.0));
    if (ms >= static_cast<qint64>(kSekundDen) * 1000) {
        ++den;
        ms = 0;
    }
    // The fraction is the time on the clock, not time elapsed since midnight: on the days the clocks change
    // the two differ by an hour.
    return QDateTime(kEpocha.addDays(den), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDatum zDatumu(QDate d) {
    return static_cast<double>(kEpocha.daysTo(d));
}

TDatum zDatumuCasu(const QDateTime& dt) {
    const QDateTime mistni = dt.toLocalTime();
    const double cas = mistni.time().msecsSinceStartOfDay() / (kSekundDen * 1000.0);
    return static_cast<double>(kEpocha.daysTo(mistni.date())) + cas;
}

TDatum oriznoutNaSekundy(TDatum d) {
    // On the clock's own terms, without a detour through a time zone.
    const double den = std::floor(d);
    const auto ms = std::llround((d - den) * kSekundDen * 1000.0);
    return den + static_cast<double>(ms / 1000) / kSekundDen;
}

TDatum ted() {
    return oriznoutNaSekundy(zDatumuCasu(QDateTime::currentDateTime()));
}

TDatum dnes() {
    return zDatumu(QDate::currentDate());
}

} // namespace kal
