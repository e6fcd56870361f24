/*
 * Widget tests of the partner detail panel and of its placement beside the partners grid. SetUp
 * builds a context from test data with cash as the company's default payment. It gives the first
 * partner an e-mail, its own 30-day term and a reminder linked to a company-wide one, and calls
 * k.zalohovat on the partner and its company. Only then are the in-memory partner store and the
 * shown panel created. Tests drive the panel's widgets and check both the displayed text and the
 * partner's fields. They also use partner_zmenen to check that merely showing a partner records no
 * change.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "dialogs/ZalozkySablon.h"
#include "storage/PartneriFirem.h"
#include "workflow/pages/PanelPartnera.h"
#include "workflow/pages/StrankaPartneri.h"

#include <QSignalSpy>
#include <QTableView>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class PanelPartnera : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        k.nastaveni.forma_uhrady = kFormaUhradyHotovost;
        partner = k.partneri.front();
        partner->email = u"info@odberatel.cz"_s;
        partner->doba_splatnosti = 30;
        partner->doba_splatnosti_obecna = false;
        auto obecna = std::make_shared<Tupominka>(Tupominka{u"Upomínka"_s, u"Zaplaťte"_s, 7, {}});
        k.nastaveni.upominky = {obecna};
        // This reminder has no subject or text of its own and links to the company-wide one, whose
        // subject the panel's template tabs then show.
        auto propojena = std::make_shared<Tupominka>(Tupominka{{}, {}, 7, obecna});
        partner->upominky = {propojena};
        k.zalohovat(*partner->firma);
        k.zalohovat(*partner);
        // The store gets the in-memory documents; the panel is resized and shown so that
        // visibility and clicks behave as in the application.
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        panel = std::make_unique<TPanel_partnera>(k, u, *partneri);
        panel->resize(900, 700);
        panel->show();
    }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<TPanel_partnera> panel;
    std::shared_ptr<Tpartner> partner;
};

} // namespace

TEST_F(PanelPartnera, SelectingAPartnerShowsItWithoutMarkingItChanged) {
    panel->Zobrazit(partner);
    EXPECT_FALSE(partneri->partner_zmenen(*partner));
    EXPECT_EQ(panel->nadpis()->text(), u"Odběratel a.s."_s);
    EXPECT_EQ(panel->adresa()->text(), u"Nová 5\n602 00, Brno\nČeská republika"_s);
    EXPECT_EQ(panel->popisky_IC()->text(), u"IČ:\nDIČ:"_s);
    EXPECT_EQ(panel->hodnoty_IC()->text(), u"27074358\nCZ27074358"_s);
    EXPECT_EQ(panel->email()->text(), u"info@odberatel.cz"_s);
    EXPECT_EQ(panel->stav_emailu()->text(), u"Je validní"_s);
    EXPECT_EQ(panel->doba_splatnosti()->value(), 30);
    EXPECT_FALSE(panel->doba_obecna()->isChecked());
    EXPECT_EQ(panel->forma_uhrady()->currentIndex(), 1); // the company's default: cash
    EXPECT_TRUE(panel->forma_obecna()->isChecked());
    EXPECT_EQ(panel->sablony()->predmet_upominky(0)->text(), u"Upomínka"_s);
    EXPECT_TRUE(panel->tlacitko_odebrat()->isEnabled());

    // Showing another partner and this one again changes nothing either.
    panel->Zobrazit(nullptr);
    panel->Zobrazit(partner);
    EXPECT_FALSE(partneri->partner_zmenen(*partner));
}

TEST_F(PanelPartnera, AnInvalidAddressIsReportedAndTheStoredOneKept) {
    panel->Zobrazit(partner);
    // An address without "@" only changes the status label; the partner keeps its stored e-mail.
    panel->email()->setText(u"info.odberatel.cz"_s);
    EXPECT_EQ(panel->stav_emailu()->text(), u"Není validní"_s);
    EXPECT_EQ(partner->email, u"info@odberatel.cz"_s);
    panel->email()->setText(u"faktury@odberatel.online"_s);
    EXPECT_EQ(panel->stav_emailu()->text(), u"Je validní"_s);
    EXPECT_EQ(partner->email, u"faktury@odberatel.online"_s);
    // Clearing the field empties both the status and the stored address, and the stored edits mark
    // the partner changed.
    panel->email()->clear();
    EXPECT_EQ(panel->stav_emailu()->text(), QString());
    EXPECT_EQ(partner->email, QString());
    EXPECT_TRUE(partneri->partner_zmenen(*partner));
}

TEST_F(PanelPartnera, TickingUseDefaultShowsTheCompanyTermAndTypingKeepsTheOwn) {
    panel->Zobrazit(partner);
    panel->doba_obecna()->click();
    EXPECT_TRUE(partner->doba_splatnosti_obecna);
    // Ticking the default replaces the own 30 days with the company term, 14 here. Obnovit
    // re-reads a changed company term.
    EXPECT_EQ(panel->doba_splatnosti()->value(), 14);
    k.nastaveni.doba_splatnosti = 21;
    panel->Obnovit();
    EXPECT_EQ(panel->doba_splatnosti()->value(), 21);

    // Typing an own value unticks the default.
    panel->doba_splatnosti()->setValue(45);
    EXPECT_FALSE(panel->doba_obecna()->isChecked());
    EXPECT_FALSE(partner->doba_splatnosti_obecna);
    EXPECT_EQ(partner->doba_splatnosti, 45);

    // Index 0 is the bank transfer form, index 1 the cash default.
    panel->forma_uhrady()->setCurrentIndex(0);
    EXPECT_FALSE(partner->forma_uhrady_obecna);
    EXPECT_EQ(partner->forma_uhrady, kFormaUhradyPrevod);
    EXPECT_FALSE(panel->forma_obecna()->isChecked());
    panel->forma_obecna()->click();
    EXPECT_EQ(panel->forma_uhrady()->currentIndex(), 1);
    EXPECT_TRUE(partner->forma_uhrady_obecna);
}

TEST_F(PanelPartnera, APartnerOfOneCashReceiptCannotBeRemoved) {
    auto doklad = std::make_shared<Tpokladni_doklad>();
    doklad->partner = partner;
    // A cash receipt naming the partner disables removal.
    k.pokladni_doklady.push_back(doklad);
    panel->Zobrazit(partner);
    EXPECT_FALSE(panel->tlacitko_odebrat()->isEnabled());

    k.pokladni_doklady.clear();
    std::shared_ptr<Tpartner> v_editoru = partner;
    // A partner that the editor callback returns also cannot be removed.
    panel->udaje().partner_editoru = [&v_editoru] { return v_editoru; };
    panel->Zobrazit(partner);
    EXPECT_FALSE(panel->tlacitko_odebrat()->isEnabled());

    v_editoru.reset();
    panel->Zobrazit(partner);
    ASSERT_TRUE(panel->tlacitko_odebrat()->isEnabled());
    // The scripted answer is used by the confirmation question: "Ne" keeps the single partner,
    // "Ano" removes it and clears the panel.
    u.odpovedet(u"Ne"_s);
    QTest::mouseClick(panel->tlacitko_odebrat(), Qt::LeftButton);
    EXPECT_EQ(k.partneri.size(), 1u);
    u.odpovedet(u"Ano"_s);
    QTest::mouseClick(panel->tlacitko_odebrat(), Qt::LeftButton);
    EXPECT_TRUE(k.partneri.empty());
    EXPECT_EQ(u.zpravy().back().text, u"Opravdu chceš tohoto partnera odebrat?"_s);
    EXPECT_EQ(panel->nadpis()->text(), QString());
}

TEST_F(PanelPartnera, AnAccountAtABankWithoutBicShowsOnlyItsFirstLine) {
    partner->bankovni_ucet->IBAN = u"CZ6501000000000123456789"_s;
    panel->Zobrazit(partner);
    // A bank with a BIC gives three lines: account/bank code with country, IBAN and BIC.
    EXPECT_EQ(panel->ucet()->text(), u"123456789/0100 (CZ)\nIBAN: CZ6501000000000123456789\nBIC: KOMBCZPP"_s);
    // The bank has no BIC, so only the first line is shown.
    auto bez_BIC = std::make_shared<Tbanka>(Tbanka{{}, u"9999"_s, u"Malá banka"_s, u"CZ"_s});
    partner->bankovni_ucet = Tbankovni_ucet{u"19-123"_s, {}, bez_BIC, {}};
    panel->Obnovit();
    EXPECT_EQ(panel->ucet()->text(), u"19-123/9999 (CZ)"_s);
    EXPECT_FALSE(panel->tlacitko_smazat_ucet()->isHidden());

    // Deleting the account empties the label and hides the delete button.
    QTest::mouseClick(panel->tlacitko_smazat_ucet(), Qt::LeftButton);
    EXPECT_FALSE(partner->bankovni_ucet);
    EXPECT_EQ(panel->ucet()->text(), QString());
    EXPECT_TRUE(panel->tlacitko_smazat_ucet()->isHidden());

    // Replaces the account dialog: the callback sets the account and reports success, after which
    // the panel shows it.
    panel->nastavit_ucet = [bez_BIC](const std::shared_ptr<Tpartner>& p) {
        p->bankovni_ucet = Tbankovni_ucet{u"555"_s, {}, bez_BIC, {}};
        return true;
    };
    QTest::mouseClick(panel->tlacitko_nastavit_ucet(), Qt::LeftButton);
    EXPECT_EQ(panel->ucet()->text(), u"555/9999 (CZ)"_s);
    EXPECT_FALSE(panel->tlacitko_smazat_ucet()->isHidden());
}

TEST_F(PanelPartnera, TheGridsSelectionNamesThePartnerBesideIt) {
    TStranka_partneri stranka(k);
    stranka.model().nacist();
    auto* vedle = new TPanel_partnera(k, u, *partneri);
    // pridat_panel makes the panel a child of the page; the connection shows the selected partner,
    // or clears the panel on an empty ID.
    stranka.pridat_panel(vedle);
    QObject::connect(&stranka, &TStranka_partneri::vybranyZmenen, vedle,
                     [&](const QString& ID) { vedle->Zobrazit(ID.isEmpty() ? nullptr : k.partner(ID)); });
    stranka.show();
    QSignalSpy vyber(&stranka, &TStranka_partneri::vybranyZmenen);
    auto* tabulka = stranka.findChild<QTableView*>(u"tabulka_partneru"_s);
    ASSERT_NE(tabulka, nullptr);
    ASSERT_EQ(tabulka->model()->rowCount(), 1);
    // Selecting the single row emits vybranyZmenen once with the partner's ID. The panel then
    // shows that partner without marking it changed.
    tabulka->setCurrentIndex(tabulka->model()->index(0, 1));
    ASSERT_EQ(vyber.size(), 1);
    EXPECT_EQ(vyber.front().front().toString(), partner->ID);
    EXPECT_EQ(vedle->nadpis()->text(), u"Odběratel a.s."_s);
    EXPECT_EQ(vedle->parentWidget(), &stranka);
    EXPECT_FALSE(partneri->partner_zmenen(*partner));
}
