/*
 * Tests the file-listing helpers and file-name checks, followed by tests for the rename, append,
 * delete and file-time helpers, all run in a scratch folder made by test::TempData. The listing
 * tests write real files, folders and symbolic links and compare vypsat_soubory results with exact
 * expected lists, so they check order as well as membership. Masks are matched by odpovida_masce,
 * ignoring letter case, and the listed order is case-insensitive but still total.
 */
#include "platform/VypisSouboru.h"
#include "platform/Soubory.h"

#include "TempData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace kal;

TEST(VypisSouboru, MasksMatchWithoutRegardToLetterCase) {
    const struct {
        const char* jmeno;
        const char* maska;
        bool shoda;
    } pripady[] = {{"logo.png", "logo.*", true},   {"LOGO.PNG", "logo.*", true}, {"logo", "logo.*", false},
                   {"logos.png", "logo.*", false}, {"a.XML", "*.xml", true},     {"a.xml.bak", "*.xml", false},
                   {".xml", "*.xml", true},        {"ab.dat", "a?.dat", true},   {"a.dat", "a?.dat", false},
                   {"x.y.z", "*.*.*", true},       {"anything", "*", true}};
    // Each case names the pair in its failure message, so one wrong mask in the table does not
    // hide the others.
    for (const auto& p : pripady)
        EXPECT_EQ(odpovida_masce(QString::fromLatin1(p.jmeno), QString::fromLatin1(p.maska)), p.shoda)
            << p.jmeno << " " << p.maska;
}

TEST(VypisSouboru, ListsMatchingFilesInAStableOrder) {
    test::TempData d;
    for (const char* jmeno : {"b.xml", "A.XML", "c.txt", "a2.xml"})
        d.zapsat(QString::fromLatin1(jmeno), "x");
    // A folder whose name matches the mask must stay out of the file list and show up only in the
    // folder list.
    QDir().mkpath(d.soubor(QStringLiteral("slozka.xml")));
    // The expected order ignores case: "A.XML" folds to "a.xml", which comes before "a2.xml"
    // because '.' (0x2E) is lower than '2' (0x32).
    EXPECT_EQ(vypsat_soubory(d.cesta(), QStringLiteral("*.xml")),
              (QStringList{QStringLiteral("A.XML"), QStringLiteral("a2.xml"), QStringLiteral("b.xml")}));
    EXPECT_EQ(vypsat_slozky(d.cesta()), QStringList{QStringLiteral("slozka.xml")});
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(vypsat_soubory(d.soubor(QStringLiteral("missing/")), QStringLiteral("*")).isEmpty());
}

TEST(VypisSouboru, OrderIgnoresLetterCaseBeyondAsciiAndIsTotal) {
    // The order of the folded names, code unit by code unit; names that fold alike by their own order.
    const QStringList jmena = {
        QStringLiteral("Žlutý.xml"),      QStringLiteral("zeta.xml"),  QStringLiteral("ČAJ.xml"),
        QStringLiteral("čaj.xml"),        QStringLiteral("Čaj.xml"),   QStringLiteral("cukr.xml"),
        QStringLiteral("a.xml"),          QStringLiteral("A.xml"),     QStringLiteral("ab.xml"),
        QStringLiteral("a_b.xml"),        QStringLiteral("É.xml"),     QStringLiteral("e.xml"),
        QStringLiteral("\U0001F600.xml"), QStringLiteral("\uFF21.xml")};
    test::TempData d;
    for (const QString& j : jmena)
        d.zapsat(j, "x");
    // The expected list is derived with the same rule the listing must follow, not written by
    // hand, so the test does not depend on how a locale orders letters.
    QStringList ocekavane = jmena;
    std::sort(ocekavane.begin(), ocekavane.end(), [](const QString& a, const QString& b) {
        // Pairing the folded name with the name itself breaks ties: "ČAJ.xml", "Čaj.xml" and
        // "čaj.xml" fold alike, and the originals then sort by code unit, so 'A' (0x41) puts "ČAJ"
        // before "Čaj". "Žlutý" folds to a 'ž' above 'z', so it lands after "zeta".
        return std::pair(a.toCaseFolded(), a) < std::pair(b.toCaseFolded(), b);
    });
    EXPECT_EQ(vypsat_soubory(d.cesta(), QStringLiteral("*.xml")), ocekavane);
}

TEST(VypisSouboru, UnsafeFileNamesAreRefused) {
    // Every name here must be refused with a non-empty reason: empty, the two dot names, either
    // path separator, and control characters.
    for (const QString& jmeno : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                                 QStringLiteral("a\\b"), QStringLiteral("a\nb"), QStringLiteral("a\tb")})
        EXPECT_FALSE(proc_nelze_jmeno_souboru(jmeno).isEmpty()) << jmeno.toStdString();
    // Commas, spaces, a leading double dot and a trailing dot are allowed, so an empty reason is
    // expected.
    for (const QString& jmeno : {QStringLiteral("Novák, Praha"), QStringLiteral("..x"), QStringLiteral("a.b.")})
        EXPECT_TRUE(proc_nelze_jmeno_souboru(jmeno).isEmpty()) << jmeno.toStdString();
}

TEST(Soubory, RenameNeverReplacesAnExistingFile) {
    test::TempData d;
    const QString obrazek = d.zapsat(QStringLiteral("logo.png"), "new");
    const QString znacka = d.zapsat(QStringLiteral("logo.del"), "old");
    // The target already exists, so the rename must fail and leave the contents of both files as
    // they were, checked on the next two lines.
    const auto v = prejmenovat_soubor(obrazek, znacka);
    EXPECT_FALSE(v.ok());
    EXPECT_EQ(d.cist(QStringLiteral("logo.del")), QByteArray("old"));
    EXPECT_EQ(d.cist(QStringLiteral("logo.png")), QByteArray("new"));
    // The same source can go to a name that is free, and the bytes move with it.
    ASSERT_TRUE(prejmenovat_soubor(obrazek, d.soubor(QStringLiteral("logo2.del"))).ok());
    EXPECT_EQ(d.cist(QStringLiteral("logo2.del")), QByteArray("new"));
    EXPECT_FALSE(prejmenovat_soubor(obrazek, d.soubor(QStringLiteral("x"))).ok()); // source gone
}

TEST(Soubory, AppendDeleteAndTimesOfMissingFiles) {
    test::TempData d;
    const QString c = d.soubor(QStringLiteral("log.dat"));
    // The first append creates the file, and the second adds to its end without rewriting it.
    ASSERT_TRUE(pripojit_k_souboru(c, "a\r\n").ok());
    ASSERT_TRUE(pripojit_k_souboru(c, "b\r\n").ok());
    EXPECT_EQ(d.cist(QStringLiteral("log.dat")), QByteArray("a\r\nb\r\n"));
    // Appending never creates missing folders, so this one fails.
    EXPECT_FALSE(pripojit_k_souboru(d.soubor(QStringLiteral("no/such/folder.dat")), "x").ok());
    EXPECT_TRUE(smazat_soubor(c).ok());
    // Deleting a file that is already gone still counts as success.
    EXPECT_TRUE(smazat_soubor(c).ok()); // already gone
    // A missing file does not cause an error: its time comes back as the fixed base time, compared
    // in UTC so the local time zone plays no part.
    EXPECT_EQ(naDatumCas(Datum_souboru(c)).toUTC(), QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(VypisSouboru, LinksCountByWhatTheyPointTo) {
    test::TempData d;
    d.zapsat(QStringLiteral("cil.xml"), "x");
    QDir().mkpath(d.soubor(QStringLiteral("slozka")));
    // QFile::link makes a symbolic link here, so the test needs a platform where unprivileged
    // links can be made.
    ASSERT_TRUE(QFile::link(d.soubor(QStringLiteral("cil.xml")), d.soubor(QStringLiteral("odkaz.xml"))));
    ASSERT_TRUE(QFile::link(d.soubor(QStringLiteral("slozka")), d.soubor(QStringLiteral("na_slozku.xml"))));
    ASSERT_TRUE(QFile::link(d.soubor(QStringLiteral("nic")), d.soubor(QStringLiteral("mrtvy.xml"))));
    // Only the link to a regular file is listed, next to its target. The link to a folder and the
    // dangling link match the mask but are left out.
    EXPECT_EQ(vypsat_soubory(d.cesta(), QStringLiteral("*.xml")),
              (QStringList{QStringLiteral("cil.xml"), QStringLiteral("odkaz.xml")}));
}
