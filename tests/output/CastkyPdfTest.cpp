#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/CastkyDokladu.h"
#include "model/TextCastky.h"
#include "output/PdfFaktury.h"
#include "output/SouboryPDF.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

// The numbers the papers print: the VAT summary, the amount due and the QR amount are the document's one
// total, worked out by hand from the VAT act's formulas (VAT in a price = price × p / (100 + p)).

namespace {

class CastkyPdf : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_firmu(t, data.cesta());
        t.kontext.nastaveni.zobrazit_QR_kod = true;
    }

    // Draws the invoice; returns the PDF's text and the QR payment text.
    std::pair<Pdf, QString> vykreslit(const Pfaktura& f) {
        t.kontext.faktury.push_back(f);
        const QString soubor = data.cesta() + f->cislo + u".pdf"_s;
        Tvysledek_vykresleni v;
        {
            QPdfWriter pdf(soubor);
            v = Vykreslit_fakturu(pdf, Pripravit_podklady_faktury(t.kontext, *f, false));
        }
        return {Pdf(soubor), v.text_QR};
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
};

TEST_F(CastkyPdf, SummaryAmountDueAndQrAmountAreTheDocumentTotal) {
    struct Pripad {
        const char16_t* cislo;
        std::vector<std::tuple<double, const char16_t*, const char16_t*, Ttyp_ceny>> polozky; // qty, price, rate
        int zaokrouhleni;                                                                     // 0: none
        std::vector<const char16_t*> radky;                                                   // printed lines
        const char16_t* AM;
    };
    const Pripad pripady[] = {
        // 1 000 000,10 + 21 % rounded to 1 210 000; VAT 1 210 000 × 21 / 121 = 210 000 (the coefficient gave
        // 210 056).
        {u"M1",
         {{1, u"1000000,10", u"21", Ttyp_ceny::bez_dane}},
         1,
         {u"21 1 000 000,00 210 000,00 1 210 000,00 Kč", u"Zaokrouhlení 21 -0,10 -0,12"},
         u"1210000"},
        // 3 × 6 816,051 + 21 % = 24 742,26513: due 24 742,27 everywhere; VAT 24 742,27 × 21 / 121 = 4 294,1128.
        {u"M2",
         {{3, u"6816,051", u"21", Ttyp_ceny::bez_dane}},
         0,
         {u"21 20 448,16 4 294,11 24 742,27 Kč"},
         u"24742.27"},
        // 1 000 taxed and 1 000 reverse charge at 21 %: VAT only on the first.
        {u"M3",
         {{1, u"1000", u"21", Ttyp_ceny::bez_dane}, {1, u"1000", u"21", Ttyp_ceny::jen_zaklad}},
         1,
         {u"21 2 000,00 210,00 2 210,00 Kč"},
         u"2210"},
        // 112,0448 + 121,0242 = 233,069, due 233,07; the missing haléř of the rates goes to 12 % (larger
        // remainder), so the printed rates add up to the total: 112,05 × 12 / 112 = 12,005357.
        {u"M4",
         {{1, u"100,04", u"12", Ttyp_ceny::bez_dane}, {1, u"100,02", u"21", Ttyp_ceny::bez_dane}},
         0,
         {u"12 100,04 12,01 112,05 Kč", u"21 100,02 21,00 121,02 Kč", u"cz total 200,06 33,01 233,07 Kč"},
         u"233.07"},
        // 1 234,40 with VAT rounded to 1 234: VAT 1 234 × 21 / 121 = 214,165289; base 1 019,83 against the
        // unrounded 1 234,40 − 214,2347 = 1 020,1653.
        {u"M5",
         {{1, u"1234,4", u"21", Ttyp_ceny::s_dani}},
         1,
         {u"21 1 019,83 214,17 1 234,00 Kč", u"Zaokrouhlení 21 -0,34 -0,40"},
         u"1234"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(QString::fromUtf16(p.cislo).toStdString());
        auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, QString::fromUtf16(p.cislo));
        f->zaokrouhleni = p.zaokrouhleni ? Money::fromUnits(p.zaokrouhleni) : Money::fromRaw(100);
        for (const auto& [pocet, cena, sazba, typ] : p.polozky)
            pridat_polozku(*f, u"Položka"_s, pocet, QString::fromUtf16(cena), QString::fromUtf16(sazba), typ);
        const auto [pdf, qr] = vykreslit(f);
        for (const char16_t* radek : p.radky)
            EXPECT_TRUE(pdf.obsahuje(QString::fromUtf16(radek))) << QString::fromUtf16(radek).toStdString() << "\n"
                                                                 << pdf.text().toStdString();
        const QString celkem = Formatovat_castku_s_menou(Cena_dokladu(*f), t.CZK.get());
        EXPECT_TRUE(pdf.obsahuje(celkem)) << celkem.toStdString();
        EXPECT_TRUE(qr.contains(u"*AM:"_s + QString::fromUtf16(p.AM) + u"*"_s)) << qr.toStdString();
    }
}

TEST_F(CastkyPdf, QuantitiesArePrintedInFull) {
    // 0,333333 kg × 1 000,00 = 333,333, printed 333,33: the quantity beside it is not cut to 0,3333.
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"Q7"_s);
    pridat_polozku(*f, u"Sýr"_s, 0, u"1000"_s);
    f->polozky[0].pocet = Precist_cislo(u"0,333333");
    f->polozky[0].jednotka = u"kg"_s;
    pridat_polozku(*f, u"Chléb"_s, 2, u"35"_s);
    const auto [pdf, qr] = vykreslit(f);
    EXPECT_TRUE(pdf.obsahuje(u"0,333333 kg 1 000,00 333,33"_s)) << pdf.text().toStdString();
}

TEST_F(CastkyPdf, CrownRowOfAForeignInvoiceAddsUp) {
    // 100,01 € at 21 % (VAT 21,0021 → price 121,01; VAT 121,01 × 21 / 121 = 21,001736 → 21,00, base 100,01).
    // At 25,5 Kč: base 2 550,255 → 2 550,26, VAT 535,50, and the price is their sum 3 085,76.
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"E9"_s);
    f->mena = t.EUR;
    pridat_polozku(*f, u"Kniha"_s, 1, u"100,01"_s, u"21"_s);
    const auto [pdf, qr] = vykreslit(f);
    EXPECT_TRUE(pdf.obsahuje(u"21 100,01 21,00 121,01 €"_s)) << pdf.text().toStdString();
    EXPECT_TRUE(pdf.obsahuje(u"(Kč) 2 550,26 535,50 3 085,76 Kč"_s)) << pdf.text().toStdString();
}

TEST_F(CastkyPdf, ReceiptWordsFollowTheDigits) {
    struct Pripad {
        const char* castka;
        const char16_t* cislice;
        const char16_t* slova;
    } const pripady[] = {
        {"99.9999", u"100,00 Kč", u"===sto==="},
        {"-0.5", u"-0,50 Kč", u"======"},
        {"-1.995", u"-2,00 Kč", u"===mínusdva==="},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        Tpokladni_doklad d;
        d.smer = Tpokladni_doklad_smer::prijmovy;
        d.cislo = u"PD"_s + QString::number(++i);
        d.jazyk = u"cs"_s;
        d.mena = t.CZK;
        d.castka = *Money::zTextu(QString::fromLatin1(p.castka), u'.');
        QString otevreno;
        ASSERT_TRUE(Vytvorit_PDF_pokladniho_dokladu(t.kontext, uzivatel, d, [&](const QString& c) { otevreno = c; }));
        const Pdf pdf(otevreno);
        EXPECT_TRUE(pdf.obsahuje(QString::fromUtf16(p.cislice))) << pdf.text().toStdString();
        EXPECT_TRUE(pdf.obsahuje(QString::fromUtf16(p.slova))) << pdf.text().toStdString();
    }
}

} // namespace
