#pragma once

// Entries of the "Další..." menus that the document list and the invoice page share.

#include "model/Faktura.h"

#include <QString>

#include <functional>

class QMenu;

namespace kal {

class Tzivotni_cyklus;

// Adds an entry named `jmeno` that runs `akce` when chosen.
void Pridat_polozku_nabidky(QMenu& menu, const QString& text, const QString& jmeno, std::function<void()> akce);

// The entries of the invoice's cash receipt: issue it, or show and delete it.
void Pridat_polozky_pokladniho_dokladu(QMenu& menu, Tzivotni_cyklus& cyklus, const Pfaktura& f, bool vystavit,
                                       bool zobrazit);

} // namespace kal
