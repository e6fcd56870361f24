/*
 * Tests loading program reference data: banks, currencies and exchange rates, VAT rates, document
 * languages, country names and tips. The line parsers banka_z_radku and mena_z_radku are tested on
 * their own. nacist_referencni_data fills a Tkontext from its program folder slozka_programu and
 * data folder slozka_dat and returns a list of error messages, which is empty on success.
 * zapsat_program writes a minimal program folder into a test::TempData directory. Later tests
 * remove or break one file at a time to check that the one error names it, and the last test loads
 * the shipped data folder.
 */
#include "storage/ReferencniData.h"

#include "model/Jazyk.h"
#include "model/Prepis.h"

#include "TempData.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// UTF-8 byte order mark. Files starting with it are read as UTF-8, while a later test shows files
// without it are read as Windows-1250.
const QByteArray kBom("\xEF\xBB\xBF");

QByteArray utf8(const char* text) {
    return kBom + QByteArray(text);
}

// A minimal program folder that loads without errors.
void zapsat_program(const test::TempData& d) {
    // Bank files are split by country in banks/. Each line is a code, a blank, the name, then
    // ;BIC, and the country comes from the file name, as k.banky[2] being SK shows.
    d.zapsat(QStringLiteral("banks/CZ.dat"),
             utf8("0100 Komerční banka, a.s.;KOMBCZPP\n2010 Fio banka, a.s.;FIOBCZPP\n"));
    d.zapsat(QStringLiteral("banks/SK.dat"), utf8("1100 Tatra banka, a.s.;TATRSKBX\n"));
    // Currency fields in order are code, symbol, format, negative format, decimal separator,
    // thousands separator and smallest coin, as CurrencyLineFields checks one by one.
    d.zapsat(QStringLiteral("currencies.dat"), utf8("CZK;Kč;3;8;,; ;1\nEUR;€;3;8;,; ;0.01\nJPY;¥;0;1;.;,;1\n"));
    d.zapsat(QStringLiteral("VAT rates/CZ.dat"), utf8("12\n21\n"));
    d.zapsat(QStringLiteral("languages/documents/cs.ini"),
             utf8("[Name]\ncs=Čeština\n[Basic data]\ndate_format=d. m. yyyy\n[Translation]\ndue date=Datum "
                  "splatnosti\n"));
    d.zapsat(QStringLiteral("languages/documents/en.ini"),
             utf8("[Name]\ncs=Angličtina\n[Basic data]\ndate_format=d mmmm yyyy\n[Long month names]\n3=March\n"
                  "[Translation]\ndue date=Due date\n"));
    // Country names per language code. countries-xx.dat has no matching
    // languages/documents/xx.ini, and the load below still reports two languages, so a country
    // file alone adds none.
    d.zapsat(QStringLiteral("countries-cs.dat"), utf8("CZ=Česká republika\nDE=Německo\n"));
    d.zapsat(QStringLiteral("countries-en.dat"), utf8("CZ=Czechia\nDE=Germany\n"));
    d.zapsat(QStringLiteral("countries-xx.dat"), utf8("CZ=???\n"));
}

} // namespace

TEST(ReferencniData, BankLineWithAndWithoutBIC) {
    // The country is passed in, not read from the line. The code comes before the name, and the
    // BIC follows the semicolon.
    const Tbanka s = banka_z_radku(QStringLiteral("0300 Československá obchodní banka, a. s.;CEKOCZPP"), u"CZ"_qs);
    EXPECT_EQ(s.BC, u"0300"_qs);
    EXPECT_EQ(s.nazev_banky, u"Československá obchodní banka, a. s."_qs);
    EXPECT_EQ(s.BIC, u"CEKOCZPP"_qs);
    EXPECT_EQ(s.zeme, u"CZ"_qs);

    const Tbanka bez = banka_z_radku(QStringLiteral("7960 ČSOB Stavební spořitelna, a.s."), u"CZ"_qs);
    EXPECT_EQ(bez.BC, u"7960"_qs);
    EXPECT_EQ(bez.nazev_banky, u"ČSOB Stavební spořitelna, a.s."_qs);
    EXPECT_TRUE(bez.BIC.isEmpty());

    // Short lines give partial banks and never fail.
    const Tbanka kratka = banka_z_radku(QStringLiteral("01"), u"CZ"_qs);
    EXPECT_EQ(kratka.BC, u"01"_qs);
    EXPECT_TRUE(kratka.nazev_banky.isEmpty());
}

TEST(ReferencniData, CurrencyLineFields) {
    // kurz and mnozstvi are not in the line. They stay at zero and 1 until the exchange-rate file
    // sets them, and zaokrouhleni gets fromRaw(100) without a field of its own.
    const auto m = mena_z_radku(QStringLiteral("DKK;kr.;3;8;,;.;0.5"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kod, u"DKK"_qs);
    EXPECT_EQ(m->zkratka, u"kr."_qs);
    EXPECT_EQ(m->format, 3);
    EXPECT_EQ(m->format_zaporneho_cisla, 8);
    EXPECT_EQ(m->desetinny_oddelovac, u',');
    EXPECT_EQ(m->tisicinny_oddelovac, u'.');
    // Raw Money values in these tests are the amount times 10 000: 0.5 gives 5000, 0.01 gives 100
    // and 1 234,5 gives 12 345 000.
    EXPECT_EQ(m->nejmensi_platidlo, Money::fromRaw(5000));
    EXPECT_EQ(m->kurz, Money());
    EXPECT_EQ(m->zaokrouhleni, Money::fromRaw(100));
    EXPECT_EQ(m->mnozstvi, 1);

    // A blank is a thousands separator, not a field separator; spaces inside the coin are ignored.
    const auto huf = mena_z_radku(QStringLiteral("HUF;Ft;3;8;,; ;1 000"));
    ASSERT_TRUE(huf);
    EXPECT_EQ(huf->tisicinny_oddelovac, u' ');
    EXPECT_EQ(huf->nejmensi_platidlo, Money::fromUnits(1000));

    // Non-numeric format fields fall back to 0 and an unreadable coin to zero Money, but a
    // currency is still returned. Only the null line gives none.
    const auto spatna = mena_z_radku(QStringLiteral("XXX;X;a;b;;;nic"));
    ASSERT_TRUE(spatna);
    EXPECT_EQ(spatna->nejmensi_platidlo, Money());
    EXPECT_EQ(spatna->format, 0);
    EXPECT_FALSE(mena_z_radku(QString()));
}

TEST(ReferencniData, LoadsAProgramFolderIntoTheContext) {
    test::TempData program;
    test::TempData data;
    zapsat_program(program);
    // The exchange-rate file lives in the data folder. Each line is base;currency;rate with a
    // decimal comma and an optional fourth field for the amount the rate applies to, so JPY is
    // priced per 100. USD has no currency entry, and the count below stays 3.
    data.zapsat(QStringLiteral("currency_conversion.dat"), "CZK;EUR;24,335\nCZK;JPY;15,874;100\nCZK;USD;22,5\n");

    Tkontext k;
    k.slozka_programu = program.cesta();
    k.slozka_dat = data.cesta();
    // Comparing with an empty list makes gtest print any messages on failure.
    ASSERT_EQ(nacist_referencni_data(k), QStringList());

    ASSERT_EQ(k.banky.size(), 3u);
    EXPECT_EQ(k.banky[0]->BC, u"0100"_qs);
    EXPECT_EQ(k.banky[2]->zeme, u"SK"_qs);
    // banka looks up by code and country together.
    ASSERT_TRUE(k.banka(u"2010"_qs, u"CZ"_qs));
    EXPECT_EQ(k.banka(u"2010"_qs, u"CZ"_qs)->BIC, u"FIOBCZPP"_qs);

    ASSERT_EQ(k.meny.size(), 3u);
    // CZK has no rate line, so its kurz stays zero.
    EXPECT_EQ(k.mena(u"CZK"_qs)->kurz, Money());
    EXPECT_EQ(k.mena(u"EUR"_qs)->kurz, *Money::zTextu(u"24,335"));
    EXPECT_EQ(k.mena(u"EUR"_qs)->mnozstvi, 1);
    EXPECT_EQ(k.mena(u"JPY"_qs)->kurz, *Money::zTextu(u"15,874"));
    EXPECT_EQ(k.mena(u"JPY"_qs)->mnozstvi, 100);

    EXPECT_EQ(k.sazby_DPH, QStringList({u"12"_qs, u"21"_qs}));

    ASSERT_EQ(k.jazyky.size(), 2u);
    const auto cs = k.jazyk(u"cs"_qs);
    const auto en = k.jazyk(u"en"_qs);
    ASSERT_TRUE(cs && en);
    EXPECT_EQ(en->nazev, u"Angličtina"_qs);
    // Month names are indexed by month number, and months missing from the ini stay empty.
    EXPECT_EQ(en->mesice_dlouhy_format[3], u"March"_qs);
    EXPECT_TRUE(en->mesice_dlouhy_format[4].isEmpty());
    EXPECT_EQ(prelozit(*en, u"due date"_qs), u"Due date"_qs);
    // Key lookup ignores letter case: "Due Date" finds the "due date" entry.
    EXPECT_EQ(prelozit(*en, u"Due Date"_qs), u"Due date"_qs);
    EXPECT_TRUE(prelozit(*en, u"invoice date"_qs).isEmpty());
    EXPECT_EQ(cs->zeme.pocet(), 2);
    // A country name in one language is carried to another, here Německo in cs to Germany in en.
    EXPECT_EQ(prelozit_zemi(*cs, *en, u"Německo"_qs), u"Germany"_qs);
}

// Each case starts from a complete folder and breaks exactly one file, so exactly one error must
// come back, and it must name that file.
TEST(ReferencniData, MissingOrBrokenFilesAreReportedByName) {
    struct Pripad {
        const char* soubor;
        QByteArray obsah; // empty: the file is removed
    };
    const Pripad pripady[] = {
        {"currencies.dat", {}},
        {"VAT rates/CZ.dat", {}},
        {"VAT rates/CZ.dat", utf8("12\ndvacet\n")},
        {"languages/documents/cs.ini", {}},
        {"banks/CZ.dat", {}},
    };
    for (const Pripad& p : pripady) {
        test::TempData program;
        zapsat_program(program);
        const QString soubor = QString::fromUtf8(p.soubor);
        // A missing file is made by deleting it. For banks both country files go, because the
        // error then concerns the whole banks folder and names it rather than one file.
        if (p.obsah.isEmpty()) {
            QFile::remove(program.soubor(soubor));
            if (soubor.startsWith(u"banks"))
                QFile::remove(program.soubor(u"banks/SK.dat"_qs));
        } else {
            program.zapsat(soubor, p.obsah);
        }
        Tkontext k;
        k.slozka_programu = program.cesta();
        // The data folder here has no currency_conversion.dat, so no rates are set.
        k.slozka_dat = program.cesta();
        const QStringList chyby = nacist_referencni_data(k);
        ASSERT_EQ(chyby.size(), 1) << p.soubor;
        const QString jmeno = soubor.startsWith(u"banks") ? u"banks"_qs : soubor;
        EXPECT_TRUE(chyby.front().contains(jmeno)) << chyby.front().toStdString();
    }

    // The exchange-rate file is optional; a bad line in it is skipped.
    test::TempData program;
    zapsat_program(program);
    // A non-numeric rate, an unknown currency and an amount of 0 are each skipped without an
    // error, which leaves EUR and JPY at zero.
    program.zapsat(QStringLiteral("currency_conversion.dat"), "CZK;EUR;abc\nCZK;XYZ;1,5\nCZK;JPY;15,874;0\n");
    Tkontext k;
    k.slozka_programu = program.cesta();
    k.slozka_dat = program.cesta();
    EXPECT_EQ(nacist_referencni_data(k), QStringList());
    EXPECT_EQ(k.mena(u"EUR"_qs)->kurz, Money());
    EXPECT_EQ(k.mena(u"JPY"_qs)->kurz, Money());
}

TEST(ReferencniData, FilesWithoutByteOrderMarkAreWindows1250) {
    test::TempData program;
    // "Česká" in Windows-1250.
    program.zapsat(QStringLiteral("banks/CZ.dat"), QByteArray("0800 \xC8"
                                                              "esk\xE1 spo\xF8itelna, a.s.;GIBACZPX\r\n"));
    std::vector<std::shared_ptr<Tbanka>> banky;
    // nacist_banky returns its error as a string that is empty on success.
    EXPECT_TRUE(nacist_banky(program.cesta(), banky).isEmpty());
    ASSERT_EQ(banky.size(), 1u);
    EXPECT_EQ(banky[0]->nazev_banky, u"Česká spořitelna, a.s."_qs);
    EXPECT_EQ(banky[0]->BIC, u"GIBACZPX"_qs);
}

TEST(ReferencniData, TipPagesAndRewriting) {
    test::TempData program;
    // The root's third child is x rather than tip. It also names one page that does not exist and
    // one spelled with an underscore where the page names use a blank.
    program.zapsat(QStringLiteral("tips.xml"), utf8(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<tips>
  <tip><text_cs>Všude: zadej IČ.</text_cs></tip>
  <tip><pages><page>invoice</page><page>customer invoices</page></pages><text_cs>Dvě stránky.</text_cs></tip>
  <x><pages><page>kitchen</page><page>customer_invoices</page></pages><text_cs>Nikde.</text_cs></x>
</tips>
)"));
    std::vector<Ttip> tipy;
    const TPrepis prepis;
    ASSERT_TRUE(
        nacist_tipy(program.cesta(), tipy, [&prepis](const QString& t) { return prepis.prepsat(t); }).isEmpty());
    // All three children are read regardless of their element name. Unknown or misspelt pages add
    // no bit, so tipy[2] gets 0, while a tip without pages gets five set bits.
    ASSERT_EQ(tipy.size(), 3u);
    EXPECT_EQ(tipy[0].text, u"Všude: zadejte IČ."_qs);
    EXPECT_EQ(tipy[0].stranky, 0b11111);
    EXPECT_EQ(tipy[1].stranky, stranka_bit(Tstranka::invoice) | stranka_bit(Tstranka::customer_invoices));
    EXPECT_EQ(tipy[2].stranky, 0);
    EXPECT_FALSE(tipy[0].zobrazen);

    // Without a rewriting function the texts stay informal.
    ASSERT_TRUE(nacist_tipy(program.cesta(), tipy).isEmpty());
    EXPECT_EQ(tipy[0].text, u"Všude: zadej IČ."_qs);

    // A cut-off tips file gives one error naming tips.xml.
    program.zapsat(QStringLiteral("tips.xml"), "<tips><tip>");
    const QStringList chyby = nacist_tipy(program.cesta(), tipy);
    ASSERT_EQ(chyby.size(), 1);
    EXPECT_TRUE(chyby.front().contains(u"tips.xml"_qs));
}

// The files shipped in data/ load completely and hold what the documents need.
TEST(ReferencniData, ShippedFilesAreComplete) {
    Tkontext k;
    // KAL_PROGRAM_DATA is the path of the shipped data folder, and the data folder is an empty
    // temporary one, so no exchange rates exist.
    k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA "/");
    test::TempData data;
    k.slozka_dat = data.cesta();
    ASSERT_EQ(nacist_referencni_data(k), QStringList());

    EXPECT_GT(k.banky.size(), 40u);
    for (const auto& b : k.banky) {
        EXPECT_EQ(b->BC.size(), 4) << b->nazev_banky.toStdString();
        EXPECT_FALSE(b->nazev_banky.isEmpty());
        // A BIC is either absent or 8 or 11 characters long.
        EXPECT_TRUE(b->BIC.isEmpty() || b->BIC.size() == 8 || b->BIC.size() == 11) << b->BIC.toStdString();
    }
    EXPECT_EQ(k.banka(u"0800"_qs, u"CZ"_qs)->BIC, u"GIBACZPX"_qs);
    EXPECT_EQ(k.banka(u"1100"_qs, u"SK"_qs)->BIC, u"TATRSKBX"_qs);

    ASSERT_TRUE(k.mena(u"CZK"_qs));
    EXPECT_EQ(k.mena(u"CZK"_qs)->zkratka, u"Kč"_qs);
    EXPECT_EQ(k.mena(u"CZK"_qs)->nejmensi_platidlo, Money::fromUnits(1));
    // Smallest coin: one whole crown for CZK, and raw 100, a hundredth, for EUR.
    EXPECT_EQ(k.mena(u"EUR"_qs)->nejmensi_platidlo, Money::fromRaw(100));
    for (const char16_t* kod : {u"EUR", u"USD", u"GBP", u"JPY", u"HUF", u"PLN", u"CHF", u"XDR"})
        EXPECT_TRUE(k.mena(QString::fromUtf16(kod))) << QString::fromUtf16(kod).toStdString();
    EXPECT_EQ(k.sazby_DPH, QStringList({u"12"_qs, u"21"_qs}));

    // Every phrase the printed documents ask for.
    const QStringList klice =
        QStringLiteral(
            "standard invoice VAT payer|standard invoice|proforma|down payment|cancellation|correction of invoice|"
            "delivery note|to the invoice|order number|supplier|customer|company ID|tax ID|VAT payer|non-VAT payer|"
            "email|phone|invoice date|time of supply|due date|form of payment|account number|variable symbol|"
            "constant symbol|bank name|bank transfer|cash|quantity|unit price|VAT|VAT base|price|base|total|"
            "total to pay|paid in advance|left to pay|continued on next page|cancelled invoice ID|"
            "corrected invoice ID|reason for correction|tax exemption|reverse charge procedure|symbols info|"
            "this is not a tax receipt|page|document issued by|in cash receipt|ex cash receipt|"
            "cash receipt from date|received from|issued to|issued by|received by|payment of invoice")
            .split(u'|');
    const auto cs = k.jazyk(u"cs"_qs);
    // Each of four languages needs a name, a date format, short and long names for months 1 to 12
    // and every phrase listed above.
    for (const char16_t* kod : {u"cs", u"en", u"de", u"sk"}) {
        const auto j = k.jazyk(QString::fromUtf16(kod));
        ASSERT_TRUE(j);
        EXPECT_FALSE(j->nazev.isEmpty());
        EXPECT_FALSE(j->format_data.isEmpty());
        for (int m = 1; m <= 12; ++m) {
            EXPECT_FALSE(j->mesice_kratky_format[m].isEmpty());
            EXPECT_FALSE(j->mesice_dlouhy_format[m].isEmpty());
        }
        for (const QString& klic : klice)
            EXPECT_FALSE(prelozit(*j, klic).isEmpty()) << klic.toStdString();
        // The symbols-info phrase must keep a %s placeholder to fill in.
        EXPECT_TRUE(prelozit(*j, u"symbols info"_qs).contains(u"%s"_qs));
        EXPECT_GT(j->zeme.pocet(), 240);
        // The Czech name of Slovakia must translate into each language, cs included.
        EXPECT_FALSE(prelozit_zemi(*cs, *j, u"Slovenská republika"_qs).isEmpty());
    }
    EXPECT_EQ(kod_zeme(*cs, u"Česká republika"_qs), u"CZ"_qs);
    EXPECT_EQ(kod_zeme(*cs, u"Slovenská republika"_qs), u"SK"_qs);

    std::vector<Ttip> tipy;
    ASSERT_TRUE(nacist_tipy(k.slozka_programu, tipy).isEmpty());
    for (const Tstranka s : {Tstranka::invoice, Tstranka::customer_invoices, Tstranka::supplier_invoices,
                             Tstranka::partners, Tstranka::settings}) {
        const auto pocet =
            std::count_if(tipy.begin(), tipy.end(), [s](const Ttip& t) { return (t.stranky & stranka_bit(s)) != 0; });
        // Each of the five pages needs at least three tips.
        EXPECT_GE(pocet, 3);
    }
}
