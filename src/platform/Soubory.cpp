#include "Soubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kal {

Vysledek_zapisu zapsat_soubor(const QString& cesta, const QByteArray& obsah, std::optional<TDatum> cas_zmeny,
                              bool tajny) {
    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly))
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    if (tajny)
        soubor.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (soubor.write(obsah) != obsah.size()) {
        soubor.cancelWriting();
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    }
    if (!soubor.commit())
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    if (cas_zmeny && !nastavit_cas_zmeny_souboru(cesta, *cas_zmeny))
        return {QStringLiteral("Souboru %1 nelze nastavit čas změny.").arg(cesta)};
    return {};
}

std::optional<TDatum> cas_zmeny_souboru(const QString& cesta) {
    const QFileInfo info(cesta);
    if (!info.exists())
        return std::nullopt;
    QDateTime cas = info.lastModified().toLocalTime();
    cas.setTime(QTime(cas.time().hour(), cas.time().minute(), cas.time().second()));
    return zDatumuCasu(cas);
}

bool nastavit_cas_zmeny_souboru(const QString& cesta, TDatum cas) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return soubor.setFileTime(naDatumCas(cas).toUTC(), QFileDevice::FileModificationTime);
}

bool vytvorit_slozku(const QString& cesta) {
    QDir dir;
    if (dir.exists(cesta))
        return true;
    if (!dir.mkpath(cesta))
        return false;
    QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace kal
