/*
 * Tests the document list, its filters and totals, the debounced price bounds, the partner list
 * and the picker of recent invoices. Helpers build invoices of one price issued on a fixed day,
 * turn them into list rows and read back the numbers of the visible rows in order. A list is given
 * the default filter for that day before its rows are set, so every test starts with the filter a
 * user would see on opening. The filter state objects are checked on their own, then their filters
 * are applied to lists to check which rows remain and in what order.
 */
#include "workflow/SeznamDokladu.h"
#include "workflow/FiltryDokladu.h"
#include "workflow/MezeCastek.h"
#include "workflow/PosledniFaktury.h"
#include "workflow/SeznamPartneru.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kal;
using namespace Qt::StringLiterals;

namespace {

// Fixed "today" so that the default date ranges, years and due dates in the tests do not depend on
// the clock.
const QDate kDnes(2026, 6, 15);

// Dereferences the parse result unchecked, so callers pass only text that parses.
Money kc(const char* text) {
    return *Money::zTextu(QString::fromUtf8(text));
}

// Builds a currency whose rate is quoted per `mnozstvi` units, e.g. 6,512 per 100 for forints.
std::shared_ptr<Tmena> mena(const QString& kod, const char* kurz, int mnozstvi = 1) {
    auto m = std::make_shared<Tmena>();
    m->kod = kod;
    m->zkratka = kod;
    m->kurz = kc(kurz);
    m->mnozstvi = mnozstvi;
    m->format = 3; // amount, space, symbol
    return m;
}

// A document of one item of `cena` (no VAT), issued on `vystaveno`.
Pfaktura doklad(const QString& cislo, const char* cena, QDate vystaveno = kDnes,
                Ttyp_dokladu typ = Ttyp_dokladu::bezna) {
    // Due date is the issue date plus 14 days, and the currency is always crowns at rate 1 unless
    // a test replaces it.
    Pfaktura f = Vytvorit_fakturu(typ);
    f->cislo = cislo;
    f->popis = u"Doklad "_s + cislo;
    f->odberatel.nazev = u"Odběratel "_s + cislo;
    f->datum_vystaveni = zDatumu(vystaveno);
    f->datum_splatnosti = zDatumu(vystaveno.addDays(14));
    f->mena = mena(u"CZK"_s, "1");
    f->cena = kc(cena);
    return f;
}

std::vector<Tradek_dokladu> radky(std::initializer_list<Pfaktura> faktury) {
    std::vector<Tradek_dokladu> v;
    for (const auto& f : faktury)
        v.push_back(Radek_dokladu(*f));
    return v;
}

// Reads only the visible rows, in display order, so comparisons check both the filter and the
// sort.
QStringList cisla(const Tseznam_dokladu& s) {
    QStringList v;
    for (int i = 0; i < s.pocet_viditelnych(); ++i)
        v << s.viditelny(i).cislo;
    return v;
}

// The default filter is set before the rows, so the rows are filtered as soon as they arrive.
Tseznam_dokladu seznam(std::initializer_list<Pfaktura> faktury) {
    Tseznam_dokladu s;
    s.filtrovat(Tfiltr_dokladu::vychozi(kDnes));
    s.nastavit_radky(radky(faktury));
    return s;
}

} // namespace

// Czech needs three forms: 1 takes the singular, 2 to 4 the second form, and 0 or 5 and up (22
// included) the genitive plural.
TEST(SeznamDokladu, TotalsLineUsesCzechPluralForms) {
    const struct {
        int pocet;
        const char* text;
    } pripady[] = {{0, "Celkem 0 faktur"},  {1, "Celkem 1 faktura"}, {2, "Celkem 2 faktury"},
                   {4, "Celkem 4 faktury"}, {5, "Celkem 5 faktur"},  {22, "Celkem 22 faktur"}};
    for (const auto& p : pripady)
        EXPECT_EQ(Text_poctu_faktur(p.pocet), QString::fromUtf8(p.text)) << p.pocet;
    EXPECT_EQ(Text_poctu_partneru(1), u"Celkem 1 partner"_s);
    EXPECT_EQ(Text_poctu_partneru(3), u"Celkem 3 partneři"_s);
    EXPECT_EQ(Text_poctu_partneru(5), u"Celkem 5 partnerů"_s);
}

// Counts of 1, 4 and 5 cover each plural form, and the price total must grow by 100 per document.
TEST(SeznamDokladu, TotalsCountOneFourAndFiveVisibleDocuments) {
    for (int n : {1, 4, 5}) {
        std::vector<Tradek_dokladu> v;
        for (int i = 0; i < n; ++i)
            v.push_back(Radek_dokladu(*doklad(QString::number(i + 1), "100")));
        Tseznam_dokladu s;
        s.filtrovat(Tfiltr_dokladu::vychozi(kDnes));
        s.nastavit_radky(std::move(v));
        EXPECT_EQ(s.soucty().pocet, n);
        EXPECT_EQ(s.soucty().cena, Money::fromUnits(100 * n));
    }
    EXPECT_EQ(Text_poctu_faktur(seznam({doklad(u"1"_s, "1")}).soucty().pocet), u"Celkem 1 faktura"_s);
}

// Foreign amounts are multiplied by rate / quantity: 100 EUR at 27,025 is 2702,5 and 1000 HUF at
// 6,512 per 100 is 65,12.
TEST(SeznamDokladu, OtherCurrenciesEnterTheTotalsConvertedToCrowns) {
    auto eur = doklad(u"E1"_s, "100");
    eur->mena = mena(u"EUR"_s, "27,025");
    eur->zaplacena = u"20260610"_s;
    eur->zaplacena_castka = kc("100");
    auto huf = doklad(u"H1"_s, "1000");
    huf->mena = mena(u"HUF"_s, "6,512", 100); // quoted per 100 forints
    auto czk = doklad(u"K1"_s, "10,5");
    auto bez_kurzu = doklad(u"X1"_s, "999");
    // A currency with a zero rate cannot be converted.
    bez_kurzu->mena = mena(u"USD"_s, "0");

    Tseznam_dokladu s = seznam({eur});
    EXPECT_EQ(s.soucty().cena, kc("2702,5"));
    // The paid amount of a foreign invoice is converted with the same rate as its price.
    EXPECT_EQ(s.soucty().zaplaceno, kc("2702,5"));

    s = seznam({eur, huf, czk, bez_kurzu});
    EXPECT_EQ(s.soucty().pocet, 4);
    EXPECT_EQ(s.soucty().cena, kc("2702,5") + kc("65,12") + kc("10,5"));
    // The zero-rate document counts among the four but its price is left out of the sum and
    // reported as not counted.
    EXPECT_EQ(s.soucty().nezapocteno, 1);
    // 0,01 × 27,025 = 0,27025, which at four decimals is a tie and goes to the even 0,2702.
    EXPECT_EQ(V_korunach(kc("0,01"), mena(u"EUR"_s, "27,025").get()), kc("0,2702")); // R4, ties to even
}

TEST(SeznamDokladu, PriceBoundsApplyAboveZeroAndTextThatIsNoNumberIsIgnored) {
    Tseznam_dokladu s = seznam({doklad(u"1"_s, "50"), doklad(u"2"_s, "500"), doklad(u"3"_s, "5000")});
    auto f = s.filtr();
    // Bounds are inclusive and read like amounts, so "1 000" keeps the 500 document and drops 50
    // and 5000.
    f.cena_od = Mez_castky(u"100"_s);
    f.cena_do = Mez_castky(u"1 000"_s);
    s.filtrovat(f);
    EXPECT_EQ(cisla(s), QStringList{u"2"_s});
    f.cena_od = Mez_castky(u"0"_s);
    f.cena_do = Mez_castky(u"abc"_s);
    // A zero bound and text that is no number both give no bound at all.
    EXPECT_FALSE(f.cena_od);
    EXPECT_FALSE(f.cena_do);
    s.filtrovat(f);
    EXPECT_EQ(s.pocet_viditelnych(), 3);
}

// Raising "from" above "to" moves "to" up at once, while lowering "to" below "from" waits, so
// typing "1", "10", "100" does not reset "from" at each keystroke.
TEST(SeznamDokladu, PriceFromAboveToIsCopiedAtOnceAndToBelowFromAfterTheDelay) {
    Tmeze_castek m;
    QSignalSpy zmeny(&m, &Tmeze_castek::zmeneno);
    m.nastavit_do(u"100"_s);
    EXPECT_TRUE(m.ceka());
    // Completes the pending delay at once instead of waiting on the timer.
    m.dokoncit();
    ASSERT_EQ(m.do_(), Money::fromUnits(100));

    // From 500 with to 100: to becomes 500 at once.
    m.nastavit_od(u"500"_s);
    EXPECT_EQ(m.do_text(), u"500"_s);
    EXPECT_EQ(m.od(), Money::fromUnits(500));
    EXPECT_EQ(m.do_(), Money::fromUnits(500));
    EXPECT_FALSE(m.ceka());

    // To 100 with from 500: nothing changes until the delay has passed, then from becomes 100.
    zmeny.clear();
    m.nastavit_do(u"1"_s);
    m.nastavit_do(u"10"_s);
    m.nastavit_do(u"100"_s);
    EXPECT_TRUE(m.ceka());
    EXPECT_EQ(m.od_text(), u"500"_s);
    EXPECT_EQ(m.do_(), Money::fromUnits(500));
    // While the change waits, neither bound moves and no change signal is emitted.
    EXPECT_EQ(zmeny.count(), 0);
    m.dokoncit();
    EXPECT_EQ(m.od_text(), u"100"_s);
    EXPECT_EQ(m.od(), Money::fromUnits(100));
    EXPECT_EQ(m.do_(), Money::fromUnits(100));
    // After the delay "from" follows "to" down, with a single change signal for all three
    // keystrokes.
    EXPECT_EQ(zmeny.count(), 1);
}

TEST(SeznamDokladu, PriceToWaitsTwoSecondsOnItsTimer) {
    Tmeze_castek m;
    m.nastavit_od(u"500"_s);
    m.nastavit_do(u"100"_s);
    QSignalSpy zmeny(&m, &Tmeze_castek::zmeneno);
    // Waits on the real timer with 2000 ms to spare beyond the delay.
    EXPECT_TRUE(zmeny.wait(Tmeze_castek::kOdkladMs + 2000));
    EXPECT_EQ(m.od_text(), u"100"_s);
}

TEST(SeznamDokladu, CtrlClickOnStornoShowsOnlyCancellationsAndAgainShowsAll) {
    Tfiltry_dokladu f(kDnes);
    // Ctrl+click with all types shown leaves only the clicked type; the same click again restores
    // every type.
    f.kliknout_na_typ(Ttyp_dokladu::storno, true);
    EXPECT_EQ(f.filtr().typy, bit_typu(Ttyp_dokladu::storno));
    f.kliknout_na_typ(Ttyp_dokladu::storno, true);
    EXPECT_EQ(f.filtr().typy, kVsechnyTypy);

    // Ctrl+click on an unchecked box leaves only it; on a checked one (not all checked) unchecks it.
    f.kliknout_na_typ(Ttyp_dokladu::bezna, false);
    EXPECT_FALSE(f.typ_zaskrtnut(Ttyp_dokladu::bezna));
    f.kliknout_na_typ(Ttyp_dokladu::bezna, true);
    EXPECT_EQ(f.filtr().typy, bit_typu(Ttyp_dokladu::bezna));
    // The plain click checks proforma, and the Ctrl+click on it (checked, not all checked)
    // unchecks only it, leaving the standard type.
    f.kliknout_na_typ(Ttyp_dokladu::proforma, false);
    f.kliknout_na_typ(Ttyp_dokladu::proforma, true);
    EXPECT_EQ(f.filtr().typy, bit_typu(Ttyp_dokladu::bezna));

    // Applying the storno-only filter to a list keeps the cancellation and hides the standard
    // invoice.
    Tseznam_dokladu s = seznam({doklad(u"1"_s, "1"), doklad(u"S1"_s, "-1", kDnes, Ttyp_dokladu::storno)});
    Tfiltry_dokladu g(kDnes);
    g.kliknout_na_typ(Ttyp_dokladu::storno, true);
    s.filtrovat(g.filtr());
    EXPECT_EQ(cisla(s), QStringList{u"S1"_s});
}

// The paid switch cycles all, paid only, unpaid only and back to all; its hint names the state the
// next click gives.
TEST(SeznamDokladu, PaidFilterStates) {
    auto nezaplacena = doklad(u"N"_s, "1");
    auto bez_data = doklad(u"J"_s, "1");
    // Marked paid with no date, so the paid-date range does not hide it.
    bez_data->zaplacena = u"1"_s;
    auto letos = doklad(u"L"_s, "1");
    letos->zaplacena = u"20260301"_s;
    auto loni = doklad(u"P"_s, "1");
    loni->zaplacena = u"20251231"_s;
    Tseznam_dokladu s = seznam({nezaplacena, bez_data, letos, loni});
    // Sorted by number so that the expected lists have a fixed order.
    s.seradit(Tsloupec_dokladu::cislo, true);

    Tfiltry_dokladu f(kDnes);
    EXPECT_EQ(f.napoveda_zaplaceno(), u"Zobrazí pouze zaplacené"_s);
    s.filtrovat(f.filtr());
    // Paid before 1 January is hidden in the all state ...
    EXPECT_EQ(cisla(s), (QStringList{u"J"_s, u"L"_s, u"N"_s}));
    f.kliknout_na_zaplaceno();
    EXPECT_EQ(f.napoveda_zaplaceno(), u"Zobrazí pouze nezaplacené"_s);
    s.filtrovat(f.filtr());
    // Paid only keeps the undated J and this year's L; unpaid only keeps N.
    EXPECT_EQ(cisla(s), (QStringList{u"J"_s, u"L"_s}));
    f.kliknout_na_zaplaceno();
    EXPECT_EQ(f.napoveda_zaplaceno(), u"Zobrazí zaplacené i nezaplacené"_s);
    s.filtrovat(f.filtr());
    EXPECT_EQ(cisla(s), QStringList{u"N"_s});
    f.kliknout_na_zaplaceno();
    EXPECT_EQ(f.filtr().zaplaceni, Tstav_zaplaceni::vse);

    // ... until paid-from is moved back.
    f.nastavit_od(Tfiltry_dokladu::Tpar_dat::zaplaceno, QDate(2025, 12, 1));
    s.filtrovat(f.filtr());
    EXPECT_EQ(cisla(s), (QStringList{u"J"_s, u"L"_s, u"N"_s, u"P"_s}));
}

TEST(SeznamDokladu, DefaultsAndDatePairs) {
    Tfiltry_dokladu f(kDnes);
    using P = Tfiltry_dokladu::Tpar_dat;
    // Defaults for 15 June: issued from 1 January, issued to one month on, due to two months on,
    // paid to today.
    EXPECT_EQ(f.od(P::vystaveno), QDate(2026, 1, 1));
    EXPECT_EQ(f.do_(P::vystaveno), QDate(2026, 7, 15));
    EXPECT_EQ(f.do_(P::splatnost), QDate(2026, 8, 15));
    EXPECT_EQ(f.do_(P::zaplaceno), kDnes);

    // Moving "from" past "to" pulls "to" along, and moving "to" before "from" pulls "from" back.
    f.nastavit_od(P::vystaveno, QDate(2026, 9, 1));
    EXPECT_EQ(f.do_(P::vystaveno), QDate(2026, 9, 1));
    f.nastavit_do(P::splatnost, QDate(2025, 5, 5));
    EXPECT_EQ(f.od(P::splatnost), QDate(2025, 5, 5));

    f.nastavit_cislo(u"x"_s);
    f.cena().nastavit_od(u"10"_s);
    // Resetting to defaults for 2 January 2027 sets the year start to 2027 and clears the number
    // and price fields.
    f.vychozi(QDate(2027, 1, 2));
    EXPECT_EQ(f.od(P::vystaveno), QDate(2027, 1, 1));
    EXPECT_TRUE(f.filtr().cislo.isEmpty());
    EXPECT_TRUE(f.cena().od_text().isEmpty());
    EXPECT_FALSE(f.filtr().cena_od);
}

TEST(SeznamDokladu, TextFiltersAndIssueDates) {
    auto a = doklad(u"2026-001"_s, "1");
    a->odberatel.nazev = u"Alfa s.r.o."_s;
    auto b = doklad(u"2026-002"_s, "1", QDate(2025, 12, 31));
    b->popis = u"Oprava STŘECHY"_s;
    Tseznam_dokladu s = seznam({a, b});
    // The default range starts on 1 January, so b, issued on 31 December, is hidden.
    EXPECT_EQ(cisla(s), QStringList{u"2026-001"_s}); // issued last year
    Tfiltr_dokladu f = s.filtr();
    f.vystaveno_od = QDate(2025, 12, 31);
    // Description matching ignores case, so "střechy" finds "STŘECHY".
    f.popis = u"střechy"_s;
    s.filtrovat(f);
    EXPECT_EQ(cisla(s), QStringList{u"2026-002"_s});
    f.popis.clear();
    f.partner = u"alfa"_s; // case-sensitive
    s.filtrovat(f);
    EXPECT_EQ(s.pocet_viditelnych(), 0);
    f.partner = u"Alfa"_s;
    // The number filter matches any part of the number, here "-001".
    f.cislo = u"-001"_s;
    s.filtrovat(f);
    EXPECT_EQ(cisla(s), QStringList{u"2026-001"_s});
}

TEST(SeznamDokladu, SortsByColumnWithTiesBrokenByNumberInTheSameDirection) {
    auto a = doklad(u"3"_s, "100");
    auto b = doklad(u"1"_s, "100");
    auto c = doklad(u"2"_s, "20");
    auto d = doklad(u"4"_s, "1000");
    Tseznam_dokladu s = seznam({a, b, c, d});
    // The first click on a column sorts ascending.
    s.kliknout_na_sloupec(Tsloupec_dokladu::cena);
    EXPECT_TRUE(s.vzestupne());
    // 20 < 100 (numbers 1, 3) < 1000: by value, not by text.
    EXPECT_EQ(cisla(s), (QStringList{u"2"_s, u"1"_s, u"3"_s, u"4"_s}));
    s.kliknout_na_sloupec(Tsloupec_dokladu::cena);
    EXPECT_EQ(cisla(s), (QStringList{u"4"_s, u"3"_s, u"1"_s, u"2"_s}));

    // The initial order is by issue date, newest first.
    b->datum_vystaveni = zDatumu(kDnes.addDays(-3));
    Tseznam_dokladu t = seznam({a, b, c});
    EXPECT_EQ(t.sloupec_razeni(), Tsloupec_dokladu::vystaveno);
    // a and c are issued today and b three days earlier; newest first gives the tie 3 before 2 and
    // then b.
    EXPECT_EQ(cisla(t), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
}

TEST(SeznamDokladu, RowsAreReplacedAppendedAndRemovedOneByOne) {
    Tseznam_dokladu s = seznam({doklad(u"1"_s, "10"), doklad(u"2"_s, "20")});
    // Ascending by price, so each change shows where the row lands: 5, 20, 30.
    s.seradit(Tsloupec_dokladu::cena, true);
    // A renumbered document replaces the row of its old number.
    s.ulozit_radek(u"1"_s, Radek_dokladu(*doklad(u"1a"_s, "30")));
    EXPECT_EQ(cisla(s), (QStringList{u"2"_s, u"1a"_s}));
    // An empty old number adds a row instead of replacing one.
    s.ulozit_radek({}, Radek_dokladu(*doklad(u"0"_s, "5")));
    EXPECT_EQ(cisla(s), (QStringList{u"0"_s, u"2"_s, u"1a"_s}));
    // Totals follow the changed rows: 5 + 20 + 30.
    EXPECT_EQ(s.soucty().cena, Money::fromUnits(55));
    s.odebrat_radek(u"0"_s);
    EXPECT_EQ(cisla(s), (QStringList{u"2"_s, u"1a"_s}));
    // Removed from the stored rows too, not only hidden.
    EXPECT_EQ(s.radky().size(), 2u);
    // Position among visible rows, counted from 0.
    EXPECT_EQ(s.viditelna_pozice(u"1a"_s), 1);
}

TEST(SeznamDokladu, RowTextsOfADocument) {
    auto f = doklad(u"7"_s, "1234,5");
    f->popis.clear();
    // With no description of its own the row takes the first item's description, and its price
    // comes from the item (2 × 100), not from the 1234,5 set on the invoice.
    f->Pridat_polozku(
        Tpolozka{u"Práce"_s, 2, u"h"_s, Money::fromUnits(100), Money(), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni});
    f->zaplacena = u"20260101"_s;
    f->zaplacena_castka = Money::fromUnits(200);
    const Tradek_dokladu r = Radek_dokladu(*f);
    EXPECT_EQ(r.popis, u"Práce"_s);
    EXPECT_EQ(r.cena, u"200,00 CZK"_s);
    // The price without currency drops the decimals and the code: "200".
    EXPECT_EQ(r.cena_bez_meny, u"200"_s);
    EXPECT_EQ(r.vystaveno, u"20260615"_s);
    EXPECT_EQ(r.splatnost, u"20260629"_s);
    EXPECT_EQ(r.zaplaceno, u"20260101"_s);
    EXPECT_EQ(r.typ, u"standard"_s);
    // The marking column of an unmarked document reads "0".
    EXPECT_EQ(r.text(Tsloupec_dokladu::oznaceni), u"0"_s);
}

// Debt counts unpaid invoices of both directions and skips proformas: 100 outgoing + 50 incoming =
// 150; the paid 30 appears only as received.
TEST(SeznamPartneru, DebtAndReceivedOverBothDirectionsWithoutProformas) {
    Tkontext k;
    auto firma = std::make_shared<Tfirma>();
    firma->nazev = u"Beta"_s;
    firma->IC = u"11223344"_s;
    auto p = std::make_shared<Tpartner>();
    p->ID = u"beta"_s;
    p->firma = firma;
    auto firma2 = std::make_shared<Tfirma>();
    firma2->nazev = u"Alfa"_s;
    firma2->IC = u"99"_s;
    auto q = std::make_shared<Tpartner>();
    q->ID = u"alfa"_s;
    q->firma = firma2;
    k.partneri = {p, q};
    auto f1 = doklad(u"1"_s, "100");
    auto f2 = doklad(u"2"_s, "50");
    f2->smer = Tsmer::prichozi;
    auto f3 = doklad(u"3"_s, "70", kDnes, Ttyp_dokladu::proforma);
    auto f4 = doklad(u"4"_s, "30");
    f4->zaplacena = u"1"_s;
    f4->zaplacena_castka = Money::fromUnits(30);
    for (auto& f : {f1, f2, f3, f4})
        f->partner = p;
    k.faktury = {f1, f2, f3, f4};

    Tseznam_partneru s;
    s.naplnit(k);
    ASSERT_EQ(s.pocet_viditelnych(), 2);
    // Partners are sorted by name, so Alfa comes before Beta.
    EXPECT_EQ(s.viditelny(0).nazev, u"Alfa"_s);
    Tpartner p10, p9;
    p10.ID = u"p10"_s;
    p10.firma = std::make_shared<Tfirma>();
    p10.firma->nazev = u"Firma 10"_s;
    p9.ID = u"p9"_s;
    p9.firma = std::make_shared<Tfirma>();
    p9.firma->nazev = u"Firma 9"_s;
    Tseznam_partneru cisla;
    cisla.ulozit_radek(Radek_partnera(p10, {}));
    cisla.ulozit_radek(Radek_partnera(p9, {}));
    // Names compare numbers by value, so "Firma 9" comes before "Firma 10".
    EXPECT_EQ(cisla.viditelny(0).ID, u"p9"_s); // numbers within names in their order
    EXPECT_EQ(s.viditelny(1).dluh_hodnota, Money::fromUnits(150));
    EXPECT_EQ(s.viditelny(1).prijato_hodnota, Money::fromUnits(30));
    EXPECT_EQ(s.soucty().dluh, Money::fromUnits(150));

    Tfiltr_partneru f;
    // The IČ/name filter matches part of the IČ, and part of the name regardless of case ("alf"
    // finds "Alfa").
    f.IC_nazev = u"2233"_s;
    s.filtrovat(f);
    EXPECT_EQ(s.pocet_viditelnych(), 1);
    f.IC_nazev = u"alf"_s;
    s.filtrovat(f);
    EXPECT_EQ(s.viditelny(0).ID, u"alfa"_s);
    f.IC_nazev.clear();
    // A debt bound of 1 keeps only the partner that owes something, and the totals follow the
    // filter.
    f.dluh_od = Mez_castky(u"1"_s);
    s.filtrovat(f);
    EXPECT_EQ(s.viditelny(0).ID, u"beta"_s);
    EXPECT_EQ(s.soucty().pocet, 1);
}

// Returns the ten newest outgoing invoices by issue date, leaving out invoices that settle an
// advance, cancellations and incoming ones.
TEST(PosledniFaktury, NewestStandardProformaAndAdvanceWithoutSettlingInvoices) {
    Tkontext k;
    auto p = std::make_shared<Tpartner>();
    p->ID = u"p"_s;
    p->firma = std::make_shared<Tfirma>();
    p->firma->IC = u"123"_s;
    for (int i = 1; i <= 12; ++i) {
        auto f = doklad(QString::number(100 + i), "1", QDate(2026, 1, i));
        // Odd days get IČ 123, the IČ of partner p; even days get another.
        f->odberatel.IC = i % 2 ? u"123"_s : u"456"_s;
        k.faktury.push_back(f);
    }
    auto zalohova = doklad(u"Z1"_s, "1", QDate(2026, 2, 1), Ttyp_dokladu::zalohova);
    // Linking invoice 112 to the advance removes 112 from the list while the advance itself stays
    // first.
    dynamic_cast<Tzalohova&>(*zalohova).bezna = u"112"_s;
    k.faktury.push_back(zalohova);
    k.faktury.push_back(doklad(u"S1"_s, "1", QDate(2026, 3, 1), Ttyp_dokladu::storno));
    auto prichozi = doklad(u"P1"_s, "1", QDate(2026, 3, 1));
    prichozi->smer = Tsmer::prichozi;
    k.faktury.push_back(prichozi);

    const Pfaktury v = Posledni_faktury(k, Tsmer::odchozi);
    QStringList c;
    for (const auto& f : v)
        c << f->cislo;
    // 112 settles Z1; S1 is a cancellation; P1 is incoming.
    EXPECT_EQ(c, (QStringList{u"Z1"_s, u"111"_s, u"110"_s, u"109"_s, u"108"_s, u"107"_s, u"106"_s, u"105"_s, u"104"_s,
                              u"103"_s}));
    // Each entry reads as number, dash and customer name.
    EXPECT_EQ(Text_posledni_faktury(*v[1]), u"111 - Odběratel 111"_s);

    c.clear();
    // With a partner given, only invoices whose customer IČ matches it remain: the six odd ones,
    // newest first.
    for (const auto& f : Posledni_faktury(k, Tsmer::odchozi, p.get()))
        c << f->cislo;
    EXPECT_EQ(c, (QStringList{u"111"_s, u"109"_s, u"107"_s, u"105"_s, u"103"_s, u"101"_s}));
}
