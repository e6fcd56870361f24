#pragma once

#include <QTextStream>

namespace kal {

class Tkontext;
class Tslozka_firmy;
class Uzivatel;

// kalamarnik-cli sync-json: the open company's records as an upload to a service that holds none of them would
// carry them (deletion logs, invoices, cash receipts, companies, partners, settings, account settings). `surovy`
// prints the exact upload text instead of indented JSON.
int Vypsat_json_synchronizace(const Tkontext& kontext, bool surovy, QTextStream& out);

// kalamarnik-cli sync-plan: what a run would decide against the check document in the file `kontrola` (as the
// service answers it): the download request, the upload document, the local deletions, the pictures and the
// entries it would skip. Nothing is deleted or written.
int Vypsat_plan_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka, const QString& kontrola,
                              QTextStream& out, QTextStream& err);

} // namespace kal
