/*
 * Drives the invoice page's widgets by keyboard and mouse and checks what reaches the editor
 * state, the labels and the saved files. It covers partner lookup, item rows with their keys and
 * drag handle, the growing description box, suggestions, date and amount parsing, and field hints.
 * Later tests attach workers that talk to local HTTP servers standing for ARES, the VAT register
 * and the bank's rate list. They check that the page keeps running meanwhile and shows only
 * answers that still fit the current partner or date. One test covers TDialog_poznamka's line
 * limit. Widgets are found by object name, and psat focuses its target before typing.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "ServerARES.h"
#include "TempData.h"
#include "TestStrankyFaktury.h"
#include "TestovaciServer.h"

#include "dialogs/DialogPoznamka.h"
#include "model/KurzDokladu.h"
#include "output/Pisma.h"
#include "storage/Cesty.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "workflow/Aplikace.h"
#include "workflow/KontrolaPlatcu.h"
#include "workflow/KurzyMen.h"
#include "workflow/NacitaniARES.h"
#include "workflow/SpravaFiremProgramu.h"
#include "workflow/pages/PoleData.h"
#include "workflow/pages/StrankaFaktura.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>
#include <httplib.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class StrankaFaktura : public TestStrankyFaktury {
protected:
    // Finds a child by object name; a missing widget fails the test, reports its name and returns
    // null.
    template <typename T> T* w(const QString& jmeno) const {
        T* nalez = stranka->findChild<T*>(jmeno);
        EXPECT_NE(nalez, nullptr) << jmeno.toStdString();
        return nalez;
    }

    QWidget* fokus() const { return QApplication::focusWidget(); }

    // Focuses first, so the widget gets the keys with the focus where a user's would be.
    void psat(QWidget* kam, const QString& text) {
        kam->setFocus();
        QTest::keyClicks(kam, text);
    }
};

TEST_F(StrankaFaktura, TypesAnInvoiceThroughTheWidgetsAndSavesIt) {
    auto* ulozit = w<QPushButton>(u"ulozit"_s);
    // A new, empty invoice can't be saved yet, and printing, which saves first, stays disabled as
    // well.
    EXPECT_FALSE(ulozit->isEnabled());
    EXPECT_TRUE(w<QPushButton>(u"ulozit_a_odeslat"_s)->isHidden());
    // Printing saves first, so it waits for a document that can be saved.
    EXPECT_FALSE(w<QPushButton>(u"ulozit_a_vytisknout"_s)->isHidden());
    EXPECT_FALSE(w<QPushButton>(u"ulozit_a_vytisknout"_s)->isEnabled());

    // The partner: typing offers the known ones, Enter takes the highlighted one.
    auto* partner = w<QLineEdit>(u"partner"_s);
    // "odb" matches the one known partner. Enter takes it, empties the field, hides the offer list
    // and shows the partner's data.
    psat(partner, u"odb"_s);
    auto* nabidka = w<QListWidget>(u"nabidka_partneru"_s);
    ASSERT_EQ(nabidka->count(), 1);
    EXPECT_TRUE(nabidka->isVisible());
    QTest::keyClick(partner, Qt::Key_Return);
    EXPECT_TRUE(partner->text().isEmpty());
    EXPECT_FALSE(nabidka->isVisible());
    EXPECT_TRUE(w<QLabel>(u"partner_udaje"_s)->text().contains(u"Odběratel a.s."_s));

    // First row: description, Enter jumps to the unit price, Enter there opens the next row.
    psat(w<QPlainTextEdit>(u"popis_0"_s), u"Konzultace"_s);
    // Enter in a description jumps to that row's unit price; Enter in a unit price opens the next
    // row and focuses its description.
    QTest::keyClick(fokus(), Qt::Key_Return);
    ASSERT_EQ(fokus(), w<QLineEdit>(u"jednotkova_cena_0"_s));
    QTest::keyClicks(fokus(), u"1500"_s);
    QTest::keyClick(fokus(), Qt::Key_Return);
    ASSERT_EQ(fokus(), w<QPlainTextEdit>(u"popis_1"_s));

    QTest::keyClicks(fokus(), u"Kniha"_s);
    // Ctrl+Right moves from the description to the quantity box of the same row.
    QTest::keyClick(fokus(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(fokus(), w<QDoubleSpinBox>(u"pocet_1"_s));
    w<QDoubleSpinBox>(u"pocet_1"_s)->selectAll();
    QTest::keyClicks(fokus(), u"3"_s);
    QTest::keyClick(fokus(), Qt::Key_Return);
    ASSERT_EQ(fokus(), w<QLineEdit>(u"jednotkova_cena_1"_s));
    QTest::keyClicks(fokus(), u"299"_s);
    w<QComboBox>(u"DPH_1"_s)->setCurrentText(u"12"_s);

    // A third row with Ctrl+Space, then Ctrl+Up moves it above the book.
    QTest::keyClick(fokus(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(fokus(), w<QPlainTextEdit>(u"popis_2"_s));
    QTest::keyClicks(fokus(), u"Doprava"_s);
    QTest::keyClick(fokus(), Qt::Key_Return);
    QTest::keyClicks(fokus(), u"150"_s);
    // Ctrl+Up swaps Doprava with the row above, and the focus follows to row 1's price.
    QTest::keyClick(fokus(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(fokus(), w<QLineEdit>(u"jednotkova_cena_1"_s));
    EXPECT_EQ(w<QPlainTextEdit>(u"popis_1"_s)->toPlainText(), u"Doprava"_s);
    EXPECT_EQ(w<QPlainTextEdit>(u"popis_2"_s)->toPlainText(), u"Kniha"_s);

    // After the move, row 2 is the book: 3 × 299 = 897, plus 12 % makes 1 004,64.
    EXPECT_EQ(w<QLabel>(u"cena_2"_s)->text(), u"1 004,64"_s);
    EXPECT_EQ(w<QLabel>(u"cena_celkem"_s)->text(), u"3 001,00 Kč"_s);
    EXPECT_EQ(w<QLabel>(u"zaklad_celkem"_s)->text().isEmpty(), false);

    ASSERT_TRUE(ulozit->isEnabled());
    const QString cislo = w<QLineEdit>(u"cislo"_s)->text();
    // A clean save shows no messages and writes both the invoice file and its PDF into the
    // outgoing folder. The save button then disables, and the partner's and the recent invoice
    // lists each show the new invoice.
    QTest::mouseClick(ulozit, Qt::LeftButton);
    EXPECT_TRUE(u.zpravy().isEmpty()) << u.posledni_text().toStdString();
    const QString slozka = cesty::slozka_faktur(k.slozka_firmy, Tsmer::odchozi);
    EXPECT_TRUE(QFileInfo::exists(slozka + cesty::jmeno_faktury(cislo)));
    EXPECT_TRUE(QFileInfo::exists(slozka + cesty::jmeno_pdf_faktury(cislo)));
    EXPECT_FALSE(ulozit->isEnabled());
    ASSERT_EQ(k.faktury.size(), 1u);
    EXPECT_EQ(k.faktury.front()->polozky.size(), 3u);
    EXPECT_EQ(w<QListWidget>(u"faktury_partnera"_s)->count(), 1);
    EXPECT_EQ(w<QListWidget>(u"posledni_faktury"_s)->count(), 1);
}

TEST_F(StrankaFaktura, RowButtonsFollowTheNumberOfRows) {
    auto* odebrat0 = w<QPushButton>(u"odebrat_0"_s);
    // With a single row, its remove button is hidden; adding a row shows both remove buttons.
    EXPECT_TRUE(odebrat0->isHidden());
    QTest::mouseClick(w<QPushButton>(u"pridat_polozku"_s), Qt::LeftButton);
    EXPECT_EQ(fokus(), w<QPlainTextEdit>(u"popis_1"_s));
    EXPECT_FALSE(odebrat0->isHidden());
    EXPECT_FALSE(w<QPushButton>(u"odebrat_1"_s)->isHidden());
    QTest::keyClicks(fokus(), u"druha"_s);
    // Removing row 0 moves the second row's text into row 0's widgets.
    QTest::mouseClick(odebrat0, Qt::LeftButton);
    ASSERT_EQ(stranka->editor().stav().polozky.size(), 1u);
    EXPECT_EQ(w<QPlainTextEdit>(u"popis_0"_s)->toPlainText(), u"druha"_s);
}

TEST_F(StrankaFaktura, DraggingTheHandleMovesTheRow) {
    // Two added rows make three, described "0", "1" and "2".
    for (int i = 0; i < 2; ++i)
        stranka->editor().Pridat_polozku();
    for (int i = 0; i < 3; ++i)
        stranka->editor().Nastavit_polozku(i, Tpole_polozky::popis, QString::number(i));
    auto* uchop = w<QLabel>(u"uchop_2"_s);
    // Every event goes to the handle, as in a real drag the pressed widget keeps getting the
    // moves. The point is 5 px in from the target's left edge at its mid-height, mapped into the
    // handle's coordinates.
    auto poslat = [&](QEvent::Type typ, QWidget* cil, Qt::MouseButtons tlacitka) {
        const QPointF bod = uchop->mapFromGlobal(cil->mapToGlobal(QPointF(5, cil->height() / 2.0)));
        QMouseEvent e(typ, bod, uchop->mapToGlobal(bod), Qt::LeftButton, tlacitka, Qt::NoModifier);
        QApplication::sendEvent(uchop, &e);
    };
    poslat(QEvent::MouseButtonPress, uchop, Qt::LeftButton);
    poslat(QEvent::MouseMove, w<QPlainTextEdit>(u"popis_0"_s), Qt::LeftButton);
    // Dropping row 2 on row 0 gives the order 2, 0, 1.
    poslat(QEvent::MouseButtonRelease, w<QPlainTextEdit>(u"popis_0"_s), Qt::NoButton);
    const auto& p = stranka->editor().stav().polozky;
    EXPECT_EQ(p[0].popis, u"2"_s);
    EXPECT_EQ(p[1].popis, u"0"_s);
    EXPECT_EQ(p[2].popis, u"1"_s);
}

TEST_F(StrankaFaktura, DuePeriodFieldRefusesThreeDays) {
    auto* doba = w<QSpinBox>(u"doba_splatnosti"_s);
    doba->setValue(3);
    // The field refuses 3, and the editor state holds 4 instead.
    EXPECT_EQ(stranka->editor().stav().doba_splatnosti, 4);
}

TEST_F(StrankaFaktura, PartnerSearchIgnoresDiacriticsAndCase) {
    auto firma = std::make_shared<Tfirma>();
    firma->ID = u"Drevo_Plus"_s;
    firma->nazev = u"Dřevo Plus s.r.o."_s;
    firma->IC = u"11223344"_s;
    auto partner = std::make_shared<Tpartner>();
    partner->ID = firma->ID;
    partner->firma = firma;
    k.partneri.push_back(partner);
    auto* pole = w<QLineEdit>(u"partner"_s);
    // Upper-case "DRE" without diacritics still finds Dřevo Plus.
    psat(pole, u"DRE"_s);
    auto* nabidka = w<QListWidget>(u"nabidka_partneru"_s);
    ASSERT_EQ(nabidka->count(), 1);
    EXPECT_TRUE(nabidka->item(0)->text().startsWith(u"Dřevo Plus"_s));
    QTest::keyClick(pole, Qt::Key_Return);
    EXPECT_EQ(stranka->editor().stav().partner, partner);
}

TEST_F(StrankaFaktura, DatesTypedTheCzechWayAreTaken) {
    auto* vystaveni = w<TPole_data>(u"datum_vystaveni"_s);
    // Both forms, with and without spaces, mean 1 February 2026 and come back written as
    // 2026-02-01. The date is reset to today after each try, so the next try must change it again.
    for (const QString& text : {u"1.2.2026"_s, u"1. 2. 2026"_s}) {
        vystaveni->pole()->setFocus();
        vystaveni->pole()->selectAll();
        QTest::keyClicks(vystaveni->pole(), text);
        QTest::keyClick(vystaveni->pole(), Qt::Key_Return);
        EXPECT_EQ(naDatum(stranka->editor().stav().datum_vystaveni), QDate(2026, 2, 1)) << text.toStdString();
        EXPECT_EQ(vystaveni->text(), u"2026-02-01"_s);
        stranka->editor().Nastavit_datum_vystaveni(dnes());
    }
    // What is no date stays as typed, marked, and the date does not change.
    vystaveni->pole()->selectAll();
    // 31.2.2026 is no date: the text stays, an error is set, and the state keeps today.
    QTest::keyClicks(vystaveni->pole(), u"31.2.2026"_s);
    QTest::keyClick(vystaveni->pole(), Qt::Key_Return);
    EXPECT_EQ(stranka->editor().stav().datum_vystaveni, dnes());
    EXPECT_EQ(vystaveni->text(), u"31.2.2026"_s);
    EXPECT_FALSE(vystaveni->chyba().isEmpty());
}

TEST_F(StrankaFaktura, DescriptionBoxGrowsWithItsLinesUpToAFew) {
    auto* popis = w<QPlainTextEdit>(u"popis_0"_s);
    const int jeden = popis->height();
    stranka->editor().Nastavit_polozku(0, Tpole_polozky::popis, u"a\nb\nc"_s);
    const int tri = popis->height();
    // Three lines make the box grow by nearly two line spacings, with 4 px of slack.
    EXPECT_GT(tri, jeden + 2 * popis->fontMetrics().lineSpacing() - 4);
    stranka->editor().Nastavit_polozku(0, Tpole_polozky::popis, u"1\n2\n3\n4\n5\n6\n7\n8"_s);
    const int osm = popis->height();
    EXPECT_GT(osm, tri);
    // Eight lines stay under one line plus four spacings, so the box stops growing and scrolls
    // instead.
    EXPECT_LT(osm, jeden + 4 * popis->fontMetrics().lineSpacing()) << "a few lines, then it scrolls";
    stranka->editor().Nastavit_polozku(0, Tpole_polozky::popis, u"jeden"_s);
    // Back to one line, the box returns to its first height.
    EXPECT_EQ(popis->height(), jeden);
}

TEST_F(StrankaFaktura, SuggestionListShowsItsEntriesWholeAndEscClosesIt) {
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->cislo = u"2401010001"_s;
    f->datum_vystaveni = zDatumu(QDate(2024, 1, 1));
    f->dodavatel = k.moje_firma;
    // Both items of the stored invoice start with "Pro", so typing "Pro" should suggest both, one
    // of them long enough to test that entries are not cut off.
    for (const QString& popis : {u"Programování webové aplikace pro evidenci zakázek a faktur"_s, u"Projekt"_s}) {
        Tpolozka p;
        p.popis = popis;
        p.pocet = 1;
        p.jednotka = u"hod"_s;
        p.cena = Money::fromUnits(1250);
        p.DPH = Money::fromUnits(21);
        f->polozky.push_back(p);
    }
    k.faktury.push_back(f);
    auto* popis = w<QPlainTextEdit>(u"popis_0"_s);
    psat(popis, u"Pro"_s);
    auto* navrhy = w<QListWidget>(u"navrhy_polozek"_s);
    // The list may appear only after events are processed, hence the retrying check with a
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(navrhy->isVisible(), 3000);
    ASSERT_EQ(navrhy->count(), 2);
    for (int i = 0; i < navrhy->count(); ++i) {
        const QRect r = navrhy->visualItemRect(navrhy->item(i));
        // Each entry's rectangle must lie inside the viewport and be at least as wide as its text.
        EXPECT_TRUE(navrhy->viewport()->rect().contains(r)) << "entry " << i << " lies whole inside the list";
        EXPECT_GE(r.width(), navrhy->fontMetrics().horizontalAdvance(navrhy->item(i)->text()));
    }
    QTest::keyClick(popis, Qt::Key_Escape);
    EXPECT_FALSE(navrhy->isVisible());
    EXPECT_EQ(fokus(), popis);
    EXPECT_EQ(popis->toPlainText(), u"Pro"_s) << "Esc only closed the list";
}

TEST_F(StrankaFaktura, FieldHintsFollowTheFormalAddress) {
    EXPECT_EQ(w<QLineEdit>(u"partner"_s)->placeholderText(), u"Zadej IČ nebo název."_s);
    // The rewrite turns the informal wording into the formal one, and Obnovit applies it to the
    // hints.
    u.nastavit_prepis([](const QString& t) {
        return QString(t).replace(u"Zadej"_s, u"Zadejte"_s).replace(u"Nezadáš-li"_s, u"Nezadáte-li"_s);
    });
    stranka->Obnovit();
    EXPECT_EQ(w<QLineEdit>(u"partner"_s)->placeholderText(), u"Zadejte IČ nebo název."_s);
    EXPECT_EQ(w<QLineEdit>(u"popis"_s)->placeholderText(), u"Nezadáte-li, bude to první položka."_s);
}

TEST_F(StrankaFaktura, AnAmountThatDoesNotParseIsMarkedAndStopsSaving) {
    stranka->editor().Vybrat_partnera(k.partneri.front());
    psat(w<QPlainTextEdit>(u"popis_0"_s), u"Prace"_s);
    auto* cena = w<QLineEdit>(u"jednotkova_cena_0"_s);
    // "12 korun" doesn't parse, so saving is disabled. The field's tooltip gives the reason, and
    // the save button carries the same tooltip.
    psat(cena, u"12 korun"_s);
    EXPECT_FALSE(w<QPushButton>(u"ulozit"_s)->isEnabled());
    EXPECT_FALSE(cena->toolTip().isEmpty());
    EXPECT_EQ(w<QPushButton>(u"ulozit"_s)->toolTip(), cena->toolTip());
    EXPECT_EQ(cena->text(), u"12 korun"_s) << "nothing typed is thrown away";
    cena->clear();
    // "12,50 CZK" parses; 15,13 is 12,50 × 1,21 = 15,125 rounded to two places.
    psat(cena, u"12,50 CZK"_s);
    EXPECT_TRUE(w<QPushButton>(u"ulozit"_s)->isEnabled());
    EXPECT_TRUE(cena->toolTip().isEmpty());
    EXPECT_EQ(w<QLabel>(u"cena_0"_s)->text(), u"15,13"_s);
}

TEST(DialogPoznamka, AcceptsAtMostFourLinesAfterTrimming) {
    ScriptedUzivatel u;
    TDialog_poznamka d(u);
    // Five lines are refused with one message in the Poznámka window.
    d.Nastavit(u"1\n2\n3\n4\n5"_s, QString());
    d.done(QDialog::Accepted);
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().text, u"Poznámka smí mít maximálně 4 řádky."_s);
    EXPECT_EQ(u.zpravy().front().nazev_okna, u"Poznámka"_s);

    // Leading and trailing blanks and empty lines are trimmed first. Four lines remain, no new
    // message appears, and the end note becomes "konec".
    d.Nastavit(u"  1\n2\n3\n4\n\n\n"_s, u"\n konec \n"_s);
    d.done(QDialog::Accepted);
    EXPECT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(d.pred_polozkami(), u"1\n2\n3\n4"_s);
    EXPECT_EQ(d.na_konci(), u"konec"_s);

    const struct {
        const char16_t* pred;
        const char16_t* konec;
        bool ok;
    } pripady[] = {{u"", u"", true},
                   {u"a\r\nb\r\nc\r\nd", u"", true},
                   {u"a\r\nb\r\nc\r\nd\r\ne", u"", false},
                   {u"", u"a\n\nb\nc\nd", false}};
    for (const auto& p : pripady) {
        QString pred = QString::fromUtf16(p.pred);
        QString konec = QString::fromUtf16(p.konec);
        EXPECT_EQ(TDialog_poznamka::Kontrola_textu(pred, konec), p.ok);
    }
}

} // namespace

TEST_F(StrankaFaktura, AddFromTheRegisterFillsTheCustomerWhileThePageKeepsRunning) {
    ServerARES server;
    server.subjekt(u"25596641"_s, ServerARES::soubor(u"subjekt_sro.json"_s));
    server.hledani(u"Inkoust & Pero"_s, ServerARES::soubor(u"hledani_sro.json"_s));
    // The ARES server answers after 300 ms, long enough to see the page in its busy state.
    server.zpozdeni(300);
    k.sluzby.ARES = server.adresa();
    TAplikace aplikace(k, u);
    // The workers the lookup needs, built on the fixture's partneri.
    Tslozka_firmy slozka(k, u, *partneri);
    Tsprava_firem_programu sprava(k, u, aplikace, *partneri, slozka);
    Tnacitani_ARES ares(k, u, *partneri, sprava);
    stranka->nastavit_nacitani(&ares);

    auto* partner = w<QLineEdit>(u"partner"_s);
    auto* udaje = w<QLabel>(u"partner_udaje"_s);
    auto* nacitani = w<QLabel>(u"nacitani_ARES"_s);
    psat(partner, u"Inkoust & Pero"_s);
    auto* tlacitko = w<QPushButton>(u"pridat_z_ARESu"_s);
    ASSERT_TRUE(tlacitko->isVisible());
    int tiky = 0;
    // A 5 ms timer counts ticks; ticks during the lookup show that the event loop kept running.
    QTimer casovac;
    QObject::connect(&casovac, &QTimer::timeout, &casovac, [&] { ++tiky; });
    casovac.start(5);
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    // Busy: the field is disabled and the address gives way to the busy label, while the page goes on.
    EXPECT_FALSE(partner->isEnabled());
    EXPECT_TRUE(nacitani->isVisible());
    EXPECT_FALSE(udaje->isVisible());
    // Waits until no lookup worker runs and the field is enabled again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ares.pracovnici().bezi() == 0 && partner->isEnabled(); }, 20000));
    EXPECT_GT(tiky, 0);
    EXPECT_TRUE(udaje->isVisible());
    EXPECT_FALSE(nacitani->isVisible());
    EXPECT_TRUE(udaje->text().contains(u"Inkoust & Pero s.r.o."_s)) << udaje->text().toStdString();
    EXPECT_TRUE(partner->text().isEmpty());
    ASSERT_TRUE(stranka->editor().stav().partner);
    // The new partner's firm gets its DIČ from the register's answer and is appended to k.firmy.
    EXPECT_EQ(stranka->editor().stav().partner->firma->DIC, u"CZ25596641"_s);
    EXPECT_EQ(k.firmy.back(), stranka->editor().stav().partner->firma);

    // Enter without an offer list does the same.
    server.zpozdeni(0);
    psat(partner, u"12345678"_s);
    // Registered after typing but before Enter, because Enter is when the lookup for 12345678 goes
    // out.
    server.subjekt(u"12345678"_s, ServerARES::soubor(u"subjekt_osvc.json"_s));
    QTest::keyClick(partner, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ares.pracovnici().bezi() == 0 && stranka->editor().stav().partner->firma->IC == u"12345678"_s; },
        20000));
    EXPECT_TRUE(udaje->text().contains(u"Jan Novák"_s));
}

namespace {

// The VAT register's SOAP service: 27074358 unreliable (answering after `zpozdeni` ms), everything else reliable.
struct RegistrDPH {
    // Delay in milliseconds for the 27074358 answer. It is atomic because the server thread reads
    // it while the test sets it.
    std::atomic_int zpozdeni{0};
    // Guards dotazy, which the server thread writes.
    std::mutex zamek;
    QStringList dotazy;
    TestovaciServer server{[this](httplib::Server& s) {
        s.Post("/dpr/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP",
               [this](const httplib::Request& r, httplib::Response& o) {
                   // Takes the text between <dic> and </dic> in the request body as the number
                   // asked about.
                   const auto od = r.body.find("<dic>");
                   const std::string dic = r.body.substr(od + 5, r.body.find("</dic>") - od - 5);
                   {
                       std::lock_guard z(zamek);
                       dotazy << QString::fromStdString(dic);
                   }
                   if (dic == "27074358")
                       server.cekat(zpozdeni);
                   // Answers ANO only for 27074358 and NE for every other number.
                   o.set_content("<Envelope><Body><StatusNespolehlivyPlatceResponse><status statusCode=\"0\"/>"
                                 "<statusPlatceDPH dic=\"" +
                                     dic + "\" nespolehlivyPlatce=\"" + (dic == "27074358" ? "ANO" : "NE") +
                                     "\"/></StatusNespolehlivyPlatceResponse></Body></Envelope>",
                                 "text/xml");
               });
    }};
};

// Copies the first partner's firm under a new ID, name and DIČ, sets its VAT-payer flag, and adds
// both the firm and the partner to the context.
std::shared_ptr<Tpartner> dalsi_partner(Tkontext& k, const QString& ID, const QString& DIC, bool platce) {
    auto firma = std::make_shared<Tfirma>(*k.partneri.front()->firma);
    firma->ID = ID;
    firma->nazev = ID;
    firma->DIC = DIC;
    firma->platce_DPH = platce;
    k.firmy.push_back(firma);
    auto p = std::make_shared<Tpartner>();
    p->ID = ID;
    p->firma = firma;
    k.partneri.push_back(p);
    return p;
}

} // namespace

TEST_F(StrankaFaktura, UnreliablePayerLabelFollowsOnlyThePartnerStillShown) {
    RegistrDPH registr;
    k.sluzby.DPH = registr.server.adresa();
    TKontrola_platcu kontrola(k, u);
    stranka->nastavit_kontrolu_platcu(&kontrola);
    auto* stitek = w<QLabel>(u"nespolehlivy_platce"_s);
    const auto spolehlivy = dalsi_partner(k, u"Spolehlivy"_s, u"CZ26168685"_s, true);
    const auto neplatce = dalsi_partner(k, u"Neplatce"_s, u"CZ11223344"_s, false);

    stranka->editor().Vybrat_partnera(k.partneri.front());
    // The label shows for the first partner, so its request must carry the one number the server
    // answers with ANO.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stitek->isVisible(); }, 10000));
    EXPECT_EQ(stitek->text(), u"Nespolehlivý\nplátce DPH!"_s);
    EXPECT_EQ(stitek->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Another partner hides the label at once; the late answer for the first one leaves it hidden.
    registr.zpozdeni = 400;
    stranka->editor().Vybrat_partnera(spolehlivy);
    EXPECT_FALSE(stitek->isVisible());
    stranka->editor().Vybrat_partnera(k.partneri.front());
    stranka->editor().Vybrat_partnera(spolehlivy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontrola.pracovnici().bezi() == 0; }, 10000));
    // A short extra wait lets a queued late result reach the page before the check.
    QTest::qWait(50);
    EXPECT_FALSE(stitek->isVisible());

    // A partner that is no VAT payer is not asked about.
    const qsizetype dotazu = registr.dotazy.size();
    // For a partner that is no VAT payer, no worker starts and the server gets no new request.
    stranka->editor().Vybrat_partnera(neplatce);
    EXPECT_EQ(kontrola.pracovnici().bezi(), 0);
    EXPECT_EQ(registr.dotazy.size(), dotazu);
    EXPECT_FALSE(stitek->isVisible());
    EXPECT_TRUE(u.zpravy().isEmpty());
}

TEST_F(StrankaFaktura, CrownRowWarningUntilTheRateOfTheTaxDateIsFetched) {
    // The bank answers any date with Friday's list.
    QStringList dotazy;
    std::mutex zamek;
    // Whatever date is asked, the bank returns the list headed 04.12.2026 with EUR at 25,125, and
    // each request target is recorded.
    TestovaciServer banka([&](httplib::Server& s) {
        s.Get("/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt",
              [&](const httplib::Request& r, httplib::Response& o) {
                  std::lock_guard z(zamek);
                  dotazy << QString::fromStdString(r.target);
                  o.set_content("04.12.2026 #235\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|25,125\n", "text/plain");
              });
    });
    k.sluzby.CNB = banka.adresa();
    TKurzy_men kurzy(k, u);
    // Today is fixed at 14 December 2026, so the tax date of 5 December lies in the past.
    kurzy.dnes = [] { return QDate(2026, 12, 14); };
    auto* upozorneni = w<QLabel>(u"upozorneni_kurzu"_s);
    stranka->editor().Nastavit_DUZP(zDatumu(QDate(2026, 12, 5)));
    stranka->editor().Nastavit_menu(u"EUR"_s);
    // No rate known at all: the row is left out, and the page says so.
    EXPECT_TRUE(upozorneni->isVisible());
    EXPECT_TRUE(upozorneni->text().contains(u"není znám, řádek (Kč) se na doklad nevytiskne"_s))
        << upozorneni->text().toStdString();
    // Today's rate known, the Saturday's not: it stands in, and the Saturday's list is fetched.
    k.mena(u"EUR"_s)->kurz = *Money::zTextu(u"24,9");
    // With the current rate set to 24,9, attaching the rates worker shows that rate in the warning
    // while the rate for the tax date is fetched. The warning then disappears.
    stranka->nastavit_kurzy(&kurzy);
    EXPECT_TRUE(upozorneni->text().contains(u"poslední známý kurz 24,9"_s)) << upozorneni->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !upozorneni->isVisible(); }, 10000));
    // Exactly one request was made, asking for 05.12.2026.
    EXPECT_EQ(dotazy, QStringList{u"/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/"
                                  "denni_kurz.txt?date=05.12.2026"_s});
    // The fetched rate is stored in the history for the tax date, while the currency's own rate
    // stays 24,9.
    EXPECT_EQ(Kurz_dokladu(k.historie_kurzu, k.mena(u"EUR"_s).get(), zDatumu(QDate(2026, 12, 5)))->kurz,
              *Money::zTextu(u"25,125"));
    EXPECT_EQ(k.mena(u"EUR"_s)->kurz, *Money::zTextu(u"24,9"));
}
