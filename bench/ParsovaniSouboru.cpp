/*
 * Lists the XML files below a folder and parses them with pugixml on several threads, counting the
 * failures. The threads share one atomic index and each claims the next file not yet taken, so
 * faster threads take more files.
 */
#include "ParsovaniSouboru.h"

#include "platform/Paralelne.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <pugixml.hpp>

namespace kal::bench {

std::vector<std::string> xml_soubory(const std::string& slozka) {
    std::vector<std::string> soubory;
    for (const auto& polozka : std::filesystem::recursive_directory_iterator(slozka)) {
        if (polozka.is_regular_file() && polozka.path().extension() == ".xml")
            soubory.push_back(polozka.path().string());
    }
    return soubory;
}

Vysledek_parsovani parsovat_soubory(const std::string& slozka, std::size_t vlaken) {
    const std::vector<std::string> soubory = xml_soubory(slozka);
    if (vlaken == 0)
        vlaken = pocet_vlaken(soubory.size());
    std::atomic<std::size_t> dalsi{0};
    std::atomic<std::size_t> chybnych{0};
    const auto parsovat = [&] {
        while (true) {
            // Relaxed order is enough here, because each index is handed out once and the counts
            // are read only after the threads have joined.
            const std::size_t i = dalsi.fetch_add(1, std::memory_order_relaxed);
            if (i >= soubory.size())
                return;
            pugi::xml_document d;
            if (!d.load_file(soubory[i].c_str()))
                chybnych.fetch_add(1, std::memory_order_relaxed);
        }
    };
    {
        // The calling thread counts as one of vlaken. The jthreads join when this block ends,
        // before the failure count is read.
        std::vector<std::jthread> pomocnici;
        for (std::size_t v = 1; v < vlaken; ++v)
            pomocnici.emplace_back(parsovat);
        parsovat();
    }
    return {soubory.size(), chybnych.load(), vlaken};
}

} // namespace kal::bench
