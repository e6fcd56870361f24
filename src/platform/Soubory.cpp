#include "Soubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

TDatum Datum_souboru(const QString& cesta) {
    if (const auto cas = cas_zmeny_souboru(cesta))
        return *cas;
    return zDatumuCasu(QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC));
}

Vysledek_zapisu prejmenovat_soubor(const QString& z, const QString& na) {
    const QByteArray zdroj = QFile::encodeName(z);
    const QByteArray cil = QFile::encodeName(na);
    int vysledek = ::renameat2(AT_FDCWD, zdroj.constData(), AT_FDCWD, cil.constData(), RENAME_NOREPLACE);
    if (vysledek != 0 && errno == EINVAL) {
        // File systems without RENAME_NOREPLACE: a hard link fails on an existing target just the same.
        vysledek = ::link(zdroj.constData(), cil.constData());
        if (vysledek == 0)
            ::unlink(zdroj.constData());
    }
    if (vysledek != 0) {
        const int chyba = errno;
        if (chyba == EEXIST)
            return {QStringLiteral("Soubor %1 nelze přejmenovat na %2, protože takový soubor už existuje.").arg(z, na)};
        return {QStringLiteral("Soubor %1 nelze přejmenovat na %2: %3")
                    .arg(z, na, QString::fromLocal8Bit(std::strerror(chyba)))};
    }
    return {};
}

Vysledek_zapisu smazat_soubor(const QString& cesta) {
    QFile soubor(cesta);
    if (!soubor.exists() || soubor.remove())
        return {};
    return {QStringLiteral("Soubor %1 nelze smazat: %2").arg(cesta, soubor.errorString())};
}

Vysledek_zapisu pripojit_k_souboru(const QString& cesta, const QByteArray& obsah) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Append))
        return {QStringLiteral("Do souboru %1 nelze zapisovat: %2").arg(cesta, soubor.errorString())};
    if (soubor.write(obsah) != obsah.size() || !soubor.flush())
        return {QStringLiteral("Do souboru %1 nelze zapisovat: %2").arg(cesta, soubor.errorString())};
    soubor.close();
    return {};
}

} // namespace kal
