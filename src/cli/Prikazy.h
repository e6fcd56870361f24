#pragma once

#include <QStringList>
#include <QTextStream>

namespace kal {

// Exit codes of kalamarnik-cli.
constexpr int kHotovo = 0;
constexpr int kSelhalo = 1;       // something could not be read, or the document is not there
constexpr int kSpatnePouziti = 2; // wrong arguments or no data folder

// Runs one command line (without the program name): "check" or "show". Results go to `out`, failures and
// usage to `err`.
int spustit_prikaz(const QStringList& argumenty, QTextStream& out, QTextStream& err);

} // namespace kal
