/*
 * Tests adding own companies and partners by hand, editing them, copying pictures into a company
 * folder and reopening companies after a restart, all against a temporary data folder. A Program
 * object builds the application, partner storage, company folder, company management and company
 * editor in declaration order, each taking the ones before it, and installs the callbacks the
 * management and application call back into. Each test fills the editor field by field, saves, and
 * then checks the context, the messages shown and the files on disk. Restarts are simulated by a
 * fresh context over the same data folder.
 */
#include "workflow/SpravaFiremProgramu.h"
#include "workflow/Aplikace.h"
#include "workflow/EditorFirmy.h"
#include "workflow/NastaveniMojiFirmy.h"

#include "model/Kontext.h"
#include "storage/FirmaXml.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kal;
using Pole = Teditor_firmy::Pole;

namespace {

// Country name that the language record pairs with "CZ".
const QString kCR = QStringLiteral("Česká republika");

// A program over an empty data folder: the company machinery, the lifetime logic and the editor wired as the
// main window wires them.
struct Program {
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    TAplikace aplikace{k, u};
    Tpartneri_firem partneri{k, u};
    Tslozka_firmy slozka{k, u, partneri};
    Tsprava_firem_programu sprava{k, u, aplikace, partneri, slozka};
    Teditor_firmy editor{k, u, sprava};
    // Counts calls to the company-selection refresh callback.
    int obnoveni_vyberu = 0;
    // Partners the management asked to show after saving them.
    std::vector<std::shared_ptr<Tpartner>> zobrazeni;

    Program() {
        // The data folder and languages must be in place before the application loads its
        // settings.
        k.slozka_dat = d.cesta();
        auto cs = std::make_shared<Tjazyk>();
        cs->kod = QStringLiteral("cs");
        // Company identifiers are the country code of the chosen country plus the IČ, e.g.
        // "CZ12345678".
        cs->zeme.pridat(QStringLiteral("CZ"), kCR);
        cs->zeme.pridat(QStringLiteral("SK"), QStringLiteral("Slovenská republika"));
        k.jazyky.push_back(cs);
        // Opening a company succeeds when loading its folder reports nothing.
        aplikace.otevrit_firmu = [this](const QString& ID) { return slozka.Nacist_moji_firmu(ID).empty(); };
        sprava.obnovit_vyber_firem = [this] { ++obnoveni_vyberu; };
        sprava.zobrazit_novy_partner = [this](const auto& p) { zobrazeni.push_back(p); };
        aplikace.nacist();
    }

    bool existuje(const QString& cesta) const { return QFileInfo::exists(d.soubor(cesta)); }

    // Returns whether the editor accepts the data so far; the fill helper ignores the result.
    bool zadat(Pole p, const QString& text) {
        editor.nastavit(p, text);
        return editor.Spravne_udaje();
    }

    void vyplnit(const QString& nazev, const QString& obec, const QString& IC) {
        zadat(Pole::nazev, nazev);
        zadat(Pole::ulice, QStringLiteral("Dlouhá"));
        zadat(Pole::cislo_domovni, QStringLiteral("12"));
        zadat(Pole::PSC, QStringLiteral("11000"));
        zadat(Pole::obec, obec);
        zadat(Pole::IC, IC);
    }
};

} // namespace

TEST(SpravaFirem, OwnCompanyEnteredByHandIsCreatedOpenedAndSaved) {
    Program p;
    ASSERT_TRUE(p.k.moje_firmy.empty());
    // The third argument is the initial text, here the IČ.
    p.editor.Aktivovat(std::nullopt, false, QStringLiteral("12345678"));
    p.vyplnit(QStringLiteral("Moje s.r.o."), QStringLiteral("Praha"), QStringLiteral("12345678"));
    ASSERT_TRUE(p.editor.Ulozit());
    EXPECT_TRUE(p.u.zpravy().isEmpty()) << p.u.posledni_text().toStdString();

    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ12345678"));
    EXPECT_EQ(p.k.globalni.default_company, QStringLiteral("CZ12345678"));
    ASSERT_EQ(p.k.moje_firmy.size(), 1u);
    EXPECT_EQ(p.k.moje_firmy[0].nazev, QStringLiteral("Moje s.r.o."));
    EXPECT_EQ(p.aplikace.vybrana_firma(), 0);
    // Saving the first company refreshes the company selection exactly once.
    EXPECT_EQ(p.obnoveni_vyberu, 1);
    EXPECT_EQ(p.k.moje_firma.nazev, QStringLiteral("Moje s.r.o."));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/my_company.xml")));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/settings.ini")));
    EXPECT_TRUE(p.existuje(QStringLiteral("settings.ini")));

    // A second company sorts before the first by name and becomes the open one.
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Alfa a.s."), QStringLiteral("Brno"), QStringLiteral("87654321"));
    ASSERT_TRUE(p.editor.Ulozit());
    ASSERT_EQ(p.k.moje_firmy.size(), 2u);
    // "Alfa a.s." sorts before "Moje s.r.o.", so the new company takes index 0 and is opened.
    EXPECT_EQ(p.k.moje_firmy[0].IC, QStringLiteral("87654321"));
    EXPECT_EQ(p.aplikace.vybrana_firma(), 0);
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ87654321"));
    EXPECT_EQ(p.k.moje_firma.obec, QStringLiteral("Brno"));

    // Starting again finds both, and the last one added is the default.
    Tkontext k;
    k.slozka_dat = p.k.slozka_dat;
    k.jazyky = p.k.jazyky;
    TAplikace znovu(k, p.u);
    znovu.nacist();
    ASSERT_EQ(k.moje_firmy.size(), 2u);
    // The second company added is stored as the default and found by a fresh load.
    EXPECT_EQ(k.globalni.default_company, QStringLiteral("CZ87654321"));
}

TEST(SpravaFirem, PartnerEnteredByHandGetsItsFiles) {
    Program p;
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Moje s.r.o."), QStringLiteral("Praha"), QStringLiteral("12345678"));
    ASSERT_TRUE(p.editor.Ulozit());

    // With no IČ, the partner's identifier is its name.
    p.editor.Aktivovat(std::nullopt, true, QStringLiteral("Novák"));
    p.vyplnit(QStringLiteral("Jan Novák"), QStringLiteral("Praha"), {});
    ASSERT_TRUE(p.editor.Ulozit());
    ASSERT_EQ(p.zobrazeni.size(), 1u);
    const auto praha = p.zobrazeni[0];
    EXPECT_EQ(praha->ID, QStringLiteral("Jan Novák"));
    EXPECT_EQ(praha->firma->ID, QStringLiteral("Jan Novák"));
    EXPECT_TRUE(p.existuje(QStringLiteral("partners/Jan Novák.xml")));
    // A partner gets a file both in the shared partners folder and in the open company's folder.
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));

    // A namesake in Brno lengthens both identifiers, on disk too.
    p.editor.Aktivovat(std::nullopt, true);
    p.vyplnit(QStringLiteral("Jan Novák"), QStringLiteral("Brno"), {});
    ASSERT_TRUE(p.editor.Ulozit());
    // Two partners of the same name are told apart by adding the town, and the old file of the
    // first one is renamed.
    EXPECT_EQ(praha->firma->ID, QStringLiteral("Jan Novák, Praha"));
    EXPECT_TRUE(p.existuje(QStringLiteral("partners/Jan Novák, Brno.xml")));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák, Praha.xml")));
    EXPECT_FALSE(p.existuje(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));

    // Renaming a partner renames its files.
    p.editor.Aktivovat_uprava_partnera(praha);
    p.zadat(Pole::nazev, QStringLiteral("Jana Nováková"));
    ASSERT_TRUE(p.editor.Ulozit());
    EXPECT_EQ(praha->firma->ID, QStringLiteral("Jana Nováková"));
    EXPECT_TRUE(p.existuje(QStringLiteral("partners/Jana Nováková.xml")));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/partners/Jana Nováková.xml")));
    EXPECT_TRUE(p.u.zpravy().isEmpty()) << p.u.posledni_text().toStdString();
}

TEST(SpravaFirem, EditingTheOpenCompanyRewritesItsIdentity) {
    Program p;
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Moje s.r.o."), QStringLiteral("Praha"), QStringLiteral("12345678"));
    ASSERT_TRUE(p.editor.Ulozit());
    const QString soubor = p.d.soubor(QStringLiteral("my companies/CZ12345678/my_company.xml"));

    p.editor.Aktivovat_uprava_moji_firmy();
    p.zadat(Pole::ulice, QStringLiteral("Krátká"));
    ASSERT_TRUE(p.editor.Ulozit());
    const auto znovu = Nacist_firmu_ze_souboru(soubor);
    ASSERT_TRUE(znovu.ok());
    EXPECT_EQ(znovu->ulice, QStringLiteral("Krátká"));
    EXPECT_FALSE(p.slozka.moje_firma_zmenena());
    // Saving the open company also writes its settings with a date set.
    EXPECT_GT(p.k.nastaveni.datum, 0);
}

TEST(SpravaFirem, PicturesAreCopiedIntoTheCompanyFolderAndRemoved) {
    Program p;
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Moje s.r.o."), QStringLiteral("Praha"), QStringLiteral("12345678"));
    ASSERT_TRUE(p.editor.Ulozit());
    Tnastaveni_moji_firmy n(p.k, p.u);
    n.nastavit_slozku_firmy(&p.slozka);
    using O = Tnastaveni_moji_firmy::Obrazek;

    const QString zdroj = p.d.zapsat(QStringLiteral("obrazky/Logo.PNG"), "png data");
    p.u.vybrat(zdroj);
    ASSERT_TRUE(n.Vybrat_obrazek(O::logo));
    // The copy is named after the picture kind with a lowercased extension, e.g. "Logo.PNG"
    // becomes "logo.png".
    EXPECT_EQ(n.obrazek(O::logo), p.d.soubor(QStringLiteral("my companies/CZ12345678/logo.png")));
    EXPECT_EQ(n.puvodni_cesta(O::logo), zdroj);
    EXPECT_EQ(p.d.cist(QStringLiteral("my companies/CZ12345678/logo.png")), QByteArray("png data"));

    ASSERT_TRUE(n.Odebrat_obrazek(O::logo));
    EXPECT_TRUE(n.obrazek(O::logo).isEmpty());
    // Removal leaves a "logo.del" marker file in the company folder.
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/logo.del")));

    // A new picture after a removal replaces the marker, so the folder names one logo again.
    p.u.vybrat(p.d.zapsat(QStringLiteral("obrazky/logo.jpg"), "jpg data"));
    ASSERT_TRUE(n.Vybrat_obrazek(O::logo));
    EXPECT_FALSE(p.existuje(QStringLiteral("my companies/CZ12345678/logo.del")));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/CZ12345678/logo.jpg")));
    ASSERT_TRUE(n.Odebrat_obrazek(O::logo));

    // Not a picture: refused with a message, nothing copied.
    p.u.vybrat(p.d.zapsat(QStringLiteral("obrazky/podpis.txt"), "text"));
    EXPECT_FALSE(n.Vybrat_obrazek(O::podpis));
    // A text file is refused with a single message and nothing is stored.
    EXPECT_EQ(p.u.zpravy().size(), 1);
    EXPECT_TRUE(n.obrazek(O::podpis).isEmpty());
    // A cancelled choice changes nothing.
    EXPECT_FALSE(n.Vybrat_obrazek(O::podpis));
    // Without a new file chosen the call fails and adds no message.
    EXPECT_EQ(p.u.zpravy().size(), 1);
}

TEST(SpravaFirem, ASlovakOwnCompanyOpensItsOwnFolderAfterARestart) {
    Program p;
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Slovenská s.r.o."), QStringLiteral("Bratislava"), QStringLiteral("12345678"));
    p.zadat(Pole::zeme, QStringLiteral("Slovenská republika"));
    ASSERT_TRUE(p.editor.Ulozit());
    EXPECT_TRUE(p.u.zpravy().isEmpty()) << p.u.posledni_text().toStdString();
    // Choosing Slovakia makes the identifier start with "SK".
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("SK12345678"));
    EXPECT_TRUE(p.existuje(QStringLiteral("my companies/SK12345678/my_company.xml")));
    // One made by the old rule: a Slovak company in a folder named "CZ" + IČ.
    p.d.zapsat(QStringLiteral("my companies/CZ87654321/my_company.xml"),
               "<company><name>Stará s.r.o.</name><country>Slovenská republika</country><ID>87654321</ID>"
               "<VAT_payer>0</VAT_payer></company>");

    Tkontext k;
    k.slozka_dat = p.k.slozka_dat;
    k.jazyky = p.k.jazyky;
    test::ScriptedUzivatel u;
    Tpartneri_firem partneri{k, u};
    Tslozka_firmy slozka{k, u, partneri};
    TAplikace znovu(k, u);
    znovu.otevrit_firmu = [&](const QString& ID) { return slozka.Nacist_moji_firmu(ID).empty(); };
    znovu.nacist();
    // Both the new SK company and the old CZ-folder company are found after a restart.
    ASSERT_EQ(k.moje_firmy.size(), 2u);
    EXPECT_EQ(k.globalni.default_company, QStringLiteral("SK12345678"));
    ASSERT_TRUE(znovu.otevrit_vychozi_firmu());
    EXPECT_EQ(k.moje_firma.nazev, QStringLiteral("Slovenská s.r.o."));

    // Switching to the old one opens its folder, not an empty new one.
    const auto stara = std::find_if(k.moje_firmy.begin(), k.moje_firmy.end(),
                                    [](const Tmoje_firma& f) { return f.IC == QStringLiteral("87654321"); });
    ASSERT_NE(stara, k.moje_firmy.end());
    ASSERT_TRUE(znovu.zmenit_firmu(static_cast<int>(stara - k.moje_firmy.begin())));
    // The old company keeps its CZ folder, and no SK folder is made for it.
    EXPECT_EQ(k.otevrena_firma, QStringLiteral("CZ87654321"));
    EXPECT_EQ(k.moje_firma.nazev, QStringLiteral("Stará s.r.o."));
    EXPECT_FALSE(p.existuje(QStringLiteral("my companies/SK87654321")));

    // Entering either company again is refused.
    p.editor.Aktivovat(std::nullopt, false);
    p.vyplnit(QStringLiteral("Slovenská s.r.o."), QStringLiteral("Bratislava"), QStringLiteral("12345678"));
    p.zadat(Pole::zeme, QStringLiteral("Slovenská republika"));
    // Saving a company that already exists is refused.
    EXPECT_FALSE(p.editor.Ulozit());
}
