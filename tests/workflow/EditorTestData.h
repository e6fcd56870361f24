#pragma once

#include "model/Datum.h"
#include "model/Kontext.h"
#include "storage/DokladyFirmy.h"

#include <QHash>
#include <QString>

namespace kal::test {

// An open VAT-payer company "CZ12345678" in slozka_dat with CZK (unit 1) and EUR, Czech language and banks, one
// own account 19-2000145399/0800, the default number formats, and one partner (a VAT payer with an account).
void pripravit_kontext(Tkontext& k, const QString& slozka_dat);

// An outgoing invoice of that company to its partner, number format {PPPP}, issued on `vystaveno` (also the
// DUZP) and due 14 days later, in CZK rounded to whole crowns, by bank transfer, with one row "Práce" of one
// piece at `cena` and 21 %. Not stored anywhere yet.
Pfaktura nova_faktura(const Tkontext& k, Ttyp_dokladu typ, const QString& cislo, TDatum vystaveno, Money cena);

// Invoice storage that keeps a copy of each written invoice, and can be told to fail like a full disk.
class TDoklady_v_pameti final : public Tdoklady_firmy {
public:
    bool selhat = false;
    QHash<QString, Pfaktura> zapsane; // direction word + "/" + number

    Pfaktura zapsana(Tsmer smer, const QString& cislo) const { return zapsane.value(klic(smer, cislo)); }

    void Nacist_faktury(Tkontext&, Tchyby_souboru&) override {}
    void Nacist_pokladni_doklady(Tkontext&, Tchyby_souboru&) override {}
    Vysledek_zapisu Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) override;
    Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext&, const Tpokladni_doklad&) override { return {}; }
    void Ulozit_zmenene_faktury(Tkontext&, Tchyby_souboru&) override {}

private:
    static QString klic(Tsmer smer, const QString& cislo) { return slovo_smeru(smer) + u'/' + cislo; }
};

} // namespace kal::test
