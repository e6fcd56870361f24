/*
 * Checks the company settings spread over the files of a company folder: settings.ini,
 * bank_accounts.xml, my_company.xml, rounding.dat and mail_settings.xml. Opening must read each of
 * them, and saving then reopening must give every setting back. A company without files starts
 * from defaults, unreadable files are reported and never overwritten, and the pending-changes pass
 * writes only what changed. Every test uses a DatovaSlozka data folder holding the company
 * CZ12345678. The live settings sit in kontext.nastaveni, with their snapshot in
 * kontext.zaloha_nastaveni.
 */
#include "DatovaSlozka.h"

#include "storage/NastaveniFirmy.h"

#include "platform/IniSoubor.h"

#include <QFile>

#include <tuple>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {
const QString kFirma = QStringLiteral("CZ12345678");
// Parses a decimal with a dot as separator and dereferences the result, so the text passed in must
// parse.
Money m(const char* t) {
    return *Money::zTextu(QString::fromLatin1(t), u'.');
}
// Returns the rounding step for a currency. A currency with no entry gives -1 units, so it fails
// the comparison instead of matching a step.
Money zaokrouhleni(const Tzaloha_nastaveni& n, const char* mena) {
    for (const auto& z : n.zaokrouhleni) {
        if (z.mena == QLatin1String(mena))
            return z.zaokrouhleni;
    }
    return Money::fromUnits(-1);
}
} // namespace

TEST(NastaveniFirmy, OpeningReadsEveryCompanyFile) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    const Tzaloha_nastaveni& n = d.kontext.nastaveni;
    EXPECT_EQ(d.kontext.moje_firma.nazev, QStringLiteral("Moje firma s.r.o."));
    EXPECT_TRUE(d.kontext.moje_firma.ID.isEmpty());
    // The account at an unknown bank is left out; the one named in settings.ini is the default.
    ASSERT_EQ(n.bankovni_ucty.size(), 2u);
    EXPECT_EQ(n.bankovni_ucty[0]->IBAN, QStringLiteral("CZ3808000000000000000123"));
    // The default is the second account, not the first, so the list order and the default are kept
    // apart.
    EXPECT_EQ(n.bankovni_ucet, n.bankovni_ucty[1]);
    EXPECT_EQ(n.bankovni_ucet->token, QStringLiteral("abc123"));
    EXPECT_EQ(n.doba_splatnosti, 14); // absent maturity_period
    EXPECT_EQ(n.format_cisla_bezne_faktury, QStringLiteral("FV{R}{PPP}"));
    EXPECT_EQ(n.format_cisla_proforma_faktury, QStringLiteral("1{R}{M}{D}{PPP}"));
    EXPECT_EQ(n.forma_uhrady, kFormaUhradyHotovost);
    EXPECT_TRUE(n.zobrazit_QR_kod);
    EXPECT_EQ(n.udaj_o_registraci, QStringLiteral("Zapsáno u KS v Praze"));
    EXPECT_EQ(n.odchozi_doklad.predmet, QStringLiteral("Faktura {číslo}"));
    EXPECT_EQ(n.odchozi_doklad.telo, QStringLiteral("Dobrý den,\nv příloze."));
    ASSERT_EQ(n.upominky.size(), 1u);
    EXPECT_EQ(n.upominky[0]->pocet_dni, 7);
    EXPECT_EQ(zaokrouhleni(n, "CZK"), m("1"));
    EXPECT_EQ(zaokrouhleni(n, "EUR"), m("0.5"));
    EXPECT_EQ(zaokrouhleni(n, "USD"), m("0.01")); // not in the file
    // The EUR rounding read from the file is also set on that currency in the currency list.
    EXPECT_EQ(d.kontext.mena(QStringLiteral("EUR"))->zaokrouhleni, m("0.5"));
    EXPECT_EQ(n.pismo_standardni, QStringLiteral("Open Sans"));
    // Right after opening, the settings equal their snapshot, so nothing counts as changed.
    EXPECT_TRUE(nastaveni_firmy::stejna(n, d.kontext.zaloha_nastaveni));
    // The settings' date is the modification time of settings.ini.
    EXPECT_EQ(naDatumCas(n.datum), naDatumCas(*cas_zmeny_souboru(d.firma(QStringLiteral("settings.ini")))));
}

TEST(NastaveniFirmy, ReopeningRightAfterSavingRestoresEverySetting) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    Tzaloha_nastaveni& n = d.kontext.nastaveni;
    // Almost every setting is changed, and the default moves to the first account, so any field
    // the save or the read drops shows up as a difference after reopening.
    n.bankovni_ucet = n.bankovni_ucty[0];
    n.doba_splatnosti = 21;
    n.format_cisla_bezne_faktury = QStringLiteral("A{PPPP}");
    n.format_cisla_proforma_faktury = QStringLiteral("B{PPPP}");
    n.format_cisla_zalohove_faktury = QStringLiteral("C{PPPP}");
    n.format_cisla_opravne_faktury = QStringLiteral("D{PPPP}");
    n.format_cisla_storno_faktury = QStringLiteral("E{PPPP}");
    n.format_cisla_prijmoveho_pokladniho_dokladu = QStringLiteral("F{PPPP}");
    n.format_cisla_vydajoveho_pokladniho_dokladu = QStringLiteral("G{PPPP}");
    n.forma_uhrady = kFormaUhradyPrevod;
    n.cislo_objednavky = n.konstantni_symbol = n.vzdy_zobrazovat_mnozstvi = true;
    n.poznamka_na_vyuctovaci_fakture_k_proforme = QStringLiteral("Uhrazeno zálohou");
    n.zobrazit_QR_kod = false;
    n.email = QStringLiteral("a@b.cz");
    n.telefon = QStringLiteral("+420 123");
    n.zobrazit_jmeno_vystavitele = n.zobrazit_ceny_na_dodacim_listu = true;
    n.udaj_o_registraci = QStringLiteral("Živnostenský list; ÚMČ Praha 1");
    n.logo_cesta = QStringLiteral("/home/u/logo.png");
    n.podpis_cesta = QStringLiteral("/home/u/podpis.png");
    // The body has CRLF line ends, which come back as LF after reopening.
    n.odchozi_doklad = {QStringLiteral("Předmět"), QStringLiteral("Řádek 1\r\nŘádek 2"), false};
    n.upominky.push_back(
        std::make_shared<Tupominka>(Tupominka{QStringLiteral("Druhá"), QStringLiteral("Text"), 14, {}}));
    for (auto& z : n.zaokrouhleni)
        z.zaokrouhleni = z.mena == u"USD" ? m("0.1") : m("0.01");
    n.datum = zDatumuCasu(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)));
    d.kontext.moje_firma.ulice = QStringLiteral("Nová");
    // The copy taken before saving is the expected result after reopening.
    const Tzaloha_nastaveni ulozena = nastaveni_firmy::kopie(n);
    // Messages from opening are cleared, so the check after saving sees only the save's own
    // messages.
    d.uzivatel.vymazat();
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    EXPECT_TRUE(d.uzivatel.zpravy().empty());

    // The settings are emptied before reopening, so every value checked afterwards must come from
    // the files.
    d.kontext.nastaveni = Tzaloha_nastaveni{};
    d.slozka.Nacist_moji_firmu(kFirma);
    const Tzaloha_nastaveni& zpet = d.kontext.nastaveni;
    EXPECT_TRUE(nastaveni_firmy::stejna(zpet, ulozena));
    ASSERT_EQ(zpet.bankovni_ucty.size(), 2u);
    EXPECT_EQ(zpet.bankovni_ucet, zpet.bankovni_ucty[0]);
    EXPECT_EQ(zpet.bankovni_ucty[1]->token, QStringLiteral("abc123"));
    EXPECT_EQ(zpet.odchozi_doklad.telo, QStringLiteral("Řádek 1\nŘádek 2"));
    EXPECT_EQ(zaokrouhleni(zpet, "USD"), m("0.1"));
    EXPECT_EQ(naDatumCas(zpet.datum), naDatumCas(ulozena.datum));
    // The saved files carry the settings' date: rounding.dat's modification time equals the date
    // set above.
    EXPECT_EQ(naDatumCas(*cas_zmeny_souboru(d.firma(QStringLiteral("rounding.dat")))), naDatumCas(ulozena.datum));
    EXPECT_EQ(d.kontext.moje_firma.ulice, QStringLiteral("Nová"));
    // Rounding is written one currency per line, as code, semicolon and step, each ended by CRLF.
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/rounding.dat")),
              QByteArray("CZK;0.01\r\nEUR;0.01\r\nUSD;0.1\r\n"));
}

TEST(NastaveniFirmy, SavingWithoutAccountsWritesTheBareRootAndNoAccountKeys) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    // With both the account list and the default cleared, the save must drop the user's accounts.
    d.kontext.nastaveni.bankovni_ucty.clear();
    d.kontext.nastaveni.bankovni_ucet.reset();
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    // The accounts the user deleted stay deleted; the one at a bank missing from the bank table is kept.
    const QString ucty = d.text(QStringLiteral("my companies/CZ12345678/bank_accounts.xml"));
    EXPECT_FALSE(ucty.contains(QStringLiteral("<BAN>123</BAN>"))) << ucty.toStdString();
    EXPECT_FALSE(ucty.contains(QStringLiteral("<BAN>2900123456</BAN>")));
    EXPECT_TRUE(ucty.contains(QStringLiteral("<BC>9999</BC>")));
    // Once the unknown bank's account is cleared too, no account remains and the file holds only
    // the empty root element.
    d.kontext.nastaveni.ucty_neznamych_bank.clear();
    ASSERT_TRUE(d.slozka.Ulozit_nastaveni_moji_firmy());
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/bank_accounts.xml"))
                    .contains(QStringLiteral("<bank_accounts />")));
    TIniSoubor ini(d.firma(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.nacist());
    // No account keys stay in the Basic data section of settings.ini, while other keys such as the
    // maturity period are still written.
    for (const char* klic : {"BAN", "BC", "country"})
        EXPECT_FALSE(ini.ma_klic(QStringLiteral("Basic data"), QString::fromLatin1(klic))) << klic;
    EXPECT_EQ(ini.cist(QStringLiteral("Basic data"), QStringLiteral("maturity_period")), QStringLiteral("14"));
    d.slozka.Nacist_moji_firmu(kFirma);
    EXPECT_TRUE(d.kontext.nastaveni.bankovni_ucty.empty());
}

TEST(NastaveniFirmy, NewCompanyStartsFromDefaultsNotFromThePreviousCompany) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    // The first company has a registration note, so its absence below shows nothing carried over
    // from it.
    ASSERT_FALSE(d.kontext.nastaveni.udaj_o_registraci.isEmpty());
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ87654321")); // has no settings.ini
    const Tzaloha_nastaveni& n = d.kontext.nastaveni;
    EXPECT_TRUE(n.udaj_o_registraci.isEmpty());
    EXPECT_TRUE(n.bankovni_ucty.empty());
    // A brand-new company starts from the built-in template.
    EXPECT_EQ(n.odchozi_doklad.predmet, QStringLiteral("{nazev_firmy} - {doklad} {cislo}"));
    EXPECT_EQ(n.odchozi_doklad.telo,
              QStringLiteral("Dobrý den,\n\nposílám vám {doklad-4pad} za {popis}.\n\nS pozdravem\n{jmeno}"));
    EXPECT_TRUE(n.upominky.empty());
    EXPECT_EQ(n.doba_splatnosti, 14);
    // Every currency's rounding step resets to 0.01, and the currency list gets the same value.
    for (const auto& z : n.zaokrouhleni)
        EXPECT_EQ(z.zaokrouhleni, m("0.01")) << z.mena.toStdString();
    EXPECT_EQ(d.kontext.mena(QStringLiteral("CZK"))->zaokrouhleni, m("0.01"));

    // A company folder that does not exist yet is created, and the registration text passed in
    // becomes its setting.
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ99999999"), QStringLiteral("Zapsáno v OR"));
    EXPECT_TRUE(d.existuje(QStringLiteral("my companies/CZ99999999")));
    EXPECT_EQ(d.kontext.nastaveni.udaj_o_registraci, QStringLiteral("Zapsáno v OR"));
}

TEST(NastaveniFirmy, UnreadableCompanyFilesAreReportedSkippedAndNeverOverwritten) {
    DatovaSlozka d;
    // An accounts file cut off inside an element, and a company file whose VAT payer flag is not a
    // boolean.
    const QByteArray spatne_ucty = "<?xml version=\"1.0\"?>\n<bank_accounts>\n  <bank_account>\n";
    const QByteArray spatna_firma = "<company><name>X</name><VAT_payer>snad</VAT_payer></company>";
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/bank_accounts.xml"), spatne_ucty);
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"), spatna_firma);
    const Tchyby_souboru chyby = d.slozka.Nacist_moji_firmu(kFirma);
    QStringList soubory;
    for (const auto& c : chyby)
        soubory << c.soubor.section(u'/', -1);
    EXPECT_TRUE(soubory.contains(QStringLiteral("bank_accounts.xml")));
    EXPECT_TRUE(soubory.contains(QStringLiteral("my_company.xml")));
    // The message shown to the user names the accounts file and quotes the bad value.
    const QString hlaseni = d.uzivatel.posledni_text();
    EXPECT_TRUE(hlaseni.contains(QStringLiteral("bank_accounts.xml"))) << hlaseni.toStdString();
    EXPECT_TRUE(hlaseni.contains(QStringLiteral("snad"))) << hlaseni.toStdString();
    // Everything else loaded.
    EXPECT_EQ(d.kontext.nastaveni.format_cisla_bezne_faktury, QStringLiteral("FV{R}{PPP}"));
    // Partners still load despite the two broken files.
    EXPECT_EQ(d.kontext.partneri.size(), 2u);

    d.kontext.nastaveni.email = QStringLiteral("zmena@x.cz");
    d.kontext.moje_firma.nazev = QStringLiteral("Přepsaná");
    // The save reports failure and leaves the unreadable files byte for byte as they were.
    // settings.ini is still written with the new e-mail.
    EXPECT_FALSE(d.slozka.Ulozit_nastaveni_moji_firmy());
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/bank_accounts.xml")), spatne_ucty);
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/my_company.xml")), spatna_firma);
    TIniSoubor ini(d.firma(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.nacist());
    EXPECT_EQ(ini.cist(QStringLiteral("Basic data"), QStringLiteral("email")), QStringLiteral("zmena@x.cz"));
}

TEST(NastaveniFirmy, PendingChangesPassWritesOnlyWhatChanged) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    const auto pred = cas_zmeny_souboru(d.firma(QStringLiteral("settings.ini")));
    // With nothing changed, settings.ini keeps its modification time and no partner is queued for
    // upload.
    d.slozka.Ulozit_zmeny();
    EXPECT_EQ(d.doklady.zmenene, 1);
    EXPECT_EQ(naDatumCas(*cas_zmeny_souboru(d.firma(QStringLiteral("settings.ini")))), naDatumCas(*pred));
    EXPECT_TRUE(d.kontext.partneri_k_nahrani.empty());

    d.kontext.nastaveni.telefon = QStringLiteral("777 000 111");
    d.kontext.partner(QStringLiteral("ACME s.r.o."))->email = QStringLiteral("acme@acme.cz");
    // Taken before saving, so the new settings date can be no earlier. settings.ini then carries
    // that same date.
    const TDatum pred_ulozenim = ted();
    d.slozka.Ulozit_zmeny();
    EXPECT_GE(d.kontext.nastaveni.datum, pred_ulozenim);
    EXPECT_EQ(naDatumCas(*cas_zmeny_souboru(d.firma(QStringLiteral("settings.ini")))),
              naDatumCas(d.kontext.nastaveni.datum));
    EXPECT_TRUE(d.text(QStringLiteral("my companies/CZ12345678/partners/ACME s.r.o..xml"))
                    .contains(QStringLiteral("acme@acme.cz")));
    // The changed partner is queued for upload, and after the pass the settings no longer count as
    // changed.
    ASSERT_EQ(d.kontext.partneri_k_nahrani.size(), 1u);
    EXPECT_FALSE(d.slozka.nastaveni_zmenena());
}

TEST(NastaveniFirmy, ReminderSchedulesComeBackEqualAfterSaveAndReopen) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    Tzaloha_nastaveni& n = d.kontext.nastaveni;
    const auto upominka = [](int dni, const QString& predmet, const QString& telo) {
        return std::make_shared<Tupominka>(Tupominka{predmet, telo, dni, {}});
    };
    n.odchozi_doklad.predmet = QStringLiteral("{nazev_firmy} - {doklad} {cislo}");
    // Three general reminders, before, on and after the due date; the one on the due date has an
    // empty body.
    n.upominky = {upominka(-3, QStringLiteral("Brzy"), QStringLiteral("Splatnost se blíží.\nDíky")),
                  upominka(0, QStringLiteral("Dnes"), QString()),
                  upominka(14, QStringLiteral("Po"), QStringLiteral("X"))};
    auto jan = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(jan);
    auto propojena = upominka(14, QString(), QString());
    // This partner reminder points to the general 14-day reminder instead of carrying its own
    // text.
    propojena->pouzit_obecnou = n.upominky[2];
    jan->upominky = {upominka(-1, QStringLiteral("Vlastní"), QStringLiteral("Řádek\nDruhý")), propojena,
                     upominka(30, QStringLiteral("Pozor"), QStringLiteral("Zaplať"))};
    d.uzivatel.vymazat();
    d.slozka.Ulozit_zmeny();
    EXPECT_TRUE(d.uzivatel.zpravy().empty()) << d.uzivatel.posledni_text().toStdString();
    // The linked reminder is stored by its day count alone.
    const QString soubor = d.text(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml"));
    EXPECT_EQ(soubor.count(QStringLiteral("<subject>")), 3) << soubor.toStdString(); // sending + two own

    // Opening another company and then this one again replaces what was in memory, so the values
    // below come from the files.
    d.slozka.Nacist_moji_firmu(QStringLiteral("CZ87654321"));
    d.slozka.Nacist_moji_firmu(kFirma);
    const Tupominky& obecne = d.kontext.nastaveni.upominky;
    ASSERT_EQ(obecne.size(), 3u);
    const std::tuple<int, const char16_t*, const char16_t*> ocekavane[] = {
        {-3, u"Brzy", u"Splatnost se blíží.\nDíky"}, {0, u"Dnes", u""}, {14, u"Po", u"X"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(obecne[i]->pocet_dni, std::get<0>(ocekavane[i]));
        EXPECT_EQ(obecne[i]->predmet, QString::fromUtf16(std::get<1>(ocekavane[i])));
        EXPECT_EQ(obecne[i]->telo, QString::fromUtf16(std::get<2>(ocekavane[i])));
    }
    jan = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(jan);
    ASSERT_EQ(jan->upominky.size(), 3u);
    EXPECT_EQ(jan->upominky[0]->pocet_dni, -1);
    EXPECT_EQ(jan->upominky[0]->telo, QStringLiteral("Řádek\nDruhý"));
    EXPECT_FALSE(jan->upominky[0]->pouzit_obecnou);
    EXPECT_EQ(jan->upominky[1]->pocet_dni, 14);
    // The link comes back to the same general reminder object, the one with 14 days.
    EXPECT_EQ(jan->upominky[1]->pouzit_obecnou, obecne[2]);
    EXPECT_EQ(jan->upominky[2]->predmet, QStringLiteral("Pozor"));
    // After reopening, neither the settings nor the partner count as changed.
    EXPECT_FALSE(d.slozka.nastaveni_zmenena());
    EXPECT_FALSE(d.partneri.partner_zmenen(*jan));
}

TEST(NastaveniFirmy, CompanyWithSettingsButNoMailFileHasAnEmptyTemplate) {
    DatovaSlozka d;
    // Without the mail file, an existing company gets empty templates and no reminders, unlike a
    // brand-new company, which gets the built-in template.
    QFile::remove(d.firma(QStringLiteral("mail_settings.xml")));
    d.slozka.Nacist_moji_firmu(kFirma);
    EXPECT_TRUE(d.kontext.nastaveni.odchozi_doklad.predmet.isEmpty());
    EXPECT_TRUE(d.kontext.nastaveni.odchozi_doklad.telo.isEmpty());
    EXPECT_TRUE(d.kontext.nastaveni.upominky.empty());
}
