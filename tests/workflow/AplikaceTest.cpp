/*
 * Drives TAplikace against a temporary data folder and a scripted user, covering start-up company
 * selection, the password, the close query, company switching, the informal-address setting, day
 * changes and the program swap on exit, plus the TCasovace timer table. Each test builds a fresh
 * Prostredi, which writes settings and company files before constructing the application and
 * calling nacist, so every expectation reads state that loading produced. Callable members such as
 * synchronizovat, otevrit_firmu or ma_rozpracovane are replaced with lambdas to observe or steer
 * what the application calls. Shown messages collect in the scripted user, and answers are queued
 * there beforehand with odpovedet.
 */
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"

#include "platform/Otisk.h"
#include "storage/GlobalniNastaveni.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// The identifier and name are spliced in as raw text without XML escaping, so callers pass plain
// digits and letters.
QByteArray moje_firma(const char* ic, const char* nazev) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<my_company><name>") + nazev +
           "</name><ID>" + ic + "</ID><country>Česká republika</country></my_company>\n";
}

struct Prostredi {
    test::TempData d;
    Tkontext k;
    test::ScriptedUzivatel u;
    // Held by pointer so the application is built only after k has its data folder and language;
    // declared last, it is also destroyed first, before the k and u it was given.
    std::unique_ptr<TAplikace> a;

    explicit Prostredi(bool se_dvema_firmami = true) {
        k.slozka_dat = d.cesta();
        // With false nothing is written, which the first-run test relies on.
        if (se_dvema_firmami) {
            // The default names the second company, which the tests expect at index 1 of the
            // selection.
            d.zapsat(QStringLiteral("settings.ini"), "[Basic data]\r\ndefault_company=CZ22222222\r\n");
            d.zapsat(QStringLiteral("my companies/CZ11111111/my_company.xml"), moje_firma("11111111", "Alfa"));
            d.zapsat(QStringLiteral("my companies/CZ22222222/my_company.xml"), moje_firma("22222222", "Beta"));
        }
        auto cs = std::make_shared<Tjazyk>();
        cs->kod = QStringLiteral("cs");
        cs->zeme.pridat(QStringLiteral("CZ"), QStringLiteral("Česká republika"));
        k.jazyky.push_back(cs);
        a = std::make_unique<TAplikace>(k, u);
        // Loading happens once here, so files written later in a test are seen only by the calls
        // that read them.
        a->nacist();
    }
};

} // namespace

TEST(Aplikace, StartListsCompaniesAndSelectsTheDefault) {
    Prostredi p;
    EXPECT_FALSE(p.k.prvni_spusteni);
    ASSERT_EQ(p.k.moje_firmy.size(), 2u);
    // Index 1 is Beta, the company named by default_company.
    EXPECT_EQ(p.a->vybrana_firma(), 1);
    ASSERT_NE(p.a->Aktualni_firma(), nullptr);
    EXPECT_EQ(p.a->Aktualni_firma()->nazev, QStringLiteral("Beta"));
    EXPECT_TRUE(p.a->otevrit_vychozi_firmu());
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ22222222"));
    // A normal start shows the user no message.
    EXPECT_TRUE(p.u.zpravy().isEmpty());
}

TEST(Aplikace, FirstRunHasNoCompanyToOpen) {
    Prostredi p(false);
    // No files were written, so no company can be selected (-1) and opening the default fails.
    EXPECT_TRUE(p.k.prvni_spusteni);
    EXPECT_EQ(p.a->vybrana_firma(), -1);
    EXPECT_FALSE(p.a->otevrit_vychozi_firmu());
    EXPECT_FALSE(p.a->je_otevrena_firma());
}

TEST(Aplikace, PasswordMessages) {
    Prostredi p;
    p.a->nastavit_zaheslovani(true);
    struct Pripad {
        const char16_t* heslo;
        const char16_t* znovu;
        const char16_t* zprava;
    };
    // Cases run in order: five characters fail the length rule, six with a mismatched repeat fail
    // the comparison, and a matching pair clears the message; only the last stores a digest.
    const Pripad pripady[] = {
        {u"12345", u"12345", u"Heslo musí být dlouhé minimálně 6 znaků"},
        {u"123456", u"123457", u"Hesla se liší"},
        {u"tajné1", u"tajné1", u""},
    };
    for (const auto& c : pripady) {
        p.a->zmenit_heslo(QString::fromUtf16(c.heslo), QString::fromUtf16(c.znovu));
        EXPECT_EQ(p.a->zprava_hesla(), QString::fromUtf16(c.zprava));
    }
    EXPECT_EQ(p.k.globalni.heslo_aplikace, SHA512(QStringLiteral("tajné1")));
    // A too short password later leaves the digest as it was.
    p.a->zmenit_heslo(QStringLiteral("abc"), QStringLiteral("abc"));
    EXPECT_EQ(p.k.globalni.heslo_aplikace, SHA512(QStringLiteral("tajné1")));
    EXPECT_TRUE(TAplikace::heslo_odpovida(QStringLiteral("tajné1"), p.k.globalni.heslo_aplikace));
    EXPECT_FALSE(TAplikace::heslo_odpovida(QStringLiteral("tajné2"), p.k.globalni.heslo_aplikace));

    // Saving writes the digest followed by CRLF into password.txt.
    ASSERT_TRUE(p.a->Ulozit(false));
    EXPECT_EQ(p.d.cist(QStringLiteral("password.txt")), SHA512(QStringLiteral("tajné1")).toUtf8() + "\r\n");

    // Unchecking clears the digest and the message, and the next save removes password.txt.
    p.a->nastavit_zaheslovani(false);
    EXPECT_TRUE(p.k.globalni.heslo_aplikace.isEmpty());
    EXPECT_TRUE(p.a->zprava_hesla().isEmpty());
    ASSERT_TRUE(p.a->Ulozit(false));
    EXPECT_FALSE(QFileInfo::exists(p.d.soubor(QStringLiteral("password.txt"))));
}

TEST(Aplikace, SavingWithPasswordCheckedButNoDigestDeletesThePasswordFile) {
    Prostredi p;
    p.d.zapsat(QStringLiteral("password.txt"), "old\r\n");
    // Off then on leaves the password checked but with an empty digest.
    p.a->nastavit_zaheslovani(false);
    p.a->nastavit_zaheslovani(true);
    ASSERT_TRUE(p.a->Ulozit(false));
    EXPECT_FALSE(QFileInfo::exists(p.d.soubor(QStringLiteral("password.txt"))));
    // login.txt is expected to hold two empty CRLF-terminated lines.
    EXPECT_EQ(p.d.cist(QStringLiteral("login.txt")), QByteArray("\r\n\r\n"));
}

TEST(Aplikace, CloseQueryDeclinedKeepsRunning) {
    Prostredi p;
    QSignalSpy zavrit(p.a.get(), &TAplikace::zavritOkno);
    // "Ne" declines: the call returns false, nothing closes and exactly one warning was shown.
    p.u.odpovedet(QStringLiteral("Ne"));
    EXPECT_FALSE(p.a->dotaz_na_zavreni());
    EXPECT_FALSE(p.a->zavira_se());
    EXPECT_EQ(zavrit.count(), 0);
    ASSERT_EQ(p.u.zpravy().size(), 1);
    EXPECT_EQ(p.u.zpravy()[0].nazev_okna, QStringLiteral("Ukončení programu"));
    EXPECT_EQ(p.u.zpravy()[0].text, QStringLiteral("Opravdu si přeješ ukončit program?"));
    EXPECT_EQ(p.u.zpravy()[0].typ, Uzivatel::Typ::varovani);
}

TEST(Aplikace, CloseQueryAcceptedSavesThenClosesWithoutSynchronisation) {
    Prostredi p;
    p.k.globalni.name = QStringLiteral("Jan");
    QSignalSpy skryt(p.a.get(), &TAplikace::skrytOkno);
    QSignalSpy zavrit(p.a.get(), &TAplikace::zavritOkno);
    // "Ano" still makes the call return false, but it marks closing, emits both window signals
    // once and saves the settings, seen as name=Jan in settings.ini.
    p.u.odpovedet(QStringLiteral("Ano"));
    EXPECT_FALSE(p.a->dotaz_na_zavreni());
    EXPECT_TRUE(p.a->zavira_se());
    EXPECT_EQ(skryt.count(), 1);
    EXPECT_EQ(zavrit.count(), 1);
    EXPECT_TRUE(p.d.cist(QStringLiteral("settings.ini")).contains("name=Jan"));
    // The second close query, from the close timer, succeeds without asking.
    EXPECT_TRUE(p.a->dotaz_na_zavreni());
    EXPECT_EQ(p.u.zpravy().size(), 1);
}

TEST(Aplikace, CloseQueryWithUnfinishedWorkAsksTheEditorsQuestion) {
    Prostredi p;
    QString fraze;
    p.a->ma_rozpracovane = [] { return true; };
    // With unfinished work the question goes through this hook with a lowercase phrase instead of
    // a message box; returning false keeps the program running.
    p.a->zahodit_rozpracovane = [&](const QString& f, const QString&) {
        fraze = f;
        return false;
    };
    EXPECT_FALSE(p.a->dotaz_na_zavreni());
    EXPECT_FALSE(p.a->zavira_se());
    EXPECT_EQ(fraze, QStringLiteral("opravdu si přeješ ukončit program"));
    EXPECT_TRUE(p.u.zpravy().isEmpty());
}

TEST(Aplikace, ExitWaitsForTheFinalSynchronisation) {
    Prostredi p;
    p.a->otevrit_vychozi_firmu();
    bool konec = false;
    // With a company open, accepting calls synchronizovat with true and zavritOkno is not emitted
    // yet, so closing waits for that final synchronisation.
    p.a->synchronizovat = [&](bool ukonceni) {
        konec = ukonceni;
        return true;
    };
    QSignalSpy zavrit(p.a.get(), &TAplikace::zavritOkno);
    p.u.odpovedet(QStringLiteral("Ano"));
    p.a->dotaz_na_zavreni();
    EXPECT_TRUE(konec);
    EXPECT_EQ(zavrit.count(), 0);
}

TEST(Aplikace, CompanySwitchCompletesAtOnceWithoutAccount) {
    Prostredi p;
    p.a->otevrit_vychozi_firmu();
    QStringList otevrene;
    p.a->otevrit_firmu = [&](const QString& id) {
        otevrene.append(id);
        return true;
    };
    EXPECT_TRUE(p.a->zmenit_firmu(1)); // the same company: nothing happens
    EXPECT_TRUE(otevrene.isEmpty());
    // Switching to index 0 calls otevrit_firmu with its folder name, stores it as both default and
    // open company, and nothing is left pending.
    EXPECT_TRUE(p.a->zmenit_firmu(0));
    EXPECT_EQ(otevrene, QStringList{QStringLiteral("CZ11111111")});
    EXPECT_EQ(p.k.globalni.default_company, QStringLiteral("CZ11111111"));
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ11111111"));
    EXPECT_FALSE(p.a->meni_se_firma());
}

TEST(Aplikace, CompanySwitchWaitsForSynchronisationAndCanBeDeclined) {
    Prostredi p;
    p.a->otevrit_vychozi_firmu();
    p.a->synchronizovat = [](bool) { return true; };
    p.a->ma_rozpracovane = [] { return true; };
    bool zahodit = false;
    QString nazev;
    p.a->zahodit_rozpracovane = [&](const QString&, const QString& n) {
        nazev = n;
        return zahodit;
    };
    // A refused discard returns false under the title "Změna firmy" and keeps the selection at 1.
    EXPECT_FALSE(p.a->zmenit_firmu(0));
    EXPECT_EQ(nazev, QStringLiteral("Změna firmy"));
    EXPECT_EQ(p.a->vybrana_firma(), 1);

    zahodit = true;
    // Accepted with synchronizovat set, the switch is only pending until dokoncit_zmenu_firmy.
    EXPECT_TRUE(p.a->zmenit_firmu(0));
    EXPECT_TRUE(p.a->meni_se_firma());
    // While the pass runs, the old company is still the current one.
    EXPECT_EQ(p.a->Aktualni_firma()->nazev, QStringLiteral("Beta"));
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ22222222"));
    p.a->dokoncit_zmenu_firmy();
    EXPECT_EQ(p.a->Aktualni_firma()->nazev, QStringLiteral("Alfa"));
    EXPECT_EQ(p.k.otevrena_firma, QStringLiteral("CZ11111111"));
}

TEST(Aplikace, InformalAddressIsStoredAtOnceWithItsChangeTime) {
    Prostredi p;
    QSignalSpy zmena(p.a.get(), &TAplikace::tykaniZmeneno);
    ASSERT_TRUE(p.a->nastavit_tykani(true));
    EXPECT_EQ(zmena.count(), 1);
    // The account settings written to the data folder carry the value and a change time equal, via
    // naDatumCas, to the context's tykani_zmeneno.
    const auto ucet = nacist_nastaveni_uctu(p.d.cesta());
    ASSERT_TRUE(ucet);
    EXPECT_TRUE(ucet->tykani);
    EXPECT_EQ(naDatumCas(ucet->zmeneno), naDatumCas(p.k.globalni.tykani_zmeneno));
    // Setting the same value again succeeds without another signal.
    EXPECT_TRUE(p.a->nastavit_tykani(true));
    EXPECT_EQ(zmena.count(), 1);
}

TEST(Aplikace, DayChangeIsSeenOnce) {
    Prostredi p;
    // Day 100 is the baseline; zmena_dne reports a day only the first time it differs from the
    // last one seen.
    p.a->nastavit_den(100);
    EXPECT_FALSE(p.a->zmena_dne(100));
    EXPECT_TRUE(p.a->zmena_dne(101));
    EXPECT_FALSE(p.a->zmena_dne(101));
    int obnoveno = 0;
    int upominky = 0;
    p.a->obnovit_podle_data = [&] { ++obnoveno; };
    p.a->rozeslat_upominky = [&] { ++upominky; };
    // Day 101 was already seen above, so only 102 counts as a change: each hook runs once.
    p.a->kontrola_dne(101);
    p.a->kontrola_dne(102);
    EXPECT_EQ(obnoveno, 1);
    EXPECT_EQ(upominky, 1);
}

TEST(Aplikace, ProgramIsSwappedOnlyWhenAskedForAndDownloaded) {
    Prostredi p;
    const QString exe = p.d.zapsat(QStringLiteral("bin/kalamarnik"), "old");
    p.d.zapsat(QStringLiteral("bin/Kalamarnik.tmp"), "new");
    const QString slozka = p.d.soubor(QStringLiteral("bin/"));
    p.a->aktualizace_stazena = true;
    // Only downloaded, not asked for: the file stays "old" and no error text is returned.
    EXPECT_TRUE(p.a->vymenit_program_pri_ukonceni(slozka, exe).isEmpty());
    EXPECT_EQ(p.d.cist(QStringLiteral("bin/kalamarnik")), QByteArray("old"));
    p.a->aktualizace_chtena = true;
    // Now both flags are set, so the content of Kalamarnik.tmp replaces the program file.
    EXPECT_TRUE(p.a->vymenit_program_pri_ukonceni(slozka, exe).isEmpty());
    EXPECT_EQ(p.d.cist(QStringLiteral("bin/kalamarnik")), QByteArray("new"));
}

TEST(Casovace, IntervalsAndRepetitionFollowTheTable) {
    TCasovace c;
    // Expected table: 4 repeats every 10000 ms, 8 fires once after 100 ms, 12 runs from
    // construction at 180000 ms, 13 uses 30000 ms, 7 starts inactive, and 20 lies outside the
    // table and throws std::out_of_range.
    EXPECT_EQ(c.casovac(4).interval(), 10000);
    EXPECT_FALSE(c.casovac(4).isSingleShot());
    EXPECT_EQ(c.casovac(8).interval(), 100);
    EXPECT_TRUE(c.casovac(8).isSingleShot());
    EXPECT_EQ(c.casovac(12).interval(), 180000);
    EXPECT_TRUE(c.casovac(12).isActive());
    EXPECT_EQ(c.casovac(13).interval(), 30000);
    EXPECT_FALSE(c.casovac(7).isActive());
    EXPECT_THROW(c.casovac(20), std::out_of_range);
}

TEST(Casovace, HandlerRunsAsADeferredCallAndIdleFlagFollowsActivation) {
    TCasovace c;
    int volano = 0;
    c.nastavit_obsluhu(7, [&] { ++volano; });
    // Starting does not call the handler; only the timeout below does.
    c.spustit(7);
    EXPECT_EQ(volano, 0);
    Q_EMIT c.casovac(7).timeout({});
    EXPECT_EQ(volano, 1);

    // Going inactive starts timer 13, whose timeout sets the idle flag; aplikace_aktivni(true)
    // leaves the flag set, while the call without an argument clears it and stops 13.
    c.aplikace_neaktivni();
    EXPECT_TRUE(c.casovac(13).isActive());
    Q_EMIT c.casovac(13).timeout({});
    EXPECT_TRUE(c.necinny());
    c.aplikace_aktivni(true);
    EXPECT_TRUE(c.necinny());
    c.aplikace_aktivni();
    EXPECT_FALSE(c.necinny());
    EXPECT_FALSE(c.casovac(13).isActive());
}
