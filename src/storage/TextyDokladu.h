#pragma once

#include "model/Datum.h"
#include "model/Money.h"

#include <QString>

#include <optional>
#include <string_view>

namespace kal {

// The text forms of the document files. They never follow the system locale.

// "yyyymmdd" from the date part.
QString datum_na_text(TDatum d);
// Exactly eight digits that make a real date; anything else is nullopt.
std::optional<TDatum> datum_z_textu(std::string_view text);
std::optional<TDatum> datum_z_textu(const QString& text);

// The shortest decimal text with a decimal comma and at most 15 significant digits ("1", "1,5",
// "0,333333333333333"), never in exponent form.
QString pocet_na_text(long double pocet);
// A decimal number with a comma (a point and an exponent are accepted too, as older files may hold them).
std::optional<long double> pocet_z_textu(std::string_view text);
std::optional<long double> pocet_z_textu(const QString& text);

// Money with a decimal comma: at least `min_des` decimals and more only where they are not zero, up to four.
inline QString castka_na_text(Money m, int min_des) {
    return m.naText(min_des);
}
// Money with a decimal comma, as Money::zTextu reads it, from the parser's UTF-8 text.
std::optional<Money> castka_z_utf8(std::string_view text);
// Money with a decimal comma; all spaces are left out first.
std::optional<Money> castka_z_textu(const QString& text);

// The reader's message for a text that is not a value of its kind: "'x' is not a valid date (due_date)".
QString chyba_prevodu(const QString& text, const char* co, const char* prvek);
QString jako_text(std::string_view utf8);

} // namespace kal
