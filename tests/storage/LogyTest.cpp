/*
 * Checks the deletion logs. Lines are appended one at a time as a date, time and text, and read
 * back with their times. A log turns into UTF-8 once a text falls outside the code page. Bad lines
 * and failed appends are reported, and reading a company's logs together fills the context's
 * deletion lists. Each test writes into its own temporary folder.
 */
#include "storage/Logy.h"

#include "TempData.h"

#include "model/Kontext.h"
#include "platform/Kodovani.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {
// Builds a time on day d of May 2024 at h:30:15, so lines written in one test differ only by day
// and hour.
TDatum cas(int d, int h) {
    return zDatumuCasu(QDateTime(QDate(2024, 5, d), QTime(h, 30, 15)));
}
} // namespace

TEST(Logy, LinesAreAppendedOneByOneAndReadBackInOrder) {
    test::TempData d;
    const QString log = d.soubor(QStringLiteral("customer invoices/deleted.dat"));
    ASSERT_TRUE(pripsat_do_logu(log, cas(1, 8), QStringLiteral("2024001")).ok()); // creates folder and file
    ASSERT_TRUE(pripsat_do_logu(log, cas(2, 9), QStringLiteral("Žluťoučký kůň")).ok());
    ASSERT_TRUE(pripsat_do_logu(log, cas(2, 9), QStringLiteral("2024001")).ok());
    // Each line is date and time, a semicolon and the text, ended by CRLF. The Czech line is
    // stored in the single-byte code page, so the file stays in that code page while every text
    // fits it.
    EXPECT_EQ(d.cist(QStringLiteral("customer invoices/deleted.dat")),
              QByteArray("2024-05-01 08:30:15;2024001\r\n") +
                  do_cp1250(QStringLiteral("2024-05-02 09:30:15;Žluťoučký kůň\r\n")) +
                  "2024-05-02 09:30:15;2024001\r\n");
    Tchyby_souboru chyby;
    const auto radky = nacist_log(log, chyby);
    ASSERT_EQ(radky.size(), 3u); // duplicates stay
    EXPECT_EQ(radky[1].text, QStringLiteral("Žluťoučký kůň"));
    // Times are compared through naDatumCas, so the time read back must match the written one to
    // the second.
    EXPECT_EQ(naDatumCas(radky[1].cas), naDatumCas(cas(2, 9)));
    EXPECT_TRUE(chyby.empty());
}

TEST(Logy, TextOutsideTheCodePageTurnsTheLogIntoUtf8WithoutLosingLines) {
    test::TempData d;
    const QString log = d.soubor(QStringLiteral("deleted partners.dat"));
    ASSERT_TRUE(pripsat_do_logu(log, cas(1, 8), QStringLiteral("Šťastný")).ok());
    ASSERT_TRUE(pripsat_do_logu(log, cas(1, 9), QStringLiteral("東京")).ok());
    ASSERT_TRUE(pripsat_do_logu(log, cas(1, 10), QStringLiteral("Další")).ok());
    // After the line that does not fit the code page, the file begins with the UTF-8 byte order
    // mark. The Czech line written before it must still read back unchanged.
    EXPECT_TRUE(d.cist(QStringLiteral("deleted partners.dat")).startsWith("\xEF\xBB\xBF"));
    Tchyby_souboru chyby;
    const auto radky = nacist_log(log, chyby);
    ASSERT_EQ(radky.size(), 3u);
    EXPECT_EQ(radky[0].text, QStringLiteral("Šťastný"));
    EXPECT_EQ(radky[1].text, QStringLiteral("東京"));
    EXPECT_EQ(radky[2].text, QStringLiteral("Další"));
}

TEST(Logy, BadLinesAreReportedAndSkippedAndFailedAppendsReported) {
    test::TempData d;
    // Five lines: two good ones, one with no separator, one empty, one with month 13, and a last
    // one with no line end.
    const QString log = d.zapsat(QStringLiteral("deleted.dat"),
                                 "2024-01-02 03:04:05;A\nnonsense\n\n2024-13-02 03:04:05;B\n2024-01-03 00:00:00;C");
    Tchyby_souboru chyby;
    const auto radky = nacist_log(log, chyby);
    ASSERT_EQ(radky.size(), 2u);
    // The last line has no line break and still counts, so C is the second entry read.
    EXPECT_EQ(radky[1].text, QStringLiteral("C"));
    // The empty line is skipped without an error. Only the line without a date and the one with
    // month 13 are reported, and the first report names the log's path.
    ASSERT_EQ(chyby.size(), 2u);
    EXPECT_EQ(chyby[0].soubor, log);

    // An append into a folder that cannot be created fails. So does a text with a line break,
    // which would split one entry over two lines.
    EXPECT_FALSE(pripsat_do_logu(QStringLiteral("/proc/nope/deleted.dat"), cas(1, 1), QStringLiteral("x")).ok());
    EXPECT_FALSE(pripsat_do_logu(log, cas(1, 1), QStringLiteral("two\nlines")).ok());
}

TEST(Logy, OpeningFillsTheFourDeletionLists) {
    test::TempData d;
    d.zapsat(QStringLiteral("customer invoices/deleted.dat"), "2024-01-02 03:04:05;1\r\n");
    d.zapsat(QStringLiteral("supplier invoices/deleted.dat"), "2024-01-02 03:04:05;2\r\n");
    d.zapsat(QStringLiteral("ex cash receipts/deleted.dat"), "2024-01-02 03:04:05;3\r\n");
    d.zapsat(QStringLiteral("partners/deleted.dat"), "2024-01-02 03:04:05;P\r\n");
    d.zapsat(QStringLiteral("deleted partners.dat"), "2024-01-02 03:04:05;F\r\n2024-01-02 03:04:06;G\r\n");
    Tkontext k;
    // A stale entry already in the list must be replaced, not kept: after reading, it holds only F
    // and G.
    k.smazane_firmy.push_back({QStringLiteral("stale"), 0});
    Tchyby_souboru chyby;
    Nacist_logy(k, d.cesta(), chyby);
    ASSERT_EQ(k.smazane_faktury.size(), 2u);
    // Both invoice logs feed one list, customer invoices before supplier invoices, so the second
    // entry is incoming.
    EXPECT_EQ(k.smazane_faktury[1].smer, Tsmer::prichozi);
    ASSERT_EQ(k.smazane_pokladni_doklady.size(), 1u);
    // The log under ex cash receipts gives expense receipts.
    EXPECT_EQ(k.smazane_pokladni_doklady[0].smer, Tpokladni_doklad_smer::vydajovy);
    ASSERT_EQ(k.smazani_partneri.size(), 1u);
    ASSERT_EQ(k.smazane_firmy.size(), 2u);
    EXPECT_EQ(k.smazane_firmy[0].ID, QStringLiteral("F"));
    EXPECT_TRUE(chyby.empty());
}
