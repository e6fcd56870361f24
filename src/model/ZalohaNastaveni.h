#pragma once

#include "Datum.h"
#include "Firma.h"
#include "Partner.h"
#include "Reference.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

using Tbankovni_ucty = std::vector<std::shared_ptr<Tbankovni_ucet>>;

// The settings of the open company. The context holds the live values (what the settings page edits)
// and a snapshot of them as last loaded or saved; comparing the two tells whether there are unsaved changes.
struct Tzaloha_nastaveni {
    Tbankovni_ucty bankovni_ucty;
    std::shared_ptr<Tbankovni_ucet> bankovni_ucet; // the default account, one of bankovni_ucty
    // Accounts at a bank the bank table lacks (a table of a release that misses a code): never offered, never
    // edited, but written back as they were read, so the user does not lose them for good.
    Tbankovni_ucty ucty_neznamych_bank;
    int doba_splatnosti = 0;
    QString format_cisla_bezne_faktury;
    QString format_cisla_proforma_faktury;
    QString format_cisla_zalohove_faktury;
    QString format_cisla_opravne_faktury;
    QString format_cisla_storno_faktury;
    QString format_cisla_prijmoveho_pokladniho_dokladu;
    QString format_cisla_vydajoveho_pokladniho_dokladu;
    int forma_uhrady = 0;
    bool cislo_objednavky = false;
    bool konstantni_symbol = false;
    bool vzdy_zobrazovat_mnozstvi = false;
    bool ukladat_automaticky_PDF = false;
    QString poznamka_na_vyuctovaci_fakture_k_proforme;
    bool zobrazit_QR_kod = false;
    QString email;
    QString telefon;
    bool zobrazit_jmeno_vystavitele = false;
    bool zobrazit_ceny_na_dodacim_listu = false;
    QString udaj_o_registraci;
    QString logo_cesta;
    QString podpis_cesta;
    QString pismo_standardni;
    QString pismo_tucne;
    Tsablona_emailu odchozi_doklad;
    Tupominky upominky;
    TDatum datum = 0;
    std::vector<Tzaokrouhleni> zaokrouhleni;
};

} // namespace kal
