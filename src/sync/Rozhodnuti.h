#pragma once

#include "model/Datum.h"

#include <optional>

namespace kal {

// The rules that compare the service's change times with the local ones. Pure functions of the times, so that
// every combination can be checked on its own.

// One entry of the check document against the local record and the local deletion-log entry of the same key.
struct Tcasy_zaznamu {
    TDatum S = 0;             // the entry's change time on the server
    std::optional<TDatum> D;  // its deletion time on the server; set when deleted there
    std::optional<TDatum> Y;  // the time the server keeps with the record
    std::optional<TDatum> Lt; // the local record's change time; unset when there is none
    std::optional<TDatum> Gt; // the local deletion time; unset when the log has no entry
};

enum class Takce_zaznamu {
    nic,
    stahnout,      // fetch it (a deletion-log entry of the key is dropped, except for companies)
    nahrat,        // send the local record
    smazat_mistni, // the server deleted it after the last local change: delete it here
    zahodit_log,   // deleted on both sides: the local log entry is not needed any more
};

struct Trozhodnuti_zaznamu {
    Takce_zaznamu akce = Takce_zaznamu::nic;
    // Counts as held by the server for the check whether local records are missing there.
    bool znamy = false;
};

Trozhodnuti_zaznamu Rozhodnout_zaznam(const Tcasy_zaznamu& c);

enum class Takce_nastaveni { nic, nahrat, stahnout };
// Company settings: S null (the server holds none) sends them. The account settings use the same rule, but the
// server always holds them.
Takce_nastaveni Rozhodnout_nastaveni(std::optional<TDatum> S, std::optional<TDatum> Y, TDatum L);

enum class Takce_obrazku { nic, nahrat, stahnout, smazat_mistni };
// Logo or signature. T: the server's image time (unset when it has none); smazat: the server's image was removed;
// soubor: the local picture's time (unset when there is none); znacka: the removal marker's time (unset when
// there is none).
Takce_obrazku Rozhodnout_obrazek(std::optional<TDatum> T, bool smazat, std::optional<TDatum> soubor,
                                 std::optional<TDatum> znacka);

} // namespace kal
