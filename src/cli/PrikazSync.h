#pragma once

#include <QTextStream>

namespace kal {

class Tkontext;

// kalamarnik-cli sync-json: the open company's records as an upload to a service that holds none of them would
// carry them (deletion logs, invoices, cash receipts, companies, partners, settings, account settings). `surovy`
// prints the exact upload text instead of indented JSON.
int Vypsat_json_synchronizace(const Tkontext& kontext, bool surovy, QTextStream& out);

} // namespace kal
