/*
 * Gives each test a temporary folder, with file helpers and a way to prove that an operation left
 * the disk untouched. Each path is built by appending a relative path to cesta(), so every helper
 * takes its paths relative to the scratch root. A test takes snimek() before and after an
 * operation and passes both snapshots to rozdily(). Calling zestarit() first moves every file's
 * time into the past, so even a rewrite with identical bytes shows up as a changed time.
 */
#include "TempData.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kal::test {

TempData::TempData() = default;

// mkpath creates any missing parent folders first, so a nested path such as "a/b/c.xml" works in
// an empty scratch folder. A failed open or write is not reported, and the path is returned in
// every case.
QString TempData::zapsat(const QString& relativni, const QByteArray& obsah) const {
    const QString c = soubor(relativni);
    QDir().mkpath(QFileInfo(c).path());
    QFile f(c);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(obsah);
    return c;
}

// Returns empty bytes when the file cannot be opened, the same result as for an empty file.
QByteArray TempData::cist(const QString& relativni) const {
    QFile f(soubor(relativni));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies every file, hidden ones included, from every subfolder. cil is joined directly to each
// file's path relative to zdroj. For example, with cil "x/", the file zdroj/"my companies/a.xml"
// becomes "x/my companies/a.xml" below the scratch folder, so a non-empty cil needs its trailing
// '/'.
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

// Keys are relative to the scratch root even when only a subfolder is walked, so snapshots of
// different depths use the same names. A file that cannot be read is stored as a fixed marker
// text, so it still counts as present.
TempData::Snimek TempData::snimek(const QString& relativni) const {
    Snimek s;
    const QDir koren(cesta());
    QDirIterator it(soubor(relativni), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        const QFileInfo info(c);
        const QString jmeno = koren.relativeFilePath(c);
        if (info.isDir()) {
            s.slozky << jmeno;
            continue;
        }
        QFile f(c);
        s.obsah.insert(jmeno, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nečitelný>"));
        s.casy.insert(jmeno, info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted so that two walks of the same tree give equal lists, whatever order the iterator
    // returned.
    s.slozky.sort();
    return s;
}

// A fixed UTC time well in the past. Files only: folder times are left as they are.
void TempData::zestarit(const QString& relativni) const {
    const QDateTime stary(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QDirIterator it(soubor(relativni), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // setFileTime works on an open file, so each file is opened read-write. Files that cannot
        // be opened keep their time.
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(stary, QFileDevice::FileModificationTime);
    }
}

// Each file gives at most one line. A content change is checked before a time change, so a
// rewritten file with new bytes reports only "changed". A file with the same bytes but a new time
// reports "time changed".
QStringList rozdily(const TempData::Snimek& pred, const TempData::Snimek& po) {
    QStringList r;
    for (auto it = pred.obsah.begin(); it != pred.obsah.end(); ++it) {
        if (!po.obsah.contains(it.key()))
            r << QStringLiteral("missing ") + it.key();
        else if (po.obsah.value(it.key()) != it.value())
            r << QStringLiteral("changed ") + it.key();
        else if (po.casy.value(it.key()) != pred.casy.value(it.key()))
            r << QStringLiteral("time changed ") + it.key();
    }
    for (auto it = po.obsah.begin(); it != po.obsah.end(); ++it) {
        if (!pred.obsah.contains(it.key()))
            r << QStringLiteral("new ") + it.key();
    }
    for (const QString& s : pred.slozky) {
        if (!po.slozky.contains(s))
            r << QStringLiteral("missing folder ") + s;
    }
    for (const QString& s : po.slozky) {
        if (!pred.slozky.contains(s))
            r << QStringLiteral("new folder ") + s;
    }
    return r;
}

} // namespace kal::test
