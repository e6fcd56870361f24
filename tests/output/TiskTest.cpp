/*
 * Tests invoice printing and PDF attachment against a real CUPS scheduler that runs for the whole
 * test process on a loopback port, with its configuration in a temporary directory. A singleton
 * starts cupsd on first use and sets CUPS_SERVER so the print client talks to it. Its one queue
 * hands each job to a shell backend, which writes the job as a file in an output directory. Each
 * test's SetUp asserts the scheduler is up, deletes old job files, prepares a company and points
 * the printer setting at the queue. Tests then compare the scripted user's messages and the job
 * files' bytes with what was printed.
 */
#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/PraceSPDF.h"
#include "output/SouboryPDF.h"
#include "platform/TiskovaSluzba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// A free TCP port on the loopback interface.
int volny_port() {
    // Leaving sin_port at zero lets the kernel choose an ephemeral port, which getsockname reads
    // back. The socket is closed so cupsd can bind the port. The result is 0 if bind or
    // getsockname fails.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t delka = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &delka) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// ASSERT_TRUE returns from this void helper on failure, so nothing is written. Permissions are set
// after closing, and only when a non-empty set is given.
void zapsat(const QString& cesta, const QByteArray& obsah, QFile::Permissions prava = {}) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    f.write(obsah);
    f.close();
    if (prava)
        f.setPermissions(prava);
}

// A CUPS scheduler of its own on a private loopback port and configuration, with one raw queue
// "kalamarnik" whose backend writes every job into a file "job-<number>" in vystup(). Shared by the tests of
// this file: the print client reads the scheduler's address once per process.
class Tiskovy_server final {
public:
    // The function-local static is built on the first call and destroyed at program exit, so cupsd
    // is started once and shared by every test.
    static Tiskovy_server& instance() {
        static Tiskovy_server s;
        return s;
    }

    // Stays empty when the scheduler is usable; Tisk::SetUp fails each test with this text
    // otherwise.
    QString chyba;
    QString vystup() const { return m_dir.path() + u"/out"_s; }
    // Sorted by name, so with job files named "job-<number>" their order follows the job numbers.
    QStringList ulohy() const { return QDir(vystup()).entryList(QDir::Files, QDir::Name); }
    // Waits until the scheduler has passed `pocet` jobs to the backend.
    bool pockat_na_ulohy(int pocet) const {
        // Polls every 50 ms for up to 20 s, then waits 200 ms more. This lets a job still being
        // written, or a surplus job, appear before the exact count check. For example, waiting for
        // 2 jobs returns false if a third arrives during those 200 ms.
        const QDeadlineTimer konec(20000);
        while (ulohy().size() < pocet && !konec.hasExpired())
            QThread::msleep(50);
        QThread::msleep(200);
        return ulohy().size() == pocet;
    }
    // Called from SetUp so that each test's job count starts at zero.
    void vymazat_ulohy() const {
        for (const QString& u : ulohy())
            QFile::remove(vystup() + u'/' + u);
    }

    // terminate sends SIGTERM and waits up to 5 s. The members are destroyed only after this body,
    // so the temporary directory outlives the scheduler.
    ~Tiskovy_server() {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
    }

private:
    // On any setup failure chyba is set and construction stops there, leaving the scheduler not
    // running.
    Tiskovy_server() {
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFile::exists(cupsd)) {
            chyba = u"cupsd is not installed (scripts/setup installs it)"_s;
            return;
        }
        const QString d = m_dir.path();
        // These subdirectories are the paths named in cups-files.conf below. ServerBin is bin, so
        // the backend sits in bin/backend and the system daemon helpers are linked in as
        // bin/daemon.
        for (const char* s : {"spool", "tmp", "cache", "state", "log", "bin/backend", "out"})
            QDir().mkpath(d + u'/' + QString::fromLatin1(s));
        QFile::link(u"/usr/lib/cups/daemon"_s, d + u"/bin/daemon"_s);
        // With no arguments, the backend script prints a device discovery line. Otherwise it takes
        // its directory from DEVICE_URI after the "kalsoubor:" prefix, and copies the job from
        // argument 6 or stdin into "job-<job id>".
        const bool root = ::geteuid() == 0;
        // Run as root the scheduler hands a backend to an unprivileged user unless only root may run it.
        zapsat(d + u"/bin/backend/kalsoubor"_s,
               "#!/bin/sh\n"
               "[ $# -eq 0 ] && { echo 'direct kalsoubor \"Unknown\" \"Kalamarnik test\"'; exit 0; }\n"
               "dir=\"${DEVICE_URI#kalsoubor:}\"\n"
               "if [ $# -ge 6 ]; then cat \"$6\" > \"$dir/job-$1\"; else cat > \"$dir/job-$1\"; fi\n",
               root ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther);
        // cupsd listens on loopback only, with browsing off and every location open without
        // authentication.
        const int port = volny_port();
        zapsat(d + u"/cupsd.conf"_s, "Listen 127.0.0.1:" + QByteArray::number(port) +
                                         "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                         "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
        // Paths go into the configuration as local 8-bit file name bytes.
        const QByteArray D = QFile::encodeName(d);
        zapsat(d + u"/cups-files.conf"_s, "ServerRoot " + D + "\nRequestRoot " + D + "/spool\nTempDir " + D +
                                              "/tmp\nCacheDir " + D + "/cache\nStateDir " + D + "/state\nServerBin " +
                                              D + "/bin\nErrorLog " + D + "/log/error_log\nAccessLog " + D +
                                              "/log/access_log\nPageLog " + D + "/log/page_log\n");
        // The queue is declared directly as idle and accepting, with a device URI whose suffix is
        // the output directory the backend writes to.
        zapsat(d + u"/printers.conf"_s, "<Printer kalamarnik>\nState Idle\nAccepting Yes\nDeviceURI kalsoubor:" +
                                            QFile::encodeName(vystup()) + "\n</Printer>\n");
        // Set before the first scheduler query below, because the print client reads the address
        // once per process.
        qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(port));
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -f keeps cupsd in the foreground so QProcess can track and terminate it; -c and -s pass
        // the two configuration files.
        m_cupsd.start(cupsd, {u"-f"_s, u"-c"_s, d + u"/cupsd.conf"_s, u"-s"_s, d + u"/cups-files.conf"_s});
        const QDeadlineTimer konec(20000);
        // Polls every 100 ms until the print service answers, 20 s pass or cupsd exits.
        while (!Je_tiskova_sluzba() && !konec.hasExpired() && m_cupsd.state() != QProcess::NotRunning)
            QThread::msleep(100);
        if (!Je_tiskova_sluzba())
            chyba = u"the test scheduler did not start"_s;
    }

    // QTemporaryDir deletes the directory and its contents when destroyed.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

class Tisk : public ::testing::Test {
protected:
    // The first call to server() starts the scheduler. Clearing jobs before the test keeps job
    // counts per test.
    void SetUp() override {
        ASSERT_TRUE(server().chyba.isEmpty()) << server().chyba.toStdString();
        server().vymazat_ulohy();
        pripravit_firmu(t, data.cesta());
        t.kontext.globalni.printer = u"kalamarnik"_s;
    }
    static Tiskovy_server& server() { return Tiskovy_server::instance(); }

    // Adds an incoming invoice to the context. A non-empty priloha is stored as its PDF at the
    // path Cesta_PDF_faktury gives for an incoming invoice of that number, which the attachment
    // test relies on. An empty one leaves the invoice without a PDF.
    Pfaktura prichozi(const QString& cislo, const QByteArray& priloha) {
        Pfaktura f = nova_faktura(t, Ttyp_dokladu::bezna, false, cislo);
        f->smer = Tsmer::prichozi;
        t.kontext.faktury.push_back(f);
        if (!priloha.isEmpty())
            data.zapsat(u"my companies/CZ12345678/supplier invoices/faktura_"_s + cislo + u".pdf"_s, priloha);
        return f;
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
};

} // namespace

TEST_F(Tisk, ThePrinterListComesFromTheScheduler) {
    EXPECT_TRUE(Seznam_tiskaren().contains(u"kalamarnik"_s));
}

TEST_F(Tisk, ThreeInvoicesWhereTheSecondHasNoPdfGiveTwoJobsAndThePluralMessage) {
    const QByteArray prvni = "%PDF-1.4\n% první příloha\n%%EOF\n";
    const QByteArray treti = "%PDF-1.7\n% třetí příloha\n%%EOF\n";
    const Pfaktury faktury{prichozi(u"P1"_s, prvni), prichozi(u"P2"_s, {}), prichozi(u"P3"_s, treti)};
    // Two of the three invoices have a PDF, so two jobs are sent and the message names P2 as
    // skipped.
    EXPECT_EQ(Vytisknout_fakturu(t.kontext, uzivatel, faktury), 2);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, u"Tisk faktury"_s);
    EXPECT_EQ(uzivatel.zpravy()[0].text, u"Tiskové úkoly byly odeslány na tiskárnu kalamarnik.\n"
                                         u"Bez PDF nebyly vytištěny faktury: P2."_s);
    ASSERT_TRUE(server().pockat_na_ulohy(2)) << server().ulohy().join(u' ').toStdString();
    QStringList vytistene;
    for (const QString& u : server().ulohy()) {
        QFile f(server().vystup() + u'/' + u);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        vytistene << QString::fromUtf8(f.readAll());
    }
    // Both lists are sorted, so the check holds whichever job number each invoice received.
    vytistene.sort();
    QStringList cekane{QString::fromUtf8(prvni), QString::fromUtf8(treti)};
    cekane.sort();
    EXPECT_EQ(vytistene, cekane);
}

TEST_F(Tisk, AnOutgoingInvoiceIsRenderedAndItsPdfPrintedAsOneJob) {
    Pfaktura f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F1"_s);
    pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
    t.kontext.faktury.push_back(f);
    // The outgoing invoice has no PDF yet, so printing renders one first; the job must be
    // byte-identical to that rendered file.
    EXPECT_EQ(Vytisknout_fakturu(t.kontext, uzivatel, {f}), 1);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].text, u"Tiskový úkol byl odeslán na tiskárnu kalamarnik."_s);
    EXPECT_EQ(uzivatel.zpravy()[0].typ, Uzivatel::Typ::informace);
    ASSERT_TRUE(server().pockat_na_ulohy(1));
    QFile pdf(Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, u"F1"_s));
    QFile uloha(server().vystup() + u'/' + server().ulohy().front());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    ASSERT_TRUE(uloha.open(QIODevice::ReadOnly));
    EXPECT_EQ(uloha.readAll(), pdf.readAll());
}

TEST_F(Tisk, SetUpErrorsStopBeforeAnyJob) {
    const Pfaktury faktury{prichozi(u"P1"_s, "%PDF-1.4\n")};
    // With no printer set, printing stops before any job with a single message.
    t.kontext.globalni.printer.clear();
    EXPECT_EQ(Vytisknout_fakturu(t.kontext, uzivatel, faktury), 0);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].text, u"Není nastavena tiskárna."_s);

    // A queue the scheduler does not know: the job is refused and the user told, not a success.
    uzivatel.vymazat();
    t.kontext.globalni.printer = u"neexistuje"_s;
    EXPECT_EQ(Vytisknout_fakturu(t.kontext, uzivatel, faktury), 0);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_TRUE(uzivatel.zpravy()[0].text.startsWith(u"Tisková služba odmítla faktury: P1"_s))
        << uzivatel.zpravy()[0].text.toStdString();
    // Neither attempt reached the backend.
    EXPECT_TRUE(server().ulohy().isEmpty());
}

TEST_F(Tisk, AttachingRefusesAFileThatIsNotAPdfAndKeepsTheOlderAttachment) {
    const Pfaktura f = prichozi(u"P9"_s, "%PDF-1.4\nstará\n");
    const QString cesta = Cesta_PDF_faktury(t.kontext, Tsmer::prichozi, u"P9"_s);
    // The content starts with a PNG signature despite the .pdf name, so the check is on content.
    uzivatel.vybrat(data.zapsat(u"obrazek.pdf"_s, "\x89PNG\r\n"));
    EXPECT_FALSE(Pripojit_PDF(t.kontext, uzivatel, *f));
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].typ, Uzivatel::Typ::chyba);
    QFile stara(cesta);
    ASSERT_TRUE(stara.open(QIODevice::ReadOnly));
    EXPECT_EQ(stara.readAll(), QByteArray("%PDF-1.4\nstará\n"));
    stara.close();

    uzivatel.vymazat();
    uzivatel.vybrat(data.zapsat(u"nova.pdf"_s, "%PDF-1.5\nnová\n"));
    EXPECT_TRUE(Pripojit_PDF(t.kontext, uzivatel, *f));
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
    ASSERT_TRUE(stara.open(QIODevice::ReadOnly));
    EXPECT_EQ(stara.readAll(), QByteArray("%PDF-1.5\nnová\n"));

    // A cancelled dialog attaches nothing.
    EXPECT_FALSE(Pripojit_PDF(t.kontext, uzivatel, *f));
}

TEST_F(Tisk, OpeningRendersAMissingOutgoingPdfAndOpensNothingForAMissingAttachment) {
    Pfaktura f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F2"_s);
    pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
    t.kontext.faktury.push_back(f);
    QStringList otevrene;
    // Records every path instead of opening it, and reports success.
    const Totevirac otevrit = [&](const QString& c) {
        otevrene << c;
        return true;
    };
    // F2 has no PDF yet, so it is rendered and the new file is opened.
    Zobrazit_PDF(t.kontext, uzivatel, *f, false, otevrit);
    ASSERT_EQ(otevrene.size(), 1);
    EXPECT_EQ(otevrene[0], Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, u"F2"_s));
    EXPECT_TRUE(QFile::exists(otevrene[0]));
    // A missing incoming attachment opens nothing and shows no message.
    Zobrazit_PDF(t.kontext, uzivatel, *prichozi(u"P5"_s, {}), false, otevrit);
    EXPECT_EQ(otevrene.size(), 1);
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
}
