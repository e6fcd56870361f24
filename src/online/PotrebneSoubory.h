#pragma once

#include "ServeryAktualizace.h"

#include "model/Uzivatel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kal {

namespace potrebne_soubory {

inline const QString kCestaKontroly = QStringLiteral("/aktualizace/kalamarnik/kontrola.php");
inline const QString kCestaSouboru = QStringLiteral("/aktualizace/kalamarnik/");

// The reference data and fonts of the program folder the program cannot start without, in the order the
// server answers their times. (The TLS library is the system's.)
const QStringList& seznam();

// "VAT rates/CZ.dat" is fetched as "/aktualizace/kalamarnik/VAT%20rates/CZ.dat".
QString cesta_ke_stazeni(const QString& soubor);

// Whether downloaded bytes are the reference file they claim to be: a font, an XML file, a language file or a
// line file of its own shape. Empty when they are, else why not.
QString overit_obsah(const QString& soubor, const QByteArray& obsah);

// One server time of the check's answer ("2026-12-04 10:15:00", local time); invalid when it is none.
QDateTime cas_serveru(const QString& text);

// Time-outs of the check; tests shorten them.
struct Tlimity {
    int kontrola_ms = 500;
    int stahovani_spojeni_ms = 5000;
    int stahovani_cteni_ms = 360000;
};

} // namespace potrebne_soubory

// The required-files check at start: asks the server for the times of the required files and fetches those
// missing or older than the server's copy. A file is written only when the whole of it arrived and it is what
// it claims to be, atomically and stamped with the server's time. False only when a required file is missing
// and cannot be had: without network a program with every file present starts as always.
bool Kontrola_potrebnych_souboru(const QString& slozka_programu, Tservery_aktualizace& servery, Uzivatel& uzivatel,
                                 const potrebne_soubory::Tlimity& limity = {});

} // namespace kal
