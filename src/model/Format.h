#pragma once

#include "Datum.h"
#include "Money.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace kal {

// The fixed number and date texts of the program. They never follow the system locale: the files written on
// one machine must read the same on every other. Passed around as a value; the defaults are the program's
// formats (decimal comma, space between thousands, "Kč" with two decimals, dates year-month-day with "-").
struct TFormat {
    QChar desetinny_oddelovac = u',';
    QChar tisicinny_oddelovac = u' ';
    QString symbol_meny = QStringLiteral("Kč");
    int desetinna_mista_meny = 2;
    QChar oddelovac_data = u'-';
    QChar oddelovac_casu = u':';

    // A number with exactly `desetin` decimals and no thousands separators ("-1234,50").
    QString cislo(long double x, int desetin) const;
    // The same with thousands separators ("-1 234,50").
    QString cislo_s_tisici(long double x, int desetin) const;
    // An amount with the currency's decimals (halves away from zero), thousands separators and symbol
    // ("1 234,50 Kč").
    QString castka(Money m) const;
    // Reads a number written with the decimal separator; thousands separators are allowed. nullopt for junk.
    std::optional<long double> cislo_z_textu(QStringView text) const;

    // "2024-03-05", "14:05:09", "2024-03-05 14:05:09".
    QString datum(TDatum d) const;
    QString cas(TDatum d) const;
    QString datum_cas(TDatum d) const;
    // Reads "2024-03-05", optionally followed by a blank and "14:05:09"; nullopt for anything else.
    std::optional<TDatum> datum_z_textu(QStringView text) const;
};

} // namespace kal
