/*
 * Checks the platform helpers against temporary folders: the SHA-512 hex digest, how the data and
 * program folders are chosen and created, and the text patterns for VAT numbers, company numbers
 * and e-mails. It also checks the single-instance lock and the replacement of the executable by a
 * downloaded file. Tests that change XDG variables save them first. They restore them right after
 * the call they affect and before any assertion, so a failing check leaves the environment
 * unchanged for later tests.
 */
#include "platform/AktualizaceProgramu.h"
#include "platform/Otisk.h"
#include "platform/Slozky.h"
#include "platform/Vzory.h"
#include "platform/ZamekInstance.h"

#include "TempData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kal;

TEST(Otisk, MatchesKnownSha512OfUtf8Bytes) {
    EXPECT_EQ(
        SHA512(QStringLiteral("abc")),
        QStringLiteral("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3f"
                       "eebbd454d4423643ce80e2a9ac94fa54ca49f"));
    // Czech letters count by their UTF-8 bytes.
    EXPECT_EQ(
        SHA512(QStringLiteral("Příliš žluťoučký")),
        QStringLiteral("b490275ef9fcffd84a497398a89ec4e025d2bf385ac5208b77a74d6f648503723675d3971c3e331ed6d7b824b7e"
                       "13af4b5dce0a9a5ce8d73f98fd4b39d8727a1"));
    // The digest is 64 bytes written as 128 hex digits, and an empty text still gives a digest of
    // full length.
    EXPECT_EQ(SHA512(QString()).size(), 128);
}

// A "my data" folder beside the executable wins over both the XDG folder and the home folder
// passed in.
TEST(Slozky, DataFolderIsMyDataBesideTheExecutableWhenItExists) {
    test::TempData d;
    const QString exe = d.cesta() + QStringLiteral("bin");
    QDir().mkpath(exe + QStringLiteral("/my data"));
    EXPECT_EQ(urcit_slozku_dat(exe, d.soubor(QStringLiteral("xdg")), d.soubor(QStringLiteral("home"))),
              exe + QStringLiteral("/my data/"));
}

TEST(Slozky, DataFolderFollowsXdgThenHome) {
    test::TempData d;
    const QString exe = d.cesta() + QStringLiteral("bin");
    QDir().mkpath(exe);
    const QString xdg = d.cesta() + QStringLiteral("xdg");
    const QString home = d.cesta() + QStringLiteral("home");
    // With XDG set, the data folder is that path plus "/Kalamarnik/"; with it empty, the folder is
    // home plus "/.local/share/Kalamarnik/".
    EXPECT_EQ(urcit_slozku_dat(exe, xdg, home), xdg + QStringLiteral("/Kalamarnik/"));
    EXPECT_EQ(urcit_slozku_dat(exe, QString(), home), home + QStringLiteral("/.local/share/Kalamarnik/"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(urcit_slozku_dat(exe, QStringLiteral("relative"), home),
              home + QStringLiteral("/.local/share/Kalamarnik/"));
}

TEST(Slozky, PreparedDataFolderIsCreatedPrivate) {
    test::TempData d;
    const QString exe = d.cesta() + QStringLiteral("bin");
    QDir().mkpath(exe);
    const QByteArray stary = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", d.soubor(QStringLiteral("xdg")).toUtf8());
    const QString slozka = pripravit_slozku_dat(exe);
    qputenv("XDG_DATA_HOME", stary);
    EXPECT_EQ(slozka, d.soubor(QStringLiteral("xdg/Kalamarnik/")));
    EXPECT_TRUE(QFileInfo(slozka).isDir());
    // Qt's User flags give the current user's access, which for the owner repeat the Owner flags.
    // Masking them off leaves only the owner, group and other bits, and just the three owner bits
    // may remain.
    EXPECT_EQ(QFileInfo(slozka).permissions() &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Slozky, ProgramFolderIsDataBesideTheExecutableElseInstalledShare) {
    test::TempData d;
    const QString exe = d.cesta() + QStringLiteral("prefix/bin");
    QDir().mkpath(exe);
    // Without a data folder beside it, prefix/bin leads to prefix/share/kalamarnik/, in lower case
    // unlike the data folder; once bin/data exists, it is chosen instead.
    EXPECT_EQ(urcit_slozku_programu(exe), d.cesta() + QStringLiteral("prefix/share/kalamarnik/"));
    QDir().mkpath(exe + QStringLiteral("/data"));
    EXPECT_EQ(urcit_slozku_programu(exe), exe + QStringLiteral("/data/"));
}

TEST(Vzory, ValidateVatNumbersCompanyNumbersAndEmails) {
    const TVzory& v = vzory();
    struct Pripad {
        const char16_t* text;
        bool dic, ic, email;
    };
    // Each row gives a text and what DIC, IC and email must say of it. CZ followed by 8 or 10
    // digits passes, in lower case too, while 7 or 11 digits fail. A trailing newline fails both
    // number checks, so the whole text must match, yet spaces between the IC digits are accepted.
    const Pripad pripady[] = {
        {u"CZ12345678", true, false, false},
        {u"cz1234567890", true, false, false},
        {u"CZ1234567", false, false, false},
        {u"CZ12345678901", false, false, false},
        {u"CZ12345678\n", false, false, false},
        {u"12345678", false, true, false},
        {u"1 2 3 4 5 6 7 8", false, true, false},
        {u"1234567", false, false, false},
        {u"12345678\n", false, false, false},
        {u"jan.novak@example.cz", false, false, true},
        {u"a+b@seznam.info", false, false, true},
        {u"jan@mail.example.cz", false, false, true},
        {u"info@firma.online", false, false, true},
        {u"info@firma.company", false, false, true},
        {u"info@firma.agency", false, false, true},
        {u"jan@example", false, false, false},
        {u"jan@example.c", false, false, false},
        {u"jan@example.cz.c", false, false, false},
        {u"jan novak@example.cz", false, false, false},
        {u"", false, false, false},
    };
    // Labels after the at sign's first are 2 to 63 characters long.
    EXPECT_TRUE(v.email(QStringLiteral("a@b.") + QString(63, u'x')));
    EXPECT_FALSE(v.email(QStringLiteral("a@b.") + QString(64, u'x')));
    for (const auto& p : pripady) {
        const QString t = QString::fromUtf16(p.text);
        EXPECT_EQ(v.DIC(t), p.dic) << t.toStdString();
        EXPECT_EQ(v.IC(t), p.ic) << t.toStdString();
        EXPECT_EQ(v.email(t), p.email) << t.toStdString();
    }
}

TEST(ZamekInstance, SecondHolderIsRefusedUntilTheFirstReleases) {
    test::TempData d;
    TZamek_instance prvni(d.cesta());
    TZamek_instance druhy(d.cesta());
    // The lock file has a fixed name inside the folder it is given.
    EXPECT_EQ(QFileInfo(prvni.cesta()).fileName(), QStringLiteral("5A0C3E27-94D1-4B6F-A3E8-2D71F0C9B4A6"));
    ASSERT_TRUE(prvni.ziskat());
    // The second object points at the same file and is refused while the first one holds it.
    EXPECT_FALSE(druhy.ziskat());
    prvni.uvolnit();
    EXPECT_TRUE(druhy.ziskat());
}

TEST(ZamekInstance, LockFileLeftByACrashedRunIsTakenOver) {
    test::TempData d;
    // A crashed run leaves its file with its process id but holds no lock any more.
    d.zapsat(TZamek_instance::nazev, "99999\n");
    // Acquiring the lock must not fail merely because the file already exists.
    TZamek_instance zamek(d.cesta());
    EXPECT_TRUE(zamek.ziskat());
}

// A lock path that is a symbolic link must be refused with a reason in chyba(), and the file it
// points to must keep its bytes, so acquiring never writes through a link.
TEST(ZamekInstance, ALinkedLockPathIsRefusedAndItsTargetLeftAlone) {
    test::TempData d;
    const QString obet = d.zapsat(QStringLiteral("obet.txt"), "cizí data\n");
    QDir().mkpath(d.soubor(QStringLiteral("zamek")));
    ASSERT_TRUE(QFile::link(obet, d.soubor(QStringLiteral("zamek/") + TZamek_instance::nazev)));
    TZamek_instance zamek(d.soubor(QStringLiteral("zamek")));
    EXPECT_FALSE(zamek.ziskat());
    EXPECT_FALSE(zamek.chyba().isEmpty());
    EXPECT_EQ(d.cist(QStringLiteral("obet.txt")), QByteArray("cizí data\n"));
}

TEST(ZamekInstance, WithoutARuntimeFolderTheLockLiesInAFolderOfTheUsersOwn) {
    test::TempData d;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // A runtime folder anybody may write to does not count.
    QDir().mkpath(d.soubor(QStringLiteral("spolecna")));
    QFile::setPermissions(d.soubor(QStringLiteral("spolecna")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The runtime folder is made writable by others and the cache folder points into the temporary
    // data, so the default must fall back to cache/kalamarnik.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d.soubor(QStringLiteral("spolecna"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d.soubor(QStringLiteral("cache"))));
    const QString slozka = TZamek_instance::vychozi_slozka();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_CACHE_HOME", cache);
    EXPECT_EQ(slozka, d.soubor(QStringLiteral("cache/kalamarnik")));
    EXPECT_TRUE(TZamek_instance::vlastni_slozka(slozka));
    EXPECT_FALSE(TZamek_instance::vlastni_slozka(d.soubor(QStringLiteral("spolecna"))));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(slozka).constData(), &info), 0);
    // The created folder must have mode 0700: read, write and search for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A link to a folder of ours is not a folder of ours.
    ASSERT_TRUE(QFile::link(slozka, d.soubor(QStringLiteral("odkaz"))));
    EXPECT_FALSE(TZamek_instance::vlastni_slozka(d.soubor(QStringLiteral("odkaz"))));
}

TEST(AktualizaceProgramu, DownloadedFileReplacesTheExecutable) {
    test::TempData d;
    const QString exe = d.zapsat(QStringLiteral("kalamarnik"), "old");
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString tmp = d.zapsat(QStringLiteral("Kalamarnik.tmp"), "new");
    // An empty string means success, and any other text is the reason for the failure.
    EXPECT_TRUE(vymenit_program(tmp, exe).isEmpty());
    EXPECT_EQ(d.cist(QStringLiteral("kalamarnik")), QByteArray("new"));
    // The downloaded file is gone afterwards, and the replaced program is still executable.
    EXPECT_FALSE(QFileInfo::exists(tmp));
    EXPECT_TRUE(QFileInfo(exe).isExecutable());
}

TEST(AktualizaceProgramu, MissingOrEmptyDownloadLeavesTheProgram) {
    test::TempData d;
    const QString exe = d.zapsat(QStringLiteral("kalamarnik"), "old");
    // A missing download gives a reason, and so does an empty one; in both cases the old program
    // stays as it was.
    EXPECT_FALSE(vymenit_program(d.soubor(QStringLiteral("Kalamarnik.tmp")), exe).isEmpty());
    const QString tmp = d.zapsat(QStringLiteral("Kalamarnik.tmp"), "");
    EXPECT_FALSE(vymenit_program(tmp, exe).isEmpty());
    EXPECT_EQ(d.cist(QStringLiteral("kalamarnik")), QByteArray("old"));
}
