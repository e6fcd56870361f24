#pragma once

#include "Money.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace kal {

struct Tmena;

// How amounts are written: separators, the currency symbol and its placement. A value passed to every
// formatting call, so no formatting state is shared between callers.
struct Tformat_castek {
    QChar desetinny_oddelovac = u',';
    QChar tisicinny_oddelovac = u' ';
    QString symbol = QStringLiteral("Kč");
    // 0 symbol before the amount, 1 after it, 2 symbol, space, amount, 3 amount, space, symbol.
    int umisteni = 3;
    // The Windows locale currency patterns 0..15 for negative amounts ($ symbol, 1 amount): 0 ($1), 1 -$1,
    // 2 $-1, 3 $1-, 4 (1$), 5 -1$, 6 1-$, 7 1$-, 8 -1 $, 9 -$ 1, 10 1 $-, 11 $ 1-, 12 $ -1, 13 1- $, 14 ($ 1),
    // 15 (1 $). Anything else is written as 8.
    int zaporny_format = 8;

    // The program-wide format: "," and " ", "Kč" after the amount, negative pattern 8.
    static Tformat_castek vychozi() { return {}; }
    // The currency's separators, symbol and patterns; the program-wide format when mena is null.
    static Tformat_castek z_meny(const Tmena* mena);
};

// Reads a typed amount: every space removed, "," decimal separator, at most four decimals kept (more are
// rounded as R4 does). nullopt when the text is not a number or is out of the money range.
std::optional<Money> Zkusit_precist_castku(QStringView text);
// The same, 0 for text that does not parse.
Money Precist_castku(QStringView text);
// Text written with a dot: "." decimal separator, "," and spaces as thousands separators; 0 when it does not
// parse.
Money Precist_castku_s_teckou(QStringView text);
// An extended number such as a quantity: "." is read as ",", spaces removed; 0 when it does not parse.
long double Precist_cislo(QStringView text);
std::optional<long double> Zkusit_precist_cislo(QStringView text);

// R2, then two decimals with the format's separators, a minus sign in front of a negative amount, no symbol.
QString Formatovat_castku(Money castka, const Tformat_castek& format = {});
QString Formatovat_castku(Money castka, const Tmena* mena);
// R2, then two decimals, the symbol placed by the format and negatives by its negative pattern.
QString Formatovat_castku_s_menou(Money castka, const Tformat_castek& format = {});
QString Formatovat_castku_s_menou(Money castka, const Tmena* mena);

// The shortest exact decimal form with "," and no thousands separator (1210, 12,5, 0,0001).
QString Cislo_jako_text(Money castka);
// The same for a quantity: in full, up to 15 significant digits, never in exponent form ("1", "1,5",
// "0,333333333333333"), so a printed quantity times its price gives the printed amount.
QString Cislo_jako_text(long double cislo);

} // namespace kal
