#pragma once

#include <QString>

namespace kal::bench {

struct Velikost_firmy {
    int faktur = 20000;
    int polozek = 10;
    int pokladnich_dokladu = 5000;
    int partneru = 2000;
};

// Fills a data folder with one own company, "CZ12345678", of the given size: firm files in "partners/", the
// company's partner files, outgoing and incoming invoices (one in five incoming) and cash receipts, all in the
// program's own file formats. Files are written plainly, without the atomic replace, to keep generation quick.
void generovat_firmu(const QString& slozka_dat, const Velikost_firmy& velikost);

// The data folder of a company of the default size, generated once a process. KALAMARNIK_BENCH_DATA names a
// folder to keep it in between runs (handy for profiling); without it the company goes to a temporary folder.
const QString& slozka_vygenerovane_firmy();

inline const QString kIDFirmy = QStringLiteral("CZ12345678");

} // namespace kal::bench
