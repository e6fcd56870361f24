#pragma once

#include <QString>

namespace kal {

// The facts a synchronisation service is told about this computer.
struct Tudaje_pocitace {
    QString zakladni_deska;     // product name of the mainboard
    QString procesor;           // model name of the processor
    qint64 velikost_disku = -1; // bytes of the disk holding the system; -1 when unknown
};

// Reads them on Linux below `koren` ("/" normally; a test passes a folder laid out the same way): the board from
// sys/class/dmi/id, the processor from proc/cpuinfo, the disk of `koren` itself from sys/dev/block.
Tudaje_pocitace nacist_udaje_pocitace(const QString& koren = QStringLiteral("/"));

// "pocitac_ID": board, processor and disk size joined by "|", trimmed, no digest.
QString identifikator_pocitace(const Tudaje_pocitace& u);

// "pocitac": the computer's name.
QString jmeno_pocitace();

} // namespace kal
