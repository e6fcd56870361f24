#pragma once

#include <QString>
#include <QStringList>

namespace kal {

// The system's print service (CUPS): the scheduler named by the client configuration (CUPS_SERVER, client.conf,
// else the local one).

// Whether a scheduler answers.
bool Je_tiskova_sluzba();
// The scheduler's print queues; empty when there is none or no scheduler answers.
QStringList Seznam_tiskaren();

struct Vysledek_tisku {
    int uloha = 0; // the job's number, 0 when nothing was submitted
    QString chyba; // the scheduler's reason when nothing was submitted
    bool ok() const { return uloha > 0; }
};
// Submits a file as one job to the named queue. The scheduler prints on its own; this does not wait for it.
Vysledek_tisku Vytisknout_soubor(const QString& tiskarna, const QString& cesta, const QString& nazev_ulohy);

} // namespace kal
