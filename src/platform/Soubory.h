#pragma once

#include "model/Datum.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>
#include <vector>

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

// One file of many to write with zapsat_soubory.
struct Tnovy_soubor {
    QString cesta;
    QByteArray obsah;
    std::optional<TDatum> cas_zmeny;
};
// Writes many whole files, each exactly as zapsat_soubor does, several at a time. Writing a small file is mostly
// waiting for the disk to confirm it; the disk confirms files written side by side together, so thousands of
// them (a synchronisation taking over a whole company) take a fraction of the time one by one would. One result
// per file, in the order given; a file that fails does not stop the others.
std::vector<Vysledek_zapisu> zapsat_soubory(const std::vector<Tnovy_soubor>& soubory);

// Modification time as local time truncated to whole seconds; nullopt when the file does not exist.
std::optional<TDatum> cas_zmeny_souboru(const QString& cesta);
// A folder held open, so that many files in it are opened by their names alone: the system then does not walk
// the whole path again for each of them. Not valid when the folder could not be opened.
class Tslozka_souboru final {
public:
    explicit Tslozka_souboru(const QString& cesta);
    ~Tslozka_souboru();
    Tslozka_souboru(const Tslozka_souboru&) = delete;
    Tslozka_souboru& operator=(const Tslozka_souboru&) = delete;

    // The path as given; files read through the folder are named by paths that begin with it.
    const QString& cesta() const { return m_cesta; }
    bool platna() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

private:
    QString m_cesta;
    int m_fd;
};

// Reads a whole regular file into `obsah` and gives its modification time as cas_zmeny_souboru does, from
// the same open file. `obsah` keeps its capacity, so a caller reading thousands of files can hand in the same
// buffer each time. A valid `slozka` whose path `cesta` begins with opens the file relative to it. On failure the
// reason (the system's error text) and `obsah` is empty.
std::optional<QString> precist_soubor(const QString& cesta, QByteArray& obsah, TDatum* cas_zmeny = nullptr,
                                      const Tslozka_souboru* slozka = nullptr);
// Sets the modification time from a local time (stored by the file system in UTC).
bool nastavit_cas_zmeny_souboru(const QString& cesta, TDatum cas);

// Creates a folder with its parents; the data folder and its subfolders are private to the user.
bool vytvorit_slozku(const QString& cesta);
// Takes every permission of group and others away from a file or folder (0600 / 0700), for the data folder and
// the settings file that holds the mail password, which a copy, an unpacked backup or an older version may
// have left readable. True when nothing was to be done or it worked.
bool zajistit_soukromi(const QString& cesta);

// The file's modification time for synchronisation: like cas_zmeny_souboru, but a missing file gives the zero
// file time (1 January 1601, UTC) as local time, so it is older than anything stored.
TDatum Datum_souboru(const QString& cesta);

// Renames a file, but never over an existing one (a plain POSIX rename would silently replace it).
Vysledek_zapisu prejmenovat_soubor(const QString& z, const QString& na);
// Deletes a file; a file that is not there counts as deleted.
Vysledek_zapisu smazat_soubor(const QString& cesta);
// Appends bytes to the end of a file, creating it when missing. For append-only logs, where a crash can at
// worst leave the last line incomplete.
Vysledek_zapisu pripojit_k_souboru(const QString& cesta, const QByteArray& obsah);

} // namespace kal
