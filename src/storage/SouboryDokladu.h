#pragma once

#include "DokladyFirmy.h"

#include <QSet>
#include <QString>

#include <optional>

namespace kal {

// The invoice and cash-receipt files of the open company, as opening a company, the identifier pass and the
// pending-changes pass use them.
class Tsoubory_dokladu final : public Tdoklady_firmy {
public:
    void Nacist_faktury(Tkontext& kontext, Tchyby_souboru& chyby) override;
    void Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru& chyby) override;
    void Nacist_doklady(Tkontext& kontext, Tchyby_souboru& chyby) override;
    Vysledek_zapisu Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) override;
    Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad) override;
    void Ulozit_zmenene_faktury(Tkontext& kontext, Tchyby_souboru& chyby) override;

private:
    void nacist(Tkontext& kontext, Tchyby_souboru& chyby, bool faktury, bool pokladni_doklady);
    // A file that could not be read is never written over: its content would be lost with it.
    std::optional<Vysledek_zapisu> nelze_prepsat(const QString& cesta) const;

    QSet<QString> m_nenactene;
};

// Whether the invoice differs from its snapshot in anything its file holds.
bool faktura_zmenena(const Tfaktura& faktura, const Tfaktura* zaloha);

} // namespace kal
