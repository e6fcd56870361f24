#pragma once

#include "model/Firma.h"
#include "model/Reference.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kal {

inline const QString kSlozkaMychFirem = QStringLiteral("my companies/");
inline const QString kSouborMojeFirma = QStringLiteral("my_company.xml");

// The own companies of a data folder, in folder-name order. slozky[i] is the folder name of firmy[i].
struct TSeznam_mojich_firem {
    std::vector<Tmoje_firma> firmy;
    QStringList slozky;
    // Companies whose "my_company.xml" could not be read: the file name and the parser's message each.
    QStringList chyby;
};

// Visits every folder of "my companies/": an empty one is removed, from the others country, IČ and name are
// read from "my_company.xml". The file holds the country's Czech name; cestina (the "cs" document language)
// turns it into its code. A company whose file cannot be read is left out and reported, the others still load.
// With jen_cteni an empty folder is only skipped.
TSeznam_mojich_firem nacist_moje_firmy(const QString& slozka_dat, const Tjazyk* cestina, bool jen_cteni = false);

// The company to open: the one whose folder name is default_company. When default_company is empty, or names
// a company that is no longer there, the first company becomes the default and default_company is set to its
// identifier. -1 (and default_company untouched) when there is no company.
int vybrat_vychozi_firmu(const TSeznam_mojich_firem& seznam, QString& default_company);

// The country code for a country's Czech name, by the "cs" language's country list; empty when unknown.
QString kod_zeme(const Tjazyk* cestina, const QString& nazev_zeme);

// The identifier, and so the folder name, of an own company: its country's code followed by its IČ; "CZ" when
// the country is not in the list. nacist_moje_firmy finds a company by the same rule, and also in a folder
// named "CZ" + IČ, where companies of every country were once made.
QString identifikator_moji_firmy(const Tjazyk* cestina, const Tfirma& firma);

} // namespace kal
