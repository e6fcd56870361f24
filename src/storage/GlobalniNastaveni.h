#pragma once

#include "model/GlobalniNastaveni.h"
#include "platform/Soubory.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kal {

// The global settings files of the data folder. Folders end with '/'.
inline const QString kSouborNastaveni = QStringLiteral("settings.ini");
inline const QString kSouborNastaveniUctu = QStringLiteral("account settings.ini");
inline const QString kSouborHesla = QStringLiteral("password.txt");
inline const QString kSouborPrihlaseni = QStringLiteral("login.txt");

// A run is the first one when "settings.ini" is missing.
bool je_prvni_spusteni(const QString& slozka_dat);

// Reads "settings.ini", "account settings.ini", "password.txt" and "login.txt" into n. On a first run nothing
// is read and the digests stay empty. Returns the reasons for files that exist but cannot be read.
QStringList nacist_globalni_nastaveni(const QString& slozka_dat, TGlobalni_nastaveni& n);

// "settings.ini": both sections erased and written whole, other sections kept. Mode 0600: it may hold the
// SMTP password.
Vysledek_zapisu ulozit_nastaveni(const QString& slozka_dat, const TGlobalni_nastaveni& n);

// "account settings.ini" with its modification time set to the change time of the setting.
struct TNastaveni_uctu {
    bool tykani = false;
    TDatum zmeneno = 0;
};
std::optional<TNastaveni_uctu> nacist_nastaveni_uctu(const QString& slozka_dat, QString* chyba = nullptr);
Vysledek_zapisu ulozit_nastaveni_uctu(const QString& slozka_dat, bool tykani, TDatum zmeneno);

// "password.txt": the first line, empty when the file is missing or empty.
QString nacist_heslo_aplikace(const QString& slozka_dat);
// Whether the password gate applies: "settings.ini" exists and "password.txt" has a non-empty first line.
bool vyzaduje_heslo(const QString& slozka_dat);
// Writes the digest, or deletes the file for an empty one.
Vysledek_zapisu ulozit_heslo_aplikace(const QString& slozka_dat, const QString& otisk);

// "login.txt": e-mail and password digest of the synchronisation account, exactly two lines. Any other number
// of lines restores neither.
struct TPrihlaseni {
    QString email;
    QString otisk;
};
std::optional<TPrihlaseni> nacist_prihlaseni(const QString& slozka_dat);
Vysledek_zapisu ulozit_prihlaseni(const QString& slozka_dat, const TPrihlaseni& p);

} // namespace kal
