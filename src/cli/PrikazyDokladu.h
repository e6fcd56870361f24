#pragma once

#include "model/Enums.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kal {

class TKonzolovy_uzivatel;
class Tdoklady_firmy;
class Tkontext;
class Tpartneri_firem;

// The commands that change documents of an opened company: "pay", "cancel", "receipt", "settle" and "delete".
struct Tvolby_dokladu {
    QString prikaz;
    QStringList faktury; // numbers, in the order given
    Tsmer smer = Tsmer::odchozi;
    std::optional<QString> datum;  // "pay": the date paid as typed
    std::optional<QString> castka; // "pay": the amount paid as typed
    bool nezaplaceno = false;      // "pay --unpaid"
};

// Runs the command as the program's menus would, without the questions (the command line is the answer).
// The program's messages go to out (information) or err; the exit code of kalamarnik-cli.
int Spustit_prikaz_dokladu(Tkontext& kontext, TKonzolovy_uzivatel& uzivatel, Tdoklady_firmy& doklady,
                           Tpartneri_firem& partneri, const Tvolby_dokladu& volby, QTextStream& out, QTextStream& err);

} // namespace kal
