/*
 * Installs a downloaded program file. It refuses a missing or empty download and gives it the
 * executable's permissions, or a default set when there is no executable yet. It then renames it
 * over the executable, returning a message on any failure.
 */
#include "AktualizaceProgramu.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kal {

QString vymenit_program(const QString& stazeny, const QString& spustitelny) {
    const QFileInfo info(stazeny);
    if (!info.isFile() || info.size() == 0)
        return QStringLiteral("Stažený program %1 chybí.").arg(stazeny);
    // The new file must be runnable like the old one.
    const auto prava = QFileInfo(spustitelny).exists()
                           ? QFile::permissions(spustitelny)
                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther;
    // Owner read and execute are added even when the copied permissions lack them, so the result
    // can always be started by its owner.
    if (!QFile::setPermissions(stazeny, prava | QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return QStringLiteral("Staženému programu %1 nelze nastavit práva.").arg(stazeny);
    if (std::rename(QFile::encodeName(stazeny).constData(), QFile::encodeName(spustitelny).constData()) != 0)
        return QStringLiteral("Program %1 nelze nahradit: %2")
            .arg(spustitelny, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

} // namespace kal
