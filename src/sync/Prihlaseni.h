#pragma once

#include <QByteArray>
#include <QString>

namespace kal {

// The account's password digest as the settings page keeps it: a password of at least six characters gives its
// digest, a shorter one none.
QString otisk_hesla_uctu(const QString& heslo);

// What the service's login answer says.
struct Todpoved_prihlaseni {
    enum class Druh {
        povoleno,     // the account may synchronise the company
        nepovoleno,   // it may synchronise others only
        vycerpano,    // every attempt of the day is used up
        spatne_heslo, // no such account or a wrong password; zbyva attempts remain
        nic,          // anything else, also no answer
    };
    Druh druh = Druh::nic;
    int zbyva = 0;

    // The message shown to the user; empty when the login fails silently or succeeds.
    QString zprava() const;
    // A wrong password or exhausted attempts: the stored digest is of no more use.
    bool vymazat_heslo() const { return druh == Druh::vycerpano || druh == Druh::spatne_heslo; }
};

// Reads the answer for the company of country code `zeme` and number `IC`.
Todpoved_prihlaseni vyhodnotit_prihlaseni(const QByteArray& odpoved, const QString& zeme, const QString& IC);

} // namespace kal
