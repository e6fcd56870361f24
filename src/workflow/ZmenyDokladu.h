#pragma once

// Change detection as pure functions of the stored document and the editor's state: whether the editor holds
// an edit of a stored document, and whether a new document holds any input. Every field that saving writes
// takes part.

#include "workflow/StavEditoru.h"

namespace kal {

// Facts about the editor that the state does not hold.
struct Tokolnosti_zmen {
    bool platce = false; // the supplier is a VAT payer: DUZP, price types and rates count
    bool polozky = true; // the rows are items (else the rate rows or the whole amount)
};

// The editor's state differs from the stored document in a field that saving writes. No stored document: true.
bool Je_zmena(const Tfaktura* ulozena, const Tstav_editoru& stav, const Tokolnosti_zmen& okolnosti);
// The item rows differ from the stored items: their number, or a row's description (line breaks as single line
// feeds), quantity, unit, unit price, and for a payer its price type and rate.
bool Je_zmena_v_polozkach(const Tfaktura& ulozena, const Tzobrazene_polozky& radky, bool platce);
// The rate rows that saving would store (a non-zero typed amount) differ from the stored rate amounts.
bool Je_zmena_v_sazbach(const Tfaktura& ulozena, const Tzobrazene_sazby& radky);

// What an untouched new document holds.
struct Tprazdny_doklad {
    QString navrh_cisla;
    TDatum dnes = 0;
    int doba_splatnosti = 14;
    std::shared_ptr<Tmena> prvni_mena;
    QString vychozi_sazba;
    bool platce = false;
};
// A new document holds input: anything differs from what clearing leaves.
bool Faktura_zadana(const Tstav_editoru& stav, const Tprazdny_doklad& prazdny);

// Notes compared and stored trimmed, line breaks as single line feeds.
QString Porovnatelna_poznamka(const QString& text);

} // namespace kal
