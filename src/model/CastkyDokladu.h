#pragma once

#include "Faktura.h"
#include "Money.h"
#include "PokladniDoklad.h"
#include "SouhrnDPH.h"

namespace kal {

// Amounts of stored documents, shared by the lists, the lifecycle operations, the PDFs, e-mails and
// synchronisation. All are pure functions of the records; all throw PreteceniCastky rather than overflow.

// Unit price including VAT: cena + R2(cena × DPH / 100) for a price without VAT, else cena.
Money Jednotkova_cena_s_DPH(const Tpolozka& polozka);
// Base of an item: T = R4(pocet × cena); for a price including VAT, T − R2(K(DPH) × T); else T.
Money Zaklad_polozky(const Tpolozka& polozka);
// Price of a rate amount: castka when it includes VAT, else castka + R2(castka × procenta / 100).
Money Cena_sazby(const TDPH_sazba1& sazba);
// Base of a rate amount: castka − R2(K(procenta) × castka) when it includes VAT, else castka.
Money Zaklad_sazby(const TDPH_sazba1& sazba);
// The gross total of the document lists and partner debts, before any rounding unit: the running R4 sum of
// unit price with VAT × quantity over the items; else of the rate amounts with their VAT; else cena.
Money Cena_dokladu(const Tfaktura& faktura);

// Base and price of one stored item at four decimals (T = R4(pocet × cena); a price including VAT gives base
// R4(T × 100 / (100 + p)); a price without VAT gives price R4(T × (100 + p) / 100)). A non-payer's item is T.
struct Tcastky_polozky {
    Money zaklad;
    Money cena;
};
Tcastky_polozky Castky_polozky(const Tpolozka& polozka, bool platce);

// Totals of a stored document as the detail panel shows them. The payer is the document's supplier.
// Items: per-rate summary from four-decimal bases, then rounding to the document's unit. Rate amounts only:
// their sums, not rounded. Neither: P = cena.
Tsouhrn_DPH Castky_dokladu(const Tfaktura& faktura);

// The VAT lines of a cash receipt issued from an invoice (or its castka when the invoice's supplier is not a
// payer or the invoice has neither items nor rate amounts). Each line's price is rounded, halves away from
// zero, to the currency's smallest coin (whole units when the currency has none), and its VAT is taken out
// of that price by the coefficient. Replaces the receipt's VAT lines.
void Doplnit_DPH_z_faktury(Tpokladni_doklad& doklad, const Tfaktura& faktura);

} // namespace kal
