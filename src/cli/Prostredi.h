#pragma once

#include "KonzolovyUzivatel.h"

#include "model/Kontext.h"
#include "storage/MojeFirmy.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kal {

// The data folder a command works on: the one given, else the one the program uses; absolute, ending in '/'.
// Nothing when it does not exist (the reason goes to `err`).
std::optional<QString> slozka_dat_prikazu(const QString& zadana, QTextStream& err);

// A message on one line, as the commands print them.
QString jeden_radek(QString text);

// The data folder and everything the desktop program loads before it opens a company.
class Prostredi final {
public:
    // The commands only read the data folder (pdf writes its PDF and nothing else): companies open without
    // correcting anything on disk.
    // `firma` is the company the command opens; empty for every own company in turn.
    Prostredi(const QString& slozka_dat, const QString& firma);

    // Opens a company as the desktop program does; the files that failed and the other error messages.
    QStringList otevrit(const QString& ID);

    Tkontext kontext;
    TKonzolovy_uzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy slozka{kontext, uzivatel, partneri, &doklady};
    QStringList chyby_startu;
    TSeznam_mojich_firem seznam;
};

// `check`: opens every own company and prints every file that cannot be read; the exit code.
int zkontrolovat(Prostredi& p, QTextStream& out);

} // namespace kal
