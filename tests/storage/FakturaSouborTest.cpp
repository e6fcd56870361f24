/*
 * Tests writing invoices to XML files under "customer invoices/" or "supplier invoices/" and
 * reading them back. Zapsat_fakturu writes a file whose modification time is the invoice's datum
 * and records a snapshot digest in the context. Nacist_fakturu_ze_souboru reads a file, adds the
 * invoice to kontext.faktury and records its own snapshot. faktura_zmenena compares an invoice
 * with such a digest, and Tsoubory_dokladu uses it to rewrite only changed invoices, reporting
 * unreadable files in Tchyby_souboru. Every test builds a fresh DokladyFirmy; zaklad supplies a
 * complete invoice that the cases then vary.
 */
#include "DokladyFixture.h"

#include "ScriptedUzivatel.h"

#include "platform/Soubory.h"
#include "storage/Cesty.h"
#include "storage/FakturaSoubor.h"
#include "storage/PartneriFirem.h"
#include "storage/PokladniDokladSoubor.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "storage/TextyDokladu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace kal;
using kal::test::DokladyFirmy;

namespace {

// The optional result is dereferenced without a check, so only texts that parse as amounts may be
// passed.
Money m(const char* text) {
    return *Money::zTextu(QString::fromLatin1(text));
}
TDatum den(int r, int mes, int d) {
    return zDatumu(QDate(r, mes, d));
}

// Every address field is filled so that every company element appears in the XML; a non-payer gets
// an empty tax ID.
Tfirma firma(const QString& nazev, bool platce) {
    Tfirma f;
    f.nazev = nazev;
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("12");
    f.cislo_orientacni = QStringLiteral("3a");
    f.PSC = QStringLiteral("110 00");
    f.obec = QStringLiteral("Praha");
    f.cast_obce = QStringLiteral("Staré Město");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QStringLiteral("12345678");
    f.DIC = platce ? QStringLiteral("CZ12345678") : QString();
    f.platce_DPH = platce;
    return f;
}

// The description is read as UTF-8 because the cases use Czech letters; the unit is always "ks".
Tpolozka polozka(const char* popis, long double pocet, const char* cena, const char* dph, Ttyp_ceny typ,
                 Ttyp_polozky druh = Ttyp_polozky::standardni) {
    return Tpolozka{QString::fromUtf8(popis), pocet, QStringLiteral("ks"), m(cena), m(dph), typ, druh};
}

// A complete invoice whose supplier is or is not a VAT payer; the variants below change parts of it.
Pfaktura zaklad(DokladyFirmy& d, Ttyp_dokladu typ, Tsmer smer, bool platce, const QString& cislo) {
    // Vytvorit_fakturu picks the object type from typ, and the static_casts in the cases below
    // rely on that, for example a Tproforma for Ttyp_dokladu::proforma.
    Pfaktura f = Vytvorit_fakturu(typ);
    f->smer = smer;
    f->popis = QStringLiteral("Služby za březen");
    f->cislo = cislo;
    f->format_cisla = QStringLiteral("{R}{M}{D}{PPPP}");
    f->forma_uhrady = QStringLiteral("bank transfer");
    f->BAN = QStringLiteral("19-2000145399");
    f->BC = QStringLiteral("0800");
    f->VS = cislo;
    f->KS = QStringLiteral("0308");
    f->dodavatel = firma(QStringLiteral("Já dodavatel"), platce);
    f->odberatel = firma(QStringLiteral("Alfa s.r.o."), true);
    f->partner = d.alfa;
    f->datum_vystaveni = den(2024, 3, 5);
    // A non-payer gets a zero DUZP, and OmitsWhatIsNotSet shows that no time_of_supply element is
    // then written.
    f->DUZP = platce ? den(2024, 3, 4) : 0;
    f->datum_splatnosti = den(2024, 3, 19);
    // Raw 100 is the 0,01 unit. It is not written to the file, while Money::fromUnits(1) appears
    // as <rounding>1,00</rounding>.
    f->zaokrouhleni = Money::fromRaw(100);
    f->mena = d.kontext.mena(QStringLiteral("CZK"));
    // This is the change time that the written file's modification time must equal.
    f->datum = zDatumuCasu(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    const auto typ_ceny = platce ? Ttyp_ceny::bez_dane : Ttyp_ceny::bez_dane;
    f->Pridat_polozku(polozka("Konzultace", 2, "1500", platce ? "21" : "0", typ_ceny));
    return f;
}

// One round-trip case: the invoice type, whether the supplier pays VAT, and the changes made to
// the base invoice.
struct Pripad {
    const char* nazev;
    Ttyp_dokladu typ;
    bool platce;
    std::function<void(Tfaktura&, DokladyFirmy&)> upravit;
};

// The first test runs each of the five cases in both directions, so ten invoices make the round
// trip.
const Pripad kPripady[] = {
    {"payer with items, deduction, four-decimal unit price, a third, rounding and paid date", Ttyp_dokladu::bezna, true,
     [](Tfaktura& f, DokladyFirmy&) {
         // A third as the file holds it: fifteen significant digits.
         f.Pridat_polozku(polozka("Třetina", *pocet_z_textu(QStringLiteral("0,333333333333333")), "1,2345", "12",
                                  Ttyp_ceny::s_dani));
         f.Pridat_polozku(polozka("Základ", 1.5L, "10", "21", Ttyp_ceny::jen_zaklad));
         f.Pridat_polozku(polozka("Záloha", 1, "500", "21", Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
         f.zaokrouhleni = Money::fromUnits(1);
         f.zaplacena = QStringLiteral("20240320");
         // Paid without an amount: the document total before rounding, 2 × 1815 + 0,4115 + 15 + 605.
         f.zaplacena_castka = m("4250,4115");
     }},
    {"non-payer proforma paid in cash with notes and an amount paid", Ttyp_dokladu::proforma, false,
     [](Tfaktura& f, DokladyFirmy&) {
         // The cast is only valid because zaklad built a Tproforma for this case's type; the same
         // holds for the storno and correction casts below.
         static_cast<Tproforma&>(f).bezna = QStringLiteral("2024001");
         f.forma_uhrady = QStringLiteral("cash");
         f.BAN.clear();
         f.BC.clear();
         f.VS.clear();
         f.KS.clear();
         // Leading and trailing spaces and an inner newline check that note text is kept exactly.
         f.poznamka_pred_polozkami = QStringLiteral("  Děkujeme za objednávku.\nS pozdravem  ");
         f.poznamka_na_konci = QStringLiteral("Nejsem plátce DPH.");
         // "1" marks the invoice as paid without a payment date.
         f.zaplacena = QStringLiteral("1");
         f.zaplacena_castka = m("1000");
     }},
    {"payer advance invoice by rate amounts in euros and English, sent and reminded", Ttyp_dokladu::zalohova, true,
     [](Tfaktura& f, DokladyFirmy& d) {
         // With the items removed, the totals come only from the rate amounts.
         f.polozky.clear();
         f.Pridat_sazbu({m("21"), m("1000"), Ttyp_ceny::bez_dane});
         f.Pridat_sazbu({m("12"), m("560,5"), Ttyp_ceny::s_dani});
         f.mena = d.kontext.mena(QStringLiteral("EUR"));
         f.jazyk = QStringLiteral("en");
         f.odeslana = true;
         f.datum_odeslani = den(2024, 3, 6);
         f.upomenuta = true;
         f.datum_upomenuti = den(2024, 3, 27);
         f.BIC = QStringLiteral("GIBACZPX");
     }},
    {"non-payer cancellation with a plain price and an order number, queued for sending", Ttyp_dokladu::storno, false,
     [](Tfaktura& f, DokladyFirmy&) {
         static_cast<Tstorno&>(f).storno = QStringLiteral("2024002");
         f.polozky.clear();
         // A negative plain price checks the sign through the text form.
         f.cena = m("-1234,5");
         f.cislo_objednavky = QStringLiteral("OBJ-7");
         f.automaticky_odeslat = true;
     }},
    {"payer correction with a reason, unpaid", Ttyp_dokladu::opravny_doklad, true,
     [](Tfaktura& f, DokladyFirmy&) {
         static_cast<Topravny&>(f).oprava = QStringLiteral("2024003");
         static_cast<Topravny&>(f).duvod_opravy = QStringLiteral("Chybná cena");
         // A negative quantity with a price including VAT.
         f.Pridat_polozku(polozka("Sleva", -1, "100", "21", Ttyp_ceny::s_dani));
     }},
};

// Subclass fields are compared separately because the digest ignores them (see "subclass field
// (not compared)"). A plain invoice yields an empty text.
QString podtrida(const Tfaktura& f) {
    if (const QString* b = pole_bezna(f))
        return *b;
    if (const auto* s = dynamic_cast<const Tstorno*>(&f))
        return s->storno;
    if (const auto* o = dynamic_cast<const Topravny*>(&f))
        return o->oprava + u'|' + o->duvod_opravy;
    return {};
}

} // namespace

TEST(FakturaSoubor, EveryTypeAndDirectionRoundTripsToTheSameBytesAndTime) {
    for (const Pripad& p : kPripady) {
        for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
            SCOPED_TRACE(std::string(p.nazev) + (smer == Tsmer::odchozi ? " (customer)" : " (supplier)"));
            DokladyFirmy d;
            // The number is derived from the enum's integer value, so each case gets its own
            // number and file.
            Pfaktura f = zaklad(d, p.typ, smer, p.platce, QStringLiteral("2024%1").arg(static_cast<int>(p.typ)));
            p.upravit(*f, d);
            // Incoming invoices always read with the unit 0.01.
            if (smer == Tsmer::prichozi)
                f->zaokrouhleni = Money::fromRaw(100);

            // Writing also stores the snapshot, which is then checked to equal the digest of the
            // invoice as written.
            ASSERT_TRUE(Zapsat_fakturu(d.kontext, *f).ok());
            const QString nazev = QStringLiteral("faktura_") + f->cislo + QStringLiteral(".xml");
            const QString slozka = d.slozka(smer == Tsmer::odchozi ? QStringLiteral("customer invoices/")
                                                                   : QStringLiteral("supplier invoices/"));
            QFile soubor(slozka + nazev);
            ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
            const QByteArray bajty = soubor.readAll();
            // The file's modification time is set from the invoice's datum, not from the clock.
            EXPECT_EQ(cas_zmeny_souboru(slozka + nazev), f->datum);
            EXPECT_EQ(d.kontext.zaloha_faktury(smer, f->cislo), otisk_faktury(*f));

            // The snapshot after reading is the one the reading made.
            d.kontext.faktury.clear();
            d.kontext.vymazat_zalohy();
            auto nactena = Nacist_fakturu_ze_souboru(d.kontext, smer, nazev);
            ASSERT_TRUE(nactena) << nactena.chyba().text().toStdString();
            const Tfaktura& n = **nactena;
            // The read invoice is not changed against the written one's digest, so every compared
            // field survived the trip.
            EXPECT_FALSE(faktura_zmenena(n, otisk_faktury(*f)));
            EXPECT_EQ(n.typ, f->typ);
            EXPECT_EQ(podtrida(n), podtrida(*f));
            EXPECT_EQ(n.automaticky_odeslat, f->automaticky_odeslat);
            EXPECT_EQ(n.datum, f->datum);
            EXPECT_EQ(n.partner, d.alfa);
            ASSERT_EQ(d.kontext.faktury.size(), 1u);
            EXPECT_EQ(d.kontext.faktury[0], *nactena);
            // Serialising the read invoice must give the exact bytes on disk, so a read followed
            // by a write changes nothing.
            EXPECT_EQ(faktura_na_xml(n), bajty);
            ASSERT_TRUE(d.kontext.zaloha_faktury(smer, f->cislo));
            EXPECT_EQ(*d.kontext.zaloha_faktury(smer, f->cislo), otisk_faktury(n));
        }
    }
}

TEST(FakturaSoubor, WritesElementsInOrderWithTheirTextForms) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("2024001"));
    // The item's 1/3 long double is written with fifteen significant digits, as the expected
    // quantity shows.
    f->Pridat_polozku(polozka("Třetina", 1.0L / 3.0L, "1,2345", "12", Ttyp_ceny::s_dani));
    f->Pridat_polozku(polozka("Záloha", 1, "500", "21", Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
    f->zaokrouhleni = Money::fromUnits(1);
    f->zaplacena = QStringLiteral("20240320");
    f->zaplacena_castka = m("100");
    // A whitespace-only closing note is not written; no note element appears in the expected text.
    f->poznamka_na_konci = QStringLiteral("   ");
    // The expected bytes pin the element order, the two-space indentation and the decimal commas.
    // Prices keep four decimals where needed (1,2345) and otherwise two.
    const QByteArray ocekavane = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<invoice>
  <type>standard</type>
  <description>Služby za březen</description>
  <ID>2024001</ID>
  <ID_format>{R}{M}{D}{PPPP}</ID_format>
  <form_of_payment>bank transfer</form_of_payment>
  <BAN>19-2000145399</BAN>
  <BC>0800</BC>
  <variable_symbol>2024001</variable_symbol>
  <constant_symbol>0308</constant_symbol>
  <supplier>
    <name>Já dodavatel</name>
    <street>Dlouhá</street>
    <land_registry_number>12</land_registry_number>
    <house_number>3a</house_number>
    <postal_code>110 00</postal_code>
    <city>Praha</city>
    <city_district>Staré Město</city_district>
    <country>Česká republika</country>
    <ID>12345678</ID>
    <tax_ID>CZ12345678</tax_ID>
    <VAT_payer>1</VAT_payer>
  </supplier>
  <customer>
    <name>Alfa s.r.o.</name>
    <street>Dlouhá</street>
    <land_registry_number>12</land_registry_number>
    <house_number>3a</house_number>
    <postal_code>110 00</postal_code>
    <city>Praha</city>
    <city_district>Staré Město</city_district>
    <country>Česká republika</country>
    <ID>12345678</ID>
    <tax_ID>CZ12345678</tax_ID>
    <VAT_payer>1</VAT_payer>
  </customer>
  <partner>Alfa s.r.o.</partner>
  <invoice_date>20240305</invoice_date>
  <time_of_supply>20240304</time_of_supply>
  <due_date>20240319</due_date>
  <paid amount="100,00">20240320</paid>
  <items>
    <item>
      <description>Konzultace</description>
      <quantity>2</quantity>
      <unit>ks</unit>
      <price>1500,00</price>
      <price_type>without VAT</price_type>
      <VAT_rate>21,00</VAT_rate>
    </item>
    <item>
      <description>Třetina</description>
      <quantity>0,333333333333333</quantity>
      <unit>ks</unit>
      <price>1,2345</price>
      <price_type>with VAT</price_type>
      <VAT_rate>12,00</VAT_rate>
    </item>
    <item type="deduction">
      <description>Záloha</description>
      <quantity>1</quantity>
      <unit>ks</unit>
      <price>500,00</price>
      <price_type>without VAT</price_type>
      <VAT_rate>21,00</VAT_rate>
    </item>
  </items>
  <rounding>1,00</rounding>
</invoice>
)";
    // The comparison is byte for byte, so any change of layout or order breaks it.
    EXPECT_EQ(faktura_na_xml(*f), ocekavane);
}

TEST(FakturaSoubor, OmitsWhatIsNotSet) {
    DokladyFirmy d;
    // A non-payer supplier: DUZP is zero, so time_of_supply must be missing.
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, false, QStringLiteral("1"));
    f->forma_uhrady = QStringLiteral("cash");
    f->polozky.clear();
    f->cena = m("12,5");
    // Paid with exactly the document total: no amount.
    f->zaplacena = QStringLiteral("1");
    // The paid amount equals the document total of 12,50, so no amount attribute is written.
    f->zaplacena_castka = m("12,5");
    const QString xml = QString::fromUtf8(faktura_na_xml(*f));
    // "BC>" includes the bracket so that only the BC element itself is matched.
    for (const char* chybi :
         {"BAN", "BC>", "variable_symbol", "time_of_supply", "amount=", "currency", "language", "rounding", "items",
          "VAT_rates", "note_", "order_number", "date_of_sending", "automatically_send", "date_of_reminder"})
        EXPECT_FALSE(xml.contains(QString::fromLatin1(chybi))) << chybi;
    EXPECT_TRUE(xml.contains(QStringLiteral("<price>12,50</price>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<paid>1</paid>")));
}

TEST(FakturaSoubor, PaidWithoutAmountMeansTheDocumentTotal) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("7"));
    f->polozky.clear();
    f->Pridat_polozku(polozka("Šroub", 10, "1,05", "21", Ttyp_ceny::bez_dane));
    f->zaplacena = QStringLiteral("20240301");
    f->zaplacena_castka = m("12,71"); // 10 × 1,05 + 21 % = 12,705, due as 12,71
    ASSERT_TRUE(Zapsat_fakturu(d.kontext, *f).ok());
    // The paid amount equals the total, so the attribute is left out, and reading restores 12,71
    // from the document total.
    EXPECT_FALSE(d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_7.xml"))).contains("amount="));
    d.kontext.faktury.clear();
    auto n = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_7.xml"));
    ASSERT_TRUE(n);
    EXPECT_EQ((*n)->zaplacena_castka, m("12,71"));
}

TEST(FakturaSoubor, RoundingIsReadForOutgoingInvoicesOnly) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("8"));
    // One whole unit is written to the file; reading it as an incoming invoice must still give raw
    // 100.
    f->zaokrouhleni = Money::fromUnits(1);
    const QByteArray xml = faktura_na_xml(*f);
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_8.xml")), xml);
    d.data.zapsat(d.relativni(QStringLiteral("supplier invoices/faktura_8.xml")), xml);
    auto odchozi = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_8.xml"));
    auto prichozi = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::prichozi, QStringLiteral("faktura_8.xml"));
    ASSERT_TRUE(odchozi && prichozi);
    EXPECT_EQ((*odchozi)->zaokrouhleni, Money::fromUnits(1));
    EXPECT_EQ((*prichozi)->zaokrouhleni, Money::fromRaw(100));
    EXPECT_EQ((*prichozi)->smer, Tsmer::prichozi);
}

TEST(FakturaSoubor, PartnerComesFromThePartnerListElseFromAFirmElseTheInvoiceIsNotRead) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("9"));
    // The fixture has a firm "Beta" but no partner with that ID, so the invoice must create one
    // from the firm.
    auto beta = std::make_shared<Tpartner>();
    beta->ID = QStringLiteral("Beta");
    f->partner = beta;
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_9.xml")), faktura_na_xml(*f));
    // "Nikdo" matches neither a partner nor a firm, so invoice 10 must fail to load.
    auto nezname = std::make_shared<Tpartner>();
    nezname->ID = QStringLiteral("Nikdo");
    f->partner = nezname;
    f->cislo = QStringLiteral("10");
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_10.xml")), faktura_na_xml(*f));

    // Loading the whole folder reads both files; the good one lands in the context and the bad one
    // lands in chyby.
    Tsoubory_dokladu doklady;
    Tchyby_souboru chyby;
    doklady.Nacist_faktury(d.kontext, chyby);
    ASSERT_EQ(d.kontext.faktury.size(), 1u);
    // A firm without a partner becomes a new partner that follows the company defaults.
    const auto p = d.kontext.partner(QStringLiteral("Beta"));
    ASSERT_TRUE(p);
    EXPECT_EQ(d.kontext.faktury[0]->partner, p);
    EXPECT_EQ(p->firma, d.kontext.firma(QStringLiteral("Beta")));
    EXPECT_TRUE(p->doba_splatnosti_obecna);
    // Exactly one error, and it is for invoice 10; the error text is matched only up to the fixed
    // prefix.
    ASSERT_EQ(chyby.size(), 1u);
    EXPECT_TRUE(chyby[0].soubor.endsWith(QStringLiteral("faktura_10.xml")));
    EXPECT_TRUE(chyby[0].zprava.startsWith(
        QStringLiteral("Nepodařilo se načíst fakturu s číslem 10.\rKontaktuj, prosím, tvůrce na adrese: ")));
    // The partner list grows from Alfa alone to two, with Beta's new partner.
    EXPECT_EQ(d.kontext.partneri.size(), 2u);
}

TEST(FakturaSoubor, UnknownCurrencyIsKeptAndMissingOnesReadAsCrownsAndCzech) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("11"));
    // USD is not among the context's currencies (only CZK and EUR), yet the code must survive both
    // reading and rewriting.
    auto usd = std::make_shared<Tmena>();
    usd->kod = QStringLiteral("USD");
    f->mena = usd;
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_11.xml")), faktura_na_xml(*f));
    auto n = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_11.xml"));
    ASSERT_TRUE(n);
    EXPECT_EQ((*n)->mena->kod, QStringLiteral("USD"));
    EXPECT_TRUE(faktura_na_xml(**n).contains("<currency>USD</currency>"));

    // With CZK and no language set, neither element is written (see OmitsWhatIsNotSet), and
    // reading fills in the context's CZK record and "cs".
    f->mena = d.kontext.mena(QStringLiteral("CZK"));
    f->cislo = QStringLiteral("12");
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_12.xml")), faktura_na_xml(*f));
    auto c = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_12.xml"));
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)->mena, d.kontext.mena(QStringLiteral("CZK")));
    EXPECT_EQ((*c)->jazyk, QStringLiteral("cs"));
}

TEST(FakturaSoubor, UnsafeNumbersAreRefusedBeforeWriting) {
    // Dot names, an embedded newline and an empty number are all refused before anything is
    // created, not even the folder.
    for (const QString& cislo : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a\nb"), QString()}) {
        DokladyFirmy d;
        Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, cislo);
        const auto v = Zapsat_fakturu(d.kontext, *f);
        EXPECT_FALSE(v.ok()) << cislo.toStdString();
        EXPECT_FALSE(QFileInfo::exists(d.slozka(QStringLiteral("customer invoices"))));
        EXPECT_FALSE(d.kontext.zaloha_faktury(Tsmer::odchozi, cislo));
    }
}

TEST(FakturaSoubor, NumbersWithSlashesAreStoredUnderASafeNameAndReadBack) {
    // "0001/2024" is a common number, and "../x" must stay inside the folder.
    for (const QString& cislo : {QStringLiteral("0001/2024"), QStringLiteral("../x"), QStringLiteral("a\\b")}) {
        DokladyFirmy d;
        Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, cislo);
        ASSERT_TRUE(Zapsat_fakturu(d.kontext, *f).ok()) << cislo.toStdString();
        const QStringList soubory = QDir(d.slozka(QStringLiteral("customer invoices"))).entryList(QDir::Files);
        ASSERT_EQ(soubory, QStringList{cesty::jmeno_faktury(cislo)}) << cislo.toStdString();
        EXPECT_FALSE(soubory.front().contains(u'/') || soubory.front().contains(u'\\'));
        auto n = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, soubory.front());
        ASSERT_TRUE(n) << n.chyba().text().toStdString();
        // The number read from the file is the original, not the file name.
        EXPECT_EQ((*n)->cislo, cislo);
    }
}

TEST(FakturaSoubor, CharactersXmlCannotHoldAreDroppedSoTheFileReadsBack) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("13"));
    // U+0007, U+FFFF and U+001B are not allowed characters in XML 1.0, so they must be dropped for
    // the file to parse.
    f->popis = QStringLiteral("Zvonek") + QChar(0x07) + QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("b");
    f->polozky[0].popis = QStringLiteral("x") + QChar(0x1B) + QStringLiteral("y");
    ASSERT_TRUE(Zapsat_fakturu(d.kontext, *f).ok());
    auto n = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_13.xml"));
    ASSERT_TRUE(n) << n.chyba().text().toStdString();
    EXPECT_EQ((*n)->popis, QStringLiteral("Zvonekab"));
    EXPECT_EQ((*n)->polozky[0].popis, QStringLiteral("xy"));
}

TEST(FakturaSoubor, WhitespaceOnlyTextsAndCarriageReturnsReadBackAsWritten) {
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("14"));
    // Whitespace-only text could be lost when read, so it checks that it is kept.
    f->popis = QStringLiteral("   ");
    // XML readers normalise raw CR and CRLF to LF, so these line breaks come back unchanged only
    // if the writer escapes them.
    f->polozky[0].popis = QStringLiteral("řádek 1\r\nřádek 2\rkonec\n");
    f->polozky[0].jednotka = QStringLiteral(" ");
    ASSERT_TRUE(Zapsat_fakturu(d.kontext, *f).ok());
    d.kontext.faktury.clear();
    auto n = Nacist_fakturu_ze_souboru(d.kontext, Tsmer::odchozi, QStringLiteral("faktura_14.xml"));
    ASSERT_TRUE(n) << n.chyba().text().toStdString();
    EXPECT_EQ((*n)->popis, f->popis);
    EXPECT_EQ((*n)->polozky[0].popis, f->polozky[0].popis);
    EXPECT_EQ((*n)->polozky[0].jednotka, f->polozky[0].jednotka);
    // The file's own layout stays as it was: elements with children are not given text.
    EXPECT_TRUE((*n)->poznamka_na_konci.isEmpty());
}

TEST(FakturaSoubor, MalformedFilesAreNamedSkippedAndNeverRewritten) {
    struct Vadny {
        const char* soubor;
        const char* zmenit_z;
        const char* zmenit_na;
        const char* zprava;
    };
    // Each entry names a file, the text to replace in a good file, and a piece of the expected
    // error message. Null texts mean the file is cut in half, which must give a parse error
    // mentioning the column.
    const Vadny vadne[] = {
        {"faktura_A.xml", nullptr, nullptr, "sloupec"},
        {"faktura_B.xml", "<due_date>20240319<", "<due_date>20240231<", "(due_date)"},
        {"faktura_C.xml", "<due_date>20240319<", "<due_date>2024-3-19<", "(due_date)"},
        {"faktura_D.xml", "<price>1500,00<", "<price>1 500.00<", "(price)"},
        {"faktura_E.xml", "<quantity>2<", "<quantity>dva<", "(quantity)"},
        {"faktura_F.xml", "<VAT_payer>1<", "<VAT_payer>ano<", "(VAT_payer)"},
        {"faktura_G.xml", "<paid />", "<paid amount=\"x\">1</paid>", "(paid amount)"},
    };
    DokladyFirmy d;
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("OK"));
    const QByteArray dobra = faktura_na_xml(*f);
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_OK.xml")), dobra);
    for (const Vadny& v : vadne) {
        QByteArray obsah = dobra;
        if (!v.zmenit_z) {
            obsah.truncate(obsah.size() / 2); // cut off mid-file
        } else {
            ASSERT_TRUE(obsah.contains(v.zmenit_z)) << v.soubor;
            obsah.replace(v.zmenit_z, v.zmenit_na);
        }
        d.data.zapsat(d.relativni(QStringLiteral("customer invoices/") + QString::fromLatin1(v.soubor)), obsah);
    }

    Tsoubory_dokladu doklady;
    Tchyby_souboru chyby;
    doklady.Nacist_faktury(d.kontext, chyby);
    // Only the unchanged file loads; all seven damaged ones are skipped.
    ASSERT_EQ(d.kontext.faktury.size(), 1u);
    EXPECT_EQ(d.kontext.faktury[0]->cislo, QStringLiteral("OK"));
    // Errors are compared index by index, so the loader must report them in the same order as the
    // table, A to G.
    ASSERT_EQ(chyby.size(), std::size(vadne));
    for (std::size_t i = 0; i < std::size(vadne); ++i) {
        SCOPED_TRACE(vadne[i].soubor);
        EXPECT_TRUE(chyby[i].soubor.endsWith(QString::fromLatin1(vadne[i].soubor)));
        EXPECT_TRUE(chyby[i].zprava.contains(QString::fromLatin1(vadne[i].zprava))) << chyby[i].zprava.toStdString();
    }
    // Nothing the pending-changes pass does touches the unreadable files.
    const QByteArray pred = d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_A.xml")));
    // Changing the good invoice gives the pending-changes pass something to write.
    d.kontext.faktury[0]->popis = QStringLiteral("změněno");
    doklady.Ulozit_zmenene_faktury(d.kontext, chyby);
    EXPECT_EQ(d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_A.xml"))), pred);
    // Nor does saving a new invoice that happens to carry the number of an unreadable file.
    Pfaktura nova = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("A"));
    // An unreadable file with the same name already exists, so the save is refused rather than
    // overwriting it.
    EXPECT_FALSE(doklady.Ulozit_fakturu(d.kontext, *nova).ok());
    EXPECT_EQ(d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_A.xml"))), pred);
    // The pending pass did rewrite the changed, readable invoice.
    EXPECT_TRUE(d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_OK.xml"))).contains("změněno"));
}

TEST(FakturaSoubor, PendingChangesWriteOnlyChangedInvoices) {
    DokladyFirmy d;
    Tsoubory_dokladu doklady;
    for (const char* cislo : {"1", "2"}) {
        // Ulozit_fakturu writes the file and stores a snapshot; pushing the invoice into the
        // context makes it a candidate for the pending pass.
        Pfaktura f = zaklad(d, Ttyp_dokladu::proforma, Tsmer::odchozi, true, QString::fromLatin1(cislo));
        ASSERT_TRUE(doklady.Ulozit_fakturu(d.kontext, *f).ok());
        d.kontext.faktury.push_back(f);
    }
    const TDatum pred = *cas_zmeny_souboru(d.slozka(QStringLiteral("customer invoices/faktura_1.xml")));
    d.kontext.faktury[1]->zaplacena = QStringLiteral("1");
    // After the rewrite, the file's modification time must equal this datum.
    d.kontext.faktury[1]->datum = zDatumuCasu(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    EXPECT_FALSE(faktura_zmenena(*d.kontext.faktury[0], d.kontext.zaloha_faktury(Tsmer::odchozi, QStringLiteral("1"))));
    EXPECT_TRUE(faktura_zmenena(*d.kontext.faktury[1], d.kontext.zaloha_faktury(Tsmer::odchozi, QStringLiteral("2"))));
    Tchyby_souboru chyby;
    doklady.Ulozit_zmenene_faktury(d.kontext, chyby);
    EXPECT_TRUE(chyby.empty());
    // Invoice 1 matched its snapshot, so its file was not touched and its time is unchanged.
    EXPECT_EQ(*cas_zmeny_souboru(d.slozka(QStringLiteral("customer invoices/faktura_1.xml"))), pred);
    EXPECT_EQ(*cas_zmeny_souboru(d.slozka(QStringLiteral("customer invoices/faktura_2.xml"))),
              d.kontext.faktury[1]->datum);
}

namespace {

// A proforma that has items (one of them with a quantity of 0) as well as rate amounts: the digest covers both.
Pfaktura zaklad_otisku(DokladyFirmy& d) {
    Pfaktura f = zaklad(d, Ttyp_dokladu::proforma, Tsmer::odchozi, true, QStringLiteral("2024007"));
    static_cast<Tproforma&>(*f).bezna = QStringLiteral("2024001");
    // A zero quantity item must still count in the digest, together with the rate amount added
    // next.
    f->Pridat_polozku(polozka("Nula", 0, "10", "21", Ttyp_ceny::s_dani));
    f->Pridat_sazbu({m("21"), m("1000"), Ttyp_ceny::bez_dane});
    return f;
}

// One change each, and whether the invoice then counts as changed.
struct Zmena {
    std::string nazev;
    std::function<void(Tfaktura&, DokladyFirmy&)> zmenit;
    bool zmenena;
};

std::vector<Zmena> zmeny() {
    std::vector<Zmena> z;
    // Member pointers let one lambda per field append to any of these text fields.
    const std::pair<const char*, QString Tfaktura::*> texty[] = {
        {"popis", &Tfaktura::popis},
        {"cislo", &Tfaktura::cislo},
        {"format_cisla", &Tfaktura::format_cisla},
        {"cislo_objednavky", &Tfaktura::cislo_objednavky},
        {"forma_uhrady", &Tfaktura::forma_uhrady},
        {"BAN", &Tfaktura::BAN},
        {"BC", &Tfaktura::BC},
        {"BIC", &Tfaktura::BIC},
        {"VS", &Tfaktura::VS},
        {"KS", &Tfaktura::KS},
        {"zaplacena", &Tfaktura::zaplacena},
        {"poznamka_pred_polozkami", &Tfaktura::poznamka_pred_polozkami},
        {"poznamka_na_konci", &Tfaktura::poznamka_na_konci},
        {"jazyk", &Tfaktura::jazyk}};
    for (const auto& [nazev, pole] : texty) {
        z.push_back({nazev, [pole](Tfaktura& f, DokladyFirmy&) { f.*pole += u'x'; }, true});
        // Zero padding of the last characters is no change either.
        z.push_back({std::string(nazev) + " + NUL", [pole](Tfaktura& f, DokladyFirmy&) { f.*pole += QChar(0); }, true});
    }
    const std::pair<const char*, QString Tfirma::*> texty_firmy[] = {{"nazev", &Tfirma::nazev},
                                                                     {"ulice", &Tfirma::ulice},
                                                                     {"cislo_domovni", &Tfirma::cislo_domovni},
                                                                     {"cislo_orientacni", &Tfirma::cislo_orientacni},
                                                                     {"PSC", &Tfirma::PSC},
                                                                     {"obec", &Tfirma::obec},
                                                                     {"cast_obce", &Tfirma::cast_obce},
                                                                     {"zeme", &Tfirma::zeme},
                                                                     {"IC", &Tfirma::IC},
                                                                     {"DIC", &Tfirma::DIC},
                                                                     {"ID (not compared)", &Tfirma::ID}};
    for (const auto& [blok, firma] :
         {std::pair{"dodavatel.", &Tfaktura::dodavatel}, {"odberatel.", &Tfaktura::odberatel}}) {
        for (const auto& [nazev, pole] : texty_firmy) {
            z.push_back({std::string(blok) + nazev, [=](Tfaktura& f, DokladyFirmy&) { (f.*firma).*pole += u'x'; },
                         pole != &Tfirma::ID});
        }
        z.push_back({std::string(blok) + "platce_DPH",
                     [=](Tfaktura& f, DokladyFirmy&) { (f.*firma).platce_DPH = !(f.*firma).platce_DPH; }, true});
        // The company's own datum is outside the compared fields.
        z.push_back({std::string(blok) + "datum (not compared)",
                     [=](Tfaktura& f, DokladyFirmy&) { (f.*firma).datum = 7; }, false});
    }
    for (const auto& [nazev, pole] : {std::pair{"datum_vystaveni", &Tfaktura::datum_vystaveni},
                                      {"DUZP", &Tfaktura::DUZP},
                                      {"datum_splatnosti", &Tfaktura::datum_splatnosti},
                                      {"datum_odeslani", &Tfaktura::datum_odeslani},
                                      {"datum_upomenuti", &Tfaktura::datum_upomenuti}})
        z.push_back({nazev, [pole](Tfaktura& f, DokladyFirmy&) { f.*pole += 1.0 / 86400; }, true});
    for (const auto& [nazev, pole] : {std::pair{"cena", &Tfaktura::cena},
                                      {"zaokrouhleni", &Tfaktura::zaokrouhleni},
                                      {"zaplacena_castka", &Tfaktura::zaplacena_castka}})
        z.push_back({nazev, [pole](Tfaktura& f, DokladyFirmy&) { f.*pole += Money::fromRaw(1); }, true});
    // Adapts a change that does not need the fixture to the two-argument form.
    const auto jen = [](std::function<void(Tfaktura&)> zmenit) {
        return [zmenit](Tfaktura& f, DokladyFirmy&) { zmenit(f); };
    };
    const std::vector<Zmena> ostatni = {
        {"smer", jen([](Tfaktura& f) { f.smer = Tsmer::prichozi; }), true},
        {"typ", jen([](Tfaktura& f) { f.typ = Ttyp_dokladu::zalohova; }), true},
        {"odeslana", jen([](Tfaktura& f) { f.odeslana = true; }), true},
        {"upomenuta", jen([](Tfaktura& f) { f.upomenuta = true; }), true},
        {"another partner", [](Tfaktura& f, DokladyFirmy& d) { f.partner = d.pridat_partnera(QStringLiteral("Gama")); },
         true},
        {"no partner", jen([](Tfaktura& f) { f.partner = nullptr; }), true},
        {"another record of the same partner ID", jen([](Tfaktura& f) {
             auto p = std::make_shared<Tpartner>();
             p->ID = f.partner->ID;
             f.partner = p;
         }),
         false},
        {"currency", [](Tfaktura& f, DokladyFirmy& d) { f.mena = d.kontext.mena(QStringLiteral("EUR")); }, true},
        {"no currency", jen([](Tfaktura& f) { f.mena = nullptr; }), true},
        {"another record of the same currency code", jen([](Tfaktura& f) {
             auto m = std::make_shared<Tmena>();
             m->kod = f.mena->kod;
             m->zkratka = QStringLiteral("Kč!");
             f.mena = m;
         }),
         false},
        {"item popis", jen([](Tfaktura& f) { f.polozky[1].popis += u'x'; }), true},
        {"item pocet", jen([](Tfaktura& f) { f.polozky[0].pocet += 0.5L; }), true},
        {"item pocet beyond a double's precision",
         jen([](Tfaktura& f) { f.polozky[0].pocet += std::numeric_limits<long double>::epsilon() * 2; }), true},
        {"item pocet -0 for 0", jen([](Tfaktura& f) { f.polozky[1].pocet = -0.0L; }), false},
        {"item jednotka", jen([](Tfaktura& f) { f.polozky[1].jednotka += u'x'; }), true},
        {"item cena", jen([](Tfaktura& f) { f.polozky[1].cena += Money::fromRaw(1); }), true},
        {"item DPH", jen([](Tfaktura& f) { f.polozky[1].DPH = m("12"); }), true},
        {"item typ_ceny", jen([](Tfaktura& f) { f.polozky[1].typ_ceny = Ttyp_ceny::jen_zaklad; }), true},
        {"item typ_polozky", jen([](Tfaktura& f) { f.polozky[1].typ_polozky = Ttyp_polozky::odpocet; }), true},
        {"an item more", jen([](Tfaktura& f) { f.Pridat_polozku(f.polozky[1]); }), true},
        {"an item less", jen([](Tfaktura& f) { f.polozky.pop_back(); }), true},
        {"items swapped", jen([](Tfaktura& f) { std::swap(f.polozky[0], f.polozky[1]); }), true},
        {"rate procenta", jen([](Tfaktura& f) { f.sazby[0].procenta = m("12"); }), true},
        {"rate castka", jen([](Tfaktura& f) { f.sazby[0].castka += Money::fromRaw(1); }), true},
        {"rate typ_ceny", jen([](Tfaktura& f) { f.sazby[0].typ_ceny = Ttyp_ceny::s_dani; }), true},
        {"a rate more", jen([](Tfaktura& f) { f.Pridat_sazbu(f.sazby[0]); }), true},
        {"a rate less", jen([](Tfaktura& f) { f.sazby.clear(); }), true},
        // A character moved from one text to the next, or from one item to the next.
        {"popis|cislo boundary", jen([](Tfaktura& f) {
             // Moving the last character of popis to the start of cislo keeps the joined text the
             // same; the digest must still mark a change, so field boundaries count.
             f.cislo.prepend(f.popis.back());
             f.popis.chop(1);
         }),
         true},
        {"item popis|jednotka boundary", jen([](Tfaktura& f) {
             f.polozky[0].jednotka.prepend(f.polozky[0].popis.back());
             f.polozky[0].popis.chop(1);
         }),
         true},
        {"item jednotka|next item popis boundary", jen([](Tfaktura& f) {
             f.polozky[1].popis.prepend(f.polozky[0].jednotka.back());
             f.polozky[0].jednotka.chop(1);
         }),
         true},
        {"datum_odeslani -0 for 0", jen([](Tfaktura& f) { f.datum_odeslani = -0.0; }), false},
        {"automaticky_odeslat (not compared)", jen([](Tfaktura& f) { f.automaticky_odeslat = true; }), false},
        {"datum (not compared)", jen([](Tfaktura& f) { f.datum += 1; }), false},
        {"subclass field (not compared)", jen([](Tfaktura& f) { *pole_bezna(f) += u'x'; }), false},
    };
    z.insert(z.end(), ostatni.begin(), ostatni.end());
    return z;
}

} // namespace

TEST(FakturaSoubor, ChangedMeansAnyChangeOfWhatTheFileHolds) {
    DokladyFirmy d;
    const auto zmenene = zmeny();
    for (const Zmena& z : zmenene) {
        SCOPED_TRACE(z.nazev);
        // A fresh invoice for each change keeps changes from piling up; zalohovat stores its
        // snapshot under direction and number.
        Pfaktura f = zaklad_otisku(d);
        d.kontext.zalohovat(*f);
        const auto zaloha = d.kontext.zaloha_faktury(f->smer, f->cislo);
        ASSERT_TRUE(zaloha);
        EXPECT_FALSE(faktura_zmenena(*f, zaloha));
        z.zmenit(*f, d);
        EXPECT_EQ(faktura_zmenena(*f, zaloha), z.zmenena);
    }
    // Without a snapshot, the invoice always counts as changed.
    EXPECT_TRUE(faktura_zmenena(*zaklad_otisku(d), std::nullopt));
}

TEST(FakturaSoubor, EachHalfOfTheDigestTellsSimilarInvoicesApart) {
    DokladyFirmy d;
    Pfaktura f = zaklad_otisku(d);
    // The two 64-bit halves are collected separately, so each must tell the invoices apart on its
    // own.
    std::set<std::uint64_t> a, b;
    const auto pridat = [&] {
        const auto o = otisk_faktury(*f);
        a.insert(o.a);
        b.insert(o.b);
    };
    // Numbers one apart, and quantities one unit of the last place apart.
    for (int i = 0; i < 2000; ++i) {
        f->cislo = QString::number(i);
        pridat();
    }
    for (int i = 1; i <= 2000; ++i) {
        // Near 2 the step between long double values is twice epsilon, so each i moves the
        // quantity by one last-place step.
        f->polozky[0].pocet = 2 + i * std::numeric_limits<long double>::epsilon() * 2;
        pridat();
    }
    // Nine NULs split in every way between two neighbouring texts, short and long.
    for (int i = 0; i <= 9; ++i) {
        // Both texts stay NUL-only and their total length stays nine; only the split between them
        // changes.
        f->popis = QString(i, QChar(0));
        f->cislo = QString(9 - i, QChar(0));
        pridat();
    }
    // 2000 numbers + 2000 quantities + 10 NUL splits give 4010 distinct values in each half.
    EXPECT_EQ(a.size(), 4010u);
    EXPECT_EQ(b.size(), 4010u);
}

TEST(FakturaSoubor, OpeningACompanyLoadsItsDocumentsAndRewritesThoseOfARenamedPartner) {
    DokladyFirmy d;
    // The firm "Alfa s.r.o." whose partner file still carries an older partner identifier.
    const auto firma = d.alfa->firma;
    // Firm files sit in the data folder's shared partners folder; the company's own partner file
    // sits under the company folder.
    d.data.zapsat(QStringLiteral("partners/Alfa s.r.o..xml"),
                  "<?xml version=\"1.0\"?><company><name>Alfa s.r.o.</name><VAT_payer>1</VAT_payer></company>");
    d.data.zapsat(QStringLiteral("partners/Beta.xml"),
                  "<?xml version=\"1.0\"?><company><name>Beta</name><VAT_payer>0</VAT_payer></company>");
    // The company's partner file for this firm still carries the older ID that the documents below
    // refer to.
    d.data.zapsat(d.relativni(QStringLiteral("partners/Alfa s.r.o..xml")),
                  "<?xml version=\"1.0\"?><partner><ID>Alfa stará</ID><email/><documents_appearance/></partner>");
    d.data.zapsat(d.relativni(QStringLiteral("my_company.xml")),
                  "<?xml version=\"1.0\"?><company><name>Já</name><VAT_payer>1</VAT_payer></company>");
    auto stary = std::make_shared<Tpartner>();
    stary->ID = QStringLiteral("Alfa stará");
    Pfaktura f = zaklad(d, Ttyp_dokladu::bezna, Tsmer::odchozi, true, QStringLiteral("1"));
    f->partner = stary;
    d.data.zapsat(d.relativni(QStringLiteral("customer invoices/faktura_1.xml")), faktura_na_xml(*f));
    auto beta = std::make_shared<Tpartner>();
    beta->ID = QStringLiteral("Beta");
    f->partner = beta;
    f->cislo = QStringLiteral("2");
    d.data.zapsat(d.relativni(QStringLiteral("supplier invoices/faktura_2.xml")), faktura_na_xml(*f));
    Tpokladni_doklad p;
    p.cislo = QStringLiteral("P1");
    p.partner = stary;
    // The cash receipt points at the old partner ID and links to invoice 2.
    p.faktura = f;
    p.datum_vystaveni = den(2024, 3, 1);
    d.data.zapsat(d.relativni(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_P1.xml")),
                  pokladni_doklad_na_xml(p));

    // Firms and partners are cleared so that only the files written above can provide them.
    d.kontext.firmy.clear();
    d.kontext.partneri.clear();
    kal::test::ScriptedUzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri(d.kontext, uzivatel, &doklady);
    Tslozka_firmy slozka(d.kontext, uzivatel, partneri, &doklady);
    Tchyby_souboru chyby;
    partneri.Nacist_firmy(chyby);
    // Taken before opening, so a rewritten invoice's new datum can be checked to be at least this.
    const TDatum pred = ted();
    // Nacist_moji_firmu returns the errors from opening the company, replacing those from loading
    // the firm list.
    chyby = slozka.Nacist_moji_firmu(QStringLiteral("CZ12345678"));
    EXPECT_TRUE(chyby.empty()) << (chyby.empty() ? std::string() : chyby[0].text().toStdString());

    ASSERT_EQ(d.kontext.faktury.size(), 2u);
    ASSERT_EQ(d.kontext.pokladni_doklady.size(), 1u);
    const auto alfa = d.kontext.partner(QStringLiteral("Alfa s.r.o."));
    ASSERT_TRUE(alfa);
    // The invoice's old partner ID is resolved to the partner now called "Alfa s.r.o.", and so is
    // the receipt's.
    EXPECT_EQ(d.kontext.faktury[0]->partner, alfa);
    EXPECT_EQ(d.kontext.pokladni_doklady[0]->partner, alfa);
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Beta")));
    // The renamed partner's documents were written again with the new identifier and a fresh change time.
    EXPECT_TRUE(d.data.cist(d.relativni(QStringLiteral("customer invoices/faktura_1.xml")))
                    .contains("<partner>Alfa s.r.o.</partner>"));
    EXPECT_TRUE(d.data.cist(d.relativni(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_P1.xml")))
                    .contains("<partner_ID>Alfa s.r.o.</partner_ID>"));
    EXPECT_GE(d.kontext.faktury[0]->datum, pred);
    // Invoice 2 belongs to Beta, so it is not rewritten with the renamed partner's ID.
    EXPECT_FALSE(
        d.data.cist(d.relativni(QStringLiteral("supplier invoices/faktura_2.xml"))).contains("Alfa s.r.o.</partner>"));
}

TEST(FakturaSoubor, ManyInvoicesAreWrittenAtOnceAndAnUnsafeNumberFailsAlone) {
    DokladyFirmy d;
    Pfaktury faktury;
    for (int i = 0; i < 40; ++i) {
        // i % 4 is zero for every fourth index, giving 10 incoming and 30 outgoing invoices; index
        // 7 is outgoing.
        faktury.push_back(zaklad(d, Ttyp_dokladu::bezna, i % 4 ? Tsmer::odchozi : Tsmer::prichozi, true,
                                 QStringLiteral("D%1").arg(i)));
        // Each invoice's datum is one second apart, so every file must get its own change time.
        faktury.back()->datum = zDatumuCasu(QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(i));
    }
    // Only this number is unsafe; the other 39 must still be written and get snapshots.
    faktury[7]->cislo = QStringLiteral("..");
    const auto vysledky = Zapsat_faktury(d.kontext, faktury);
    ASSERT_EQ(vysledky.size(), faktury.size());
    for (std::size_t i = 0; i < faktury.size(); ++i) {
        const Tfaktura& f = *faktury[i];
        SCOPED_TRACE(f.cislo.toStdString());
        EXPECT_EQ(vysledky[i].ok(), i != 7) << vysledky[i].chyba.toStdString();
        // A refused invoice gets no snapshot, so a later pending pass does not treat it as stored.
        EXPECT_EQ(static_cast<bool>(d.kontext.zaloha_faktury(f.smer, f.cislo)), i != 7);
        if (i == 7)
            continue;
        const QString nazev = cesty::jmeno_faktury(f.cislo);
        auto n = Nacist_fakturu_ze_souboru(d.kontext, f.smer, nazev);
        ASSERT_TRUE(n) << n.chyba().text().toStdString();
        EXPECT_EQ((*n)->cislo, f.cislo);
        EXPECT_EQ((*n)->datum, f.datum);
    }
    // The refusal message names the refused number.
    EXPECT_TRUE(vysledky[7].chyba.contains(QStringLiteral("..")));
}
