#pragma once

#include <QStringList>
#include <QTextStream>

namespace kal {

// "kalamarnik-cli payer DIČ [--legacy] [--url ADRESA]": asks the VAT-payer register whether the payer is
// unreliable and prints "ANO", "NE" or "nenalezen"; exit code 1 when the register could not be asked.
int Zjistit_platce_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err);

// "kalamarnik-cli rates [--date RRRR-MM-DD] [--url ADRESA] [--data SLOŽKA]": fetches the national bank's
// daily list (the one valid on that date), stores it as the program does and prints the rates stored.
int Stahnout_kurzy_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err);

} // namespace kal
