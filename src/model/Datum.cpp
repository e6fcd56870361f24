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
    const double den = std::floor(d);
    const auto ms = static_cast<qint64>(std::llround((d - den) * kSekundDen * 1000.0));
    return QDateTime(kEpocha.addDays(static_cast<qint64>(den)), QTime(0, 0)).addMSecs(ms);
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
    QDateTime dt = naDatumCas(d);
    dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return zDatumuCasu(dt);
}

TDatum ted() {
    return oriznoutNaSekundy(zDatumuCasu(QDateTime::currentDateTime()));
}

TDatum dnes() {
    return zDatumu(QDate::currentDate());
}

} // namespace kal
