// bench_parsovani SLOŽKA [VLÁKEN]: parses every XML file below the folder with pugixml on that many threads
// (by default as many as opening a company uses) and says how many it parsed. It is the bare floor that
// `kalamarnik-cli check` is timed against from outside: both are whole processes (bench/porovnat_check.sh).

#include "ParsovaniSouboru.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Použití: %s SLOŽKA [VLÁKEN]\n", argv[0]);
        return 2;
    }
    std::size_t vlaken = 0;
    if (argc == 3) {
        char* konec = nullptr;
        const long n = std::strtol(argv[2], &konec, 10);
        if (*konec != '\0' || n < 1 || n > 256) {
            std::fprintf(stderr, "Počet vláken „%s“ není číslo od 1 do 256.\n", argv[2]);
            return 2;
        }
        vlaken = static_cast<std::size_t>(n);
    }
    try {
        const auto v = kal::bench::parsovat_soubory(argv[1], vlaken);
        std::printf("%zu souborů na %zu vláknech, %zu chybných\n", v.souboru, v.vlaken, v.chybnych);
        return v.chybnych == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
