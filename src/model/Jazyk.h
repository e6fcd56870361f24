#pragma once

#include "Datum.h"
#include "Firma.h"
#include "Reference.h"

#include <QString>

namespace kal {

// Texts of printed documents in a document language.

// The phrase stored under an English key; a phrase the language does not define gives an empty text.
QString prelozit(const Tjazyk& jazyk, const QString& fraze);

// A date by the language's date format and month names. The format letters are those of the document
// language files: d/dd day, m/mm month, mmm/mmmm short/long month name, yy/yyyy year, "/" the program's date
// separator "-", text in quotes as written; anything else is copied.
QString datum_v_jazyce(const Tjazyk& jazyk, TDatum datum);

// The code of the first country whose name in the language's list equals the text exactly; empty when absent.
QString kod_zeme(const Tjazyk& jazyk, const QString& nazev);
// A country's name in another language: its code from the source list, then that code's name in the target
// list. Empty when any step fails.
QString prelozit_zemi(const Tjazyk& z_jazyka, const Tjazyk& do_jazyka, const QString& nazev);

// A postal code as printed: a Czech one (a firm in the Czech Republic or without a country) of five digits in
// its two groups, "110 00", however it was typed or delivered; any other as stored.
QString psc_k_tisku(const Tfirma& firma);

// The address block of a firm for documents, lines separated by a single "\r": street and house numbers,
// postal code and city (with the district), and on request the country translated from the Czech list into
// the document language.
QString adresa_firmy(const Tfirma& firma, bool se_zemi, const Tjazyk& cestina, const Tjazyk& jazyk);

} // namespace kal
