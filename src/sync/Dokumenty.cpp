/*
 * Assembles the two JSON documents a synchronisation run sends, and clears the deletion logs
 * afterwards. Nahrani reads the context's deletion logs and the state's upload lists and writes
 * each group as an array. It then empties those lists and resets the settings decisions it
 * consumed, so a second call resends only the logs and the picture entries. Pozadavek_stazeni only
 * reads the state, and Vyprazdnit_logy is the step for after a successful upload.
 */
#include "Dokumenty.h"

#include "Zaznamy.h"

#include "model/Kontext.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"

#include <algorithm>

namespace kal::dokumenty {

namespace {

// Skips null elements and any element already in the list, found by a linear search with ==, so a
// partner named by several documents joins only once.
template <typename C, typename T> void pridat_jednou(C& seznam, const T& prvek) {
    if (prvek && std::find(seznam.begin(), seznam.end(), prvek) == seznam.end())
        seznam.push_back(prvek);
}

// Takes the array by value. Callers move theirs in and then assign a fresh Tjson::array() before
// they use it again, rather than relying on the moved-from value.
void pridat(Tjson& dokument, const char* klic, Tjson pole) {
    if (!pole.empty())
        dokument[klic] = std::move(pole);
}

std::string slovo_pokladniho(Tpokladni_doklad_smer s) {
    return json::text(slovo_slozky_pokladniho(s));
}

// An upload sends the file's time under klic_casu. A deletion time goes under klic_smazani only
// when the action is neither upload nor download and o.smazano is set, so a picture about to be
// downloaded never reports a deletion. The action itself is left unchanged.
void obrazek(Tjson& dokument, const Tstav_synchronizace::Tobrazek& o, const char* klic_casu, const char* klic_smazani) {
    if (o.akce == Takce_obrazku::nahrat)
        dokument[klic_casu] = json::cas(o.cas_souboru);
    else if (o.akce != Takce_obrazku::stahnout && o.smazano)
        dokument[klic_smazani] = json::cas(*o.smazano);
}

} // namespace

Tjson Nahrani(const Tkontext& kontext, Tstav_synchronizace& stav) {
    Tjson d = Tjson::object();
    // This is a copy: the partners of the documents being sent are added to it below, and the
    // state's own list is cleared at the end either way.
    Tpartneri partneri = stav.nahrat_partnery;

    Tjson pole = Tjson::array();
    for (const auto& s : kontext.smazane_faktury)
        pole.push_back({{"smer", json::text(slovo_smeru(s.smer))},
                        {"cislo", json::text(s.cislo)},
                        {"datum_smazani", json::cas(s.datum_smazani)}});
    pridat(d, "smazane_faktury", std::move(pole));
    pole = Tjson::array();
    for (const auto& f : stav.nahrat_faktury) {
        pole.push_back(zaznamy::faktura(*f));
        pridat_jednou(partneri, f->partner);
    }
    pridat(d, "faktury", std::move(pole));

    pole = Tjson::array();
    for (const auto& s : kontext.smazane_pokladni_doklady)
        pole.push_back({{"smer", slovo_pokladniho(s.smer)},
                        {"cislo", json::text(s.cislo)},
                        {"datum_smazani", json::cas(s.datum_smazani)}});
    pridat(d, "smazane_pokladni_doklady", std::move(pole));
    pole = Tjson::array();
    for (const auto& p : stav.nahrat_pokladni_doklady) {
        pole.push_back(zaznamy::pokladni_doklad(*p));
        pridat_jednou(partneri, p->partner);
    }
    pridat(d, "pokladni_doklady", std::move(pole));

    pole = Tjson::array();
    for (const auto& s : kontext.smazane_firmy)
        pole.push_back({{"ID", json::text(s.ID)}, {"datum_smazani", json::cas(s.datum_smazani)}});
    pridat(d, "smazane_firmy", std::move(pole));
    pole = Tjson::array();
    for (const auto& p : stav.nahrat_firmy) {
        if (!p->firma)
            continue;
        // Copied so that setting the ID leaves the partner's stored company untouched.
        Tfirma f = *p->firma;
        f.ID = p->ID; // the service knows a company by the partner that refers to it
        pole.push_back(zaznamy::firma(f));
    }
    pridat(d, "firmy", std::move(pole));

    pole = Tjson::array();
    for (const auto& s : kontext.smazani_partneri)
        pole.push_back({{"ID", json::text(s.ID)}, {"datum_smazani", json::cas(s.datum_smazani)}});
    pridat(d, "smazani_partneri", std::move(pole));
    pole = Tjson::array();
    // Built after both document loops, so it includes the partners they added.
    for (const auto& p : partneri)
        pole.push_back(zaznamy::partner(*p));
    pridat(d, "partneri", std::move(pole));

    // Reset to nic once written, so the settings are not sent again. A stahnout decision is left
    // alone for Pozadavek_stazeni.
    if (stav.nastaveni == Takce_nastaveni::nahrat) {
        d["nastaveni"] = zaznamy::nastaveni(kontext);
        stav.nastaveni = Takce_nastaveni::nic;
    }
    obrazek(d, stav.logo, "logo_datum", "smazat_logo");
    obrazek(d, stav.podpis, "podpis_datum", "smazat_podpis");
    if (stav.nastaveni_uctu == Takce_nastaveni::nahrat) {
        d["nastaveni_uctu"] = zaznamy::nastaveni_uctu(kontext.globalni.tykani, kontext.globalni.tykani_zmeneno);
        stav.nastaveni_uctu = Takce_nastaveni::nic;
    }

    // The lists are emptied only here, after every array has been built from them.
    stav.nahrat_faktury.clear();
    stav.nahrat_pokladni_doklady.clear();
    stav.nahrat_firmy.clear();
    stav.nahrat_partnery.clear();
    return d;
}

Tjson Pozadavek_stazeni(const Tstav_synchronizace& stav) {
    Tjson d = Tjson::object();
    Tjson pole = Tjson::array();
    for (const auto& f : stav.stahnout_faktury)
        pole.push_back({{"smer", json::text(slovo_smeru(f.smer))}, {"cislo", json::text(f.cislo)}});
    pridat(d, "faktury", std::move(pole));
    pole = Tjson::array();
    for (const auto& p : stav.stahnout_pokladni_doklady)
        pole.push_back({{"smer", slovo_pokladniho(p.smer)}, {"cislo", json::text(p.cislo)}});
    pridat(d, "pokladni_doklady", std::move(pole));
    pole = Tjson::array();
    for (const QString& ID : stav.stahnout_firmy)
        pole.push_back({{"ID", json::text(ID)}});
    pridat(d, "firmy", std::move(pole));
    pole = Tjson::array();
    for (const QString& ID : stav.stahnout_partnery)
        pole.push_back({{"ID", json::text(ID)}});
    pridat(d, "partneri", std::move(pole));
    if (stav.nastaveni == Takce_nastaveni::stahnout)
        d["nastaveni"] = Tjson::object();
    if (stav.nastaveni_uctu == Takce_nastaveni::stahnout)
        d["nastaveni_uctu"] = Tjson::object();
    return d;
}

QStringList Vyprazdnit_logy(Tkontext& kontext) {
    // The in-memory logs are emptied even when no company folder is open; only deleting the files
    // needs the folder.
    kontext.smazane_faktury.clear();
    kontext.smazane_pokladni_doklady.clear();
    kontext.smazane_firmy.clear();
    kontext.smazani_partneri.clear();
    QStringList chyby;
    if (kontext.slozka_firmy.isEmpty())
        return chyby;
    const QString& s = kontext.slozka_firmy;
    // All six log files are tried, covering both invoice directions, both cash-receipt directions,
    // firms and partners. A failure is collected and the remaining files are still deleted.
    for (const QString& cesta : {cesty::log_faktur(s, Tsmer::odchozi), cesty::log_faktur(s, Tsmer::prichozi),
                                 cesty::log_pokladnich_dokladu(s, Tpokladni_doklad_smer::prijmovy),
                                 cesty::log_pokladnich_dokladu(s, Tpokladni_doklad_smer::vydajovy), cesty::log_firem(s),
                                 cesty::log_partneru(s)}) {
        if (const auto v = smazat_soubor(cesta); !v.ok())
            chyby.push_back(v.chyba);
    }
    return chyby;
}

} // namespace kal::dokumenty
