#pragma once

#include <QStringList>
#include <QTextStream>

namespace kal {

// "kalamarnik-cli ares TEXT [--legacy] [--url ADRESA]": the business-register lookup of an own company without
// a window, printed as JSON. Returns an exit code of kalamarnik-cli.
// A --url value: an http:// or https:// address with a host.
bool je_adresa_sluzby(const QString& url);

int Nacist_z_ARESu_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err);

} // namespace kal
