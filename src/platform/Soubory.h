#pragma once

#include "model/Datum.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace kal {

// Result of a write: empty text on success, else the reason (with the file name).
struct Vysledek_zapisu {
    QString chyba;
    bool ok() const { return chyba.isEmpty(); }
};

// Writes a whole file atomically: a temporary file in the same folder, flushed to disk, then renamed over the
// target. A crash never leaves a half-written file. The modification time, when given, is set afterwards.
Vysledek_zapisu zapsat_soubor(const QString& cesta, const QByteArray& obsah,
                              std::optional<TDatum> cas_zmeny = std::nullopt, bool tajny = false);

// Modification time as local time truncated to whole seconds; nullopt when the file does not exist.
std::optional<TDatum> cas_zmeny_souboru(const QString& cesta);
// Sets the modification time from a local time (stored by the file system in UTC).
bool nastavit_cas_zmeny_souboru(const QString& cesta, TDatum cas);

// Creates a folder with its parents; the data folder and its subfolders are private to the user.
bool vytvorit_slozku(const QString& cesta);

} // namespace kal
