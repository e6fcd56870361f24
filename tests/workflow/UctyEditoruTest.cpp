/*
 * Tests how the invoice editor's offer of bank accounts follows changes made on the settings page
 * and in the account dialog. The fixture connects the signals of both to the editor's refresh
 * slots. Each test changes accounts through them and reads the offer back as text through
 * nabidka(). Some tests then save an invoice and check which account number and bank code reach
 * the stored record. Two plain tests cover the choice of BIC and the selection kept across a
 * rebuild of the list.
 */
#include "TestEditoru.h"

#include "workflow/EditorUctu.h"
#include "workflow/NastaveniMojiFirmy.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// The editor with the settings page's account machinery connected to it as the program connects them.
class UctyEditoru : public TestEditoru {
protected:
    // The connections are made after the base SetUp, because editor is created there. Account
    // changes reach the editor only through these three connections.
    void SetUp() override {
        TestEditoru::SetUp();
        QObject::connect(&nastaveni, &Tnastaveni_moji_firmy::ucty_zmeneny, editor.get(),
                         &Teditor_faktury::Obnovit_ucty);
        QObject::connect(&dialog, &Teditor_uctu::pridan_vlastni_ucet, editor.get(), &Teditor_faktury::Obnovit_ucty);
        // A partner's account set in the dialog reaches the editor as a partner edit, not as an
        // account refresh.
        QObject::connect(&dialog, &Teditor_uctu::nastaven_ucet_partnera, editor.get(),
                         &Teditor_faktury::Partner_upraven);
    }

    // Switches the dialog to the company's own accounts before typing, so the number is added to
    // the company's list. Returns whatever Pridat reports.
    bool pridat_ucet(const QString& text) {
        dialog.Aktivovat_vlastni();
        dialog.nastavit_cislo(text);
        return dialog.Pridat();
    }

    // The offer as the user reads it: one Text_uctu string per account, in the editor's order, so
    // a test can compare the whole list at once.
    QStringList nabidka() const {
        QStringList r;
        for (const Tucet_editoru& e : editor->stav().ucty)
            r << Text_uctu(e);
        return r;
    }

    // Both are built on the same context and user as the editor, so what they change in k is what
    // the editor rebuilds from.
    Tnastaveni_moji_firmy nastaveni{k, u};
    Teditor_uctu dialog{k, u};
};

// The prepared company starts with one account. Adding a second appends it without moving the
// selection from index 0. Selecting index 1 then puts that account's number and bank code on the
// saved invoice.
TEST_F(UctyEditoru, AccountAddedOnTheSettingsPageIsOfferedAtOnce) {
    ASSERT_EQ(nabidka(), (QStringList{u"19-2000145399/0800 (CZ)"_s}));
    ASSERT_TRUE(pridat_ucet(u"123456789/0100"_s));
    EXPECT_EQ(nabidka(), (QStringList{u"19-2000145399/0800 (CZ)"_s, u"123456789/0100 (CZ)"_s}));
    EXPECT_EQ(editor->stav().vybrany_ucet, 0) << "the choice stays";
    editor->Vybrat_ucet(1);
    vyplnit();
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    EXPECT_EQ(k.faktury.front()->BAN, u"123456789"_s);
    EXPECT_EQ(k.faktury.front()->BC, u"0100"_s);
}

TEST_F(UctyEditoru, DeletedAccountIsNeitherSelectedNorSaved) {
    ASSERT_TRUE(pridat_ucet(u"123456789/0100"_s));
    // The settings page's selection is the default account; delete the first one, which the editor selected.
    k.nastaveni.bankovni_ucet = k.nastaveni.bankovni_ucty.front();
    // The delete removes the account selected on the settings page, set to the first just above.
    // The editor's selection falls back to index 0, which now holds the account that is left.
    nastaveni.Smazat_vybrany_ucet();
    EXPECT_EQ(nabidka(), (QStringList{u"123456789/0100 (CZ)"_s}));
    EXPECT_EQ(editor->stav().vybrany_ucet, 0);
    vyplnit();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_EQ(k.faktury.front()->BAN, u"123456789"_s);

    // With no account left a new invoice offers none and saving asks for one.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    // The second delete empties the list, and -1 is the selection when nothing can be offered.
    nastaveni.Smazat_vybrany_ucet();
    EXPECT_TRUE(nabidka().isEmpty());
    EXPECT_EQ(editor->stav().vybrany_ucet, -1);
}

// Saves with the first account, deletes it in settings and adds another. The offer still lists the
// deleted account first, as the stored document names it, and the refresh does not mark the
// document as changed.
TEST_F(UctyEditoru, AStoredDocumentKeepsItsOwnAccountFirst) {
    vyplnit();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    nastaveni.Smazat_vybrany_ucet();
    ASSERT_TRUE(pridat_ucet(u"123456789/0100"_s));
    EXPECT_EQ(nabidka(), (QStringList{u"19-2000145399/0800 (CZ)"_s, u"123456789/0100 (CZ)"_s}));
    EXPECT_EQ(editor->stav().vybrany_ucet, 0);
    EXPECT_FALSE(editor->Je_zmena()) << "following the settings is no edit of the document";
}

TEST_F(UctyEditoru, AccountAddedFromTheSaveQuestionIsTheCompanysAndListedOnce) {
    // Both the list and the default account are emptied, so the save has to ask for an account.
    k.nastaveni.bankovni_ucty.clear();
    k.nastaveni.bankovni_ucet.reset();
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    vyplnit();
    // The program answers the question with the settings page's dialog; the dialog's signal reaches the
    // editor while the question is still open.
    editor->dialog_uctu = [&](bool vlastni) -> std::optional<Tucet_editoru> {
        EXPECT_TRUE(vlastni);
        if (!pridat_ucet(u"19-2000145399/0800"_s))
            return std::nullopt;
        return Tucet_editoru::z(*k.nastaveni.bankovni_ucty.back());
    };
    u.odpovedet(u"Ano"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    EXPECT_EQ(k.nastaveni.bankovni_ucty.size(), 1u) << "the settings page's list has it";
    EXPECT_EQ(nabidka(), (QStringList{u"19-2000145399/0800 (CZ)"_s}));
    EXPECT_EQ(k.faktury.front()->BAN, u"19-2000145399"_s);
}

TEST_F(UctyEditoru, IncomingDocumentFollowsThePartnersAccount) {
    // For an incoming document the offer is the selected partner's account instead of the
    // company's.
    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    editor->Vybrat_partnera(k.partneri.front());
    ASSERT_EQ(nabidka(), (QStringList{u"123456789/0100 (CZ)"_s}));
    // Setting the partner's account in the dialog emits nastaven_ucet_partnera, and the editor
    // replaces the offer with the new account.
    dialog.Aktivovat_partnera(k.partneri.front());
    dialog.nastavit_cislo(u"2000145399/0800"_s);
    ASSERT_TRUE(dialog.Pridat());
    EXPECT_EQ(nabidka(), (QStringList{u"2000145399/0800 (CZ)"_s}));
    EXPECT_EQ(editor->stav().vybrany_ucet, 0);
}

// BIC_platby takes the context, the account, a language, two companies and the document's earlier
// BIC. Same country with a domestic account gives no BIC unless the document already had one. A
// Slovak second company or a Slovak account gives the account's BIC.
TEST_F(UctyEditoru, DomesticPaymentCarriesNoBic) {
    Tfirma cz;
    cz.zeme = u"Česká republika"_s;
    Tfirma sk;
    sk.zeme = u"Slovensko"_s;
    const Tucet_editoru ucet{u"19-2000145399"_s, u"0800"_s, u"GIBACZPX"_s, u"CZ"_s};
    EXPECT_EQ(BIC_platby(k, ucet, u"cs"_s, cz, cz, QString()), QString());
    EXPECT_EQ(BIC_platby(k, ucet, u"cs"_s, cz, cz, u"STARY"_s), u"STARY"_s) << "what the document had stays";
    EXPECT_EQ(BIC_platby(k, ucet, u"cs"_s, cz, sk, QString()), u"GIBACZPX"_s);
    EXPECT_EQ(BIC_platby(k, ucet, u"xx"_s, cz, cz, QString()), QString()) << "an unknown language reads Czech";
    const Tucet_editoru slovenska{u"1"_s, u"0900"_s, u"GIBASKBX"_s, u"SK"_s};
    EXPECT_EQ(BIC_platby(k, slovenska, u"cs"_s, cz, cz, QString()), u"GIBASKBX"_s);
}

// Vyber_po_obnoveni returns the index of the earlier choice in the new list. It returns 0 when
// that account is gone or there was no choice, and -1 for an empty list.
TEST(UctyEditoruVyber, SelectionSurvivesARebuild) {
    const Tucet_editoru a{u"1"_s, u"0800"_s, {}, u"CZ"_s};
    const Tucet_editoru b{u"2"_s, u"0800"_s, {}, u"CZ"_s};
    EXPECT_EQ(Vyber_po_obnoveni({a, b}, &b), 1);
    EXPECT_EQ(Vyber_po_obnoveni({a}, &b), 0);
    EXPECT_EQ(Vyber_po_obnoveni({}, &b), -1);
    EXPECT_EQ(Vyber_po_obnoveni({a, b}, nullptr), 0);
}

} // namespace
