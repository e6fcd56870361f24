#pragma once

#include <QString>

namespace kal {

// Allows one running instance per user: an exclusive lock on the file "5A0C3E27-94D1-4B6F-A3E8-2D71F0C9B4A6" in
// a folder of the user's own. The kernel drops the lock when the process ends however it ends, so a file left by
// a crashed run is simply locked again by the next start.
class TZamek_instance final {
public:
    static inline const QString nazev = QStringLiteral("5A0C3E27-94D1-4B6F-A3E8-2D71F0C9B4A6");

    // slozka: where the lock file lives; empty = the default folder (see vychozi_slozka).
    explicit TZamek_instance(QString slozka = {});
    ~TZamek_instance();
    TZamek_instance(const TZamek_instance&) = delete;
    TZamek_instance& operator=(const TZamek_instance&) = delete;

    // True when this process now holds the lock (or already held it). False when another instance holds it,
    // and also when the lock file is not a plain file of this user (a link, somebody else's file): it is then
    // neither followed nor written, and chyba() tells why.
    bool ziskat();
    void uvolnit();
    const QString& cesta() const { return m_cesta; }
    // Why the lock could not be taken, when the reason is not another running instance.
    const QString& chyba() const { return m_chyba; }

    // $XDG_RUNTIME_DIR when it is a folder of this user closed to others; otherwise "kalamarnik" in the user's
    // cache folder, made with mode 0700. Empty when no such folder can be had.
    static QString vychozi_slozka();
    // Whether a path is a folder (not a link to one) owned by this user and closed to everybody else.
    static bool vlastni_slozka(const QString& slozka);

private:
    QString m_cesta;
    QString m_chyba;
    int m_fd = -1;
};

} // namespace kal
