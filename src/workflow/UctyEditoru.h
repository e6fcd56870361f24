#pragma once

// The invoice editor's "Účet:" list: which accounts it offers for a document (the document's own account, the
// partner's for an incoming one, the company's accounts for an outgoing one), which stays selected when that
// list is rebuilt, how an account is shown, and the BIC rule of a domestic payment.

#include "model/Enums.h"
#include "model/Faktura.h"
#include "model/Firma.h"
#include "model/Partner.h"

#include <QString>

#include <vector>

namespace kal {

class Tkontext;

// A bank account as the editor's account list shows it.
struct Tucet_editoru {
    QString BAN;
    QString BC;
    QString BIC;
    QString zeme_banky; // country code of the bank

    static Tucet_editoru z(const Tbankovni_ucet& u);
    bool stejny(const Tucet_editoru& o) const { return BAN == o.BAN && BC == o.BC && zeme_banky == o.zeme_banky; }
};

// The list for a document: a bank-transfer document's own account first, then the partner's account
// (incoming) or the company's accounts (outgoing), each account once.
std::vector<Tucet_editoru> Ucty_editoru(const Tkontext& kontext, Tsmer smer, const Tfaktura* upravovana,
                                        const Tpartner* partner);

// After the list was rebuilt: the index of the account selected before, else the first one, -1 for none.
int Vyber_po_obnoveni(const std::vector<Tucet_editoru>& ucty, const Tucet_editoru* vybrany);

// BAN + "/" + bank code + " (" + bank country + ")", as every account selector writes it.
QString Text_uctu(const Tucet_editoru& ucet);

// The BIC saved with a bank transfer: none for a domestic payment (both parties and the bank in one
// country; the bank's country named in the document language), else the bank's. `dosavadni` is what the
// document carried so far, which a domestic payment keeps.
QString BIC_platby(const Tkontext& kontext, const Tucet_editoru& ucet, const QString& jazyk, const Tfirma& dodavatel,
                   const Tfirma& odberatel, const QString& dosavadni);

} // namespace kal
