/*
 * Tests how the invoice editor reads amounts, rates and quantities typed into item rows and rate
 * fields, and how it follows company, partner, rounding and numbering settings changed while a
 * draft is open. Each test drives the editor with text as a user would type it, then checks the
 * displayed state, the save switch and the reason it gives, the field errors and the invoice
 * saved. The fixture starts every test with the first partner chosen and a description on row 0,
 * so a valid price is the only thing left before a save.
 */
#include "TestEditoru.h"

#include "workflow/RadkyFaktury.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture adding a partner and a row description to the base editor test, so the tests below only
// supply what they check.
class RadkyFaktury : public TestEditoru {
protected:
    void SetUp() override {
        TestEditoru::SetUp();
        editor->Vybrat_partnera(k.partneri.front());
        editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Práce"_s);
    }
};

// The expected raw values put 12.5 at 125000 and "1 000" at 10000000, so one unit is 10000 raw;
// both comma and dot decimals, a space or dot as thousands separator and a trailing currency word
// are accepted, while any other text is refused.
TEST_F(RadkyFaktury, AmountsAreSavedAsTypedOrNotAtAll) {
    const struct {
        const char16_t* text;
        std::int64_t ulozeno; // -1: refused
    } pripady[] = {
        {u"12.5", 125000},      {u"12,50 Kč", 125000}, {u"1.000,50", 10005000}, {u"1 000", 10000000},
        {u"99,90 CZK", 999000}, {u"abc", -1},          {u"12 korun", -1},       {u"1,2,3", -1},
    };
    for (const auto& p : pripady) {
        const QString text = QString::fromUtf16(p.text);
        // Each case starts from a cleared outgoing standard draft, so a refused amount from the
        // previous case cannot block this one.
        editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        editor->Vybrat_partnera(k.partneri.front());
        editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Práce"_s);
        editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, text);
        EXPECT_EQ(s().polozky[0].jednotkova_cena, text) << "the field keeps what was typed";
        if (p.ulozeno < 0) {
            EXPECT_FALSE(s().ulozit_enabled) << text.toStdString();
            EXPECT_FALSE(editor->Chyba_pole(0, Tpole_polozky::jednotkova_cena).isEmpty()) << text.toStdString();
            // The reason shown for the disabled save is the same text as the price field's own
            // error.
            EXPECT_EQ(editor->Duvod_zakazu_ulozeni(), editor->Chyba_pole(0, Tpole_polozky::jednotkova_cena));
            EXPECT_FALSE(editor->Ulozit_fakturu()) << text.toStdString();
            EXPECT_TRUE(u.zpravy().isEmpty()) << "no zero-total question either";
            continue;
        }
        EXPECT_TRUE(editor->Chyba_pole(0, Tpole_polozky::jednotkova_cena).isEmpty()) << text.toStdString();
        ASSERT_TRUE(s().ulozit_enabled) << text.toStdString();
        EXPECT_FALSE(s().polozky[0].cena.isEmpty()) << "the row shows its amounts";
        ASSERT_TRUE(editor->Ulozit_fakturu()) << text.toStdString() << u.posledni_text().toStdString();
        // The stored amount must match the typed text exactly, e.g. "1.000,50" is 10005000 raw,
        // not a rounded or truncated value.
        EXPECT_EQ(editor->upravovana()->polozky[0].cena.raw(), p.ulozeno) << text.toStdString();
        // After a save nothing is pending, which shows the saved value and the text still in the
        // field read the same.
        EXPECT_FALSE(editor->Je_zmena()) << "saved as typed: " << text.toStdString();
    }
}

// Rate fields of a whole-document (incoming) invoice go through the same parser as row prices.
TEST_F(RadkyFaktury, WholeDocumentAmountsAreReadTheSameWay) {
    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    editor->Vybrat_partnera(k.partneri.front());
    editor->Nastavit_cislo(u"DF-1"_s);
    editor->Nastavit_zaklad_sazby(2, u"1.000,50"_s);
    // The rate at index 2 shows base plus tax: 1 000,50 becomes 1 210,61, which is 1 000,50 × 1,21
    // rounded to hundredths.
    EXPECT_EQ(s().sazby[2].cena, u"1 210,61"_s);
    ASSERT_TRUE(s().ulozit_enabled);
    // A bad entry in one rate field disables save even though another rate is valid.
    editor->Nastavit_cenu_sazby(1, u"x"_s);
    EXPECT_FALSE(s().ulozit_enabled);
    EXPECT_FALSE(editor->Duvod_zakazu_ulozeni().isEmpty());
    editor->Nastavit_cenu_sazby(1, u"112 Kč"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    const Pfaktura f = editor->upravovana();
    ASSERT_EQ(f->sazby.size(), 2u);
    // Only the two filled rates are saved, in rate order, so index 0 holds the 112 typed into rate
    // 1.
    EXPECT_EQ(f->sazby[0].castka, Money::fromUnits(112));
    EXPECT_EQ(f->sazby[1].castka, Money::fromRaw(10005000));
}

// A suggested row whose VAT rate is not among those offered loses the rate instead of keeping it.
TEST_F(RadkyFaktury, ARowWithoutARateAsksForOne) {
    Tpolozka navrh;
    navrh.popis = u"Starý tarif"_s;
    navrh.cena = Money::fromUnits(100);
    navrh.DPH = Money::fromUnits(19); // no longer offered
    editor->Prevzit_navrh(0, navrh);
    EXPECT_TRUE(s().polozky[0].DPH.isEmpty());
    EXPECT_FALSE(s().ulozit_enabled);
    EXPECT_EQ(editor->Chyba_pole(0, Tpole_polozky::DPH), u"Vyber sazbu DPH."_s);
    EXPECT_FALSE(editor->Ulozit_fakturu());
    // Nothing reaches the saved invoices while the row has no rate, so it is never stored with
    // zero VAT.
    EXPECT_TRUE(k.faktury.empty()) << "never saved at 0 %";
    editor->Nastavit_polozku(0, Tpole_polozky::DPH, u"21"_s);
    EXPECT_TRUE(s().ulozit_enabled);
}

TEST_F(RadkyFaktury, QuantityZeroIsRefusedWithAHint) {
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"100"_s);
    editor->Nastavit_polozku(0, Tpole_polozky::pocet, u"0,00"_s);
    // A zero quantity stays zero and is flagged with the minimum of 0,01, rather than being
    // replaced by a default.
    EXPECT_EQ(s().polozky[0].pocet, 0) << "not turned into 1";
    EXPECT_EQ(editor->Chyba_pole(0, Tpole_polozky::pocet), u"Počet musí být alespoň 0,01."_s);
    EXPECT_FALSE(s().ulozit_enabled);
    editor->Nastavit_polozku(0, Tpole_polozky::pocet, u"2"_s);
    EXPECT_TRUE(s().ulozit_enabled);
}

// Withdrawing and restoring the VAT payer status of the own company must keep the draft usable and
// every typed value.
TEST_F(RadkyFaktury, PayerStatusChangedWhileADraftIsOpen) {
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"100"_s);
    ASSERT_TRUE(editor->nabizet_jen_zaklad());
    editor->Nastavit_typ_ceny(0, Ttyp_ceny::jen_zaklad);
    editor->Pridat_polozku();
    editor->Nastavit_polozku(1, Tpole_polozky::popis, u"Kniha"_s);
    editor->Nastavit_polozku(1, Tpole_polozky::jednotkova_cena, u"200"_s);
    editor->Nastavit_polozku(1, Tpole_polozky::DPH, u"12"_s);
    // Row 1 with 200 at 12 % shows 224,00 while the company pays VAT.
    EXPECT_EQ(s().polozky[1].cena, u"224,00"_s);

    // The company is registered off the VAT register on the settings page.
    k.moje_firma.platce_DPH = false;
    editor->Firma_zmenena();
    EXPECT_FALSE(editor->platce());
    EXPECT_FALSE(editor->nabizet_jen_zaklad());
    // The base-only price type is not offered to a non-payer, so row 0 falls back to the price
    // without tax.
    EXPECT_EQ(s().polozky[0].typ_ceny, Ttyp_ceny::bez_dane) << "the withdrawn price type is fixed";
    EXPECT_EQ(s().polozky[1].cena, u"200,00"_s) << "amounts without VAT";
    // Total is 100 + 200 with no VAT once the company is not a payer.
    EXPECT_EQ(s().cena_celkem, u"300,00 Kč"_s);
    EXPECT_EQ(s().polozky[1].popis, u"Kniha"_s) << "nothing typed is lost";
    EXPECT_TRUE(s().ulozit_enabled);

    // Restoring payer status brings back the rate on row 1, so the total no longer equals the
    // plain 300,00.
    k.moje_firma.platce_DPH = true;
    editor->Firma_zmenena();
    EXPECT_TRUE(editor->nabizet_jen_zaklad());
    EXPECT_FALSE(s().polozky[1].DPH.isEmpty());
    EXPECT_NE(s().cena_celkem, u"300,00 Kč"_s);
    EXPECT_TRUE(s().ulozit_enabled);
}

TEST_F(RadkyFaktury, PartnerEditReachesTheDraft) {
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"100"_s);
    editor->Nastavit_typ_ceny(0, Ttyp_ceny::jen_zaklad);
    const auto partner = k.partneri.front();
    partner->firma->platce_DPH = false;
    partner->firma->nazev = u"Odběratel nový a.s."_s;
    // Editing the partner updates the price type and the partner labels of the open draft without
    // touching the rows.
    editor->Partner_upraven(partner);
    EXPECT_EQ(s().polozky[0].typ_ceny, Ttyp_ceny::bez_dane);
    EXPECT_TRUE(editor->popisky_partnera().contains(u"Odběratel nový a.s."_s));
    EXPECT_EQ(s().polozky[0].popis, u"Práce"_s);
}

TEST_F(RadkyFaktury, RoundingGridAndNumberFormatReachTheDraft) {
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"99,40"_s);
    // With the default grid, 99,40 plus 21 % (120,274) is shown as 120,00.
    EXPECT_EQ(s().cena_celkem, u"120,00 Kč"_s);
    // Both the currency record and the settings map get the 100-raw grid, i.e. 0,01 at 10000 raw
    // per unit.
    k.meny.front()->zaokrouhleni = Money::fromRaw(100);
    k.nastaveni.zaokrouhleni = {{u"CZK"_s, Money::fromRaw(100)}};
    editor->Zaokrouhleni_zmeneno(u"CZK"_s);
    EXPECT_EQ(s().zaokrouhleni, Money::fromRaw(100));
    // On the 0,01 grid the same 120,274 rounds to 120,27.
    EXPECT_EQ(s().cena_celkem, u"120,27 Kč"_s);

    // Changing the number format regenerates a number the user has not typed.
    k.nastaveni.format_cisla_bezne_faktury = u"FV{R}{PPP}"_s;
    editor->Cislovani_zmeneno();
    EXPECT_TRUE(s().cislo.startsWith(u"FV"_s)) << s().cislo.toStdString();
    // A number the user typed stays.
    editor->Vstup_do_cisla();
    editor->Nastavit_cislo(u"MOJE-1"_s);
    editor->Opustit_cislo();
    k.nastaveni.format_cisla_bezne_faktury = u"X{PPPP}"_s;
    editor->Cislovani_zmeneno();
    EXPECT_EQ(s().cislo, u"MOJE-1"_s);
}

} // namespace
