/*
 * Checks that the invoice editor's change detection agrees with what a stored document holds. The
 * fixture prepares a context, adds an English language, a registered bank account and a second
 * partner, then builds a partner store and an editor over an in-memory document store. Each test
 * builds documents with `ulozeny` and reopens them with Nacist_fakturu: a reopen must report no
 * change and leave saving disabled, and each single edit from a table must report a change and
 * mark the document as being edited. The last test calls Faktura_zadana directly on an editor
 * state built by hand.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "storage/PartneriFirem.h"
#include "workflow/EditorFaktury.h"
#include "workflow/ZmenyDokladu.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Every document type, stored as the program writes it, reopened in the editor: no change; then every field
// that saving writes, edited alone: a change, and "Uložit" enabled.
class ZmenyDokladu : public ::testing::Test {
protected:
    void SetUp() override {
        // The context must be prepared first, because the steps below read k.banky[1] and
        // k.partneri.front(), so it must already hold at least two banks and one partner.
        pripravit_kontext(k, data.cesta());
        auto en = std::make_shared<Tjazyk>();
        en->kod = u"en"_s;
        en->nazev = u"angličtina"_s;
        k.jazyky.push_back(en);
        // This account's number is the one that outgoing documents in `ulozeny` use, with prefix
        // 19, as their BAN.
        k.nastaveni.bankovni_ucty.push_back(
            std::make_shared<Tbankovni_ucet>(Tbankovni_ucet{u"2000145399"_s, {}, k.banky[1], {}}));
        // A copy of the first partner's company that differs only in ID and name, so the "partner"
        // edit selects a genuinely different partner.
        auto firma = std::make_shared<Tfirma>(*k.partneri.front()->firma);
        firma->ID = u"Druhy"_s;
        firma->nazev = u"Druhý s.r.o."_s;
        druhy = std::make_shared<Tpartner>();
        druhy->ID = firma->ID;
        druhy->firma = firma;
        k.partneri.push_back(druhy);
        // partneri is created before the editor, which takes it by reference; it is also declared
        // before the editor, so the editor is destroyed first.
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        editor = std::make_unique<Teditor_faktury>(k, u, *partneri, doklady);
    }

    // A stored document of that type and direction; with `polozky` false an incoming one entered as a whole.
    Pfaktura ulozeny(Ttyp_dokladu typ, Tsmer smer, bool polozky) {
        // Everything is set to fixed values so that reopening yields the same state. Each call
        // appends the document to k.faktury, so a test that calls it twice holds both documents
        // there.
        Pfaktura f = Vytvorit_fakturu(typ);
        f->smer = smer;
        // The number joins the type's integer value, the direction word and "p" or "c", so each of
        // the three documents per type gets its own number, which also labels failure messages.
        f->cislo = u"D-"_s + QString::number(static_cast<int>(typ)) + slovo_smeru(smer) + (polozky ? u"p"_s : u"c"_s);
        f->popis = u"Zakázka"_s;
        f->partner = k.partneri.front();
        // Supplier and customer swap by direction: outgoing documents are issued by the own
        // company, incoming ones by the first partner.
        f->dodavatel = smer == Tsmer::odchozi ? k.moje_firma : *k.partneri.front()->firma;
        f->odberatel = smer == Tsmer::odchozi ? *k.partneri.front()->firma : k.moje_firma;
        // The issue date is ten days ago, DUZP one day before it, and the due date four days
        // ahead.
        f->datum_vystaveni = dnes() - 10;
        f->DUZP = dnes() - 11;
        f->datum_splatnosti = dnes() + 4;
        f->forma_uhrady = u"bank transfer"_s;
        if (smer == Tsmer::odchozi) {
            f->BAN = u"19-2000145399"_s;
            f->BC = u"0800"_s;
        } else {
            f->BAN = u"123456789"_s;
            f->BC = u"0100"_s;
        }
        f->KS = u"0308"_s;
        f->mena = k.meny.front();
        // The rounding differs by direction; the "rounding" edit is only tried on outgoing
        // documents.
        f->zaokrouhleni = smer == Tsmer::odchozi ? Money::fromUnits(1) : Money::fromRaw(100);
        f->jazyk = u"cs"_s;
        f->poznamka_pred_polozkami = u"Děkujeme"_s;
        // Only correction documents carry a reason, matching the jen_oprava filter on the
        // "correction reason" edit.
        if (auto* o = dynamic_cast<Topravny*>(f.get()))
            o->duvod_opravy = u"Chyba v ceně"_s;
        if (polozky) {
            for (int i = 0; i < 2; ++i) {
                Tpolozka p;
                // The first description contains a newline, so the reopen comparison must preserve
                // multi-line text.
                p.popis = i == 0 ? u"Práce\nna dvou řádcích"_s : u"Materiál"_s;
                p.pocet = 2.5L + i;
                p.jednotka = u"h"_s;
                // Storno rows get a negative price. The two rows differ in quantity (2.5 and 3.5),
                // rate (21 and 12) and price type, so each row edit changes at least one value.
                p.cena = typ == Ttyp_dokladu::storno ? Money::fromUnits(-100) : Money::fromRaw(1005000);
                p.DPH = Money::fromUnits(i == 0 ? 21 : 12);
                p.typ_ceny = i == 0 ? Ttyp_ceny::bez_dane : Ttyp_ceny::s_dani;
                f->polozky.push_back(p);
            }
        } else {
            // A document entered as a whole gets two rate rows instead of items, one of them with
            // a negative base.
            f->sazby.push_back(TDPH_sazba1{Money::fromUnits(12), Money::fromUnits(-50), Ttyp_ceny::bez_dane});
            f->sazby.push_back(TDPH_sazba1{Money::fromUnits(21), Money::fromRaw(12300), Ttyp_ceny::s_dani});
        }
        k.faktury.push_back(f);
        return f;
    }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    std::shared_ptr<Tpartner> druhy;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<Teditor_faktury> editor;
};

// One edit in the table. Every flag defaults to false, so an edit applies to every document unless
// a flag restricts it.
struct Uprava {
    const char* nazev;
    std::function<void(Teditor_faktury&)> zmena;
    bool jen_polozky = false; // the item rows
    bool jen_sazby = false;   // the rate rows of an incoming document entered as a whole
    bool jen_odchozi = false;
    bool jen_oprava = false;
};

TEST_F(ZmenyDokladu, EveryTypeReopensUnchangedAndEveryEditIsDetected) {
    // Trailing booleans fill the flags in declaration order; for example "rounding" with false,
    // false, true sets only jen_odchozi.
    const std::vector<Uprava> upravy = {
        {"number", [](Teditor_faktury& e) { e.Nastavit_cislo(u"X-9"_s); }},
        {"description", [](Teditor_faktury& e) { e.Nastavit_popis(u"Jiná zakázka"_s); }},
        {"partner", [this](Teditor_faktury& e) { e.Vybrat_partnera(druhy); }},
        {"order number", [](Teditor_faktury& e) { e.Nastavit_cislo_objednavky(u"OBJ-1"_s); }},
        {"issue date", [](Teditor_faktury& e) { e.Nastavit_datum_vystaveni(e.stav().datum_vystaveni - 1); }},
        {"DUZP", [](Teditor_faktury& e) { e.Nastavit_DUZP(e.stav().DUZP - 1); }},
        {"due date", [](Teditor_faktury& e) { e.Nastavit_dobu_splatnosti(30); }},
        {"payment form", [](Teditor_faktury& e) { e.Nastavit_formu_uhrady(kFormaUhradyHotovost); }},
        {"account",
         [](Teditor_faktury& e) {
             e.Pridat_ucet(Tucet_editoru{u"555555"_s, u"0100"_s, u"KOMBCZPP"_s, u"CZ"_s});
         }},
        {"constant symbol", [](Teditor_faktury& e) { e.Nastavit_KS(u"0008"_s); }},
        {"correction reason", [](Teditor_faktury& e) { e.Nastavit_duvod_opravy(u"Jiný důvod"_s); }, false, false, false,
         true},
        {"note before items", [](Teditor_faktury& e) { e.Nastavit_poznamky(u"Jiná"_s, QString()); }},
        {"note at the end", [](Teditor_faktury& e) { e.Nastavit_poznamky(u"Děkujeme"_s, u"Konec"_s); }},
        {"currency", [](Teditor_faktury& e) { e.Nastavit_menu(u"EUR"_s); }},
        {"rounding", [](Teditor_faktury& e) { e.Nastavit_zaokrouhleni(Money::fromUnits(2)); }, false, false, true},
        {"language", [](Teditor_faktury& e) { e.Nastavit_jazyk(u"en"_s); }},
        {"row description", [](Teditor_faktury& e) { e.Nastavit_polozku(1, Tpole_polozky::popis, u"Jiný"_s); }, true},
        {"row quantity", [](Teditor_faktury& e) { e.Nastavit_polozku(1, Tpole_polozky::pocet, u"7"_s); }, true},
        {"row unit", [](Teditor_faktury& e) { e.Nastavit_polozku(1, Tpole_polozky::jednotka, u"ks"_s); }, true},
        {"row price", [](Teditor_faktury& e) { e.Nastavit_polozku(1, Tpole_polozky::jednotkova_cena, u"99"_s); }, true},
        {"row price type", [](Teditor_faktury& e) { e.Nastavit_typ_ceny(1, Ttyp_ceny::bez_dane); }, true},
        {"row rate", [](Teditor_faktury& e) { e.Nastavit_polozku(1, Tpole_polozky::DPH, u"21"_s); }, true},
        {"row added", [](Teditor_faktury& e) { e.Pridat_polozku(); }, true},
        {"row removed", [](Teditor_faktury& e) { e.Odebrat_zobrazenou_polozku(0); }, true},
        {"rows swapped", [](Teditor_faktury& e) { e.Prohodit_zobrazene_polozky(0, 1); }, true},
        {"rate base", [](Teditor_faktury& e) { e.Nastavit_zaklad_sazby(1, u"-60"_s); }, false, true},
        {"rate price", [](Teditor_faktury& e) { e.Nastavit_cenu_sazby(2, u"2"_s); }, false, true},
        {"rate cleared", [](Teditor_faktury& e) { e.Nastavit_zaklad_sazby(1, u"0"_s); }, false, true},
    };
    struct Doklad {
        Ttyp_dokladu typ;
        Tsmer smer;
        bool polozky;
    };
    std::vector<Doklad> doklady;
    // Walks the type values from 0 through opravny_doklad and makes three documents for each:
    // outgoing with rows, incoming with rows, and incoming entered as a whole.
    for (int t = 0; t <= static_cast<int>(Ttyp_dokladu::opravny_doklad); ++t) {
        doklady.push_back({static_cast<Ttyp_dokladu>(t), Tsmer::odchozi, true});
        doklady.push_back({static_cast<Ttyp_dokladu>(t), Tsmer::prichozi, true});
        doklady.push_back({static_cast<Ttyp_dokladu>(t), Tsmer::prichozi, false});
    }
    for (const Doklad& d : doklady) {
        const Pfaktura f = ulozeny(d.typ, d.smer, d.polozky);
        const std::string jmeno = f->cislo.toStdString();
        editor->Nacist_fakturu(f, false);
        // An assertion rather than an expectation, because every edit below is judged against this
        // unchanged baseline.
        ASSERT_FALSE(editor->Je_zmena()) << jmeno << " reopened";
        EXPECT_FALSE(editor->stav().ulozit_enabled) << jmeno;
        // The in-progress marker is empty while nothing changed, and "upravovanou" after any edit.
        EXPECT_TRUE(editor->Rozdelana_faktura().isEmpty()) << jmeno;
        for (const Uprava& uprava : upravy) {
            // Row edits need item rows, rate edits need a document entered as a whole, rounding
            // needs an outgoing document and the reason needs a correction document.
            if ((uprava.jen_polozky && !d.polozky) || (uprava.jen_sazby && d.polozky) ||
                (uprava.jen_odchozi && d.smer != Tsmer::odchozi) ||
                (uprava.jen_oprava && d.typ != Ttyp_dokladu::opravny_doklad))
                continue;
            // Reloading before each edit keeps edits from piling up, so each check sees exactly
            // one change against the stored document.
            editor->Nacist_fakturu(f, false);
            uprava.zmena(*editor);
            EXPECT_TRUE(editor->Je_zmena()) << jmeno << ": " << uprava.nazev;
            EXPECT_EQ(editor->Rozdelana_faktura(), u"upravovanou"_s) << jmeno << ": " << uprava.nazev;
            // A new number is checked when its field is left; a new row still needs its description.
            if (std::string(uprava.nazev) != "number" && std::string(uprava.nazev) != "row added") {
                EXPECT_TRUE(editor->stav().ulozit_enabled)
                    << jmeno << ": " << uprava.nazev << " " << editor->Duvod_zakazu_ulozeni().toStdString();
            }
        }
    }
}

// An invoice linked to an advance must still detect edits to its first row.
TEST_F(ZmenyDokladu, AnInvoiceThatSettlesAdvancesDetectsRowEdits) {
    const Pfaktura f = ulozeny(Ttyp_dokladu::bezna, Tsmer::odchozi, true);
    const Pfaktura zaloha = ulozeny(Ttyp_dokladu::zalohova, Tsmer::odchozi, true);
    *pole_bezna(*zaloha) = f->cislo;
    editor->Nacist_fakturu(f, false);
    ASSERT_EQ(editor->zalohy().size(), 1u);
    ASSERT_FALSE(editor->Je_zmena());
    // The value "3" is valid as a description, a quantity and a unit, so each field edit is a real
    // change.
    for (const Tpole_polozky pole : {Tpole_polozky::popis, Tpole_polozky::pocet, Tpole_polozky::jednotka}) {
        editor->Nacist_fakturu(f, false);
        editor->Nastavit_polozku(0, pole, u"3"_s);
        EXPECT_TRUE(editor->Je_zmena()) << static_cast<int>(pole);
        EXPECT_TRUE(editor->stav().ulozit_enabled) << static_cast<int>(pole);
    }
}

// Faktura_zadana decides whether a new document's state differs from the defaults in
// Tprazdny_doklad.
TEST_F(ZmenyDokladu, NewDocumentInputTable) {
    Tprazdny_doklad v;
    v.navrh_cisla = u"1"_s;
    v.dnes = 100;
    v.doba_splatnosti = 14;
    v.prvni_mena = k.meny.front();
    v.vychozi_sazba = u"21"_s;
    v.platce = true;
    // This state mirrors the defaults: the same number, both dates equal to v.dnes, the first
    // currency and one row with the default rate, so it must not count as entered.
    Tstav_editoru prazdny;
    prazdny.cislo = u"1"_s;
    prazdny.datum_vystaveni = 100;
    prazdny.DUZP = 100;
    prazdny.mena = k.meny.front();
    Tzobrazena_polozka radek;
    radek.DPH = u"21"_s;
    prazdny.polozky = {radek};
    EXPECT_FALSE(Faktura_zadana(prazdny, v));
    // Each case changes one field. An unparsable price and a one-day earlier DUZP must also count
    // as entered.
    const std::vector<std::pair<const char*, std::function<void(Tstav_editoru&)>>> pripady = {
        {"note", [](Tstav_editoru& s) { s.poznamka_na_konci = u"Díky"_s; }},
        {"price", [](Tstav_editoru& s) { s.polozky[0].jednotkova_cena = u"1.5"_s; }},
        {"unparsable price", [](Tstav_editoru& s) { s.polozky[0].jednotkova_cena = u"abc"_s; }},
        {"whole amount", [](Tstav_editoru& s) { s.cena_dokladu = u"12,50 Kč"_s; }},
        {"DUZP", [](Tstav_editoru& s) { s.DUZP = 99; }},
        {"price type", [](Tstav_editoru& s) { s.polozky[0].typ_ceny = Ttyp_ceny::s_dani; }},
    };
    for (const auto& [nazev, zmena] : pripady) {
        // Copied so that each case starts from the empty state.
        Tstav_editoru s = prazdny;
        zmena(s);
        EXPECT_TRUE(Faktura_zadana(s, v)) << nazev;
    }
}

} // namespace
