#include "SouboryDokladu.h"

#include "Cesty.h"
#include "FakturaSoubor.h"
#include "PokladniDokladSoubor.h"

#include "model/Kontext.h"
#include "platform/Paralelne.h"
#include "platform/VypisSouboru.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <type_traits>
#include <variant>

namespace kal {

void Tsoubory_dokladu::Nacist_faktury(Tkontext& kontext, Tchyby_souboru& chyby) {
    nacist(kontext, chyby, true, false);
}

void Tsoubory_dokladu::Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru& chyby) {
    nacist(kontext, chyby, false, true);
}

void Tsoubory_dokladu::Pripravit_nacteni(const QString& slozka_firmy) {
    // A listing of this company already under way serves: it was asked for earlier to be ready sooner.
    if (m_pripraveny_vypis.valid() && m_pripravena_slozka == slozka_firmy)
        return;
    m_pripraveny_vypis = {}; // waits for a listing of another company, which nobody will take
    m_pripravena_slozka = slozka_firmy;
    try {
        m_pripraveny_vypis =
            std::async(std::launch::async, [slozka_firmy] { return vypsat(slozka_firmy, true, true); });
    } catch (const std::system_error&) {
        // No thread to spare: the folders are listed when they are read.
    }
}

void Tsoubory_dokladu::Nacist_doklady(Tkontext& kontext, Tchyby_souboru& chyby) {
    nacist(kontext, chyby, true, true);
}

Tsoubory_dokladu::Tvypis Tsoubory_dokladu::vypsat(const QString& slozka_firmy, bool faktury, bool pokladni_doklady) {
    Tvypis vypis{slozka_firmy, faktury, pokladni_doklady, {}, {}};
    const auto pridat = [&](const QString& slozka, Tvypis::Tsmer_souboru smer) {
        vypis.slozky.push_back(slozka);
        for (const QString& nazev : vypsat_soubory(slozka, QStringLiteral("*.xml")))
            vypis.soubory.push_back({smer, slozka + nazev, vypis.slozky.size() - 1});
    };
    // Invoices first, both directions, then the receipts, which look up the invoices they settle.
    if (faktury)
        for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi})
            pridat(cesty::slozka_faktur(slozka_firmy, smer), smer);
    if (pokladni_doklady)
        for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy})
            pridat(cesty::slozka_pokladnich_dokladu(slozka_firmy, smer), smer);
    return vypis;
}

void Tsoubory_dokladu::nacist(Tkontext& kontext, Tchyby_souboru& chyby, bool faktury, bool pokladni_doklady) {
    // A listing made while the partners were read serves if it is of this company and of these documents.
    std::optional<Tvypis> pripraveny;
    if (m_pripraveny_vypis.valid())
        pripraveny = m_pripraveny_vypis.get();
    const Tvypis vypis = pripraveny && pripraveny->slozka_firmy == kontext.slozka_firmy &&
                                 pripraveny->faktury == faktury && pripraveny->pokladni_doklady == pokladni_doklady
                             ? std::move(*pripraveny)
                             : vypsat(kontext.slozka_firmy, faktury, pokladni_doklady);
    const std::vector<Tvypis::Tsoubor>& soubory = vypis.soubory;

    Trejstrik_dokladu rejstrik(kontext);
    const auto zapomenout = [&](const QString& slozka) {
        m_nenactene.removeIf([&](const QString& c) { return c.startsWith(slozka); });
    };
    const auto pokladnich = static_cast<std::size_t>(std::count_if(soubory.begin(), soubory.end(), [](const auto& s) {
        return std::holds_alternative<Tpokladni_doklad_smer>(s.smer);
    }));
    if (faktury)
        kontext.faktury.clear();
    // Receipts look up the invoices they settle by number.
    if (pokladnich > 0)
        rejstrik.indexovat_faktury();
    if (faktury) {
        for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
            zapomenout(cesty::slozka_faktur(kontext.slozka_firmy, smer));
            rejstrik.rezervovat_faktury(smer, std::count_if(soubory.begin(), soubory.end(), [&](const auto& s) {
                                            return s.smer == Tvypis::Tsmer_souboru(smer);
                                        }));
        }
    }
    if (pokladni_doklady) {
        kontext.pokladni_doklady.clear();
        for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy})
            zapomenout(cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, smer));
        kontext.pokladni_doklady.reserve(pokladnich);
    }

    // Each folder is held open while its files are read, which spares walking its path once per file.
    std::vector<std::unique_ptr<Tslozka_souboru>> slozky;
    for (const QString& slozka : vypis.slozky)
        slozky.push_back(std::make_unique<Tslozka_souboru>(slozka));

    // Every file is read on all cores; each document is tied to the company on this thread as soon as it and all
    // before it are read, in the order of the listing, so the lists come out as if read one by one. A file that
    // fails is reported and remembered, so that it is never overwritten.
    using Tprecteno = std::variant<Vysledek<Tprectena_faktura>, Vysledek<Tprecteny_pokladni_doklad>>;
    zpracovat_paralelne(
        soubory.size(),
        [&](std::size_t i) {
            const Tvypis::Tsoubor& s = soubory[i];
            const Tslozka_souboru* slozka = slozky[s.slozka].get();
            if (const auto* smer = std::get_if<Tsmer>(&s.smer))
                return Tprecteno(precist_fakturu(s.cesta, *smer, slozka));
            return Tprecteno(precist_pokladni_doklad(s.cesta, std::get<Tpokladni_doklad_smer>(s.smer), slozka));
        },
        [&](std::size_t i, Tprecteno precteno) {
            const std::optional<Tchyba_souboru> chyba = std::visit(
                [&](auto& p) -> std::optional<Tchyba_souboru> {
                    if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Vysledek<Tprectena_faktura>>) {
                        const auto f = Pridat_prectenou_fakturu(kontext, std::move(p), rejstrik);
                        return f ? std::nullopt : std::optional(f.chyba());
                    } else {
                        const auto d = Pridat_precteny_pokladni_doklad(kontext, std::move(p), rejstrik);
                        return d ? std::nullopt : std::optional(d.chyba());
                    }
                },
                precteno);
            if (chyba) {
                chyby.push_back(*chyba);
                m_nenactene.insert(soubory[i].cesta);
            }
        });
}

std::optional<Vysledek_zapisu> Tsoubory_dokladu::nelze_prepsat(const QString& cesta) const {
    if (!m_nenactene.contains(cesta))
        return std::nullopt;
    return Vysledek_zapisu{cesta + QStringLiteral(": Soubor se nepodařilo načíst, a proto se nepřepíše. "
                                                  "Oprav jej nebo jej odstraň.")};
}

Vysledek_zapisu Tsoubory_dokladu::Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) {
    if (auto v = nelze_prepsat(cesty::slozka_faktur(kontext.slozka_firmy, faktura.smer) +
                               cesty::jmeno_faktury(faktura.cislo)))
        return *v;
    return Zapsat_fakturu(kontext, faktura);
}

Vysledek_zapisu Tsoubory_dokladu::Ulozit_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& doklad) {
    if (auto v = nelze_prepsat(cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, doklad.smer) +
                               cesty::jmeno_pokladniho_dokladu(doklad.smer, doklad.cislo)))
        return *v;
    return Zapsat_pokladni_doklad(kontext, doklad);
}

bool faktura_zmenena(const Tfaktura& f, const std::optional<Totisk_faktury>& zaloha) {
    return !zaloha || otisk_faktury(f) != *zaloha;
}

void Tsoubory_dokladu::Ulozit_zmenene_faktury(Tkontext& kontext, Tchyby_souboru& chyby) {
    for (const auto& f : kontext.faktury) {
        if (!faktura_zmenena(*f, kontext.zaloha_faktury(f->smer, f->cislo)))
            continue;
        const auto v = Ulozit_fakturu(kontext, *f);
        if (!v.ok())
            chyby.push_back(
                {cesty::slozka_faktur(kontext.slozka_firmy, f->smer) + cesty::jmeno_faktury(f->cislo), v.chyba});
    }
}

} // namespace kal
