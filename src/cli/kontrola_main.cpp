// kalamarnik-cli. `check` runs in this process, which loads nothing but the core libraries: a script that checks a
// data folder of tens of thousands of documents should not wait for the drawing, printing and network libraries
// to load. Every other command line is run by kalamarnik-cli-full beside it, which this process becomes.
#include "Prikazy.h"
#include "Prostredi.h"

#include <QCoreApplication>
#include <QTextStream>

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// The data folder of a plain `check` (empty: the program's own), in the forms the full tool reads; nothing for
// any other command line.
std::optional<QString> jen_kontrola(int argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], "check") != 0)
        return std::nullopt;
    if (argc == 2)
        return QString();
    if (argc == 3 && std::strncmp(argv[2], "--data=", 7) == 0)
        return QString::fromLocal8Bit(argv[2] + 7);
    if (argc == 4 && std::strcmp(argv[2], "--data") == 0)
        return QString::fromLocal8Bit(argv[3]);
    return std::nullopt;
}

[[noreturn]] void spustit_plny(char* argv[]) {
    std::error_code chyba;
    const std::filesystem::path slozka = std::filesystem::read_symlink("/proc/self/exe", chyba).parent_path();
    const std::string plny = (slozka / "kalamarnik-cli-full").string();
    execv(plny.c_str(), argv);
    std::fprintf(stderr, "Nelze spustit %s: %s\n", plny.c_str(), std::strerror(errno));
    std::exit(kal::kSelhalo);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<QString> data = jen_kontrola(argc, argv);
    if (!data)
        spustit_plny(argv);
    // The records of a large company are made on the reading threads, whose heaps would otherwise grow a page at
    // a time, a system call each: some ten thousand of them for twenty thousand invoices.
    mallopt(M_TOP_PAD, 32 << 20);
    QCoreApplication aplikace(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int kod = kal::kSpatnePouziti;
    if (const std::optional<QString> slozka = kal::slozka_dat_prikazu(*data, err)) {
        auto p = std::make_unique<kal::Prostredi>(*slozka, QString());
        kod = kal::zkontrolovat(*p, out);
        if (!kal::kUvolnitNaKonci)
            static_cast<void>(p.release()); // left for the end of the process
    }
    return kal::dokoncit(kod, out, err);
}
