#include "TempData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kal::test {

TempData::TempData() = default;

QString TempData::zapsat(const QString& relativni, const QByteArray& obsah) const {
    const QString c = soubor(relativni);
    QDir().mkpath(QFileInfo(c).path());
    QFile f(c);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(obsah);
    return c;
}

QByteArray TempData::cist(const QString& relativni) const {
    QFile f(soubor(relativni));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempData::kopirovat_fixture(const QString& zdroj, const QString& cil) const {
    const QDir z(zdroj);
    QDirIterator it(zdroj, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString s = it.next();
        QFile f(s);
        if (f.open(QIODevice::ReadOnly))
            zapsat(cil + z.relativeFilePath(s), f.readAll());
    }
}

} // namespace kal::test
