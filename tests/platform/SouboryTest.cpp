/*
 * Checks the file helpers: writing one or many files whole with an optional modification time, and
 * owner-only permissions for secret files and folders. It also checks reading whole files into a
 * reused buffer, optionally through a Tslozka_souboru held open on a folder. Writers return a
 * result whose ok() reports success and whose chyba names the failing path. precist_soubor returns
 * an optional reason that is empty on success, and it clears the buffer when it fails.
 */
#include "platform/Soubory.h"

#include "TempData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;

TEST(Soubory, WriteReplacesWholeFileAndSetsModificationTime) {
    test::TempData d;
    // The old content is longer than the new, so a leftover tail would show if the write did not
    // replace the whole file.
    const QString c = d.zapsat(QStringLiteral("x.txt"), "old content that is longer");
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2023, 3, 25), QTime(14, 30, 15)));
    ASSERT_TRUE(zapsat_soubor(c, "new", cas).ok());
    EXPECT_EQ(d.cist(QStringLiteral("x.txt")), QByteArray("new"));
    const auto zpet = cas_zmeny_souboru(c);
    ASSERT_TRUE(zpet);
    // The time read back is compared with the requested time cut to whole seconds.
    EXPECT_EQ(naDatumCas(*zpet), naDatumCas(oriznoutNaSekundy(cas)));
}

TEST(Soubory, ManyFilesAreWrittenAtOnceEachWithItsTimeAndResult) {
    test::TempData d;
    d.zapsat(QStringLiteral("f/7.xml"), "old content that is longer");
    std::vector<Tnovy_soubor> soubory;
    // File i gets the square of i and a time i times 61 seconds after 08:00, so file 3 is stamped
    // 08:03:03 and no two files share a time.
    for (int i = 0; i < 100; ++i)
        soubory.push_back({d.soubor(QStringLiteral("f/%1.xml").arg(i)), QByteArray::number(i * i),
                           zDatumuCasu(QDateTime(QDate(2023, 1, 1), QTime(8, 0)).addSecs(i * 61))});
    // A file that cannot be written fails alone.
    soubory[42].cesta = d.soubor(QStringLiteral("chybi/42.xml"));
    // A 101st file with no time is added; the loop below skips it, and only its result is checked.
    soubory.push_back({d.soubor(QStringLiteral("f/bez_casu.xml")), "x", std::nullopt});

    const auto vysledky = zapsat_soubory(soubory);
    ASSERT_EQ(vysledky.size(), soubory.size());
    for (std::size_t i = 0; i + 1 < soubory.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 42) {
            EXPECT_FALSE(vysledky[i].ok());
            EXPECT_TRUE(vysledky[i].chyba.contains(QStringLiteral("chybi/42.xml")));
            continue;
        }
        ASSERT_TRUE(vysledky[i].ok()) << vysledky[i].chyba.toStdString();
        EXPECT_EQ(d.cist(QStringLiteral("f/%1.xml").arg(i)), QByteArray::number(static_cast<int>(i * i)));
        EXPECT_EQ(naDatumCas(*cas_zmeny_souboru(soubory[i].cesta)), naDatumCas(*soubory[i].cas_zmeny));
    }
    EXPECT_TRUE(vysledky.back().ok());
    EXPECT_FALSE(QFileInfo::exists(d.soubor(QStringLiteral("f/42.xml"))));
    // Nothing but the files themselves is left in the folder.
    EXPECT_EQ(QDir(d.soubor(QStringLiteral("f"))).entryList(QDir::Files | QDir::Hidden).size(), 100);
    // An empty list gives no results.
    EXPECT_TRUE(zapsat_soubory({}).empty());
}

TEST(Soubory, SecretFilesAreOwnerOnly) {
    test::TempData d;
    const QString c = d.soubor(QStringLiteral("password.txt"));
    ASSERT_TRUE(zapsat_soubor(c, "x", std::nullopt, true).ok());
    // The fourth argument asks for a secret file, and only the group and other read bits are
    // checked to be off.
    EXPECT_EQ(QFileInfo(c).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(Soubory, PrivacyTakesGroupAndOtherPermissionsAway) {
    test::TempData d;
    const QString slozka = d.soubor(QStringLiteral("data"));
    ASSERT_TRUE(vytvorit_slozku(slozka));
    const auto otevrena = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(slozka, otevrena));
    EXPECT_TRUE(zajistit_soukromi(slozka));
    const auto uzivatel = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(slozka).permissions() & ~uzivatel,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(zajistit_soukromi(slozka)); // nothing left to do
    // A missing path cannot be made private and gives false.
    EXPECT_FALSE(zajistit_soukromi(d.soubor(QStringLiteral("chybi"))));
}

TEST(Soubory, FailedWriteReportsTheFile) {
    const auto v = zapsat_soubor(QStringLiteral("/nonexistent-folder/x.txt"), "x");
    EXPECT_FALSE(v.ok());
    EXPECT_TRUE(v.chyba.contains(QStringLiteral("/nonexistent-folder/x.txt")));
}

TEST(Soubory, ReadsWholeFilesWithTheirTimeIntoTheSameBuffer) {
    test::TempData d;
    QByteArray velky(100000, 'v');
    const QString a = d.zapsat(QStringLiteral("a.xml"), velky);
    const QString b = d.zapsat(QStringLiteral("b.xml"), "kratky");
    const QString prazdny = d.zapsat(QStringLiteral("c.xml"), QByteArray());
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2021, 7, 9), QTime(23, 59, 58)));
    ASSERT_TRUE(nastavit_cas_zmeny_souboru(b, cas));

    QByteArray obsah;
    TDatum zmena = 0;
    // Reading reuses obsah: after the 100000 bytes of the first file, the short file must leave
    // exactly its own six bytes, so the buffer is resized and not just overwritten, and an empty
    // file empties it.
    EXPECT_FALSE(precist_soubor(a, obsah));
    EXPECT_EQ(obsah, velky);
    EXPECT_FALSE(precist_soubor(b, obsah, &zmena));
    EXPECT_EQ(obsah, QByteArray("kratky"));
    // The change time handed out must equal what cas_zmeny_souboru reports and what was set.
    EXPECT_EQ(zmena, *cas_zmeny_souboru(b));
    EXPECT_EQ(naDatumCas(zmena), naDatumCas(cas));
    EXPECT_FALSE(precist_soubor(prazdny, obsah));
    EXPECT_TRUE(obsah.isEmpty());
    // A file whose size says nothing of its content is read to its end all the same.
    ASSERT_FALSE(precist_soubor(QStringLiteral("/proc/self/status"), obsah));
    EXPECT_TRUE(obsah.startsWith("Name:")) << obsah.left(40).toStdString();
    EXPECT_TRUE(obsah.endsWith('\n'));
}

TEST(Soubory, FilesAreReadThroughAFolderHeldOpenByTheirPaths) {
    test::TempData d;
    const QString a = d.zapsat(QStringLiteral("dokumenty/á.xml"), "a");
    const QString b = d.zapsat(QStringLiteral("jinde/b.xml"), "b");
    const Tslozka_souboru slozka(d.soubor(QStringLiteral("dokumenty/")));
    ASSERT_TRUE(slozka.platna());
    QByteArray obsah;
    TDatum zmena = 0;
    // The folder was opened on "dokumenty/", and á.xml, whose name goes beyond ASCII, is read
    // through it together with its time.
    EXPECT_FALSE(precist_soubor(a, obsah, &zmena, &slozka));
    EXPECT_EQ(obsah, QByteArray("a"));
    EXPECT_EQ(zmena, *cas_zmeny_souboru(a));
    // ASCII names, as documents have, and others both.
    const QString c = d.zapsat(QStringLiteral("dokumenty/faktura_2024-001.xml"), "c");
    EXPECT_FALSE(precist_soubor(c, obsah, nullptr, &slozka));
    EXPECT_EQ(obsah, QByteArray("c"));
    // A path outside the folder is read by itself, as is any path through a folder that could not be opened.
    EXPECT_FALSE(precist_soubor(b, obsah, nullptr, &slozka));
    EXPECT_EQ(obsah, QByteArray("b"));
    const Tslozka_souboru chybi(d.soubor(QStringLiteral("chybi/")));
    EXPECT_FALSE(chybi.platna());
    EXPECT_FALSE(precist_soubor(b, obsah, nullptr, &chybi));
    EXPECT_EQ(obsah, QByteArray("b"));
    // A missing file inside the folder gives a reason and leaves the buffer empty.
    EXPECT_TRUE(precist_soubor(d.soubor(QStringLiteral("dokumenty/nic.xml")), obsah, nullptr, &slozka));
    EXPECT_TRUE(obsah.isEmpty());
}

TEST(Soubory, ReadingWhatIsNoFileGivesTheReasonAndNoContent) {
    test::TempData d;
    QByteArray obsah("zbytek");
    const auto chybi = precist_soubor(d.soubor(QStringLiteral("chybi.xml")), obsah);
    ASSERT_TRUE(chybi);
    EXPECT_FALSE(chybi->isEmpty());
    // The buffer held "zbytek" before, so the failure must clear it.
    EXPECT_TRUE(obsah.isEmpty());
    EXPECT_TRUE(precist_soubor(d.cesta(), obsah)); // a folder
}
