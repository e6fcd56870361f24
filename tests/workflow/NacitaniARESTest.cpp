/*
 * Tests the register lookup end to end. Each test builds a Program that wires the context,
 * scripted user, application, firm storage, firm management, editor and lookup object over a
 * temporary data folder. That folder is served by a local test server holding canned JSON answers
 * for three identifiers and one name search. Program::nacist starts a lookup and spins the Qt
 * event loop until dokonceno has fired once more and no worker runs, so results are checked only
 * after the asynchronous work ends. The zobrazit_firmu and doplnit_udaje callbacks record what
 * reaches them, and editor_ulozi lets a test decide whether an incomplete firm gets saved.
 */
#include "workflow/NacitaniARES.h"
#include "workflow/Aplikace.h"
#include "workflow/EditorFirmy.h"
#include "workflow/SpravaFiremProgramu.h"

#include "model/Kontext.h"
#include "platform/IniSoubor.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"

#include "ScriptedUzivatel.h"
#include "ServerARES.h"
#include "TempData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kal;
using Rezim = Tnacitani_ARES::Rezim;

namespace {

// Country name paired with the code CZ in the only language set up below.
const QString kCR = QStringLiteral("Česká republika");

// Runs the event loop until the condition holds (or 20 s pass, which fails the test instead of hanging it).
bool cekat(const std::function<bool()>& podminka) {
    // Each pass handles events for at most 10 ms. The condition is tested once more after the
    // loop, so a timeout returns false and the caller's ASSERT fails.
    QElapsedTimer t;
    t.start();
    while (!podminka() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return podminka();
}

// The program over an empty data folder with the register pointed at a local stand-in.
struct Program {
    // Members are built in declaration order, and later ones take references to earlier ones:
    // aplikace to k and u, sprava to aplikace, partneri and slozka, and the editor to sprava. The
    // order must stay as it is.
    test::TempData d;
    test::ServerARES server;
    Tkontext k;
    test::ScriptedUzivatel u;
    TAplikace aplikace{k, u};
    Tpartneri_firem partneri{k, u};
    Tslozka_firmy slozka{k, u, partneri};
    Tsprava_firem_programu sprava{k, u, aplikace, partneri, slozka};
    Teditor_firmy editor{k, u, sprava};
    // Held by unique_ptr so a test can destroy it in the middle of a lookup with reset().
    std::unique_ptr<Tnacitani_ARES> ares = std::make_unique<Tnacitani_ARES>(k, u, partneri, sprava);
    std::vector<std::shared_ptr<Tfirma>> zakaznici;
    std::vector<std::pair<Tfirma, Rezim>> k_doplneni;
    std::vector<std::pair<Rezim, bool>> stavy;
    int konce = 0;
    // Returns false by default, meaning the editor did not save, so a firm sent for completion
    // adds nothing to k.firmy.
    std::function<bool(const Tfirma&, Rezim)> editor_ulozi = [](const Tfirma&, Rezim) { return false; };

    Program() {
        k.slozka_dat = d.cesta();
        auto cs = std::make_shared<Tjazyk>();
        cs->kod = QStringLiteral("cs");
        cs->zeme.pridat(QStringLiteral("CZ"), kCR);
        k.jazyky.push_back(cs);
        // Opening a company counts as success exactly when Nacist_moji_firmu's result is empty.
        aplikace.otevrit_firmu = [this](const QString& ID) { return slozka.Nacist_moji_firmu(ID).empty(); };
        aplikace.nacist();
        k.sluzby.ARES = server.adresa();
        // '2559 6641' and '123' in the tests reach the first and third of these entries; the tests
        // expect CZ25596641 and CZ00000123 to open.
        server.subjekt(QStringLiteral("25596641"), test::ServerARES::soubor(QStringLiteral("subjekt_sro.json")));
        server.subjekt(QStringLiteral("12345678"), test::ServerARES::soubor(QStringLiteral("subjekt_osvc.json")));
        server.subjekt(QStringLiteral("00000123"), test::ServerARES::soubor(QStringLiteral("subjekt_bez_cp.json")));
        server.hledani(QStringLiteral("Inkoust & Pero"), test::ServerARES::soubor(QStringLiteral("hledani_sro.json")));
        ares->zobrazit_firmu = [this](const std::shared_ptr<Tfirma>& f) { zakaznici.push_back(f); };
        ares->doplnit_udaje = [this](const Tfirma& f, Rezim r) {
            k_doplneni.emplace_back(f, r);
            return editor_ulozi(f, r);
        };
        // Using ares as the context object means these connections end when ares is destroyed.
        // stavy logs every busy on/off change with its mode.
        QObject::connect(ares.get(), &Tnacitani_ARES::probihaZmeneno, ares.get(),
                         [this](Rezim r, bool b) { stavy.emplace_back(r, b); });
        QObject::connect(ares.get(), &Tnacitani_ARES::dokonceno, ares.get(), [this] { ++konce; });
    }

    // Returns false when Nacist refuses to start. Otherwise it waits for a dokonceno count above
    // the one taken before the call, so an earlier completion cannot satisfy it, and for all
    // workers to stop.
    bool nacist(Rezim r, const QString& text) {
        const int pred = konce;
        if (!ares->Nacist(r, text))
            return false;
        return cekat([&] { return konce > pred && ares->pracovnici().bezi() == 0; });
    }
};

} // namespace

// The identifier is given with a space and must still be found. The settings section holding
// registration_info is not fixed, so every section is searched. stavy must show exactly one on and
// one off for this mode.
TEST(NacitaniARES, OwnCompanyIsRegisteredOpenedAndSavedWithItsRegistrationStatement) {
    Program p;
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("2559 6641")));
    EXPECT_TRUE(p.u.zpravy().isEmpty()) << p.u.posledni_text().toStdString();
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ25596641"));
    ASSERT_EQ(p.k.moje_firmy.size(), 1u);
    EXPECT_EQ(p.k.moje_firmy.front().nazev, QStringLiteral("Inkoust & Pero s.r.o."));
    EXPECT_EQ(p.k.moje_firma.DIC, QStringLiteral("CZ25596641"));
    EXPECT_TRUE(p.k.moje_firma.platce_DPH);
    const QString udaj = QStringLiteral(
        "Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. C, vložce 12345.");
    EXPECT_EQ(p.k.nastaveni.udaj_o_registraci, udaj);
    EXPECT_EQ(p.k.globalni.default_company, QStringLiteral("CZ25596641"));
    // A company is no person: "Moje jméno:" stays empty.
    EXPECT_TRUE(p.k.globalni.name.isEmpty());
    TIniSoubor ini(p.k.slozka_firmy + QStringLiteral("settings.ini"));
    ASSERT_TRUE(ini.nacist());
    bool nalezeno = false;
    for (const QString& sekce : ini.sekce())
        nalezeno = nalezeno || ini.cist(sekce, QStringLiteral("registration_info")) == udaj;
    EXPECT_TRUE(nalezeno);
    EXPECT_TRUE(QFileInfo::exists(p.k.slozka_firmy + QStringLiteral("my_company.xml")));
    EXPECT_EQ(p.stavy, (std::vector<std::pair<Rezim, bool>>{{Rezim::moje_firma, true}, {Rezim::moje_firma, false}}));
    EXPECT_FALSE(p.ares->probiha(Rezim::moje_firma));
}

TEST(NacitaniARES, ANewOwnCompanyStartsARunOnceOpenAndKeepsItsStatementWhenTheCompanyLeftSynchronisesFirst) {
    Program p;
    std::vector<std::pair<bool, QString>> behy; // (ukonceni, the company open) of each run started
    bool ucet = false;                          // with an account, the company left holds the switch
    // Each run records ukonceni and the company open at that moment. It returns true only when
    // ukonceni is set and ucet is on, which makes the company being left hold the switch.
    p.aplikace.synchronizovat = [&](bool ukonceni) {
        behy.emplace_back(ukonceni, p.k.otevrena_firma);
        return ucet && ukonceni;
    };
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("12345678")));
    // The first company opens before its run starts, so the run sees CZ12345678 with ukonceni
    // false.
    EXPECT_EQ(behy, (std::vector<std::pair<bool, QString>>{{false, QStringLiteral("CZ12345678")}}));

    behy.clear();
    ucet = true;
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("25596641")));
    // The second lookup asks for a closing run while CZ12345678 is still open, and meni_se_firma
    // stays true until dokoncit_zmenu_firmy is called.
    EXPECT_EQ(behy, (std::vector<std::pair<bool, QString>>{{true, QStringLiteral("CZ12345678")}}));
    ASSERT_TRUE(p.aplikace.meni_se_firma());
    // The run of the company left ends: the new company opens (its own run follows from that end).
    p.aplikace.dokoncit_zmenu_firmy();
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ25596641"));
    const QString udaj = QStringLiteral(
        "Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. C, vložce 12345.");
    EXPECT_EQ(p.k.nastaveni.udaj_o_registraci, udaj);
    TIniSoubor nastaveni(p.k.slozka_firmy + QStringLiteral("settings.ini"));
    ASSERT_TRUE(nastaveni.nacist());
    EXPECT_EQ(nastaveni.cist(QStringLiteral("Basic data"), QStringLiteral("registration_info")), udaj);
    TIniSoubor globalni(p.k.slozka_dat + QStringLiteral("settings.ini"));
    ASSERT_TRUE(globalni.nacist());
    bool vychozi = false;
    for (const QString& sekce : globalni.sekce())
        vychozi = vychozi || globalni.cist(sekce, QStringLiteral("default_company")) == QStringLiteral("CZ25596641");
    EXPECT_TRUE(vychozi);
    EXPECT_EQ(behy.size(), 1u); // the switch's end starts the new company's run, not the saving
}

TEST(NacitaniARES, NaturalPersonsCompanyNameBecomesMyNameWhenEmpty) {
    Program p;
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("12345678")));
    // With globalni.name empty, the name from the natural person's entry is copied into it, and
    // the trade-register statement is taken from the same answer.
    EXPECT_EQ(p.k.globalni.name, QStringLiteral("Jan Novák"));
    EXPECT_EQ(p.k.nastaveni.udaj_o_registraci, QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."));
    EXPECT_EQ(p.k.moje_firma.obec, QStringLiteral("Lhota"));
}

TEST(NacitaniARES, CompanyAlreadyRegisteredIsNotAddedTwice) {
    Program p;
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("25596641")));
    // Nacist_povoleno refuses an identifier already registered, even written with a space, and
    // refuses text that is only blanks. It accepts another identifier or a name.
    EXPECT_FALSE(p.ares->Nacist_povoleno(QStringLiteral("2559 6641")));
    EXPECT_TRUE(p.ares->Nacist_povoleno(QStringLiteral("12345678")));
    EXPECT_TRUE(p.ares->Nacist_povoleno(QStringLiteral("Inkoust")));
    EXPECT_FALSE(p.ares->Nacist_povoleno(QStringLiteral("  ")));
    // By name the register leads to the same company.
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("Inkoust & Pero")));
    EXPECT_EQ(p.k.moje_firmy.size(), 1u);
    EXPECT_EQ(p.u.posledni_text(), QStringLiteral("Tato firma je již v evidenci."));
}

TEST(NacitaniARES, PartnerJoinsTheFirmListWithItsIdentifierAndBecomesTheCustomer) {
    Program p;
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("12345678")));
    // The count is taken after the own company is opened, because that step may add firms itself.
    // The partner lookup must then add exactly one.
    const auto firem = p.k.firmy.size();
    ASSERT_TRUE(p.nacist(Rezim::partner, QStringLiteral("Inkoust & Pero")));
    ASSERT_EQ(p.zakaznici.size(), 1u);
    ASSERT_EQ(p.k.firmy.size(), firem + 1);
    // The firm added to the list and the one passed to zobrazit_firmu must be the same object.
    EXPECT_EQ(p.k.firmy.back(), p.zakaznici.front());
    EXPECT_EQ(p.zakaznici.front()->nazev, QStringLiteral("Inkoust & Pero s.r.o."));
    EXPECT_FALSE(p.zakaznici.front()->ID.isEmpty());
    // The own company stays as it was.
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ12345678"));
}

TEST(NacitaniARES, IncompleteAddressOpensTheEditorInsteadOfTakingTheCompanyOver) {
    Program p;
    // This entry lacks a house number, so the firm goes to doplnit_udaje. With the default
    // editor_ulozi returning false, nothing reaches k.firmy or zakaznici.
    ASSERT_TRUE(p.nacist(Rezim::partner, QStringLiteral("123")));
    ASSERT_EQ(p.k_doplneni.size(), 1u);
    EXPECT_EQ(p.k_doplneni.front().second, Rezim::partner);
    EXPECT_EQ(p.k_doplneni.front().first.nazev, QStringLiteral("Spolek Kalamář z.s."));
    EXPECT_TRUE(p.zakaznici.empty());
    EXPECT_TRUE(p.k.firmy.empty());
}

TEST(NacitaniARES, OwnCompanyCompletedInTheEditorKeepsTheStatementFound) {
    Program p;
    // The editor opens on the firm with the partner flag off for moje_firma, fills cislo_domovni,
    // and its save result is returned. After that save, the lookup still opens CZ00000123 and
    // keeps the statement found in the register.
    p.editor_ulozi = [&](const Tfirma& f, Rezim r) {
        p.editor.Aktivovat(f, r == Rezim::partner);
        p.editor.nastavit(Teditor_firmy::Pole::cislo_domovni, QStringLiteral("5"));
        return p.editor.Ulozit();
    };
    ASSERT_TRUE(p.nacist(Rezim::moje_firma, QStringLiteral("123")));
    ASSERT_EQ(p.k_doplneni.size(), 1u);
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ00000123"));
    EXPECT_EQ(p.k.moje_firma.cislo_domovni, QStringLiteral("5"));
    EXPECT_EQ(p.k.nastaveni.udaj_o_registraci,
              QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Ostravě v odd. L, "
                             "vložce 9876."));
}

TEST(NacitaniARES, TheUserInterfaceThreadRunsWhileTheLookupWaitsForTheRegister) {
    Program p;
    // Answers are delayed by 400 ms while a 5 ms timer runs. Ticks counted during the wait show
    // the event loop was not blocked.
    p.server.zpozdeni(400);
    int tiky = 0;
    QTimer casovac;
    QObject::connect(&casovac, &QTimer::timeout, &casovac, [&] { ++tiky; });
    casovac.start(5);
    ASSERT_TRUE(p.ares->Nacist(Rezim::partner, QStringLiteral("25596641")));
    // Nacist returned before the register answered; a second lookup of the mode is refused while busy.
    EXPECT_TRUE(p.ares->probiha(Rezim::partner));
    EXPECT_TRUE(p.zakaznici.empty());
    EXPECT_FALSE(p.ares->Nacist(Rezim::partner, QStringLiteral("12345678")));
    // The other mode is not blocked by it.
    EXPECT_FALSE(p.ares->probiha(Rezim::moje_firma));
    ASSERT_TRUE(cekat([&] { return !p.zakaznici.empty(); }));
    EXPECT_GT(tiky, 0);
    // zakaznici can fill before the worker ends, so this second wait is needed before probiha is
    // checked.
    ASSERT_TRUE(cekat([&] { return p.ares->pracovnici().bezi() == 0; }));
    EXPECT_FALSE(p.ares->probiha(Rezim::partner));
}

TEST(NacitaniARES, ClosingDuringALookupCancelsItWithoutWaitingForTheRegister) {
    Program p;
    // The answer is held back for 60 s. Waiting until the server has a request means the lookup is
    // really in flight when ares is destroyed, and destruction must return without waiting for the
    // answer.
    p.server.zpozdeni(60000);
    ASSERT_TRUE(p.ares->Nacist(Rezim::partner, QStringLiteral("25596641")));
    ASSERT_TRUE(cekat([&] { return !p.server.pozadavky().isEmpty(); }));
    p.ares.reset();
    EXPECT_TRUE(p.zakaznici.empty());
    EXPECT_TRUE(p.u.zpravy().isEmpty());
}
