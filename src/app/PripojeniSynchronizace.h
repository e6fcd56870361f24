#pragma once

namespace kal {

class THlavni_okno;
class TSynchronizace;
class Tkontext;

// Synchronisation in the program: the service address and this computer's identifiers, the account group on the
// settings page, the progress window, the timers, the company switch and the closing.
void pripojit_synchronizaci(THlavni_okno& okno, Tkontext& kontext, TSynchronizace& synchronizace);

} // namespace kal
