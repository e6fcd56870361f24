/*
 * Builds the editor's account list and keeps its selection consistent when the list is rebuilt.
 * `Ucty_editoru` puts the edited document's own transfer account first. It then adds the partner's
 * or the company's accounts through `pridat`, which skips any account equal by `stejny` (BAN, bank
 * code and bank country; BIC is ignored). `Vyber_po_obnoveni` uses the same comparison to find the
 * previous selection in the new list.
 */
#include "UctyEditoru.h"

#include "model/Kontext.h"

namespace kal {

Tucet_editoru Tucet_editoru::z(const Tbankovni_ucet& u) {
    Tucet_editoru e;
    e.BAN = u.BAN;
    if (u.banka) {
        e.BC = u.banka->BC;
        e.BIC = u.banka->BIC;
        e.zeme_banky = u.banka->zeme;
    }
    return e;
}

std::vector<Tucet_editoru> Ucty_editoru(const Tkontext& kontext, Tsmer smer, const Tfaktura* upravovana,
                                        const Tpartner* partner) {
    std::vector<Tucet_editoru> ucty;
    auto pridat = [&ucty](const Tucet_editoru& u) {
        for (const Tucet_editoru& e : ucty)
            if (e.stejny(u))
                return;
        ucty.push_back(u);
    };
    // Only a document whose stored payment form is the bank-transfer word and that has a BAN
    // contributes its account. It is pushed without the duplicate check because the list is still
    // empty here.
    if (upravovana && slovo_formy_uhrady(kFormaUhradyPrevod) == upravovana->forma_uhrady &&
        !upravovana->BAN.isEmpty()) {
        Tucet_editoru u;
        u.BAN = upravovana->BAN;
        u.BC = upravovana->BC;
        u.BIC = upravovana->BIC;
        // The document carries no bank country, so it is taken from the first known bank with the
        // same code (and the same BIC when the document has one); without a match it stays empty.
        for (const auto& b : kontext.banky)
            if (b && b->BC == u.BC && (u.BIC.isEmpty() || b->BIC == u.BIC)) {
                u.zeme_banky = b->zeme;
                break;
            }
        ucty.push_back(u);
    }
    if (smer == Tsmer::prichozi) {
        if (partner && partner->bankovni_ucet)
            pridat(Tucet_editoru::z(*partner->bankovni_ucet));
    } else {
        for (const auto& u : kontext.nastaveni.bankovni_ucty)
            if (u)
                pridat(Tucet_editoru::z(*u));
    }
    return ucty;
}

int Vyber_po_obnoveni(const std::vector<Tucet_editoru>& ucty, const Tucet_editoru* vybrany) {
    if (vybrany)
        for (std::size_t i = 0; i < ucty.size(); ++i)
            if (ucty[i].stejny(*vybrany))
                return static_cast<int>(i);
    // If the previous account is gone, the first one is selected. For example, with account 2 of 3
    // removed, the result is 0; an empty list gives -1.
    return ucty.empty() ? -1 : 0;
}

QString Text_uctu(const Tucet_editoru& ucet) {
    return ucet.BAN + u'/' + ucet.BC + QStringLiteral(" (") + ucet.zeme_banky + u')';
}

QString BIC_platby(const Tkontext& kontext, const Tucet_editoru& ucet, const QString& jazyk, const Tfirma& dodavatel,
                   const Tfirma& odberatel, const QString& dosavadni) {
    QString zeme_banky = ucet.zeme_banky;
    auto j = kontext.jazyk(jazyk);
    // The bank's country code is turned into a name in the document language, falling back to
    // Czech when that language lacks the code. It stays the code when neither language has it.
    if (!j || !j->zeme.obsahuje(ucet.zeme_banky))
        j = kontext.jazyk(QStringLiteral("cs"));
    if (j && j->zeme.obsahuje(ucet.zeme_banky))
        zeme_banky = j->zeme.hodnota(ucet.zeme_banky);
    // A payment is domestic only when supplier and customer share a country and the resolved bank
    // country equals it. Then the document keeps its previous BIC; otherwise the account's BIC is
    // used.
    const bool tuzemska = dodavatel.zeme == odberatel.zeme && zeme_banky == dodavatel.zeme;
    return tuzemska ? dosavadni : ucet.BIC;
}

} // namespace kal
