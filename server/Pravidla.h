#pragma once

// How the service keeps a record's times when a computer sends a new version or a deletion.
//
// The program decides per record from three times the service reports (see the check answer): "datum", the
// record's own change time as the computer that changed it wrote it; the deletion time; and
// "datum_synchronizace". It fetches a version whose time is later than its own copy's, sends one whose copy is
// later, and with equal times fetches only when "datum_synchronizace" is missing or earlier than "datum".
//
// So the service keeps:
// - "datum" = the change time the sending computer wrote into the record, never the service's clock. Every
//   computer then compares the same clock's readings for one version, and the later change wins everywhere.
// - A version older than the kept one is not taken (two computers changed it; the later change already arrived).
// - "datum_synchronizace" = the later of "datum" and the service's time of receipt. It is never earlier than
//   "datum", so the computer that sent a version never fetches it back (equal times, synchronised), and a
//   computer whose clock runs ahead of the service does not fetch its own upload on every run.
// - A deletion keeps the later of the deletion times received, and is refused when the kept version changed
//   after it (the change was made after the deletion elsewhere, and the deleting computer fetches it back).
//   A version whose change time is later than the kept deletion revives the record, as the program sends a
//   record again when it changed it after the service's deletion.
// With these rules every computer that runs the check after the last change ends with the newest version or the
// deletion, whichever is later, and nobody's run sends or fetches anything again.

#include "Uloziste.h"

#include <optional>
#include <string>

namespace kal::server {

// The row to write for a new version `novy` (its datum set) against the kept row; none when the kept one wins.
std::optional<Tradek> Prijmout_verzi(const std::optional<Tradek>& ulozeny, Tradek novy, const std::string& ted);

// The row to write for a deletion at `cas` of the record `klic`; none when the kept version is newer.
std::optional<Tradek> Prijmout_smazani(const std::optional<Tradek>& ulozeny, Tradek klic, const std::string& cas,
                                       const std::string& ted);

} // namespace kal::server
