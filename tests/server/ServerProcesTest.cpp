// kalamarnik-server as a user runs it: accounts from the command line, the service over HTTPS.

#include "Hesla.h"

#include "model/AdresySluzeb.h"
#include "online/Aktualizace.h"
#include "online/PotrebneSoubory.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace kal::server {
namespace {

// The server binary and test data paths come from build-time macros.
const QString kServer = QStringLiteral(KAL_SERVER_BIN);
const std::string kCertifikat = KAL_TEST_DATA "/certifikat.pem";
const std::string kKlic = KAL_TEST_DATA "/klic.pem";

// Runs the server once with the given arguments and feeds the bytes to its standard input. Closing
// the write channel gives it end of input, so a command reading a password does not wait forever.
// An exit that is not normal, such as a crash, gives -1 so it cannot be mistaken for an exit code.
int spustit(const QStringList& argumenty, const QByteArray& vstup = {}) {
    QProcess p;
    p.start(kServer, argumenty);
    p.write(vstup);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(ServerProces, AccountsAreManagedFromTheCommandLineAndTheServiceAnswersOverHttps) {
    QTemporaryDir slozka;
    const QString data = slozka.path();
    // The password here has no trailing newline, so the program gets it only at end of input.
    EXPECT_EQ(spustit({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("a@example.cz"),
                       QStringLiteral("--data"), data},
                      "kratk"),
              1); // shorter than six characters: the program would never send it
    ASSERT_EQ(spustit({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("a@example.cz"),
                       QStringLiteral("--data"), data},
                      "dlouhe heslo\n"),
              0);
    // Adding the same account a second time fails whatever the password is.
    EXPECT_EQ(spustit({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("a@example.cz"),
                       QStringLiteral("--data"), data},
                      "jine heslo\n"),
              1); // exists
    ASSERT_EQ(spustit({QStringLiteral("account"), QStringLiteral("grant"), QStringLiteral("a@example.cz"),
                       QStringLiteral("CZ12345678"), QStringLiteral("Alfa"), QStringLiteral("--data"), data}),
              0);
    // Granting a company to an account that was never added fails.
    EXPECT_EQ(spustit({QStringLiteral("account"), QStringLiteral("grant"), QStringLiteral("b@example.cz"),
                       QStringLiteral("CZ1"), QStringLiteral("--data"), data}),
              1);
    EXPECT_EQ(spustit({QStringLiteral("serve"), QStringLiteral("--data"), data}), 2); // neither TLS nor --plain

    QProcess server;
    // Port 0 leaves the choice of port to the system, and the server reports its address as its
    // first output line, which the next lines wait for and read.
    server.start(kServer, {QStringLiteral("serve"), QStringLiteral("--data"), data, QStringLiteral("--port"),
                           QStringLiteral("0"), QStringLiteral("--cert"), QString::fromStdString(kCertifikat),
                           QStringLiteral("--key"), QString::fromStdString(kKlic)});
    ASSERT_TRUE(server.waitForReadyRead(30000));
    const QString adresa = QString::fromUtf8(server.readLine()).trimmed();
    ASSERT_TRUE(adresa.startsWith(QStringLiteral("https://127.0.0.1:"))) << adresa.toStdString();
    const int port = adresa.section(u':', 2).toInt();

    httplib::SSLClient c("127.0.0.1", port);
    // The client trusts only the test certificate, and verification is turned on, so a reply also
    // shows the server presents that certificate.
    c.set_ca_cert_path(kCertifikat.c_str());
    c.enable_server_certificate_verification(true);
    // The form carries the password digest, not the plain password.
    const httplib::MultipartFormDataItems formular{{"email", "a@example.cz", "", ""},
                                                   {"heslo", digest_hesla("dlouhe heslo"), "", ""},
                                                   {"firma", "CZ12345678", "", ""}};
    auto r = c.Post("/ex/externi_prihlaseni.php", formular);
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(nlohmann::json::parse(r->body)["firmy"][0]["ID"], "CZ12345678");

    // The password changed: the old digest no longer logs in, the new one does.
    ASSERT_EQ(spustit({QStringLiteral("account"), QStringLiteral("passwd"), QStringLiteral("a@example.cz"),
                       QStringLiteral("--data"), data},
                      "nove heslo\n"),
              0);
    // "4" is the answer to a wrong password: one failed attempt counted, four left. So the passwd
    // command takes effect without restarting the server.
    EXPECT_EQ(c.Post("/ex/externi_prihlaseni.php", formular)->body, "4");

    // A client that does not trust the certificate gets nothing.
    httplib::SSLClient cizi("127.0.0.1", port);
    // With no usable CA file, verification must fail and the request returns no result.
    cizi.set_ca_cert_path("/nonexistent");
    cizi.enable_server_certificate_verification(true);
    EXPECT_FALSE(cizi.Post("/ex/externi_prihlaseni.php", formular));

    ::kill(static_cast<pid_t>(server.processId()), SIGTERM);
    // The server has to stop on SIGTERM and exit with code 0.
    ASSERT_TRUE(server.waitForFinished(30000));
    EXPECT_EQ(server.exitCode(), 0);
}

// The program with default update hosts asks its synchronisation service: the required files, the version file
// and the new program come over the same verified connection.
TEST(ServerProces, TheProgramUpdatesFromItsSynchronisationService) {
    test::TempData soubory;
    const QByteArray program(200000, 'p');
    // The version file holds a version line and then the SHA-256 hex digest of the served program.
    // The download at the end is checked against this program.
    soubory.zapsat(QStringLiteral("verze/kalamarnik.txt"),
                   "2612311\n" + QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "\n");
    soubory.zapsat(QStringLiteral("aktualizace/kalamarnik.exe"), program);
    const QByteArray tipy = "<tips><tip>Nový tip</tip></tips>";
    soubory.zapsat(QStringLiteral("aktualizace/kalamarnik/tips.xml"), tipy);
    QTemporaryDir data;
    QProcess server;
    server.start(kServer, {QStringLiteral("serve"), QStringLiteral("--data"), data.path(), QStringLiteral("--port"),
                           QStringLiteral("0"), QStringLiteral("--cert"), QString::fromStdString(kCertifikat),
                           QStringLiteral("--key"), QString::fromStdString(kKlic), QStringLiteral("--updates"),
                           soubory.cesta()});
    ASSERT_TRUE(server.waitForReadyRead(30000));
    Tadresy_sluzeb sluzby;
    // The address the server prints becomes the synchronisation address, and with default update
    // hosts the client uses it for updates.
    sluzby.synchronizace = QString::fromUtf8(server.readLine()).trimmed();
    sluzby.synchronizace_certifikat = QString::fromStdString(kCertifikat);

    // A program folder without "tips.xml" gets the service's copy.
    test::TempData slozka;
    // Copies every program data file except "tips.xml", so that file is the one the check has to
    // find missing and fetch.
    for (QDirIterator it(QStringLiteral(KAL_PROGRAM_DATA), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString s = it.next();
        const QString relativni = QDir(QStringLiteral(KAL_PROGRAM_DATA)).relativeFilePath(s);
        if (relativni != QStringLiteral("tips.xml")) {
            QFile f(s);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            slozka.zapsat(relativni, f.readAll());
        }
    }
    test::ScriptedUzivatel uzivatel;
    Tservery_aktualizace servery(sluzby);
    ASSERT_TRUE(Kontrola_potrebnych_souboru(slozka.cesta(), servery, uzivatel))
        << uzivatel.posledni_text().toStdString();
    EXPECT_EQ(slozka.cist(QStringLiteral("tips.xml")), tipy);

    std::optional<Tnova_verze> nova;
    // The running version string is one below the one in the version file, so the check must
    // report a newer version.
    Tkontrola_verze kontrola(QStringLiteral("2612310"), Tservery_aktualizace(sluzby), uzivatel, 5000);
    // The callback only records the offered version. The checks after spustit assume it has
    // finished by the time spustit returns.
    kontrola.hotovo = [&nova](Tkontrola_verze::Stav, const std::optional<Tnova_verze>& n, int) { nova = n; };
    kontrola.spustit();
    EXPECT_EQ(kontrola.stav(), Tkontrola_verze::Stav::novejsi);
    ASSERT_TRUE(nova);

    bool stazeno = false;
    Taktualizace aktualizace(*nova, Tservery_aktualizace(sluzby), slozka.soubor(QStringLiteral("Kalamarnik.tmp")),
                             uzivatel, {5000, 30000});
    // Returning false means the download is never asked to stop.
    aktualizace.konci = [] { return false; };
    aktualizace.hotovo = [&stazeno](bool ok) { stazeno = ok; };
    aktualizace.spustit();
    EXPECT_TRUE(stazeno) << uzivatel.posledni_text().toStdString();
    // The temporary file must hold exactly the bytes the server offered.
    EXPECT_EQ(slozka.cist(QStringLiteral("Kalamarnik.tmp")), program);

    ::kill(static_cast<pid_t>(server.processId()), SIGTERM);
    ASSERT_TRUE(server.waitForFinished(30000));
}

} // namespace
} // namespace kal::server
