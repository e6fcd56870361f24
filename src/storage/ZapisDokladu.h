#pragma once

// The writing of document files that invoices and cash receipts share.

#include "platform/Soubory.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

struct Tkontext;

// Where a document's file goes, its folder made, or why it cannot be written: `doklad` begins the message
// ("Fakturu", "Pokladní doklad"), `slozka` and `jmeno` are the file's folder and name.
Vysledek_zapisu cesta_dokladu(const Tkontext& kontext, const QString& doklad, const QString& cislo,
                              const QString& slozka, const QString& jmeno, QString& cesta);

// Writes the documents' files together (zapsat_soubory), one result a document in their order. `cesta(d, c)`
// gives a document's path or why it cannot be written, `xml(d)` its file, and `zapsan(i)` runs for each
// document i whose file was written.
template <typename D, typename C, typename X, typename Z>
std::vector<Vysledek_zapisu> zapsat_doklady(const std::vector<std::shared_ptr<D>>& doklady, C&& cesta, X&& xml,
                                            Z&& zapsan) {
    std::vector<Vysledek_zapisu> vysledky(doklady.size());
    std::vector<Tnovy_soubor> soubory;
    std::vector<std::size_t> poradi; // which document each file is
    for (std::size_t i = 0; i < doklady.size(); ++i) {
        QString c;
        vysledky[i] = cesta(*doklady[i], c);
        if (!vysledky[i].ok())
            continue;
        soubory.push_back({c, xml(*doklady[i]), doklady[i]->datum});
        poradi.push_back(i);
    }
    const auto zapsano = zapsat_soubory(soubory);
    for (std::size_t j = 0; j < zapsano.size(); ++j) {
        vysledky[poradi[j]] = zapsano[j];
        if (zapsano[j].ok())
            zapsan(poradi[j]);
    }
    return vysledky;
}

} // namespace kal
