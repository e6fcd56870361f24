// A computer's first synchronisation of a large company through the real program, end to end: kalamarnik-server
// on 127.0.0.1 (HTTPS with the test certificate), computer A sends a generated company with `kalamarnik-cli sync`,
// then a new computer B, holding only the own company, fetches everything with `kalamarnik-cli sync`. B's run is
// repeated on fresh folders and timed as whole processes (start, login, check, download, every file written); the
// median and the spread are printed, and B's invoices are compared with A's through `kalamarnik-cli show`.
//
//   prvni_synchronizace [--invoices 2000] [--items 5] [--receipts 0] [--partners 200] [--runs 5] [--keep DIR]
//
// --keep DIR works in DIR (empty or new) and leaves the service's data, A and the last B there, for a profiler.

#include "GeneratorFirmy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

const QString kEmail = QStringLiteral("zatez@example.cz");
// The test certificate and key come from a folder fixed at build time by KAL_SERVER_TEST_DATA. The
// same certificate is given to each computer as its trusted CA.
const QString kCertifikat = QStringLiteral(KAL_SERVER_TEST_DATA "/certifikat.pem");
const QString kKlic = QStringLiteral(KAL_SERVER_TEST_DATA "/klic.pem");

struct Vysledek {
    // Set to -1 when the program crashed or was killed rather than exiting normally.
    int kod = -1;
    QByteArray vystup;
};

// Sends vstup on standard input and closes it, so a program reading a password sees the end of
// input. It waits up to ten minutes and returns standard output followed by standard error.
Vysledek spustit(const QString& program, const QStringList& argumenty, const QByteArray& vstup = {}) {
    QProcess p;
    p.start(program, argumenty);
    p.write(vstup);
    p.closeWriteChannel();
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput() + p.readAllStandardError()};
}

// A data folder that talks to the service with its certificate and holds the account.
bool pripravit_pocitac(const QString& cli, const QString& slozka) {
    QDir().mkpath(slozka);
    QFile ini(slozka + QStringLiteral("/settings.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // settings.ini points the computer at the test certificate before login, and login reads the
    // password from standard input.
    ini.write("[Online services]\nsynchronization_CA=" + kCertifikat.toUtf8() + "\n");
    ini.close();
    return spustit(cli, {QStringLiteral("login"), kEmail, QStringLiteral("--data"), slozka}, "zatezove heslo\n").kod ==
           0;
}

// Lists the own company's invoice files in both direction folders as "direction|number" keys,
// sorted so that two computers' lists compare regardless of directory order. For example,
// "faktura_202400037.xml" in "customer invoices" becomes "customer|202400037": left(8) keeps the
// direction word, mid(8) drops "faktura_" and chopped(4) drops ".xml".
QStringList faktury(const QString& slozka) {
    QStringList cisla;
    for (const char* smer : {"customer invoices", "supplier invoices"}) {
        QDirIterator it(slozka + QStringLiteral("/my companies/") + kal::bench::kIDFirmy + u'/' + QLatin1String(smer),
                        {QStringLiteral("faktura_*.xml")}, QDir::Files);
        while (it.hasNext()) {
            it.next();
            cisla << QLatin1String(smer).left(8) + u'|' + it.fileName().mid(8).chopped(4);
        }
    }
    cisla.sort();
    return cisla;
}

double percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    // The index is p times the count, capped at the last. Of 5 times, p = 0.5 picks the third, p =
    // 1.0 the fifth and p = 0 the first; an empty list gives 0.
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Fields in declaration order: 2000 invoices, 5 items, no receipts, 200 partners.
    kal::bench::Velikost_firmy velikost{2000, 5, 0, 200};
    int behu = 5;
    QString ponechat;
    const QStringList a = app.arguments();
    // Options come in name and value pairs. A value that isn't a number reads as 0, and the run
    // count is kept at one or more.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        const int n = a[i + 1].toInt();
        if (a[i] == QStringLiteral("--keep"))
            ponechat = a[i + 1];
        if (a[i] == QStringLiteral("--invoices"))
            velikost.faktur = n;
        else if (a[i] == QStringLiteral("--items"))
            velikost.polozek = n;
        else if (a[i] == QStringLiteral("--receipts"))
            velikost.pokladnich_dokladu = n;
        else if (a[i] == QStringLiteral("--partners"))
            velikost.partneru = n;
        else if (a[i] == QStringLiteral("--runs"))
            behu = std::max(1, n);
    }
    // The server and command-line programs are taken from this program's own folder.
    const QString bin = QCoreApplication::applicationDirPath();
    const QString server = bin + QStringLiteral("/kalamarnik-server");
    const QString cli = bin + QStringLiteral("/kalamarnik-cli");

    QTemporaryDir docasna;
    const QDir slozka(ponechat.isEmpty() ? docasna.path() : ponechat);
    const QString data_sluzby = slozka.filePath(QStringLiteral("sluzba"));
    // The account is made and granted the own company before the service starts. Both commands
    // read the password from standard input.
    if (spustit(server,
                {QStringLiteral("account"), QStringLiteral("add"), kEmail, QStringLiteral("--data"), data_sluzby},
                "zatezove heslo\n")
                .kod != 0 ||
        spustit(server, {QStringLiteral("account"), QStringLiteral("grant"), kEmail, kal::bench::kIDFirmy,
                         QStringLiteral("--data"), data_sluzby})
                .kod != 0) {
        std::fprintf(stderr, "the service's account could not be made\n");
        return 2;
    }
    QProcess sluzba;
    // Port 0 lets the service pick a free port, and its first line of output is read as the
    // address the clients use.
    sluzba.start(server, {QStringLiteral("serve"), QStringLiteral("--data"), data_sluzby, QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--cert"), kCertifikat, QStringLiteral("--key"), kKlic});
    // If there is no output within 30 seconds, the run ends with exit code 2.
    if (!sluzba.waitForReadyRead(30000))
        return 2;
    const QString adresa = QString::fromUtf8(sluzba.readLine()).trimmed();
    const auto synchronizovat = [&](const QString& data) {
        return spustit(cli, {QStringLiteral("sync"), QStringLiteral("--company"), kal::bench::kIDFirmy,
                             QStringLiteral("--url"), adresa, QStringLiteral("--data"), data});
    };

    const QString A = slozka.filePath(QStringLiteral("A"));
    kal::bench::generovat_firmu(A + u'/', velikost);
    if (!pripravit_pocitac(cli, A))
        return 2;
    QElapsedTimer t;
    t.start();
    const Vysledek nahrani = synchronizovat(A);
    const double nahrani_s = static_cast<double>(t.elapsed()) / 1000;
    if (nahrani.kod != 0) {
        std::fprintf(stderr, "A's run failed:\n%s\n", nahrani.vystup.constData());
        return 1;
    }
    // A's invoice list is the reference that every B is compared with.
    const QStringList cisla_A = faktury(A);

    std::vector<double> casy;
    int rozdilnych = 0;
    for (int beh = 0; beh < behu; ++beh) {
        const QString B = slozka.filePath(QStringLiteral("B%1").arg(beh));
        const QString firma = QStringLiteral("/my companies/") + kal::bench::kIDFirmy;
        // Each run uses a fresh folder, B0, B1 and so on, holding only a copy of the own company's
        // file, so B starts as a new computer.
        QDir().mkpath(B + firma);
        if (!QFile::copy(A + firma + QStringLiteral("/my_company.xml"),
                         B + firma + QStringLiteral("/my_company.xml")) ||
            !pripravit_pocitac(cli, B))
            return 2;
        // Only the sync is timed; preparing B is left out.
        t.restart();
        const Vysledek r = synchronizovat(B);
        casy.push_back(static_cast<double>(t.elapsed()) / 1000);
        if (r.kod != 0) {
            std::fprintf(stderr, "B's run failed:\n%s\n", r.vystup.constData());
            return 1;
        }
        // A run whose list differs from A's adds one. Below, each sampled invoice whose show
        // output differs adds one more.
        if (faktury(B) != cisla_A)
            ++rozdilnych;
        // On the first run, every two-hundredth invoice as both computers show it.
        for (qsizetype i = 0; beh == 0 && i < cisla_A.size(); i += 200) {
            // Each key is split back into direction and number for the show command's --direction
            // and --invoice.
            const QStringList cast = cisla_A[i].split(u'|');
            const QStringList show = {QStringLiteral("show"),
                                      QStringLiteral("--company"),
                                      kal::bench::kIDFirmy,
                                      QStringLiteral("--invoice"),
                                      cast[1],
                                      QStringLiteral("--direction"),
                                      cast[0]};
            if (spustit(cli, show + QStringList{QStringLiteral("--data"), A}).vystup !=
                spustit(cli, show + QStringList{QStringLiteral("--data"), B}).vystup) {
                ++rozdilnych;
                std::fprintf(stderr, "invoice %s differs\n", qPrintable(cisla_A[i]));
            }
        }
        // Each B is removed after its run, except the last one when --keep is given.
        if (ponechat.isEmpty() || beh + 1 < behu)
            QDir(B).removeRecursively();
    }
    ::kill(static_cast<pid_t>(sluzba.processId()), SIGTERM);
    // The service has been sent SIGTERM and gets 30 seconds to exit.
    sluzba.waitForFinished(30000);

    std::printf("company of %d invoices (%d items each), %d partners, %d cash receipts\n", velikost.faktur,
                velikost.polozek, velikost.partneru, velikost.pokladnich_dokladu);
    std::printf("A's first run (sends everything): %.2f s\n", nahrani_s);
    // The median, fastest and slowest are percentiles 0.5, 0 and 1 of B's times.
    std::printf("B's first run (fetches everything), %d runs: median %.2f s, fastest %.2f s, slowest %.2f s\n", behu,
                percentil(casy, 0.5), percentil(casy, 0.0), percentil(casy, 1.0));
    std::printf("runs whose invoices differ from A's: %d\n", rozdilnych);
    // Any difference makes the exit code 1.
    return rozdilnych ? 1 : 0;
}
