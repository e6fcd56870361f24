// Scenarios on a scratch data folder in which firms, partners or settings used to be lost or overwritten.
#include "DatovaSlozka.h"

#include "storage/GlobalniNastaveni.h"
#include "storage/Logy.h"
#include "storage/NastaveniFirmy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <ctime>
#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {

// Builds the body of a firm file for the shared partners folder. Only the name and the city vary,
// so two firms of one name differ by city alone, which is what the tests use to force identifiers
// that carry the city.
QByteArray firma_xml(const QString& nazev, const QString& obec) {
    return (QStringLiteral("<company><name>%1</name><street>Dlouhá</street><land_registry_number>1"
                           "</land_registry_number><postal_code>11000</postal_code><city>%2</city>"
                           "<country>Česká republika</country><ID/><VAT_payer>0</VAT_payer></company>")
                .arg(nazev, obec))
        .toUtf8();
}

// Builds the body of a partner file for a company's partners folder. Its ID element names the firm
// file the partner belongs to.
QByteArray partner_xml(const QString& ID, const QString& email) {
    return (QStringLiteral("<partner><ID>%1</ID><email>%2</email><documents_appearance/></partner>").arg(ID, email))
        .toUtf8();
}

// Writes a minimal own company under "my companies/CZ<IC>" and registers it with the scratch
// folder. The IC given here must match the one later passed to spustit or Nacist_moji_firmu, whose
// default is CZ12345678.
void moje_firma(DatovaSlozka& d, const QString& IC) {
    d.data.zapsat(QStringLiteral("my companies/CZ%1/my_company.xml").arg(IC),
                  QStringLiteral("<company><name>Firma %1</name><country>Česká republika</country><ID>%1</ID>"
                                 "<VAT_payer>0</VAT_payer></company>")
                      .arg(IC)
                      .toUtf8());
    d.pridat_moji_firmu(QStringLiteral("CZ"), IC);
}

// The program's start as far as storage goes: the firm list, then the default company.
void spustit(DatovaSlozka& d, const QString& firma = QStringLiteral("CZ12345678")) {
    // Collects the errors of reading the firm list. The expectation fails on any unreadable firm
    // file, so a test that plants a broken firm file loads by hand instead of calling this.
    Tchyby_souboru chyby;
    d.partneri.Nacist_firmy(chyby);
    EXPECT_TRUE(chyby.empty());
    // The company is loaded only after the firm list. A partner whose firm could not be read is
    // not loaded, as the broken-file test below shows.
    d.slozka.Nacist_moji_firmu(firma);
}

// Joins the differences so that a failed expectation prints one changed path per line.
QString text_rozdilu(const QStringList& r) {
    return r.join(u'\n');
}

} // namespace

// Two own companies each hold two partners whose firms share one name and differ only in city. A
// start must pair each partner with its firm as it stands: nothing renamed, deleted, rewritten or
// touched.
TEST(ZachovaniDat, RestartWithTwoFirmsOfOneNameLeavesLogsAndTimesAlone) {
    DatovaSlozka d(false);
    for (const QString& IC : {QStringLiteral("12345678"), QStringLiteral("87654321")}) {
        moje_firma(d, IC);
        for (const QString& obec : {QStringLiteral("Praha"), QStringLiteral("Brno")}) {
            const QString ID = QStringLiteral("Jan Novák, ") + obec;
            d.data.zapsat(QStringLiteral("my companies/CZ%1/partners/%2.xml").arg(IC, ID),
                          partner_xml(ID, QStringLiteral("jan@") + obec + QStringLiteral(".cz")));
        }
    }
    for (const QString& obec : {QStringLiteral("Praha"), QStringLiteral("Brno")})
        d.data.zapsat(QStringLiteral("partners/Jan Novák, %1.xml").arg(obec),
                      firma_xml(QStringLiteral("Jan Novák"), obec));
    d.data.zestarit();
    // The snapshot is taken after every file is written and aged, so the comparison at the end
    // sees only what the start itself changed.
    const auto pred = d.data.snimek();

    spustit(d);
    EXPECT_TRUE(d.uzivatel.zpravy().empty()) << d.uzivatel.posledni_text().toStdString();
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Jan Novák, Praha")));
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Jan Novák, Brno")));
    // Neither firm nor partner may be taken for a deleted one just because two firms share a name.
    EXPECT_TRUE(d.kontext.smazani_partneri.empty());
    EXPECT_TRUE(d.kontext.smazane_firmy.empty());
    // An empty list of differences means the start wrote, removed and retouched no file.
    const QStringList zmeny = kal::test::rozdily(pred, d.data.snimek());
    EXPECT_TRUE(zmeny.isEmpty()) << text_rozdilu(zmeny).toStdString();
}

namespace {

// Follows the editor's order: both objects join the context lists, then the firm's identifier is
// chosen, then the partner's, and only then is the partner queued for saving.
std::shared_ptr<Tpartner> novy_partner(DatovaSlozka& d, const QString& nazev, const QString& obec,
                                       const QString& email) {
    auto p = std::make_shared<Tpartner>();
    p->firma->nazev = nazev;
    p->firma->ulice = QStringLiteral("Dlouhá");
    p->firma->cislo_domovni = QStringLiteral("1");
    p->firma->PSC = QStringLiteral("11000");
    p->firma->obec = obec;
    p->firma->zeme = QStringLiteral("Česká republika");
    p->email = email;
    d.kontext.firmy.push_back(p->firma);
    d.kontext.partneri.push_back(p);
    // As the partner editor hands a new partner over.
    d.partneri.ID_firmy(*p->firma);
    d.partneri.ID_partnera(*p);
    d.partneri.Partner_k_ulozeni(p);
    return p;
}

// A second start over the same data folder.
std::unique_ptr<DatovaSlozka> znovu(const DatovaSlozka& d) {
    // The new instance reads a copy of the first one's files, so it loads exactly what the first
    // one wrote.
    auto z = std::make_unique<DatovaSlozka>(false);
    z->data.kopirovat_fixture(d.data.cesta());
    // Copying the files alone does not register own companies, which moje_firma does in a separate
    // step, so the list is carried over by hand.
    z->kontext.moje_firmy = d.kontext.moje_firmy;
    spustit(*z);
    return z;
}

// Sorted so that the comparison does not depend on the order in which partners load.
QStringList emaily(const Tkontext& k) {
    QStringList e;
    for (const auto& p : k.partneri)
        e << p->email;
    e.sort();
    return e;
}

} // namespace

// Each case pairs an existing firm name with a new one that differs only by a trailing space, a
// slash for a dash, letter case, or city. The new firm must get an identifier of its own and leave
// the old partner file and its email intact. After a restart both partners and both firms must
// load.
TEST(ZachovaniDat, AFirmWhoseNameCleansUpToAnotherOnesNeverTakesItsFile) {
    const struct {
        const char16_t* stary;
        const char16_t* novy;
        const char16_t* obec;
    } pripady[] = {
        {u"ABC", u"ABC ", u"Praha"},
        {u"A-B", u"A/B", u"Praha"},
        {u"ABC", u"abc", u"Praha"},
        {u"ABC", u"ABC ", u"Brno"},
    };
    for (const auto& p : pripady) {
        const QString stary = QString::fromUtf16(p.stary);
        // The four cases share one test, so failures are labelled with the new name.
        SCOPED_TRACE(QString::fromUtf16(p.novy).toStdString());
        DatovaSlozka d(false);
        moje_firma(d, QStringLiteral("12345678"));
        d.data.zapsat(QStringLiteral("partners/%1.xml").arg(stary), firma_xml(stary, QStringLiteral("Praha")));
        d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/%1.xml").arg(stary),
                      partner_xml(stary, QStringLiteral("stary@firma.cz")));
        spustit(d);
        ASSERT_EQ(d.kontext.partneri.size(), 1u);
        const auto puvodni = d.kontext.partneri.front();

        const auto novy =
            novy_partner(d, QString::fromUtf16(p.novy), QString::fromUtf16(p.obec), QStringLiteral("novy@firma.cz"));
        // Compared case-folded, so that the third case, "ABC" against "abc", still counts as a
        // clash.
        EXPECT_NE(novy->firma->ID.toCaseFolded(), puvodni->firma->ID.toCaseFolded());
        EXPECT_NE(novy->ID.toCaseFolded(), puvodni->ID.toCaseFolded());
        // The old partner file is found through the old firm's identifier and must still hold the
        // old email, not the new partner's.
        EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/%1.xml").arg(puvodni->firma->ID))
                        .contains(QStringLiteral("stary@firma.cz")));
        EXPECT_TRUE(d.uzivatel.zpravy().empty()) << d.uzivatel.posledni_text().toStdString();

        const auto z = znovu(d);
        EXPECT_EQ(emaily(z->kontext), (QStringList{QStringLiteral("novy@firma.cz"), QStringLiteral("stary@firma.cz")}));
        EXPECT_EQ(z->kontext.firmy.size(), 2u);
    }
}

// A 300-character name cannot be turned into a file name, so the rename fails. The firm keeps its
// old identifier and both old files, no deletion log appears, and the user is told. After a
// restart the new name is still there, so it was saved into the old file.
TEST(ZachovaniDat, ARenameOntoAnUnwritableNameKeepsTheOldFiles) {
    DatovaSlozka d(false);
    moje_firma(d, QStringLiteral("12345678"));
    d.data.zapsat(QStringLiteral("partners/Jan Novák.xml"),
                  firma_xml(QStringLiteral("Jan Novák"), QStringLiteral("Praha")));
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml"),
                  partner_xml(QStringLiteral("Jan Novák"), QStringLiteral("jan@novak.cz")));
    spustit(d);
    const auto partner = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(partner);

    // A name no file system takes as a file name.
    partner->firma->nazev = QString(300, u'N');
    partner->firma->datum = ted();
    d.partneri.ID_firmy(*partner->firma);
    d.partneri.ID_partnera(*partner);
    d.partneri.Partner_k_ulozeni(partner);
    // ID_firmy is the step that refuses the rename; the identifier stays as loaded.
    EXPECT_EQ(partner->firma->ID, QStringLiteral("Jan Novák"));
    EXPECT_TRUE(d.existuje(QStringLiteral("partners/Jan Novák.xml")));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/deleted partners.dat")));
    ASSERT_FALSE(d.uzivatel.zpravy().empty());
    EXPECT_TRUE(d.uzivatel.zpravy().front().text.contains(QStringLiteral("nelze přejmenovat")))
        << d.uzivatel.zpravy().front().text.toStdString();

    const auto z = znovu(d);
    ASSERT_EQ(z->kontext.partneri.size(), 1u);
    EXPECT_EQ(z->kontext.partneri.front()->email, QStringLiteral("jan@novak.cz"));
    EXPECT_EQ(z->kontext.partneri.front()->firma->nazev, QString(300, u'N'));
}

// Two invoices refer to the partner, and writing invoice 2 is made to fail. Renaming the firm
// therefore moves the firm file, but the partner's rename is rolled back, including the invoice
// that had already been rewritten.
TEST(ZachovaniDat, APartnerRenameWhoseDocumentCannotBeWrittenIsUndone) {
    DatovaSlozka d(false);
    moje_firma(d, QStringLiteral("12345678"));
    d.data.zapsat(QStringLiteral("partners/Jan Novák.xml"),
                  firma_xml(QStringLiteral("Jan Novák"), QStringLiteral("Praha")));
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml"),
                  partner_xml(QStringLiteral("Jan Novák"), QStringLiteral("jan@novak.cz")));
    d.doklady.faktury = {{QStringLiteral("1"), QStringLiteral("Jan Novák")},
                         {QStringLiteral("2"), QStringLiteral("Jan Novák")}};
    // Lists the document numbers whose write fails in the fake document store.
    d.doklady.selhat = {QStringLiteral("2")};
    spustit(d);
    const auto partner = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(partner);

    // Renaming the firm goes on to rename its partner.
    partner->firma->nazev = QStringLiteral("Jan Novák ml.");
    d.partneri.ID_firmy(*partner->firma);
    // The firm moved to its new file; the partner could not take its documents along and stays as it was.
    EXPECT_EQ(partner->firma->ID, QStringLiteral("Jan Novák ml."));
    EXPECT_EQ(partner->ID, QStringLiteral("Jan Novák"));
    // The partner file now follows the firm's new identifier (the identifier ends in a dot, hence
    // the two dots before "xml"), while its content still names the partner by its old identifier.
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák ml..xml"))
                    .contains(QStringLiteral("<ID>Jan Novák</ID>")));
    for (const auto& f : d.kontext.faktury)
        EXPECT_EQ(f->partner->ID, QStringLiteral("Jan Novák"));
    // Invoice 1 carried the new identifier for a moment and was written back with the old one.
    EXPECT_EQ(d.doklady.zapsane, (std::vector<QString>{QStringLiteral("faktura 1"), QStringLiteral("faktura 1")}));
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/partners/deleted.dat")));
    EXPECT_TRUE(d.kontext.smazani_partneri.empty());
    ASSERT_FALSE(d.uzivatel.zpravy().empty());
    EXPECT_TRUE(d.uzivatel.posledni_text().contains(QStringLiteral("nelze přejmenovat")));
}

// Two files cannot be read: ACME's firm file, whose VAT_payer value is not a number, and Beta's
// partner file, which is cut off. Entering partners of the same names must route around those
// files and never overwrite them.
TEST(ZachovaniDat, ReenteringAPartnerWhoseFileIsBrokenLeavesThatFileAlone) {
    DatovaSlozka d(false);
    moje_firma(d, QStringLiteral("12345678"));
    // The firm file cannot be read, so its partner cannot be loaded either.
    const QByteArray vadna_firma = "<company><name>ACME s.r.o.</name><VAT_payer>snad</VAT_payer></company>";
    const QByteArray partner_acme = partner_xml(QStringLiteral("ACME s.r.o."), QStringLiteral("acme@acme.cz"));
    d.data.zapsat(QStringLiteral("partners/ACME s.r.o..xml"), vadna_firma);
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml"), partner_acme);
    // This firm loads, but its partner file is broken.
    const QByteArray vadny_partner = "<partner><ID>Beta</ID><email>";
    d.data.zapsat(QStringLiteral("partners/Beta.xml"), firma_xml(QStringLiteral("Beta"), QStringLiteral("Praha")));
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/Beta.xml"), vadny_partner);
    Tchyby_souboru chyby;
    d.partneri.Nacist_firmy(chyby);
    // Only the firm list is read here, so only ACME's firm counts as an error. Loading the company
    // then yields no partner at all, since neither partner could be paired with a readable file.
    ASSERT_EQ(chyby.size(), 1u);
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    ASSERT_TRUE(d.kontext.partneri.empty());
    // Clears the messages from loading, so the check below sees only what the new entries cause.
    d.uzivatel.vymazat();

    const auto acme =
        novy_partner(d, QStringLiteral("ACME s.r.o."), QStringLiteral("Praha"), QStringLiteral("nova@acme.cz"));
    // The unreadable file still occupies the plain name, so the new ACME must take another
    // identifier.
    EXPECT_NE(acme->firma->ID, QStringLiteral("ACME s.r.o."));
    EXPECT_EQ(d.data.cist(QStringLiteral("partners/ACME s.r.o..xml")), vadna_firma);
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml")), partner_acme);
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/%1.xml").arg(acme->firma->ID))
                    .contains(QStringLiteral("nova@acme.cz")));

    // A Beta elsewhere: the loaded Beta takes its city, and its unread partner file moves along untouched.
    const auto beta = novy_partner(d, QStringLiteral("Beta"), QStringLiteral("Brno"), QStringLiteral("beta@brno.cz"));
    // Two firms named Beta now differ only by city. The new one becomes "Beta, Brno", and the
    // loaded one's partner file moves from Beta.xml to "Beta, Praha.xml" byte for byte.
    EXPECT_EQ(beta->firma->ID, QStringLiteral("Beta, Brno"));
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/partners/Beta, Praha.xml")), vadny_partner);
    EXPECT_TRUE(d.uzivatel.zpravy().empty()) << d.uzivatel.posledni_text().toStdString();

    // Neither is written over when the firm is saved again under its old identifier.
    auto stara = std::make_shared<Tfirma>(*acme->firma);
    stara->ID = QStringLiteral("ACME s.r.o.");
    EXPECT_FALSE(d.partneri.Zapsat_firmu(*stara).ok());
    EXPECT_EQ(d.data.cist(QStringLiteral("partners/ACME s.r.o..xml")), vadna_firma);
}

// Settings holding line breaks, a backslash, and a line shaped like a key must come back unchanged
// after a save and a reload. stejna then checks that the loaded settings equal zaloha_nastaveni.
TEST(ZachovaniDat, ATwoLineRegistrationStatementSurvivesARestart) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    Tzaloha_nastaveni& n = d.kontext.nastaveni;
    // The second line looks like a key of the same section.
    n.udaj_o_registraci = QStringLiteral("Zapsáno v obchodním rejstříku\r\nemail=podvrh@example.cz");
    n.poznamka_na_vyuctovaci_fakture_k_proforme = QStringLiteral("Uhrazeno zálohou.\nDěkujeme. C:\\cesta");
    // Had the second line of the registration text been read as a key, it would have replaced this
    // value, and the email expectation below would catch it.
    n.email = QStringLiteral("firma@example.cz");
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());

    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    EXPECT_EQ(d.kontext.nastaveni.udaj_o_registraci,
              QStringLiteral("Zapsáno v obchodním rejstříku\r\nemail=podvrh@example.cz"));
    EXPECT_EQ(d.kontext.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme,
              QStringLiteral("Uhrazeno zálohou.\nDěkujeme. C:\\cesta"));
    EXPECT_EQ(d.kontext.nastaveni.email, QStringLiteral("firma@example.cz"));
    EXPECT_TRUE(nastaveni_firmy::stejna(d.kontext.nastaveni, d.kontext.zaloha_nastaveni));
}

// In an older file, the unquoted logo path contains "\n" after "C:". It must stay a backslash
// followed by n, not become a line break, while the quoted values only lose their quotes.
TEST(ZachovaniDat, SettingsOfOlderFilesReadAsBefore) {
    // Written before line breaks were encoded: quoted values lose their quotes, backslashes stay.
    DatovaSlozka d;
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/settings.ini"),
                  "[Basic data]\r\nregistration_info=\"Zapsano u KS\"\r\nlogo_path=C:\\new\\logo.png\r\n"
                  "signature_path=\"C:\\data\\podpis.png\"\r\n");
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    EXPECT_EQ(d.kontext.nastaveni.udaj_o_registraci, QStringLiteral("Zapsano u KS"));
    EXPECT_EQ(d.kontext.nastaveni.logo_cesta, QStringLiteral("C:\\new\\logo.png"));
    EXPECT_EQ(d.kontext.nastaveni.podpis_cesta, QStringLiteral("C:\\data\\podpis.png"));
}

// The fixture's account with BAN 555 is left out of the loaded list, yet two saves in a row must
// keep it in the accounts file, next to the one offered account.
TEST(ZachovaniDat, AnAccountAtAnUnknownBankSurvivesASave) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    // The fixture's account at bank 9999 is not offered...
    for (const auto& u : d.kontext.nastaveni.bankovni_ucty)
        EXPECT_NE(u->BAN, QStringLiteral("555"));
    d.kontext.nastaveni.telefon = QStringLiteral("+420 777 000 111");
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    // ...but a save keeps it, and so does the next one.
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    const QString ucty = d.text(QStringLiteral("my companies/CZ12345678/bank_accounts.xml"));
    // The exact indentation and line breaks tie this check to the writer's layout; changing the
    // layout fails it even when no data is lost.
    EXPECT_TRUE(ucty.contains(QStringLiteral("<BAN>555</BAN>\n    <BC>9999</BC>\n    <country>CZ</country>")))
        << ucty.toStdString();
    EXPECT_EQ(d.kontext.nastaveni.bankovni_ucty.size(), 2u);
}

// The company's bank accounts, the global settings holding the SMTP password, the application
// password and the login must all end with mode 0600. The first file is made readable by others
// beforehand, so a save must also tighten a file that already exists.
TEST(ZachovaniDat, FilesHoldingSecretsAreTheOwnersAlone) {
    DatovaSlozka d;
    // A file left readable by others is made private by the next save.
    QFile::setPermissions(d.firma(QStringLiteral("bank_accounts.xml")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    TGlobalni_nastaveni g;
    g.smtp_password_is_used = true;
    g.smtp_password = QStringLiteral("tajne");
    ASSERT_TRUE(ulozit_nastaveni(d.data.cesta(), g).ok());
    ASSERT_TRUE(ulozit_heslo_aplikace(d.data.cesta(), QStringLiteral("abc")).ok());
    ASSERT_TRUE(ulozit_prihlaseni(d.data.cesta(), {QStringLiteral("a@b.cz"), QStringLiteral("abc")}).ok());
    for (const QString& soubor : {d.firma(QStringLiteral("bank_accounts.xml")), d.cesta(QStringLiteral("settings.ini")),
                                  d.cesta(QStringLiteral("password.txt")), d.cesta(QStringLiteral("login.txt"))}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(soubor).constData(), &info), 0) << soubor.toStdString();
        // The mask drops the file-type and special bits; 0600 is read and write for the owner
        // only.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << soubor.toStdString();
    }
}

// After a crash left half a record at the end, appending must start on a fresh line. Beta and Gama
// then read as records of their own, and only the fragment is reported.
TEST(ZachovaniDat, ATornLastLineOfALogCostsOnlyThatLine) {
    DatovaSlozka d(false);
    const QString log = d.cesta(QStringLiteral("partners/deleted.dat"));
    // A crash cut the second record short.
    d.data.zapsat(QStringLiteral("partners/deleted.dat"), "2024-01-02 03:04:05;Alfa\r\n2024-01-02 03:0");
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)));
    // Both records carry the same time, so the expected order comes from the order of appending
    // alone.
    ASSERT_TRUE(pripsat_do_logu(log, cas, QStringLiteral("Beta")).ok());
    ASSERT_TRUE(pripsat_do_logu(log, cas, QStringLiteral("Gama")).ok());
    Tchyby_souboru chyby;
    QStringList texty;
    for (const auto& r : nacist_log(log, chyby))
        texty << r.text;
    EXPECT_EQ(texty, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")}));
    EXPECT_EQ(chyby.size(), 1u); // the torn line, and only it
}

namespace {

// The process runs in Prague's time zone for the life of this object.
class CasovePasmo final {
public:
    // Remembers whether TZ was set, and to what, so the destructor can restore it or unset it.
    // tzset makes the C library reread the zone. Copying is deleted so that the zone is restored
    // only once.
    explicit CasovePasmo(const char* pasmo) : m_puvodni(qgetenv("TZ")), m_bylo(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", pasmo);
        ::tzset();
    }
    ~CasovePasmo() {
        if (m_bylo)
            qputenv("TZ", m_puvodni);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    CasovePasmo(const CasovePasmo&) = delete;
    CasovePasmo& operator=(const CasovePasmo&) = delete;

private:
    QByteArray m_puvodni;
    bool m_bylo;
};

} // namespace

// The spring and autumn clock-change days of 2024 in that zone, with an ordinary summer day for
// comparison. Ten o'clock must survive conversions, file times and log lines on all three.
TEST(ZachovaniDat, TimesStayRightOnTheDaysTheClocksChange) {
    const CasovePasmo praha("Europe/Prague");
    DatovaSlozka d(false);
    const QString soubor = d.data.zapsat(QStringLiteral("partners/X.xml"), "<company/>");
    const QString log = d.cesta(QStringLiteral("partners/deleted.dat"));
    for (const QDate den : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(2024, 6, 1)}) {
        SCOPED_TRACE(den.toString(Qt::ISODate).toStdString());
        // A TDatum counts days, so adding 10/24 of a day to midnight gives 10:00.
        const TDatum deset = zDatumu(den) + 10.0 / 24.0;
        // Conversions there and back, again and again, stay at ten o'clock.
        TDatum t = deset;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(naDatumCas(t).time(), QTime(10, 0)) << i;
            // Each pass goes to QDateTime and back and then trims to whole seconds. Three passes
            // would show any drift of an hour or of a fraction piling up.
            t = oriznoutNaSekundy(zDatumuCasu(naDatumCas(t)));
        }
        EXPECT_EQ(t, deset);
        // 0.4/86400 is 0.4 second, and trimming must drop it rather than round up.
        EXPECT_EQ(oriznoutNaSekundy(deset + 0.4 / 86400.0), deset);
        // A file's time, and a log line's.
        ASSERT_TRUE(nastavit_cas_zmeny_souboru(soubor, deset));
        EXPECT_EQ(cas_zmeny_souboru(soubor), std::optional<TDatum>(deset));
        // Also read through QFileInfo in local time, so the file's stored time is checked
        // independently of the program's own conversion.
        EXPECT_EQ(QFileInfo(soubor).lastModified().toLocalTime().time(), QTime(10, 0));
        ASSERT_TRUE(pripsat_do_logu(log, deset, QStringLiteral("X")).ok());
        // A log line is the local date and time, a semicolon, the text and CRLF.
        EXPECT_TRUE(QString::fromLatin1(d.data.cist(QStringLiteral("partners/deleted.dat")))
                        .endsWith(den.toString(Qt::ISODate) + QStringLiteral(" 10:00:00;X\r\n")));
    }
}

// The partner's account at bank 9999 is not offered after loading, yet renaming rewrites the
// partner file under the new name and must still carry that account.
TEST(ZachovaniDat, APartnersAccountAtAnUnknownBankSurvivesItsRename) {
    DatovaSlozka d(false);
    moje_firma(d, QStringLiteral("12345678"));
    d.data.zapsat(QStringLiteral("partners/Beta.xml"), firma_xml(QStringLiteral("Beta"), QStringLiteral("Praha")));
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/partners/Beta.xml"),
                  "<partner><ID>Beta</ID><email>b@beta.cz</email><bank_account><BAN>777</BAN><BC>9999</BC>"
                  "<country>CZ</country></bank_account><documents_appearance/></partner>");
    spustit(d);
    const auto beta = d.kontext.partner(QStringLiteral("Beta"));
    ASSERT_TRUE(beta);
    EXPECT_FALSE(beta->bankovni_ucet); // not offered
    beta->firma->nazev = QStringLiteral("Beta nová");
    d.partneri.ID_firmy(*beta->firma);
    d.partneri.ID_partnera(*beta);
    d.partneri.Partner_k_ulozeni(beta);
    const QString text = d.text(QStringLiteral("my companies/CZ12345678/partners/Beta nová.xml"));
    EXPECT_TRUE(text.contains(QStringLiteral("<BAN>777</BAN>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<BC>9999</BC>")));
}
