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

// A receipt file as read, before it is tied to the open company's lists: the invoice it settles, the partner and
// the currency are still the number, identifier and code the file holds.
struct Tprecteny_pokladni_doklad {
    std::shared_ptr<Tpokladni_doklad> doklad;
    QString faktura;
    QString partner;
    QString mena;
};
// Reads a receipt file of the direction's folder. Needs nothing but the file, so that many files can be read at
// once on several threads. `datum` is the file's modification time. `slozka`: the folder, held open (see
// precist_soubor).
Vysledek<Tprecteny_pokladni_doklad> precist_pokladni_doklad(const QString& cesta, Tpokladni_doklad_smer smer,
                                                            const Tslozka_souboru* slozka = nullptr);
// Ties a read receipt to the open company and appends it to the list: the invoice it settles is looked up among
// the loaded invoices of the corresponding direction, the currency through the rejstrik. A receipt whose partner
// is not in the partner list keeps no partner but is still added whole.
Vysledek<std::shared_ptr<Tpokladni_doklad>>
Pridat_precteny_pokladni_doklad(Tkontext& kontext, Vysledek<Tprecteny_pokladni_doklad> precteno,
                                Trejstrik_dokladu& rejstrik);
// Writes the receipt's file into the open company's folder (creating the folder) and sets the file's
// modification time to its `datum`. A number that cannot be a file name is refused before anything is written.
Vysledek_zapisu Zapsat_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad);
// The same for many receipts at once (zapsat_soubory): one result per receipt, in order.
std::vector<Vysledek_zapisu> Zapsat_pokladni_doklady(Tkontext& kontext,
                                                     const std::vector<std::shared_ptr<Tpokladni_doklad>>& doklady);

// Reads the file `nazev` of the direction's folder of the open company and adds it as
// Pridat_precteny_pokladni_doklad does.
Vysledek<std::shared_ptr<Tpokladni_doklad>>
Nacist_pokladni_doklad_ze_souboru(Tkontext& kontext, Tpokladni_doklad_smer smer, const QString& nazev);

} // namespace kal
