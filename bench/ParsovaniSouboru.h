#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kal::bench {

// The floor that opening a company is measured against: every XML file of a folder parsed by pugixml and thrown
// away, nothing else. No Qt, so that a process doing only this starts as fast as a process can.

// Every "*.xml" file below the folder, in no particular order.
std::vector<std::string> xml_soubory(const std::string& slozka);

struct Vysledek_parsovani {
    std::size_t souboru = 0;
    std::size_t chybnych = 0; // files that could not be read or parsed
    std::size_t vlaken = 0;
};

// Lists and parses on `vlaken` threads, the calling one included, each taking the next file not yet taken; 0
// threads means as many as opening a company uses for that many files.
Vysledek_parsovani parsovat_soubory(const std::string& slozka, std::size_t vlaken = 0);

} // namespace kal::bench
