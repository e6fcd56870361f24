#pragma once

namespace kal {

class THlavni_okno;
class TSynchronizace;
class TStranka_faktura;
class Tdoklady_firmy;
class Tkontext;
class Uzivatel;

// Sending by e-mail: the editor's "Uložit a odeslat", the outgoing list's "Odeslat" and "Odeslat upomínku", and
// the reminders due at start and on a new day, and the invoices marked for automatic sending at the end of each
// synchronisation run, all through one send with the program's windows.
void pripojit_odeslani(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel, TStranka_faktura& stranka_faktura,
                       Tdoklady_firmy& doklady, TSynchronizace& synchronizace);

} // namespace kal
