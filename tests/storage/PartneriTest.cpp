/*
 * Exercises how partner firms and the partners of the open company get unique identifiers, and how
 * the files named after them follow. Each test builds a DatovaSlozka fixture, loads firms with
 * Nacist_firmy and opens company CZ12345678. It then drives the partneri component and reads back
 * the kontext lists, the files on disk, the logs of given-up identifiers and the messages the
 * uzivatel stub collected. When two firms share a name, both take the first detail that tells them
 * apart; partners follow only when the clash is inside the open company. Renames, removals and
 * stale identifiers are checked for the documents they rewrite.
 */
#include "DatovaSlozka.h"

#include "storage/FirmaXml.h"
#include "storage/Logy.h"

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {

// The company otevrit opens. The fixture tree also holds CZ87654321, and the rename and removal
// tests expect that company's files to change too.
const QString kFirma = QStringLiteral("CZ12345678");

// Two firms built here differ only in the name, city and country passed in. Street Dlouhá 1 and
// postcode 110 00 are fixed, so a clash reaches those levels only when a test overrides them.
std::shared_ptr<Tfirma> firma(const char16_t* nazev, const char16_t* obec, const char16_t* zeme = u"Česká republika") {
    auto f = std::make_shared<Tfirma>();
    f->nazev = QString::fromUtf16(nazev);
    f->obec = QString::fromUtf16(obec);
    f->ulice = QStringLiteral("Dlouhá");
    f->cislo_domovni = QStringLiteral("1");
    f->PSC = QStringLiteral("110 00");
    f->zeme = QString::fromUtf16(zeme);
    return f;
}

// Starts the program over the fixture data folder and opens the first company.
void otevrit(DatovaSlozka& d) {
    // Firms load before the company opens. Partners loaded afterwards hold a firma pointer, which
    // the tests follow through praha->firma. Any load error stops the helper.
    Tchyby_souboru chyby;
    d.partneri.Nacist_firmy(chyby);
    ASSERT_TRUE(chyby.empty());
    d.slozka.Nacist_moji_firmu(kFirma);
    // Clearing the user stub here means later checks of zpravy() count only the messages raised by
    // the test itself.
    d.uzivatel.vymazat();
}

// Returns just the identifier texts of a log file's records, in file order, so a test can compare
// a whole log with one list.
QStringList log(const DatovaSlozka& d, const char* soubor) {
    Tchyby_souboru chyby;
    QStringList texty;
    for (const auto& r : nacist_log(d.cesta(QString::fromLatin1(soubor)), chyby))
        texty << r.text;
    return texty;
}

} // namespace

TEST(Partneri, NovakInPrahaIsRenamedWhenNovakInBrnoArrives) {
    DatovaSlozka d;
    // Two invoices and one cash receipt. Only those naming Jan Novák must be rewritten once his
    // partner identifier changes, which gives the exact order checked later.
    d.doklady.faktury = {{QStringLiteral("2024001"), QStringLiteral("Jan Novák")},
                         {QStringLiteral("2024002"), QStringLiteral("ACME s.r.o.")}};
    d.doklady.pokladni_doklady = {{QStringLiteral("PP1"), QStringLiteral("Jan Novák")}};
    otevrit(d);
    ASSERT_TRUE(d.doklady.zapsane.empty()); // identifiers were in order
    const auto praha = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(praha);

    // The new firm: the existing one takes its city into its identifier, on disk in every own company.
    auto brno = firma(u"Jan Novák", u"Brno");
    // The firm is appended before ID_firmy runs, so the clash is found against the firm already
    // loaded under the plain name Jan Novák.
    d.kontext.firmy.push_back(brno);
    d.partneri.ID_firmy(*brno);
    EXPECT_EQ(brno->ID, QStringLiteral("Jan Novák, Brno"));
    EXPECT_EQ(praha->firma->ID, QStringLiteral("Jan Novák, Praha"));
    // The old file is moved, not copied: the plain name is gone both in the shared partners folder
    // and in each own company's folder.
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Jan Novák, Praha.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("partners/Jan Novák.xml")));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Praha.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ87654321/partners/Jan Novák, Praha.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ87654321/partners/Jan Novák.xml")));
    // Each own company logs the firm identifier it gave up, one record per company.
    for (const char* soubor :
         {"my companies/CZ12345678/deleted partners.dat", "my companies/CZ87654321/deleted partners.dat"})
        EXPECT_EQ(log(d, soubor), QStringList{QStringLiteral("Jan Novák")}) << soubor;
    // One entry for the firm, although folders in two companies were renamed.
    ASSERT_EQ(d.kontext.smazane_firmy.size(), 1u);
    // Within this company the partner is still the only Novák.
    EXPECT_EQ(praha->ID, QStringLiteral("Jan Novák"));
    EXPECT_TRUE(d.doklady.zapsane.empty());

    // The new partner arrives: both partners take their cities.
    auto novy = std::make_shared<Tpartner>();
    novy->firma = brno;
    d.kontext.partneri.push_back(novy);
    d.partneri.ID_partnera(*novy);
    EXPECT_EQ(novy->ID, QStringLiteral("Jan Novák, Brno"));
    EXPECT_EQ(praha->ID, QStringLiteral("Jan Novák, Praha"));
    // The partner file is rewritten under its new name with the new ID, while keeping details
    // loaded from the fixture such as the e-mail.
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Praha.xml"))
                    .contains(QStringLiteral("<ID>Jan Novák, Praha</ID>")));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Praha.xml"))
                    .contains(QStringLiteral("<email>jan@novak.cz</email>")));
    EXPECT_EQ(log(d, "my companies/CZ12345678/partners/deleted.dat"), QStringList{QStringLiteral("Jan Novák")});
    ASSERT_EQ(d.kontext.smazani_partneri.size(), 1u);
    // Documents of the renamed partner are written again, the others are not.
    EXPECT_EQ(d.doklady.zapsane,
              (std::vector<QString>{QStringLiteral("faktura 2024001"), QStringLiteral("doklad PP1")}));
    // Partner_k_ulozeni writes the new partner's file both in the shared partners folder and in
    // the open company, and queues the partner in partneri_k_nahrani.
    ASSERT_TRUE(d.partneri.Partner_k_ulozeni(novy));
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Jan Novák, Brno.xml")));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Brno.xml")));
    EXPECT_EQ(d.kontext.partneri_k_nahrani.size(), 1u);
    // None of these renames asks or tells the user anything.
    EXPECT_TRUE(d.uzivatel.zpravy().empty());

    // Everything reads back the same after a restart.
    DatovaSlozka znovu(false);
    znovu.data.kopirovat_fixture(d.data.cesta());
    znovu.pridat_moji_firmu(QStringLiteral("CZ"), QStringLiteral("12345678"));
    Tchyby_souboru chyby;
    znovu.partneri.Nacist_firmy(chyby);
    znovu.slozka.Nacist_moji_firmu(kFirma);
    EXPECT_TRUE(znovu.kontext.partner(QStringLiteral("Jan Novák, Praha")));
    EXPECT_TRUE(znovu.kontext.partner(QStringLiteral("Jan Novák, Brno")));
    // The identifiers on disk now match what the documents use, so opening rewrites nothing.
    EXPECT_TRUE(znovu.doklady.zapsane.empty());
}

TEST(Partneri, APartnerEnteredByHandGetsItsIdentifiersAndFiles) {
    DatovaSlozka d;
    otevrit(d);
    // The fixture's Jan Novák partner is the only one of that name until the hand-entered partner
    // is numbered in.
    const auto praha = d.kontext.partner(QStringLiteral("Jan Novák"));
    auto novy = std::make_shared<Tpartner>();
    novy->firma = firma(u"Jan Novák", u"Brno");
    novy->email = QStringLiteral("brno@novak.cz");
    d.kontext.firmy.push_back(novy->firma);
    d.kontext.partneri.push_back(novy);
    // As the partner editor hands it over: firm, then partner, then the files.
    d.partneri.ID_firmy(*novy->firma);
    d.partneri.ID_partnera(*novy);
    ASSERT_TRUE(d.partneri.Partner_k_ulozeni(novy));
    EXPECT_EQ(novy->firma->ID, QStringLiteral("Jan Novák, Brno"));
    EXPECT_EQ(novy->ID, QStringLiteral("Jan Novák, Brno"));
    EXPECT_EQ(praha->ID, QStringLiteral("Jan Novák, Praha"));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Brno.xml"))
                    .contains(QStringLiteral("<ID>Jan Novák, Brno</ID>")));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Praha.xml"))
                    .contains(QStringLiteral("<ID>Jan Novák, Praha</ID>")));
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Jan Novák, Brno.xml")));
    // No file named only by its extension appears, so no step wrote under an empty identifier.
    EXPECT_FALSE(d.existuje(QStringLiteral("partners/.xml")));
    EXPECT_TRUE(d.uzivatel.zpravy().empty());

    // Editing the city renames the files after it and logs the identifier given up.
    novy->firma->obec = QStringLiteral("Plzeň");
    d.partneri.ID_firmy(*novy->firma);
    d.partneri.ID_partnera(*novy);
    EXPECT_EQ(novy->ID, QStringLiteral("Jan Novák, Plzeň"));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Plzeň.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Brno.xml")));
    // The partner log keeps every identifier given up, in order: the plain name from the first
    // clash, then the Brno one.
    EXPECT_EQ(log(d, "my companies/CZ12345678/partners/deleted.dat"),
              (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Jan Novák, Brno")}));
}

// Built with false, so no fixture firms are in play: the first Beta takes the bare name, and
// Zapsat_firmu writes partners/Beta.xml.
TEST(Partneri, TwoFirmsDifferingOnlyInTheCountryBothTakeTheCountry) {
    DatovaSlozka d(false);
    auto cz = firma(u"Beta", u"Praha");
    d.kontext.firmy.push_back(cz);
    d.partneri.ID_firmy(*cz);
    EXPECT_EQ(cz->ID, QStringLiteral("Beta"));
    ASSERT_TRUE(d.partneri.Zapsat_firmu(*cz).ok());

    // Name, city, street and postcode match and only the country differs. Both identifiers
    // therefore climb to the level that spells every detail, e.g. Beta, Slovenská republika, 110
    // 00 Praha, Dlouhá 1.
    auto sk = firma(u"Beta", u"Praha", u"Slovenská republika");
    d.kontext.firmy.push_back(sk);
    d.partneri.ID_firmy(*sk);
    EXPECT_EQ(cz->ID, QStringLiteral("Beta, Česká republika, 110 00 Praha, Dlouhá 1"));
    EXPECT_EQ(sk->ID, QStringLiteral("Beta, Slovenská republika, 110 00 Praha, Dlouhá 1"));
    // The file written earlier moves to the new identifier.
    EXPECT_FALSE(d.existuje(QStringLiteral("partners/Beta.xml")));
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Beta, Česká republika, 110 00 Praha, Dlouhá 1.xml")));
}

// Each row changes one detail of a second Gama against a first Gama in Praha, Dlouhá 1, 110 00.
// Both firms must take the least detail that separates them: the city alone, then the city with
// street and number, then the postcode with city and street.
TEST(Partneri, LevelsFollowTheFirstDifferingDetail) {
    const struct {
        const char16_t* obec;
        const char16_t* ulice;
        const char16_t* PSC;
        const char16_t* ID_existujici;
        const char16_t* ID_nove;
    } pripady[] = {
        {u"Brno", u"Dlouhá", u"110 00", u"Gama, Praha", u"Gama, Brno"},
        {u"Praha", u"Krátká", u"110 00", u"Gama, Praha, Dlouhá 1", u"Gama, Praha, Krátká 1"},
        {u"Praha", u"Dlouhá", u"120 00", u"Gama, 110 00 Praha, Dlouhá 1", u"Gama, 120 00 Praha, Dlouhá 1"},
    };
    for (const auto& p : pripady) {
        // A fresh fixture per row, so firms from earlier rows cannot add clashes.
        DatovaSlozka d(false);
        auto stara = firma(u"Gama", u"Praha");
        d.kontext.firmy.push_back(stara);
        d.partneri.ID_firmy(*stara);
        auto nova = firma(u"Gama", p.obec);
        nova->ulice = QString::fromUtf16(p.ulice);
        nova->PSC = QString::fromUtf16(p.PSC);
        d.kontext.firmy.push_back(nova);
        d.partneri.ID_firmy(*nova);
        EXPECT_EQ(stara->ID, QString::fromUtf16(p.ID_existujici));
        EXPECT_EQ(nova->ID, QString::fromUtf16(p.ID_nove));
    }
}

// Adds a second own company, CZ11111111, whose partners folder already holds a file under the
// target name with foreign content.
TEST(Partneri, FirmRenameIsCarriedIntoEveryOwnCompanyButNeverOverAFile) {
    DatovaSlozka d;
    d.pridat_moji_firmu(QStringLiteral("CZ"), QStringLiteral("11111111"));
    const QByteArray cizi = "<partner><ID>Cizí</ID></partner>";
    d.data.zapsat(QStringLiteral("my companies/CZ11111111/partners/Jan Novák.xml"),
                  "<partner><ID>Jan Novák</ID></partner>");
    d.data.zapsat(QStringLiteral("my companies/CZ11111111/partners/Jan Novák nový.xml"), cizi);
    otevrit(d);
    const auto stara = d.kontext.firma(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(stara);
    // Renames this firm's partner files in the own companies other than the open one. The firm
    // itself leaves kontext under its old ID.
    d.partneri.Prejmenovat_partnery_firmy(stara, QStringLiteral("Jan Novák nový"));
    EXPECT_FALSE(d.kontext.firma(QStringLiteral("Jan Novák")));
    // The other company without a clash: renamed and logged.
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ87654321/partners/Jan Novák nový.xml")));
    EXPECT_EQ(log(d, "my companies/CZ87654321/deleted partners.dat"), QStringList{QStringLiteral("Jan Novák")});
    // The company that already has a file of that name: both files stay, the user is told.
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ11111111/partners/Jan Novák nový.xml")), cizi);
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ11111111/partners/Jan Novák.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ11111111/deleted partners.dat")));
    ASSERT_EQ(d.uzivatel.zpravy().size(), 1);
    EXPECT_TRUE(d.uzivatel.posledni_text().contains(QStringLiteral("už existuje")));
    // The open company is not touched by this operation.
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));
}

TEST(Partneri, RemovingAPartnerAsksLogsAndDropsTheFirmOnlyWhenUnused) {
    DatovaSlozka d;
    otevrit(d);
    const auto acme = d.kontext.partner(QStringLiteral("ACME s.r.o."));
    // The stub answers the next confirmation. Ne declines, so nothing is removed and both fixture
    // partners remain.
    d.uzivatel.odpovedet(QStringLiteral("Ne"));
    EXPECT_FALSE(d.partneri.Odebrani_partnera(acme));
    EXPECT_EQ(d.kontext.partneri.size(), 2u);
    EXPECT_EQ(d.uzivatel.zpravy()[0].text, QStringLiteral("Opravdu chceš tohoto partnera odebrat?"));
    EXPECT_EQ(d.uzivatel.zpravy()[0].nazev_okna, QStringLiteral("Odebrání partnera"));

    d.uzivatel.odpovedet(QStringLiteral("Ano"));
    // Accepted: the partner file goes, and so does the firm file, since no other partner uses
    // ACME. The identifier is appended to the company's partner log and firm log, each record
    // ending in a semicolon, the identifier and CRLF.
    ASSERT_TRUE(d.partneri.Odebrani_partnera(acme));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("partners/ACME s.r.o..xml")));
    EXPECT_FALSE(d.kontext.firma(QStringLiteral("ACME s.r.o.")));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/deleted.dat"))
                    .endsWith(QStringLiteral(";ACME s.r.o.\r\n")));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/deleted partners.dat"))
                    .endsWith(QStringLiteral(";ACME s.r.o.\r\n")));

    // Jan Novák is also a partner of the other company: his firm stays.
    d.uzivatel.odpovedet(QStringLiteral("Ano"));
    // Jan Novák's firm stays in kontext and on disk because CZ87654321 also has him as a partner.
    // So smazani_partneri grows to two, while smazane_firmy stays at one.
    ASSERT_TRUE(d.partneri.Odebrani_partnera(d.kontext.partner(QStringLiteral("Jan Novák"))));
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Jan Novák.xml")));
    EXPECT_TRUE(d.kontext.firma(QStringLiteral("Jan Novák")));
    EXPECT_EQ(d.kontext.smazani_partneri.size(), 2u);
    EXPECT_EQ(d.kontext.smazane_firmy.size(), 1u);
    EXPECT_TRUE(d.kontext.partneri.empty());
}

// The company's file for ACME s.r.o. carries the stale ID ACME. Opening corrects the ID to match
// the file name, rewrites only the documents that used the old ID, and records the old ID in
// smazani_partneri.
TEST(Partneri, OpeningCorrectsAStaleIdentifierAndRewritesItsDocuments) {
    DatovaSlozka d;
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml"),
                  "<partner><ID>ACME</ID><email>x@acme.cz</email><documents_appearance/></partner>");
    d.doklady.faktury = {{QStringLiteral("1"), QStringLiteral("ACME")},
                         {QStringLiteral("2"), QStringLiteral("Jan Novák")}};
    otevrit(d);
    const auto acme = d.kontext.partner(QStringLiteral("ACME s.r.o."));
    ASSERT_TRUE(acme);
    EXPECT_EQ(d.doklady.zapsane, std::vector<QString>{QStringLiteral("faktura 1")});
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml"))
                    .contains(QStringLiteral("<ID>ACME s.r.o.</ID>")));
    ASSERT_EQ(d.kontext.smazani_partneri.size(), 1u);
    EXPECT_EQ(d.kontext.smazani_partneri[0].ID, QStringLiteral("ACME"));
}

// Two malformed firm files. The one whose VAT_payer is x is reported as the only error; the one
// named only .xml is not reported.
TEST(Partneri, BrokenFirmFilesAreReportedAtStartAndLeftAlone) {
    DatovaSlozka d;
    d.data.zapsat(QStringLiteral("partners/Zlá.xml"), "<company><name>Zlá</name><VAT_payer>x</VAT_payer></company>");
    d.data.zapsat(QStringLiteral("partners/.xml"), "<company/>");
    Tchyby_souboru chyby;
    d.partneri.Nacist_firmy(chyby);
    ASSERT_EQ(chyby.size(), 1u);
    EXPECT_TRUE(chyby[0].soubor.endsWith(QStringLiteral("Zlá.xml")));
    EXPECT_EQ(d.kontext.firmy.size(), 2u);
    // A reported file is left byte for byte as it was found.
    EXPECT_EQ(d.data.cist(QStringLiteral("partners/Zlá.xml")),
              QByteArray("<company><name>Zlá</name><VAT_payer>x</VAT_payer></company>"));
}

// Neither name may produce a written firm. Zapsat_firmu reports the refusal through ok(), and no
// file named only by its extension appears.
TEST(Partneri, FirmWithoutAUsableIdentifierIsNotWritten) {
    DatovaSlozka d(false);
    for (const char16_t* nazev : {u"A", u".."}) {
        auto f = firma(nazev, u"Praha");
        d.kontext.firmy.push_back(f);
        d.partneri.ID_firmy(*f);
        const auto v = d.partneri.Zapsat_firmu(*f);
        EXPECT_FALSE(v.ok()) << QString::fromUtf16(nazev).toStdString();
    }
    EXPECT_FALSE(d.existuje(QStringLiteral("partners/.xml")));
}
