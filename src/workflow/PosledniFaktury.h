#pragma once

#include "model/Kontext.h"

namespace kal {

// The recent-document lists of the editor page: the newest standard, proforma and advance invoices of a
// direction (standard invoices that settle advance invoices left out), by issue day, sequence number and number,
// newest first, at most `pocet`. With a partner, only documents whose partner company has that partner's IČ (or,
// for a partner without IČ, that are that partner's).
Pfaktury Posledni_faktury(const Tkontext& kontext, Tsmer smer, const Tpartner* partner = nullptr, int pocet = 10);

// A line of the newest-documents list: number, " - " and the partner's company name.
QString Text_posledni_faktury(const Tfaktura& faktura);

} // namespace kal
