/*
 * Checks that cash receipts survive a trip to XML and back through Zapsat_pokladni_doklad,
 * pokladni_doklad_na_xml and Nacist_pokladni_doklad_ze_souboru. They run against a DokladyFirmy
 * fixture whose kontext holds the invoices, currencies and partners the loader links to. Receipts
 * go to the in or ex cash receipts folder by direction, under a name built as nazev builds it.
 * Links the loader cannot resolve, such as an unknown partner or an invoice not in the lists, come
 * back empty without losing the other fields. Unsafe numbers are refused before anything is
 * written, and the bulk loader names each malformed file while the rest still load.
 */
#include "DokladyFixture.h"

#include "platform/Soubory.h"
#include "storage/PokladniDokladSoubor.h"
#include "storage/SouboryDokladu.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DokladyFirmy;

namespace {

// Parses an amount with a decimal comma. The result is dereferenced unchecked, so only valid
// literals may be passed.
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text));
}

// Builds a receipt linked to the fixture's partner alfa, in CZK and cs, dated 5 March 2024 at
// 10:11:12. The purpose keeps an inner double space and a trailing space, so round trips show that
// whitespace is kept.
std::shared_ptr<Tpokladni_doklad> doklad(DokladyFirmy& d, Tpokladni_doklad_smer smer, const QString& cislo) {
    auto p = std::make_shared<Tpokladni_doklad>();
    p->smer = smer;
    p->cislo = cislo;
    p->format_cisla = QStringLiteral("PP{R}{M}{D}{PPPP}");
    p->ucel_platby = QStringLiteral("Úhrada faktury  2024001 ");
    p->moje_firma.nazev = QStringLiteral("Já");
    p->moje_firma.platce_DPH = true;
    p->partnerova_firma.nazev = QStringLiteral("Alfa s.r.o.");
    p->partner = d.alfa;
    p->datum_vystaveni = zDatumu(QDate(2024, 3, 5));
    p->mena = d.kontext.mena(QStringLiteral("CZK"));
    p->jazyk = QStringLiteral("cs");
    p->datum = zDatumuCasu(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    return p;
}

// The file name a receipt is expected under; e.g. prijmovy with PP1 gives
// prijmovy_pokladni_doklad_PP1.xml.
QString nazev(Tpokladni_doklad_smer smer, const QString& cislo) {
    return (smer == Tpokladni_doklad_smer::prijmovy ? QStringLiteral("prijmovy") : QStringLiteral("vydajovy")) +
           QStringLiteral("_pokladni_doklad_") + cislo + QStringLiteral(".xml");
}

} // namespace

TEST(PokladniDokladSoubor, RoundTripsWithItsInvoiceLinesCurrencyAndTime) {
    // Runs once per direction, and each pass gets its own fixture.
    for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy}) {
        DokladyFirmy d;
        auto faktura = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        faktura->smer = smer_faktury(smer);
        faktura->cislo = QStringLiteral("2024001");
        d.kontext.faktury.push_back(faktura);
        // An invoice of the other direction with the same number is not the one.
        auto jina = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        jina->smer = smer == Tpokladni_doklad_smer::prijmovy ? Tsmer::prichozi : Tsmer::odchozi;
        jina->cislo = QStringLiteral("2024001");
        // Inserted at the front, so matching on the number alone would find jina first; the link
        // must still resolve to faktura.
        d.kontext.faktury.insert(d.kontext.faktury.begin(), jina);

        auto p = doklad(d, smer, QStringLiteral("PP1"));
        p->faktura = faktura;
        // Two VAT lines at rates 21 and 12, which read back in this order.
        p->Pridat_DPH(m("21"), m("99,99"), m("21,01"));
        p->Pridat_DPH(m("12"), m("1234,5"), m("148,14"));
        p->mena = d.kontext.mena(QStringLiteral("EUR"));
        p->jazyk = QStringLiteral("de");
        ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, *p).ok());
        const QString slozka = d.slozka(smer == Tpokladni_doklad_smer::prijmovy ? QStringLiteral("in cash receipts/")
                                                                                : QStringLiteral("ex cash receipts/"));
        const QString cesta = slozka + nazev(smer, QStringLiteral("PP1"));
        // data.cist takes a path relative to the fixture root, so the root prefix is cut from the
        // absolute path.
        const QByteArray bajty = d.data.cist(cesta.mid(d.data.cesta().size()));
        EXPECT_TRUE(bajty.contains("<base>1234,5</base>"));
        EXPECT_TRUE(bajty.contains("<rate>21</rate>"));
        EXPECT_TRUE(bajty.contains("<currency>EUR</currency>"));
        // Writing sets the file's modification time to the receipt's datum.
        EXPECT_EQ(cas_zmeny_souboru(cesta), p->datum);

        auto n = Nacist_pokladni_doklad_ze_souboru(d.kontext, smer, nazev(smer, QStringLiteral("PP1")));
        ASSERT_TRUE(n) << n.chyba().text().toStdString();
        const Tpokladni_doklad& r = **n;
        EXPECT_EQ(r.smer, smer);
        EXPECT_EQ(r.faktura, faktura);
        EXPECT_EQ(r.partner, d.alfa);
        EXPECT_EQ(r.ucel_platby, p->ucel_platby);
        EXPECT_EQ(r.datum_vystaveni, p->datum_vystaveni);
        EXPECT_EQ(r.datum, p->datum);
        EXPECT_EQ(r.mena->kod, QStringLiteral("EUR"));
        EXPECT_EQ(r.jazyk, QStringLiteral("de"));
        ASSERT_EQ(r.sazby.size(), 2u);
        EXPECT_EQ(r.sazby[1].zaklad, m("1234,5"));
        // Writing the loaded receipt gives the same bytes as the file. The context still holds one
        // receipt after both the write and the load.
        EXPECT_EQ(pokladni_doklad_na_xml(r), bajty);
        ASSERT_EQ(d.kontext.pokladni_doklady.size(), 1u);
    }
}

// A hand-made file with two lines at 21 percent. They merge into the place of the first: base 100
// + 0,5 = 100,5 and VAT 21 + 0,105 = 21,105, which leaves two lines. The invoice text names no
// invoice in the lists, and currency and language are absent.
TEST(PokladniDokladSoubor, LinesOfEqualRateMergeAndAmountHasNoTrailingZeros) {
    DokladyFirmy d;
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cash_receipt><ID>1</ID><ID_format/><invoice>smazana</invoice><purpose_of_payment/>
<my_company><VAT_payer>1</VAT_payer></my_company><partner><VAT_payer>0</VAT_payer></partner>
<partner_ID>Alfa s.r.o.</partner_ID>
<VAT_rates><VAT_rate><rate>21</rate><base>100</base><VAT>21</VAT></VAT_rate>
<VAT_rate><rate>15</rate><base>10</base><VAT>1,5</VAT></VAT_rate>
<VAT_rate><rate>21</rate><base>0,5</base><VAT>0,105</VAT></VAT_rate></VAT_rates>
<date>20240305</date></cash_receipt>)";
    d.data.zapsat(d.relativni(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_1.xml")), xml);
    auto n = Nacist_pokladni_doklad_ze_souboru(d.kontext, Tpokladni_doklad_smer::prijmovy,
                                               QStringLiteral("prijmovy_pokladni_doklad_1.xml"));
    ASSERT_TRUE(n) << n.chyba().text().toStdString();
    ASSERT_EQ((*n)->sazby.size(), 2u);
    EXPECT_EQ((*n)->sazby[0].procenta, m("21"));
    EXPECT_EQ((*n)->sazby[0].zaklad, m("100,5"));
    EXPECT_EQ((*n)->sazby[0].DPH, m("21,105"));
    EXPECT_FALSE((*n)->faktura); // the invoice is gone
    // A missing currency and language fall back to CZK and cs, and they are then not written.
    EXPECT_EQ((*n)->mena, d.kontext.mena(QStringLiteral("CZK")));
    EXPECT_EQ((*n)->jazyk, QStringLiteral("cs"));
    const QByteArray zapsano = pokladni_doklad_na_xml(**n);
    EXPECT_TRUE(zapsano.contains("<invoice>smazana</invoice>")); // the link outlives the invoice
    EXPECT_TRUE(zapsano.contains("<VAT>21,105</VAT>"));
    EXPECT_FALSE(zapsano.contains("currency"));
    EXPECT_FALSE(zapsano.contains("language"));

    auto bez_sazeb = doklad(d, Tpokladni_doklad_smer::prijmovy, QStringLiteral("2"));
    // Amounts are written without trailing zeros: 1234,50 becomes 1234,5, and 100 stays whole.
    bez_sazeb->castka = m("1234,50");
    EXPECT_TRUE(pokladni_doklad_na_xml(*bez_sazeb).contains("<amount>1234,5</amount>"));
    bez_sazeb->castka = m("100");
    EXPECT_TRUE(pokladni_doklad_na_xml(*bez_sazeb).contains("<amount>100</amount>"));
}

// A partner ID absent from the context loads as no partner, while the date, amount, currency and
// language still load.
TEST(PokladniDokladSoubor, UnknownPartnerStillReadsDateAmountsCurrencyAndLanguage) {
    DokladyFirmy d;
    auto p = doklad(d, Tpokladni_doklad_smer::vydajovy, QStringLiteral("VP1"));
    auto cizi = std::make_shared<Tpartner>();
    cizi->ID = QStringLiteral("Neznámý");
    p->partner = cizi;
    p->castka = m("250,75");
    p->mena = d.kontext.mena(QStringLiteral("EUR"));
    p->jazyk = QStringLiteral("en");
    ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, *p).ok());
    auto n = Nacist_pokladni_doklad_ze_souboru(d.kontext, Tpokladni_doklad_smer::vydajovy,
                                               nazev(Tpokladni_doklad_smer::vydajovy, QStringLiteral("VP1")));
    ASSERT_TRUE(n);
    EXPECT_FALSE((*n)->partner);
    EXPECT_EQ((*n)->castka, m("250,75"));
    EXPECT_EQ((*n)->datum_vystaveni, p->datum_vystaveni);
    EXPECT_EQ((*n)->mena->kod, QStringLiteral("EUR"));
    EXPECT_EQ((*n)->jazyk, QStringLiteral("en"));
    // Written again, the amounts stay.
    (*n)->datum = p->datum;
    ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, **n).ok());
    d.kontext.pokladni_doklady.clear();
    auto znovu = Nacist_pokladni_doklad_ze_souboru(d.kontext, Tpokladni_doklad_smer::vydajovy,
                                                   nazev(Tpokladni_doklad_smer::vydajovy, QStringLiteral("VP1")));
    ASSERT_TRUE(znovu);
    EXPECT_EQ((*znovu)->castka, m("250,75"));
}

TEST(PokladniDokladSoubor, LinkToAnInvoiceThatFailedToLoadIsWrittenBack) {
    DokladyFirmy d;
    auto faktura = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    faktura->cislo = QStringLiteral("2024007");
    auto p = doklad(d, Tpokladni_doklad_smer::prijmovy, QStringLiteral("PP7"));
    p->faktura = faktura;
    ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, *p).ok());
    // The invoice's file did not load: the lists do not have it.
    auto n = Nacist_pokladni_doklad_ze_souboru(d.kontext, Tpokladni_doklad_smer::prijmovy,
                                               nazev(Tpokladni_doklad_smer::prijmovy, QStringLiteral("PP7")));
    ASSERT_TRUE(n);
    EXPECT_FALSE((*n)->faktura);
    // The number stays in cislo_faktury although the link is empty, and the next write puts it
    // back into the file.
    EXPECT_EQ((*n)->cislo_faktury, QStringLiteral("2024007"));
    // Written again (as the partner-rename pass does): the link is still there.
    ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, **n).ok());
    const QString cesta =
        d.slozka(QStringLiteral("in cash receipts/")) + nazev(Tpokladni_doklad_smer::prijmovy, QStringLiteral("PP7"));
    EXPECT_TRUE(d.data.cist(cesta.mid(d.data.cesta().size())).contains("<invoice>2024007</invoice>"));
    // Once the invoice is in the lists, its current number is what the link says.
    faktura->cislo = QStringLiteral("2024008");
    (*n)->faktura = faktura;
    ASSERT_TRUE(Zapsat_pokladni_doklad(d.kontext, **n).ok());
    EXPECT_TRUE(d.data.cist(cesta.mid(d.data.cesta().size())).contains("<invoice>2024008</invoice>"));
}

// A dot, two dots, a tab inside or an empty number is refused before the folder is created, so
// even the in cash receipts folder stays absent.
TEST(PokladniDokladSoubor, UnsafeNumbersAreRefusedBeforeWriting) {
    for (const QString& cislo : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a\tb"), QString()}) {
        DokladyFirmy d;
        EXPECT_FALSE(Zapsat_pokladni_doklad(d.kontext, *doklad(d, Tpokladni_doklad_smer::prijmovy, cislo)).ok());
        EXPECT_FALSE(QFileInfo::exists(d.slozka(QStringLiteral("in cash receipts"))));
    }
}

TEST(PokladniDokladSoubor, MalformedFilesAreNamedAndSkippedWhileTheRestLoads) {
    DokladyFirmy d;
    auto p = doklad(d, Tpokladni_doklad_smer::prijmovy, QStringLiteral("OK"));
    p->castka = m("10");
    // The XML of a valid receipt; each broken file is this text with one substring replaced.
    const QByteArray dobry = pokladni_doklad_na_xml(*p);
    // Each row holds a receipt number, a substring, its replacement and a text the error message
    // must contain. A drops the closing tag, B turns 20240305 into 20241305 (month 13), C uses a
    // dot as the decimal separator, and D puts x in a flag.
    const struct {
        const char* cislo;
        const char* z;
        const char* na;
        const char* zprava;
    } vadne[] = {
        {"A", "</cash_receipt>", "", "sloupec"},
        {"B", "<date>20240305<", "<date>20241305<", "(date)"},
        {"C", "<amount>10<", "<amount>10.5<", "(amount)"},
        {"D", "<VAT_payer>1<", "<VAT_payer>x<", "(VAT_payer)"},
    };
    // The valid copy sits in the in folder and the broken ones in the ex folder, so loading must
    // walk both.
    d.data.zapsat(d.relativni(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_OK.xml")), dobry);
    for (const auto& v : vadne) {
        QByteArray obsah = dobry;
        ASSERT_TRUE(obsah.contains(v.z));
        obsah.replace(v.z, v.na);
        d.data.zapsat(d.relativni(QStringLiteral("ex cash receipts/vydajovy_pokladni_doklad_") +
                                  QString::fromLatin1(v.cislo) + QStringLiteral(".xml")),
                      obsah);
    }
    Tsoubory_dokladu doklady;
    Tchyby_souboru chyby;
    // The one good receipt ends up in the context, and each broken file adds exactly one error.
    doklady.Nacist_pokladni_doklady(d.kontext, chyby);
    ASSERT_EQ(d.kontext.pokladni_doklady.size(), 1u);
    ASSERT_EQ(chyby.size(), std::size(vadne));
    // Errors are expected in table order A to D, with file name and message matched row by row.
    for (std::size_t i = 0; i < std::size(vadne); ++i) {
        EXPECT_TRUE(chyby[i].soubor.endsWith(QStringLiteral("vydajovy_pokladni_doklad_") +
                                             QString::fromLatin1(vadne[i].cislo) + QStringLiteral(".xml")));
        EXPECT_TRUE(chyby[i].zprava.contains(QString::fromUtf8(vadne[i].zprava))) << chyby[i].zprava.toStdString();
    }
}
