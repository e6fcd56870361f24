#pragma once

#include "ChybaSouboru.h"
#include "RejstrikDokladu.h"

#include "model/Faktura.h"
#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>

namespace kal {

class Tkontext;

// The file of one invoice: "customer invoices/" or "supplier invoices/" of the company folder, named
// "faktura_" + number + ".xml". The file's modification time is the invoice's change time (`datum`).

// The whole file as the writer makes it.
QByteArray faktura_na_xml(const Tfaktura& faktura);

// Reads an invoice file of the direction's folder without adding it anywhere. Its partner comes from the
// rejstrik (which may add a partner for a known firm); a file whose partner is unknown is not read. `datum` is
// the file's modification time.
Vysledek<Pfaktura> precist_fakturu(const QString& cesta, Tsmer smer, Trejstrik_dokladu& rejstrik);

// Writes the invoice's file into the open company's folder (creating the folder), sets the file's modification
// time to its `datum` and updates its snapshot. A number that cannot be a file name is refused before anything
// is written.
Vysledek_zapisu Zapsat_fakturu(Tkontext& kontext, const Tfaktura& faktura);

// Reads the file `nazev` of the direction's folder of the open company, appends the invoice to the invoice list
// and updates its snapshot. `rejstrik` is for reading many files; without one the lookups are built for this
// file alone.
Vysledek<Pfaktura> Nacist_fakturu_ze_souboru(Tkontext& kontext, Tsmer smer, const QString& nazev,
                                             Trejstrik_dokladu* rejstrik = nullptr);

// The message for an invoice whose partner is neither a partner nor a firm.
QString zprava_o_nenactene_fakture(const QString& cislo);

} // namespace kal
