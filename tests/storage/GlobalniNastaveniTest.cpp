/*
 * Tests reading and writing the global settings in a TempData folder. The folder holds
 * settings.ini with its basic data and SMTP sections, account settings.ini, login.txt and
 * password.txt. nacist_globalni_nastaveni fills a TGlobalni_nastaveni and returns an empty error
 * list on success. The save calls (ulozit_nastaveni, ulozit_prihlaseni, ulozit_heslo_aplikace,
 * ulozit_nastaveni_uctu) return a result whose ok() is checked. The tests pin down first-run
 * detection, which keys survive a save, the exact line format of the login files and the file
 * permissions left on the files holding secrets.
 */
#include "storage/GlobalniNastaveni.h"

#include "platform/IniSoubor.h"
#include "platform/Kodovani.h"

#include "TempData.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;

namespace {
// A 128-character digest, used as content of both the login password line and password.txt.
const QString kOtisk = QString(128, u'a');
}

// With no settings.ini it is a first run: the login and password files are ignored, and values
// already in the structure are cleared. Once an empty settings.ini exists, password.txt makes a
// password required.
TEST(GlobalniNastaveni, MissingSettingsFileMeansFirstRunAndReadsNothing) {
    test::TempData d;
    d.zapsat(QStringLiteral("password.txt"), kOtisk.toUtf8() + "\r\n");
    d.zapsat(QStringLiteral("login.txt"), "a@b.cz\r\n" + kOtisk.toUtf8() + "\r\n");
    EXPECT_TRUE(je_prvni_spusteni(d.cesta()));
    EXPECT_FALSE(vyzaduje_heslo(d.cesta()));
    TGlobalni_nastaveni n;
    // A leftover value proves loading clears the field instead of leaving it.
    n.ucet_heslo = QStringLiteral("stale");
    EXPECT_TRUE(nacist_globalni_nastaveni(d.cesta(), n).isEmpty());
    EXPECT_TRUE(n.ucet_heslo.isEmpty());
    EXPECT_TRUE(n.heslo_aplikace.isEmpty());

    d.zapsat(QStringLiteral("settings.ini"), "");
    EXPECT_FALSE(je_prvni_spusteni(d.cesta()));
    EXPECT_TRUE(vyzaduje_heslo(d.cesta()));
}

TEST(GlobalniNastaveni, ReadsEveryKeyWithDefaults) {
    test::TempData d;
    // A file is written, removed and replaced by a folder of the same name, so PDF_location points
    // at an existing directory and is kept.
    d.zapsat(QStringLiteral("pdf"), "x");
    QFile::remove(d.soubor(QStringLiteral("pdf")));
    QDir().mkpath(d.soubor(QStringLiteral("pdf")));
    // The section is spelled "basic DATA" yet must still be read, so section names match in any
    // letter case.
    const QString ini = QStringLiteral("[basic DATA]\r\ndefault_company=CZ12345678\r\nname=Jiří Šťastný\r\n"
                                       "printer=Tiskárna\r\nthe_opening_screen=1\r\nPDF_location=%1\r\n"
                                       "automatically_save_PDF_to_the_selected_location=1\r\n"
                                       "[SMTP]\r\naddress=smtp.example.cz\r\npassword_is_used=1\r\npassword=tajné\r\n")
                            .arg(d.soubor(QStringLiteral("pdf")));
    // Written as cp1250, so the Czech letters check the decoding of settings.ini.
    d.zapsat(QStringLiteral("settings.ini"), do_cp1250(ini));
    d.zapsat(QStringLiteral("account settings.ini"), "[Basic data]\r\nT-form=1\r\n");
    d.zapsat(QStringLiteral("login.txt"), "a@b.cz\r\n" + kOtisk.toUtf8() + "\r\n");
    d.zapsat(QStringLiteral("password.txt"), kOtisk.toUtf8() + "\r\n");
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5)));
    // tykani_zmeneno comes from the modification time of account settings.ini, so that time is set
    // to a known value.
    ASSERT_TRUE(nastavit_cas_zmeny_souboru(d.soubor(QStringLiteral("account settings.ini")), cas));

    TGlobalni_nastaveni n;
    EXPECT_TRUE(nacist_globalni_nastaveni(d.cesta(), n).isEmpty());
    EXPECT_EQ(n.default_company, QStringLiteral("CZ12345678"));
    EXPECT_EQ(n.name, QStringLiteral("Jiří Šťastný"));
    EXPECT_EQ(n.printer, QStringLiteral("Tiskárna"));
    EXPECT_EQ(n.the_opening_screen, 1);
    EXPECT_TRUE(n.automatically_save_PDF_to_the_selected_location);
    EXPECT_EQ(n.PDF_location, d.soubor(QStringLiteral("pdf")));
    EXPECT_EQ(n.smtp_address, QStringLiteral("smtp.example.cz"));
    EXPECT_TRUE(n.smtp_password_is_used);
    EXPECT_EQ(n.smtp_password, QStringLiteral("tajné"));
    // login is absent from the SMTP section and stays empty.
    EXPECT_TRUE(n.smtp_login.isEmpty());
    EXPECT_TRUE(n.tykani);
    EXPECT_EQ(naDatumCas(n.tykani_zmeneno), naDatumCas(cas));
    EXPECT_EQ(n.ucet_email, QStringLiteral("a@b.cz"));
    EXPECT_EQ(n.ucet_heslo, kOtisk);
    EXPECT_EQ(n.heslo_aplikace, kOtisk);
}

// A PDF_location naming a folder that does not exist is dropped on load.
TEST(GlobalniNastaveni, MissingPdfFolderIsIgnored) {
    test::TempData d;
    d.zapsat(QStringLiteral("settings.ini"), "[Basic data]\r\nPDF_location=/nonexistent/folder\r\n");
    TGlobalni_nastaveni n;
    nacist_globalni_nastaveni(d.cesta(), n);
    EXPECT_TRUE(n.PDF_location.isEmpty());
}

// Saving rewrites the Basic data and SMTP sections with exactly the listed keys, in order; unknown
// keys of these two sections disappear, while other sections stay as they were.
TEST(GlobalniNastaveni, SaveErasesUnknownKeysOfBothSectionsOnly) {
    test::TempData d;
    d.zapsat(QStringLiteral("settings.ini"),
             "[Basic data]\r\nold_key=1\r\nname=x\r\n[SMTP]\r\nobsolete=2\r\npassword=stare\r\n[Other]\r\nkeep=3\r\n");
    TGlobalni_nastaveni n;
    n.name = QStringLiteral("Žofie");
    n.smtp_password = QStringLiteral("heslo");
    n.smtp_password_is_used = false;
    ASSERT_TRUE(ulozit_nastaveni(d.cesta(), n).ok());

    TIniSoubor ini(d.soubor(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.nacist());
    EXPECT_EQ(ini.klice(QStringLiteral("Basic data")),
              QStringList({QStringLiteral("default_company"), QStringLiteral("name"), QStringLiteral("printer"),
                           QStringLiteral("automatically_save_PDF_to_the_selected_location"),
                           QStringLiteral("the_opening_screen"), QStringLiteral("PDF_location")}));
    // The password is written only when it is used.
    EXPECT_EQ(ini.klice(QStringLiteral("SMTP")),
              QStringList({QStringLiteral("address"), QStringLiteral("login"), QStringLiteral("password_is_used"),
                           QStringLiteral("send_copy_to")}));
    EXPECT_EQ(ini.cist(QStringLiteral("Other"), QStringLiteral("keep")), QStringLiteral("3"));
    EXPECT_EQ(ini.cist(QStringLiteral("Basic data"), QStringLiteral("name")), QStringLiteral("Žofie"));
    // The saved file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(ini.cesta()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // With the password in use it is written and reads back, alongside the other saved values.
    n.smtp_password_is_used = true;
    ASSERT_TRUE(ulozit_nastaveni(d.cesta(), n).ok());
    TGlobalni_nastaveni zpet;
    nacist_globalni_nastaveni(d.cesta(), zpet);
    EXPECT_EQ(zpet.smtp_password, QStringLiteral("heslo"));
    EXPECT_EQ(zpet.name, QStringLiteral("Žofie"));
}

// login.txt must have an email line and a second line, which may be empty and needs no trailing
// CRLF. Three lines, one line or an empty file are rejected, which clears the old email and the
// password.
TEST(GlobalniNastaveni, LoginFileNeedsExactlyTwoLines) {
    struct Pripad {
        const char* obsah;
        bool platny;
    };
    const Pripad pripady[] = {
        {"a@b.cz\r\nDIGEST\r\n", true},           {"a@b.cz\r\nDIGEST", true}, {"a@b.cz\r\n\r\n", true},
        {"a@b.cz\r\nDIGEST\r\nthird\r\n", false}, {"a@b.cz\r\n", false},      {"", false},
    };
    for (const auto& p : pripady) {
        test::TempData d;
        d.zapsat(QStringLiteral("settings.ini"), "");
        d.zapsat(QStringLiteral("login.txt"), p.obsah);
        TGlobalni_nastaveni n;
        n.ucet_email = QStringLiteral("old@x.cz");
        nacist_globalni_nastaveni(d.cesta(), n);
        EXPECT_EQ(!n.ucet_email.isEmpty(), p.platny) << p.obsah;
        if (!p.platny) {
            EXPECT_TRUE(n.ucet_heslo.isEmpty()) << p.obsah;
        }
    }
}

TEST(GlobalniNastaveni, LoginAndPasswordFilesAreWrittenExactlyAndPrivately) {
    test::TempData d;
    // A non-ASCII email is written as UTF-8; an empty password gives an empty second line, and
    // both lines end in CRLF.
    ASSERT_TRUE(ulozit_prihlaseni(d.cesta(), {QStringLiteral("jiří@b.cz"), QString()}).ok());
    EXPECT_EQ(d.cist(QStringLiteral("login.txt")), QByteArray("jiří@b.cz\r\n\r\n"));
    ASSERT_TRUE(ulozit_heslo_aplikace(d.cesta(), kOtisk).ok());
    EXPECT_EQ(d.cist(QStringLiteral("password.txt")), kOtisk.toUtf8() + "\r\n");
    // Neither secret file may be readable by group or others, nor writable by group.
    for (const char* soubor : {"login.txt", "password.txt"}) {
        EXPECT_EQ(QFileInfo(d.soubor(QString::fromLatin1(soubor))).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup),
                  QFileDevice::Permissions())
            << soubor;
    }
    // Saving an empty application password deletes password.txt.
    ASSERT_TRUE(ulozit_heslo_aplikace(d.cesta(), QString()).ok());
    EXPECT_FALSE(QFileInfo::exists(d.soubor(QStringLiteral("password.txt"))));
}

// The change time passed in is stored and read back exactly; a folder that does not exist yields
// no account settings.
TEST(GlobalniNastaveni, AccountSettingsKeepTheirChangeTime) {
    test::TempData d;
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2021, 6, 30), QTime(23, 59, 58)));
    ASSERT_TRUE(ulozit_nastaveni_uctu(d.cesta(), true, cas).ok());
    const auto zpet = nacist_nastaveni_uctu(d.cesta());
    ASSERT_TRUE(zpet);
    EXPECT_TRUE(zpet->tykani);
    EXPECT_EQ(naDatumCas(zpet->zmeneno), naDatumCas(cas));
    EXPECT_FALSE(nacist_nastaveni_uctu(d.soubor(QStringLiteral("missing/"))));
}

// The settings file holds the mail password: one left readable by others (copied in, unpacked from a backup)
// becomes owner-only when it is read, and stays so when it is written over.
TEST(GlobalniNastaveni, SettingsFileBecomesOwnerOnlyAndKeepsTheAuthorityFile) {
    test::TempData d;
    const QString cesta =
        d.zapsat(QStringLiteral("settings.ini"), "[SMTP]\r\naddress=smtp.firma.cz\r\nCA_file=/etc/firma/ca.pem\r\n");
    const auto ctene =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(cesta, ctene));
    TGlobalni_nastaveni n;
    nacist_globalni_nastaveni(d.cesta(), n);
    EXPECT_EQ(n.smtp_CA_file, QStringLiteral("/etc/firma/ca.pem"));
    const auto jen_vlastnik = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The user bits depend on who runs the test, so they are masked out and only owner, group and
    // other bits are compared.
    EXPECT_EQ(QFileInfo(cesta).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), jen_vlastnik);

    // The file is widened again, so the check after saving proves that writing also restricts it.
    ASSERT_TRUE(QFile::setPermissions(cesta, ctene));
    ASSERT_TRUE(ulozit_nastaveni(d.cesta(), n).ok());
    EXPECT_EQ(QFileInfo(cesta).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), jen_vlastnik);
    TGlobalni_nastaveni zpet;
    nacist_globalni_nastaveni(d.cesta(), zpet);
    // CA_file survives the save, so the authority file key is among those written.
    EXPECT_EQ(zpet.smtp_CA_file, QStringLiteral("/etc/firma/ca.pem"));
}
