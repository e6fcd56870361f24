#pragma once

#include "ChybaSouboru.h"

#include "model/Partner.h"
#include "platform/Soubory.h"

#include <QString>

#include <functional>
#include <memory>

#include <pugixml.hpp>

namespace kal {

class Tkontext;

// The partner elements of a partner file's root, without the firm (the file name names it). The bank table
// and the company reminders come from the context; `soubor` names the file in an error.
Vysledek<std::shared_ptr<Tpartner>> Nacist_partnera(const pugi::xml_node& koren, const Tkontext& kontext,
                                                    const QString& soubor);

using Thledani_firmy = std::function<std::shared_ptr<Tfirma>(const QString& ID)>;

// A partner file. The partner's firm is the firm whose identifier is the file name without ".xml"; when there
// is none the result holds no partner (nullptr), which the caller reports. `datum` is the file's time.
Vysledek<std::shared_ptr<Tpartner>> Nacist_partnera_ze_souboru(const QString& cesta, const Tkontext& kontext,
                                                               const Thledani_firmy& najdi_firmu);

// Writes the partner file (root "partner") and sets its modification time to the partner's `datum`.
Vysledek_zapisu Zapsat_soubor_partnera(const QString& cesta, const Tpartner& partner);
// The file's bytes, as Zapsat_soubor_partnera writes them.
QByteArray partner_na_xml(const Tpartner& partner);

} // namespace kal
