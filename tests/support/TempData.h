#pragma once

#include <QByteArray>
#include <QString>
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

private:
    QTemporaryDir m_dir;
};

} // namespace kal::test
