#pragma once

#include <QFont>
#include <QString>

namespace kal {

// The two document fonts shipped in the program folder.
inline constexpr char16_t kSouborPismaStandardni[] = u"OpenSans-Regular.ttf";
inline constexpr char16_t kSouborPismaTucne[] = u"OpenSans-Semibold.ttf";

// Registers both font files of the program folder for the life of the process (once; later calls only report).
// Returns an empty text on success, else what failed with the file name.
QString Nacist_pisma(const QString& slozka_programu);

// A document font from a face name as the company settings keep it ("Open Sans", "Open Sans Semibold"),
// at a size in points. A face name that carries a weight word is the family at that weight, which is how the
// semibold file registers. Text metrics do not depend on the machine's hinting.
QFont Pismo_dokumentu(const QString& nazev, qreal velikost);

} // namespace kal
