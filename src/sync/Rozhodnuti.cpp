/*
 * Decides from times alone whether a record, a settings block or a picture is fetched, sent,
 * deleted here or left alone.
 */
#include "Rozhodnuti.h"

#include <algorithm>

namespace kal {

Trozhodnuti_zaznamu Rozhodnout_zaznam(const Tcasy_zaznamu& c) {
    const bool smazany = c.D.has_value();
    // For a deleted entry the server's time B is the later of its change and deletion times; S 100
    // and D 120 give B 120.
    const TDatum B = smazany ? std::max(c.S, *c.D) : c.S;
    Trozhodnuti_zaznamu r;
    // A live entry is fetched when it is newer than any local deletion and newer than the local
    // record, or equal to it while Y is unset or older.
    const bool stahnout = !smazany && (!c.Gt || *c.Gt < B) &&
                          (!c.Lt || B > *c.Lt || (B == *c.Lt && !c.Y) || (B == *c.Lt && c.Y && B > *c.Y));
    if (stahnout)
        r.akce = Takce_zaznamu::stahnout;
    else if (c.Lt && *c.Lt > B)
        r.akce = Takce_zaznamu::nahrat;
    else if (smazany && c.Lt && *c.D >= *c.Lt)
        r.akce = Takce_zaznamu::smazat_mistni;
    else if (smazany && !c.Lt && c.Gt && B >= *c.Gt)
        r.akce = Takce_zaznamu::zahodit_log;
    // A live entry with no local deletion counts as known, except when it is fetched and there is
    // no local record.
    r.znamy = !smazany && !c.Gt && (!stahnout || c.Lt);
    return r;
}

Takce_nastaveni Rozhodnout_nastaveni(std::optional<TDatum> S, std::optional<TDatum> Y, TDatum L) {
    if (!S)
        return Takce_nastaveni::nahrat;
    // Equal times fetch only when Y is unset or older: S = L = 50 with Y 40 fetches, while Y 50
    // gives nic.
    if (*S > L || (*S == L && (!Y || *Y < *S)))
        return Takce_nastaveni::stahnout;
    if (*S < L)
        return Takce_nastaveni::nahrat;
    return Takce_nastaveni::nic;
}

Takce_obrazku Rozhodnout_obrazek(std::optional<TDatum> T, bool smazat, std::optional<TDatum> soubor,
                                 std::optional<TDatum> znacka) {
    if (!T)
        return soubor ? Takce_obrazku::nahrat : Takce_obrazku::nic;
    // The removal marker's time stands in only when there is no local picture.
    const std::optional<TDatum> F = soubor ? soubor : znacka;
    if (!F || *T > *F) {
        if (smazat)
            return soubor ? Takce_obrazku::smazat_mistni : Takce_obrazku::nic;
        return Takce_obrazku::stahnout;
    }
    if (soubor && *T < *soubor)
        return Takce_obrazku::nahrat;
    return Takce_obrazku::nic;
}

} // namespace kal
