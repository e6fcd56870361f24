#pragma once

#include "Enums.h"
#include "Faktura.h"
#include "PokladniDoklad.h"
#include "ZalohaNastaveni.h"

#include <QDate>
#include <QString>

namespace kal {

class Tkontext;

// Document numbers made from a per-type format: literal text, the date tokens "{RR}" (four-digit year),
// "{R}" (two-digit year), "{M}", "{D}", and one sequence token "{P…}" zero-padded to as many digits as it has

// letters P, written where the token stands. Any other brace is left out of numbers; letters P outside the
// token are literal text.
//
// Guarantees of Nove_cislo: the proposal is larger than the sequence of every stored document of the same
// type (and direction, for invoices) made from the same format in the same period as the date, wherever the
// date tokens stand (before or after the sequence); a sequence that has outgrown its token's width is read in
// full, so proposals stay unique; a stored number without digits at the sequence position is skipped. A format
// without a sequence token proposes its text with the dates filled in (the duplicate check then guards it). An
// empty format proposes an empty number.

// The format text of a type in the company settings (empty for anything else).
QString Vzit_format_cisla(const Tzaloha_nastaveni& nastaveni, Ttyp_dokladu typ);
// The default format of a type, as a new company gets it.
QString Vychozi_format_cisla(Ttyp_dokladu typ);

// The next number for format F and date D. Invoices are looked up for types bezna..opravny_doklad (same
// direction), cash receipts for the two receipt types (direction given by the type).
// `krome`: a stored invoice that does not count (the one being edited, whose number is being replaced).
QString Nove_cislo(const QString& format, Ttyp_dokladu typ, Tsmer smer, QDate datum, const Tfaktury& faktury,
                   const Tpokladni_doklady& pokladni_doklady, const Tfaktura* krome = nullptr);
// The same with the format and documents of the open company.
QString Nove_cislo(const Tkontext& kontext, Ttyp_dokladu typ, Tsmer smer, QDate datum, const Tfaktura* krome = nullptr);
// Whether a number made from the format reads the date tokens as `datum` writes them (so a new issue date
// needs no new number). True for a format without date tokens and for an empty format (the user's own number).
bool Datum_cisla_sedi(const QString& cislo, const QString& format, QDate datum);

// The sequence part of a stored number ("0" when it has no format or the format no sequence token).
QString Vzit_poradove_cislo(const QString& cislo, const QString& format_cisla);
QString Vzit_poradove_cislo(const Tfaktura& faktura);

// The variable symbol of a number: its last (at most ten) digits in their order, other characters skipped.
QString VS_z_cisla(const QString& cislo);
// Empty for a document paid in cash (payment-form file word "cash").
QString VS_dokladu(const QString& cislo, const QString& forma_uhrady);

// " (10 znaků)", " (3 znaky)", " (1 znak)".
QString Delka_ve_znacich(qsizetype delka);
// The settings page's preview: number and its length, for invoices also ", VS: " with the VS and its length.
// Empty for an empty number.
QString Ukazka_cisla(const QString& cislo, bool s_VS);
// Preview of a type's current format in the open company, dated today.
QString Ukazka_cisla(const Tkontext& kontext, Ttyp_dokladu typ, QDate dnes);

} // namespace kal
