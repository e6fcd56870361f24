/*
 * Drives the partner dialog, the bank account dialog and the own-company settings group with
 * simulated typing. The tests check validation, input filtering and what ends up in the context.
 * Prostredi provides a context with one language listing two countries and two banks, a scripted
 * user and a Sprava stub. The settings test wires both dialogs into the group, so an account added
 * through the account dialog's editor appears in the group's selector.
 */
#include "dialogs/DialogFirmy.h"
#include "dialogs/DialogUctu.h"
#include "dialogs/SkupinaMojiFirmy.h"
#include "workflow/SpravaFirem.h"

#include "model/Kontext.h"

#include "ScriptedUzivatel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;
using Pole = Teditor_firmy::Pole;

namespace {

// Counts added partners, accepts every own company and ignores the other notifications.
struct Sprava final : Tsprava_firem {
    int pridani = 0;
    void Pridan_partner(const std::shared_ptr<Tpartner>&) override { ++pridani; }
    void Upraven_partner(const std::shared_ptr<Tpartner>&) override {}
    bool Pridat_moji_firmu(const Tfirma&) override { return true; }
    void Upravena_moje_firma() override {}
};

struct Prostredi {
    Tkontext k;
    test::ScriptedUzivatel u;
    Sprava s;

    Prostredi() {
        // The countries are added in order CZ, SK; the partner test selects index 1 and expects
        // the second name to be stored.
        auto cs = std::make_shared<Tjazyk>();
        cs->kod = QStringLiteral("cs");
        cs->zeme.pridat(QStringLiteral("CZ"), QStringLiteral("Česká republika"));
        cs->zeme.pridat(QStringLiteral("SK"), QStringLiteral("Slovenská republika"));
        k.jazyky.push_back(cs);
        // Two Czech banks with code, name and BIC; the account tests expect index 0 to carry code
        // 0800 and index 1 to show the token field.
        for (auto [BC, nazev, BIC] :
             {std::tuple{"0800", "Česká spořitelna", "GIBACZPX"}, std::tuple{"2010", "Fio banka", "FIOBCZPP"}}) {
            auto b = std::make_shared<Tbanka>();
            b->BC = QString::fromUtf8(BC);
            b->nazev_banky = QString::fromUtf8(nazev);
            b->BIC = QString::fromUtf8(BIC);
            b->zeme = QStringLiteral("CZ");
            k.banky.push_back(b);
        }
    }
};

} // namespace

TEST(Dialogy, PartnerDialogValidatesAsTheUserTypes) {
    Prostredi p;
    TDialog_firmy d(p.k, p.u, p.s);
    // Opens the editor for a new partner with the name prefilled; saving stays disabled until the
    // address is complete.
    d.editor().Aktivovat(std::nullopt, true, QStringLiteral("Alfa"));
    d.pripravit();
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Přidání partnera"));
    EXPECT_EQ(d.pole(Pole::nazev)->text(), QStringLiteral("Alfa"));
    EXPECT_FALSE(d.tlacitko_ulozit()->isEnabled());

    // The fields filter while typing: letters vanish from the house number and spaces from the
    // postcode.
    QTest::keyClicks(d.pole(Pole::cislo_domovni), QStringLiteral("12a"));
    EXPECT_EQ(d.pole(Pole::cislo_domovni)->text(), QStringLiteral("12"));
    QTest::keyClicks(d.pole(Pole::PSC), QStringLiteral("110 00"));
    EXPECT_EQ(d.pole(Pole::PSC)->text(), QStringLiteral("11000"));
    QTest::keyClicks(d.pole(Pole::obec), QStringLiteral("Praha"));
    EXPECT_TRUE(d.tlacitko_ulozit()->isEnabled());

    // A seven-digit IC invalidates the form, and the eighth digit makes it valid again.
    QTest::keyClicks(d.pole(Pole::IC), QStringLiteral("1234567"));
    EXPECT_FALSE(d.tlacitko_ulozit()->isEnabled());
    QTest::keyClicks(d.pole(Pole::IC), QStringLiteral("8"));
    EXPECT_TRUE(d.tlacitko_ulozit()->isEnabled());

    // Typing a DIC ticks the VAT payer box. Deleting its last character unticks the box and
    // disables saving until the digit is typed again.
    QTest::keyClicks(d.pole(Pole::DIC), QStringLiteral("cz12345678"));
    EXPECT_TRUE(d.platce_DPH()->isChecked());
    QTest::keyClick(d.pole(Pole::DIC), Qt::Key_Backspace);
    EXPECT_FALSE(d.platce_DPH()->isChecked());
    EXPECT_FALSE(d.tlacitko_ulozit()->isEnabled());
    QTest::keyClicks(d.pole(Pole::DIC), QStringLiteral("8"));
    // editingFinished is emitted by hand because no focus change happens here; handling it turns
    // the prefix to upper case.
    Q_EMIT d.pole(Pole::DIC)->editingFinished();
    EXPECT_EQ(d.pole(Pole::DIC)->text(), QStringLiteral("CZ12345678"));

    // Abroad a missing land-registry number is no obstacle.
    d.pole(Pole::cislo_domovni)->clear();
    // QLineEdit::clear does not emit textEdited, so the signal is sent by hand for validation to
    // notice the empty field.
    Q_EMIT d.pole(Pole::cislo_domovni)->textEdited(QString());
    EXPECT_FALSE(d.tlacitko_ulozit()->isEnabled());
    // Switching the country to index 1 removes the need for the house number.
    d.zeme()->setCurrentIndex(1);
    EXPECT_TRUE(d.tlacitko_ulozit()->isEnabled());

    d.tlacitko_ulozit()->click();
    EXPECT_EQ(p.s.pridani, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(p.k.firmy.size(), 1u);
    // The stored partner holds the country name rather than its code, and the upper-cased DIC.
    EXPECT_EQ(p.k.firmy[0]->zeme, QStringLiteral("Slovenská republika"));
    EXPECT_EQ(p.k.firmy[0]->DIC, QStringLiteral("CZ12345678"));
}

TEST(Dialogy, BankAccountDialogShowsTheTokenForFio) {
    Prostredi p;
    p.k.otevrena_firma = QStringLiteral("CZ12345678");
    TDialog_uctu d(p.k, p.u);
    d.editor().Aktivovat_vlastni();
    d.pripravit();
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Přidání bankovního účtu"));
    EXPECT_FALSE(d.token()->isVisible());
    // The account number field drops the letter and keeps the digits and dashes.
    QTest::keyClicks(d.cislo(), QStringLiteral("19-2000x-145399"));
    EXPECT_EQ(d.cislo()->text(), QStringLiteral("19-2000145399"));
    EXPECT_FALSE(d.tlacitko_pridat()->isEnabled());
    // The bank at index 1 shows the token field; going back to index 0 hides it, and with a bank
    // chosen the account can be added.
    d.banka()->setCurrentIndex(1);
    EXPECT_TRUE(d.token()->isVisible());
    d.banka()->setCurrentIndex(0);
    EXPECT_FALSE(d.token()->isVisible());
    EXPECT_TRUE(d.tlacitko_pridat()->isEnabled());
    d.tlacitko_pridat()->click();
    ASSERT_EQ(p.k.nastaveni.bankovni_ucty.size(), 1u);
    // On adding, the IBAN is built from the typed number and the bank code 0800.
    EXPECT_EQ(p.k.nastaveni.bankovni_ucty[0]->IBAN, QStringLiteral("CZ6508000000192000145399"));
}

TEST(Dialogy, SettingsGroupWritesThroughAndShowsPreviews) {
    Prostredi p;
    p.k.otevrena_firma = QStringLiteral("CZ12345678");
    p.k.moje_firma.nazev = QStringLiteral("Moje firma s.r.o.");
    p.k.nastaveni.format_cisla_bezne_faktury = QStringLiteral("{R}{PPPP}");
    TDialog_firmy dialog_firmy(p.k, p.u, p.s);
    TDialog_uctu dialog_uctu(p.k, p.u);
    TSkupina_moji_firmy s(p.k, p.u, dialog_firmy, dialog_uctu);
    // Fixing today at 10 March 2013 makes the previews deterministic: {R} gives 13 and {PPPP} the
    // first number, 0001.
    s.nastaveni().nastavit_dnes(QDate(2013, 3, 10));
    s.nacist();
    EXPECT_EQ(s.format(Ttyp_dokladu::bezna)->text(), QStringLiteral("{R}{PPPP}"));
    // A preview gives the sample number with its length and, for this type, also the VS with its
    // length.
    EXPECT_EQ(s.ukazka(Ttyp_dokladu::bezna)->text(), QStringLiteral("130001 (6 znaků), VS: 130001 (6 znaků)"));

    // Each keystroke writes the format through and renews its preview.
    s.format(Ttyp_dokladu::bezna)->clear();
    QTest::keyClicks(s.format(Ttyp_dokladu::bezna), QStringLiteral("FV{PPP}"));
    EXPECT_EQ(p.k.nastaveni.format_cisla_bezne_faktury, QStringLiteral("FV{PPP}"));
    // The VS drops the FV text and keeps only 001.
    EXPECT_EQ(s.ukazka(Ttyp_dokladu::bezna)->text(), QStringLiteral("FV001 (5 znaků), VS: 001 (3 znaky)"));
    QTest::keyClicks(s.format(Ttyp_dokladu::prijmovy_pokladni), QStringLiteral("P{P}"));
    // The preview for this type has no VS part.
    EXPECT_EQ(s.ukazka(Ttyp_dokladu::prijmovy_pokladni)->text(), QStringLiteral("P1 (2 znaky)"));
    // A type whose format this test never sets shows an empty preview.
    EXPECT_TRUE(s.ukazka(Ttyp_dokladu::proforma)->text().isEmpty());

    // Without accounts the selector is disabled and offers no delete button.
    s.show();
    EXPECT_FALSE(s.ucty()->isEnabled());
    EXPECT_FALSE(s.tlacitko_smazat_ucet()->isVisible());
    dialog_uctu.editor().Aktivovat_vlastni();
    dialog_uctu.editor().nastavit_cislo(QStringLiteral("2000145399"));
    dialog_uctu.editor().zvolit_banku(0);
    // Adding through the account dialog's editor updates the group's selector, which becomes
    // enabled and shows the delete button.
    ASSERT_TRUE(dialog_uctu.editor().Pridat());
    EXPECT_TRUE(s.ucty()->isEnabled());
    EXPECT_EQ(s.ucty()->currentText(), QStringLiteral("2000145399/0800 (CZ)"));
    EXPECT_TRUE(s.tlacitko_smazat_ucet()->isVisible());
    // Deleting the only account empties the selector and restores the disabled state.
    s.tlacitko_smazat_ucet()->click();
    EXPECT_EQ(s.ucty()->count(), 0);
    EXPECT_FALSE(s.ucty()->isEnabled());
    EXPECT_FALSE(s.tlacitko_smazat_ucet()->isVisible());
}
