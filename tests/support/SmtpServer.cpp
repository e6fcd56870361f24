/*
 * Builds the outside pieces that mail tests talk to: a set of temporary certificates made by
 * running the openssl tool, a Python SMTP server started as a child process, and a loopback port
 * that accepts connections and drops them. TestovaciCertifikaty writes extension files into its
 * temporary folder and runs openssl for the authority first, then for each certificate the
 * authority signs; the steps are chained with &&, so the first failure leaves platne() false and
 * skips everything after it. TestovaciSMTP learns its port from the child's first line that starts
 * with "PORT ", and later reads back the JSON files and log lines the child writes into its own
 * temporary folder. Odmitajici_port runs its accept loop on a thread that ends once the destructor
 * sets its flag.
 */
#include "SmtpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace kal::test {

namespace {

// Runs openssl in the certificate folder and reports success only when it ends within 60 s, by a
// normal exit, with code 0. A missing tool or a hung run therefore counts as a failure, not a
// crash.
bool openssl(const QString& slozka, const QStringList& argumenty) {
    QProcess p;
    p.setWorkingDirectory(slozka);
    p.start(QStringLiteral("openssl"), argumenty);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Arguments for a new P-256 elliptic-curve key, written without a passphrase (-nodes) to the given
// file name inside the working folder.
QStringList novy_klic(const QString& klic) {
    return {QStringLiteral("-newkey"),
            QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"),
            QStringLiteral("-keyout"),
            klic};
}

} // namespace

// Every openssl call uses relative file names, which resolve inside m_dir because openssl() sets
// it as the working folder.
TestovaciCertifikaty::TestovaciCertifikaty() {
    const QString d = m_dir.path();
    const auto soubor = [&](const char* jmeno, const QByteArray& obsah) {
        QFile f(m_dir.filePath(QString::fromLatin1(jmeno)));
        return f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size();
    };
    m_ok =
        soubor("server.ext", "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                             "extendedKeyUsage=serverAuth\n") &&
        soubor("other.ext", "subjectAltName=DNS:mail.example.org\nbasicConstraints=CA:FALSE\n"
                            "extendedKeyUsage=serverAuth\n") &&
        openssl(d,
                QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + novy_klic(QStringLiteral("ca.key")) +
                    QStringList{QStringLiteral("-out"), QStringLiteral("ca.pem"), QStringLiteral("-days"),
                                QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Kalamarnik test CA"),
                                QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    // For each name, a key and a certificate request are made first; the authority's key then
    // signs the request, with that name's .ext file as the extensions, into <name>.pem.
    for (const char* jmeno : {"server", "other"}) {
        const QString j = QString::fromLatin1(jmeno);
        m_ok = m_ok &&
               openssl(d, QStringList{QStringLiteral("req")} + novy_klic(j + QStringLiteral(".key")) +
                              QStringList{QStringLiteral("-out"), j + QStringLiteral(".csr"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=") + j}) &&
               openssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                           j + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                           QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                           QStringLiteral("-out"), j + QStringLiteral(".pem"), QStringLiteral("-days"),
                           QStringLiteral("2"), QStringLiteral("-extfile"), j + QStringLiteral(".ext")});
    }
    // A self-signed certificate carrying the same names as the server certificate but no signature
    // from the authority, so a client that trusts only ca.pem rejects it.
    m_ok = m_ok && openssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} +
                                  novy_klic(QStringLiteral("self.key")) +
                                  QStringList{QStringLiteral("-out"), QStringLiteral("self.pem"),
                                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                              QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                                              QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
}

// The script named by KAL_SMTP_SERVER is run by python3 and writes its results into m_dir.
// Optional flags are added only when their option is set. A certificate also brings its key, and a
// login also brings its password.
TestovaciSMTP::TestovaciSMTP(const Volby& v) {
    QStringList argumenty{QStringLiteral(KAL_SMTP_SERVER), QStringLiteral("--mode"), v.rezim, QStringLiteral("--out"),
                          m_dir.path()};
    if (!v.certifikat.isEmpty())
        argumenty << QStringLiteral("--cert") << v.certifikat << QStringLiteral("--key") << v.klic;
    if (!v.login.isEmpty())
        argumenty << QStringLiteral("--login") << v.login << QStringLiteral("--password") << v.heslo;
    if (v.odpojit_po_datech)
        argumenty << QStringLiteral("--drop-after-data");
    m_proces.start(QStringLiteral("/usr/bin/python3"), argumenty);
    // Waits up to 30 s for each new chunk of output and stops at the first line announcing the
    // port. For example, "PORT 2525" gives mid(5) = "2525" and port 2525. The loop also stops when
    // the process is no longer running or no more output arrives.
    while (m_proces.waitForReadyRead(30000)) {
        const QByteArray radek = m_proces.readLine().trimmed();
        if (radek.startsWith("PORT ")) {
            m_port = radek.mid(5).toInt();
            break;
        }
        if (m_proces.state() != QProcess::Running)
            break;
    }
    // A port of 0 means the server never announced itself. Its standard error is kept so that a
    // test can show it through chyby().
    if (m_port == 0)
        m_chyby = QString::fromUtf8(m_proces.readAllStandardError());
}

// Closes the child's standard input and then waits up to 10 s for it to end. If it is still
// running after that, it is killed and given 5 s more.
TestovaciSMTP::~TestovaciSMTP() {
    m_proces.closeWriteChannel();
    if (!m_proces.waitForFinished(10000)) {
        m_proces.kill();
        m_proces.waitForFinished(5000);
    }
}

QList<QJsonObject> TestovaciSMTP::zpravy() const {
    // Sorts the names by the number before their first dot, so "10.json" comes after "2.json",
    // which a plain text sort would get wrong. A file that cannot be opened is skipped, and text
    // that is not valid JSON gives an empty object.
    QStringList jmena = QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
    std::sort(jmena.begin(), jmena.end(), [](const QString& a, const QString& b) {
        return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
    });
    QList<QJsonObject> vysledek;
    for (const QString& j : jmena) {
        QFile f(m_dir.filePath(j));
        if (f.open(QIODevice::ReadOnly))
            vysledek.push_back(QJsonDocument::fromJson(f.readAll()).object());
    }
    return vysledek;
}

// The file "log" holds one JSON object per line; blank lines are skipped. When the file is
// missing, the result is an empty list.
QList<QJsonObject> TestovaciSMTP::udalosti() const {
    QList<QJsonObject> vysledek;
    QFile f(m_dir.filePath(QStringLiteral("log")));
    if (!f.open(QIODevice::ReadOnly))
        return vysledek;
    for (const QByteArray& radek : f.readAll().split('\n'))
        if (!radek.trimmed().isEmpty())
            vysledek.push_back(QJsonDocument::fromJson(radek).object());
    return vysledek;
}

// sin_port stays 0 from the zeroed address, so bind lets the kernel pick a free loopback port, and
// getsockname then reads it back. If any of these steps fails, port() stays 0 and no thread is
// started.
Odmitajici_port::Odmitajici_port() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t delka = sizeof a;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 16) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &delka) != 0)
        return;
    m_port = ntohs(a.sin_port);
    // Each poll waits at most 50 ms. The thread therefore notices m_konec soon after the
    // destructor sets it, even when no connection arrives.
    m_vlakno = std::thread([this] {
        while (!m_konec) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                const int s = ::accept(m_fd, nullptr, nullptr);
                if (s >= 0) {
                    ++m_spojeni;
                    ::close(s);
                }
            }
        }
    });
}

// The flag is set and the thread joined before the socket is closed, so the loop never polls or
// accepts on a closed descriptor.
Odmitajici_port::~Odmitajici_port() {
    m_konec = true;
    if (m_vlakno.joinable())
        m_vlakno.join();
    ::close(m_fd);
}

} // namespace kal::test
