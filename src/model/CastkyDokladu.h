#pragma once

#include "Faktura.h"
#include "Money.h"
#include "PokladniDoklad.h"
#include "SouhrnDPH.h"

namespace kal {

// Amounts of stored documents, shared by the editor, the lists, the lifecycle operations, the PDFs, e-mails and
// synchronisation. All are pure functions of the records; all throw PreteceniCastky rather than overflow.
// A document has one total: Castky_dokladu(...).cena, which Cena_dokladu returns; nothing else computes one.

// Price of a rate amount: castka when it includes VAT or bears none ("jen základ"), else castka + R2(castka ×
// procenta / 100).
Money Cena_sazby(const TDPH_sazba1& sazba);
// Base of a rate amount: castka less the VAT in it (castka × p / (100 + p), to the haléř) when it includes
// VAT, else castka.
Money Zaklad_sazby(const TDPH_sazba1& sazba);

// Base and price of one item line at four decimals (T = R4(pocet × cena); a price including VAT gives base
// R4(T × 100 / (100 + p)); a price without VAT gives price R4(T × (100 + p) / 100)). A non-payer's item is T.
struct Tcastky_polozky {
    Money zaklad;
    Money cena;
};
Tcastky_polozky Castky_polozky(const Tpolozka& polozka, bool platce);

// The summary of item lines, or of rate amounts, rounded to the unit (Tsouhrn_DPH states what it guarantees).
// A non-payer's lines count at their amount, whatever rate or price type they carry.
Tsouhrn_DPH Souhrn_z_polozek(const Tpolozky& polozky, bool platce, Money jednotka);
Tsouhrn_DPH Souhrn_ze_sazeb(const TDPH_sazby& sazby, bool platce, Money jednotka);

// The totals of a document, as the editor, the detail panel, the PDF, the QR payment, the lists and the CLI
// show them. The payer is the document's supplier. Items, else rate amounts, else cena; rounded to the
// document's unit.
Tsouhrn_DPH Castky_dokladu(const Tfaktura& faktura);
// The document's total: Castky_dokladu(faktura).cena.
Money Cena_dokladu(const Tfaktura& faktura);

// The amount of a cash receipt: the sum of its VAT lines' bases and VAT, or castka without lines.
Money Castka_pokladniho_dokladu(const Tpokladni_doklad& doklad);

// A cash receipt issued for an invoice: the invoice's total, rounded to the smallest coin of the currency
// (whole units when it has none) when it cannot be paid in coins. For a payer the VAT lines are the invoice's
// summary with that coin rounding spread as the document rounding is; for a non-payer, or an invoice with
// neither items nor rate amounts, castka. Replaces the receipt's VAT lines.
void Doplnit_DPH_z_faktury(Tpokladni_doklad& doklad, const Tfaktura& faktura);

} // namespace kal
