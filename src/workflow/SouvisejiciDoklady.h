#pragma once

// Documents that refer to each other, found by direction and number in the open company's lists, and what the
// lists' and the editor's "Další..." menus offer for a document because of them.

#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/PokladniDoklad.h"

#include <QString>

#include <memory>

namespace kal {

// The standard invoice that settles a proforma or an advance invoice (its `bezna`); nullptr for other types.
Pfaktura Vyuctovaci_faktura(const Tkontext& kontext, const Tfaktura& faktura);
// The proforma a standard invoice settles.
Pfaktura Proforma_faktury(const Tkontext& kontext, const Tfaktura& bezna);
// The advance invoices a standard invoice settles, in list order.
Pfaktury Zalohy_faktury(const Tkontext& kontext, const Tfaktura& bezna);
// The cancellation and the correction of an invoice.
Pfaktura Storno_faktury(const Tkontext& kontext, const Tfaktura& faktura);
Pfaktura Oprava_faktury(const Tkontext& kontext, const Tfaktura& faktura);
// The invoice a cancellation cancels or a correction corrects; nullptr for other types.
Pfaktura Puvodni_faktura(const Tkontext& kontext, const Tfaktura& faktura);
// The cash receipt of the invoice's direction linked to it.
std::shared_ptr<Tpokladni_doklad> Pokladni_doklad_faktury(const Tkontext& kontext, const Tfaktura& faktura);

// A document with a correction, a cancellation or a settlement invoice can no longer be edited.
bool Lze_upravit(const Tkontext& kontext, const Tfaktura& faktura);
bool Placena_hotove(const Tfaktura& faktura);

// What the list's "Další..." menu offers for the selected document.
struct Tnabidka_seznamu {
    bool stornovat = false;
    bool opravit = false;
    bool vyuctovat = false;
    bool vystavit_pokladni_doklad = false;
    bool zobrazit_pokladni_doklad = false; // and "Smazat pokladní doklad"
    bool dodaci_list = false;
    QString prepnout_na;   // the word after "Přepnout na "; empty: not offered
    Pfaktury cil_prepnuti; // the documents it switches to (several advance invoices: the user picks)
    Pfaktura opravna;      // "Přepnout na opravnou" when set
    bool upravit = false;  // "Upravit"
    bool povoleno() const; // "Další..." itself
};
Tnabidka_seznamu Nabidka_seznamu(const Tkontext& kontext, const Tfaktura& faktura);

// What the editor's "Další..." menu offers. `upravovana` is the stored document the editor holds (nullptr for a
// new one): the entries that act on a stored document need it. `otevrit_PDF` is the editor's own rule.
struct Tnabidka_editoru {
    bool vyuctovat = false;
    bool vystavit_pokladni_doklad = false;
    bool zobrazit_pokladni_doklad = false; // and "Smazat pokladní doklad"
    bool dodaci_list = false;
    bool otevrit_PDF = false;
    bool pripojit_PDF = false;
};
Tnabidka_editoru Nabidka_editoru(const Tkontext& kontext, const Tfaktura* upravovana, bool otevrit_PDF);

} // namespace kal
