/*
 * Tests reading the bank's daily rate list, applying it to the currencies of a Tkontext, the dated
 * rate history used for documents, and the Tkurzy job that fetches the list over HTTP. Program
 * builds a context whose currency table comes from the program data folder and whose data folder
 * is a fresh TempData, so each case writes its rate and history files in isolation. Banka serves
 * the fixed Friday list after a set number of 503 answers and records every request target,
 * including the query.
 */
#include "ScriptedUzivatel.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include "model/KurzDokladu.h"
#include "model/TextCastky.h"
#include "model/Zaokrouhleni.h"
#include "online/Kurzy.h"
#include "storage/ReferencniData.h"
#include "storage/SouboryKurzu.h"

#include <QStringList>

#include <mutex>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::Money;
using kal::Tdenni_kurzy;
using kal::Thistorie_kurzu;
using kal::Tkontext;
using kal::Tkurzy;
using kal::Tmena;
using kal::test::ScriptedUzivatel;
using kal::test::TempData;
using kal::test::TestovaciServer;
namespace kurzy = kal::kurzy;

namespace {

// Turns a text with a decimal comma, as all test amounts are written, into Money.
Money m(const char16_t* text) {
    return *Money::zTextu(text);
}

// Friday 4 December 2026 and the week around it.
const QDate kPatek(2026, 12, 4);
const QDate kSobota(2026, 12, 5);

// A first line with the list's date and number, a column header, then one row per currency of
// country|currency|amount|code|rate, with a decimal comma and CRLF line ends.
const QByteArray kPatecni = "04.12.2026 #235\r\n"
                            "země|měna|množství|kód|kurz\r\n"
                            "EMU|euro|1|EUR|25,125\r\n"
                            "Japonsko|jen|100|JPY|21,233\r\n"
                            "Spojené státy|dolar|1|USD|22,500\r\n";

// Renders each parsed rate as code=rate/amount, separated by spaces, so one string comparison
// covers a whole parse. For example, the yen row gives "JPY=21,233/100", and 22,500 prints as
// "22,5".
QString kody(const Tdenni_kurzy& d) {
    QStringList r;
    for (const auto& k : d.kurzy)
        r << k.kod + u'=' + kal::Cislo_jako_text(k.kurz) + u'/' + QString::number(k.mnozstvi);
    return r.join(u' ');
}

TEST(Kurzy, DailyFileReadPieceByPiece) {
    const struct {
        QByteArray soubor;
        const char* ocekavano;
    } pripady[] = {
        {kPatecni, "EUR=25,125/1 JPY=21,233/100 USD=22,5/1"},
        // A country name with a space is cut into two pieces; the second still has the whole line's end.
        {"04.12.2026 #235\nzemě|měna|množství|kód|kurz\nJižní Afrika|rand|1|ZAR|1,297\n", "ZAR=1,297/1"},
        // A rate that is no number skips its line and no other.
        {"04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|nic\nUSA|dolar|1|USD|22,5\n", "USD=22,5/1"},
        {"04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|x|EUR|25\nEMU|euro|1|EU|25\n", ""},
        // Fewer than four pieces.
        {"04.12.2026 #235\nzemě|měna|množství|kód|kurz", ""},
        {"", ""},
    };
    // The fourth case rejects an amount of "x" and a two-letter code "EU", leaving nothing; an
    // empty text or a text with no date line leaves the date invalid.
    for (const auto& p : pripady)
        EXPECT_EQ(kody(kurzy::precist(p.soubor)), QString::fromUtf8(p.ocekavano)) << p.soubor.constData();
    EXPECT_EQ(kurzy::precist(kPatecni).datum, kPatek);
    EXPECT_FALSE(kurzy::precist("nic takového\n").datum.isValid());
}

// A data folder with the currency table of the program folder.
struct Program {
    TempData data;
    Tkontext k;
    Program() {
        k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA) + u'/';
        k.slozka_dat = data.cesta();
        // nacist_meny returns an empty text on success, so any message fails the case.
        EXPECT_TRUE(kal::nacist_meny(k.slozka_programu, k.meny).isEmpty());
    }
    // Returns the context's own shared currency, so a test writing to it changes the live table.
    std::shared_ptr<Tmena> mena(const char16_t* kod) const { return k.mena(QString::fromUtf16(kod)); }
};

// A list with no day of its own is today's: prevzit sets only the currencies it names (GBP keeps
// its rate) and returns an empty text on success. The rate file is then rewritten with one line
// per currency except CZK, and reading it back must give every rate in table order.
TEST(Kurzy, TodaysListUpdatesOnlyItsCurrenciesAndRewritesTheRateFile) {
    Program p;
    p.mena(u"GBP")->kurz = m(u"29,5");
    const QByteArray jen_dve = "11.12.2026 #240\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,5\n"
                               "USA|dolar|1|USD|21,75\n";
    EXPECT_TRUE(kurzy::prevzit(p.k, kurzy::precist(jen_dve), std::nullopt, QDate(2026, 12, 11)).isEmpty());
    EXPECT_EQ(p.mena(u"EUR")->kurz, m(u"24,5"));
    EXPECT_EQ(p.mena(u"USD")->kurz, m(u"21,75"));
    EXPECT_EQ(p.mena(u"GBP")->kurz, m(u"29,5"));

    // Every currency but CZK, in table order, read back as written.
    const QStringList radky =
        QString::fromUtf8(p.data.cist(kal::kSouborKurzu)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(radky.size(), static_cast<qsizetype>(p.k.meny.size()) - 1);
    EXPECT_TRUE(radky.contains(QStringLiteral("CZK;EUR;24,5")));
    EXPECT_TRUE(radky.contains(QStringLiteral("CZK;GBP;29,5")));
    EXPECT_FALSE(radky.join(u' ').contains(QStringLiteral(";CZK;")));
    std::vector<std::shared_ptr<Tmena>> znovu;
    kal::nacist_meny(p.k.slozka_programu, znovu);
    kal::nacist_kurzy(p.k.slozka_dat, znovu);
    for (std::size_t i = 0; i < znovu.size(); ++i)
        EXPECT_EQ(znovu[i]->kurz, p.k.meny[i]->kurz) << znovu[i]->kod.toStdString();
}

// The amount column 100 is kept with the rate and written as a fourth field, while amount-1 lines
// such as EUR have none. Worked: 10000 × 21,233 / 100 = 2123,3.
TEST(Kurzy, YenQuotedPer100IsStoredWithItsAmountAndConvertsPerUnit) {
    Program p;
    kurzy::prevzit(p.k, kurzy::precist(kPatecni), std::nullopt, kPatek);
    const auto jen = p.mena(u"JPY");
    ASSERT_TRUE(jen);
    EXPECT_EQ(jen->kurz, m(u"21,233"));
    EXPECT_EQ(jen->mnozstvi, 100);
    EXPECT_TRUE(p.data.cist(kal::kSouborKurzu).contains("CZK;JPY;21,233;100\r\n"));
    // 10 000 yen at 21,233 per 100 yen are 2 123,30 Kč.
    const auto k = kal::Kurz_dokladu(p.k.historie_kurzu, jen.get(), kal::zDatumu(kPatek));
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->ke_dni);
    EXPECT_EQ(kal::R2(kal::Soucin_podil(m(u"10000"), k->kurz, Money::fromUnits(k->mnozstvi))), m(u"2123,3"));
}

// A list with only its date line leaves every rate as it was and adds no history, but the rate
// file is still written.
TEST(Kurzy, ListOfAnEmptyAnswerChangesNoRateButRewritesTheFile) {
    Program p;
    p.mena(u"EUR")->kurz = m(u"25");
    kurzy::prevzit(p.k, kurzy::precist("04.12.2026 #235\n"), std::nullopt, kPatek);
    EXPECT_EQ(p.mena(u"EUR")->kurz, m(u"25"));
    EXPECT_TRUE(p.data.cist(kal::kSouborKurzu).contains("CZK;EUR;25\r\n"));
    EXPECT_TRUE(p.k.historie_kurzu.prazdna());
}

// A list fetched for a past day goes into history only, so EUR's current rate stays zero. History
// knows the Saturday but not the Sunday after it. A document on the Saturday gets Friday's rate,
// dated Friday and marked ke_dni. Monday's list later moves the current rate without touching the
// Saturday entry, and the history file reloads to the same rows.
TEST(Kurzy, SaturdayUsesFridaysRateAndKeepsItWhenTodaysRateChanges) {
    Program p;
    const auto eur = p.mena(u"EUR");
    // The bank answers the list of a Saturday with Friday's list.
    EXPECT_TRUE(kurzy::prevzit(p.k, kurzy::precist(kPatecni), kSobota, QDate(2026, 12, 14)).isEmpty());
    // A dated list is history only; the current rate is today's.
    EXPECT_TRUE(eur->kurz.isZero());
    EXPECT_TRUE(p.k.historie_kurzu.zna_den(kSobota));
    EXPECT_FALSE(p.k.historie_kurzu.zna_den(QDate(2026, 12, 6)));

    const auto pred = kal::Kurz_dokladu(p.k.historie_kurzu, eur.get(), kal::zDatumu(kSobota));
    ASSERT_TRUE(pred);
    EXPECT_EQ(pred->kurz, m(u"25,125"));
    EXPECT_EQ(pred->datum, kPatek);
    EXPECT_TRUE(pred->ke_dni);

    const QByteArray pondeli = "14.12.2026 #241\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,9\n";
    kurzy::prevzit(p.k, kurzy::precist(pondeli), std::nullopt, QDate(2026, 12, 14));
    EXPECT_EQ(eur->kurz, m(u"24,9"));
    const auto po = kal::Kurz_dokladu(p.k.historie_kurzu, eur.get(), kal::zDatumu(kSobota));
    ASSERT_TRUE(po);
    EXPECT_EQ(po->kurz, m(u"25,125"));

    // The history survives a restart.
    Thistorie_kurzu nacteno;
    EXPECT_TRUE(kal::nacist_historii_kurzu(p.k.slozka_dat, nacteno).isEmpty());
    EXPECT_EQ(nacteno.radky(), p.k.historie_kurzu.radky());
    EXPECT_EQ(nacteno.kurz(QStringLiteral("EUR"), kSobota)->kurz, m(u"25,125"));
}

// Today's list on a weekend day holds through that day, and Monday morning still uses the Sunday
// end because Monday's list has not come yet. A past day's list covers that day only.
TEST(Kurzy, AListIsValidThroughTheLastDayWithoutANewerOne) {
    const auto patecni = kurzy::precist(kPatecni);
    const struct {
        std::optional<QDate> den;
        QDate dnes, plati_do;
    } pripady[] = {
        {std::nullopt, QDate(2026, 12, 5), kSobota},            // Saturday: no list will come today
        {std::nullopt, QDate(2026, 12, 6), QDate(2026, 12, 6)}, // Sunday likewise
        {std::nullopt, QDate(2026, 12, 7), QDate(2026, 12, 6)}, // Monday morning: today's list is still to come
        {kSobota, QDate(2026, 12, 9), kSobota},                 // a past day's list: that day only
        {std::nullopt, kPatek, kPatek},                         // the list of today itself
    };
    for (const auto& p : pripady)
        EXPECT_EQ(kurzy::plati_do(patecni, p.den, p.dnes), p.plati_do) << p.dnes.toString().toStdString();
}

// With no history and a zero current rate there is no result. With a current rate set it falls
// back to that rate with ke_dni false. CZK yields nothing.
TEST(Kurzy, UnknownDateFallsBackToTheCurrentRateAndSaysSo) {
    Program p;
    const auto eur = p.mena(u"EUR");
    EXPECT_FALSE(kal::Kurz_dokladu(p.k.historie_kurzu, eur.get(), kal::zDatumu(kSobota)));
    eur->kurz = m(u"24,9");
    const auto k = kal::Kurz_dokladu(p.k.historie_kurzu, eur.get(), kal::zDatumu(kSobota));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->kurz, m(u"24,9"));
    EXPECT_FALSE(k->ke_dni);
    EXPECT_FALSE(kal::Kurz_dokladu(p.k.historie_kurzu, p.mena(u"CZK").get(), kal::zDatumu(kSobota)));
}

// Each line is valid-from;valid-to;code;rate;amount. A rate that is no number, month 13 and a line
// without fields are each counted as damaged and dropped. The kept range is inclusive: its last
// day is known, while the day before its first and the day after its last are not.
TEST(Kurzy, HistoryFileSkipsDamagedLines) {
    int vadnych = 0;
    const auto h = Thistorie_kurzu::z_radku(
        {QStringLiteral("2026-12-04;2026-12-06;EUR;25,125;1"), QStringLiteral("2026-12-04;2026-12-06;USD;x;1"),
         QStringLiteral("2026-13-04;2026-12-06;GBP;29;1"), QStringLiteral("nesmysl")},
        &vadnych);
    EXPECT_EQ(vadnych, 3);
    EXPECT_EQ(h.radky(), QStringList{QStringLiteral("2026-12-04;2026-12-06;EUR;25,125;1")});
    EXPECT_TRUE(h.zna_den(QDate(2026, 12, 6)));
    EXPECT_FALSE(h.zna_den(QDate(2026, 12, 7)));
    EXPECT_FALSE(h.zna_den(QDate(2026, 12, 3)));
}

// The bank's server: today's list, or the list valid on ?date=DD.MM.YYYY; the first `chyby` requests fail.
struct Banka {
    std::mutex zamek;
    QStringList dotazy;
    int chyby = 0;
    TestovaciServer server{[this](httplib::Server& s) {
        s.Get(Tkurzy::kCesta.toStdString(), [this](const httplib::Request& r, httplib::Response& o) {
            std::lock_guard z(zamek);
            dotazy << QString::fromStdString(r.target);
            // Post-decrement compares the old value, so chyby = 2 fails exactly the first two
            // requests.
            if (chyby-- > 0) {
                o.status = 503;
                return;
            }
            o.set_content(kPatecni.toStdString(), "text/plain; charset=UTF-8");
        });
    }};
};

// The extra path on the address is ignored and the bank's own path is used, with the day in
// DD.MM.YYYY form as the date query. probiha brackets ziskano; two failures stay below the point
// where a question is asked.
TEST(Kurzy, JobFetchesTheDatedListWithTheRunningFlagAroundIt) {
    Banka b;
    b.chyby = 2;
    ScriptedUzivatel uzivatel;
    Tkurzy job(b.server.adresa() + QStringLiteral("/ignored/path"), kSobota, uzivatel);
    QStringList predani;
    job.probiha = [&](bool ano) { predani << (ano ? QStringLiteral("bezi") : QStringLiteral("konec")); };
    job.ziskano = [&](const Tdenni_kurzy& d, std::optional<QDate> den) {
        predani << d.datum.toString(Qt::ISODate) + u'@' + den->toString(Qt::ISODate);
    };
    job.spustit();
    EXPECT_FALSE(job.selhalo());
    EXPECT_EQ(predani,
              (QStringList{QStringLiteral("bezi"), QStringLiteral("2026-12-04@2026-12-05"), QStringLiteral("konec")}));
    // Two silent retries, no question; the bank's own path with the date.
    EXPECT_EQ(b.dotazy.size(), 3);
    EXPECT_EQ(b.dotazy.back(), Tkurzy::kCesta + QStringLiteral("?date=05.12.2026"));
    EXPECT_TRUE(uzivatel.zpravy().isEmpty());
}

// With a hundred failures and the answer Ne, the job reports selhalo and ziskano never runs, yet
// probiha(false) still follows probiha(true).
TEST(Kurzy, JobGivenUpChangesNothingAndClearsTheFlag) {
    Banka b;
    b.chyby = 100;
    ScriptedUzivatel uzivatel;
    uzivatel.odpovedet(QStringLiteral("Ne"));
    Tkurzy job(b.server.adresa(), std::nullopt, uzivatel);
    QStringList predani;
    job.probiha = [&](bool ano) { predani << (ano ? QStringLiteral("bezi") : QStringLiteral("konec")); };
    job.ziskano = [&](const Tdenni_kurzy&, std::optional<QDate>) { predani << QStringLiteral("ziskano"); };
    job.spustit();
    EXPECT_TRUE(job.selhalo());
    EXPECT_EQ(predani, (QStringList{QStringLiteral("bezi"), QStringLiteral("konec")}));
    // Four silent retries, then the question.
    EXPECT_EQ(b.dotazy.size(), 5);
    ASSERT_EQ(uzivatel.zpravy().size(), 1);
    EXPECT_EQ(uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Aktualizace měnových kurzů"));
    EXPECT_EQ(uzivatel.zpravy()[0].text,
              QStringLiteral("Nepodařilo se aktualizovat měnové kurzy z ČNB. Přeješ si to zkusit znovu?"));
}

} // namespace
