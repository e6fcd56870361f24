/*
 * Orders reminder lists and copies partners: Assign shares the source's firm record but builds new
 * reminder objects, so later edits to the copy's reminders do not reach the source's.
 */
#include "Partner.h"

#include <algorithm>

namespace kal {

void Seradit(Tupominky& upominky) {
    // A stable sort, so reminders with equal pocet_dni keep their order.
    std::stable_sort(upominky.begin(), upominky.end(),
                     [](const auto& a, const auto& b) { return a->pocet_dni < b->pocet_dni; });
}

Tpartner::Tpartner() : firma(std::make_shared<Tfirma>()) {
    // A new partner's outgoing-document e-mail starts by using the general template.
    odchozi_doklad.pouzit_obecny = true;
}

void Tpartner::Assign(const Tpartner& z) {
    ID = z.ID;
    email = z.email;
    firma = z.firma;
    if (z.bankovni_ucet) {
        // Only BAN, IBAN and banka are copied; the last member is left empty.
        bankovni_ucet = Tbankovni_ucet{z.bankovni_ucet->BAN, z.bankovni_ucet->IBAN, z.bankovni_ucet->banka, {}};
    } else {
        bankovni_ucet.reset();
    }
    ucet_nezname_banky = z.ucet_nezname_banky;
    odchozi_doklad = z.odchozi_doklad;
    upominky.clear();
    upominky.reserve(z.upominky.size());
    for (const auto& u : z.upominky) {
        auto nova = std::make_shared<Tupominka>();
        nova->pocet_dni = u->pocet_dni;
        nova->pouzit_obecnou = u->pouzit_obecnou;
        // A reminder tied to the company-level one keeps pointing at that same shared object and
        // copies no texts of its own.
        if (!u->pouzit_obecnou) {
            nova->predmet = u->predmet;
            nova->telo = u->telo;
        }
        upominky.push_back(std::move(nova));
    }
    doba_splatnosti = z.doba_splatnosti;
    doba_splatnosti_obecna = z.doba_splatnosti_obecna;
    forma_uhrady = z.forma_uhrady;
    forma_uhrady_obecna = z.forma_uhrady_obecna;
    datum = z.datum;
}

} // namespace kal
