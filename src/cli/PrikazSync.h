#pragma once

#include <QStringList>
#include <QTextStream>

namespace kal {

class Tkontext;
class TKonzolovy_uzivatel;
class Tpartneri_firem;
class Tslozka_firmy;
class Uzivatel;

// kalamarnik-cli sync-json: the open company's records as an upload to a service that holds none of them would
// carry them (deletion logs, invoices, cash receipts, companies, partners, settings, account settings). `surovy`
// prints the exact upload text instead of indented JSON.
int Vypsat_json_synchronizace(const Tkontext& kontext, bool surovy, QTextStream& out);

// kalamarnik-cli sync: one synchronisation run of the open company with the stored account. `url` replaces the
// service address of the settings when not empty. Messages go to err; every retry question is answered No.
int Synchronizovat_z_prikazu(Tkontext& kontext, TKonzolovy_uzivatel& uzivatel, Tpartneri_firem& partneri,
                             Tslozka_firmy& slozka, const QString& url, QTextStream& out, QTextStream& err);

// kalamarnik-cli login EMAIL: the account e-mail and the password digest into "login.txt" of the data folder, the
// password read from standard input (without echo on a terminal).
int Prihlasit_z_prikazu(const QString& slozka_dat, const QString& email, QTextStream& out, QTextStream& err);

// kalamarnik-cli sync-plan: what a run would decide against the check document in the file `kontrola` (as the
// service answers it): the download request, the upload document, the local deletions, the pictures and the
// entries it would skip. Nothing is deleted or written.
int Vypsat_plan_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka, const QString& kontrola,
                              QTextStream& out, QTextStream& err);

} // namespace kal
