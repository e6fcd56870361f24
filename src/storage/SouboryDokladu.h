#pragma once

#include "DokladyFirmy.h"

#include "model/OtiskFaktury.h"

#include <QSet>
#include <QString>

#include <future>
#include <optional>
#include <variant>
#include <vector>

namespace kal {

// The invoice and cash-receipt files of the open company, as opening a company, the identifier pass and the
// pending-changes pass use them.
class Tsoubory_dokladu final : public Tdoklady_firmy {
public:
    void Nacist_faktury(Tkontext& kontext, Tchyby_souboru& chyby) override;
    void Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru& chyby) override;
    void Pripravit_nacteni(const QString& slozka_firmy) override;
    void Nacist_doklady(Tkontext& kontext, Tchyby_souboru& chyby) override;
    Vysledek_zapisu Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) override;
    Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad) override;
    void Ulozit_zmenene_faktury(Tkontext& kontext, Tchyby_souboru& chyby) override;

private:
    // The document files of a company folder, invoices first, each folder in name order.
    struct Tvypis {
        using Tsmer_souboru = std::variant<Tsmer, Tpokladni_doklad_smer>;
        struct Tsoubor {
            Tsmer_souboru smer;
            QString cesta;
            std::size_t slozka; // index into slozky
        };
        QString slozka_firmy;
        bool faktury = false;
        bool pokladni_doklady = false;
        std::vector<QString> slozky;
        std::vector<Tsoubor> soubory;
    };
    static Tvypis vypsat(const QString& slozka_firmy, bool faktury, bool pokladni_doklady);
    void nacist(Tkontext& kontext, Tchyby_souboru& chyby, bool faktury, bool pokladni_doklady);
    // A file that could not be read is never written over: its content would be lost with it.
    std::optional<Vysledek_zapisu> nelze_prepsat(const QString& cesta) const;

    QSet<QString> m_nenactene;
    std::future<Tvypis> m_pripraveny_vypis;
    QString m_pripravena_slozka;
};

// Whether the invoice differs from its snapshot in anything its file holds (see Totisk_faktury). Without a
// snapshot it counts as changed.
bool faktura_zmenena(const Tfaktura& faktura, const std::optional<Totisk_faktury>& zaloha);

} // namespace kal
