#pragma once

#include "JsonHodnoty.h"

#include "model/Faktura.h"
#include "model/Firma.h"
#include "model/Partner.h"
#include "model/PokladniDoklad.h"
#include "model/ZalohaNastaveni.h"

#include <QString>

#include <memory>

namespace kal {

class Tkontext;

// The records the synchronisation service exchanges, one writer and one reader per family. Writers put the keys
// in the service's order and under its conditions; readers need every key the writer always puts (Chyba_zaznamu
// otherwise), read the conditional ones when present, and ignore any other. A reader builds a new record and
// never touches the lists: the caller takes it over once it was read whole.
namespace zaznamy {

// A company in "firmy". `moje`: the open own company, written without "zeme" and "IC" and read without "zeme",
// "IC" and "datum".
Tjson firma(const Tfirma& f, bool moje = false);
// "ID" is the identifier of the partner that refers to the company.
Tfirma precist_firmu(const Tjson& o, bool moje = false);

Tjson partner(const Tpartner& p);
// A partner without its firm. The bank comes from the bank table and the linked reminders from the company
// reminders of the context.
std::shared_ptr<Tpartner> precist_partnera(const Tjson& o, const Tkontext& kontext);

Tjson faktura(const Tfaktura& f);
// An invoice as read: the partner is still its identifier; the currency is looked up in the currency table
// (a code the table lacks gets a currency of its own that carries the code).
struct Tfaktura_ze_sluzby {
    Pfaktura faktura;
    QString partner;
};
Tfaktura_ze_sluzby precist_fakturu(const Tjson& o, const Tkontext& kontext);

Tjson pokladni_doklad(const Tpokladni_doklad& d);
struct Tpokladni_doklad_ze_sluzby {
    std::shared_ptr<Tpokladni_doklad> doklad;
    QString faktura;
    QString partner;
};
Tpokladni_doklad_ze_sluzby precist_pokladni_doklad(const Tjson& o, const Tkontext& kontext);

// The company settings object: the open company's identity, its settings and their change time.
Tjson nastaveni(const Tkontext& kontext);
struct Tnastaveni_ze_sluzby {
    Tfirma identita;                               // the open company's identity with the fields read over it
    Tzaloha_nastaveni nastaveni;                   // the context's settings with the fields read over them
    QString vychozi_BAN, vychozi_BC, vychozi_zeme; // the default account; empty BAN: keep the first
    bool ma_vychozi = false;
};
Tnastaveni_ze_sluzby precist_nastaveni(const Tjson& o, const Tkontext& kontext);
// Takes the settings read over into the context: identity, settings (the default account chosen), the rounding
// units of the currencies, and the partners' reminders linked to the new company reminders (or standing on
// their own, with the texts they had, where the company no longer has a reminder of their day count).
void prevzit_nastaveni(Tkontext& kontext, Tnastaveni_ze_sluzby n);

struct Tnastaveni_uctu_ze_sluzby {
    bool tykani = false;
    TDatum datum = 0;
};
Tjson nastaveni_uctu(bool tykani, TDatum datum);
Tnastaveni_uctu_ze_sluzby precist_nastaveni_uctu(const Tjson& o);

} // namespace zaznamy

} // namespace kal
