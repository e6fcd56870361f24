/*
 * Exercises the invoice life cycle against real files in a temporary folder: payment, proforma and
 * advance-invoice settlement, cancellation, correction, deletion and cash receipts, plus the list
 * and editor menus and the payment and advance-selection dialogs. The Cyklus fixture builds a
 * context on that folder, then a partner store, an invoice editor and the life-cycle object, all
 * over one shared document store whose invoice writes can be made to fail by number. A scripted
 * user answers questions in the order queued and keeps every shown message for checks. Tests
 * typically store documents with ulozit, act through the cycle or editor, then reread all files
 * with znovu to prove disk and memory agree.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/CastkyDokladu.h"
#include "model/Cislovani.h"
#include "model/Datum.h"
#include "output/Pisma.h"
#include "output/SouboryPDF.h"
#include "storage/Cesty.h"
#include "storage/PartneriFirem.h"
#include "storage/SouboryDokladu.h"
#include "workflow/EditorFaktury.h"
#include "workflow/PlatbaFaktury.h"
#include "workflow/SouvisejiciDoklady.h"
#include "workflow/VyberZaloh.h"
#include "workflow/ZadaneHodnoty.h"
#include "workflow/ZivotniCyklus.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// The company's own files, which can be told to fail for one document like a full disk.
class TSelhavajici_doklady final : public Tdoklady_firmy {
public:
    // Compared with the invoice number in Ulozit_fakturu. While empty, no write fails. Only single
    // invoice writes are affected: reads, cash documents and bulk saves always reach the real
    // store.
    QString selhat; // the number whose write fails
    // The real file store. Every override forwards to it, so successful writes land in the same
    // files that znovu later reads back.
    Tsoubory_dokladu soubory;

    void Nacist_faktury(Tkontext& k, Tchyby_souboru& c) override { soubory.Nacist_faktury(k, c); }
    void Nacist_pokladni_doklady(Tkontext& k, Tchyby_souboru& c) override { soubory.Nacist_pokladni_doklady(k, c); }
    // A matching number returns a failure whose text names the file and the disk message, and the
    // real store is never called, so the file on disk keeps its earlier contents. Tests look for
    // this text in the last message shown to the user.
    Vysledek_zapisu Ulozit_fakturu(Tkontext& k, const Tfaktura& f) override {
        if (!selhat.isEmpty() && f.cislo == selhat)
            return {u"faktura_"_s + f.cislo + u".xml: disk je plný"_s};
        return soubory.Ulozit_fakturu(k, f);
    }
    Vysledek_zapisu Ulozit_pokladni_doklad(Tkontext& k, const Tpokladni_doklad& d) override {
        return soubory.Ulozit_pokladni_doklad(k, d);
    }
    void Ulozit_zmenene_faktury(Tkontext& k, Tchyby_souboru& c) override { soubory.Ulozit_zmenene_faktury(k, c); }
};

// Builds one item priced in whole units, always counted in ks, with a net price type unless one is
// given. The VAT figure acts as a percentage: one piece at 1000 with 21 totals 1210, as the first
// test asserts.
Tpolozka polozka(const QString& popis, long double pocet, qint64 cena, qint64 DPH,
                 Ttyp_ceny typ = Ttyp_ceny::bez_dane) {
    Tpolozka p;
    p.popis = popis;
    p.pocet = pocet;
    p.jednotka = u"ks"_s;
    p.cena = Money::fromUnits(cena);
    p.DPH = Money::fromUnits(DPH);
    p.typ_ceny = typ;
    return p;
}

class Cyklus : public ::testing::Test {
protected:
    // The context must be prepared before the partner store, editor and cycle take references to
    // it, and the cycle gets the editor so it can open settlements and corrections there and clear
    // it when its document is deleted. Fonts must load because tests check that PDF files are
    // written.
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        ASSERT_EQ(Nacist_pisma(k.slozka_programu), QString());
        // All three objects use doklady, so setting selhat makes each of their invoice writes fail
        // the same way.
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        editor = std::make_unique<Teditor_faktury>(k, u, *partneri, doklady);
        cyklus = std::make_unique<Tzivotni_cyklus>(k, u, doklady);
        cyklus->nastavit_editor(editor.get());
        // Records each path and reports success, so issuing a cash receipt opens nothing and the
        // test can check which file would have been shown.
        cyklus->otevrit = [this](const QString& cesta) {
            otevrene.push_back(cesta);
            return true;
        };
    }

    // A stored document of the company's partner, written to its file.
    Pfaktura ulozit(Ttyp_dokladu typ, const QString& cislo, Tpolozky polozky, QDate vystaveno = QDate(2026, 3, 2),
                    bool hotove = false, Tsmer smer = Tsmer::odchozi) {
        // The variable symbol comes from the number. The issue date doubles as DUZP, payment is
        // due 14 days later, and rounding is one unit. An outgoing document names the own company
        // as supplier and the first partner as customer; an incoming one swaps them. The hotove
        // flag only chooses cash instead of transfer as the payment form.
        Pfaktura f = Vytvorit_fakturu(typ);
        f->smer = smer;
        f->cislo = cislo;
        f->format_cisla = u"{PPPP}"_s;
        f->popis = u"Zakázka "_s + cislo;
        f->forma_uhrady = slovo_formy_uhrady(hotove ? kFormaUhradyHotovost : kFormaUhradyPrevod);
        f->VS = VS_z_cisla(cislo);
        const Tfirma& partner = *k.partneri.front()->firma;
        f->dodavatel.Assign(smer == Tsmer::odchozi ? k.moje_firma : partner);
        f->odberatel.Assign(smer == Tsmer::odchozi ? partner : k.moje_firma);
        f->partner = k.partneri.front();
        f->datum_vystaveni = zDatumu(vystaveno);
        f->DUZP = f->datum_vystaveni;
        f->datum_splatnosti = f->datum_vystaveni + 14;
        f->mena = k.meny.front();
        f->zaokrouhleni = Money::fromUnits(1);
        f->polozky = std::move(polozky);
        f->datum = ted();
        // The write goes through doklady, so a selhat set earlier would fail it. Tests set selhat
        // only after their documents are stored. The document joins k.faktury only after the
        // write, and a failed write just marks the test failed.
        EXPECT_TRUE(doklady.Ulozit_fakturu(k, *f).ok());
        k.faktury.push_back(f);
        return f;
    }

    // The invoice's XML path, built from the folder for its direction and the name built from its
    // number. Used to check whether files exist or are gone.
    QString soubor(const Tfaktura& f) const {
        return cesty::slozka_faktur(k.slozka_firmy, f.smer) + cesty::jmeno_faktury(f.cislo);
    }

    // The company read again from its files, as opening it would: every file must read.
    std::unique_ptr<Tkontext> znovu() {
        // Builds a separate context on the same folder, filled only from files, so anything kept
        // only in memory is missing from it. Any read error fails the test and prints its first
        // message.
        auto k2 = std::make_unique<Tkontext>();
        pripravit_kontext(*k2, data.cesta());
        Tsoubory_dokladu d2;
        Tchyby_souboru chyby;
        d2.Nacist_doklady(*k2, chyby);
        EXPECT_TRUE(chyby.empty()) << (chyby.empty() ? std::string() : chyby.front().text().toStdString());
        return k2;
    }

    // The number of the settling invoice recorded on f, or an empty string when none is linked. It
    // returns ? when f is null or pole_bezna gives nothing for its type.
    static QString bezna(const Pfaktura& f) { return f && pole_bezna(*f) ? *pole_bezna(*f) : u"?"_s; }

    // Keeps the order of k.faktury. Tests use it to count settlement invoices before and after
    // each action.
    Pfaktury typu(Ttyp_dokladu typ) const {
        Pfaktury v;
        for (const auto& f : k.faktury)
            if (f->typ == typ)
                v.push_back(f);
        return v;
    }

    // Declaration order is construction order: the folder and context exist before the store and
    // the objects built in SetUp. The unique_ptrs are destroyed before the doklady, u and k they
    // refer to.
    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TSelhavajici_doklady doklady;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<Teditor_faktury> editor;
    std::unique_ptr<Tzivotni_cyklus> cyklus;
    QStringList otevrene;
};

// A proforma of 1000 at 21 % totals 1210. Paying it in full must create exactly one regular
// settlement, linked from the proforma, with files and a message. Clearing the payment must delete
// it again, and paying once more must create a fresh one under the number proposed at that moment.
TEST_F(Cyklus, AProformaPaidInFullGetsOneSettlementInvoiceWhichGoesWhenItIsUnpaid) {
    const Pfaktura p = ulozit(Ttyp_dokladu::proforma, u"P1"_s, {polozka(u"Práce"_s, 1, 1000, 21)});
    k.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme = u"  Zaplaceno proformou.  "_s;
    ASSERT_EQ(Cena_dokladu(*p), Money::fromUnits(1210));

    // An empty Money pays the whole total, which the call returns. The date text 1 is stored
    // unchanged on the settlement as well.
    EXPECT_EQ(cyklus->Zaplaceni_faktury(p, u"1"_s, Money()), Money::fromUnits(1210));
    ASSERT_EQ(typu(Ttyp_dokladu::bezna).size(), 1u);
    const Pfaktura v = typu(Ttyp_dokladu::bezna).front();
    EXPECT_EQ(bezna(p), v->cislo);
    EXPECT_EQ(v->zaplacena, u"1"_s);
    EXPECT_EQ(v->zaplacena_castka, Money::fromUnits(1210));
    // The spaces around the configured note are dropped on the copy.
    EXPECT_EQ(v->poznamka_pred_polozkami, u"Zaplaceno proformou."_s);
    EXPECT_EQ(v->datum_vystaveni, dnes());
    EXPECT_EQ(Cena_dokladu(*v), Money::fromUnits(1210));
    // Both the XML and the PDF of the settlement must exist right after payment.
    EXPECT_TRUE(QFileInfo::exists(soubor(*v)));
    EXPECT_TRUE(QFileInfo::exists(Cesta_PDF_faktury(k, Tsmer::odchozi, v->cislo)));
    EXPECT_EQ(u.posledni_text(), u"Byla vytvořena vyúčtovací faktura "_s + v->cislo + u" k proforma faktuře P1."_s);
    // Paying again changes nothing more.
    cyklus->Zaplaceni_faktury(p, u"20260305"_s, Money::fromUnits(1300));
    EXPECT_EQ(typu(Ttyp_dokladu::bezna).size(), 1u);
    {
        const auto k2 = znovu();
        EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"P1"_s)), v->cislo);
        EXPECT_TRUE(k2->faktura(Tsmer::odchozi, v->cislo));
    }

    // An empty date unpays the proforma. The call returns an empty amount even though 5 was
    // passed, and the settlement, its file and the link all go, with the removed invoice recorded
    // last in smazane_faktury.
    EXPECT_EQ(cyklus->Zaplaceni_faktury(p, QString(), Money::fromUnits(5)), Money());
    EXPECT_TRUE(typu(Ttyp_dokladu::bezna).empty());
    EXPECT_EQ(bezna(p), QString());
    EXPECT_FALSE(QFileInfo::exists(soubor(*v)));
    ASSERT_FALSE(k.smazane_faktury.empty());
    EXPECT_EQ(k.smazane_faktury.back().cislo, v->cislo);

    // Taken after the first settlement was deleted, so it names the number the second settlement
    // must receive.
    const QString navrh = Nove_cislo(k, Ttyp_dokladu::bezna, Tsmer::odchozi, QDate::currentDate());
    cyklus->Zaplaceni_faktury(p, u"1"_s, Money());
    ASSERT_EQ(typu(Ttyp_dokladu::bezna).size(), 1u);
    const Pfaktura v2 = typu(Ttyp_dokladu::bezna).front();
    EXPECT_NE(v2, v);
    EXPECT_EQ(v2->cislo, navrh);
    const auto k2 = znovu();
    EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"P1"_s)), v2->cislo);
    EXPECT_EQ(k2->faktura(Tsmer::odchozi, u"P1"_s)->zaplacena, u"1"_s);
}

// 1000 of 1210 is a partial payment: the date and amount are stored and returned, but no
// settlement is created or linked.
TEST_F(Cyklus, AProformaPaidLessThanItsTotalGetsNoSettlementInvoice) {
    const Pfaktura p = ulozit(Ttyp_dokladu::proforma, u"P1"_s, {polozka(u"Práce"_s, 1, 1000, 21)});
    EXPECT_EQ(cyklus->Zaplaceni_faktury(p, u"20260305"_s, Money::fromUnits(1000)), Money::fromUnits(1000));
    EXPECT_TRUE(typu(Ttyp_dokladu::bezna).empty());
    EXPECT_EQ(bezna(p), QString());
    const auto k2 = znovu();
    const Pfaktura p2 = k2->faktura(Tsmer::odchozi, u"P1"_s);
    EXPECT_EQ(p2->zaplacena, u"20260305"_s);
    EXPECT_EQ(p2->zaplacena_castka, Money::fromUnits(1000));
}

// The proforma's own file cannot be written, so the payment returns an empty amount. Its in-memory
// payment fields stay empty, no settlement appears, and the disk message reaches the user.
TEST_F(Cyklus, APaymentThatCannotBeWrittenKeepsTheFormerOne) {
    const Pfaktura p = ulozit(Ttyp_dokladu::proforma, u"P1"_s, {polozka(u"Práce"_s, 1, 1000, 21)});
    doklady.selhat = u"P1"_s;
    EXPECT_FALSE(cyklus->Zaplaceni_faktury(p, u"1"_s, Money()));
    EXPECT_EQ(p->zaplacena, QString());
    EXPECT_EQ(p->zaplacena_castka, Money());
    EXPECT_TRUE(typu(Ttyp_dokladu::bezna).empty());
    EXPECT_TRUE(u.posledni_text().contains(u"faktura_P1.xml: disk je plný"_s));
}

// The proforma is marked fully paid in memory only, then settled directly while its file cannot be
// written. Because the link cannot be stored, the settlement must be rolled back: nothing in
// memory, no link, and the customer-invoice folder's snapshot is unchanged, so no settlement XML
// or PDF is left.
TEST_F(Cyklus, ASettlementWhoseProformaCannotBeLinkedIsNotLeftBehind) {
    const Pfaktura p = ulozit(Ttyp_dokladu::proforma, u"P1"_s, {polozka(u"Práce"_s, 1, 1000, 21)});
    p->zaplacena = u"1"_s;
    p->zaplacena_castka = Money::fromUnits(1210);
    doklady.selhat = u"P1"_s;
    const auto pred = data.snimek(u"my companies/CZ12345678/customer invoices"_s);
    cyklus->Vyuctovaci_k_proforme(p);
    EXPECT_TRUE(typu(Ttyp_dokladu::bezna).empty());
    EXPECT_EQ(bezna(p), QString());
    EXPECT_TRUE(u.posledni_text().contains(u"faktura_P1.xml"_s)) << u.posledni_text().toStdString();
    EXPECT_EQ(rozdily(pred, data.snimek(u"my companies/CZ12345678/customer invoices"_s)), QStringList());
}

// One date for three invoices, each paid its own total: 100 at 21 % is 121, 2 × 100 at 12 % is
// 224, and 3 × 100 at 0 % is 300. The call returns the number of invoices paid.
TEST_F(Cyklus, ThreeMarkedRowsArePaidOnOneDateEachWithItsOwnTotal) {
    const Pfaktura a = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura b = ulozit(Ttyp_dokladu::bezna, u"2"_s, {polozka(u"B"_s, 2, 100, 12)});
    const Pfaktura c = ulozit(Ttyp_dokladu::bezna, u"3"_s, {polozka(u"C"_s, 3, 100, 0)});
    EXPECT_EQ(cyklus->Zaplatit_vice({a, b, c}, u"20260305"_s), 3);
    const auto k2 = znovu();
    const struct {
        const char16_t* cislo;
        qint64 castka;
    } ocekavane[] = {{u"1", 121}, {u"2", 224}, {u"3", 300}};
    for (const auto& o : ocekavane) {
        const Pfaktura f = k2->faktura(Tsmer::odchozi, QString::fromUtf16(o.cislo));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->zaplacena, u"20260305"_s);
        EXPECT_EQ(f->zaplacena_castka, Money::fromUnits(o.castka)) << f->cislo.toStdString();
    }
}

// A cancellation copies the item with its count kept and its price negated, so its total is the
// exact opposite of the original. It records the original number, keeps the VS, emits
// vybratFakturu once with the new document and writes its PDF.
TEST_F(Cyklus, CancellingNegatesEveryItemAndKeepsTheVariableSymbol) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"2026001"_s, {polozka(u"Kalamář"_s, 2, 100, 21)});
    QList<Pfaktura> vybrane;
    QObject::connect(cyklus.get(), &Tzivotni_cyklus::vybratFakturu, [&](const Pfaktura& v) { vybrane.push_back(v); });
    const Pfaktura s = cyklus->Stornovat(f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->typ, Ttyp_dokladu::storno);
    EXPECT_EQ(dynamic_cast<Tstorno&>(*s).storno, u"2026001"_s);
    ASSERT_EQ(s->polozky.size(), 1u);
    EXPECT_EQ(s->polozky[0].pocet, 2);
    EXPECT_EQ(s->polozky[0].cena, Money::fromUnits(-100));
    EXPECT_EQ(s->VS, f->VS);
    EXPECT_EQ(Cena_dokladu(*s), -Cena_dokladu(*f));
    EXPECT_EQ(vybrane, QList<Pfaktura>{s});
    EXPECT_TRUE(QFileInfo::exists(Cesta_PDF_faktury(k, Tsmer::odchozi, s->cislo)));
    // A cancelled invoice can no longer be edited, cancelled or corrected.
    EXPECT_FALSE(Lze_upravit(k, *f));
    // A second cancellation returns null because one already exists.
    EXPECT_FALSE(cyklus->Stornovat(f));
    const auto k2 = znovu();
    const auto* s2 = dynamic_cast<const Tstorno*>(k2->faktura(Tsmer::odchozi, s->cislo).get());
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->storno, u"2026001"_s);
    EXPECT_EQ(s2->VS, f->VS);
}

// A correction opens in the editor, not on disk: a new document numbered as the next of its type,
// dated today, with the partner locked and the source remembered. Each source item yields a
// deduction row and a standard copy. The two deductions come first (rows 0 and 1), then the
// standard rows (2 and 3), the first deduction named after Kalamář and the last row after Inkoust.
TEST_F(Cyklus, ACorrectionTakesBackEachItemAndWritesItsLink) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"2026001"_s,
                              {polozka(u"Kalamář"_s, 2, 100, 21), polozka(u"Inkoust"_s, 1, 50, 12)});
    ASSERT_TRUE(cyklus->Opravit(f));
    const Tstav_editoru& s = editor->stav();
    EXPECT_EQ(s.typ, Ttyp_dokladu::opravny_doklad);
    EXPECT_EQ(editor->zdrojova(), f);
    EXPECT_TRUE(editor->partner_zamcen());
    EXPECT_EQ(s.datum_vystaveni, dnes());
    EXPECT_EQ(s.cislo, Nove_cislo(k, Ttyp_dokladu::opravny_doklad, Tsmer::odchozi, QDate::currentDate()));
    ASSERT_EQ(s.polozky.size(), 4u);
    EXPECT_EQ(s.polozky[0].typ_polozky, Ttyp_polozky::odpocet);
    EXPECT_EQ(s.polozky[0].popis, u"Kalamář"_s);
    EXPECT_EQ(s.polozky[1].typ_polozky, Ttyp_polozky::odpocet);
    EXPECT_EQ(s.polozky[2].typ_polozky, Ttyp_polozky::standardni);
    EXPECT_EQ(s.polozky[3].popis, u"Inkoust"_s);
    // No held total is set, so the total is computed from the rows.
    EXPECT_EQ(s.drzena_cena, Money());

    // Row 2 is the standard copy of Kalamář. Only its price drops, from 100 to 90, while its
    // deduction at row 0 stays at −100.
    editor->Nastavit_polozku(2, Tpole_polozky::jednotkova_cena, u"90"_s);
    editor->Nastavit_duvod_opravy(u"Sleva"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const Pfaktura o = editor->upravovana();
    const auto k2 = znovu();
    // Reread from disk, the correction keeps the source number and the reason, and its first row
    // keeps the negative price and the deduction type.
    const auto* o2 = dynamic_cast<const Topravny*>(k2->faktura(Tsmer::odchozi, o->cislo).get());
    ASSERT_TRUE(o2);
    EXPECT_EQ(o2->oprava, u"2026001"_s);
    EXPECT_EQ(o2->duvod_opravy, u"Sleva"_s);
    ASSERT_EQ(o2->polozky.size(), 4u);
    EXPECT_EQ(o2->polozky[0].cena, Money::fromUnits(-100));
    EXPECT_EQ(o2->polozky[0].typ_polozky, Ttyp_polozky::odpocet);
    EXPECT_EQ(Cena_dokladu(*o2), Money::fromUnits(-24)); // 2 × −10 at 21 %, rounded to the crown
    // After being corrected, the source is no longer editable.
    EXPECT_FALSE(Lze_upravit(k, *f));
}

// Two advance invoices of the same partner: Z1 at 1000 with 21 % and Z2 at 500 with 0 %, Z2 issued
// a day earlier. The selection callback records what was offered and returns every candidate, like
// a user who checks every row.
class Vyuctovani : public Cyklus {
protected:
    void SetUp() override {
        Cyklus::SetUp();
        // The second advance invoice is the older one: it is deducted first.
        z1 = ulozit(Ttyp_dokladu::zalohova, u"Z1"_s, {polozka(u"Záloha na práci"_s, 1, 1000, 21)}, QDate(2026, 3, 2));
        z2 = ulozit(Ttyp_dokladu::zalohova, u"Z2"_s, {polozka(u"Záloha na knihy"_s, 1, 500, 0)}, QDate(2026, 3, 1));
        cyklus->vybrat_zalohy = [this](const Pfaktury& kandidati) -> std::optional<Pfaktury> {
            nabidnute = kandidati;
            return kandidati;
        };
    }

    // Settles both from the list's Z1.
    void vyuctovat_obe() {
        // This answer asks to settle other advance invoices too, so the cycle then calls
        // vybrat_zalohy with the remaining candidates.
        u.odpovedet(u"Vyúčtovat &i jiné"_s);
        ASSERT_TRUE(cyklus->Vyuctovat_ze_seznamu(z1));
    }

    Pfaktura z1, z2;
    Pfaktury nabidnute;
};

TEST_F(Vyuctovani, TwoAdvanceInvoicesAreDeductedInIssueDateOrderAndComeToZero) {
    vyuctovat_obe();
    EXPECT_EQ(nabidnute, Pfaktury{z2});
    const Tstav_editoru& s = editor->stav();
    EXPECT_EQ(s.typ, Ttyp_dokladu::bezna);
    EXPECT_FALSE(editor->upravovana());
    EXPECT_TRUE(editor->partner_zamcen());
    EXPECT_EQ(editor->zalohy(), (Pfaktury{z2, z1}));
    ASSERT_EQ(s.polozky.size(), 4u);
    const struct {
        const char16_t* popis;
        const char16_t* cena;
        const char16_t* DPH;
        Ttyp_polozky typ;
    } radky[] = {{u"Odpočet zálohy Z2", u"-500,00", u"0", Ttyp_polozky::odpocet},
                 {u"Odpočet zálohy Z1", u"-1 210,00", u"21", Ttyp_polozky::odpocet},
                 {u"Záloha na knihy", u"500,00", u"0", Ttyp_polozky::standardni},
                 {u"Záloha na práci", u"1 000,00", u"21", Ttyp_polozky::standardni}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.polozky[i].popis, QString::fromUtf16(radky[i].popis));
        EXPECT_EQ(Precist_zadanou_castku(s.polozky[i].jednotkova_cena),
                  Precist_zadanou_castku(QString::fromUtf16(radky[i].cena)))
            << i;
        EXPECT_EQ(s.polozky[i].typ_polozky, radky[i].typ);
    }
    EXPECT_EQ(s.drzena_cena, Money());
    EXPECT_EQ(s.cena_celkem, u"0,00 Kč"_s);
    // The deduction at 21 % carries the exact base of its price.
    Tpolozka odpocet = polozka(u"x"_s, 1, -1210, 21, Ttyp_ceny::s_dani);
    EXPECT_EQ(Castky_polozky(odpocet, true).zaklad, Money::fromUnits(-1000));

    // Saving writes the settlement and a link on both advances. Rereading the files shows both
    // links and a zero total, base and VAT.
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const Pfaktura v = editor->upravovana();
    EXPECT_EQ(Cena_dokladu(*v), Money());
    const auto k2 = znovu();
    EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"Z1"_s)), v->cislo);
    EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"Z2"_s)), v->cislo);
    const Pfaktura v2 = k2->faktura(Tsmer::odchozi, v->cislo);
    ASSERT_TRUE(v2);
    EXPECT_EQ(Cena_dokladu(*v2), Money());
    const Tsouhrn_DPH souhrn = Castky_dokladu(*v2);
    EXPECT_EQ(souhrn.zaklad, Money());
    EXPECT_EQ(souhrn.DPH, Money());
    // Both are settled now: neither is offered for settling again.
    EXPECT_FALSE(Nabidka_seznamu(k, *z1).vyuctovat);
    EXPECT_FALSE(Lze_upravit(k, *z2));
}

// Each answer is scripted before its call. Storno returns false and leaves the editor a blank
// regular invoice with no advances. A selection closed with nullopt does the same. Only-this-one
// never asks for others and gives one deduction plus one copied item.
TEST_F(Vyuctovani, TheQuestionDecidesWhichAdvanceInvoicesAreSettled) {
    // "Storno" leaves the editor alone.
    u.odpovedet(u"&Storno"_s);
    EXPECT_FALSE(cyklus->Vyuctovat_ze_seznamu(z1));
    EXPECT_EQ(editor->stav().typ, Ttyp_dokladu::bezna);
    EXPECT_TRUE(editor->zalohy().empty());
    // Closing the selection without a choice too.
    cyklus->vybrat_zalohy = [](const Pfaktury&) -> std::optional<Pfaktury> { return std::nullopt; };
    u.odpovedet(u"Vyúčtovat &i jiné"_s);
    EXPECT_FALSE(cyklus->Vyuctovat_ze_seznamu(z1));
    EXPECT_TRUE(editor->zalohy().empty());
    // "Only this one".
    u.odpovedet(u"Vyúčtovat &jen tuto"_s);
    ASSERT_TRUE(cyklus->Vyuctovat_ze_seznamu(z1));
    EXPECT_EQ(editor->zalohy(), Pfaktury{z1});
    EXPECT_EQ(editor->stav().polozky.size(), 2u);
}

TEST_F(Vyuctovani, ASettlementIsSavedWithAllItsLinksOrNotAtAll) {
    vyuctovat_obe();
    // Kept so the second save can be shown to reuse the same number.
    const QString cislo = editor->stav().cislo;
    doklady.selhat = u"Z1"_s; // Z2 is written first, then Z1 fails
    const auto pred = data.snimek(u"my companies/CZ12345678/customer invoices"_s);
    // The whole save must be undone. Nothing is added to memory, neither advance keeps a link
    // (although Z2 was already written), and no XML in the folder differs from the snapshot. PDFs
    // are left out of the comparison.
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_TRUE(u.posledni_text().contains(u"faktura_Z1.xml: disk je plný"_s)) << u.posledni_text().toStdString();
    EXPECT_FALSE(k.faktura(Tsmer::odchozi, cislo));
    EXPECT_EQ(bezna(z1), QString());
    EXPECT_EQ(bezna(z2), QString());
    EXPECT_EQ(rozdily(pred, data.snimek(u"my companies/CZ12345678/customer invoices"_s)).filter(u".xml"_s),
              QStringList());
    // Once the disk takes it, the same settlement saves.
    doklady.selhat.clear();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_EQ(bezna(z1), cislo);
    EXPECT_EQ(bezna(z2), cislo);
}

// Deletion asks the confirmation last shown and, on Ano, removes the settlement. Both advances are
// unlinked, so Z1 can be settled again and Z2 edited, the editor that held the settlement is
// cleared, and the reread files agree.
TEST_F(Vyuctovani, DeletingTheSettlingInvoiceFreesItsAdvanceInvoices) {
    vyuctovat_obe();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const Pfaktura v = editor->upravovana();
    u.odpovedet(u"Ano"_s);
    ASSERT_TRUE(cyklus->Smazat(v));
    EXPECT_EQ(u.zpravy().back().text, u"Opravdu chceš smazat tuto fakturu?"_s);
    EXPECT_EQ(bezna(z1), QString());
    EXPECT_EQ(bezna(z2), QString());
    EXPECT_TRUE(Nabidka_seznamu(k, *z1).vyuctovat);
    EXPECT_TRUE(Lze_upravit(k, *z2));
    // The editor held it: it is cleared.
    EXPECT_FALSE(editor->upravovana());
    EXPECT_TRUE(editor->zalohy().empty());
    const auto k2 = znovu();
    EXPECT_FALSE(k2->faktura(Tsmer::odchozi, v->cislo));
    EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"Z1"_s)), QString());
    EXPECT_EQ(bezna(k2->faktura(Tsmer::odchozi, u"Z2"_s)), QString());
}

// Ne returns false and keeps both the file and the editor. Ano deletes the file and the in-memory
// entry and resets the editor to an empty outgoing regular invoice with no partner.
TEST_F(Cyklus, DeletingTheDocumentOpenInTheEditorClearsIt) {
    const Pfaktura f = ulozit(Ttyp_dokladu::zalohova, u"Z1"_s, {polozka(u"A"_s, 1, 100, 21)});
    editor->Nacist_fakturu(f, false);
    ASSERT_EQ(editor->upravovana(), f);
    // No leaves everything.
    u.odpovedet(u"Ne"_s);
    EXPECT_FALSE(cyklus->Smazat(f));
    EXPECT_TRUE(QFileInfo::exists(soubor(*f)));
    EXPECT_EQ(editor->upravovana(), f);

    u.odpovedet(u"Ano"_s);
    ASSERT_TRUE(cyklus->Smazat(f));
    EXPECT_FALSE(QFileInfo::exists(soubor(*f)));
    EXPECT_FALSE(k.faktura(Tsmer::odchozi, u"Z1"_s));
    EXPECT_FALSE(editor->upravovana());
    EXPECT_EQ(editor->stav().typ, Ttyp_dokladu::bezna);
    EXPECT_EQ(editor->stav().smer, Tsmer::odchozi);
    EXPECT_FALSE(editor->stav().partner);
}

// The invoice is referenced by cancellation S1 and correction O1, whose links are set in memory
// and then written. If O1 cannot be written, the deletion returns false and keeps the invoice file
// and both links, in memory and, for S1, on disk. Once writes succeed, both links are emptied on
// disk.
TEST_F(Cyklus, DeletingAnInvoiceClearsTheLinksOfItsCancellationAndCorrectionOrNothingIsDeleted) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura s = ulozit(Ttyp_dokladu::storno, u"S1"_s, {polozka(u"A"_s, 1, -100, 21)});
    dynamic_cast<Tstorno&>(*s).storno = u"1"_s;
    const Pfaktura o = ulozit(Ttyp_dokladu::opravny_doklad, u"O1"_s, {polozka(u"A"_s, 1, -100, 21)});
    dynamic_cast<Topravny&>(*o).oprava = u"1"_s;
    ASSERT_TRUE(doklady.Ulozit_fakturu(k, *s).ok());
    ASSERT_TRUE(doklady.Ulozit_fakturu(k, *o).ok());

    doklady.selhat = u"O1"_s;
    EXPECT_FALSE(cyklus->Smazat_bez_otazky(f));
    EXPECT_TRUE(QFileInfo::exists(soubor(*f)));
    EXPECT_EQ(dynamic_cast<Tstorno&>(*s).storno, u"1"_s);
    EXPECT_EQ(dynamic_cast<Topravny&>(*o).oprava, u"1"_s);
    {
        const auto k2 = znovu();
        EXPECT_EQ(dynamic_cast<const Tstorno&>(*k2->faktura(Tsmer::odchozi, u"S1"_s)).storno, u"1"_s);
    }

    doklady.selhat.clear();
    ASSERT_TRUE(cyklus->Smazat_bez_otazky(f));
    const auto k2 = znovu();
    EXPECT_EQ(dynamic_cast<const Tstorno&>(*k2->faktura(Tsmer::odchozi, u"S1"_s)).storno, QString());
    EXPECT_EQ(dynamic_cast<const Topravny&>(*k2->faktura(Tsmer::odchozi, u"O1"_s)).oprava, QString());
    // A later invoice of the freed number inherits nothing.
    const Pfaktura nova = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"B"_s, 1, 10, 21)});
    EXPECT_TRUE(Lze_upravit(k, *nova));
    // The new invoice 1 has nothing to switch to, because the old links were cleared.
    EXPECT_TRUE(Nabidka_seznamu(k, *nova).prepnout_na.isEmpty());
}

TEST_F(Cyklus, ACashReceiptNeverReplacesAStoredOne) {
    // The last argument marks the invoice as paid in cash, which makes the list offer a receipt.
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 100, 21)}, QDate(2026, 3, 2), true);
    // A receipt numbered by hand carries the number the format proposes next.
    const QString navrh = Nove_cislo(k, Ttyp_dokladu::prijmovy_pokladni, Tsmer::odchozi, QDate::currentDate());
    // The hand-made receipt already holds the number the format would propose next. Its file bytes
    // are read now so they can be compared after the new receipt is issued.
    auto stary = std::make_shared<Tpokladni_doklad>();
    stary->cislo = navrh;
    stary->ucel_platby = u"Nájem"_s;
    stary->moje_firma.Assign(k.moje_firma);
    stary->partner = k.partneri.front();
    stary->partnerova_firma.Assign(*k.partneri.front()->firma);
    stary->mena = k.meny.front();
    stary->jazyk = u"cs"_s;
    stary->datum_vystaveni = dnes();
    stary->castka = Money::fromUnits(5000);
    stary->datum = ted();
    ASSERT_TRUE(doklady.Ulozit_pokladni_doklad(k, *stary).ok());
    k.pokladni_doklady.push_back(stary);
    const QString cesta_stareho = cesty::slozka_pokladnich_dokladu(k.slozka_firmy, Tpokladni_doklad_smer::prijmovy) +
                                  cesty::jmeno_pokladniho_dokladu(Tpokladni_doklad_smer::prijmovy, navrh);
    QFile soubor_stareho(cesta_stareho);
    ASSERT_TRUE(soubor_stareho.open(QIODevice::ReadOnly));
    const QByteArray obsah_stareho = soubor_stareho.readAll();

    EXPECT_TRUE(Nabidka_seznamu(k, *f).vystavit_pokladni_doklad);
    const auto d = cyklus->Vystavit_pokladni_doklad(f);
    ASSERT_TRUE(d);
    // The issued receipt takes a different number, differing from the proposal only in its last
    // four characters, so the stored file is not overwritten.
    EXPECT_NE(d->cislo, navrh);
    EXPECT_EQ(d->cislo.left(d->cislo.size() - 4), navrh.left(navrh.size() - 4));
    EXPECT_EQ(d->faktura, f);
    EXPECT_EQ(d->ucel_platby, u"Úhrada faktury 1"_s);
    // The receipt carries the invoice total, 100 at 21 % = 121. Its PDF is written and passed
    // exactly once to the open callback.
    EXPECT_EQ(Castka_pokladniho_dokladu(*d), Money::fromUnits(121));
    EXPECT_EQ(otevrene, QStringList{Cesta_PDF_pokladniho_dokladu(k, *d)});
    EXPECT_TRUE(QFileInfo::exists(otevrene.value(0)));
    QFile znovu_stary(cesta_stareho);
    ASSERT_TRUE(znovu_stary.open(QIODevice::ReadOnly));
    EXPECT_EQ(znovu_stary.readAll(), obsah_stareho);

    // Once a receipt exists, the menu stops offering to issue one and offers to show it.
    const Tnabidka_seznamu n = Nabidka_seznamu(k, *f);
    EXPECT_FALSE(n.vystavit_pokladni_doklad);
    EXPECT_TRUE(n.zobrazit_pokladni_doklad);
    const auto k2 = znovu();
    // Both receipts are read back, and the new one still points to invoice 1.
    EXPECT_EQ(k2->pokladni_doklady.size(), 2u);
    const auto d2 = k2->pokladni_doklad(Tpokladni_doklad_smer::prijmovy, d->cislo);
    ASSERT_TRUE(d2);
    ASSERT_TRUE(d2->faktura);
    EXPECT_EQ(d2->faktura->cislo, u"1"_s);

    // Deleting the invoice takes its receipt along, not the other one.
    ASSERT_TRUE(cyklus->Smazat_bez_otazky(f));
    EXPECT_FALSE(k.pokladni_doklad(Tpokladni_doklad_smer::prijmovy, d->cislo));
    EXPECT_TRUE(k.pokladni_doklad(Tpokladni_doklad_smer::prijmovy, navrh));
}

// Which entries the lists' "Další..." menu offers, by type and state.
TEST_F(Cyklus, TheListMenuFollowsTypeAndState) {
    const Pfaktura bezna_ = ulozit(Ttyp_dokladu::bezna, u"B1"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura hotove = ulozit(Ttyp_dokladu::bezna, u"B2"_s, {polozka(u"A"_s, 1, 100, 21)}, {}, true);
    const Pfaktura stornovana = ulozit(Ttyp_dokladu::bezna, u"B3"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura storno = ulozit(Ttyp_dokladu::storno, u"S1"_s, {});
    dynamic_cast<Tstorno&>(*storno).storno = u"B3"_s;
    const Pfaktura opravena = ulozit(Ttyp_dokladu::bezna, u"B4"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura oprava = ulozit(Ttyp_dokladu::opravny_doklad, u"O1"_s, {});
    dynamic_cast<Topravny&>(*oprava).oprava = u"B4"_s;
    // P1 is only cash-paid by form, not marked paid, so it is editable and has nothing to switch
    // to. P2 is linked to B5 through its settlement field.
    const Pfaktura proforma = ulozit(Ttyp_dokladu::proforma, u"P1"_s, {}, {}, true);
    const Pfaktura zaplacena_proforma = ulozit(Ttyp_dokladu::proforma, u"P2"_s, {});
    const Pfaktura vyuctovani_proformy = ulozit(Ttyp_dokladu::bezna, u"B5"_s, {});
    *pole_bezna(*zaplacena_proforma) = u"B5"_s;
    const Pfaktura zaloha = ulozit(Ttyp_dokladu::zalohova, u"Z1"_s, {});
    const Pfaktura z2 = ulozit(Ttyp_dokladu::zalohova, u"Z2"_s, {});
    const Pfaktura z3 = ulozit(Ttyp_dokladu::zalohova, u"Z3"_s, {});
    // Z2 and Z3 both point to B6, which therefore has two switch targets. Z1 stays unsettled and
    // alone offers settling.
    const Pfaktura vyuctovani_zaloh = ulozit(Ttyp_dokladu::bezna, u"B6"_s, {});
    *pole_bezna(*z2) = *pole_bezna(*z3) = u"B6"_s;
    // Shares number B1 with the first invoice but is incoming, so it is a separate document. It
    // offers no delivery note.
    const Pfaktura prichozi = ulozit(Ttyp_dokladu::bezna, u"B1"_s, {}, {}, false, Tsmer::prichozi);

    const struct {
        Pfaktura f;
        bool upravit, stornovat, vyuctovat, vystavit_pd, dodaci_list;
        const char16_t* prepnout;
        std::size_t cilu;
        bool opravna;
    } tabulka[] = {
        {bezna_, true, true, false, false, true, u"", 0, false},
        {hotove, true, true, false, true, true, u"", 0, false},
        {stornovana, false, false, false, false, true, u"stornovací", 1, false},
        {storno, true, false, false, false, true, u"stornovanou", 1, false},
        {opravena, false, false, false, false, true, u"", 0, true},
        {oprava, true, false, false, false, true, u"opravovanou", 1, false},
        {proforma, true, false, false, false, true, u"", 0, false},
        {zaplacena_proforma, false, false, false, false, true, u"vyúčtovací", 1, false},
        {vyuctovani_proformy, true, true, false, false, true, u"proformu", 1, false},
        {zaloha, true, false, true, false, true, u"", 0, false},
        {z2, false, false, false, false, true, u"vyúčtovací", 1, false},
        {vyuctovani_zaloh, true, true, false, false, true, u"zálohovou", 2, false},
        {prichozi, true, true, false, false, false, u"", 0, false},
    };
    // Links set after ulozit exist only in memory, but Nabidka_seznamu reads k, so they count
    // here.
    for (const auto& r : tabulka) {
        SCOPED_TRACE(r.f->cislo.toStdString());
        const Tnabidka_seznamu n = Nabidka_seznamu(k, *r.f);
        EXPECT_EQ(n.upravit, r.upravit);
        EXPECT_EQ(n.stornovat, r.stornovat);
        // The correction flag is expected to match the cancellation flag in every row.
        EXPECT_EQ(n.opravit, r.stornovat);
        EXPECT_EQ(n.vyuctovat, r.vyuctovat);
        EXPECT_EQ(n.vystavit_pokladni_doklad, r.vystavit_pd);
        EXPECT_FALSE(n.zobrazit_pokladni_doklad);
        EXPECT_EQ(n.dodaci_list, r.dodaci_list);
        EXPECT_EQ(n.prepnout_na, QString::fromUtf16(r.prepnout));
        EXPECT_EQ(n.cil_prepnuti.size(), r.cilu);
        EXPECT_EQ(bool(n.opravna), r.opravna);
        // upravit is left out: a menu offering only editing counts as not enabled.
        EXPECT_EQ(n.povoleno(),
                  r.stornovat || r.vyuctovat || r.vystavit_pd || r.dodaci_list || r.cilu > 0 || r.opravna);
    }
    // The editor's menu for stored documents.
    const Tnabidka_editoru e = Nabidka_editoru(k, zaloha.get(), true);
    EXPECT_TRUE(e.vyuctovat && e.dodaci_list && e.otevrit_PDF);
    EXPECT_FALSE(e.pripojit_PDF || e.vystavit_pokladni_doklad);
    EXPECT_FALSE(Nabidka_editoru(k, z2.get(), true).vyuctovat);
    const Tnabidka_editoru pr = Nabidka_editoru(k, prichozi.get(), false);
    EXPECT_TRUE(pr.pripojit_PDF);
    EXPECT_FALSE(pr.dodaci_list || pr.otevrit_PDF);
    EXPECT_TRUE(Nabidka_editoru(k, hotove.get(), true).vystavit_pokladni_doklad);
    const Tnabidka_editoru nova = Nabidka_editoru(k, nullptr, false);
    EXPECT_FALSE(nova.vyuctovat || nova.vystavit_pokladni_doklad || nova.dodaci_list || nova.pripojit_PDF);
}

} // namespace

namespace {

// A stored payment shows its date parsed from the stored string and its amount with a decimal
// comma. An unpaid invoice shows today both as the date and as the latest allowed date, and its
// full total 1210 with a space between thousands.
TEST_F(Cyklus, ThePaymentDialogShowsTheStoredPaymentOrTheTotal) {
    const Pfaktura zaplacena = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 1000, 21)});
    zaplacena->zaplacena = u"20150305"_s;
    zaplacena->zaplacena_castka = Money::fromUnits(700);
    const Tplatba_faktury a(zaplacena, {});
    EXPECT_EQ(a.datum(), QDate(2015, 3, 5));
    EXPECT_EQ(a.castka(), u"700,00"_s);
    EXPECT_TRUE(a.zobrazit_castku());

    const Pfaktura nezaplacena = ulozit(Ttyp_dokladu::bezna, u"2"_s, {polozka(u"A"_s, 1, 1000, 21)});
    const Tplatba_faktury b(nezaplacena, {});
    EXPECT_EQ(b.datum(), QDate::currentDate());
    EXPECT_EQ(b.nejzazsi_datum(), QDate::currentDate());
    EXPECT_EQ(b.castka(), u"1 210,00"_s);
}

// An unreadable amount is refused with a message titled Zaplaceno and nothing is stored. A date
// after today is refused as well. With a valid date, 1 000,50 is stored as raw 10005000, which is
// 1000.50 at four decimal places.
TEST_F(Cyklus, ThePaymentDialogRefusesAnAmountItCannotReadAndADateAfterToday) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 1000, 21)});
    Tplatba_faktury p(f, {});
    p.nastavit_datum(QDate(2026, 3, 5));
    p.nastavit_castku(u"tisíc"_s);
    EXPECT_FALSE(p.Potvrdit(*cyklus, u));
    EXPECT_EQ(u.zpravy().back().nazev_okna, u"Zaplaceno"_s);
    EXPECT_TRUE(u.posledni_text().contains(u"není částka"_s)) << u.posledni_text().toStdString();
    EXPECT_EQ(f->zaplacena, QString());

    p.nastavit_castku(u"1 000,50"_s);
    p.nastavit_datum(QDate::currentDate().addDays(1));
    EXPECT_FALSE(p.Potvrdit(*cyklus, u));
    EXPECT_EQ(f->zaplacena, QString());

    p.nastavit_datum(QDate(2026, 3, 5));
    EXPECT_TRUE(p.Potvrdit(*cyklus, u));
    EXPECT_EQ(f->zaplacena, u"20260305"_s);
    EXPECT_EQ(f->zaplacena_castka, Money::fromRaw(10005000));

    // An empty field pays the whole total.
    p.nastavit_castku(u"  "_s);
    EXPECT_TRUE(p.Potvrdit(*cyklus, u));
    EXPECT_EQ(f->zaplacena_castka, Money::fromUnits(1210));
    // The whole-total payment also reaches the file.
    EXPECT_EQ(znovu()->faktura(Tsmer::odchozi, u"1"_s)->zaplacena_castka, Money::fromUnits(1210));
}

// With several rows marked, the amount field is hidden and each invoice is paid its own total:
// 100, 200 and 300 at 21 % give 121, 242 and 363, all on the same date.
TEST_F(Cyklus, ThePaymentDialogPaysEveryMarkedRowWithItsOwnTotal) {
    const Pfaktura a = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 100, 21)});
    const Pfaktura b = ulozit(Ttyp_dokladu::bezna, u"2"_s, {polozka(u"B"_s, 1, 200, 21)});
    const Pfaktura c = ulozit(Ttyp_dokladu::bezna, u"3"_s, {polozka(u"C"_s, 1, 300, 21)});
    Tplatba_faktury p(b, {a, b, c});
    EXPECT_FALSE(p.zobrazit_castku());
    p.nastavit_datum(QDate(2026, 3, 5));
    ASSERT_TRUE(p.Potvrdit(*cyklus, u));
    EXPECT_EQ(a->zaplacena_castka, Money::fromUnits(121));
    EXPECT_EQ(b->zaplacena_castka, Money::fromUnits(242));
    EXPECT_EQ(c->zaplacena_castka, Money::fromUnits(363));
    for (const Pfaktura& f : {a, b, c})
        EXPECT_EQ(f->zaplacena, u"20260305"_s);
}

TEST_F(Vyuctovani, TheSelectionListsByIssueDateAndSettlesOnlyWhatIsChecked) {
    // Z3, issued last, and Z4, issued first, bracket Z2 in issue-date order.
    const Pfaktura z3 = ulozit(Ttyp_dokladu::zalohova, u"Z3"_s, {polozka(u"Třetí"_s, 1, 300, 21)}, QDate(2026, 3, 3));
    const Pfaktura z4 = ulozit(Ttyp_dokladu::zalohova, u"Z4"_s, {polozka(u"Čtvrtá"_s, 1, 400, 21)}, QDate(2026, 2, 1));
    // Another partner's advance invoice is never offered.
    const Pfaktura cizi = ulozit(Ttyp_dokladu::zalohova, u"Z9"_s, {polozka(u"Cizí"_s, 1, 1, 21)});
    // A fresh partner with another ID, so the match on partner fails.
    cizi->partner = std::make_shared<Tpartner>();
    cizi->partner->ID = u"Jiny"_s;

    // This callback builds the real selection model. Z1 (the starting point) and Z9 (another
    // partner) are absent, and the rows run from the latest issue date: Z3, Z2, Z4. Z3's price is
    // 300 at 21 % = 363. In this mode rows start unchecked, so toggling row 1 selects only Z2.
    cyklus->vybrat_zalohy = [&](const Pfaktury& kandidati) -> std::optional<Pfaktury> {
        Tvyber_zaloh v(kandidati, true);
        EXPECT_EQ(v.titulek(), u"Výběr zálohových faktur"_s);
        QStringList poradi;
        for (const auto& r : v.radky())
            poradi << r.cislo;
        EXPECT_EQ(poradi, (QStringList{u"Z3"_s, u"Z2"_s, u"Z4"_s}));
        EXPECT_EQ(v.text(0, Tvyber_zaloh::vystaveno), u"03.03.2026"_s);
        EXPECT_EQ(v.text(0, Tvyber_zaloh::cena), u"363,00 Kč"_s);
        v.prepnout(1);
        return v.zaskrtnute();
    };
    u.odpovedet(u"Vyúčtovat &i jiné"_s);
    ASSERT_TRUE(cyklus->Vyuctovat_ze_seznamu(z1));
    EXPECT_EQ(editor->zalohy(), (Pfaktury{z2, z1}));

    // In switching mode the title differs and toggling a row checks nothing. Sorting by price
    // first puts Z3 (363) on top ahead of Z4 (484) and Z2 (500), and a second sort reverses it,
    // putting Z2 on top. Sorting by number then starts with Z2.
    Tvyber_zaloh v({z3, z4, z2}, false);
    EXPECT_EQ(v.titulek(), u"Výběr zálohové faktury pro přepnutí"_s);
    v.prepnout(0);
    EXPECT_TRUE(v.zaskrtnute().empty());
    v.seradit(Tvyber_zaloh::cena);
    EXPECT_EQ(v.radky().front().cislo, u"Z3"_s);
    v.seradit(Tvyber_zaloh::cena);
    EXPECT_EQ(v.radky().front().cislo, u"Z2"_s);
    v.seradit(Tvyber_zaloh::cislo);
    EXPECT_EQ(v.radky().front().cislo, u"Z2"_s);
}

} // namespace

namespace {

// Z2 is deleted while the settlement listing it is still open. Saving must not write Z2 back, so
// its file stays gone and a reread lacks it, while Z1 still gets the link.
TEST_F(Vyuctovani, AnAdvanceInvoiceDeletedWhileItsSettlementIsOpenIsNotWrittenBack) {
    vyuctovat_obe();
    ASSERT_TRUE(cyklus->Smazat_bez_otazky(z2));
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_FALSE(QFileInfo::exists(soubor(*z2)));
    EXPECT_EQ(bezna(z1), editor->upravovana()->cislo);
    const auto k2 = znovu();
    EXPECT_FALSE(k2->faktura(Tsmer::odchozi, u"Z2"_s));
}

// The source is deleted after the correction opens. The saved correction then links to nothing.
// Row 1 is the standard copy of the single item, after its deduction at row 0.
TEST_F(Cyklus, ACorrectionOfAnInvoiceDeletedMeanwhileLinksNothing) {
    const Pfaktura f = ulozit(Ttyp_dokladu::bezna, u"1"_s, {polozka(u"A"_s, 1, 100, 21)});
    ASSERT_TRUE(cyklus->Opravit(f));
    ASSERT_TRUE(cyklus->Smazat_bez_otazky(f));
    editor->Nastavit_polozku(1, Tpole_polozky::jednotkova_cena, u"90"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const auto* o = dynamic_cast<const Topravny*>(editor->upravovana().get());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->oprava, QString());
}

} // namespace
