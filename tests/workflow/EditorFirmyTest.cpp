/*
 * Tests the company editor, which validates and normalises firm fields and stores partners and own
 * companies. Each test builds a Prostredi holding a context with one Czech-language country list,
 * a scripted user, and a Sprava stub that records the editor's callbacks. A test activates the
 * editor in one mode: adding a partner or own company, or editing a partner or the open own
 * company. It then sets fields and calls Ulozit. The outcome is read from the context's lists, the
 * recorded callbacks and the messages shown to the user.
 */
#include "workflow/EditorFirmy.h"
#include "workflow/SpravaFirem.h"

#include "model/Kontext.h"

#include "ScriptedUzivatel.h"

#include <gtest/gtest.h>

using namespace kal;
using Pole = Teditor_firmy::Pole;

namespace {

// These names match the countries registered in Prostredi, which the country validation checks
// against.
const QString kCR = QStringLiteral("Česká republika");
const QString kSR = QStringLiteral("Slovenská republika");

// Records every partner passed to the callbacks. vytvoreni_uspeje decides what Pridat_moji_firmu
// returns, which lets a test simulate a company that cannot be created.
struct Sprava final : Tsprava_firem {
    std::vector<std::shared_ptr<Tpartner>> pridani;
    std::vector<std::shared_ptr<Tpartner>> upraveni;
    std::vector<Tfirma> moje_firmy;
    int upravy_moji_firmy = 0;
    bool vytvoreni_uspeje = true;

    void Pridan_partner(const std::shared_ptr<Tpartner>& p) override { pridani.push_back(p); }
    void Upraven_partner(const std::shared_ptr<Tpartner>& p) override { upraveni.push_back(p); }
    bool Pridat_moji_firmu(const Tfirma& f) override {
        moje_firmy.push_back(f);
        return vytvoreni_uspeje;
    }
    void Upravena_moje_firma() override { ++upravy_moji_firmy; }
};

// A complete, valid Czech firm. Tests change single fields of it to reach each case.
Tfirma ceska_firma(const QString& nazev = QStringLiteral("Alfa s.r.o.")) {
    Tfirma f;
    f.nazev = nazev;
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("12");
    f.PSC = QStringLiteral("11000");
    f.obec = QStringLiteral("Praha");
    f.zeme = kCR;
    f.IC = QStringLiteral("12345678");
    return f;
}

// e is declared last because members are built in declaration order; declared earlier, it would
// receive references to the context, user and stub before they exist.
struct Prostredi {
    Tkontext k;
    test::ScriptedUzivatel u;
    Sprava s;
    Teditor_firmy e{k, u, s};

    // Registers one "cs" language with three countries. zeme() lists exactly these, hence the
    // count of 3 later.
    Prostredi() {
        auto cs = std::make_shared<Tjazyk>();
        cs->kod = QStringLiteral("cs");
        cs->zeme.pridat(QStringLiteral("CZ"), kCR);
        cs->zeme.pridat(QStringLiteral("DE"), QStringLiteral("Německo"));
        cs->zeme.pridat(QStringLiteral("SK"), kSR);
        k.jazyky.push_back(cs);
    }

    // The firm and the partner get the same ID, and the firm object is shared by pointer between
    // the context's firm list and the partner.
    std::shared_ptr<Tpartner> pridat_partnera(const Tfirma& f, const QString& ID) {
        auto firma = std::make_shared<Tfirma>(f);
        firma->ID = ID;
        k.firmy.push_back(firma);
        auto p = std::make_shared<Tpartner>();
        p->ID = ID;
        p->firma = firma;
        k.partneri.push_back(p);
        return p;
    }
};

} // namespace

TEST(EditorFirmy, ValidationOfCzechAndForeignAddresses) {
    struct Pripad {
        const char* popis;
        Pole pole;
        QString text;
        QString zeme;
        bool platne;
    };
    const QString nic;
    // Each case starts from the valid Czech firm, optionally changes the country, and then sets
    // one field.
    const std::vector<Pripad> pripady = {
        {"complete Czech firm", Pole::nazev, QStringLiteral("Alfa"), kCR, true},
        {"name of one character", Pole::nazev, QStringLiteral(" A "), kCR, false},
        {"name of two characters", Pole::nazev, QStringLiteral("AB"), kCR, true},
        {"country not in the list", Pole::zeme, QStringLiteral("Atlantida"), nic, false},
        {"Czech without ČP", Pole::cislo_domovni, nic, kCR, false},
        {"Slovak without ČP", Pole::cislo_domovni, nic, kSR, true},
        {"Czech PSČ of four digits", Pole::PSC, QStringLiteral("1100"), kCR, false},
        {"foreign PSČ of four digits", Pole::PSC, QStringLiteral("1100"), QStringLiteral("Německo"), true},
        {"Czech city of one character", Pole::obec, QStringLiteral("P"), kCR, false},
        {"Czech IČ of seven digits", Pole::IC, QStringLiteral("1234567"), kCR, false},
        {"foreign IČ of seven digits", Pole::IC, QStringLiteral("1234567"), kSR, true},
        {"Czech IČ of nine digits", Pole::IC, QStringLiteral("123456789"), kCR, false},
        {"empty IČ and empty DIČ", Pole::IC, nic, kCR, true},
        {"valid Czech DIČ", Pole::DIC, QStringLiteral("CZ12345678"), kCR, true},
        {"DIČ with letters in the number", Pole::DIC, QStringLiteral("CZ1234567A"), kCR, false},
        {"DIČ of seven digits", Pole::DIC, QStringLiteral("CZ1234567"), kCR, false},
        {"DIČ of eleven digits", Pole::DIC, QStringLiteral("CZ12345678901"), kCR, false},
        {"DIČ with a trailing line break", Pole::DIC, QStringLiteral("CZ12345678\n"), kCR, false},
        {"malformed DIČ abroad", Pole::DIC, QStringLiteral("whatever"), kSR, true},
    };
    for (const auto& c : pripady) {
        // A new environment per case keeps one case's input out of the next.
        Prostredi p;
        p.e.Aktivovat(ceska_firma(), true);
        if (!c.zeme.isEmpty())
            p.e.nastavit(Pole::zeme, c.zeme);
        p.e.nastavit(c.pole, c.text);
        // The validity check and the save permission must agree in every case.
        EXPECT_EQ(p.e.Spravne_udaje(), c.platne) << c.popis;
        EXPECT_EQ(p.e.Ulozit_povoleno(), c.platne) << c.popis;
    }

    // A DIČ needs an IČ beside it in the Czech Republic.
    Prostredi p;
    // In the Czech Republic a DIČ without an IČ is invalid. The same data passes once the country
    // is Slovakia.
    p.e.Aktivovat(ceska_firma(), true);
    p.e.nastavit(Pole::IC, {});
    p.e.nastavit(Pole::DIC, QStringLiteral("CZ12345678"));
    EXPECT_FALSE(p.e.Spravne_udaje());
    p.e.nastavit(Pole::zeme, kSR);
    EXPECT_TRUE(p.e.Spravne_udaje());
}

TEST(EditorFirmy, InputRulesOfTheFields) {
    Prostredi p;
    p.e.Aktivovat(std::nullopt, true);
    // Fields filter their input: the IČ keeps only digits, "12a/3" keeps "123", a seven-digit PSČ
    // loses its seventh character, and the orientation number keeps letters.
    p.e.nastavit(Pole::IC, QStringLiteral("123 45-678x"));
    EXPECT_EQ(p.e.text(Pole::IC), QStringLiteral("12345678"));
    p.e.nastavit(Pole::cislo_domovni, QStringLiteral("12a/3"));
    EXPECT_EQ(p.e.text(Pole::cislo_domovni), QStringLiteral("123"));
    p.e.nastavit(Pole::PSC, QStringLiteral("1100012"));
    EXPECT_EQ(p.e.text(Pole::PSC), QStringLiteral("110001"));
    p.e.nastavit(Pole::cislo_orientacni, QStringLiteral("5a"));
    EXPECT_EQ(p.e.text(Pole::cislo_orientacni), QStringLiteral("5a"));

    // The static character filter answers for single keystrokes without an editor instance.
    EXPECT_FALSE(Teditor_firmy::prijmout_znak(Pole::IC, u'a'));
    EXPECT_FALSE(Teditor_firmy::prijmout_znak(Pole::PSC, u' '));
    EXPECT_TRUE(Teditor_firmy::prijmout_znak(Pole::cislo_domovni, u'7'));
    EXPECT_TRUE(Teditor_firmy::prijmout_znak(Pole::cislo_orientacni, u'a'));

    // The DIČ keeps its case while typed; finishing the field turns "cz" into "CZ".
    p.e.nastavit(Pole::DIC, QStringLiteral("cz12345678"));
    EXPECT_EQ(p.e.text(Pole::DIC), QStringLiteral("cz12345678"));
    p.e.dokoncit_DIC();
    EXPECT_EQ(p.e.text(Pole::DIC), QStringLiteral("CZ12345678"));
}

TEST(EditorFirmy, CzechDicSetsTheVatPayerBox) {
    Prostredi p;
    p.e.Aktivovat(ceska_firma(), true);
    // CZ with 8 or 10 digits ticks the payer box and CZ with 7 digits clears it.
    p.e.nastavit(Pole::DIC, QStringLiteral("CZ12345678"));
    EXPECT_TRUE(p.e.platce_DPH());
    p.e.nastavit(Pole::DIC, QStringLiteral("CZ1234567"));
    EXPECT_FALSE(p.e.platce_DPH());
    p.e.nastavit(Pole::DIC, QStringLiteral("CZ1234567890"));
    EXPECT_TRUE(p.e.platce_DPH());

    // Abroad the box is the user's.
    p.e.nastavit(Pole::zeme, kSR);
    p.e.nastavit_platce_DPH(false);
    p.e.nastavit(Pole::DIC, QStringLiteral("SK1234567890"));
    EXPECT_FALSE(p.e.platce_DPH());
}

TEST(EditorFirmy, ActivationModes) {
    Prostredi p;
    // When adding a partner, the passed text is trimmed into the IČ, the country defaults to the
    // Czech Republic, and the focus goes to the empty name.
    p.e.Aktivovat(std::nullopt, true, QStringLiteral(" 12345678 "));
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Přidání partnera"));
    EXPECT_EQ(p.e.text(Pole::IC), QStringLiteral("12345678"));
    EXPECT_TRUE(p.e.text(Pole::nazev).isEmpty());
    EXPECT_EQ(p.e.text(Pole::zeme), kCR);
    EXPECT_FALSE(p.e.platce_DPH());
    EXPECT_TRUE(p.e.IC_povoleno());
    EXPECT_FALSE(p.e.Ulozit_povoleno());
    EXPECT_EQ(p.e.pole_pro_fokus(), Pole::nazev);
    EXPECT_EQ(p.e.zeme().size(), 3);

    // When adding an own company, the passed text goes into the name instead of the IČ.
    p.e.Aktivovat(std::nullopt, false, QStringLiteral("Novák"));
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Přidání mojí firmy"));
    EXPECT_EQ(p.e.text(Pole::nazev), QStringLiteral("Novák"));
    EXPECT_TRUE(p.e.text(Pole::IC).isEmpty());

    // A looked-up firm with an incomplete address: the focus goes to the first gap.
    Tfirma neuplna = ceska_firma();
    neuplna.cislo_domovni.clear();
    p.e.Aktivovat(neuplna, true);
    EXPECT_EQ(p.e.text(Pole::nazev), neuplna.nazev);
    EXPECT_EQ(p.e.pole_pro_fokus(), Pole::cislo_domovni);
    neuplna.ulice.clear();
    p.e.Aktivovat(neuplna, true);
    EXPECT_EQ(p.e.pole_pro_fokus(), Pole::ulice);

    // Editing the open own company locks the IČ, and the loaded data already allows saving.
    p.k.moje_firma = ceska_firma(QStringLiteral("Moje"));
    p.k.otevrena_firma = QStringLiteral("CZ12345678");
    p.e.Aktivovat_uprava_moji_firmy();
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Úprava mojí firmy"));
    EXPECT_EQ(p.e.text(Pole::nazev), QStringLiteral("Moje"));
    EXPECT_FALSE(p.e.IC_povoleno());
    EXPECT_TRUE(p.e.Ulozit_povoleno());

    const auto partner = p.pridat_partnera(ceska_firma(), QStringLiteral("Alfa s.r.o."));
    p.e.Aktivovat_uprava_partnera(partner);
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Úprava partnera"));
    EXPECT_TRUE(p.e.IC_povoleno());
    EXPECT_TRUE(p.e.Ulozit_povoleno());
}

TEST(EditorFirmy, AddingAPartnerPutsItIntoTheListsAndHandsItOver) {
    Prostredi p;
    p.e.Aktivovat(ceska_firma(), true);
    // Saving adds one firm and one partner that shares it, hands the partner to Pridan_partner,
    // and shows no message.
    ASSERT_TRUE(p.e.Ulozit());
    ASSERT_EQ(p.k.firmy.size(), 1u);
    ASSERT_EQ(p.k.partneri.size(), 1u);
    EXPECT_EQ(p.k.partneri[0]->firma, p.k.firmy[0]);
    EXPECT_EQ(p.k.firmy[0]->nazev, QStringLiteral("Alfa s.r.o."));
    EXPECT_EQ(p.k.firmy[0]->PSC, QStringLiteral("11000"));
    EXPECT_GT(p.k.firmy[0]->datum, 0);
    // The stored timestamp is set and already cut to whole seconds.
    EXPECT_EQ(p.k.firmy[0]->datum, oriznoutNaSekundy(p.k.firmy[0]->datum));
    ASSERT_EQ(p.s.pridani.size(), 1u);
    EXPECT_EQ(p.s.pridani[0], p.k.partneri[0]);
    EXPECT_TRUE(p.u.zpravy().isEmpty());
}

TEST(EditorFirmy, DuplicatePartnersAreRefused) {
    Prostredi p;
    p.pridat_partnera(ceska_firma(), QStringLiteral("Alfa s.r.o."));

    // The same address under another IČ.
    Tfirma stejna_adresa = ceska_firma();
    stejna_adresa.IC = QStringLiteral("87654321");
    // The same address under another IČ is refused with an error titled by the dialog caption, and
    // the typed IČ stays in the form.
    p.e.Aktivovat(stejna_adresa, true);
    EXPECT_FALSE(p.e.Ulozit());
    ASSERT_EQ(p.u.zpravy().size(), 1);
    EXPECT_EQ(p.u.zpravy()[0].text, QStringLiteral("Partner s těmito údaji již existuje."));
    EXPECT_EQ(p.u.zpravy()[0].nazev_okna, QStringLiteral("Přidání partnera"));
    EXPECT_EQ(p.u.zpravy()[0].typ, Uzivatel::Typ::chyba);
    // The dialog keeps what was entered.
    EXPECT_EQ(p.e.text(Pole::IC), QStringLiteral("87654321"));

    // Another address under the same IČ.
    Tfirma stejne_IC = ceska_firma(QStringLiteral("Beta"));
    // "Beta" differs from the stored firm only in its name but has the same IČ, so it is refused
    // with the IČ message.
    p.e.Aktivovat(stejne_IC, true);
    EXPECT_FALSE(p.e.Ulozit());
    EXPECT_EQ(p.u.posledni_text(), QStringLiteral("Partner s tímto IČ již existuje."));

    // Without an IČ only the address counts.
    stejne_IC.IC.clear();
    // Without an IČ, "Beta" is not a duplicate and is saved as a second partner. No own company is
    // created.
    p.e.Aktivovat(stejne_IC, true);
    EXPECT_TRUE(p.e.Ulozit());
    EXPECT_EQ(p.k.partneri.size(), 2u);
    EXPECT_TRUE(p.s.moje_firmy.empty());
}

TEST(EditorFirmy, EditingAPartnerIsNoDuplicateOfItself) {
    Prostredi p;
    // Partner and firm identifiers may differ (the partner list needed less detail than the firm list).
    Tfirma f = ceska_firma(QStringLiteral("Novák"));
    const auto partner = p.pridat_partnera(f, QStringLiteral("Novák"));
    // The partner is "Novák" while its firm is "Novák, Praha". Saving unchanged is not taken as a
    // duplicate of itself and refreshes the timestamp.
    partner->firma->ID = QStringLiteral("Novák, Praha");
    Tfirma jina = ceska_firma(QStringLiteral("Novák"));
    jina.obec = QStringLiteral("Brno");
    jina.IC = QStringLiteral("11111111");
    p.pridat_partnera(jina, QStringLiteral("Novák, Brno"));

    p.e.Aktivovat_uprava_partnera(partner);
    ASSERT_TRUE(p.e.Ulozit());
    EXPECT_TRUE(p.u.zpravy().isEmpty());
    ASSERT_EQ(p.s.upraveni.size(), 1u);
    EXPECT_GT(partner->firma->datum, 0);

    // Taking the other firm's IČ is refused, titled with the dialog's caption.
    p.e.Aktivovat_uprava_partnera(partner);
    // Taking the other partner's IČ is refused, and the stored IČ stays 12345678, so a refused
    // save changes nothing.
    p.e.nastavit(Pole::IC, QStringLiteral("11111111"));
    EXPECT_FALSE(p.e.Ulozit());
    EXPECT_EQ(p.u.posledni_text(), QStringLiteral("Partner s tímto IČ již existuje."));
    EXPECT_EQ(p.u.zpravy().back().nazev_okna, QStringLiteral("Úprava partnera"));
    EXPECT_EQ(partner->firma->IC, QStringLiteral("12345678"));

    // A real change lands in the partner's firm.
    p.e.nastavit(Pole::IC, QStringLiteral("22222222"));
    p.e.nastavit(Pole::ulice, QStringLiteral("Krátká"));
    // The new IČ and street are written into the partner's existing firm object, and no firm is
    // added.
    ASSERT_TRUE(p.e.Ulozit());
    EXPECT_EQ(partner->firma->ulice, QStringLiteral("Krátká"));
    EXPECT_EQ(partner->firma->IC, QStringLiteral("22222222"));
    EXPECT_EQ(p.k.firmy.size(), 2u);
}

TEST(EditorFirmy, OwnCompanies) {
    Prostredi p;
    // This entry has the IČ 12345678, the same as ceska_firma, so adding that firm as an own
    // company is refused.
    p.k.moje_firmy.push_back({QStringLiteral("CZ"), QStringLiteral("12345678"), QStringLiteral("Alfa")});

    p.e.Aktivovat(ceska_firma(), false);
    EXPECT_FALSE(p.e.Ulozit());
    EXPECT_EQ(p.u.posledni_text(), QStringLiteral("Tato firma je již v evidenci."));
    EXPECT_EQ(p.u.zpravy().back().nazev_okna, QStringLiteral("Přidání mojí firmy"));

    // A new own company needs its IČ: the company folder is named by it.
    p.e.nastavit(Pole::IC, {});
    EXPECT_FALSE(p.e.Ulozit_povoleno());

    p.e.nastavit(Pole::IC, QStringLiteral("87654321"));
    p.e.nastavit(Pole::DIC, QStringLiteral("CZ87654321"));
    // The new company goes only to Pridat_moji_firmu, with the payer flag set from its Czech DIČ.
    // The partner and firm lists stay empty.
    ASSERT_TRUE(p.e.Ulozit());
    ASSERT_EQ(p.s.moje_firmy.size(), 1u);
    EXPECT_EQ(p.s.moje_firmy[0].IC, QStringLiteral("87654321"));
    EXPECT_TRUE(p.s.moje_firmy[0].platce_DPH);
    EXPECT_TRUE(p.k.firmy.empty());
    EXPECT_TRUE(p.k.partneri.empty());

    // A company that could not be created keeps the dialog open.
    p.s.vytvoreni_uspeje = false;
    p.e.Aktivovat(ceska_firma(QStringLiteral("Gama")), false);
    p.e.nastavit(Pole::IC, QStringLiteral("55555555"));
    // When Pridat_moji_firmu returns false, Ulozit returns false as well.
    EXPECT_FALSE(p.e.Ulozit());

    // Editing the open company changes it in the context.
    p.k.moje_firma = ceska_firma(QStringLiteral("Moje"));
    p.k.otevrena_firma = QStringLiteral("CZ12345678");
    p.e.Aktivovat_uprava_moji_firmy();
    p.e.nastavit(Pole::nazev, QStringLiteral("Moje nová"));
    p.e.nastavit(Pole::IC, QStringLiteral("99999999"));
    // The new name reaches the context's own company, but the IČ stays 12345678 because the field
    // is locked in this mode. The stub is notified once.
    ASSERT_TRUE(p.e.Ulozit());
    EXPECT_EQ(p.k.moje_firma.nazev, QStringLiteral("Moje nová"));
    EXPECT_EQ(p.k.moje_firma.IC, QStringLiteral("12345678"));
    EXPECT_EQ(p.s.upravy_moji_firmy, 1);
}
