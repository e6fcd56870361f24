/*
 * Applies the header's rules to one incoming version or deletion, comparing times as texts, and
 * returns the row to write or nullopt when the kept row wins.
 */
#include "Pravidla.h"

#include <algorithm>

namespace kal::server {

std::optional<Tradek> Prijmout_verzi(const std::optional<Tradek>& ulozeny, Tradek novy, const std::string& ted) {
    if (ulozeny && ulozeny->datum > novy.datum)
        return std::nullopt;
    novy.datum_synchronizace = std::max(novy.datum, ted);
    novy.smazano.reset();
    // A deletion at or after the new change survives: a kept deletion at 10:05 with a version at
    // 10:00 stays deleted, while a version at 10:06 revives the row.
    if (ulozeny && ulozeny->smazano && *ulozeny->smazano >= novy.datum)
        novy.smazano = ulozeny->smazano;
    return novy;
}

std::optional<Tradek> Prijmout_smazani(const std::optional<Tradek>& ulozeny, Tradek klic, const std::string& cas,
                                       const std::string& ted) {
    if (ulozeny && ulozeny->datum > cas)
        return std::nullopt;
    // A record never seen before takes the deletion time as its datum.
    Tradek r = ulozeny ? *ulozeny : std::move(klic);
    if (!ulozeny)
        r.datum = cas;
    r.smazano = r.smazano ? std::max(*r.smazano, cas) : cas;
    r.datum_synchronizace = std::max(r.datum, ted);
    return r;
}

} // namespace kal::server
