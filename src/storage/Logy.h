#pragma once

#include "ChybaSouboru.h"

#include "model/Datum.h"
#include "platform/Soubory.h"

#include <QString>

#include <vector>

namespace kal {

class Tkontext;

// The append-only deletion logs: one line per deletion, "yyyy-mm-dd hh:mm:ss;" + number or identifier.
struct Tradek_logu {
    TDatum cas = 0;
    QString text;
};

// Appends one line. The text stays in Windows-1250 as long as the file's lines fit that code page; a line
// that does not fit turns the file into UTF-8 with a byte-order mark once, so no character is lost.
Vysledek_zapisu pripsat_do_logu(const QString& cesta, TDatum cas, const QString& text);

// Reads a log in file order, duplicates included. A missing file is an empty log; a line without a readable
// time is reported in `chyby` and skipped.
std::vector<Tradek_logu> nacist_log(const QString& cesta, Tchyby_souboru& chyby);

// Empties the four deletion lists of the context and fills them from the open company's logs.
void Nacist_logy(Tkontext& kontext, const QString& slozka_firmy, Tchyby_souboru& chyby);

} // namespace kal
