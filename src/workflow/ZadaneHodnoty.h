#pragma once

// What a Czech user types into the editor's fields, read leniently or refused with a reason: amounts,
// quantities, dates, account numbers written with their bank code, and the folding that makes a search
// ignore diacritics and letter case.

#include "model/Money.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace kal {

// An amount as typed: "," or "." as the decimal mark (with both, the last one is the decimal mark and the
// other groups thousands), spaces as thousands, a trailing "Kč", "€", a currency code or ",-". Empty text is 0.
// nullopt when it is not an amount.
std::optional<Money> Precist_zadanou_castku(QStringView text);
// The amount in the form the amount arithmetic reads ("1000,5"); the text itself when it does not parse.
QString Kanonicka_castka(const QString& text);
// The hint of an amount field that does not parse; empty when it does.
QString Chyba_castky(const QString& text);

// A quantity: the same decimal marks, spaces removed. nullopt when it is not a number.
std::optional<long double> Precist_zadany_pocet(QStringView text);
// The hint of a quantity outside 0.01 to 100000 or not a number; empty when it is fine.
QString Chyba_poctu(QStringView text);
inline constexpr long double kMaxPocet = 100000;

// A date as typed: "2026-02-01", "1.2.2026", "1. 2. 2026", "01.02.26". An invalid date gives nullopt.
std::optional<QDate> Precist_zadane_datum(QStringView text);
// Whether the text can still become a date by typing on (digits, dots, dashes and spaces).
bool Muze_byt_datum(QStringView text);

// An account number typed with its bank code, "19-2000145399/0800": the number and the code. Without "/" the
// whole text is the number and the code is empty.
struct Tcislo_a_kod {
    QString cislo;
    QString kod_banky;
};
Tcislo_a_kod Rozdelit_cislo_uctu(const QString& text);

// Lower case without diacritics, for searches where "dre" finds "Dřevo Plus".
QString Pro_hledani(const QString& text);

} // namespace kal
