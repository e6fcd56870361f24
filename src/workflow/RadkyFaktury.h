#pragma once

// The editor's item and rate rows as values: a new row, a row from a stored item and back, setting a field as
// typed, copying a field to every row, taking a suggestion, the amounts and totals computed from what was
// typed (amounts read the way a Czech user writes them), and why a row cannot be saved.

#include "model/SouhrnDPH.h"
#include "workflow/PolozkyEditoru.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kal {

Tzobrazena_polozka Novy_radek(const QString& vychozi_sazba);
// A row filled from a stored item (its rate as a plain number; a non-payer's row always "bez daně").
Tzobrazena_polozka Radek_ulozene_polozky(const Tpolozka& polozka, bool platce, const QString& vychozi_sazba);
// The item saving stores from a row; amounts that do not parse are never stored (saving is refused first).
Tpolozka Ulozena_polozka(const Tzobrazena_polozka& radek, bool platce);
// The rate amount saving stores from a rate row; nullopt for a row without an amount.
std::optional<TDPH_sazba1> Ulozena_sazba(const Tzobrazena_sazba& radek);

// Sets a field from its widget's text; the quantity is kept as read (0 when it is no number, which is refused).
void Nastavit_pole(Tzobrazena_polozka& radek, Tpole_polozky pole, const QString& hodnota);
// Shift+Enter: the field's value into every row but deductions.
void Kopirovat_vsem(Tzobrazene_polozky& radky, int zdroj, Tpole_polozky pole);
// A suggestion: description, unit and unit price, and for a payer its price type (not "jen základ" when it is
// not offered) and rate (none when the rate is no longer offered).
void Prevzit_navrh(Tzobrazena_polozka& radek, const Tpolozka& navrh, bool platce, bool jen_zaklad,
                   const QStringList& nabidka_sazeb);

// Recomputes a row's base and price from its texts; a unit price that does not parse shows no amounts. False
// when the amount is out of range.
bool Prepocitat(Tzobrazena_polozka& radek, bool platce);
// The totals of the item rows and of the rate rows (or the whole amount), rounded to the unit. Throws
// PreteceniCastky when out of range.
Tsouhrn_DPH Souhrn_radku(const Tzobrazene_polozky& radky, bool platce, Money jednotka);
Tsouhrn_DPH Souhrn_radku_sazeb(const Tzobrazene_sazby& radky, bool platce, const QString& cena_dokladu, Money jednotka);
// A rate row after its base or its price was typed.
void Zmena_zakladu(Tzobrazena_sazba& radek);
void Zmena_ceny(Tzobrazena_sazba& radek);

// The hint of a field that cannot be saved as it is; empty when it can.
QString Chyba_pole(const Tzobrazena_polozka& radek, Tpole_polozky pole, bool platce);
// The first reason why the row cannot be saved (an empty description included); empty when it can.
QString Chyba_radku(const Tzobrazena_polozka& radek, bool platce);
// The first reason why the rate rows or the whole amount cannot be saved; empty when they can.
QString Chyba_sazeb(const Tzobrazene_sazby& radky, const QString& cena_dokladu, bool platce);

} // namespace kal
