/*
 * Collects machine details from a Linux file tree rooted at koren: the board name from DMI, the
 * processor line from cpuinfo, and the size of the whole disk holding that root, found through its
 * device numbers in sysfs. identifikator_pocitace joins the three with '|'. A detail that cannot
 * be read stays empty, or unset for the size.
 */
#include "Pocitac.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kal {

namespace {

QByteArray precist(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // At most 1 MiB is read, and a file that cannot be opened gives empty data, which becomes an
    // empty text for the caller.
    return f.read(1 << 20);
}

QString procesor(const QByteArray& cpuinfo) {
    for (const QByteArray& radek : cpuinfo.split('\n')) {
        const qsizetype dvojtecka = radek.indexOf(':');
        if (dvojtecka < 0)
            continue;
        // x86 names it "model name"; some ARM kernels give only "Processor" or "Hardware".
        const QByteArray klic = radek.left(dvojtecka).trimmed();
        if (klic == "model name" || klic == "Processor" || klic == "Hardware")
            return QString::fromUtf8(radek.mid(dvojtecka + 1)).trimmed();
    }
    return {};
}

// The whole disk a block device belongs to: a partition's own folder has a "partition" file, and its parent
// folder is the disk's.
qint64 velikost_zarizeni(const QString& koren, unsigned hlavni, unsigned vedlejsi) {
    QString slozka = koren + QStringLiteral("sys/dev/block/%1:%2").arg(hlavni).arg(vedlejsi);
    if (!QFileInfo::exists(slozka))
        return -1;
    // The sysfs entry is a link into the device tree; resolving it first lets path() give the
    // disk's own folder for a partition.
    slozka = QFileInfo(slozka).canonicalFilePath();
    if (QFileInfo::exists(slozka + QStringLiteral("/partition")))
        slozka = QFileInfo(slozka).path();
    bool ok = false;
    const qint64 sektoru = precist(slozka + QStringLiteral("/size")).trimmed().toLongLong(&ok);
    // The size file counts 512-byte sectors, so 1000 sectors give 512000 bytes. A size that is
    // unparsable or zero gives -1.
    return ok && sektoru > 0 ? sektoru * 512 : -1;
}

} // namespace

Tudaje_pocitace nacist_udaje_pocitace(const QString& koren) {
    const QString k = koren.endsWith(u'/') ? koren : koren + u'/';
    Tudaje_pocitace u;
    u.zakladni_deska = QString::fromUtf8(precist(k + QStringLiteral("sys/class/dmi/id/board_name"))).trimmed();
    u.procesor = procesor(precist(k + QStringLiteral("proc/cpuinfo")));
    struct stat s {};
    // Devices with major number 0 are not looked up, so velikost_disku is left unset for them.
    if (::stat(QFile::encodeName(k).constData(), &s) == 0 && major(s.st_dev) != 0)
        u.velikost_disku = velikost_zarizeni(k, major(s.st_dev), minor(s.st_dev));
    return u;
}

QString identifikator_pocitace(const Tudaje_pocitace& u) {
    return u.zakladni_deska.trimmed() + u'|' + u.procesor.trimmed() + u'|' + QString::number(u.velikost_disku);
}

QString jmeno_pocitace() {
    return QSysInfo::machineHostName();
}

} // namespace kal
