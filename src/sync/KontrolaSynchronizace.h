#pragma once

#include "JsonHodnoty.h"
#include "StavSynchronizace.h"

#include <QString>

namespace kal {

class Tkontext;
class Tslozka_firmy;
class Uzivatel;

// The check of a synchronisation run on the user-interface side: saving what the user changed, then comparing the
// service's check document with the open company record by record. Invoices and cash receipts the server deleted
// after their last local change are deleted at once, through the program's own deletion (files and logs);
// companies and partners wait for the take-over.
class Tkontrola_synchronizace final {
public:
    Tkontrola_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka);

    // A plan only: the check decides as it would, but deletes nothing (for showing what a run would do).
    void nastavit_jen_plan(bool jen_plan) { m_jen_plan = jen_plan; }

    // Saving before a run: changed invoices and partners, the company settings and the account settings, each
    // with the current time as its change time.
    void Kontrola();

    // Empties the state and fills it from the check document. An entry that cannot be read is skipped and named
    // in the state's log. False (with the reason in the log) when the document is not a check document at all.
    bool Zpracovat(const Tjson& dokument, Tstav_synchronizace& stav);

private:
    void faktury(const Tjson& pole, Tstav_synchronizace& stav);
    void pokladni_doklady(const Tjson& pole, Tstav_synchronizace& stav);
    void partneri(const Tjson& pole, Tstav_synchronizace& stav);
    void firmy(const Tjson& pole, Tstav_synchronizace& stav);
    void nastaveni(const Tjson& o, Tstav_synchronizace& stav);
    void obrazek(const Tjson& o, const char* klic, const char* klic_smazani, const QString& zaklad,
                 Tstav_synchronizace::Tobrazek& obrazek, Tstav_synchronizace& stav);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tslozka_firmy& m_slozka;
    bool m_jen_plan = false;
};

// The local picture "logo.*" / "signature.*" of a company folder (never the removal marker) and the marker
// "logo.del" / "signature.del"; empty texts when absent.
QString najit_obrazek(const QString& slozka_firmy, const QString& zaklad);
QString najit_znacku(const QString& slozka_firmy, const QString& zaklad);

} // namespace kal
