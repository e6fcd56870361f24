#pragma once

#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace kal {

// Exit codes of kalamarnik-cli.
constexpr int kHotovo = 0;
constexpr int kSelhalo = 1;       // something could not be read, or the document is not there
constexpr int kSpatnePouziti = 2; // wrong arguments or no data folder

// Whether a command frees the company it opened before the process ends. It is not freed: the process ends right
// away, and the system takes its memory back at once, whereas freeing tens of thousands of documents one by one
// is a good part of what `check` costs. The sanitizer build frees everything and returns, so that its leak
// check still covers the commands.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUvolnitNaKonci = true;
#else
inline constexpr bool kUvolnitNaKonci = false;
#endif

// Ends a command with its exit code: the output flushed, then the process ended at once where the company is left
// to it (see kUvolnitNaKonci); returns the code where it is not.
inline int dokoncit(int kod, QTextStream& out, QTextStream& err) {
    out.flush();
    err.flush();
    if constexpr (!kUvolnitNaKonci) {
        std::fflush(nullptr);
        std::_Exit(kod);
    }
    return kod;
}

// Runs one command line (without the program name): "check", "show", "pdf", "print", "sync-json", "sync-plan",
// "send", or one that changes documents ("pay", "cancel", "receipt", "settle", "delete"). Results go to `out`, failures
// and usage to `err`. Without `uvolnit` the company opened stays in memory, for a process that ends right after.
int spustit_prikaz(const QStringList& argumenty, QTextStream& out, QTextStream& err, bool uvolnit = true);

} // namespace kal
