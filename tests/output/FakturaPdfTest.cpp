/*
 * Renders invoices and delivery notes to PDF through the program's own output path, then inspects
 * the result through the Pdf helper: text and its position in points, page counts, rasterised
 * pixels, decoded QR codes and embedded fonts. The fixture prepares a test company in a temporary
 * folder. It adds each invoice to the context before rendering and reopens the file at the path
 * the program assigns. Positions are compared in layout coordinates, which are page coordinates
 * less the kOkraj margin, within kTolerance points unless a test states its own slack.
 */
#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/PdfFaktury.h"
#include "output/Platno.h"
#include "output/QRKod.h"
#include "output/SouboryPDF.h"
#include "storage/ReferencniData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Layout coordinates are 30 points in from the page's top-left corner.
constexpr double kOkraj = 30;
// Slack in points allowed when a found text's position is compared with the layout.
constexpr double kTolerance = 1.5;

// Each test renders into its own temporary company folder prepared by pripravit_firmu.
class FakturaPdf : public ::testing::Test {
protected:
    void SetUp() override { pripravit_firmu(t, data.cesta()); }

    Pdf vykreslit(const Pfaktura& f, bool dodaci_list = false) {
        // Vytvorit_PDF is given only the number, so the invoice is added to the context first.
        t.kontext.faktury.push_back(f);
        EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, f->cislo, true, false, dodaci_list));
        // Reopens the file at the path the program assigns to a delivery note or to an outgoing
        // invoice.
        return Pdf(dodaci_list ? Cesta_dodaciho_listu(t.kontext, f->cislo)
                               : Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, f->cislo));
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
};

// Top of the found text, measured from the layout's top edge, so the first line of a page sits
// near 0.
double y_rozvrzeni(const Nalez& n) {
    return n.y1 - kOkraj;
}

// A payer's cancellation carries the standard tax-document title and a non-payer's the
// cancellation title. Either way the title ends at 535, sits at the top and names the cancelled
// invoice.
TEST_F(FakturaPdf, TitleOfCancellationDependsOnSuppliersVatStatus) {
    struct Pripad {
        bool platce;
        QString titul;
        QString jiny;
    };
    const Pripad pripady[] = {{true, u"cz standard invoice VAT payer"_s, u"cz cancellation"_s},
                              {false, u"cz cancellation"_s, u"cz standard invoice VAT payer"_s}};
    int i = 0;
    for (const Pripad& p : pripady) {
        // The cast reaches the storno field, which the base invoice pointer does not have.
        auto f = std::dynamic_pointer_cast<Tstorno>(
            nova_faktura(t, Ttyp_dokladu::storno, p.platce, u"S2026"_s + QString::number(++i)));
        f->storno = u"F20260007"_s;
        pridat_polozku(*f, u"Vrácení"_s, 1, u"-1000"_s);
        const Pdf pdf = vykreslit(f);
        // prvni gives the first match, or nothing when the text is absent.
        const auto titul = pdf.prvni(p.titul);
        ASSERT_TRUE(titul) << p.titul.toStdString();
        EXPECT_NEAR(titul->x2, kOkraj + 535, kTolerance);
        EXPECT_NEAR(y_rozvrzeni(*titul), 0, 3);
        EXPECT_FALSE(pdf.obsahuje(p.jiny));
        EXPECT_TRUE(pdf.obsahuje(u"cz cancelled invoice ID: F20260007"_s));
        // The file must also pass the structural check.
        EXPECT_TRUE(pdf.qpdf_check());
    }
}

// With the company ID cleared, the tax ID takes its line: level with the supplier's company-ID
// line, under a label in the customer column at 268.
TEST_F(FakturaPdf, CustomerWithTaxIdOnlyPrintsItOnTheFirstIdentificationLine) {
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F1"_s);
    f->odberatel.IC.clear();
    f->odberatel.DIC = u"SK2020202020"_s;
    pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
    const Pdf pdf = vykreslit(f);
    const auto nazev = pdf.prvni(u"Odběratel a.s."_s);
    const auto dic = pdf.prvni(u"SK2020202020"_s);
    const auto obec = pdf.prvni(u"602 00, Brno"_s);
    ASSERT_TRUE(nazev && dic && obec);
    // The cleared company ID must not appear anywhere.
    EXPECT_FALSE(pdf.obsahuje(u"87654321"_s));
    // yc is the bottom of the address; the tax-ID line sits 10 below it, where the company ID would be.
    const auto ic_dodavatele = pdf.prvni(u"cz company ID:"_s);
    ASSERT_TRUE(ic_dodavatele);
    EXPECT_NEAR(dic->y1, ic_dodavatele->y1, kTolerance); // both at the address bottom + 10 (same address height)
    const auto dic_popisek = pdf.najit(u"cz tax ID:"_s);
    ASSERT_EQ(dic_popisek.size(), 1);
    EXPECT_NEAR(dic_popisek[0].x1, kOkraj + 268, kTolerance);
    // Dates start 30 below the last identification line (its y + 25 + 5).
    const auto datum = pdf.prvni(u"cz invoice date:"_s);
    ASSERT_TRUE(datum);
    EXPECT_NEAR(datum->y1 - dic->y1, 30, kTolerance);
}

// A customer in the supplier's country gets no country line and no bank name. A foreign customer
// gets both countries and a bank-name line at the left margin.
TEST_F(FakturaPdf, SameCountryHasNoCountryLineNorBankNameAndForeignCustomerHasBoth) {
    auto domaci = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F2"_s);
    pridat_polozku(*domaci, u"Služba"_s, 1, u"100"_s);
    const Pdf a = vykreslit(domaci);
    EXPECT_FALSE(a.obsahuje(u"Česká"_s));
    EXPECT_FALSE(a.obsahuje(u"cz bank name:"_s));
    EXPECT_FALSE(a.obsahuje(u"spořitelna"_s));

    auto zahranicni = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F3"_s);
    zahranicni->odberatel.zeme = u"Slovenská republika"_s;
    pridat_polozku(*zahranicni, u"Služba"_s, 1, u"100"_s);
    const Pdf b = vykreslit(zahranicni);
    EXPECT_TRUE(b.obsahuje(u"Česká republika"_s));
    EXPECT_TRUE(b.obsahuje(u"Slovenská republika"_s));
    const auto banka = b.prvni(u"cz bank name: Česká spořitelna, a.s."_s);
    ASSERT_TRUE(banka);
    EXPECT_NEAR(banka->x1, kOkraj, kTolerance);
}

// In English and with a foreign customer, the payment note names the constant symbol only when KS
// is set; F5, which has no KS, names the variable symbol alone.
TEST_F(FakturaPdf, EnglishInvoiceToGermanCustomerPrintsForeignPaymentNoteWithConstant) {
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"F4"_s);
    f->jazyk = u"en"_s;
    f->odberatel.zeme = u"Německo"_s;
    f->odberatel.IC.clear();
    f->odberatel.DIC = u"DE123456789"_s;
    f->KS = u"0308"_s;
    f->BIC = u"GIBACZPX"_s;
    pridat_polozku(*f, u"Consulting"_s, 2, u"1000"_s);
    const Pdf pdf = vykreslit(f);
    EXPECT_TRUE(pdf.obsahuje(u"Please quote the variable or constant symbol with your payment."_s));
    EXPECT_TRUE(pdf.obsahuje(u"Germany"_s));
    EXPECT_TRUE(pdf.obsahuje(u"Czechia"_s));
    // The date is written in the English form.
    EXPECT_TRUE(pdf.obsahuje(u"March 5, 2026"_s));
    EXPECT_TRUE(pdf.obsahuje(u"IBAN: CZ6508000000192000145399"_s));
    EXPECT_TRUE(pdf.obsahuje(u"BIC: GIBACZPX"_s));
    EXPECT_TRUE(pdf.obsahuje(u"constant symbol: 0308"_s));
    // The label column is as wide as the widest label, so the values line up.
    const auto ucet = pdf.prvni(u"19-2000145399/0800"_s);
    const auto iban = pdf.prvni(u"CZ6508000000192000145399"_s);
    ASSERT_TRUE(ucet && iban);
    // Checked to 0.01 point because both values start at the same computed column.
    EXPECT_NEAR(ucet->x1, iban->x1, 0.01);
    // The English page has no Czech registration footer.
    EXPECT_FALSE(pdf.obsahuje(u"cz"_s));

    auto bez_ks = nova_faktura(t, Ttyp_dokladu::bezna, true, u"F5"_s);
    bez_ks->jazyk = u"en"_s;
    bez_ks->odberatel.zeme = u"Německo"_s;
    pridat_polozku(*bez_ks, u"Consulting"_s, 2, u"1000"_s);
    EXPECT_TRUE(vykreslit(bez_ks).obsahuje(u"Please quote the variable symbol with your payment."_s));
}

// A cancellation's delivery note with 80 items spans at least two pages. It leaves out every
// price, payment, closing-text, QR and registration element that the invoice would print.
TEST_F(FakturaPdf, DeliveryNoteLeavesOutPaymentDueDateClosingTextsQrAndFooterText) {
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    t.kontext.nastaveni.udaj_o_registraci = u"Zapsáno v obchodním rejstříku"_s;
    auto f = std::dynamic_pointer_cast<Tstorno>(nova_faktura(t, Ttyp_dokladu::storno, true, u"DL1"_s));
    f->storno = u"F9"_s;
    f->poznamka_pred_polozkami = u"Poznámka před položkami"_s;
    f->poznamka_na_konci = u"Poznámka na konci"_s;
    f->odberatel.zeme = u"Slovenská republika"_s;
    for (int i = 0; i < 80; ++i)
        pridat_polozku(*f, u"Zboží číslo "_s + QString::number(i), 3, u"10"_s);
    const Pdf dl = vykreslit(f, true);
    ASSERT_GE(dl.stran(), 2);
    EXPECT_TRUE(dl.obsahuje(u"cz delivery note"_s));
    // DL1 appears once per page: in the heading on page one and as the number alone on each
    // continuation page.
    EXPECT_EQ(dl.najit(u"cz to the invoice DL1"_s).size(), 1); // continuation pages: the number alone
    EXPECT_EQ(dl.najit(u"DL1"_s).size(), dl.stran());
    for (const char16_t* chybi :
         {u"cz due date", u"cz form of payment", u"cz account number", u"cz bank name", u"Poznámka před",
          u"Poznámka na konci", u"cz cancelled invoice ID", u"Zapsáno", u"cz price", u"cz unit price"})
        EXPECT_FALSE(dl.obsahuje(QString::fromUtf16(chybi))) << QString::fromUtf16(chybi).toStdString();
    EXPECT_TRUE(dl.obsahuje(u"cz invoice date:"_s));
    EXPECT_TRUE(dl.obsahuje(u"cz page 1/"_s + QString::number(dl.stran())));
    // The last page carries no QR code.
    EXPECT_EQ(dl.zbarimg(dl.stran()), QString());
    // Without prices a payer's note shows the quantity in black with its right end at 535.
    const auto radek = dl.prvni(u"Zboží číslo 0"_s);
    ASSERT_TRUE(radek);
    int mnozstvi = 0;
    // Counts every "3" on page one that is level with the first row; only the quantity column
    // should hold one.
    for (const Slovo& s : dl.slova()) {
        if (s.strana == 1 && s.text == u"3"_s && std::abs(s.y1 - radek->y1) < 0.5) {
            EXPECT_NEAR(s.x2, kOkraj + 535, kTolerance);
            ++mnozstvi;
        }
    }
    EXPECT_EQ(mnozstvi, 1);
    // The description column is 460 wide: a long one wraps before the quantity.
    EXPECT_LT(radek->x2, kOkraj + 460);
}

// The page text appears only when there is more than one page. It is then on every page,
// right-aligned at 535 and 770 below the top.
TEST_F(FakturaPdf, FooterLineAndPageTextFollowThePageCount) {
    auto jedna = nova_faktura(t, Ttyp_dokladu::bezna, false, u"P1"_s);
    pridat_polozku(*jedna, u"Služba"_s, 1, u"100"_s);
    const Pdf a = vykreslit(jedna);
    EXPECT_EQ(a.stran(), 1);
    EXPECT_FALSE(a.obsahuje(u"cz page"_s));

    auto dve = nova_faktura(t, Ttyp_dokladu::bezna, false, u"P2"_s);
    for (int i = 0; i < 60; ++i)
        pridat_polozku(*dve, u"Položka "_s + QString::number(i), 1, u"100"_s);
    const Pdf b = vykreslit(dve);
    ASSERT_EQ(b.stran(), 2);
    for (int s = 1; s <= 2; ++s) {
        const auto strana = b.najit(u"cz page "_s + QString::number(s) + u"/2"_s);
        ASSERT_EQ(strana.size(), 1);
        EXPECT_EQ(strana[0].strana, s);
        EXPECT_NEAR(strana[0].x2, kOkraj + 535, kTolerance);
        EXPECT_NEAR(y_rozvrzeni(strana[0]), 770, 2);
    }
    EXPECT_TRUE(b.obsahuje(u"cz continued on next page"_s));

    // The issuer moves the footer up and names the user.
    t.kontext.nastaveni.zobrazit_jmeno_vystavitele = true;
    auto s_vystavitelem = nova_faktura(t, Ttyp_dokladu::bezna, false, u"P3"_s);
    pridat_polozku(*s_vystavitelem, u"Služba"_s, 1, u"100"_s);
    // The issuer's line takes the place the page text would have, at 770.
    const auto vystavil = Pdf(vykreslit(s_vystavitelem).cesta()).prvni(u"cz document issued by: Jana Nováková"_s);
    ASSERT_TRUE(vystavil);
    EXPECT_NEAR(y_rozvrzeni(*vystavil), 770, 2);
}

// Sizes are fitted inside 268 × 75, keeping the aspect, never enlarged and rounded to whole
// points. 1000 × 100 gives 268 × 26.8, so 27; 200 × 300 gives 50 × 75; 100 × 50 stays as it is;
// 3000 × 1000 gives 225 × 75.
TEST_F(FakturaPdf, WideLogoIsFittedFromItsOriginalSizeAndBottomAligned) {
    EXPECT_EQ(Prizpusobit_obrazek({1000, 100}, 268, 75), QSize(268, 27));
    EXPECT_EQ(Prizpusobit_obrazek({200, 300}, 268, 75), QSize(50, 75));
    EXPECT_EQ(Prizpusobit_obrazek({100, 50}, 268, 75), QSize(100, 50));
    EXPECT_EQ(Prizpusobit_obrazek({3000, 1000}, 268, 75), QSize(225, 75));
    EXPECT_EQ(Prizpusobit_obrazek({4000, 100}, 268, 75), QSize(268, 7)); // 6.7 from the original size
    // A solid red logo, so its drawn area can be found by colour.
    QImage logo(1000, 100, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    const QString slozka = Slozka_firmy(t.kontext);
    ASSERT_TRUE(logo.save(slozka + u"logo.png"_s));
    t.kontext.logo = slozka + u"logo.png"_s;
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"L1"_s);
    pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
    // At 144 dpi a point is two pixels.
    const QImage strana = vykreslit(f).rastr(1, 144);
    QRect cervena;
    // Rows 0 to 299 are the first 150 points, which cover the top band.
    for (int y = 0; y < 2 * 150; ++y) // the band above the parties
        for (int x = 0; x < strana.width(); ++x) {
            const QColor c = strana.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                cervena |= QRect(x, y, 1, 1);
        }
    // Twice the points at 144 dpi; a pixel of anti-aliasing at the edges is allowed.
    EXPECT_NEAR(cervena.left(), 2 * 30, 1);
    EXPECT_NEAR(cervena.right() + 1, 2 * (30 + 268), 1);
    // Bottom-aligned: a logo 27 high in the 75-high band starts 48 points below the band's top, at
    // 78.
    EXPECT_NEAR(cervena.top(), 2 * (30 + 75 - 27), 1);
    EXPECT_NEAR(cervena.bottom() + 1, 2 * (30 + 75), 1);

    // On a longer invoice the logo stays on the first page, clear of the continuation page's table header.
    auto dlouha = nova_faktura(t, Ttyp_dokladu::bezna, false, u"L2"_s);
    for (int i = 0; i < 60; ++i)
        pridat_polozku(*dlouha, u"Položka "_s + QString::number(i), 1, u"100"_s);
    const Pdf pdf = vykreslit(dlouha);
    ASSERT_EQ(pdf.stran(), 2);
    // Counts strongly red pixels; rendering at 36 dpi keeps the scan small.
    const auto cervenych = [](const QImage& obrazek) {
        int n = 0;
        for (int y = 0; y < obrazek.height(); ++y)
            for (int x = 0; x < obrazek.width(); ++x) {
                const QColor c = obrazek.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    };
    EXPECT_GT(cervenych(pdf.rastr(1, 36)), 0);
    EXPECT_EQ(cervenych(pdf.rastr(2, 36)), 0);
}

// Two euro rates print in ascending order, then the total 15 points below, then the crown row 15
// below that. The crown row is converted at 25.5 (300 → 7 650, 54 → 1 377, 354 → 9 027) and
// right-aligned at 535.
TEST_F(FakturaPdf, PayerInEurosListsRatesAscendingWithTotalAndCrownRow) {
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"E1"_s);
    f->mena = t.EUR;
    pridat_polozku(*f, u"Kniha"_s, 1, u"200"_s, u"21"_s);
    pridat_polozku(*f, u"Jídlo"_s, 1, u"100"_s, u"12"_s);
    const Pdf pdf = vykreslit(f);
    const auto r12 = pdf.prvni(u"12 100,00 12,00 112,00 €"_s);
    const auto r21 = pdf.prvni(u"21 200,00 42,00 242,00 €"_s);
    const auto celkem = pdf.prvni(u"cz total 300,00 54,00 354,00 €"_s);
    // 25,5 CZK per euro.
    const auto koruny = pdf.prvni(u"cz total (Kč) 7 650,00 1 377,00 9 027,00 Kč"_s);
    ASSERT_TRUE(r12 && r21 && celkem && koruny);
    EXPECT_LT(r12->y1, r21->y1);
    EXPECT_NEAR(r21->y1 + 15, celkem->y1, kTolerance);
    EXPECT_NEAR(celkem->y1 + 15, koruny->y1, kTolerance);
    EXPECT_NEAR(koruny->x2, kOkraj + 535, kTolerance);
    EXPECT_TRUE(pdf.obsahuje(u"354,00 €"_s));

    // A currency quoted per 100 units divides by the quoted amount.
    t.EUR->mnozstvi = 100;
    t.EUR->kurz = *Money::zTextu(u"2550");
    // The same invoice is rendered again under a new number and a new file.
    f->cislo = u"E2"_s;
    EXPECT_TRUE(vykreslit(f).obsahuje(u"cz total (Kč) 7 650,00 1 377,00 9 027,00 Kč"_s));

    // One rate: the row is labelled "(Kč)" alone.
    auto jedna = nova_faktura(t, Ttyp_dokladu::bezna, true, u"E3"_s);
    jedna->mena = t.EUR;
    pridat_polozku(*jedna, u"Kniha"_s, 1, u"200"_s, u"21"_s);
    // 200 × 25.5 = 5 100, 42 × 25.5 = 1 071, 242 × 25.5 = 6 171.
    EXPECT_TRUE(vykreslit(jedna).obsahuje(u"(Kč) 5 100,00 1 071,00 6 171,00 Kč"_s));
}

// The decoded QR text has AM 1210 (2 × 500 plus 21 %), and the '*' of the variable symbol is
// dropped because '*' separates the fields.
TEST_F(FakturaPdf, QrCodeDecodesToThePaymentTextAndFontsAreEmbedded) {
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"Q1"_s);
    f->VS = u"2026*0001"_s;
    f->KS = u"0308"_s;
    pridat_polozku(*f, u"Služba"_s, 2, u"500"_s);
    const Pdf pdf = vykreslit(f);
    EXPECT_EQ(pdf.zbarimg(1), u"SPD*1.0*ACC:CZ6508000000192000145399*AM:1210*CC:CZK*X-VS:20260001*X-KS:0308"_s);
    const QString fonty = pdf.pdffonts();
    EXPECT_TRUE(fonty.contains(u"OpenSans-Regular"_s) || fonty.contains(u"OpenSans "_s)) << fonty.toStdString();
    EXPECT_TRUE(fonty.contains(u"OpenSans-Semibold"_s)) << fonty.toStdString();
    // The first two lines of the font listing are its header. Every other non-empty line must
    // contain " yes ", which the test takes as the font being embedded.
    for (const QString& radek : fonty.split(u'\n').mid(2)) {
        if (!radek.trimmed().isEmpty()) {
            EXPECT_TRUE(radek.contains(u" yes "_s)) << radek.toStdString();
        }
    }
    EXPECT_TRUE(pdf.qpdf_check());
    // The code is 100 points square at (0, Q), drawn losslessly.
    const QString surovy = spustit(u"qpdf"_s, {u"--qdf"_s, u"--object-streams=disable"_s, pdf.cesta(), u"-"_s});
    // No JPEG-compressed image and no interpolation, so the code's modules keep sharp edges.
    EXPECT_FALSE(surovy.contains(u"DCTDecode"_s));
    EXPECT_FALSE(surovy.contains(u"/Interpolate true"_s));

    // Euro amount with cents keeps them, without trailing zeros.
    auto eur = nova_faktura(t, Ttyp_dokladu::bezna, false, u"Q2"_s);
    eur->mena = t.EUR;
    pridat_polozku(*eur, u"Služba"_s, 1, u"1234,5"_s);
    // The euro amount keeps its cents without a trailing zero, and there is no KS field when none
    // is set.
    EXPECT_EQ(vykreslit(eur).zbarimg(1), u"SPD*1.0*ACC:CZ6508000000192000145399*AM:1234.5*CC:EUR*X-VS:20260001"_s);
}

// The QR code needs a positive amount and an IBAN. The IBAN needs a known bank code and a BIC
// country that has IBAN check digits. The BIC and the variable symbol print in every case.
TEST_F(FakturaPdf, NoPaymentDataIsPrintedWhenItWouldBeWrong) {
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    struct Pripad {
        const char* nazev;
        QString BC;
        QString BIC;
        QString cena;
        bool qr;
        bool iban;
    };
    const Pripad pripady[] = {
        {"payable", u"0800"_s, u"GIBACZPX"_s, u"100"_s, true, true},
        {"cancellation to pay back", u"0800"_s, u"GIBACZPX"_s, u"-100"_s, false, true},
        {"zero", u"0800"_s, u"GIBACZPX"_s, u"0"_s, false, true},
        {"unknown bank", u"0999"_s, u"GIBACZPX"_s, u"100"_s, false, false},
        {"bank of a country without IBAN digits", u"1000"_s, u"ABCDDEFF"_s, u"100"_s, false, false},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"N"_s + QString::number(++i));
        f->BC = p.BC;
        f->BIC = p.BIC;
        pridat_polozku(*f, u"Služba"_s, 1, p.cena);
        const Pdf pdf = vykreslit(f);
        EXPECT_EQ(!pdf.zbarimg(1).isEmpty(), p.qr) << p.nazev;
        EXPECT_EQ(pdf.obsahuje(u"IBAN:"_s), p.iban) << p.nazev;
        EXPECT_TRUE(pdf.obsahuje(u"BIC: "_s + p.BIC)) << p.nazev;
        EXPECT_TRUE(pdf.obsahuje(u"cz variable symbol: 20260001"_s)) << p.nazev;
    }
    // Every '*' is removed from the account and from the variable and constant symbols; a constant
    // symbol of only '*' leaves an empty X-KS field.
    EXPECT_EQ(Text_QR_platby(u"CZ65*0800"_s, Money::fromUnits(5), u"CZK"_s, u"1*2"_s, u"*"_s),
              u"SPD*1.0*ACC:CZ650800*AM:5*CC:CZK*X-VS:12*X-KS:"_s);
}

// 27 + 4 × 37 + 25 = 200, hence six pages and five continuation notes.
TEST_F(FakturaPdf, TwoHundredItemsSpanThePredictedPagesWithoutCuttingARow) {
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"V1"_s);
    for (int i = 1; i <= 200; ++i)
        pridat_polozku(*f, u"Položka "_s + QString::number(i), 1, u"10"_s);
    const Pdf pdf = vykreslit(f);
    // Rows of 17.27 points: 27 below the page-one header, 37 on each further page, the last 25 on page six.
    ASSERT_EQ(pdf.stran(), 6);
    int na_prvni = 0;
    for (int i = 1; i <= 200; ++i) {
        const auto popis = pdf.najit(u"Položka "_s + QString::number(i));
        ASSERT_EQ(popis.size(), 1) << i;
        // No row may run past 742 in layout terms.
        EXPECT_LE(popis[0].y2, kOkraj + 742) << i;
        if (popis[0].strana == 1)
            ++na_prvni;
    }
    EXPECT_EQ(na_prvni, 27);
    // Each row prints 10,00 exactly once, since a quantity of 1 shows no unit-price column.
    EXPECT_EQ(pdf.najit(u"10,00"_s).size(), 200);
    EXPECT_EQ(pdf.najit(u"cz continued on next page"_s).size(), 5);
    const auto celkem = pdf.prvni(u"2 000,00 Kč"_s);
    ASSERT_TRUE(celkem);
    EXPECT_EQ(celkem->strana, 6);
}

// 700 repetitions of a word would fill several pages. The description is cut with an ellipsis
// instead, the invoice stays at two pages and no word passes 790.
TEST_F(FakturaPdf, OverlongDescriptionIsCutVisiblyAndNeverLoopsOverPages) {
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"V2"_s);
    QString dlouhy;
    for (int i = 0; i < 700; ++i)
        dlouhy += u"slovo "_s;
    pridat_polozku(*f, u"Krátká"_s, 1, u"10"_s);
    pridat_polozku(*f, dlouhy + u"konec"_s, 1, u"10"_s);
    const Pdf pdf = vykreslit(f);
    EXPECT_EQ(pdf.stran(), 2);
    EXPECT_TRUE(pdf.obsahuje(u"…"_s));
    for (const Slovo& s : pdf.slova())
        EXPECT_LE(s.y2, kOkraj + 790);
}

// Items of 3 500, −1 000 and −500: the lines print the positive sum, the 1 500 of deductions and
// their difference, each 26 below the one before.
TEST_F(FakturaPdf, FinalInvoiceDeductsAdvancesInTheThreeLineTotals) {
    auto zaloha = std::dynamic_pointer_cast<Tzalohova>(nova_faktura(t, Ttyp_dokladu::zalohova, false, u"Z1"_s));
    zaloha->bezna = u"F100"_s;
    t.kontext.faktury.push_back(zaloha);
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"F100"_s);
    pridat_polozku(*f, u"Práce"_s, 1, u"3500"_s);
    pridat_polozku(*f, u"Odpočet zálohy Z1"_s, 1, u"-1000"_s);
    pridat_polozku(*f, u"Odpočet zálohy Z2"_s, 1, u"-500"_s);
    const Pdf pdf = vykreslit(f);
    const auto k_uhrade = pdf.prvni(u"cz total to pay: 3 500,00 Kč"_s);
    const auto zaplaceno = pdf.prvni(u"cz paid in advance: 1 500,00 Kč"_s);
    const auto zbyva = pdf.prvni(u"cz left to pay: 2 000,00 Kč"_s);
    ASSERT_TRUE(k_uhrade && zaplaceno && zbyva);
    EXPECT_NEAR(zaplaceno->y1 - k_uhrade->y1, 26, kTolerance);
    EXPECT_NEAR(zbyva->y1 - zaplaceno->y1, 26, kTolerance);
}

TEST_F(FakturaPdf, RoundingRowsAndTotalsFollowTheRoundingUnit) {
    // Payer, one rate, 1234,40 rounded to whole crowns: -0,40; the base of 1 234 is 1 234 − 1 234 × 21 / 121 =
    // 1 019,83 against 1 020,17 before.
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"R1"_s);
    f->zaokrouhleni = Money::fromUnits(1);
    pridat_polozku(*f, u"Zboží"_s, 1, u"1234,4"_s, u"21"_s, Ttyp_ceny::s_dani);
    const Pdf a = vykreslit(f);
    EXPECT_TRUE(a.obsahuje(u"Zaokrouhlení 21 -0,34 -0,40"_s)) << a.text().toStdString();
    EXPECT_TRUE(a.obsahuje(u"1 234,00 Kč"_s));

    // A non-payer's negative total rounds away from zero like a positive one.
    auto storno = nova_faktura(t, Ttyp_dokladu::storno, false, u"R2"_s);
    // −12,70 rounds to −13,00, with a rounding row of −0,30.
    storno->zaokrouhleni = Money::fromUnits(1);
    pridat_polozku(*storno, u"Vrácení"_s, 1, u"-12,7"_s);
    const Pdf b = vykreslit(storno);
    EXPECT_TRUE(b.obsahuje(u"-13,00 Kč"_s)) << b.text().toStdString();
    EXPECT_TRUE(b.obsahuje(u"-0,30"_s));

    // One item of a non-payer without rounding: the row carries the total with its symbol, no totals line.
    auto jedna = nova_faktura(t, Ttyp_dokladu::bezna, false, u"R3"_s);
    pridat_polozku(*jedna, u"Služba"_s, 1, u"500"_s);
    const Pdf c = vykreslit(jedna);
    // Exactly one occurrence, because no separate totals line repeats the amount.
    EXPECT_EQ(c.najit(u"500,00 Kč"_s).size(), 1);
}

} // namespace

namespace {

// The identification block, the closing flags and the footer change with the supplier's status and
// the document type; three documents are checked in turn.
TEST_F(FakturaPdf, IdentificationClosingTextsAndFooterFollowTheDocumentType) {
    t.kontext.nastaveni.udaj_o_registraci = u"Zapsáno v živnostenském rejstříku"_s;
    // A non-payer supplier without a tax ID: no tax-ID or payer line, values at the company-ID label's width.
    auto bezna = nova_faktura(t, Ttyp_dokladu::bezna, false, u"T1"_s);
    pridat_polozku(*bezna, u"Služba"_s, 1, u"100"_s);
    const Pdf a = vykreslit(bezna);
    EXPECT_FALSE(a.obsahuje(u"cz non-VAT payer"_s));
    EXPECT_EQ(a.najit(u"cz tax ID:"_s).size(), 0);
    EXPECT_TRUE(a.obsahuje(u"cz standard invoice"_s));
    EXPECT_TRUE(a.obsahuje(u"Zapsáno v živnostenském rejstříku"_s)); // Czech footer, one page
    EXPECT_FALSE(a.obsahuje(u"cz time of supply:"_s));
    const auto popisek = a.prvni(u"cz company ID:"_s);
    const auto hodnota = a.prvni(u"12345678"_s);
    ASSERT_TRUE(popisek && hodnota);
    // The value keeps a clear gap after the label, not a single space that reads as running on.
    EXPECT_NEAR(hodnota->x1 - popisek->x2, Tplatno::kMezeraZaPopiskem, 0.5);

    // Proforma of a payer: its own title and "not a tax receipt" in the footer instead of the registration.
    auto proforma = nova_faktura(t, Ttyp_dokladu::proforma, true, u"T2"_s);
    pridat_polozku(*proforma, u"Služba"_s, 1, u"100"_s);
    const Pdf b = vykreslit(proforma);
    EXPECT_TRUE(b.obsahuje(u"cz proforma"_s));
    EXPECT_TRUE(b.obsahuje(u"cz this is not a tax receipt"_s));
    EXPECT_FALSE(b.obsahuje(u"Zapsáno"_s));
    EXPECT_TRUE(b.obsahuje(u"cz VAT payer"_s));
    EXPECT_TRUE(b.obsahuje(u"cz time of supply: 5. 3. 2026"_s));

    // A correction names the corrected invoice and wraps the reason beside its label.
    auto oprava = std::dynamic_pointer_cast<Topravny>(nova_faktura(t, Ttyp_dokladu::opravny_doklad, true, u"T3"_s));
    oprava->oprava = u"F20260003"_s;
    oprava->duvod_opravy = u"Chybná cena"_s;
    // A 0 % item of −100 and a base-only item of 100: the total is zero, yet each item still
    // raises its closing flag.
    pridat_polozku(*oprava, u"Sleva"_s, 1, u"-100"_s, u"0"_s);
    pridat_polozku(*oprava, u"Služba bez daně"_s, 1, u"100"_s, u"21"_s, Ttyp_ceny::jen_zaklad);
    const Pdf c = vykreslit(oprava);
    EXPECT_TRUE(c.obsahuje(u"cz correction of invoice"_s));
    const auto opraveno = c.prvni(u"cz corrected invoice ID: F20260003"_s);
    const auto duvod = c.prvni(u"cz reason for correction: Chybná cena"_s);
    ASSERT_TRUE(opraveno && duvod);
    EXPECT_NEAR(duvod->y1 - opraveno->y1, 30, kTolerance);
    // Closing flags of a payer: a 0 % item and a base-only item.
    const auto osvobozeni = c.prvni(u"cz tax exemption"_s);
    const auto prenesena = c.prvni(u"cz reverse charge procedure"_s);
    ASSERT_TRUE(osvobozeni && prenesena);
    // The reverse-charge flag is printed below the exemption.
    EXPECT_GT(prenesena->y1, osvobozeni->y1);
    // The total is zero: no VAT summary.
    EXPECT_FALSE(c.obsahuje(u"cz base"_s));
}

// Quantity 1 with no unit hides the quantity and unit-price columns and gives the description 310
// points. Quantity 2, or a unit, keeps the columns and leaves 200.
TEST_F(FakturaPdf, DescriptionWidensWhenNoQuantityIsShown) {
    struct Pripad {
        double pocet;
        QString jednotka;
        bool sloupec;
    };
    const Pripad pripady[] = {{1, QString(), false}, {2, QString(), true}, {1, u"h"_s, true}};
    int i = 0;
    for (const Pripad& p : pripady) {
        auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"M"_s + QString::number(++i));
        Tpolozka r;
        r.popis = u"Velmi dlouhý popis položky, který se do dvou set bodů nevejde, ale do tří set deseti ano"_s;
        r.pocet = p.pocet;
        r.jednotka = p.jednotka;
        r.cena = Money::fromUnits(10);
        r.DPH = Money::fromUnits(21);
        f->polozky.push_back(r);
        const Pdf pdf = vykreslit(f);
        EXPECT_EQ(pdf.obsahuje(u"cz quantity"_s), p.sloupec) << i;
        EXPECT_EQ(pdf.obsahuje(u"cz unit price"_s), p.sloupec) << i;
        // One line at width 310, two at 200.
        const auto zacatek = pdf.prvni(u"Velmi"_s);
        const auto konec = pdf.prvni(u"ano"_s);
        ASSERT_TRUE(zacatek && konec);
        // The first and last words share a line only when the columns are hidden.
        EXPECT_EQ(std::abs(konec->y1 - zacatek->y1) < 0.5, !p.sloupec) << i;
    }
}

} // namespace

namespace {

TEST_F(FakturaPdf, ClosingBlockThatDoesNotFitMovesTheTotalsToAPageOfTheirOwn) {
    // 27 rows fill page one to 726; the room kept for the QR code (100) does not fit below them.
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"C1"_s);
    for (int i = 1; i <= 27; ++i)
        pridat_polozku(*f, u"Položka "_s + QString::number(i), 1, u"10"_s);
    const Pdf pdf = vykreslit(f);
    ASSERT_EQ(pdf.stran(), 2);
    for (int i = 1; i <= 27; ++i)
        EXPECT_EQ(pdf.prvni(u"Položka "_s + QString::number(i))->strana, 1);
    EXPECT_EQ(pdf.prvni(u"cz continued on next page"_s)->strana, 1);
    // Page two repeats the table header and carries the total of 27 × 10 = 270 and the QR code.
    const auto hlavicky = pdf.najit(u"cz price"_s);
    ASSERT_EQ(hlavicky.size(), 2);
    EXPECT_EQ(hlavicky[1].strana, 2);
    const auto celkem = pdf.prvni(u"270,00 Kč"_s);
    ASSERT_TRUE(celkem);
    EXPECT_EQ(celkem->strana, 2);
    EXPECT_EQ(pdf.zbarimg(2), u"SPD*1.0*ACC:CZ6508000000192000145399*AM:270*CC:CZK*X-VS:20260001"_s);

    // A note before the items longer than page one is cut so that the table still starts on that page.
    auto poznamka = nova_faktura(t, Ttyp_dokladu::bezna, false, u"C2"_s);
    // Sixty lines of note, more than page one can hold.
    poznamka->poznamka_pred_polozkami = QStringList(60, u"Dlouhá poznámka před položkami."_s).join(u'\n');
    pridat_polozku(*poznamka, u"Jediná položka"_s, 1, u"10"_s);
    pridat_polozku(*poznamka, u"Druhá položka"_s, 1, u"10"_s);
    const Pdf b = vykreslit(poznamka);
    EXPECT_EQ(b.stran(), 2);
    EXPECT_EQ(b.prvni(u"Jediná položka"_s)->strana, 1);
    // The note is cut visibly above the table instead of running off the page.
    EXPECT_TRUE(b.obsahuje(u"…"_s));
    for (const Slovo& s : b.slova())
        EXPECT_LE(s.y2, kOkraj + 790);
}

} // namespace

namespace {

// Loads the language, country and bank files shipped in the program folder in place of the
// fixture's own, then prints a German invoice with them.
TEST(FakturaPdfSDodanymiDaty, ShippedLanguageCountryAndBankFilesPrintTheGermanInvoice) {
    TempData data;
    Firma_pro_test t;
    pripravit_firmu(t, data.cesta());
    Tkontext& k = t.kontext;
    k.jazyky.clear();
    k.banky.clear();
    // Each loader must report no error text.
    EXPECT_TRUE(nacist_jazyky(k.slozka_programu, k.jazyky).isEmpty());
    EXPECT_TRUE(nacist_zeme(k.slozka_programu, k.jazyky).isEmpty());
    EXPECT_TRUE(nacist_banky(k.slozka_programu, k.banky).isEmpty());
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, true, u"DE1"_s);
    f->jazyk = u"de"_s;
    f->odberatel.zeme = u"Německo"_s;
    pridat_polozku(*f, u"Beratung"_s, 1, u"100"_s);
    k.faktury.push_back(f);
    ScriptedUzivatel uzivatel;
    ASSERT_TRUE(Vytvorit_PDF(k, uzivatel, f->cislo, true, false, false));
    const Pdf pdf(Cesta_PDF_faktury(k, Tsmer::odchozi, f->cislo));
    EXPECT_TRUE(pdf.obsahuje(u"Rechnung - Steuerbeleg"_s));
    EXPECT_TRUE(pdf.obsahuje(u"Fälligkeitsdatum:"_s));
    EXPECT_TRUE(pdf.obsahuje(u"Deutschland"_s));
    EXPECT_TRUE(pdf.obsahuje(u"Tschechien"_s) || pdf.obsahuje(u"Tschechische Republik"_s));
    EXPECT_TRUE(pdf.obsahuje(u"(variable symbol)."_s));
    EXPECT_TRUE(pdf.obsahuje(u"Česká spořitelna, a.s."_s));
}

} // namespace

namespace {

// A 600 × 150 signature is fitted into 300 × 75 and placed right of the QR code, below the closing
// text.
TEST_F(FakturaPdf, SignatureSitsRightOfTheQrCodeBelowTheClosingTexts) {
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    QImage podpis(600, 150, QImage::Format_RGB32);
    podpis.fill(QColor(0, 200, 0));
    t.kontext.podpis = data.cesta() + u"signature.png"_s;
    ASSERT_TRUE(podpis.save(t.kontext.podpis));
    auto f = nova_faktura(t, Ttyp_dokladu::bezna, false, u"S1"_s);
    f->poznamka_na_konci = u"Děkujeme."_s;
    pridat_polozku(*f, u"Služba"_s, 1, u"100"_s);
    t.kontext.faktury.push_back(f);
    const QString soubor = data.cesta() + u"s1.pdf"_s;
    Tvysledek_vykresleni v;
    {
        // The writer goes out of scope before the file is opened for reading.
        QPdfWriter pdf(soubor);
        v = Vykreslit_fakturu(pdf, Pripravit_podklady_faktury(t.kontext, *f, false));
    }
    EXPECT_EQ(v.stran, 1);
    EXPECT_EQ(v.text_QR, u"SPD*1.0*ACC:CZ6508000000192000145399*AM:100*CC:CZK*X-VS:20260001"_s);
    const Pdf pdf(soubor);
    const auto poznamka = pdf.prvni(u"Děkujeme."_s);
    ASSERT_TRUE(poznamka);
    // Q, the QR code's top in layout terms, must lie below the closing note.
    EXPECT_GT(v.Q, y_rozvrzeni(*poznamka) + 9);
    // At 72 dpi a pixel is one point, so the green box reads directly in points.
    const QImage strana = pdf.rastr(1, 72);
    QRect zelena;
    for (int y = 0; y < strana.height(); ++y)
        for (int x = 0; x < strana.width(); ++x) {
            const QColor c = strana.pixelColor(x, y);
            if (c.green() > 150 && c.red() < 60 && c.blue() < 60)
                zelena |= QRect(x, y, 1, 1);
        }
    // Fitted from 600 × 150 into 300 × 75, right edge at 535, bottom at Q + 75.
    EXPECT_NEAR(zelena.right() + 1, 30 + 535, 1);
    EXPECT_NEAR(zelena.width(), 300, 1);
    EXPECT_NEAR(zelena.height(), 75, 1);
    EXPECT_NEAR(zelena.top(), 30 + v.Q, 1);
}

} // namespace
