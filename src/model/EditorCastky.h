#pragma once

#include "Faktura.h"
#include "Money.h"
#include "Reference.h"
#include "SouhrnDPH.h"

#include <QString>

#include <optional>
#include <vector>

namespace kal {

// The invoice editor's amounts as functions of the texts its widgets hold, so the page holds no arithmetic
// and every rule is testable headless. Amount texts are written by Formatovat_castku (no symbol) and read by
// Precist_castku; text that does not parse counts as 0.

// One item row: the inputs and the two computed texts.
struct Tzobrazena_polozka_texty {
    long double pocet = 1;
    QString jednotkova_cena;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
    QString DPH;        // the rate as offered ("21", "0", "10,5")
    QString zaklad_DPH; // computed base (empty for a non-payer)
    QString cena;       // computed price
};

// Recomputes a row after a change of its quantity, unit price, price type or rate. A unit price that does
// not parse leaves both computed texts empty. Returns false, with both texts empty, when the row's amount is
// out of the money range; the editor tells the user.
bool Zobrazit_castky(Tzobrazena_polozka_texty& radek, bool platce);
// A row filled from a stored item: the texts Zobrazit_castky would compute, the inputs as plain numbers (a
// non-payer's row always "bez daně").
Tzobrazena_polozka_texty Radek_z_polozky(const Tpolozka& polozka, bool platce);
// The stored item a row stands for (amounts only): a unit price that does not parse is 0; a non-payer's line
// carries no rate and no price type, exactly as it is read back from its file.
Tpolozka Polozka_z_radku(const Tzobrazena_polozka_texty& radek, bool platce);

// One rate row of the whole-document mode. typ_ceny records which amount was typed last.
struct Tzobrazena_sazba_texty {
    QString DPH_sazba; // the rate followed by "%", e.g. "21%"
    QString zaklad;
    QString DPH;
    QString cena;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
};

// The rows for the configured rates (ascending, without the 0 % row, which always comes first) filled with
// the stored rate amounts. Every stored amount gets a row; one at a configured rate fills that rate's row.
std::vector<Tzobrazena_sazba_texty> Pridat_sazby(const std::vector<Money>& nastavene_sazby, const TDPH_sazby& ulozene);
// The rate of a row: its DPH_sazba text without the last character, parsed.
Money Procenta_zobrazene_sazby(const Tzobrazena_sazba_texty& radek);
// After the user typed into the base (typ_ceny becomes bez_dane) or the price (s_dani): the dependent texts.
// Pure functions: setting the other text here never calls the other handler.
void zakladChange(Tzobrazena_sazba_texty& radek);
void cenaChange(Tzobrazena_sazba_texty& radek);
// The stored rate amount a row stands for: the amount typed last; nullopt for a row without an amount.
std::optional<TDPH_sazba1> Sazba_z_radku(const Tzobrazena_sazba_texty& radek);

// The summary and totals of the item mode, rounded to the unit: the stored document's own computation
// (Souhrn_z_polozek) of the lines the rows stand for, so the editor shows what the document will hold.
// Throws PreteceniCastky when out of range.
Tsouhrn_DPH Souhrn_polozek(const std::vector<Tzobrazena_polozka_texty>& radky, bool platce, Money jednotka);
// The same for the whole-document mode (Souhrn_ze_sazeb of the rows' amounts); a non-payer's total is the single amount
// text cena_celkem.
Tsouhrn_DPH Souhrn_sazeb(const std::vector<Tzobrazena_sazba_texty>& radky, bool platce, const QString& cena_celkem,
                         Money jednotka);

// "Základ DPH:", "DPH:" and "Cena:" of the editor, with the symbol of the selected currency.
struct Tcelkove_castky_texty {
    QString zaklad;
    QString DPH;
    QString cena;
};
Tcelkove_castky_texty Texty_celkovych_castek(const Tsouhrn_DPH& souhrn, const Tmena* mena);

} // namespace kal
