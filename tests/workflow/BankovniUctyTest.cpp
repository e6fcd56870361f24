/*
 * Checks account-number entry, IBAN formation and the bank-account dialog Teditor_uctu, together
 * with the own-company settings page Tnastaveni_moji_firmy, both built over one Tkontext and one
 * scripted user. The dialog is opened with Aktivovat_vlastni or Aktivovat_partnera, filled with
 * nastavit_cislo, zvolit_banku and nastavit_token, and committed with Pridat, which stores into
 * the context's own account list or into the partner. The settings page reads and edits that same
 * list, so tests add accounts through the editor and inspect them through the page.
 */
#include "workflow/BankovniUcty.h"
#include "workflow/EditorUctu.h"
#include "workflow/NastaveniMojiFirmy.h"

#include "model/Kontext.h"

#include "ScriptedUzivatel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Builds a bank entry from UTF-8 literals; an empty BIC is allowed and used below.
std::shared_ptr<Tbanka> banka(const char* BC, const char* nazev, const char* BIC, const char* zeme) {
    auto b = std::make_shared<Tbanka>();
    b->BC = QString::fromUtf8(BC);
    b->nazev_banky = QString::fromUtf8(nazev);
    b->BIC = QString::fromUtf8(BIC);
    b->zeme = QString::fromUtf8(zeme);
    return b;
}

struct Prostredi {
    Tkontext k;
    test::ScriptedUzivatel u;
    // k and u are declared before e and n, so both are fully built when the dialog and page
    // receive them.
    Teditor_uctu e{k, u};
    Tnastaveni_moji_firmy n{k, u};

    Prostredi() {
        // Four Czech banks and one Slovak. Dialog bank indexes count only the chosen country's
        // banks in this order, so with CZ chosen index 2 is 0100, while k.banky[2] is the Slovak
        // bank.
        k.banky = {banka("0800", "Česká spořitelna", "GIBACZPX", "CZ"), banka("2010", "Fio banka", "FIOBCZPP", "CZ"),
                   banka("0900", "Slovenská sporiteľňa", "GIBASKBX", "SK"), banka("0100", "Komerční banka", "", "CZ"),
                   banka("0300", "ČSOB", "", "CZ")};
        k.otevrena_firma = QStringLiteral("CZ12345678");
    }

    // Adds an own account through the dialog.
    bool pridat(const QString& cislo, int banka, const QString& token = {}) {
        // The bank index refers to the country list selected on activation, CZ in these tests.
        e.Aktivovat_vlastni();
        e.nastavit_cislo(cislo);
        e.zvolit_banku(banka);
        e.nastavit_token(token);
        return e.Pridat();
    }
};

} // namespace

TEST(BankovniUcty, IbanOfTheNumberAtItsBank) {
    Prostredi p;
    // Worked example: country CZ, check digits 65, bank 0800, prefix 19 padded to 000019 and
    // number 2000145399 give CZ6508000000192000145399.
    const auto ucet = bankovni_ucty::vytvorit(QStringLiteral("19-2000145399"), p.k.banky[0]);
    EXPECT_EQ(ucet.IBAN, QStringLiteral("CZ6508000000192000145399"));
    EXPECT_EQ(bankovni_ucty::text_uctu(ucet), QStringLiteral("19-2000145399/0800 (CZ)"));
    // The 16 digits after country, check digits and bank code: the prefix as 6 digits, the number as 10.
    EXPECT_EQ(bankovni_ucty::vytvorit(QStringLiteral("19-123"), p.k.banky[0]).IBAN.mid(8),
              QStringLiteral("0000190000000123"));
    EXPECT_EQ(bankovni_ucty::vytvorit(QStringLiteral("123"), p.k.banky[0]).IBAN.mid(8),
              QStringLiteral("0000000000000123"));
    // A Slovak bank sets the country part, here with check digits 58.
    EXPECT_EQ(bankovni_ucty::vytvorit(QStringLiteral("123"), p.k.banky[2]).IBAN.left(4), QStringLiteral("SK58"));
}

TEST(BankovniUcty, NumberKeepsDigitsAndOneDash) {
    Prostredi p;
    p.e.Aktivovat_vlastni();
    // Letters, spaces and any second dash are dropped; the prefix keeps at most 6 digits and the
    // number at most 10, so 12345678901234 becomes 1234567890.
    const std::vector<std::pair<QString, QString>> pripady = {
        {QStringLiteral("19-2000145399"), QStringLiteral("19-2000145399")},
        {QStringLiteral("19a-20b00"), QStringLiteral("19-2000")},
        // After "/" comes the bank code, never more digits of the number.
        {QStringLiteral("19-20-00/0800"), QStringLiteral("19-2000")},
        {QStringLiteral(" 1 2 3 "), QStringLiteral("123")},
        {QStringLiteral("123456-12345678901234"), QStringLiteral("123456-1234567890")},
    };
    for (const auto& [vstup, vysledek] : pripady) {
        p.e.nastavit_cislo(vstup);
        EXPECT_EQ(p.e.cislo(), vysledek) << vstup.toStdString();
    }
}

TEST(BankovniUcty, AccountWrittenWithItsBankCodeIsSplit) {
    Prostredi p;
    p.e.Aktivovat_vlastni();
    // Typed key by key, as a user writes it: the code stays visible while it is typed.
    const QString cely = QStringLiteral("19-2000145399/0800");
    // Each prefix of the full text is applied in turn, as keystrokes would arrive.
    for (qsizetype n = 1; n <= cely.size(); ++n)
        p.e.nastavit_cislo(cely.left(n));
    EXPECT_EQ(p.e.cislo(), QStringLiteral("19-2000145399"));
    // text_cisla keeps the typed code while cislo holds only the number, and the code selects bank
    // 0800.
    EXPECT_EQ(p.e.text_cisla(), cely);
    ASSERT_EQ(p.e.zvolena_banka(), 0) << "0800 is chosen from the country's banks";
    ASSERT_TRUE(p.e.Pridat());
    ASSERT_EQ(p.k.nastaveni.bankovni_ucty.size(), 1u);
    EXPECT_EQ(p.k.nastaveni.bankovni_ucty[0]->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(p.k.nastaveni.bankovni_ucty[0]->IBAN, QStringLiteral("CZ6508000000192000145399"));

    // A code of no bank of the country chooses none, and the account cannot be added.
    p.e.Aktivovat_vlastni();
    // Code 9999 matches no Czech bank, so no bank is chosen and adding stays disabled.
    p.e.nastavit_cislo(QStringLiteral("123456789/9999"));
    EXPECT_EQ(p.e.cislo(), QStringLiteral("123456789"));
    EXPECT_EQ(p.e.zvolena_banka(), -1);
    EXPECT_FALSE(p.e.Pridat_povoleno());
}

TEST(BankovniUcty, AddButtonNeedsSixCharactersAndABank) {
    Prostredi p;
    p.e.Aktivovat_vlastni();
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Přidání bankovního účtu"));
    EXPECT_EQ(p.e.zeme(), (QStringList{QStringLiteral("Česká republika"), QStringLiteral("Slovenská republika")}));
    EXPECT_EQ(p.e.zvolena_zeme(), 0);
    // The Slovak bank is missing, and the order follows k.banky rather than the bank codes.
    EXPECT_EQ(p.e.banky(), (QStringList{QStringLiteral("0800 - Česká spořitelna"), QStringLiteral("2010 - Fio banka"),
                                        QStringLiteral("0100 - Komerční banka"), QStringLiteral("0300 - ČSOB")}));
    // Five characters are too few; six with a bank enabled adding.
    p.e.nastavit_cislo(QStringLiteral("12345"));
    p.e.zvolit_banku(0);
    EXPECT_FALSE(p.e.Pridat_povoleno());
    EXPECT_FALSE(p.e.Pridat());
    p.e.nastavit_cislo(QStringLiteral("123456"));
    EXPECT_TRUE(p.e.Pridat_povoleno());
    p.e.zvolit_banku(-1);
    EXPECT_FALSE(p.e.Pridat_povoleno());
    // Long enough, but no account number after the prefix: no IBAN could be formed.
    p.e.zvolit_banku(0);
    // Seven characters, yet the number after the dash is empty.
    p.e.nastavit_cislo(QStringLiteral("123456-"));
    EXPECT_FALSE(p.e.Pridat_povoleno());
    p.e.nastavit_cislo(QStringLiteral("12345678901"));
    EXPECT_FALSE(p.e.Pridat_povoleno());

    // Switching country lists only that country's banks and clears the bank choice.
    p.e.zvolit_zemi(1);
    EXPECT_EQ(p.e.banky(), QStringList{QStringLiteral("0900 - Slovenská sporiteľňa")});
    EXPECT_EQ(p.e.zvolena_banka(), -1);
}

TEST(BankovniUcty, TokenFieldOnlyForFioBanks) {
    Prostredi p;
    p.e.Aktivovat_vlastni();
    EXPECT_FALSE(p.e.token_viditelny());
    // Index 1 is the Fio bank; the token is trimmed and cut to 64 characters.
    p.e.zvolit_banku(1);
    EXPECT_TRUE(p.e.token_viditelny());
    p.e.nastavit_token(QStringLiteral("  abc  "));
    EXPECT_EQ(p.e.token(), QStringLiteral("abc"));
    p.e.nastavit_token(QString(70, u'x'));
    EXPECT_EQ(p.e.token().size(), 64);
    p.e.zvolit_banku(0);
    EXPECT_FALSE(p.e.token_viditelny());

    // A token typed for Fio and left behind when another bank was chosen is not stored.
    p.e.nastavit_cislo(QStringLiteral("2000145399"));
    ASSERT_TRUE(p.e.Pridat());
    ASSERT_EQ(p.k.nastaveni.bankovni_ucty.size(), 1u);
    EXPECT_TRUE(p.k.nastaveni.bankovni_ucty[0]->token.isEmpty());

    ASSERT_TRUE(p.pridat(QStringLiteral("2900000001"), 1, QStringLiteral("tajny")));
    EXPECT_EQ(p.k.nastaveni.bankovni_ucty[1]->token, QStringLiteral("tajny"));
}

TEST(BankovniUcty, OwnAccountsDuplicatesAndDefault) {
    Prostredi p;
    QSignalSpy pridano(&p.e, &Teditor_uctu::pridan_vlastni_ucet);
    // The first own account becomes the default and emits pridan_vlastni_ucet once.
    ASSERT_TRUE(p.pridat(QStringLiteral("19-2000145399"), 0));
    ASSERT_EQ(p.k.nastaveni.bankovni_ucty.size(), 1u);
    const auto prvni = p.k.nastaveni.bankovni_ucty[0];
    EXPECT_EQ(prvni->IBAN, QStringLiteral("CZ6508000000192000145399"));
    EXPECT_EQ(p.k.nastaveni.bankovni_ucet, prvni);
    EXPECT_EQ(pridano.count(), 1);

    // The same number at the same bank is refused with one error message and no signal.
    EXPECT_FALSE(p.pridat(QStringLiteral("19-2000145399"), 0));
    ASSERT_EQ(p.u.zpravy().size(), 1);
    EXPECT_EQ(p.u.zpravy()[0].text, QStringLiteral("Tento bankovní účet je již zadaný."));
    EXPECT_EQ(p.u.zpravy()[0].nazev_okna, QStringLiteral("Přidání bankovního účtu"));
    EXPECT_EQ(p.u.zpravy()[0].typ, Uzivatel::Typ::chyba);
    EXPECT_EQ(p.k.nastaveni.bankovni_ucty.size(), 1u);
    EXPECT_EQ(pridano.count(), 1);

    // The same number at two banks without a BIC are two accounts.
    ASSERT_TRUE(p.pridat(QStringLiteral("1234567"), 2));
    ASSERT_TRUE(p.pridat(QStringLiteral("1234567"), 3));
    EXPECT_EQ(p.u.zpravy().size(), 1);

    // The settings page lists them sorted; the first added stays the default.
    EXPECT_EQ(p.n.ucty(), (QStringList{QStringLiteral("1234567/0100 (CZ)"), QStringLiteral("1234567/0300 (CZ)"),
                                       QStringLiteral("19-2000145399/0800 (CZ)")}));
    // Sorted by text, the first-added account sits at index 2.
    EXPECT_EQ(p.n.vychozi_ucet(), 2);
    p.n.vybrat_vychozi_ucet(1);
    EXPECT_EQ(bankovni_ucty::text_uctu(*p.k.nastaveni.bankovni_ucet), QStringLiteral("1234567/0300 (CZ)"));

    // Deleting the default picks the first remaining entry.
    p.n.Smazat_vybrany_ucet();
    EXPECT_EQ(p.n.ucty().size(), 2);
    EXPECT_EQ(p.n.vychozi_ucet(), 0);
    EXPECT_EQ(bankovni_ucty::text_uctu(*p.k.nastaveni.bankovni_ucet), QStringLiteral("1234567/0100 (CZ)"));
}

TEST(BankovniUcty, DeletingTheOnlyAccountLeavesNone) {
    Prostredi p;
    QSignalSpy zmeneno(&p.n, &Tnastaveni_moji_firmy::ucty_zmeneny);
    // A single account becomes the default at index 0.
    ASSERT_TRUE(p.pridat(QStringLiteral("2000145399"), 0));
    EXPECT_EQ(p.n.vychozi_ucet(), 0);
    p.n.Smazat_vybrany_ucet();
    EXPECT_TRUE(p.k.nastaveni.bankovni_ucty.empty());
    EXPECT_EQ(p.k.nastaveni.bankovni_ucet, nullptr);
    EXPECT_TRUE(p.n.ucty().isEmpty());
    EXPECT_EQ(p.n.vychozi_ucet(), -1);
    // The delete emits ucty_zmeneny once; with an empty list a second delete emits nothing.
    EXPECT_EQ(zmeneno.count(), 1);
    // Nothing left to delete.
    p.n.Smazat_vybrany_ucet();
    EXPECT_EQ(zmeneno.count(), 1);
}

TEST(BankovniUcty, PartnerAccount) {
    Prostredi p;
    auto partner = std::make_shared<Tpartner>();
    partner->firma = std::make_shared<Tfirma>();
    QSignalSpy nastaveno(&p.e, &Teditor_uctu::nastaven_ucet_partnera);
    // Partner mode changes the title and stores into the partner's optional account rather than
    // the own list.
    p.e.Aktivovat_partnera(partner);
    EXPECT_EQ(p.e.titulek(), QStringLiteral("Nastavení bankovního účtu"));
    p.e.nastavit_cislo(QStringLiteral("19-2000145399"));
    p.e.zvolit_banku(1);
    p.e.nastavit_token(QStringLiteral("tajny"));
    ASSERT_TRUE(p.e.Pridat());
    ASSERT_TRUE(partner->bankovni_ucet.has_value());
    EXPECT_EQ(partner->bankovni_ucet->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(partner->bankovni_ucet->banka, p.k.banky[1]);
    // Even with the Fio bank chosen and a token typed, the partner account keeps no token.
    EXPECT_TRUE(partner->bankovni_ucet->token.isEmpty());
    EXPECT_EQ(nastaveno.count(), 1);
    // Own accounts are untouched; a partner account is never a duplicate of them.
    EXPECT_TRUE(p.k.nastaveni.bankovni_ucty.empty());
}
