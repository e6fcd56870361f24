/*
 * End-to-end tests of the command-line program. Each test copies the fixture data folder into its
 * own scratch folder, runs the built executable as a separate process with chosen arguments and
 * stdin, and checks the exit code, stdout or stderr, the JSON it prints and the files it leaves.
 * Local HTTP, register and SMTP servers answer the commands that go online. The tests rely on
 * three exit codes: 0 for success, 1 when the command could not do its work, 2 for arguments it
 * rejects. Folder snapshots taken before and after a run show which commands leave every file as
 * it was.
 */
#include "ServerARES.h"
#include "SmtpServer.h"
#include "TempData.h"
#include "TestovaciServer.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::test::TempData;

namespace {

// The outcome of one run; kod stays -1 when the process timed out or did not exit normally, and
// both texts stay empty on a timeout.
struct Beh {
    int kod = -1;
    QString out;
    QString err;
};

// Runs kalamarnik-cli as a user would. HOME and XDG_DATA_HOME point into the scratch folder, so the default
// data folder is never the real one.
Beh spustit(const TempData& data, const QStringList& argumenty, const QByteArray& vstup = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), data.soubor(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.soubor(QStringLiteral("xdg")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KAL_CLI), argumenty);
    // Stdin is written and closed at once, so a command that reads a password either gets it or
    // sees end of input instead of waiting.
    p.write(vstup);
    p.closeWriteChannel();
    // Gives up after 60 s and returns a default Beh, whose -1 fails every exit-code check.
    if (!p.waitForFinished(60000))
        return {};
    // A run that did not exit normally counts as -1, since its exit code would mean nothing.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Parses stdout as one JSON object; invalid or non-object output gives an empty object, so field
// checks fail instead of throwing.
QJsonObject json(const Beh& b) {
    return QJsonDocument::fromJson(b.out.toUtf8()).object();
}

// Each instance copies the fixture folder "ok" to data/ in its own scratch folder, so a test may
// change the files freely.
struct Slozka {
    TempData data;
    QString cesta;
    Slozka() {
        data.kopirovat_fixture(QStringLiteral(KAL_CLI_DATA "/ok"), QStringLiteral("data/"));
        cesta = data.soubor(QStringLiteral("data"));
    }
    // Appends --data with the copied folder; calls that don't use it test the default folder
    // instead.
    QStringList s(QStringList argumenty) const { return argumenty << QStringLiteral("--data") << cesta; }
};

// The fixture's own company, named as its folder is.
const QString kFirma = QStringLiteral("CZ12345678");

} // namespace

TEST(Cli, CheckOpensEveryCompanyAndSucceedsOnAGoodFolder) {
    Slozka s;
    const Beh b = spustit(s.data, s.s({QStringLiteral("check")}));
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    // The fixture company holds two invoices, one cash receipt and one partner.
    EXPECT_TRUE(b.out.contains(QStringLiteral("CZ12345678: 2 faktur, 1 pokladních dokladů, 1 partnerů")));
    EXPECT_TRUE(b.out.contains(QStringLiteral("Vše v pořádku.")));
}

TEST(Cli, CheckNamesEveryFileItCannotReadAndFails) {
    Slozka s;
    // A truncated XML file and a receipt whose date uses dashes, while the program's files use
    // eight digits such as 20240305, give two separate errors.
    s.data.zapsat(QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_X.xml"), "<invoice><ID>");
    s.data.zapsat(QStringLiteral("data/my companies/CZ12345678/ex cash receipts/vydajovy_pokladni_doklad_V.xml"),
                  "<cash_receipt><my_company><VAT_payer>1</VAT_payer></my_company><partner><VAT_payer>0</VAT_payer>"
                  "</partner><date>2024-01-01</date><amount>1</amount></cash_receipt>");
    const QByteArray vadna = "<invoice><ID>";
    const Beh b = spustit(s.data, s.s({QStringLiteral("check")}));
    EXPECT_EQ(b.kod, 1);
    EXPECT_TRUE(b.out.contains(QStringLiteral("customer invoices/faktura_X.xml: "))) << b.out.toStdString();
    EXPECT_TRUE(b.out.contains(QStringLiteral("vydajovy_pokladni_doklad_V.xml: '2024-01-01' is not a valid date")));
    // The count covers both files.
    EXPECT_TRUE(b.out.contains(QStringLiteral("Chyb: 2")));
    // The rest still loads, and the broken file is left as it was.
    EXPECT_TRUE(b.out.contains(QStringLiteral("CZ12345678: 2 faktur, 1 pokladních dokladů")));
    // The broken file's bytes must equal what was written: check neither rewrites nor removes it.
    EXPECT_EQ(s.data.cist(QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_X.xml")), vadna);
}

TEST(Cli, ShowPrintsAnInvoiceWithItsComputedAmounts) {
    Slozka s;
    const Beh b =
        spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                             QStringLiteral("2024001"), QStringLiteral("--direction"), QStringLiteral("customer")}));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    const QJsonObject o = json(b);
    EXPECT_EQ(o[u"number"].toString(), QStringLiteral("2024001"));
    EXPECT_EQ(o[u"partner"].toString(), QStringLiteral("Alfa s.r.o."));
    EXPECT_EQ(o[u"invoice_date"].toString(), QStringLiteral("2024-03-05"));
    // 3 × 33,33 without VAT at 21 %, rounded to whole crowns.
    const QJsonObject c = o[u"amounts"].toObject();
    // 3 × 33,33 = 99,99; 99,99 × 1,21 = 120,9879, and the rounding of 0,0121 brings it to 121.
    EXPECT_EQ(c[u"total_before_rounding"].toDouble(), 120.9879);
    EXPECT_EQ(c[u"rounding"].toDouble(), 0.0121);
    EXPECT_EQ(c[u"total"].toDouble(), 121.0);
    // The VAT in 121: 121 × 21 / 121 = 21, base 100.
    EXPECT_EQ(c[u"base"].toDouble(), 100.0);
    EXPECT_EQ(c[u"VAT"].toDouble(), 21.0);
    // Cena_dokladu must equal the rounded total too.
    EXPECT_EQ(c[u"Cena_dokladu"].toDouble(), 121.0);
    // One VAT rate in the breakdown, carrying the whole rounded price.
    const QJsonArray sazby = c[u"rates"].toArray();
    ASSERT_EQ(sazby.size(), 1);
    EXPECT_EQ(sazby[0].toObject()[u"rate"].toDouble(), 21.0);
    EXPECT_EQ(sazby[0].toObject()[u"price"].toDouble(), 121.0);
    // Paid with a date and no amount: the document total.
    EXPECT_EQ(o[u"paid_amount"].toDouble(), 121.0);
}

TEST(Cli, ShowPrintsANonPayersPlainPriceAndAReceipt) {
    Slozka s;
    // The --option=value form is accepted as well as separate values.
    const Beh f = spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma,
                                       QStringLiteral("--invoice=P-7"), QStringLiteral("--direction=supplier")}));
    ASSERT_EQ(f.kod, 0) << f.err.toStdString();
    const QJsonObject o = json(f);
    EXPECT_EQ(o[u"currency"].toString(), QStringLiteral("EUR"));
    // For an invoice without VAT the total is the plain price and base is null rather than zero.
    EXPECT_FALSE(o[u"amounts"].toObject()[u"VAT_payer"].toBool());
    EXPECT_EQ(o[u"amounts"].toObject()[u"total"].toDouble(), 500.0);
    EXPECT_TRUE(o[u"amounts"].toObject()[u"base"].isNull());

    // The fixture's receipt PP1 is linked to invoice 2024001 and carries its total of 121.
    const Beh d =
        spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"),
                             QStringLiteral("PP1"), QStringLiteral("--direction"), QStringLiteral("in")}));
    ASSERT_EQ(d.kod, 0) << d.err.toStdString();
    const QJsonObject r = json(d);
    EXPECT_EQ(r[u"invoice"].toString(), QStringLiteral("2024001"));
    EXPECT_EQ(r[u"date"].toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(r[u"amounts"].toObject()[u"total"].toDouble(), 121.0);
}

TEST(Cli, ShowFailsClearlyForWhatIsNotThere) {
    Slozka s;
    // 2024001 exists only as a customer invoice, so asking for it as a supplier's finds nothing.
    const Beh dokument =
        spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                             QStringLiteral("2024001"), QStringLiteral("--direction"), QStringLiteral("supplier")}));
    EXPECT_EQ(dokument.kod, 1);
    EXPECT_TRUE(dokument.err.contains(QStringLiteral("Doklad 2024001 (supplier) ve firmě CZ12345678 není.")));
    // The error goes to stderr and nothing to stdout, so a script reading the JSON gets no output
    // at all.
    EXPECT_TRUE(dokument.out.isEmpty());

    const Beh firma = spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), QStringLiteral("CZ999"),
                                           QStringLiteral("--receipt"), QStringLiteral("1"),
                                           QStringLiteral("--direction"), QStringLiteral("ex")}));
    EXPECT_EQ(firma.kod, 1);
    EXPECT_TRUE(firma.err.contains(QStringLiteral("Vlastní firma CZ999")));
    // An unknown company is reported without its folder being created.
    EXPECT_FALSE(QFileInfo::exists(s.data.soubor(QStringLiteral("data/my companies/CZ999"))));
}

TEST(Cli, WrongArgumentsGiveUsageAndExitCodeTwo) {
    Slozka s;
    // Each case breaks one rule: no command; the command list; check with --company; show without
    // --company; both --invoice and --receipt; a receipt with an invoice's direction; --invoice
    // with no value; and a --data folder that does not exist.
    const QList<QStringList> pripady = {
        {},
        {QStringLiteral("list")},
        {QStringLiteral("check"), QStringLiteral("--company"), kFirma},
        {QStringLiteral("show"), QStringLiteral("--invoice"), QStringLiteral("1"), QStringLiteral("--direction"),
         QStringLiteral("customer")},
        {QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"), QStringLiteral("1"),
         QStringLiteral("--receipt"), QStringLiteral("1"), QStringLiteral("--direction"), QStringLiteral("in")},
        {QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"), QStringLiteral("1"),
         QStringLiteral("--direction"), QStringLiteral("customer")},
        {QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice")},
        {QStringLiteral("check"), QStringLiteral("--data"), s.data.soubor(QStringLiteral("nic"))},
    };
    // These run without s.s, so --data is present only where a case gives it.
    for (const QStringList& argumenty : pripady) {
        const Beh b = spustit(s.data, argumenty);
        EXPECT_EQ(b.kod, 2) << argumenty.join(u' ').toStdString();
        EXPECT_FALSE(b.err.isEmpty());
    }
}

TEST(Cli, DataFolderDefaultsToTheDesktopProgramsOne) {
    Slozka s;
    // The fixture also goes to the default place under XDG_DATA_HOME, and the run gives no --data.
    s.data.kopirovat_fixture(QStringLiteral(KAL_CLI_DATA "/ok"), QStringLiteral("xdg/Kalamarnik/"));
    const Beh b = spustit(s.data, {QStringLiteral("check")});
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    EXPECT_TRUE(b.out.contains(QStringLiteral("CZ12345678: 2 faktur")));
}

namespace {

// Extracts the PDF's text with pdftotext, keeping the layout, to stdout; the result is empty when
// the tool is missing or fails.
QString text_pdf(const QString& cesta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), cesta, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Cli, PdfRendersAnInvoiceADeliveryNoteAndAReceiptThroughTheProgramsCode) {
    const Slozka s;
    const Beh faktura = spustit(s.data, s.s({QStringLiteral("pdf"), QStringLiteral("--company"), kFirma,
                                             QStringLiteral("--invoice"), QStringLiteral("2024001")}));
    ASSERT_EQ(faktura.kod, 0) << faktura.err.toStdString();
    // Without --out the command prints the path it wrote, next to the invoice's XML in the company
    // folder.
    const QString cesta = faktura.out.trimmed();
    EXPECT_TRUE(cesta.endsWith(QStringLiteral("/my companies/CZ12345678/customer invoices/faktura_2024001.pdf")));
    const QString text = text_pdf(cesta);
    EXPECT_TRUE(text.contains(QStringLiteral("2024001"))) << text.toStdString();
    // The text shows the invoice number and the currency sign.
    EXPECT_TRUE(text.contains(QStringLiteral("Kč")));

    const QString vystup = s.data.soubor(QStringLiteral("dodaci.pdf"));
    const Beh dodaci = spustit(
        s.data, s.s({QStringLiteral("pdf"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                     QStringLiteral("2024001"), QStringLiteral("--delivery-note"), QStringLiteral("--out"), vystup}));
    ASSERT_EQ(dodaci.kod, 0) << dodaci.err.toStdString();
    EXPECT_EQ(dodaci.out.trimmed(), vystup);
    EXPECT_FALSE(text_pdf(vystup).isEmpty());

    const Beh doklad =
        spustit(s.data, s.s({QStringLiteral("pdf"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"),
                             QStringLiteral("PP1"), QStringLiteral("--direction"), QStringLiteral("in")}));
    ASSERT_EQ(doklad.kod, 0) << doklad.err.toStdString();
    // A receipt's PDF goes to the in cash receipts folder, named by its number.
    EXPECT_TRUE(doklad.out.trimmed().endsWith(QStringLiteral("/in cash receipts/prijmovy_pokladni_doklad_PP1.pdf")));
}

TEST(Cli, PdfUsesTheGlobalSettingsLikeTheProgram) {
    const Slozka s;
    // The user's name is a global setting; the company decides to show it. UTF-8 settings carry a byte-order mark.
    s.data.zapsat(QStringLiteral("data/settings.ini"), "\xEF\xBB\xBF[Basic data]\r\nname=Jana Nováková\r\n");
    s.data.zapsat(QStringLiteral("data/my companies/CZ12345678/settings.ini"),
                  "[Basic data]\r\nshow_issuer's_name=1\r\n");
    const Beh faktura = spustit(s.data, s.s({QStringLiteral("pdf"), QStringLiteral("--company"), kFirma,
                                             QStringLiteral("--invoice"), QStringLiteral("2024001")}));
    ASSERT_EQ(faktura.kod, 0) << faktura.err.toStdString();
    // The issuer's name from the global settings must appear, which the company settings switch
    // on.
    const QString text = text_pdf(faktura.out.trimmed());
    EXPECT_TRUE(text.contains(QStringLiteral("Vystavil: Jana Nováková"))) << text.toStdString();
    // Czech postcodes in their two groups.
    EXPECT_TRUE(text.contains(QStringLiteral("602 00, Brno"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("110 00, Praha")));
}

TEST(Cli, PdfRefusesWhatItCannotRender) {
    const Slozka s;
    // A supplier's invoice is not rendered by the program.
    const Beh prichozi = spustit(s.data, s.s({QStringLiteral("pdf"), QStringLiteral("--company"), kFirma,
                                              QStringLiteral("--invoice"), QStringLiteral("P-7")}));
    EXPECT_EQ(prichozi.kod, 1);
    EXPECT_TRUE(prichozi.err.contains(QStringLiteral("P-7")));
    // Refused as arguments: a receipt with no direction, a delivery note for a receipt, pdf
    // without --company, and --out given to show.
    const QList<QStringList> spatne = {
        {QStringLiteral("pdf"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"),
         QStringLiteral("PP1")},
        {QStringLiteral("pdf"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"), QStringLiteral("PP1"),
         QStringLiteral("--direction"), QStringLiteral("in"), QStringLiteral("--delivery-note")},
        {QStringLiteral("pdf"), QStringLiteral("--invoice"), QStringLiteral("2024001")},
        {QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
         QStringLiteral("2024001"), QStringLiteral("--direction"), QStringLiteral("customer"), QStringLiteral("--out"),
         QStringLiteral("x.pdf")},
    };
    for (const QStringList& argumenty : spatne)
        EXPECT_EQ(spustit(s.data, s.s(argumenty)).kod, 2) << argumenty.join(u' ').toStdString();
}

} // namespace

TEST(Cli, CheckLeavesEveryFileAsItFoundIt) {
    Slozka s;
    // A shared firm record with a name, an address in the town given, an empty ID element and no
    // VAT registration.
    const auto firma = [](const char* nazev, const char* obec) {
        return QByteArray("<company><name>") + nazev +
               "</name><street>Dlouhá</street><land_registry_number>1"
               "</land_registry_number><postal_code>11000</postal_code><city>" +
               obec + "</city><country>Česká republika</country><ID/><VAT_payer>0</VAT_payer></company>";
    };
    // A company's link to a shared firm, whose ID equals that firm's file name without .xml.
    const auto partner = [](const char* ID) {
        return QByteArray("<partner><ID>") + ID + "</ID><email>a@b.cz</email><documents_appearance/></partner>";
    };
    // Two firms of one name, and a firm whose identifier a recomputation would shorten (it has no namesake any
    // more); both are partners of two own companies. An empty company folder is there too.
    s.data.zapsat(QStringLiteral("data/partners/Beta, Praha.xml"), firma("Beta", "Praha"));
    s.data.zapsat(QStringLiteral("data/partners/Beta, Brno.xml"), firma("Beta", "Brno"));
    s.data.zapsat(QStringLiteral("data/partners/Gama, Plzeň.xml"), firma("Gama", "Plzeň"));
    s.data.zapsat(QStringLiteral("data/my companies/CZ11111111/my_company.xml"),
                  "<company><name>Druhá</name><country>Česká republika</country><ID>11111111</ID>"
                  "<VAT_payer>0</VAT_payer></company>");
    for (const char* IC : {"CZ12345678", "CZ11111111"}) {
        const QString slozka = QStringLiteral("data/my companies/%1/partners/").arg(QString::fromLatin1(IC));
        s.data.zapsat(slozka + QStringLiteral("Beta, Praha.xml"), partner("Beta, Praha"));
        s.data.zapsat(slozka + QStringLiteral("Beta, Brno.xml"), partner("Beta, Brno"));
        s.data.zapsat(slozka + QStringLiteral("Gama, Plzeň.xml"), partner("Gama, Plzeň"));
    }
    // A company folder with no my_company.xml, which must be neither filled nor removed.
    QDir().mkpath(s.data.soubor(QStringLiteral("data/my companies/CZ99999999")));
    s.data.zestarit();
    // rozdily lists each file that differs between this snapshot and the one after the run; the
    // list must be empty.
    const auto pred = s.data.snimek();

    const Beh b = spustit(s.data, s.s({QStringLiteral("check")}));
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    // The second company counts its three partner links.
    EXPECT_TRUE(b.out.contains(QStringLiteral("CZ11111111: 0 faktur, 0 pokladních dokladů, 3 partnerů")))
        << b.out.toStdString();
    const QStringList zmeny = kal::test::rozdily(pred, s.data.snimek());
    EXPECT_TRUE(zmeny.isEmpty()) << zmeny.join(u'\n').toStdString();
}

TEST(Cli, AresPrintsTheCompanyFoundAsJsonFromEitherService) {
    kal::test::ServerARES server;
    server.subjekt(QStringLiteral("25596641"), kal::test::ServerARES::soubor(QStringLiteral("subjekt_sro.json")));
    // The --legacy service answers from two XML queries, the default one from the JSON subject
    // record; both must give the same fields.
    server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("25596641"),
               kal::test::ServerARES::soubor(QStringLiteral("darv_bas_sro.xml")));
    server.xml(QStringLiteral("ares_es.cgi"), QStringLiteral("25596641"),
               kal::test::ServerARES::soubor(QStringLiteral("ares_es_platce.xml")));
    TempData data;
    // Run once with the default service and once with --legacy.
    for (const QStringList& volby : {QStringList{}, QStringList{QStringLiteral("--legacy")}}) {
        // Only scheme, host and port of --url count; the service keeps its own paths.
        const Beh b = spustit(data, QStringList{QStringLiteral("ares"), QStringLiteral("2559 6641"),
                                                QStringLiteral("--url"), server.adresa() + QStringLiteral("/jinde")} +
                                        volby);
        ASSERT_EQ(b.kod, 0) << b.err.toStdString();
        const QJsonObject o = json(b);
        EXPECT_EQ(o.value(QStringLiteral("IC")).toString(), QStringLiteral("25596641"));
        EXPECT_EQ(o.value(QStringLiteral("nazev")).toString(), QStringLiteral("Inkoust & Pero s.r.o."));
        // The house number keeps its letter.
        EXPECT_EQ(o.value(QStringLiteral("cislo_orientacni")).toString(), QStringLiteral("12a"));
        EXPECT_EQ(o.value(QStringLiteral("DIC")).toString(), QStringLiteral("CZ25596641"));
        EXPECT_TRUE(o.value(QStringLiteral("platce_DPH")).toBool());
        EXPECT_TRUE(o.value(QStringLiteral("pravnicka_osoba")).toBool());
        EXPECT_EQ(o.value(QStringLiteral("udaj_o_registraci")).toString(),
                  QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. "
                                 "C, vložce 12345."));
    }
}

TEST(Cli, AresExitsNonZeroWithTheRegistersMessage) {
    kal::test::ServerARES server;
    TempData data;
    const QString url = server.adresa();
    const Beh nazev =
        spustit(data, {QStringLiteral("ares"), QStringLiteral("Nikdo takový"), QStringLiteral("--url"), url});
    EXPECT_EQ(nazev.kod, 1);
    EXPECT_TRUE(nazev.out.isEmpty());
    EXPECT_TRUE(nazev.err.contains(QStringLiteral("Firma nebyla dle názvu v ARESu nalezena, zadej její IČ.")));
    const Beh IC = spustit(data, {QStringLiteral("ares"), QStringLiteral("123"), QStringLiteral("--url=") + url});
    EXPECT_EQ(IC.kod, 1);
    EXPECT_TRUE(IC.err.contains(QStringLiteral("Dané IČ neexistuje.")));
    // The short number 123 is padded with zeros to eight digits in the request path, giving
    // 00000123.
    EXPECT_EQ(server.pozadavky().back().cesta,
              QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/00000123"));
    // No number at all, and a file: URL, are both rejected as arguments.
    for (const QStringList& spatne :
         {QStringList{QStringLiteral("ares")}, QStringList{QStringLiteral("ares"), QStringLiteral("1"),
                                                           QStringLiteral("--url"), QStringLiteral("file:///x")}}) {
        const Beh b = spustit(data, spatne);
        EXPECT_EQ(b.kod, 2) << spatne.join(u' ').toStdString();
    }
}

TEST(Cli, PrintReportsWhatStopsItAndFailsUnlessEveryInvoiceWasSent) {
    const Slozka s;
    const auto tisk = [&](QStringList dalsi) {
        return spustit(s.data, s.s(QStringList{QStringLiteral("print"), QStringLiteral("--company"), kFirma,
                                               QStringLiteral("--direction"), QStringLiteral("customer")} +
                                   dalsi));
    };
    // The fixture sets no printer, so printing fails and says why.
    const Beh bez_tiskarny = tisk({QStringLiteral("--invoice"), QStringLiteral("2024001")});
    EXPECT_EQ(bez_tiskarny.kod, 1);
    EXPECT_TRUE(bez_tiskarny.err.contains(QStringLiteral("Není nastavena tiskárna.")))
        << bez_tiskarny.err.toStdString();

    // In a comma list the missing number is named in the error.
    const Beh chybi = tisk({QStringLiteral("--invoice"), QStringLiteral("2024001,404")});
    EXPECT_EQ(chybi.kod, 1);
    EXPECT_TRUE(chybi.err.contains(QStringLiteral("Faktura 404 (customer)")));

    // Without --direction, print refuses its arguments.
    const Beh bez_smeru = spustit(s.data, s.s({QStringLiteral("print"), QStringLiteral("--company"), kFirma,
                                               QStringLiteral("--invoice"), QStringLiteral("2024001")}));
    EXPECT_EQ(bez_smeru.kod, 2);
}

namespace {

// A document file of the fixture company, made from its standard invoice with another type and number.
void pridat_doklad(const Slozka& s, const QString& typ, const QString& cislo, const QString& datum, const QString& cena,
                   const QString& DPH, const QString& forma = QStringLiteral("bank transfer")) {
    // Builds the document by text replacement in the fixture's invoice 2024001; each replacement
    // needs that exact text in the fixture, and where it is not found the field keeps the
    // fixture's value.
    QString xml = QString::fromUtf8(s.data.cist(QStringLiteral("data/my companies/CZ12345678/customer invoices/"
                                                               "faktura_2024001.xml")));
    xml.replace(QStringLiteral("<type>standard</type>"), QStringLiteral("<type>%1</type>").arg(typ));
    xml.replace(QStringLiteral("<ID>2024001</ID>"), QStringLiteral("<ID>%1</ID>").arg(cislo));
    // QString::replace changes every occurrence, so each field holding the fixture's date takes
    // datum.
    xml.replace(QStringLiteral("20240305"), datum);
    // The paid mark is dropped, so the new document starts unpaid.
    xml.replace(QStringLiteral("<paid>20240310</paid>"), QString());
    xml.replace(QStringLiteral("<quantity>3</quantity>"), QStringLiteral("<quantity>1</quantity>"));
    xml.replace(QStringLiteral("<price>33,33</price>"), QStringLiteral("<price>%1</price>").arg(cena));
    xml.replace(QStringLiteral("<VAT_rate>21,00</VAT_rate>"), QStringLiteral("<VAT_rate>%1</VAT_rate>").arg(DPH));
    // The form of payment is replaced only where the fixture holds cash.
    xml.replace(QStringLiteral("<form_of_payment>cash</form_of_payment>"),
                QStringLiteral("<form_of_payment>%1</form_of_payment>").arg(forma));
    s.data.zapsat(QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_%1.xml").arg(cislo),
                  xml.toUtf8());
}

// Arguments for a command on one customer invoice, with any further options after them.
QStringList doklad(const QString& prikaz, const QString& cislo, QStringList dalsi = {}) {
    return QStringList{prikaz,
                       QStringLiteral("--company"),
                       kFirma,
                       QStringLiteral("--invoice"),
                       cislo,
                       QStringLiteral("--direction"),
                       QStringLiteral("customer")} +
           dalsi;
}

// Show's JSON for a customer invoice; a failed show is recorded as a test failure and gives an
// empty object.
QJsonObject ukazat(const Slozka& s, const QString& cislo) {
    const Beh b = spustit(s.data, s.s(doklad(QStringLiteral("show"), cislo)));
    EXPECT_EQ(b.kod, 0) << cislo.toStdString() << ": " << b.err.toStdString();
    return json(b);
}

// After a change, check must still pass on the whole folder.
void zkontrolovat(const Slozka& s) {
    const Beh b = spustit(s.data, s.s({QStringLiteral("check")}));
    EXPECT_EQ(b.kod, 0) << b.out.toStdString();
}

// The number a command printed after a phrase ("Stornovací doklad 4…").
QString cislo_za(const QString& text, const QString& fraze) {
    // For example, with the phrase "Stornovací doklad " the text "Stornovací doklad 4 byl…" gives
    // "4": the characters after the phrase up to the next space. A missing phrase gives an empty
    // string; with no later space the negative length makes mid take the rest of the text.
    const qsizetype i = text.indexOf(fraze);
    if (i < 0)
        return {};
    const qsizetype od = i + fraze.size();
    return text.mid(od, text.indexOf(u' ', od) - od);
}

} // namespace

TEST(Cli, PayMarksAProformaAndItsSettlementInvoiceComesAndGoes) {
    Slozka s;
    // A proforma P1 of 1000 at 21 %, so its total is 1210.
    pridat_doklad(s, QStringLiteral("proforma"), QStringLiteral("P1"), QStringLiteral("20260301"),
                  QStringLiteral("1000,00"), QStringLiteral("21,00"));
    // Less than the total: no settlement.
    Beh b = spustit(s.data, s.s(doklad(QStringLiteral("pay"), QStringLiteral("P1"),
                                       {QStringLiteral("--date"), QStringLiteral("2026-03-05"),
                                        QStringLiteral("--amount"), QStringLiteral("1 000,00")})));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    // The amount is printed back with a space between thousands and with Kč.
    EXPECT_TRUE(b.out.contains(QStringLiteral("Faktura P1: zaplacena 20260305, zaplaceno 1 000,00 Kč")))
        << b.out.toStdString();
    EXPECT_EQ(ukazat(s, QStringLiteral("P1"))[u"standard_invoice"].toString(), QString());

    // Without --date or --amount the invoice counts as fully paid, and the command names the
    // settlement invoice it created.
    b = spustit(s.data, s.s(doklad(QStringLiteral("pay"), QStringLiteral("P1"))));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    const QString vyuctovaci = cislo_za(b.out, QStringLiteral("Byla vytvořena vyúčtovací faktura "));
    ASSERT_FALSE(vyuctovaci.isEmpty()) << b.out.toStdString();
    EXPECT_EQ(ukazat(s, QStringLiteral("P1"))[u"standard_invoice"].toString(), vyuctovaci);
    const QJsonObject v = ukazat(s, vyuctovaci);
    EXPECT_EQ(v[u"type"].toString(), QStringLiteral("standard"));
    // The settlement invoice carries the whole 1000 + 21 % = 1210 as paid.
    EXPECT_EQ(v[u"paid_amount"].toDouble(), 1210.0);
    // Its PDF is written next to its XML.
    EXPECT_TRUE(s.data
                    .cist(QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_") + vyuctovaci +
                          QStringLiteral(".pdf"))
                    .startsWith("%PDF-"));
    zkontrolovat(s);

    // --unpaid undoes it: the link is cleared and the settlement invoice is gone, so showing it
    // fails.
    b = spustit(s.data, s.s(doklad(QStringLiteral("pay"), QStringLiteral("P1"), {QStringLiteral("--unpaid")})));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    EXPECT_EQ(ukazat(s, QStringLiteral("P1"))[u"standard_invoice"].toString(), QString());
    EXPECT_EQ(spustit(s.data, s.s(doklad(QStringLiteral("show"), vyuctovaci))).kod, 1);
    zkontrolovat(s);
}

TEST(Cli, PayRefusesWhatItCannotRead) {
    Slozka s;
    // Each set of options and the error text it must produce.
    const struct {
        QStringList volby;
        const char* chyba;
    } pripady[] = {
        {{QStringLiteral("--date"), QStringLiteral("2026-03-05"), QStringLiteral("--amount"), QStringLiteral("abc")},
         "Částku „abc“ nelze přečíst."},
        {{QStringLiteral("--date"), QStringLiteral("5.3.")}, "Datum „5.3.“ nelze přečíst"},
        {{QStringLiteral("--date"), QDate::currentDate().addDays(1).toString(Qt::ISODate)},
         "nesmí být pozdější než dnešní"},
        {{QStringLiteral("--amount"), QStringLiteral("5")}, "--amount patří k --date."},
        {{QStringLiteral("--unpaid"), QStringLiteral("--date"), QStringLiteral("2026-03-05")}, "--unpaid nejde spojit"},
    };
    // None of the refused runs may touch any file.
    const auto pred = s.data.snimek();
    for (const auto& p : pripady) {
        const Beh b = spustit(s.data, s.s(doklad(QStringLiteral("pay"), QStringLiteral("2024001"), p.volby)));
        EXPECT_EQ(b.kod, 2) << p.chyba;
        EXPECT_TRUE(b.err.contains(QString::fromUtf8(p.chyba))) << b.err.toStdString();
    }
    EXPECT_EQ(kal::test::rozdily(pred, s.data.snimek()), QStringList());
}

TEST(Cli, CancelReceiptSettleAndDeleteWriteTheirLinks) {
    Slozka s;
    // Cancelling the fixture's invoice.
    Beh b = spustit(s.data, s.s(doklad(QStringLiteral("cancel"), QStringLiteral("2024001"))));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    // The cancelling document's number is read from the command's output.
    const QString storno = cislo_za(b.out, QStringLiteral("Stornovací doklad "));
    const QJsonObject so = ukazat(s, storno);
    EXPECT_EQ(so[u"cancelled_invoice"].toString(), QStringLiteral("2024001"));
    // Its total is the negative of the invoice's 121.
    EXPECT_EQ(so[u"amounts"].toObject()[u"total"].toDouble(), -121.0);
    // A second cancellation of the same invoice is refused.
    EXPECT_EQ(spustit(s.data, s.s(doklad(QStringLiteral("cancel"), QStringLiteral("2024001")))).kod, 1);

    // A cash invoice gets its receipt, once.
    pridat_doklad(s, QStringLiteral("standard"), QStringLiteral("H1"), QStringLiteral("20260301"),
                  QStringLiteral("100,00"), QStringLiteral("21,00"), QStringLiteral("cash"));
    // H1 is 100 at 21 %, paid in cash, so its receipt carries 121.
    b = spustit(s.data, s.s(doklad(QStringLiteral("receipt"), QStringLiteral("H1"))));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    const QString prijmovy = cislo_za(b.out, QStringLiteral("Pokladní doklad "));
    const Beh r =
        spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"),
                             prijmovy, QStringLiteral("--direction"), QStringLiteral("in")}));
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_EQ(json(r)[u"invoice"].toString(), QStringLiteral("H1"));
    EXPECT_EQ(json(r)[u"amounts"].toObject()[u"total"].toDouble(), 121.0);
    // A second receipt for H1 is refused.
    EXPECT_EQ(spustit(s.data, s.s(doklad(QStringLiteral("receipt"), QStringLiteral("H1")))).kod, 1);

    // Two advance invoices settled by one standard invoice.
    // (paid in cash: the company has no bank account for a transfer)
    pridat_doklad(s, QStringLiteral("down payment"), QStringLiteral("Z1"), QStringLiteral("20260302"),
                  QStringLiteral("1000,00"), QStringLiteral("21,00"), QStringLiteral("cash"));
    // Z2 is 500 at 0 % with the earlier date; Z1 is 1000 at 21 %.
    pridat_doklad(s, QStringLiteral("down payment"), QStringLiteral("Z2"), QStringLiteral("20260301"),
                  QStringLiteral("500,00"), QStringLiteral("0,00"), QStringLiteral("cash"));
    b = spustit(s.data, s.s(doklad(QStringLiteral("settle"), QStringLiteral("Z1,Z2"))));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString() << b.out.toStdString();
    const QString vyuctovaci = cislo_za(b.out, QStringLiteral("Vyúčtovací faktura "));
    ASSERT_FALSE(vyuctovaci.isEmpty()) << b.out.toStdString();
    for (const QString& z : {QStringLiteral("Z1"), QStringLiteral("Z2")})
        EXPECT_EQ(ukazat(s, z)[u"standard_invoice"].toString(), vyuctovaci);
    const QJsonObject v = ukazat(s, vyuctovaci);
    const QJsonArray polozky = v[u"items"].toArray();
    // Z2 comes first although it was named second in the argument; its date is the earlier one.
    ASSERT_EQ(polozky.size(), 4);
    EXPECT_TRUE(polozky[0].toObject()[u"description"].toString().endsWith(QStringLiteral("Z2")));
    EXPECT_TRUE(polozky[1].toObject()[u"description"].toString().endsWith(QStringLiteral("Z1")));
    EXPECT_EQ(v[u"amounts"].toObject()[u"total"].toDouble(), 0.0);
    // Z1 is already settled, so settling it again fails.
    EXPECT_EQ(spustit(s.data, s.s(doklad(QStringLiteral("settle"), QStringLiteral("Z1")))).kod, 1);
    zkontrolovat(s);

    // Deleting the settling invoice frees both; deleting the cancelled invoice clears the cancellation's link.
    ASSERT_EQ(spustit(s.data, s.s(doklad(QStringLiteral("delete"), vyuctovaci))).kod, 0);
    // Both advances lose their link to the deleted invoice.
    for (const QString& z : {QStringLiteral("Z1"), QStringLiteral("Z2")})
        EXPECT_EQ(ukazat(s, z)[u"standard_invoice"].toString(), QString());
    b = spustit(s.data, s.s(doklad(QStringLiteral("delete"), QStringLiteral("2024001"))));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    EXPECT_EQ(ukazat(s, storno)[u"cancelled_invoice"].toString(), QString());
    // Its cash receipt went with it.
    EXPECT_EQ(
        spustit(s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--receipt"),
                             QStringLiteral("PP1"), QStringLiteral("--direction"), QStringLiteral("in")}))
            .kod,
        1);
    zkontrolovat(s);
}

TEST(Cli, SyncJsonPrintsTheCompanysRecordsAsTheUploadCarriesThem) {
    const Slozka s;
    const auto pred = s.data.snimek();
    const Beh b = spustit(s.data, s.s({QStringLiteral("sync-json"), QStringLiteral("--company"), kFirma}));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    const QJsonObject j = json(b);
    // QJsonObject keeps its keys sorted, so this is the alphabetical list of sections.
    EXPECT_EQ(j.keys(), (QStringList{QStringLiteral("faktury"), QStringLiteral("firmy"), QStringLiteral("nastaveni"),
                                     QStringLiteral("nastaveni_uctu"), QStringLiteral("partneri"),
                                     QStringLiteral("pokladni_doklady")}));
    EXPECT_EQ(j[QStringLiteral("faktury")].toArray().size(), 2);
    const QJsonObject f = j[QStringLiteral("faktury")].toArray()[0].toObject();
    EXPECT_EQ(f[QStringLiteral("cislo")].toString(), QStringLiteral("2024001"));
    EXPECT_EQ(f[QStringLiteral("partner")].toString(), QStringLiteral("Alfa s.r.o."));
    EXPECT_EQ(j[QStringLiteral("partneri")].toArray()[0].toObject()[QStringLiteral("ID")].toString(),
              QStringLiteral("Alfa s.r.o."));
    EXPECT_EQ(j[QStringLiteral("nastaveni")].toObject()[QStringLiteral("nazev")].toString(),
              QStringLiteral("Kalamář s.r.o."));
    // Every value is a text; the keys keep the service's order.
    EXPECT_TRUE(f[QStringLiteral("zaplacena_castka")].isString());
    // Checked in the raw text, because the parsed object keeps no order.
    EXPECT_LT(b.out.indexOf(QStringLiteral("\"smer\"")), b.out.indexOf(QStringLiteral("\"typ\"")));

    const Beh surovy = spustit(
        s.data, s.s({QStringLiteral("sync-json"), QStringLiteral("--company"), kFirma, QStringLiteral("--raw")}));
    EXPECT_EQ(surovy.kod, 0);
    // --raw prints the same object on one line.
    EXPECT_EQ(surovy.out.count(u'\n'), 1);
    EXPECT_EQ(QJsonDocument::fromJson(surovy.out.toUtf8()).object(), j);

    EXPECT_EQ(
        spustit(s.data, s.s({QStringLiteral("sync-json"), QStringLiteral("--company"), QStringLiteral("CZ1")})).kod, 1);
    EXPECT_EQ(spustit(s.data, s.s({QStringLiteral("sync-json")})).kod, 2);
    EXPECT_TRUE(kal::test::rozdily(pred, s.data.snimek()).isEmpty());
}

TEST(Cli, SyncPlanShowsWhatARunWouldDecideAndChangesNothing) {
    const Slozka s;
    // The check answer comes from a fixture file instead of a server.
    const QString kontrola = QStringLiteral(KAL_CLI_DATA "/kontrola.json");
    const auto pred = s.data.snimek();
    const Beh b = spustit(s.data, s.s({QStringLiteral("sync-plan"), QStringLiteral("--company"), kFirma,
                                       QStringLiteral("--check"), kontrola}));
    ASSERT_EQ(b.kod, 0) << b.err.toStdString();
    const QJsonObject j = json(b);
    // The server deleted 2024001 after its last change here, holds 2024777 that is not here, and knows nothing
    // of P-7; one of its entries has a number that cannot be a file name.
    EXPECT_EQ(j[QStringLiteral("smazat_mistne")].toArray(), QJsonArray{QStringLiteral("faktura customer 2024001")});
    const QJsonObject stazeni = j[QStringLiteral("stazeni")].toObject();
    EXPECT_EQ(stazeni[QStringLiteral("faktury")].toArray()[0].toObject()[QStringLiteral("cislo")].toString(),
              QStringLiteral("2024777"));
    EXPECT_TRUE(stazeni.contains(QStringLiteral("nastaveni_uctu")));
    const QJsonObject nahrani = j[QStringLiteral("nahrani")].toObject();
    ASSERT_EQ(nahrani[QStringLiteral("faktury")].toArray().size(), 1);
    EXPECT_EQ(nahrani[QStringLiteral("faktury")].toArray()[0].toObject()[QStringLiteral("cislo")].toString(),
              QStringLiteral("P-7"));
    EXPECT_TRUE(nahrani.contains(QStringLiteral("nastaveni")));
    // A single log entry, expected from the number that cannot be a file name.
    EXPECT_EQ(j[QStringLiteral("protokol")].toArray().size(), 1);
    EXPECT_TRUE(kal::test::rozdily(pred, s.data.snimek()).isEmpty());

    // Truncated JSON must be named as invalid and fail with 1.
    s.data.zapsat(QStringLiteral("spatna.json"), "[1, 2");
    const Beh spatna = spustit(s.data, s.s({QStringLiteral("sync-plan"), QStringLiteral("--company"), kFirma,
                                            QStringLiteral("--check"), s.data.soubor(QStringLiteral("spatna.json"))}));
    EXPECT_EQ(spatna.kod, 1);
    EXPECT_TRUE(spatna.err.contains(QStringLiteral("není platný JSON"))) << spatna.err.toStdString();
}

namespace {

// A data folder whose mail server is a local one with a certificate from a test authority.
struct Posta {
    // Declared before server, which is built with its certificate and key.
    kal::test::TestovaciCertifikaty certifikaty;
    std::unique_ptr<kal::test::TestovaciSMTP> server;
    Slozka s;

    // An empty heslo_v_nastaveni leaves the password out of the settings, so send must ask for it;
    // starttls picks the upgrading mode, otherwise the connection is TLS from the start.
    explicit Posta(const char* heslo_v_nastaveni = "tajne", bool starttls = false) {
        kal::test::TestovaciSMTP::Volby v;
        v.rezim = starttls ? QStringLiteral("starttls") : QStringLiteral("tls");
        v.certifikat = certifikaty.certifikat();
        v.klic = certifikaty.klic();
        v.login = QStringLiteral("fakturace@kalamar.cz");
        v.heslo = QStringLiteral("tajne");
        server = std::make_unique<kal::test::TestovaciSMTP>(v);
        // The scheme follows the mode, smtp for STARTTLS and smtps otherwise, on the port the
        // server got.
        nastavit(QStringLiteral("%1://localhost:%2").arg(starttls ? u"smtp" : u"smtps").arg(server->port()),
                 heslo_v_nastaveni);
        // Mail templates for the company: a subject with the number and description, and one
        // reminder of 7 days.
        s.data.zapsat(QStringLiteral("data/my companies/CZ12345678/mail_settings.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><mails><sending>"
                      "<subject>Faktura {cislo} – {popis}</subject><body>Dobrý den,\nposíláme {doklad-4pad}.</body>"
                      "</sending><reminders><reminder><subject>Upomínka {cislo}</subject><body>Zaplaťte.</body>"
                      "<number_of_days>7</number_of_days></reminder></reminders></mails>");
    }
    void nastavit(const QString& adresa, const char* heslo) {
        // CA_file points at the test authority, so the server's certificate is accepted.
        QByteArray ini = "[SMTP]\r\naddress=" + adresa.toUtf8() +
                         "\r\nlogin=fakturace@kalamar.cz\r\npassword_is_used=1\r\nsend_copy_to=archiv@kalamar.cz\r\n"
                         "CA_file=" +
                         certifikaty.ca().toUtf8() + "\r\n";
        // An empty heslo writes no password line at all.
        if (*heslo != '\0')
            ini += "password=" + QByteArray(heslo) + "\r\n";
        s.data.zapsat(QStringLiteral("data/settings.ini"), ini);
    }
    QStringList send(QStringList dalsi = {}) const {
        return s.s(QStringList{QStringLiteral("send"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                               QStringLiteral("2024001")} +
                   dalsi);
    }
    QJsonObject faktura() const {
        return json(spustit(
            s.data, s.s({QStringLiteral("show"), QStringLiteral("--company"), kFirma, QStringLiteral("--invoice"),
                         QStringLiteral("2024001"), QStringLiteral("--direction"), QStringLiteral("customer")})));
    }
};

} // namespace

TEST(Cli, SendMailsTheInvoiceWithItsPdfAndMarksItSent) {
    Posta p;
    ASSERT_TRUE(p.certifikaty.platne());
    // Port 0 means the server did not start; its errors are printed.
    ASSERT_NE(p.server->port(), 0) << p.server->chyby().toStdString();
    const Beh b = spustit(p.s.data, p.send());
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    EXPECT_EQ(b.out, QStringLiteral("Email byl odeslán.\n"));
    const auto zpravy = p.server->zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    const QJsonObject m = zpravy.front();
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Faktura 2024001 – Psací potřeby"));
    // The envelope includes the copy address, while the To header holds only the customer's.
    EXPECT_EQ(m.value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("alfa@example.com"), QStringLiteral("archiv@kalamar.cz")}));
    EXPECT_EQ(m.value(QStringLiteral("headers")).toObject().value(QStringLiteral("to")).toArray(),
              QJsonArray({QStringLiteral("alfa@example.com")}));
    const QJsonArray casti = m.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(casti.size(), 2);
    // Line ends are removed before comparing, and the placeholders in the body have been filled.
    EXPECT_EQ(casti[0].toObject().value(QStringLiteral("text")).toString().replace(u'\r', QString()),
              QStringLiteral("Dobrý den,\nposíláme fakturu."));
    // The attachment is the same PDF bytes as the file next to the invoice.
    EXPECT_EQ(QByteArray::fromBase64(casti[1].toObject().value(QStringLiteral("data")).toString().toLatin1()),
              p.s.data.cist(QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_2024001.pdf")));
    const QJsonObject f = p.faktura();
    EXPECT_TRUE(f.value(QStringLiteral("sent")).toBool());
    // The invoice is marked sent with today's date.
    EXPECT_EQ(f.value(QStringLiteral("date_of_sending")).toString(), QDate::currentDate().toString(Qt::ISODate));
}

TEST(Cli, SendAsksForThePasswordAndSendsAReminderToAnotherAddress) {
    // No password in the settings, and the STARTTLS mode.
    Posta p("", true);
    ASSERT_NE(p.server->port(), 0) << p.server->chyby().toStdString();
    const Beh b = spustit(p.s.data,
                          p.send({QStringLiteral("--reminder"), QStringLiteral("7"), QStringLiteral("--to"),
                                  QStringLiteral("ucetni@alfa.cz, jednatel@alfa.cz")}),
                          "tajne\n");
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    EXPECT_TRUE(b.err.contains(QStringLiteral("Heslo na SMTP server pro odeslání emailu:")));
    const auto zpravy = p.server->zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_EQ(zpravy.front().value(QStringLiteral("subject")).toString(), QStringLiteral("Upomínka 2024001"));
    EXPECT_EQ(zpravy.front().value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("ucetni@alfa.cz"), QStringLiteral("jednatel@alfa.cz"),
                          QStringLiteral("archiv@kalamar.cz")}));
    const QJsonObject f = p.faktura();
    EXPECT_TRUE(f.value(QStringLiteral("reminded")).toBool());
    // A reminder sets reminded and leaves sent off.
    EXPECT_FALSE(f.value(QStringLiteral("sent")).toBool());

    // No reminder of that many days, a bad address, no password: nothing goes out.
    const QString soubor = QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_2024001.xml");
    const QByteArray pred = p.s.data.cist(soubor);
    // No reminder template is for 8 days.
    const Beh bez_upominky = spustit(p.s.data, p.send({QStringLiteral("--reminder"), QStringLiteral("8")}), "tajne\n");
    EXPECT_EQ(bez_upominky.kod, 1);
    EXPECT_TRUE(bez_upominky.err.contains(QStringLiteral("upomínku na 8 dní"))) << bez_upominky.err.toStdString();
    const Beh spatna = spustit(p.s.data, p.send({QStringLiteral("--to"), QStringLiteral("alfa@example")}), "tajne\n");
    EXPECT_EQ(spatna.kod, 1);
    EXPECT_TRUE(spatna.err.contains(QStringLiteral("není platná e-mailová adresa"))) << spatna.err.toStdString();
    // Stdin is empty here, so no password can be read and nothing is sent.
    const Beh bez_hesla = spustit(p.s.data, p.send());
    EXPECT_EQ(bez_hesla.kod, 1);
    // Still one message on the server, and the invoice file as it was.
    EXPECT_EQ(p.server->zpravy().size(), 1);
    EXPECT_EQ(p.s.data.cist(soubor), pred);
}

TEST(Cli, SendThatFailsLeavesTheInvoiceAsItWas) {
    Posta p;
    // A port that refuses connections; spojeni counts the attempts made.
    kal::test::Odmitajici_port odmitajici;
    p.nastavit(QStringLiteral("smtps://localhost:%1").arg(odmitajici.port()), "tajne");
    const QString soubor = QStringLiteral("data/my companies/CZ12345678/customer invoices/faktura_2024001.xml");
    const QByteArray pred = p.s.data.cist(soubor);
    const Beh b = spustit(p.s.data, p.send());
    EXPECT_EQ(b.kod, 1) << b.err.toStdString(); // a crash of the command shows its sanitizer report here
    EXPECT_TRUE(b.err.contains(QStringLiteral("\nEmail se nepodařilo odeslat.\n"))) << b.err.toStdString();
    // The command tries five connections before it gives up.
    EXPECT_EQ(odmitajici.spojeni(), 5);
    EXPECT_EQ(p.s.data.cist(soubor), pred);

    const Beh bez_faktury = spustit(p.s.data, p.s.s({QStringLiteral("send"), QStringLiteral("--company"), kFirma,
                                                     QStringLiteral("--invoice"), QStringLiteral("404")}));
    EXPECT_EQ(bez_faktury.kod, 1);
    const Beh bez_cisla = spustit(p.s.data, p.s.s({QStringLiteral("send"), QStringLiteral("--company"), kFirma}));
    // send without --invoice is an argument error.
    EXPECT_EQ(bez_cisla.kod, 2);
}

namespace {

// The VAT register's SOAP service answering every DIČ with the verdict its last digit picks.
kal::test::TestovaciServer registr_DPH() {
    return kal::test::TestovaciServer([](httplib::Server& s) {
        s.Post("/dpr/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP",
               [](const httplib::Request& r, httplib::Response& o) {
                   // The DIČ's last character picks the verdict: 1 gives ANO, 2 gives NE, and
                   // anything else, or a body with no <dic>, gives NENALEZEN; for example
                   // CZ22222222 ends in 2 and gets NE.
                   const auto od = r.body.find("<dic>");
                   const char posledni = od == std::string::npos ? '0' : r.body[r.body.find("</dic>") - 1];
                   const char* stav = posledni == '1' ? "ANO" : posledni == '2' ? "NE" : "NENALEZEN";
                   o.set_content(std::string("<Envelope><Body><StatusNespolehlivyPlatceResponse>"
                                             "<status statusCode=\"0\" statusText=\"OK\"/>"
                                             "<statusPlatceDPH dic=\"x\" nespolehlivyPlatce=\"") +
                                     stav + "\"/></StatusNespolehlivyPlatceResponse></Body></Envelope>",
                                 "text/xml");
               });
    });
}

} // namespace

TEST(Cli, PayerPrintsTheRegistersVerdictAndFailsWhenItCannotAsk) {
    TempData data;
    const QString url = [] {
        // A static, so one server is made on first use and kept for the rest of the test program.
        static auto server = registr_DPH();
        return server.adresa();
    }();
    const struct {
        const char* DIC;
        const char* vystup;
    } pripady[] = {{"CZ11111111", "ANO\n"}, {"CZ22222222", "NE\n"}, {"CZ33333333", "nenalezen\n"}};
    for (const auto& p : pripady) {
        const Beh b =
            spustit(data, {QStringLiteral("payer"), QString::fromLatin1(p.DIC), QStringLiteral("--url"), url});
        EXPECT_EQ(b.kod, 0) << b.err.toStdString();
        // NENALEZEN is printed in lower case, as nenalezen.
        EXPECT_EQ(b.out, QString::fromLatin1(p.vystup));
    }
    int port = 0;
    {
        // Destroyed at the end of the block, leaving a port that nothing listens on.
        kal::test::TestovaciServer zavreny([](httplib::Server&) {});
        port = zavreny.port();
    }
    const Beh nikdo = spustit(data, {QStringLiteral("payer"), QStringLiteral("CZ11111111"),
                                     QStringLiteral("--url=http://127.0.0.1:%1").arg(port)});
    EXPECT_EQ(nikdo.kod, 1);
    EXPECT_TRUE(nikdo.out.isEmpty());
    // payer without a DIČ is an argument error.
    EXPECT_EQ(spustit(data, {QStringLiteral("payer")}).kod, 2);
}

TEST(Cli, RatesStoresTodaysListOrTheHistoryOfADate) {
    QStringList dotazy;
    kal::test::TestovaciServer banka([&dotazy](httplib::Server& s) {
        s.Get("/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt",
              [&dotazy](const httplib::Request& r, httplib::Response& o) {
                  // Every request target is logged, query string included, so the date parameter
                  // can be checked.
                  dotazy << QString::fromStdString(r.target);
                  o.set_content("04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|25,125\n"
                                "Japonsko|jen|100|JPY|21,233\nSpojené státy|dolar|1|USD|22,500\n",
                                "text/plain; charset=UTF-8");
              });
    });
    TempData data;
    data.zapsat(QStringLiteral("data/settings.ini"), "");
    const QString slozka = data.soubor(QStringLiteral("data"));
    const Beh dnes = spustit(
        data, {QStringLiteral("rates"), QStringLiteral("--url"), banka.adresa(), QStringLiteral("--data"), slozka});
    ASSERT_EQ(dnes.kod, 0) << dnes.err.toStdString();
    // Rates per 100 units get "/ 100", and 22,500 is printed as 22,5.
    EXPECT_EQ(dnes.out, QStringLiteral("ČNB 2026-12-04\nEUR 25,125\nJPY 21,233 / 100\nUSD 22,5\n"));
    const QByteArray kurzy = data.cist(QStringLiteral("data/currency_conversion.dat"));
    // Each line is CZK, the code and the rate, with the amount only when it is not 1, ending in
    // CRLF.
    EXPECT_TRUE(kurzy.contains("CZK;EUR;25,125\r\n"));
    EXPECT_TRUE(kurzy.contains("CZK;JPY;21,233;100\r\n"));

    // In another folder, the list valid on a Saturday: Friday's, stored as valid through Saturday.
    data.zapsat(QStringLiteral("jina/settings.ini"), "");
    const Beh sobota =
        spustit(data, {QStringLiteral("rates"), QStringLiteral("--date=2026-12-05"), QStringLiteral("--url"),
                       banka.adresa(), QStringLiteral("--data"), data.soubor(QStringLiteral("jina"))});
    ASSERT_EQ(sobota.kod, 0) << sobota.err.toStdString();
    // The date goes to the bank as day.month.year.
    EXPECT_TRUE(dotazy.back().endsWith(QStringLiteral("denni_kurz.txt?date=05.12.2026")));
    EXPECT_EQ(sobota.out, dnes.out);
    // The history line holds the list's date, the last day it stays valid, the code, the rate and
    // the amount 1.
    EXPECT_TRUE(data.cist(QStringLiteral("jina/currency_history.dat")).contains("2026-12-04;2026-12-05;EUR;25,125;1"));
    // A dated list leaves the current rates alone.
    EXPECT_FALSE(data.cist(QStringLiteral("jina/currency_conversion.dat")).contains("25,125"));
    // A date not in ISO form is an argument error.
    EXPECT_EQ(spustit(data, {QStringLiteral("rates"), QStringLiteral("--date"), QStringLiteral("5.12.2026"),
                             QStringLiteral("--data"), slozka})
                  .kod,
              2);
}
