#pragma once

#include <QString>

namespace kal {

// Allows one running instance per user: an exclusive lock on the file "5A0C3E27-94D1-4B6F-A3E8-2D71F0C9B4A6" in
// the user's runtime folder. The kernel drops the lock when the process ends however it ends, so a file left by
// a crashed run is simply locked again by the next start.
class TZamek_instance final {
public:
    static inline const QString nazev = QStringLiteral("5A0C3E27-94D1-4B6F-A3E8-2D71F0C9B4A6");

    // slozka: where the lock file lives; empty = $XDG_RUNTIME_DIR, else a private folder in the temp folder.
    explicit TZamek_instance(QString slozka = {});
    ~TZamek_instance();
    TZamek_instance(const TZamek_instance&) = delete;
    TZamek_instance& operator=(const TZamek_instance&) = delete;

    // True when this process now holds the lock (or already held it).
    bool ziskat();
    void uvolnit();
    const QString& cesta() const { return m_cesta; }

    static QString vychozi_slozka();

private:
    QString m_cesta;
    int m_fd = -1;
};

} // namespace kal
