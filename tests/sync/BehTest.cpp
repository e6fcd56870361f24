// Whole synchronisation runs between computers with separate data folders and one kalamarnik-server on
// 127.0.0.1, through the real workers on their own threads.

#include "Prostrednik.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"
#include "UlozisteSQLite.h"

#include "model/Kontext.h"
#include "online/UlohaSite.h"
#include "platform/Otisk.h"
#include "platform/Soubory.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/MazaniDokladu.h"
#include "storage/MojeFirmy.h"
#include "storage/PartneriFirem.h"
#include "storage/ReferencniData.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "sync/Synchronizace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace kal;
using kal::test::ScriptedUzivatel;
using kal::test::TempData;

namespace {

// The company, account and password shared by the service and every computer in these tests. The
// certificate is the one the service serves and the computers trust.
const QString kFirma = QStringLiteral("CZ12345678");
const QString kEmail = QStringLiteral("a@example.cz");
const QString kHeslo = QStringLiteral("tajne heslo");
const QString kCertifikat = QStringLiteral(KAL_SERVER_DATA "/certifikat.pem");

// One QCoreApplication for the whole test binary. argc and argv are static because Qt keeps
// references to them for the application's lifetime.
void aplikace() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char jmeno[] = "test_sync";
    static char* argv[] = {jmeno, nullptr};
    static QCoreApplication app(argc, argv);
}

// kalamarnik-server on a free port of 127.0.0.1, with one account that may synchronise the company.
class Sluzba final {
public:
    // The account is created and given the company through the same data folder before the service
    // starts. The password is sent on standard input, ended by a newline.
    Sluzba() {
        EXPECT_EQ(spravovat({QStringLiteral("add"), kEmail}, kHeslo.toUtf8() + '\n'), 0);
        EXPECT_EQ(spravovat({QStringLiteral("grant"), kEmail, kFirma, QStringLiteral("Kalamář")}), 0);
        spustit();
    }
    ~Sluzba() { zastavit(); }

    void spustit() {
        // The same port after a restart, so the computers keep their address.
        const QString port = m_adresa.isEmpty() ? QStringLiteral("0") : m_adresa.section(u':', 2);
        m_server.start(QStringLiteral(KAL_SERVER_BIN),
                       {QStringLiteral("serve"), QStringLiteral("--data"), m_data.path(), QStringLiteral("--port"),
                        port, QStringLiteral("--cert"), kCertifikat, QStringLiteral("--key"),
                        QStringLiteral(KAL_SERVER_DATA "/klic.pem")});
        // The first line the service prints is its address. m_pid is stored atomically so that
        // zabit() can read it from another thread.
        EXPECT_TRUE(m_server.waitForReadyRead(30000));
        m_pid = static_cast<pid_t>(m_server.processId());
        const QString radek = QString::fromUtf8(m_server.readLine()).trimmed();
        EXPECT_TRUE(radek.startsWith(QStringLiteral("https://127.0.0.1:"))) << radek.toStdString();
        // Only the first address is kept. A restart passes the same port, so the address stays the
        // same anyway.
        if (m_adresa.isEmpty())
            m_adresa = radek;
    }
    void zastavit() {
        // Returns at once when the service is not running, so the destructor is harmless after a
        // test has already stopped or killed it.
        if (m_server.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_server.processId()), SIGTERM);
        m_server.waitForFinished(30000);
    }
    // SIGKILL from any thread, returning once the process has died: its sockets are closed, and whatever it had
    // not committed is lost as in a crash.
    bool zabit() {
        // The pidfd is opened before the signal, so the wait below refers to this process. It
        // becomes readable once the process has ended. The result is true only if that happens
        // within 30 s. QProcess itself is not touched here, because this may run outside the
        // test's thread.
        const pid_t pid = m_pid.load();
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (fd < 0 || ::kill(pid, SIGKILL) != 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const bool mrtvy = ::poll(&p, 1, 30000) == 1;
        ::close(fd);
        return mrtvy;
    }
    // After zabit(), on the test's thread: the process is collected, so it can be started again.
    void pockat_na_konec() {
        // A process killed by SIGKILL is reported by QProcess as a crash.
        if (m_server.state() != QProcess::NotRunning)
            m_server.waitForFinished(30000);
        EXPECT_EQ(m_server.state(), QProcess::NotRunning);
        EXPECT_EQ(m_server.exitStatus(), QProcess::CrashExit);
    }
    int port() const { return m_adresa.section(u':', 2).toInt(); }
    // What the service has stored for the company, read beside the running process as another SQLite reader.
    std::optional<server::Tradek> zaznam(const char* rodina, const char* smer, const QString& klic) const {
        // Opens the service's database file beside the running process. rodina, smer and klic
        // select one stored row, for example "faktury", "customer" and "2024002".
        server::TUloziste_SQLite uloziste((m_data.path() + QStringLiteral("/kalamarnik.sqlite")).toStdString());
        return uloziste.radek(kFirma.toStdString(), rodina, smer, klic.toStdString());
    }

    // Runs "account ... --data <folder>". Standard input is written and then closed, so a command
    // that reads a password sees the end of input. The exit code is returned after waiting up to
    // 60 s.
    int spravovat(QStringList argumenty, const QByteArray& vstup = {}) const {
        QProcess p;
        argumenty.prepend(QStringLiteral("account"));
        argumenty << QStringLiteral("--data") << m_data.path();
        p.start(QStringLiteral(KAL_SERVER_BIN), argumenty);
        p.write(vstup);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return p.exitCode();
    }
    const QString& adresa() const { return m_adresa; }

private:
    QTemporaryDir m_data;
    QProcess m_server;
    std::atomic<pid_t> m_pid{0};
    QString m_adresa;
};

// One computer: a data folder, the company open as the program opens it, and its synchronisation.
struct Pocitac {
    // With s_daty, the whole "ok" fixture is copied. Without it, only my_company.xml is copied,
    // and everything else must arrive through synchronisation.
    explicit Pocitac(const QString& adresa, bool s_daty) {
        aplikace();
        if (s_daty) {
            data.kopirovat_fixture(QStringLiteral(KAL_CLI_DATA "/ok"));
        } else {
            // Only the own company: everything else comes from the service.
            const QString firma = QStringLiteral("my companies/CZ12345678/my_company.xml");
            QFile f(QStringLiteral(KAL_CLI_DATA "/ok/") + firma);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            data.zapsat(firma, f.readAll());
        }
        kontext.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA "/");
        kontext.slozka_dat = data.cesta();
        // Reference data are read from the program folder, and the returned list of errors is
        // expected to be empty.
        EXPECT_TRUE(nacist_referencni_data(kontext).isEmpty());
        nacist_globalni_nastaveni(kontext.slozka_dat, kontext.globalni);
        kontext.globalni.ucet_email = kEmail;
        // The account password is stored as its SHA512 digest, as the program keeps it.
        kontext.globalni.ucet_heslo = SHA512(kHeslo);
        otevrit();
        sync.adresa = adresa;
        sync.certifikat = kCertifikat;
        // Every Pocitac gets the same computer name and ID. The computers differ only in their
        // data folder.
        sync.pocitac = QStringLiteral("pocitac");
        sync.pocitac_ID = QStringLiteral("deska|procesor|1");
    }

    // Loads the own companies, then the company's partners, then the company itself. The steps run
    // in this order because slozka depends on partneri.
    void otevrit() {
        kontext.moje_firmy = nacist_moje_firmy(kontext.slozka_dat, kontext.jazyk(QStringLiteral("cs")).get()).firmy;
        Tchyby_souboru chyby;
        partneri.Nacist_firmy(chyby);
        EXPECT_TRUE(chyby.empty());
        chyby = slozka.Nacist_moji_firmu(kFirma);
        // gtest evaluates the streamed text only when the check fails, that is, when chyby is not
        // empty, so front() is not called on an empty list.
        EXPECT_TRUE(chyby.empty()) << chyby.front().text().toStdString();
    }

    // One run, waited for as the window waits for it; true when it went through.
    bool synchronizovat() {
        // Returns false when the run cannot even start. Otherwise the event loop is pumped in 20
        // ms slices until the run and all workers have finished, for at most 60 s.
        if (!sync.Synchronizovat(false))
            return false;
        const QDeadlineTimer limit(60000);
        while ((sync.probiha() || pracovnici.bezi() > 0) && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(sync.probiha());
        return sync.uspesny_beh();
    }

    // What `kalamarnik-cli show` prints for an invoice, or its error.
    QString show(const QString& cislo, const QString& smer = QStringLiteral("customer")) const {
        return cli({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"), cislo,
                    QStringLiteral("--direction"), smer});
    }
    QString show_dokladu(const QString& cislo) const {
        return cli({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"), cislo,
                    QStringLiteral("--direction"), QStringLiteral("in")});
    }
    QString cli(QStringList argumenty) const {
        argumenty << QStringLiteral("--data") << data.cesta();
        QProcess p;
        p.start(QStringLiteral(KAL_CLI), argumenty);
        p.waitForFinished(60000);
        // Standard error is appended to the output, so a comparison between two computers also
        // covers error text.
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // Looks up an outgoing invoice by number. The result tests as false when no such invoice is
    // open.
    Pfaktura faktura(const QString& cislo) { return kontext.faktura(Tsmer::odchozi, cislo); }
    QString soubor_firmy(const QString& relativni) const {
        return data.soubor(QStringLiteral("my companies/CZ12345678/") + relativni);
    }

    // Members are built in this order: partneri needs kontext, uzivatel and doklady; slozka needs
    // partneri; and sync needs all of them. Reordering these members would pass references to
    // objects not yet built.
    TempData data;
    Tkontext kontext;
    ScriptedUzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy slozka{kontext, uzivatel, partneri, &doklady};
    TPracovnici pracovnici;
    TSynchronizace sync{kontext, uzivatel, partneri, slozka, &pracovnici};
};

// Change times are whole seconds: the later change must fall in a later second.
void dalsi_sekunda() {
    // 1100 ms instead of 1000 guarantees that the next change falls in a later whole second.
    QThread::msleep(1100);
}

TEST(Synchronizace, TwoComputersConvergeThroughTheService) {
    Sluzba sluzba;
    Pocitac A(sluzba.adresa(), true);
    // A's settings, a logo and a second invoice, all changed now.
    A.kontext.nastaveni.telefon = QStringLiteral("+420 777 000 111");
    A.kontext.nastaveni.doba_splatnosti = 21;
    // The logo is written straight to disk; the settings and the invoice change only in memory
    // before the run.
    A.data.zapsat(QStringLiteral("my companies/CZ12345678/logo.png"), "\x89PNG obrazek");
    {
        // A copy of 2024001 with a new number and variable symbol, dated now, so it counts as a
        // fresh change.
        auto druha = std::make_shared<Tfaktura>();
        druha->Assign(*A.faktura(QStringLiteral("2024001")));
        druha->cislo = QStringLiteral("2024002");
        druha->VS = QStringLiteral("2024002");
        druha->datum = ted();
        A.kontext.faktury.push_back(druha);
    }
    ASSERT_TRUE(A.synchronizovat()) << A.sync.protokol().join(u'\n').toStdString();

    // B starts with only its own company. Everything it shows below (both invoices, supplier
    // invoice P-7, receipt PP1, settings, logo and partner) must have come from the service.
    Pocitac B(sluzba.adresa(), false);
    ASSERT_TRUE(B.synchronizovat()) << B.sync.protokol().join(u'\n').toStdString();
    for (const QString& cislo : {QStringLiteral("2024001"), QStringLiteral("2024002")}) {
        EXPECT_TRUE(B.show(cislo).contains(cislo)) << B.show(cislo).toStdString();
        EXPECT_EQ(B.show(cislo), A.show(cislo));
    }
    EXPECT_EQ(B.show(QStringLiteral("P-7"), QStringLiteral("supplier")),
              A.show(QStringLiteral("P-7"), QStringLiteral("supplier")));
    EXPECT_EQ(B.show_dokladu(QStringLiteral("PP1")), A.show_dokladu(QStringLiteral("PP1")));
    EXPECT_EQ(B.kontext.nastaveni.telefon, QStringLiteral("+420 777 000 111"));
    EXPECT_EQ(B.kontext.nastaveni.doba_splatnosti, 21);
    QFile logo(B.soubor_firmy(QStringLiteral("logo.png")));
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    EXPECT_EQ(logo.readAll(), QByteArray("\x89PNG obrazek"));
    EXPECT_TRUE(QFileInfo::exists(B.data.soubor(QStringLiteral("partners/Alfa s.r.o..xml"))));

    // B edits one invoice and deletes the other; A follows.
    dalsi_sekunda();
    B.faktura(QStringLiteral("2024001"))->poznamka_pred_polozkami = QStringLiteral("Upraveno na B");
    B.faktura(QStringLiteral("2024001"))->datum = ted();
    ASSERT_TRUE(Smazat_fakturu(B.kontext, B.uzivatel, B.faktura(QStringLiteral("2024002"))));
    ASSERT_TRUE(B.synchronizovat()) << B.sync.protokol().join(u'\n').toStdString();
    // After a successful run, the deletion log has been sent and is removed.
    EXPECT_FALSE(QFileInfo::exists(B.soubor_firmy(QStringLiteral("customer invoices/deleted.dat"))));
    ASSERT_TRUE(A.synchronizovat()) << A.sync.protokol().join(u'\n').toStdString();
    EXPECT_EQ(A.show(QStringLiteral("2024001")), B.show(QStringLiteral("2024001")));
    EXPECT_TRUE(A.show(QStringLiteral("2024001")).contains(QStringLiteral("Upraveno na B")));
    EXPECT_FALSE(A.faktura(QStringLiteral("2024002")));
    EXPECT_FALSE(QFileInfo::exists(A.soubor_firmy(QStringLiteral("customer invoices/faktura_2024002.xml"))));

    // Both edit the same invoice, B later: after a run of each (in either order) and another, B's text holds.
    A.faktura(QStringLiteral("2024001"))->poznamka_pred_polozkami = QStringLiteral("Dřívější změna na A");
    A.faktura(QStringLiteral("2024001"))->datum = ted();
    dalsi_sekunda();
    B.faktura(QStringLiteral("2024001"))->poznamka_pred_polozkami = QStringLiteral("Pozdější změna na B");
    B.faktura(QStringLiteral("2024001"))->datum = ted();
    for (int kolo = 0; kolo < 2; ++kolo) {
        ASSERT_TRUE(A.synchronizovat());
        ASSERT_TRUE(B.synchronizovat());
    }
    EXPECT_TRUE(A.show(QStringLiteral("2024001")).contains(QStringLiteral("Pozdější změna na B")));
    EXPECT_EQ(A.show(QStringLiteral("2024001")), B.show(QStringLiteral("2024001")));
    EXPECT_TRUE(A.uzivatel.zpravy().isEmpty());
    EXPECT_TRUE(B.uzivatel.zpravy().isEmpty());
}

TEST(Synchronizace, WrongPasswordsCountDownToTheMidnightMessage) {
    Sluzba sluzba;
    Pocitac A(sluzba.adresa(), true);
    QStringList zpravy;
    // At most 8 tries, stopping once a message mentions midnight. Each failed run clears the
    // stored digest, so the wrong one is set again every round.
    for (int pokus = 0; pokus < 8 && !zpravy.join(u' ').contains(QStringLiteral("půlnoci")); ++pokus) {
        A.kontext.globalni.ucet_heslo = SHA512(QStringLiteral("spatne heslo"));
        A.uzivatel.vymazat();
        EXPECT_FALSE(A.synchronizovat());
        ASSERT_EQ(A.uzivatel.zpravy().size(), 1);
        zpravy.push_back(A.uzivatel.zpravy()[0].text);
        EXPECT_TRUE(A.kontext.globalni.ucet_heslo.isEmpty());
    }
    ASSERT_GE(zpravy.size(), 2);
    // The first refusal counts 4 tries left, a later one counts 1. The last message says that all
    // tries are used up and the count resets at midnight.
    EXPECT_EQ(zpravy.front(), QStringLiteral("Neexistující účet či špatné heslo. Zbývají 4 pokusy."));
    EXPECT_TRUE(zpravy.contains(QStringLiteral("Neexistující účet či špatné heslo. Zbývá 1 pokus.")));
    EXPECT_EQ(zpravy.back(),
              QStringLiteral("Všechny pokusy o přihlášení byly vyčerpány.\rVynulování proběhne o půlnoci."));
    // The right password is refused too until midnight.
    A.kontext.globalni.ucet_heslo = SHA512(kHeslo);
    A.uzivatel.vymazat();
    EXPECT_FALSE(A.synchronizovat());
    EXPECT_TRUE(A.uzivatel.posledni_text().endsWith(QStringLiteral("o půlnoci.")));
}

TEST(Synchronizace, AStoppedServiceLosesNothingAndTheNextRunConverges) {
    Sluzba sluzba;
    Pocitac A(sluzba.adresa(), true);
    ASSERT_TRUE(A.synchronizovat());
    Pocitac B(sluzba.adresa(), false);
    ASSERT_TRUE(B.synchronizovat());
    ASSERT_TRUE(B.faktura(QStringLiteral("2024001")));

    dalsi_sekunda();
    // The deletion goes into the log file at once. That file and smazane_faktury must survive the
    // failed run.
    ASSERT_TRUE(Smazat_fakturu(A.kontext, A.uzivatel, A.faktura(QStringLiteral("2024001"))));
    const QString log = A.soubor_firmy(QStringLiteral("customer invoices/deleted.dat"));
    ASSERT_TRUE(QFileInfo::exists(log));
    sluzba.zastavit();
    A.uzivatel.vymazat();
    EXPECT_FALSE(A.synchronizovat()); // the retry question is answered No
    EXPECT_FALSE(A.uzivatel.zpravy().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_EQ(A.kontext.smazane_faktury.size(), 1U);

    // Restarted on the same port, so A's stored address still works.
    sluzba.spustit();
    ASSERT_TRUE(A.synchronizovat()) << A.sync.protokol().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(log));
    ASSERT_TRUE(B.synchronizovat());
    EXPECT_FALSE(B.faktura(QStringLiteral("2024001")));
    EXPECT_FALSE(QFileInfo::exists(B.soubor_firmy(QStringLiteral("customer invoices/faktura_2024001.xml"))));
}

// The service killed during an upload, at two moments: while the request is still arriving (the service keeps
// none of it), and after it stored the upload but before its answer reached the computer (it keeps all of it).
// Either way the computer keeps its deletion log and its data, the service starts again on its data folder, and
// the next runs converge.
TEST(Synchronizace, AServiceKilledDuringAnUploadLosesNothing) {
    using Okamzik = test::Prostrednik::Okamzik;
    // Only the upload carries the large logo; every other request of a run is far smaller.
    constexpr std::int64_t kVelkyPozadavek = 256 * 1024;
    // Filled from a fixed seed, so both cases upload the same bytes, and B's copy can be compared
    // with A's.
    QByteArray logo(600 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : logo) {
        x = x * 1103515245U + 12345U;
        c = static_cast<char>(x >> 24);
    }
    struct Pripad {
        const char* nazev;
        Okamzik kdy;
        bool ulozeno;
    };
    for (const Pripad& pripad : {Pripad{"killed while the upload arrives", Okamzik::pri_odesilani, false},
                                 Pripad{"killed after storing the upload", Okamzik::pri_odpovedi, true}}) {
        SCOPED_TRACE(pripad.nazev);
        Sluzba sluzba;
        // The computers talk to the proxy, which forwards to the service, so the connection can be
        // cut at a chosen moment.
        test::Prostrednik prostrednik(sluzba.port());
        const QString adresa = QStringLiteral("https://127.0.0.1:%1").arg(prostrednik.port());
        Pocitac A(adresa, true);
        ASSERT_TRUE(A.synchronizovat()) << A.sync.protokol().join(u'\n').toStdString();
        Pocitac B(adresa, false);
        ASSERT_TRUE(B.synchronizovat()) << B.sync.protokol().join(u'\n').toStdString();
        ASSERT_TRUE(B.faktura(QStringLiteral("2024001")));

        // A deletes one invoice, adds another and a large logo.
        dalsi_sekunda();
        ASSERT_TRUE(Smazat_fakturu(A.kontext, A.uzivatel, A.faktura(QStringLiteral("2024001"))));
        auto nova = std::make_shared<Tfaktura>();
        // Copied from B's invoice because A's 2024001 was deleted on the line above.
        nova->Assign(*B.faktura(QStringLiteral("2024001")));
        nova->cislo = QStringLiteral("2024002");
        nova->VS = QStringLiteral("2024002");
        nova->datum = ted();
        A.kontext.faktury.push_back(nova);
        A.data.zapsat(QStringLiteral("my companies/CZ12345678/logo.png"), logo);
        const QString log = A.soubor_firmy(QStringLiteral("customer invoices/deleted.dat"));
        ASSERT_TRUE(QFileInfo::exists(log));

        // Atomic because it is set inside the callback passed to prerusit, which may run on
        // another thread.
        std::atomic_bool zabito{false};
        prostrednik.prerusit(pripad.kdy, kVelkyPozadavek, [&] {
            // What comes back before the upload is stored (TLS housekeeping) is not its answer yet.
            if (pripad.ulozeno && !sluzba.zaznam("faktury", "customer", QStringLiteral("2024002")))
                return false;
            zabito = sluzba.zabit();
            return true;
        });
        A.uzivatel.vymazat();
        EXPECT_FALSE(A.synchronizovat()); // the retry questions are answered No
        ASSERT_TRUE(prostrednik.preruseno());
        EXPECT_TRUE(zabito.load());
        // The failed upload leaves A's deletion log, the new invoice and the logo all in place.
        EXPECT_TRUE(QFileInfo::exists(log));
        EXPECT_EQ(A.kontext.smazane_faktury.size(), 1U);
        EXPECT_TRUE(A.show(QStringLiteral("2024002")).contains(QStringLiteral("2024002")));
        QFile lokalni(A.soubor_firmy(QStringLiteral("logo.png")));
        ASSERT_TRUE(lokalni.open(QIODevice::ReadOnly));
        EXPECT_EQ(lokalni.readAll(), logo);

        // Restarted on the same data folder, the service holds all of the upload or none of it.
        sluzba.pockat_na_konec();
        sluzba.spustit();
        ASSERT_TRUE(B.synchronizovat()) << B.sync.protokol().join(u'\n').toStdString();
        // When the kill came before storing, B still sees 2024001 and neither the new invoice nor
        // the logo. When it came after, B sees the new invoice and the logo, and 2024001 is gone.
        EXPECT_EQ(static_cast<bool>(B.faktura(QStringLiteral("2024002"))), pripad.ulozeno);
        EXPECT_EQ(static_cast<bool>(B.faktura(QStringLiteral("2024001"))), !pripad.ulozeno);
        EXPECT_EQ(QFileInfo::exists(B.soubor_firmy(QStringLiteral("logo.png"))), pripad.ulozeno);

        // A's repeated run sends what was lost. The deletion log is then removed and B converges
        // with A.
        ASSERT_TRUE(A.synchronizovat()) << A.sync.protokol().join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(log));
        EXPECT_TRUE(A.kontext.smazane_faktury.empty());
        ASSERT_TRUE(B.synchronizovat()) << B.sync.protokol().join(u'\n').toStdString();
        EXPECT_EQ(B.show(QStringLiteral("2024002")), A.show(QStringLiteral("2024002")));
        EXPECT_FALSE(B.faktura(QStringLiteral("2024001")));
        EXPECT_FALSE(QFileInfo::exists(B.soubor_firmy(QStringLiteral("customer invoices/faktura_2024001.xml"))));
        QFile stazene(B.soubor_firmy(QStringLiteral("logo.png")));
        ASSERT_TRUE(stazene.open(QIODevice::ReadOnly));
        EXPECT_EQ(stazene.readAll(), logo);
        EXPECT_TRUE(B.uzivatel.zpravy().isEmpty());
    }
}

TEST(Synchronizace, CommandLineLogsInAndRuns) {
    Sluzba sluzba;
    Pocitac A(sluzba.adresa(), true);
    ASSERT_TRUE(A.synchronizovat());
    // B is a bare data folder, used only through the command line. settings.ini names the
    // service's certificate as the synchronisation authority.
    TempData B;
    const QString firma = QStringLiteral("my companies/CZ12345678/my_company.xml");
    QFile f(QStringLiteral(KAL_CLI_DATA "/ok/") + firma);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    B.zapsat(firma, f.readAll());
    B.zapsat(QStringLiteral("settings.ini"), "[Online services]\nsynchronization_CA=" + kCertifikat.toUtf8() + "\n");
    // Each call appends the data folder, feeds the given standard input and returns the exit code
    // with standard error.
    const auto cli = [&](const QStringList& argumenty, const QByteArray& vstup = {}) {
        QProcess p;
        p.start(QStringLiteral(KAL_CLI), argumenty + QStringList{QStringLiteral("--data"), B.cesta()});
        p.write(vstup);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const QStringList sync = {QStringLiteral("sync"), QStringLiteral("--company"), kFirma, QStringLiteral("--url"),
                              sluzba.adresa()};
    // sync fails because no login has been stored yet, and a login with the text "kratk" as
    // password is refused.
    EXPECT_NE(cli(sync).first, 0); // no account yet
    EXPECT_NE(cli({QStringLiteral("login"), kEmail}, "kratk\n").first, 0);
    ASSERT_EQ(cli({QStringLiteral("login"), kEmail}, kHeslo.toUtf8() + "\n").first, 0);
    // The login stores the password's SHA512 digest, which nacist_prihlaseni reads back.
    EXPECT_EQ(nacist_prihlaseni(B.cesta())->otisk, SHA512(kHeslo));
    const auto [kod, chyby] = cli(sync);
    EXPECT_EQ(kod, 0) << chyby.toStdString();
    QProcess show;
    show.start(QStringLiteral(KAL_CLI),
               {QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                QStringLiteral("2024001"), QStringLiteral("--direction"), QStringLiteral("customer"),
                QStringLiteral("--data"), B.cesta()});
    show.waitForFinished(60000);
    EXPECT_EQ(QString::fromUtf8(show.readAll()), A.show(QStringLiteral("2024001")));

    // A wrong password: the message on standard error, a failure, and the digest gone.
    ASSERT_EQ(cli({QStringLiteral("login"), kEmail}, "spatne heslo\n").first, 0);
    const auto [kod2, chyby2] = cli(sync);
    EXPECT_NE(kod2, 0);
    EXPECT_TRUE(chyby2.contains(QStringLiteral("Zbývají 4 pokusy."))) << chyby2.toStdString();
    EXPECT_TRUE(nacist_prihlaseni(B.cesta())->otisk.isEmpty());
}

} // namespace
