#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace kal::test {

// Certificates made for one test run: an authority with a server certificate for localhost and 127.0.0.1
// signed by it, a self-signed certificate for localhost, and one for another host name signed by the
// authority. Made with the openssl tool.
class TestovaciCertifikaty final {
public:
    TestovaciCertifikaty();
    bool platne() const { return m_ok; }
    QString ca() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString certifikat() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString klic() const { return m_dir.filePath(QStringLiteral("server.key")); }
    QString vlastni_certifikat() const { return m_dir.filePath(QStringLiteral("self.pem")); }
    QString vlastni_klic() const { return m_dir.filePath(QStringLiteral("self.key")); }
    QString cizi_certifikat() const { return m_dir.filePath(QStringLiteral("other.pem")); }
    QString cizi_klic() const { return m_dir.filePath(QStringLiteral("other.key")); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// A real SMTP server (Debian's aiosmtpd under /usr/bin/python3) on 127.0.0.1 and a port of its own. Every
// message it accepts is parsed with Python's email package; zpravy() gives what it found, udalosti() every
// command that reached it.
class TestovaciSMTP final {
public:
    struct Volby {
        QString rezim = QStringLiteral("tls"); // "tls", "starttls" or "plain"
        QString certifikat;
        QString klic;
        QString login;
        QString heslo;
        bool odpojit_po_datech = false; // drops the connection right after accepting a message
    };
    explicit TestovaciSMTP(const Volby& volby);
    ~TestovaciSMTP();

    int port() const { return m_port; }
    QList<QJsonObject> zpravy() const;
    QList<QJsonObject> udalosti() const;
    QString chyby() const { return m_chyby; }

private:
    QTemporaryDir m_dir;
    QProcess m_proces;
    int m_port = 0;
    QString m_chyby;
};

// A port on 127.0.0.1 that takes every connection and closes it at once, counting them.
class Odmitajici_port final {
public:
    Odmitajici_port();
    ~Odmitajici_port();
    int port() const { return m_port; }
    int spojeni() const { return m_spojeni; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_konec{false};
    std::atomic<int> m_spojeni{0};
    std::thread m_vlakno;
};

} // namespace kal::test
