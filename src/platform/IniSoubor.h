#pragma once

#include "Soubory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kal {

// An INI file as the Windows profile functions see it: named sections, section and key names matched without
// regard to letter case, values trimmed. Read as UTF-8 when the file has a byte-order mark, else as
// Windows-1250; written as Windows-1250 when every character fits, else as UTF-8 with a mark, so no character
// is ever lost.
class TIniSoubor final {
public:
    TIniSoubor() = default;
    explicit TIniSoubor(QString cesta);

    // Reads the file; a missing file gives an empty one. False only when the file exists but cannot be read.
    bool nacist();
    void nacist_text(const QString& text);
    Vysledek_zapisu ulozit(bool tajny = false) const;
    QString text() const;

    const QString& cesta() const { return m_cesta; }

    bool ma_sekci(const QString& sekce) const;
    bool ma_klic(const QString& sekce, const QString& klic) const;
    QStringList sekce() const;
    QStringList klice(const QString& sekce) const;

    QString cist(const QString& sekce, const QString& klic, const QString& vychozi = {}) const;
    int cist_cislo(const QString& sekce, const QString& klic, int vychozi = 0) const;
    bool cist_bool(const QString& sekce, const QString& klic, bool vychozi = false) const;

    void zapsat(const QString& sekce, const QString& klic, const QString& hodnota);
    void zapsat_cislo(const QString& sekce, const QString& klic, int hodnota);
    void zapsat_bool(const QString& sekce, const QString& klic, bool hodnota);
    void smazat_klic(const QString& sekce, const QString& klic);
    void smazat_sekci(const QString& sekce);

private:
    struct Sekce {
        QString nazev;
        QList<std::pair<QString, QString>> hodnoty;
    };
    const Sekce* najdi(const QString& sekce) const;
    Sekce& ziskat(const QString& sekce);

    QString m_cesta;
    QList<Sekce> m_sekce;
};

} // namespace kal
