/*
 * Exercises the check step, in which kontrola.Zpracovat compares the server's listing document
 * with the fixture's local records and fills stav with what to upload, fetch or delete.
 * dokumenty::Nahrani then turns stav into the upload document, and dokumenty::Pozadavek_stazeni
 * turns it into the fetch request, so each test calls Zpracovat first. The tests check that, per
 * record, the later of the local change, the server change and any deletion decides the direction.
 * The SlozkaSynchronizace fixture supplies kontext, kontrola, stav and the data folder that all
 * these calls share.
 */
#include "SlozkaSynchronizace.h"

#include "platform/Soubory.h"
#include "sync/Dokumenty.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kal;
using kal::test::SlozkaSynchronizace;

namespace {

// Collects keys in the object's own iteration order; the expected list in the first test is not
// alphabetical, so it pins the order in which Nahrani inserts its sections.
std::vector<std::string> klice(const Tjson& o) {
    std::vector<std::string> v;
    for (auto it = o.begin(); it != o.end(); ++it)
        v.push_back(it.key());
    return v;
}

// TDatum is treated as days, so seconds become a fraction of a day: posun(d, -60) subtracts
// 60/86400 ≈ 0.000694. The 86400.0 keeps the division in floating point; integer division would
// turn any shift shorter than a day into zero.
TDatum posun(TDatum d, int sekund) {
    return d + sekund / 86400.0;
}

// A server settings record with no logo or signature, no removal flags and no sync time; between
// tests only its change time varies.
Tjson nastaveni_bez_obrazku(const Tjson& datum) {
    return {{"logo", nullptr},      {"smazat_logo", "0"}, {"podpis", nullptr},
            {"smazat_podpis", "0"}, {"datum", datum},     {"datum_synchronizace", nullptr}};
}

// faktura() and prichozi() look up the fixture's outgoing 2024001 and incoming P-7 invoices afresh
// on each call, so they return null once Zpracovat has deleted one of them.
struct Kontrola : ::testing::Test, SlozkaSynchronizace {
    Pfaktura faktura() { return kontext.faktura(Tsmer::odchozi, QStringLiteral("2024001")); }
    Pfaktura prichozi() { return kontext.faktura(Tsmer::prichozi, QStringLiteral("P-7")); }
};

} // namespace

TEST_F(Kontrola, LocalRecordsUnknownToAServerThatListsNoneAreSent) {
    // An absent section and an empty array must mean the same thing: the server lists nothing, so
    // every local record is queued. The fixture holds two invoices, one receipt, one partner and
    // one firm. Running twice on the same stav gives the same counts, so a second pass does not
    // queue duplicates.
    for (const Tjson& dokument : {Tjson::object(), Tjson{{"faktury", Tjson::array()}, {"partneri", Tjson::array()}}}) {
        ASSERT_TRUE(kontrola.Zpracovat(dokument, stav));
        EXPECT_EQ(stav.nahrat_faktury.size(), 2U);
        EXPECT_EQ(stav.nahrat_pokladni_doklady.size(), 1U);
        EXPECT_EQ(stav.nahrat_partnery.size(), 1U);
        EXPECT_EQ(stav.nahrat_firmy.size(), 1U);
    }
    const Tjson d = dokumenty::Nahrani(kontext, stav);
    EXPECT_EQ(klice(d), (std::vector<std::string>{"faktury", "pokladni_doklady", "firmy", "partneri"}));
    // The firm is sent with its name as its identifier.
    EXPECT_EQ(d["firmy"][0]["ID"], "Alfa s.r.o.");
    EXPECT_EQ(d["partneri"].size(), 1U);
    EXPECT_TRUE(stav.nahrat_faktury.empty()); // consumed
}

TEST_F(Kontrola, KnownRecordsAreNotSentAgain) {
    // "customer" in the server record is the outgoing direction. Its change and sync times equal
    // the local change time, so neither side is newer and the invoice is neither sent nor fetched.
    const Pfaktura f = faktura();
    const Tjson stejna = {{"smer", "customer"},
                          {"cislo", "2024001"},
                          {"datum", json::cas(f->datum)},
                          {"datum_synchronizace", json::cas(f->datum)},
                          {"smazana", nullptr}};
    ASSERT_TRUE(kontrola.Zpracovat({{"faktury", {stejna}}}, stav));
    ASSERT_EQ(stav.nahrat_faktury.size(), 1U); // only the incoming invoice the server does not list
    EXPECT_EQ(stav.nahrat_faktury[0], prichozi());
    EXPECT_TRUE(stav.stahnout_faktury.empty());
}

TEST_F(Kontrola, InvoiceDeletedOnTheServerAfterTheLocalChangeGoesAtOnceOneChangedLaterIsSent) {
    const TDatum Lt = faktura()->datum;
    const TDatum Lp = prichozi()->datum;
    // Both server records are 60 s older than the local change. The outgoing invoice was deleted 5
    // s after its local change, so the deletion wins: the record and its XML file go, and the
    // number is logged in deleted.dat. The incoming one was deleted 5 s before its local change,
    // so the local version wins and is queued for upload.
    const Tjson dokument = {{"faktury",
                             {{{"smer", "customer"},
                               {"cislo", "2024001"},
                               {"datum", json::cas(posun(Lt, -60))},
                               {"datum_synchronizace", nullptr},
                               {"smazana", json::cas(posun(Lt, 5))}},
                              {{"smer", "supplier"},
                               {"cislo", "P-7"},
                               {"datum", json::cas(posun(Lp, -60))},
                               {"datum_synchronizace", nullptr},
                               {"smazana", json::cas(posun(Lp, -5))}}}}};
    ASSERT_TRUE(kontrola.Zpracovat(dokument, stav));
    EXPECT_FALSE(faktura());
    EXPECT_EQ(stav.smazano_mistne, QStringList{QStringLiteral("faktura customer 2024001")});
    EXPECT_FALSE(QFileInfo::exists(firma(QStringLiteral("customer invoices/faktura_2024001.xml"))));
    EXPECT_TRUE(
        data.cist(QStringLiteral("my companies/CZ12345678/customer invoices/deleted.dat")).contains(";2024001"));
    ASSERT_EQ(stav.nahrat_faktury.size(), 1U);
    EXPECT_EQ(stav.nahrat_faktury[0], prichozi());
}

TEST_F(Kontrola, InvoiceDeletedLocallyAfterTheServerChangeIsNotFetchedAndItsDeletionIsSent) {
    const TDatum smazano = ted();
    // A local deletion-log entry for outgoing invoice X1 at the current time. The server's copy
    // changed 60 s before it, so the deletion is sent with its time instead of the record being
    // fetched.
    kontext.smazane_faktury.push_back({Tsmer::odchozi, QStringLiteral("X1"), smazano});
    const Tjson dokument = {{"faktury",
                             {{{"smer", "customer"},
                               {"cislo", "X1"},
                               {"datum", json::cas(posun(smazano, -60))},
                               {"datum_synchronizace", nullptr},
                               {"smazana", nullptr}}}}};
    ASSERT_TRUE(kontrola.Zpracovat(dokument, stav));
    EXPECT_TRUE(stav.stahnout_faktury.empty());
    const Tjson d = dokumenty::Nahrani(kontext, stav);
    EXPECT_EQ(d["smazane_faktury"][0],
              (Tjson{{"smer", "customer"}, {"cislo", "X1"}, {"datum_smazani", json::cas(smazano)}}));

    // A later server change wins over the local deletion, and the log entry is no longer needed.
    const Tjson novejsi = {{"faktury",
                            {{{"smer", "customer"},
                              {"cislo", "X1"},
                              {"datum", json::cas(posun(smazano, 60))},
                              {"datum_synchronizace", nullptr},
                              {"smazana", nullptr}}}}};
    ASSERT_TRUE(kontrola.Zpracovat(novejsi, stav));
    ASSERT_EQ(stav.stahnout_faktury.size(), 1U);
    EXPECT_TRUE(kontext.smazane_faktury.empty());
    // The fetch request names invoices only by direction and number.
    EXPECT_EQ(dokumenty::Pozadavek_stazeni(stav), (Tjson{{"faktury", {{{"smer", "customer"}, {"cislo", "X1"}}}}}));
}

TEST_F(Kontrola, SettingsWithoutServerTimeAreSent) {
    // With no server change time, the local settings are queued for upload, and Nahrani sends them
    // whole, name included.
    ASSERT_TRUE(kontrola.Zpracovat({{"nastaveni", nastaveni_bez_obrazku(nullptr)}}, stav));
    EXPECT_EQ(stav.nastaveni, Takce_nastaveni::nahrat);
    const Tjson d = dokumenty::Nahrani(kontext, stav);
    ASSERT_TRUE(d.contains("nastaveni"));
    EXPECT_EQ(d["nastaveni"]["nazev"], "Kalamář s.r.o.");

    // Both server times are 60 s after the local ones, so the company and account settings are
    // both fetched, each requested by an empty object.
    ASSERT_TRUE(kontrola.Zpracovat(
        {{"nastaveni", nastaveni_bez_obrazku(json::cas(posun(kontext.nastaveni.datum, 60)))},
         {"nastaveni_uctu",
          {{"datum", json::cas(posun(kontext.globalni.tykani_zmeneno, 60))}, {"datum_synchronizace", nullptr}}}},
        stav));
    EXPECT_EQ(dokumenty::Pozadavek_stazeni(stav),
              (Tjson{{"nastaveni", Tjson::object()}, {"nastaveni_uctu", Tjson::object()}}));
}

TEST_F(Kontrola, LogoRemovedLocallyIsNotFetchedAndItsRemovalIsSent) {
    // T is an hour ago. The logo.del marker's modification time, T + 60 s, is the time of the
    // local removal, while the server logo dates from T. Setting the sync time equal to the change
    // time keeps the settings themselves out of the comparison.
    const TDatum T = posun(ted(), -3600);
    const QString znacka = data.zapsat(QStringLiteral("my companies/CZ12345678/logo.del"), "png");
    ASSERT_TRUE(nastavit_cas_zmeny_souboru(znacka, posun(T, 60)));
    Tjson n = nastaveni_bez_obrazku(json::cas(kontext.nastaveni.datum));
    n["datum_synchronizace"] = json::cas(kontext.nastaveni.datum);
    n["logo"] = json::cas(T);
    ASSERT_TRUE(kontrola.Zpracovat({{"nastaveni", n}}, stav));
    EXPECT_EQ(stav.logo.akce, Takce_obrazku::nic);
    const Tjson d = dokumenty::Nahrani(kontext, stav);
    // The removal is sent with the marker's time, and no logo time goes with it.
    EXPECT_EQ(d.value("smazat_logo", std::string()), json::cas(posun(T, 60)));
    EXPECT_FALSE(d.contains("logo_datum"));

    // A server logo newer than the removal is fetched; no removal is sent then.
    n["logo"] = json::cas(posun(T, 120));
    // T + 120 s is later than the marker's T + 60 s.
    ASSERT_TRUE(kontrola.Zpracovat({{"nastaveni", n}}, stav));
    EXPECT_EQ(stav.logo.akce, Takce_obrazku::stahnout);
    EXPECT_FALSE(dokumenty::Nahrani(kontext, stav).contains("smazat_logo"));
}

TEST_F(Kontrola, SavingBeforeARunWritesChangedRecordsWithTheCurrentTime) {
    const TDatum pred = ted();
    kontext.partneri.front()->email = QStringLiteral("nova@alfa.cz");
    kontext.nastaveni.telefon = QStringLiteral("123 456 789");
    kontext.globalni.tykani = !kontext.globalni.tykani;
    // Kontrola() saves local edits before a run. Each changed record gets a change time no earlier
    // than pred, the partner file is rewritten, and account settings.ini gets a new file time.
    kontrola.Kontrola();
    EXPECT_GE(kontext.partneri.front()->datum, pred);
    EXPECT_TRUE(data.cist(QStringLiteral("my companies/CZ12345678/partners/Alfa s.r.o..xml")).contains("nova@alfa.cz"));
    EXPECT_GE(kontext.nastaveni.datum, pred);
    EXPECT_GE(kontext.globalni.tykani_zmeneno, pred);
    EXPECT_GE(*cas_zmeny_souboru(data.soubor(QStringLiteral("account settings.ini"))), pred);
}
