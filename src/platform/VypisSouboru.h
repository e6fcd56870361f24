#pragma once

#include <QString>
#include <QStringList>

namespace kal {

// Whether a file name matches a Windows-style mask ("*" any run, "?" one character). Letter case is ignored,
// because the data folders are copied from Windows, where "LOGO.PNG" and "logo.png" are the same file.
bool odpovida_masce(const QString& jmeno, const QString& maska);

// Names (without folder) of the files in a folder that match the mask, ordered without regard to letter case
// so that every run visits them in the same order. A missing folder gives an empty list.
QStringList vypsat_soubory(const QString& slozka, const QString& maska);
// Names of the subfolders of a folder, in the same order ("." and ".." left out).
QStringList vypsat_slozky(const QString& slozka);

// Why a text cannot serve as one file name inside a folder: empty, "." or "..", a path separator or a control
// character. An empty result means the name is safe.
QString proc_nelze_jmeno_souboru(const QString& jmeno);

} // namespace kal
