/*
 * Renders cash receipts with the program's PDF writer and reads them back through the Pdf helper,
 * checking the file path, texts, the amount in digits and in words, the VAT lines and where a few
 * words sit. The fixture's doklad builds a receipt with a fixed number, date, currency and
 * companies. Each test then changes fields and calls vykreslit, which writes the PDF, captures the
 * path handed to the open callback and loads that file. SetUp gives every test a freshly prepared
 * company in its own data folder.
 */
#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/SouboryPDF.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Left page margin in points. Horizontal positions are expected at this offset plus a distance,
// e.g. the amount's right edge at 30 + 535 = 565.
constexpr double kOkraj = 30;

class PokladniDokladPdf : public ::testing::Test {
protected:
    void SetUp() override { pripravit_firmu(t, data.cesta()); }

    // Builds a receipt of the given direction and document language; the amount, the VAT lines and
    // the partner's IDs are left to each test. It is shared so a test can change fields before
    // rendering.
    std::shared_ptr<Tpokladni_doklad> doklad(Tpokladni_doklad_smer smer, const QString& jazyk) {
        auto d = std::make_shared<Tpokladni_doklad>();
        d->smer = smer;
        d->cislo = u"PD2026001"_s;
        d->jazyk = jazyk;
        d->mena = t.CZK;
        d->datum_vystaveni = zDatumu(QDate(2026, 4, 1));
        d->moje_firma.nazev = u"Kalamář s.r.o."_s;
        d->moje_firma.ulice = u"Dlouhá"_s;
        d->moje_firma.cislo_domovni = u"12"_s;
        d->moje_firma.obec = u"Praha"_s;
        d->moje_firma.zeme = u"Česká republika"_s;
        d->moje_firma.IC = u"12345678"_s;
        d->partnerova_firma.nazev = u"Zákazník"_s;
        d->partnerova_firma.obec = u"Brno"_s;
        d->ucel_platby = u"Úhrada faktury F1"_s;
        return d;
    }

    Pdf vykreslit(const Tpokladni_doklad& d) {
        QString otevreno;
        // The callback receives the path the writer opens. Capturing it lets the test load that
        // same file, and the next check compares it with the path the program computes for this
        // receipt.
        EXPECT_TRUE(Vytvorit_PDF_pokladniho_dokladu(t.kontext, uzivatel, d, [&](const QString& c) { otevreno = c; }));
        EXPECT_EQ(otevreno, Cesta_PDF_pokladniho_dokladu(t.kontext, d));
        // Loads whatever path the callback gave; if the callback never ran, the path is empty.
        return Pdf(otevreno);
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
};

TEST_F(PokladniDokladPdf, WithoutVatLinesShowsTheAmountInDigitsAndCzechWords) {
    auto d = doklad(Tpokladni_doklad_smer::prijmovy, u"cs"_s);
    // 1234 whole units, so the receipt shows 1 234,00 Kč in digits and the same amount in Czech
    // words between === markers.
    d->castka = Money::fromUnits(1234);
    d->partnerova_firma.DIC = u"CZ99999999"_s; // no company ID: neither line
    const Pdf pdf = vykreslit(*d);
    EXPECT_TRUE(pdf.cesta().endsWith(u"/in cash receipts/prijmovy_pokladni_doklad_PD2026001.pdf"_s));
    EXPECT_EQ(pdf.stran(), 1);
    EXPECT_TRUE(pdf.obsahuje(u"cz in cash receipt"_s));
    EXPECT_TRUE(pdf.obsahuje(u"cz cash receipt from date: 1. 4. 2026"_s));
    EXPECT_TRUE(pdf.obsahuje(u"cz received from:"_s));
    const auto castka = pdf.prvni(u"1 234,00 Kč"_s);
    ASSERT_TRUE(castka);
    // The amount is right-aligned: its last word must end within 1.5 points of x = 565.
    EXPECT_NEAR(castka->x2, kOkraj + 535, 1.5);
    EXPECT_TRUE(pdf.obsahuje(u"===jedentisícdvěstětřicetčtyři==="_s));
    EXPECT_FALSE(pdf.obsahuje(u"cz VAT %"_s));
    EXPECT_FALSE(pdf.obsahuje(u"CZ99999999"_s));
    // Exactly one company ID label, the own company's, since the partner has no ID here.
    EXPECT_EQ(pdf.najit(u"cz company ID:"_s).size(), 1);
    EXPECT_TRUE(pdf.obsahuje(u"Úhrada faktury F1"_s));
    EXPECT_TRUE(pdf.qpdf_check());
}

TEST_F(PokladniDokladPdf, EnglishReceiptWithVatLinesSumsThemAndWritesEnglishWords) {
    auto d = doklad(Tpokladni_doklad_smer::vydajovy, u"en"_s);
    d->moje_firma.DIC = u"CZ12345678"_s;
    d->partnerova_firma.IC = u"87654321"_s;
    d->partnerova_firma.DIC = u"CZ87654321"_s;
    // Two VAT lines: 99,99 + 21,01 = 121,00 at 21 % and 100 + 12 = 112 at 12 %, so the expected
    // total is 233,00, also checked in English words.
    d->Pridat_DPH(Money::fromUnits(21), *Money::zTextu(u"99,99"), *Money::zTextu(u"21,01"));
    d->Pridat_DPH(Money::fromUnits(12), Money::fromUnits(100), Money::fromUnits(12));
    // Set on the company context rather than the receipt; the VAT payer text checked below is
    // expected with it set.
    t.kontext.moje_firma.platce_DPH = true;
    const Pdf pdf = vykreslit(*d);
    EXPECT_TRUE(pdf.cesta().endsWith(u"/ex cash receipts/vydajovy_pokladni_doklad_PD2026001.pdf"_s));
    EXPECT_TRUE(pdf.obsahuje(u"ex cash receipt"_s));
    EXPECT_TRUE(pdf.obsahuje(u"issued to:"_s));
    EXPECT_TRUE(pdf.obsahuje(u"VAT payer"_s));
    EXPECT_TRUE(pdf.obsahuje(u"233,00 Kč"_s));
    EXPECT_TRUE(pdf.obsahuje(u"===two hundred thirty-three==="_s)) << pdf.text().toStdString();
    EXPECT_TRUE(pdf.obsahuje(u"21 99,99 21,01"_s));
    EXPECT_TRUE(pdf.obsahuje(u"12 100,00 12,00"_s));
    // Own company's values align at the wider of the two labels.
    const auto ic = pdf.prvni(u"12345678"_s);
    const auto dic = pdf.prvni(u"CZ12345678"_s);
    ASSERT_TRUE(ic && dic);
    EXPECT_NEAR(ic->x1, dic->x1, 0.01);
    // Signature lines: the label ends 10 points before the dots.
    const auto vydal = pdf.prvni(u"issued by:"_s);
    // A run of 80 dots reads back as one word. Two such signature lines are expected, and the
    // first is measured against the issued-by label.
    const auto tecky = pdf.najit(QString(80, u'.'));
    ASSERT_TRUE(vydal);
    ASSERT_EQ(tecky.size(), 2);
    EXPECT_NEAR(tecky[0].x1 - vydal->x2, 10, 1.5);
}

} // namespace
