#pragma once

#include "ChybaSouboru.h"
#include "RejstrikDokladu.h"

#include "model/PokladniDoklad.h"
#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kal {

class Tkontext;

// The file of one cash receipt: "in cash receipts/" or "ex cash receipts/" of the company folder, named
// "prijmovy_pokladni_doklad_" or "vydajovy_pokladni_doklad_" + number + ".xml". The file's modification time is
// the receipt's change time (`datum`).

QByteArray pokladni_doklad_na_xml(const Tpokladni_doklad& doklad);

// Reads a receipt file of the direction's folder without adding it anywhere. The invoice it settles is looked
// up among the loaded invoices of the corresponding direction. A receipt whose partner is not in the partner
// list is still read whole, with no partner. `datum` is the file's modification time.
Vysledek<std::shared_ptr<Tpokladni_doklad>> precist_pokladni_doklad(const QString& cesta, Tpokladni_doklad_smer smer,
                                                                    Trejstrik_dokladu& rejstrik);

// Writes the receipt's file into the open company's folder (creating the folder) and sets the file's
// modification time to its `datum`. A number that cannot be a file name is refused before anything is written.
Vysledek_zapisu Zapsat_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad);

// Reads the file `nazev` of the direction's folder of the open company and appends the receipt to the list.
Vysledek<std::shared_ptr<Tpokladni_doklad>> Nacist_pokladni_doklad_ze_souboru(Tkontext& kontext,
                                                                              Tpokladni_doklad_smer smer,
                                                                              const QString& nazev,
                                                                              Trejstrik_dokladu* rejstrik = nullptr);

} // namespace kal
