#include "SouboryDokladu.h"

#include "Cesty.h"
#include "FakturaSoubor.h"
#include "PokladniDokladSoubor.h"

#include "model/Kontext.h"
#include "platform/Paralelne.h"
#include "platform/VypisSouboru.h"

#include <algorithm>

namespace kal {

namespace {

// The document files of both directions' folders, in the order they are added: the first direction's first.
template <typename Smer> struct Tsoubor_dokladu {
    Smer smer;
    QString cesta;
};

// Reads the files on all cores and ties the documents to the company on this thread, one after another in the
// order of the listing, so that the lists come out as if read one by one. A file that fails is reported and
// remembered, so that it is never overwritten.
template <typename Smer, typename Cist, typename Pridat>
void nacist_doklady(const std::vector<Tsoubor_dokladu<Smer>>& soubory, Cist cist, Pridat pridat, Tchyby_souboru& chyby,
                    QSet<QString>& nenactene) {
    zpracovat_paralelne(
        soubory.size(), [&](std::size_t i) { return cist(soubory[i]); },
        [&](std::size_t i, auto precteno) {
            const auto d = pridat(std::move(precteno));
            if (!d) {
                chyby.push_back(d.chyba());
                nenactene.insert(soubory[i].cesta);
            }
        });
}

} // namespace

void Tsoubory_dokladu::Nacist_faktury(Tkontext& kontext, Tchyby_souboru& chyby) {
    kontext.faktury.clear();
    Trejstrik_dokladu rejstrik(kontext);
    std::vector<Tsoubor_dokladu<Tsmer>> soubory;
    for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        const QString slozka = cesty::slozka_faktur(kontext.slozka_firmy, smer);
        m_nenactene.removeIf([&](const QString& c) { return c.startsWith(slozka); });
        const QStringList nazvy = vypsat_soubory(slozka, QStringLiteral("*.xml"));
        rejstrik.rezervovat_faktury(smer, nazvy.size());
        for (const QString& nazev : nazvy)
            soubory.push_back({smer, slozka + nazev});
    }
    nacist_doklady(
        soubory, [](const auto& s) { return precist_fakturu(s.cesta, s.smer); },
        [&](auto precteno) { return Pridat_prectenou_fakturu(kontext, std::move(precteno), rejstrik); }, chyby,
        m_nenactene);
}

void Tsoubory_dokladu::Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru& chyby) {
    kontext.pokladni_doklady.clear();
    Trejstrik_dokladu rejstrik(kontext);
    std::vector<Tsoubor_dokladu<Tpokladni_doklad_smer>> soubory;
    for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy}) {
        const QString slozka = cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, smer);
        m_nenactene.removeIf([&](const QString& c) { return c.startsWith(slozka); });
        for (const QString& nazev : vypsat_soubory(slozka, QStringLiteral("*.xml")))
            soubory.push_back({smer, slozka + nazev});
    }
    kontext.pokladni_doklady.reserve(soubory.size());
    nacist_doklady(
        soubory, [](const auto& s) { return precist_pokladni_doklad(s.cesta, s.smer); },
        [&](auto precteno) { return Pridat_precteny_pokladni_doklad(kontext, std::move(precteno), rejstrik); }, chyby,
        m_nenactene);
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

namespace {

bool stejne(const Tfirma& a, const Tfirma& b) {
    return a.nazev == b.nazev && a.ulice == b.ulice && a.cislo_domovni == b.cislo_domovni &&
           a.cislo_orientacni == b.cislo_orientacni && a.PSC == b.PSC && a.obec == b.obec &&
           a.cast_obce == b.cast_obce && a.zeme == b.zeme && a.IC == b.IC && a.DIC == b.DIC &&
           a.platce_DPH == b.platce_DPH;
}

bool stejne(const Tpolozka& a, const Tpolozka& b) {
    return a.popis == b.popis && a.pocet == b.pocet && a.jednotka == b.jednotka && a.cena == b.cena && a.DPH == b.DPH &&
           a.typ_ceny == b.typ_ceny && a.typ_polozky == b.typ_polozky;
}

bool stejne(const TDPH_sazba1& a, const TDPH_sazba1& b) {
    return a.procenta == b.procenta && a.castka == b.castka && a.typ_ceny == b.typ_ceny;
}

template <typename T> bool stejne(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return stejne(x, y); });
}

QString kod_meny(const Tfaktura& f) {
    return f.mena ? f.mena->kod : QString();
}
QString ID_partnera(const Tfaktura& f) {
    return f.partner ? f.partner->ID : QString();
}

} // namespace

bool faktura_zmenena(const Tfaktura& f, const Tfaktura* z) {
    // The fields the snapshot keeps (Assign), compared by value: partner and currency by what the file holds.
    if (!z)
        return true;
    return !(f.smer == z->smer && f.typ == z->typ && f.popis == z->popis && f.cislo == z->cislo &&
             f.format_cisla == z->format_cisla && f.cislo_objednavky == z->cislo_objednavky &&
             f.forma_uhrady == z->forma_uhrady && f.BAN == z->BAN && f.BC == z->BC && f.BIC == z->BIC &&
             f.VS == z->VS && f.KS == z->KS && stejne(f.dodavatel, z->dodavatel) && stejne(f.odberatel, z->odberatel) &&
             ID_partnera(f) == ID_partnera(*z) && f.datum_vystaveni == z->datum_vystaveni && f.DUZP == z->DUZP &&
             f.datum_splatnosti == z->datum_splatnosti && f.datum_odeslani == z->datum_odeslani &&
             f.datum_upomenuti == z->datum_upomenuti && f.cena == z->cena && f.zaokrouhleni == z->zaokrouhleni &&
             f.zaplacena == z->zaplacena && f.zaplacena_castka == z->zaplacena_castka && f.odeslana == z->odeslana &&
             f.upomenuta == z->upomenuta && f.poznamka_pred_polozkami == z->poznamka_pred_polozkami &&
             f.poznamka_na_konci == z->poznamka_na_konci && kod_meny(f) == kod_meny(*z) && f.jazyk == z->jazyk &&
             stejne(f.polozky, z->polozky) && stejne(f.sazby, z->sazby));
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
