#pragma once

#include "ChybaSouboru.h"
#include "StromXml.h"

#include "model/Firma.h"
#include "platform/Soubory.h"

#include <QString>

#include <pugixml.hpp>

namespace kal {

// The firm elements ("name" ... "VAT_payer") under a parent element: the root of a firm file and of
// "my_company.xml", and the supplier/customer blocks of documents. `soubor` names the file in an error.
Vysledek<Tfirma> nacist_firmu(Tuzel_xml rodic, const QString& soubor);
void zapsat_firmu(pugi::xml_node rodic, const Tfirma& firma);

// A firm file: the identifier is the file name without ".xml" ("my_company.xml" gives none), `datum` the
// file's modification time.
Vysledek<Tfirma> Nacist_firmu_ze_souboru(const QString& cesta);
// Writes a firm file (root "company") and sets its modification time to the firm's `datum`.
Vysledek_zapisu Zapsat_soubor_firmy(const QString& cesta, const Tfirma& firma);
// The file's bytes, as Zapsat_soubor_firmy writes them.
QByteArray firma_na_xml(const Tfirma& firma);

} // namespace kal
