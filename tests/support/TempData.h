#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kal::test {

// A scratch folder for one test; paths end with '/' like the program's folders.
class TempData final {
public:
    TempData();
    QString cesta() const { return m_dir.path() + u'/'; }
    QString soubor(const QString& relativni) const { return cesta() + relativni; }
    // Writes a file (creating its folders) and returns its path.
    QString zapsat(const QString& relativni, const QByteArray& obsah) const;
    QByteArray cist(const QString& relativni) const;
    // Copies a fixture folder from tests/data into the scratch folder.
    void kopirovat_fixture(const QString& zdroj, const QString& cil = {}) const;

    // Every file and folder below the scratch folder (or one of its subfolders): its bytes and modification
    // time, so a test can tell that an operation changed nothing on disk.
    struct Snimek {
        QMap<QString, QByteArray> obsah;
        QMap<QString, qint64> casy; // modification times in milliseconds since the epoch
        QStringList slozky;
    };
    Snimek snimek(const QString& relativni = {}) const;
    // Sets the modification time of every file below the scratch folder to an old one, so that any write
    // within the same second still shows.
    void zestarit(const QString& relativni = {}) const;

private:
    QTemporaryDir m_dir;
};

// What differs between two snapshots, one line per path ("changed", "new", "missing"); empty when nothing.
QStringList rozdily(const TempData::Snimek& pred, const TempData::Snimek& po);

} // namespace kal::test
