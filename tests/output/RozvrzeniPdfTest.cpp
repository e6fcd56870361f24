// Stress documents checked from what poppler reads back from the file: no text box lies over another one or
// over a picture, nothing but the footer lies below the footer line, every picture stays on its page, and the
// payment code decodes on the last page.
#include "PdfNastroje.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/QRKod.h"
#include "output/SouboryPDF.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Page geometry in points: a 30-point margin on an A4 page of 595 × 842.
constexpr double kOkraj = 30;
constexpr double kSirkaStrany = 595;
constexpr double kVyskaStrany = 842;
// Consecutive lines of a wrapped text touch exactly; poppler writes positions to a few decimals.
constexpr double kPresnost = 0.1;
// pdftohtml gives image positions in whole points.
constexpr double kPresnostObrazku = 1;

// Set as the registration text in SetUp; for documents other than proformas and delivery notes it
// is the expected footer text of every page.
const QString kRegistrace = u"Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl C, vložka 123"_s;

// Two boxes overlap only when both their x and y intersections exceed presnost, so touching boxes
// pass. Example: a spanning y 100–112 and b spanning 112–124 intersect by 112 − 112 = 0 in y,
// which is not above 0.1, so they do not overlap.
bool prekryvaji(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2,
                double presnost) {
    return std::min(ax2, bx2) - std::max(ax1, bx1) > presnost && std::min(ay2, by2) - std::max(ay1, by1) > presnost;
}

// Formats a word with its page and its box, to one decimal, for failure messages.
std::string popis_slova(const Slovo& s) {
    return QStringLiteral("'%1' p%2 (%3, %4)-(%5, %6)")
        .arg(s.text)
        .arg(s.strana)
        .arg(s.x1, 0, 'f', 1)
        .arg(s.y1, 0, 'f', 1)
        .arg(s.x2, 0, 'f', 1)
        .arg(s.y2, 0, 'f', 1)
        .toStdString();
}

// What the pages must show besides a clean layout.
struct Ocekavani {
    bool vystavitel = false;  // the footer line is higher
    bool dodaci_list = false; // which names no issuer below it
    QString paticka;          // the footer text of every page (before the page number)
    QString QR;               // the payment text on the last page; empty: no code anywhere
    int stran = 0;            // 0: any count
};

// Checks every page: no two words overlap, no word leaves the page, the words below the footer
// line are exactly the expected footer words, every picture stays on the page above the footer
// line and clear of text, and only the last page decodes to o.QR. The first ASSERT returns from
// this function at once when the file has no page.
void zkontrolovat_rozvrzeni(const Pdf& pdf, const Ocekavani& o) {
    ASSERT_GE(pdf.stran(), 1);
    if (o.stran > 0) {
        EXPECT_EQ(pdf.stran(), o.stran);
    }
    // The footer line's y, growing down the page: 30 + 765 = 795 normally, 30 + 753 = 783 when the
    // issuer is shown.
    const double cara = kOkraj + (o.vystavitel ? 753 : 765);
    const QList<Obrazek_na_strance> obrazky = pdf.obrazky();
    for (int strana = 1; strana <= pdf.stran(); ++strana) {
        // pdf.slova() holds the words of every page, so this page's words are picked out first.
        QList<Slovo> slova;
        for (const Slovo& s : pdf.slova())
            if (s.strana == strana)
                slova.append(s);
        // Each unordered pair is compared once, so the work grows with the square of a page's word
        // count.
        for (qsizetype i = 0; i < slova.size(); ++i)
            for (qsizetype j = i + 1; j < slova.size(); ++j) {
                const Slovo& a = slova[i];
                const Slovo& b = slova[j];
                EXPECT_FALSE(prekryvaji(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, kPresnost))
                    << popis_slova(a) << " overlaps " << popis_slova(b);
            }

        // Below the footer line only the footer: its text, the page number and the issuer.
        QStringList ocekavana_paticka;
        // The footer is compared word by word because the Pdf helper reads text back as separate
        // words.
        if (!o.paticka.isEmpty())
            ocekavana_paticka += o.paticka.split(u' ', Qt::SkipEmptyParts);
        // Only a document of more than one page is expected to carry a page number, e.g. 2/3 on
        // page 2 of 3.
        if (pdf.stran() > 1)
            ocekavana_paticka += {u"cz"_s, u"page"_s, QString::number(strana) + u'/' + QString::number(pdf.stran())};
        // The issuer line is expected in the footer when it is shown, except on a delivery note.
        if (o.vystavitel && !o.dodaci_list)
            ocekavana_paticka += {u"cz"_s, u"document"_s, u"issued"_s, u"by:"_s, u"Jana"_s, u"Nováková"_s};
        QStringList pod_carou;
        for (const Slovo& s : slova) {
            // Every word, footer included, must lie within the page to kPresnost.
            EXPECT_TRUE(s.x1 >= -kPresnost && s.x2 <= kSirkaStrany + kPresnost && s.y1 >= -kPresnost &&
                        s.y2 <= kVyskaStrany + kPresnost)
                << popis_slova(s) << " leaves the page";
            // A word whose bottom is at or above the line, within kPresnost, counts as body text.
            // Any other word must lie wholly below the line and is collected as a footer word.
            if (s.y2 <= cara + kPresnost)
                continue;
            EXPECT_GE(s.y1, cara) << popis_slova(s) << " crosses the footer line";
            pod_carou.append(s.text);
        }
        // Both lists are sorted so the comparison ignores word order. Duplicates still count, so a
        // footer word printed twice fails.
        std::sort(ocekavana_paticka.begin(), ocekavana_paticka.end());
        std::sort(pod_carou.begin(), pod_carou.end());
        EXPECT_EQ(pod_carou.join(u' ').toStdString(), ocekavana_paticka.join(u' ').toStdString())
            << "below the footer line of page " << strana;

        // Pictures use the coarser kPresnostObrazku because pdftohtml gives their positions in
        // whole points.
        for (const Obrazek_na_strance& b : obrazky) {
            if (b.strana != strana)
                continue;
            const std::string kde = QStringLiteral("picture p%1 (%2, %3)-(%4, %5)")
                                        .arg(b.strana)
                                        .arg(b.x1)
                                        .arg(b.y1)
                                        .arg(b.x2)
                                        .arg(b.y2)
                                        .toStdString();
            EXPECT_TRUE(b.x1 >= -kPresnostObrazku && b.x2 <= kSirkaStrany + kPresnostObrazku &&
                        b.y1 >= -kPresnostObrazku && b.y2 <= kVyskaStrany + kPresnostObrazku)
                << kde << " leaves the page";
            // A picture's bottom may reach the footer line but may not pass it by more than one
            // point.
            EXPECT_LE(b.y2, cara + kPresnostObrazku) << kde << " reaches below the footer line";
            for (const Slovo& s : slova)
                EXPECT_FALSE(prekryvaji(s.x1, s.y1, s.x2, s.y2, b.x1, b.y1, b.x2, b.y2, kPresnostObrazku))
                    << popis_slova(s) << " lies on " << kde;
        }

        // Pages before the last must decode to no text; the last must decode to o.QR, which is
        // empty when no code is expected anywhere.
        EXPECT_EQ(pdf.zbarimg(strana), strana == pdf.stran() ? o.QR : QString()) << "QR code on page " << strana;
    }
}

// One document of the table.
struct Dokument {
    // The label that SCOPED_TRACE shows when a document of the table fails.
    std::string nazev;
    Ttyp_dokladu typ = Ttyp_dokladu::bezna;
    bool platce = true;
    int radku = 1;
    QStringList sazby = {u"21"_s}; // VAT rates taken in turn by the rows
    bool zaokrouhlit = false;      // to whole crowns
    bool vystavitel = false;
    // Adds a closing note of 70 repeated lines.
    bool dlouha_poznamka = false;
    // For a correction document, a reason made of 90 repeated sentences.
    bool dlouhy_duvod = false;
    // Very long supplier and customer names and a long customer street.
    bool dlouha_jmena = false;
    bool prazdne_popisy = false;  // every third row has no description
    bool dlouhe_mnozstvi = false; // every third row a large quantity with a long unit beside a long description
    // Renders the delivery note instead of the invoice; then no footer text and no QR code are
    // expected.
    bool dodaci_list = false;
};

// Ten-thousandths of a crown.
using Desetitisiciny = long long;

// Formats an amount for the QR payment text: whole crowns, then a dot and the hellers without a
// trailing zero, or nothing when the hellers are zero. Parts below a heller are dropped. Example:
// 12 345 000 → 1234 and 5000 / 100 = 50 → 1234.5; 12 340 500 → 1234.05.
QString castka_QR(Desetitisiciny castka) {
    QString text = QString::number(castka / 10000);
    const long long haleru = castka % 10000 / 100;
    if (haleru != 0)
        text +=
            u'.' + (haleru % 10 == 0 ? QString::number(haleru / 10) : QString::number(haleru).rightJustified(2, u'0'));
    return text;
}

class RozvrzeniPdf : public ::testing::Test {
protected:
    // Turns on the QR code and fills the registration, e-mail and phone. It then writes a 600×150
    // signature and a 1000×100 logo as plain images into the data folder, so the documents have
    // pictures to place.
    void SetUp() override {
        pripravit_firmu(t, data.cesta());
        Tzaloha_nastaveni& n = t.kontext.nastaveni;
        n.zobrazit_QR_kod = true;
        n.udaj_o_registraci = kRegistrace;
        n.email = u"fakturace@kalamar.example"_s;
        n.telefon = u"+420 777 123 456"_s;
        QImage podpis(600, 150, QImage::Format_RGB32);
        podpis.fill(QColor(0, 200, 0));
        // The folder and the name are joined without a separator, so data.cesta() is expected to
        // end with one.
        t.kontext.podpis = data.cesta() + u"signature.png"_s;
        // An ASSERT in SetUp stops the test when the image cannot be saved.
        ASSERT_TRUE(podpis.save(t.kontext.podpis));
        QImage logo(1000, 100, QImage::Format_RGB32);
        logo.fill(QColor(200, 0, 0));
        t.kontext.logo = data.cesta() + u"logo.png"_s;
        ASSERT_TRUE(logo.save(t.kontext.logo));
    }

    // The invoice of a row of the table, with the payment text its code must carry.
    std::pair<Pfaktura, QString> faktura(const Dokument& d) {
        // Each call takes the next number, X1, X2, …, so invoices that vykreslit adds to the
        // context never share a number.
        auto f = nova_faktura(t, d.typ, d.platce, u"X"_s + QString::number(++cislo));
        if (d.zaokrouhlit)
            f->zaokrouhleni = Money::fromUnits(1);
        if (d.dlouha_jmena) {
            f->dodavatel.nazev = u"Kalamář, inkousty, psací potřeby a kancelářské vybavení pro celou střední Evropu, "
                                 u"společnost s ručením omezeným"_s;
            f->odberatel.nazev = u"Odběratel s nejdelším názvem, jaký obchodní rejstřík kdy zapsal: Sdružení "
                                 u"výrobců, dovozců a prodejců kancelářských potřeb Jihomoravského kraje, akciová "
                                 u"společnost"_s;
            f->odberatel.ulice = u"Náměstí Svobody a Nezávislosti Československé republiky"_s;
        }
        if (d.dlouha_poznamka)
            f->poznamka_na_konci =
                QStringList(70, u"Děkujeme za objednávku a těšíme se na další spolupráci."_s).join(u'\n');
        // Only correction documents have the referenced invoice and the reason fields.
        if (auto* o = dynamic_cast<Topravny*>(f.get())) {
            o->oprava = u"F20260001"_s;
            o->duvod_opravy = d.dlouhy_duvod
                                  ? QStringList(90, u"Dodatečná sleva za vadné zboží dodané v březnu."_s).join(u' ')
                                  : u"Sleva"_s;
        }
        // Expected bases per VAT rate and the running total, kept in ten-thousandths of a crown so
        // the QR amount is computed apart from the program.
        std::map<QString, Desetitisiciny> zaklady;
        Desetitisiciny celkem = 0;
        for (int i = 0; i < d.radku; ++i) {
            // Hundredths; with rounding to whole crowns a fraction to round.
            const int cena = 1000 + 100 * (i % 7) + (d.zaokrouhlit ? 37 : 0);
            // Rates are taken in turn; with 21, 12 and 0, row index 4 gets 12.
            const QString sazba = d.sazby[i % d.sazby.size()];
            // With prazdne_popisy set, rows 2, 5, 8, … have no description; the later search skips
            // exactly these.
            const QString popis = d.prazdne_popisy && i % 3 == 1 ? QString() : u"Položka "_s + QString::number(i + 1);
            const bool mnozstvi = d.dlouhe_mnozstvi && i % 3 == 0;
            pridat_polozku(*f,
                           mnozstvi ? popis + u" – balení kancelářského papíru A4 a obálek C5 pro hromadnou "
                                              u"korespondenci zákazníků"_s
                                    : popis,
                           mnozstvi ? 1234 : 1, QString::number(cena / 100) + u',' + QString::number(cena % 100),
                           sazba);
            // The long unit alternates with the parity of the row index, so both units appear
            // among the large-quantity rows 1, 4, 7, 10.
            if (mnozstvi)
                f->polozky.back().jednotka =
                    i % 2 ? u"balení po dvanácti kusech"_s : u"kartonů po čtyřiceti osmi baleních na europaletě"_s;
            // Hellers × 100 give ten-thousandths; 100LL keeps the product in long long for rows of
            // 1234 units.
            zaklady[sazba] += cena * 100LL * (mnozstvi ? 1234 : 1);
            celkem += cena * 100LL * (mnozstvi ? 1234 : 1);
        }
        // A payer adds VAT per rate on that rate's base, truncated to a ten-thousandth; a
        // non-payer's total is the bases alone.
        if (d.platce)
            for (const auto& [sazba, zaklad] : zaklady)
                celkem += zaklad * sazba.toLongLong() / 100;
        // Rounds half up to whole crowns: 2 333 700 leaves 3 700, which is below 5 000, so the
        // total becomes 2 330 000.
        if (d.zaokrouhlit) {
            const Desetitisiciny zbytek = celkem % 10000;
            celkem += zbytek >= 5000 ? 10000 - zbytek : -zbytek;
        }
        // Only the amount part changes between documents of the table.
        const QString QR =
            u"SPD*1.0*ACC:CZ6508000000192000145399*AM:"_s + castka_QR(celkem) + u"*CC:CZK*X-VS:20260001"_s;
        return {f, QR};
    }

    // Adds the invoice to the context first, since Vytvorit_PDF finds the invoice by number. Then
    // it opens the delivery note path or the outgoing invoice path.
    Pdf vykreslit(const Pfaktura& f, bool dodaci_list) {
        t.kontext.faktury.push_back(f);
        EXPECT_TRUE(Vytvorit_PDF(t.kontext, uzivatel, f->cislo, true, false, dodaci_list));
        return Pdf(dodaci_list ? Cesta_dodaciho_listu(t.kontext, f->cislo)
                               : Cesta_PDF_faktury(t.kontext, Tsmer::odchozi, f->cislo));
    }

    TempData data;
    Firma_pro_test t;
    ScriptedUzivatel uzivatel;
    int cislo = 0;
};

// Builds a table of documents that vary the row count, VAT rates, rounding, issuer, long texts,
// document type and delivery notes. It renders each one, checks its layout and checks that no
// content is lost.
TEST_F(RozvrzeniPdf, NothingIsDrawnOverAnythingElseAndTheQrCodeScans) {
    std::vector<Dokument> dokumenty;
    for (const bool platce : {true, false})
        for (const int radku : {15, 18, 29, 200}) {
            Dokument d;
            d.nazev = (platce ? "payer, " : "non-payer, ") + std::to_string(radku) + " rows";
            d.platce = platce;
            d.radku = radku;
            dokumenty.push_back(d);
        }
    // Around the rows that fill page one, so that rounding rows, the marker and the closing block meet its end.
    for (const int radku : {26, 28, 30, 31, 32, 33, 34}) {
        Dokument d;
        d.nazev = "rounding rows at three rates, " + std::to_string(radku) + " rows";
        d.radku = radku;
        d.sazby = {u"21"_s, u"12"_s, u"0"_s};
        d.zaokrouhlit = true;
        dokumenty.push_back(d);
    }
    for (const auto& [platce, radku] : {std::pair{true, 21}, {true, 40}, {false, 20}, {false, 23}}) {
        Dokument d;
        d.nazev =
            (platce ? "payer, issuer shown, " : "non-payer rounding, issuer shown, ") + std::to_string(radku) + " rows";
        d.platce = platce;
        d.radku = radku;
        // Rounding is used only for the non-payer documents here.
        d.zaokrouhlit = !platce;
        d.vystavitel = true;
        dokumenty.push_back(d);
    }
    for (const int radku : {1, 29}) {
        Dokument d;
        d.nazev = "long closing note, " + std::to_string(radku) + " rows";
        d.radku = radku;
        d.dlouha_poznamka = true;
        dokumenty.push_back(d);
    }
    for (const int radku : {1, 18}) {
        Dokument d;
        d.nazev = "long reason for correction and note, " + std::to_string(radku) + " rows";
        d.typ = Ttyp_dokladu::opravny_doklad;
        d.radku = radku;
        d.dlouhy_duvod = true;
        // The single-row correction has no closing note, so its long reason is the only text to
        // cut.
        d.dlouha_poznamka = radku > 1;
        dokumenty.push_back(d);
    }
    for (const auto& [platce, radku] : {std::pair{true, 18}, {false, 30}}) {
        Dokument d;
        d.nazev = (platce ? "payer, long names, issuer shown, " : "non-payer, long names, issuer shown, ") +
                  std::to_string(radku) + " rows";
        d.platce = platce;
        d.radku = radku;
        d.dlouha_jmena = true;
        d.vystavitel = true;
        dokumenty.push_back(d);
    }
    for (const auto& [platce, radku] : {std::pair{false, 17}, {false, 19}, {false, 20}, {true, 26}, {true, 29}}) {
        Dokument d;
        d.nazev = (platce ? "payer proforma, " : "non-payer proforma, ") + std::to_string(radku) + " rows";
        d.typ = Ttyp_dokladu::proforma;
        d.platce = platce;
        d.radku = radku;
        dokumenty.push_back(d);
    }
    for (const auto& [platce, radku] : {std::pair{true, 29}, {false, 40}}) {
        Dokument d;
        d.nazev = (platce ? "payer delivery note, issuer shown, " : "non-payer delivery note, issuer shown, ") +
                  std::to_string(radku) + " rows";
        d.platce = platce;
        d.radku = radku;
        d.zaokrouhlit = true;
        d.vystavitel = true;
        d.dodaci_list = true;
        dokumenty.push_back(d);
    }
    for (const bool platce : {true, false}) {
        Dokument d;
        d.nazev = platce ? "payer, long quantities" : "non-payer, long quantities";
        d.platce = platce;
        d.radku = 12;
        d.dlouhe_mnozstvi = true;
        dokumenty.push_back(d);
    }
    for (const bool platce : {true, false}) {
        Dokument d;
        d.nazev = platce ? "payer, empty descriptions" : "non-payer, empty descriptions";
        d.platce = platce;
        d.radku = 29;
        d.prazdne_popisy = true;
        dokumenty.push_back(d);
    }

    for (const Dokument& d : dokumenty) {
        SCOPED_TRACE(d.nazev);
        // The setting lives on the shared context, so it is set for each document before it is
        // rendered.
        t.kontext.nastaveni.zobrazit_jmeno_vystavitele = d.vystavitel;
        const auto [f, QR] = faktura(d);
        const Pdf pdf = vykreslit(f, d.dodaci_list);
        Ocekavani o;
        o.vystavitel = d.vystavitel;
        o.dodaci_list = d.dodaci_list;
        // Delivery notes keep an empty footer text and an empty QR text, so neither is expected.
        if (!d.dodaci_list) {
            // Proformas are expected to show the not-a-tax-receipt text in place of the
            // registration.
            o.paticka = d.typ == Ttyp_dokladu::proforma ? u"cz this is not a tax receipt"_s : kRegistrace;
            o.QR = QR;
        }
        zkontrolovat_rozvrzeni(pdf, o);

        // Everything is there: every described row once, every rounding row, the closing texts.
        for (int i = 0; i < d.radku; ++i) {
            if (!(d.prazdne_popisy && i % 3 == 1)) {
                // Exactly one match catches both a lost row and a row repeated across a page
                // break.
                EXPECT_EQ(pdf.najit(u"Položka "_s + QString::number(i + 1)).size(), 1) << i + 1;
            }
        }
        if (d.zaokrouhlit && !d.dodaci_list) {
            // A payer is expected to get one rounding row per VAT rate, a non-payer a single one.
            EXPECT_EQ(pdf.najit(u"Zaokrouhlení"_s).size(), d.platce ? d.sazby.size() : 1);
        }
        if (d.dlouha_poznamka) {
            EXPECT_TRUE(pdf.obsahuje(u"Děkujeme za objednávku"_s));
        }
        if (d.typ == Ttyp_dokladu::opravny_doklad) {
            EXPECT_TRUE(pdf.obsahuje(u"cz reason for correction: Dodatečná sleva"_s));
        }
        if (d.dlouha_poznamka || d.dlouhy_duvod) {
            EXPECT_TRUE(pdf.obsahuje(u"…"_s)); // cut visibly
        }
    }
}

// One receipt with very long names, a long street, a long purpose and a seven-digit amount must
// still fit on one page with a clean layout.
TEST_F(RozvrzeniPdf, CashReceiptKeepsItsColumns) {
    auto d = std::make_shared<Tpokladni_doklad>();
    d->smer = Tpokladni_doklad_smer::prijmovy;
    d->cislo = u"PD2026001"_s;
    d->jazyk = u"cs"_s;
    d->mena = t.CZK;
    d->datum_vystaveni = zDatumu(QDate(2026, 4, 1));
    d->moje_firma.nazev = u"Kalamář, inkousty, psací potřeby a kancelářské vybavení pro celou střední Evropu, "
                          u"společnost s ručením omezeným"_s;
    d->moje_firma.ulice = u"Náměstí Svobody a Nezávislosti Československé republiky a Slovenské republiky"_s;
    d->moje_firma.cislo_domovni = u"1234"_s;
    d->moje_firma.PSC = u"11000"_s;
    d->moje_firma.obec = u"Praha"_s;
    d->moje_firma.zeme = u"Česká republika"_s;
    d->moje_firma.IC = u"12345678"_s;
    d->moje_firma.DIC = u"CZ12345678"_s;
    d->partnerova_firma.nazev = u"Sdružení výrobců, dovozců a prodejců kancelářských potřeb Jihomoravského kraje, "
                                u"akciová společnost"_s;
    d->partnerova_firma.obec = u"Brno"_s;
    d->partnerova_firma.PSC = u"60200"_s;
    d->partnerova_firma.IC = u"87654321"_s;
    d->partnerova_firma.DIC = u"CZ87654321"_s;
    // Twelve repetitions joined by commas make the purpose far longer than its column.
    d->ucel_platby = QStringList(12, u"Úhrada faktur za dodávky kancelářských potřeb"_s).join(u", ");
    d->castka = *Money::zTextu(u"1234567,89");
    const Pdf pdf = [&] {
        QString otevreno;
        EXPECT_TRUE(Vytvorit_PDF_pokladniho_dokladu(t.kontext, uzivatel, *d, [&](const QString& c) { otevreno = c; }));
        return Pdf(otevreno);
    }();
    Ocekavani o;
    // The default footer text and QR text are empty, and a single page has no page number, so
    // nothing may lie below the footer line and no page may carry a code.
    o.stran = 1;
    zkontrolovat_rozvrzeni(pdf, o);
    // The own and the partner's name, the own street and the purpose are cut visibly.
    EXPECT_EQ(
        std::count_if(pdf.slova().begin(), pdf.slova().end(), [](const Slovo& s) { return s.text.endsWith(u"…"_s); }),
        4);
    // The PSC value 11000 is expected as 110 00, followed by a comma and the town.
    EXPECT_TRUE(pdf.obsahuje(u"110 00, Praha"_s));
    EXPECT_TRUE(pdf.obsahuje(u"602 00, Brno"_s));
    EXPECT_TRUE(pdf.obsahuje(u"1 234 567,89 Kč"_s));
    EXPECT_TRUE(pdf.obsahuje(u"Úhrada faktur za dodávky"_s));
}

} // namespace
