#pragma once

#include "ChybaSouboru.h"

#include "model/Faktura.h"
#include "model/PokladniDoklad.h"
#include "platform/Soubory.h"

namespace kal {

class Tkontext;

// The invoice and cash-receipt files of the open company, supplied by their own storage code. Opening a company
// reads the documents through it once the partners are loaded, so documents find their partners; an identifier
// change writes the documents of the renamed partner again; the pending-changes pass writes changed invoices.
// The company folder is Tkontext::slozka_firmy.
class Tdoklady_firmy {
public:
    virtual ~Tdoklady_firmy() = default;

    // Empty the list and read every file of both directions; a file that cannot be read goes into `chyby` and
    // is skipped.
    virtual void Nacist_faktury(Tkontext& kontext, Tchyby_souboru& chyby) = 0;
    virtual void Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru& chyby) = 0;
    // Opening a company calls this before it reads the partners, then Nacist_doklady: an implementation may list
    // its folders meanwhile. A caller that knows the company sooner may call it earlier; the call when opening
    // then keeps what is under way for the same company.
    virtual void Pripravit_nacteni(const QString& slozka_firmy) { (void)slozka_firmy; }
    // Both, the invoices first, as opening a company reads them; an implementation may read them in one pass.
    virtual void Nacist_doklady(Tkontext& kontext, Tchyby_souboru& chyby) {
        Nacist_faktury(kontext, chyby);
        Nacist_pokladni_doklady(kontext, chyby);
    }

    // Write one document again; the caller has set its `datum`.
    virtual Vysledek_zapisu Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) = 0;
    virtual Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad) = 0;

    // Write every invoice whose content differs from its last saved snapshot.
    virtual void Ulozit_zmenene_faktury(Tkontext& kontext, Tchyby_souboru& chyby) = 0;
};

} // namespace kal
