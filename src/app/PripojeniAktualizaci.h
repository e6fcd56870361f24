#pragma once

#include <QString>

namespace kal {

class THlavni_okno;
class Tkontext;
class Uzivatel;

// The version check when the window is first shown (not on the very first run), the About dialog's version
// state and button, and the update download's progress in the window caption. The downloaded program waits
// in `slozka_spusteni` for the swap at exit.
void pripojit_aktualizace(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel, const QString& verze,
                          const QString& spustitelny, const QString& slozka_spusteni);

// The required-files check at start, against our server's hosts of the data folder's settings. False when the
// program cannot start.
bool zkontrolovat_potrebne_soubory(const Tkontext& kontext, Uzivatel& uzivatel);

} // namespace kal
