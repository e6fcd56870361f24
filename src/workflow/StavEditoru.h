#pragma once

// Everything the invoice editor's widgets show, as one plain value: the header fields, the item and rate rows,
// the computed totals and the state of the buttons. The editor changes it through its rules; the pure parts
// (change detection, saving, the rows) read it.

#include "model/Faktura.h"
#include "model/Partner.h"
#include "model/Reference.h"
#include "workflow/PolozkyEditoru.h"
#include "workflow/UctyEditoru.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

struct Tstav_editoru {
    Tsmer smer = Tsmer::odchozi;
    Ttyp_dokladu typ = Ttyp_dokladu::bezna;

    QString cislo;
    QString popis;
    std::shared_ptr<Tpartner> partner;
    QString cislo_objednavky;
    TDatum datum_vystaveni = 0;
    TDatum DUZP = 0;
    int doba_splatnosti = 14;
    TDatum datum_splatnosti = 0;
    bool zobrazit_datum_splatnosti = false; // the date picker instead of the period field
    int forma_uhrady = kFormaUhradyPrevod;
    std::vector<Tucet_editoru> ucty;
    int vybrany_ucet = -1;
    QString KS;
    QString duvod_opravy;
    std::shared_ptr<Tmena> mena;
    Money zaokrouhleni = Money::fromRaw(100);
    QString jazyk;
    QString poznamka_pred_polozkami;
    QString poznamka_na_konci;
    bool rezim_polozek = false; // incoming documents: "položek" instead of "celkově"
    QString cena_dokladu;       // the single "Cena:" amount of a non-payer's whole-document entry

    Tzobrazene_polozky polozky;
    Tzobrazene_sazby sazby;

    // Computed totals, formatted with the editor's currency; the held total is what saving tests against zero.
    QString zaklad_celkem;
    QString DPH_celkem;
    QString cena_celkem;
    Money drzena_cena;

    // Buttons.
    bool zmena = false;
    bool povoleno = false;
    bool ulozit_enabled = false;
    bool kombinovana_enabled = false; // "Uložit a odeslat" / "Uložit a vytisknout"
    bool zobrazit_otevrit_PDF = false;

    // The selected account, nullptr when none is.
    const Tucet_editoru* vybrany() const {
        return vybrany_ucet >= 0 && vybrany_ucet < static_cast<int>(ucty.size())
                   ? &ucty[static_cast<std::size_t>(vybrany_ucet)]
                   : nullptr;
    }
};

} // namespace kal
