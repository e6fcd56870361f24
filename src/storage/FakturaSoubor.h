#pragma once

#include "ChybaSouboru.h"
#include "RejstrikDokladu.h"

#include "model/Faktura.h"
#include "model/OtiskFaktury.h"
#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>

namespace kal {

class Tkontext;

// The file of one invoice: "customer invoices/" or "supplier invoices/" of the company folder, named
// "faktura_" + number + ".xml". The file's modification time is the invoice's change time (`datum`).

// The whole file as the writer makes it.
QByteArray faktura_na_xml(const Tfaktura& faktura);

// An invoice file as read, before it is tied to the open company's lists: the partner and the currency are
// still the identifier and the code the file holds.
struct Tprectena_faktura {
    Pfaktura faktura;
    // Its digest but for the partner and the currency, made by the reading thread while the texts are at hand.
    Tcast_otisku otisk;
    QString soubor;
    QString partner;
    QString mena;
};
// Reads an invoice file of the direction's folder. Needs nothing but the file, so that many files can be read at
// once on several threads. `datum` is the file's modification time. `slozka`: the folder, held open (see
// precist_soubor).
Vysledek<Tprectena_faktura> precist_fakturu(const QString& cesta, Tsmer smer, const Tslozka_souboru* slozka = nullptr);
// Ties a read invoice to the open company: its currency and partner come from the rejstrik (which may add a
// partner for a known firm; a file whose partner is unknown is refused), and it is appended to the invoice list
// with its digest as the snapshot.
Vysledek<Pfaktura> Pridat_prectenou_fakturu(Tkontext& kontext, Vysledek<Tprectena_faktura> precteno,
                                            Trejstrik_dokladu& rejstrik);
// Writes the invoice's file into the open company's folder (creating the folder), sets the file's modification
// time to its `datum` and updates its snapshot. A number that cannot be a file name is refused before anything
// is written.
Vysledek_zapisu Zapsat_fakturu(Tkontext& kontext, const Tfaktura& faktura);
// The same for many invoices at once (zapsat_soubory): one result per invoice, in order.
std::vector<Vysledek_zapisu> Zapsat_faktury(Tkontext& kontext, const Pfaktury& faktury);

// Reads the file `nazev` of the direction's folder of the open company and adds it as Pridat_prectenou_fakturu
// does.
Vysledek<Pfaktura> Nacist_fakturu_ze_souboru(Tkontext& kontext, Tsmer smer, const QString& nazev);
// The message for an invoice whose partner is neither a partner nor a firm.
QString zprava_o_nenactene_fakture(const QString& cislo);

} // namespace kal
