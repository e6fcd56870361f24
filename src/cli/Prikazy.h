#pragma once

#include <QStringList>
#include <QTextStream>

namespace kal {

// Exit codes of kalamarnik-cli.
constexpr int kHotovo = 0;
constexpr int kSelhalo = 1;       // something could not be read, or the document is not there
constexpr int kSpatnePouziti = 2; // wrong arguments or no data folder

// Runs one command line (without the program name): "check", "show", "pdf", "print", "sync-json", "sync-plan",
// "send", or one that changes documents ("pay", "cancel", "receipt", "settle", "delete"). Results go to `out`, failures
// and usage to `err`. Without `uvolnit` the company opened stays in memory, for a process that ends right after.
int spustit_prikaz(const QStringList& argumenty, QTextStream& out, QTextStream& err, bool uvolnit = true);

} // namespace kal
