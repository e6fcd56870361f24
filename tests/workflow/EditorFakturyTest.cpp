/*
 * Exercises the invoice editor through the TestEditoru fixture, one behaviour per test. The tests
 * cover the defaults of a new document, when typed input counts as unfinished work and needs a
 * confirmation before clearing, and number proposals, own numbers, formats and duplicates. They
 * also cover due-date limits, partner defaults, row and rate arithmetic, keyboard actions on rows,
 * suggestions from stored invoices, non-payer and incoming documents, and rounding units. Answers
 * to questions are queued before the call that asks. The recorded questions and messages are
 * checked after that call.
 */
#include "TestEditoru.h"

#include "model/Cislovani.h"
#include "storage/Cesty.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

// TEST_F builds a new fixture object for each test, so every test starts from a freshly created
// editor. This alias adds nothing of its own.
class Editor : public TestEditoru {};

TEST_F(Editor, NewDocumentHasTheDefaults) {
    // The proposal is computed for the current date and the outgoing ordinary type, so the check
    // holds on whatever day it runs.
    EXPECT_EQ(s().cislo, Nove_cislo(k, Ttyp_dokladu::bezna, Tsmer::odchozi, QDate::currentDate()));
    EXPECT_EQ(editor->format_cisla(), u"{R}{M}{D}{PPPP}"_s);
    EXPECT_EQ(s().datum_vystaveni, dnes());
    EXPECT_EQ(s().DUZP, dnes());
    EXPECT_EQ(s().doba_splatnosti, 14);
    // The due date is the issue date plus the 14-day default period.
    EXPECT_EQ(s().datum_splatnosti, dnes() + 14);
    EXPECT_EQ(s().forma_uhrady, kFormaUhradyPrevod);
    ASSERT_EQ(s().ucty.size(), 1u);
    EXPECT_EQ(s().ucty.front().BAN, u"19-2000145399"_s);
    EXPECT_EQ(s().vybrany_ucet, 0);
    EXPECT_EQ(s().mena->kod, u"CZK"_s);
    EXPECT_EQ(s().zaokrouhleni, Money::fromUnits(1));
    EXPECT_EQ(s().jazyk, u"cs"_s);
    ASSERT_EQ(s().polozky.size(), 1u);
    EXPECT_EQ(s().polozky.front().DPH, u"21"_s);
    EXPECT_EQ(s().polozky.front().pocet, 1);
    // The title and the partner label follow the direction; an outgoing document names the partner
    // "Odběratel:".
    EXPECT_EQ(editor->titulek(), u"Odchozí běžná faktura"_s);
    EXPECT_EQ(editor->popisek_partnera(), u"Odběratel:"_s);
    // Nothing has been typed yet, so saving is off and the document does not count as entered.
    EXPECT_FALSE(s().ulozit_enabled);
    EXPECT_FALSE(editor->Faktura_zadana());
}

TEST_F(Editor, UntouchedNewDocumentIsClearedWithoutAsking) {
    // The third argument asks for confirmation, but an untouched document is cleared with no
    // question recorded.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, true);
    EXPECT_TRUE(u.zpravy().isEmpty());
    EXPECT_TRUE(editor->Rozdelana_faktura().isEmpty());
    // The call returns true only when the user declines the overwrite (see the test below), so
    // false here lets the caller go on without a question.
    EXPECT_FALSE(editor->Prepsani_upravovane_faktury(u"opravdu ji chceš přepsat"_s, u"Přepsání faktury"_s));
    EXPECT_TRUE(u.zpravy().isEmpty());
}

TEST_F(Editor, EachKindOfInputCountsAsInput) {
    // Each case changes exactly one kind of field on a freshly cleared document, so each case
    // alone must mark the document as entered.
    const std::vector<std::pair<const char*, std::function<void(Teditor_faktury&)>>> pripady = {
        {"description", [](Teditor_faktury& e) { e.Nastavit_popis(u"x"_s); }},
        {"number", [](Teditor_faktury& e) { e.Nastavit_cislo(u"X1"_s); }},
        {"order", [](Teditor_faktury& e) { e.Nastavit_cislo_objednavky(u"O1"_s); }},
        {"issue date", [](Teditor_faktury& e) { e.Nastavit_datum_vystaveni(dnes() - 1); }},
        {"due period", [](Teditor_faktury& e) { e.Nastavit_dobu_splatnosti(30); }},
        {"cash", [](Teditor_faktury& e) { e.Nastavit_formu_uhrady(kFormaUhradyHotovost); }},
        {"currency", [](Teditor_faktury& e) { e.Nastavit_menu(u"EUR"_s); }},
        {"row text", [](Teditor_faktury& e) { e.Nastavit_polozku(0, Tpole_polozky::jednotka, u"h"_s); }},
        {"row quantity", [](Teditor_faktury& e) { e.Nastavit_polozku(0, Tpole_polozky::pocet, u"2"_s); }},
        {"row rate", [](Teditor_faktury& e) { e.Nastavit_polozku(0, Tpole_polozky::DPH, u"12"_s); }},
        {"second row", [](Teditor_faktury& e) { e.Pridat_polozku(); }},
    };
    for (const auto& [nazev, zmena] : pripady) {
        // Clearing with false asks nothing, which resets the document between cases even though
        // the previous case left input behind.
        editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        zmena(*editor);
        EXPECT_TRUE(editor->Faktura_zadana()) << nazev;
        EXPECT_EQ(editor->Rozdelana_faktura(), u"rozdělanou"_s) << nazev;
        // The answer "Ne" is queued before the confirming clear, so exactly one question is
        // expected and the input must survive it.
        u.vymazat();
        u.odpovedet(u"Ne"_s);
        editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, true);
        ASSERT_EQ(u.zpravy().size(), 1) << nazev;
        EXPECT_EQ(u.zpravy().front().text, u"Opravdu chceš vymazat doposud na fakturu zadané údaje?"_s);
        EXPECT_EQ(u.zpravy().front().nazev_okna, u"Vystaveni nové faktury"_s);
        EXPECT_TRUE(editor->Faktura_zadana()) << nazev << ": No keeps the input";
    }
}

TEST_F(Editor, AmountsTypedIntoRateRowsAreInput) {
    // An incoming document works with rate rows. A base typed into rate row 2 is enough to count
    // as input.
    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    ASSERT_FALSE(editor->Faktura_zadana());
    editor->Nastavit_zaklad_sazby(2, u"100"_s);
    EXPECT_TRUE(editor->Faktura_zadana());
}

TEST_F(Editor, OverwriteQuestionNamesTheStateOfTheDocument) {
    editor->Nastavit_popis(u"x"_s);
    u.odpovedet(u"Ne"_s);
    // After "Ne" the call returns true, meaning the overwrite is declined. The question is "Máš
    // rozdělanou fakturu, " followed by the passed text and a question mark.
    EXPECT_TRUE(editor->Prepsani_upravovane_faktury(u"opravdu ji chceš přepsat"_s, u"Přepsání faktury"_s));
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().text, u"Máš rozdělanou fakturu, opravdu ji chceš přepsat?"_s);
    EXPECT_EQ(u.zpravy().front().nazev_okna, u"Přepsání faktury"_s);
    u.odpovedet(u"Ano"_s);
    EXPECT_FALSE(editor->Prepsani_upravovane_faktury(u"opravdu ji chceš přepsat"_s, u"Přepsání faktury"_s));
}

TEST_F(Editor, OwnNumberSurvivesIssueDateChangeUntilCleared) {
    const QString navrh = s().cislo;
    // Number editing is bracketed by entering and leaving the field. The own-number, format and
    // duplicate checks run in Opustit_cislo.
    editor->Vstup_do_cisla();
    editor->Nastavit_cislo(u"FV-7"_s);
    EXPECT_TRUE(editor->Opustit_cislo());
    EXPECT_TRUE(editor->vlastni_cislo());
    // "FV-7" has 4 characters against the 10 of the proposal, so the format is dropped without a
    // question (contrast the next test).
    EXPECT_TRUE(editor->format_cisla().isEmpty()) << "a number of another length drops the format";
    // An own number is not replaced when the issue date changes.
    editor->Nastavit_datum_vystaveni(dnes() - 3);
    EXPECT_EQ(s().cislo, u"FV-7"_s);

    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    EXPECT_FALSE(editor->vlastni_cislo());
    EXPECT_EQ(s().cislo, navrh);
    // With the format {R}{M}{D}{PPPP}, the date 2013-03-10 gives 13, 03 and 10, followed by
    // sequence 0001, so the number is "1303100001".
    editor->Nastavit_datum_vystaveni(zDatumu(QDate(2013, 3, 10)));
    EXPECT_EQ(s().cislo, u"1303100001"_s);
    EXPECT_EQ(editor->format_cisla(), u"{R}{M}{D}{PPPP}"_s);
}

TEST_F(Editor, TypedNumberOfProposedLengthAsksAboutTheFormat) {
    for (const bool zachovat : {true, false}) {
        editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        editor->Vstup_do_cisla();
        // A typed number of the same length as the proposal makes leaving the field ask whether to
        // keep the format. "Ano" keeps the format and "Ne" empties it.
        editor->Nastavit_cislo(u"9999999999"_s);
        u.vymazat();
        u.odpovedet(zachovat ? u"Ano"_s : u"Ne"_s);
        EXPECT_TRUE(editor->Opustit_cislo());
        ASSERT_EQ(u.zpravy().size(), 1);
        EXPECT_EQ(u.zpravy().front().text, u"Zůstal zachován formát čísla: {R}{M}{D}{PPPP}?"_s);
        EXPECT_EQ(editor->format_cisla().isEmpty(), !zachovat);
    }
}

TEST_F(Editor, NumberOfAnotherStoredInvoiceIsRefusedAndCleared) {
    // The stored invoice is a proforma. A different document type still blocks the same number.
    auto jina = Vytvorit_fakturu(Ttyp_dokladu::proforma);
    jina->cislo = u"F1"_s;
    k.faktury.push_back(jina);
    editor->Vstup_do_cisla();
    editor->Nastavit_cislo(u"F1"_s);
    // Leaving the field fails, reports the clash once, and empties the number, which in turn
    // switches saving off.
    EXPECT_FALSE(editor->Opustit_cislo());
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().text, u"Číslo faktury F1 je již použito."_s);
    EXPECT_TRUE(s().cislo.isEmpty());
    EXPECT_FALSE(s().ulozit_enabled);
}

TEST_F(Editor, DuePeriodAndDueDateStayWithinLimits) {
    // The period is limited to 4–60 days. 3 and 61 are rejected and leave the default 14; 4 is
    // accepted and moves the due date.
    EXPECT_FALSE(editor->Nastavit_dobu_splatnosti(3));
    EXPECT_FALSE(editor->Nastavit_dobu_splatnosti(61));
    EXPECT_EQ(s().doba_splatnosti, 14);
    EXPECT_TRUE(editor->Nastavit_dobu_splatnosti(4));
    EXPECT_EQ(s().datum_splatnosti, s().datum_vystaveni + 4);

    // A due date below issue + 4 is raised to + 4 and one beyond + 60 is cut to + 60. A date in
    // range, such as + 20, becomes the new period.
    editor->Nastavit_datum_splatnosti(s().datum_vystaveni + 2);
    EXPECT_EQ(s().datum_splatnosti, s().datum_vystaveni + 4);
    EXPECT_EQ(s().doba_splatnosti, 4);
    editor->Nastavit_datum_splatnosti(s().datum_vystaveni + 90);
    EXPECT_EQ(s().datum_splatnosti, s().datum_vystaveni + 60);
    editor->Nastavit_datum_splatnosti(s().datum_vystaveni + 20);
    EXPECT_EQ(s().doba_splatnosti, 20);
    // Moving the issue date by 5 days keeps the 20-day period, so the due date moves by 5 as well.
    editor->Nastavit_datum_vystaveni(s().datum_vystaveni + 5);
    EXPECT_EQ(s().datum_splatnosti, s().datum_vystaveni + 20) << "the period moves with the issue date";
}

TEST_F(Editor, PartnerBringsItsPeriodAndPaymentForm) {
    // The partner's own period and payment form are used only when its "obecna" flags are false.
    auto p = k.partneri.front();
    p->doba_splatnosti_obecna = false;
    p->doba_splatnosti = 30;
    p->forma_uhrady_obecna = false;
    p->forma_uhrady = kFormaUhradyHotovost;
    editor->Vybrat_partnera(p);
    EXPECT_EQ(s().doba_splatnosti, 30);
    EXPECT_EQ(s().forma_uhrady, kFormaUhradyHotovost);
    // With cash payment the bank account is not shown.
    EXPECT_FALSE(editor->zobrazit_ucet());
    // The partner labels carry IČ and DIČ on one line, separated by three spaces.
    EXPECT_TRUE(editor->popisky_partnera().contains(u"IČ: 27074358   DIČ: CZ27074358"_s));
}

TEST_F(Editor, DescriptionThatIsOnlyALineBreakDisablesSaving) {
    vyplnit();
    EXPECT_TRUE(s().ulozit_enabled);
    // An empty description, a description that is only CR or LF, and one that starts or ends with
    // a line break all switch saving off, and Ulozit_fakturu refuses. A break inside the text is
    // accepted.
    for (const QString& popis : {u"\n"_s, u"\r"_s, u""_s, u"Práce\n"_s, u"\nPráce"_s}) {
        editor->Nastavit_polozku(0, Tpole_polozky::popis, popis);
        EXPECT_FALSE(s().ulozit_enabled) << popis.toStdString();
        EXPECT_FALSE(editor->Ulozit_fakturu());
    }
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Práce\nna dvou řádcích"_s);
    EXPECT_TRUE(s().ulozit_enabled);
}

TEST_F(Editor, SavingNeedsPartnerAndNumber) {
    // A described row alone does not allow saving. A partner is also needed, and emptying the
    // number takes the permission away again.
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Práce"_s);
    EXPECT_FALSE(editor->Ulozeni_povoleno());
    editor->Vybrat_partnera(k.partneri.front());
    EXPECT_TRUE(editor->Ulozeni_povoleno());
    editor->Nastavit_cislo(QString());
    EXPECT_FALSE(editor->Ulozeni_povoleno());
}

TEST_F(Editor, RowsComputeAmountsAndTotals) {
    // Row 0: 3 × 100 = 300,00 base, and 21 % VAT gives 363,00.
    vyplnit(u"Práce"_s, u"100"_s);
    editor->Nastavit_polozku(0, Tpole_polozky::pocet, u"3"_s);
    EXPECT_EQ(s().polozky[0].zaklad_DPH, u"300,00"_s);
    EXPECT_EQ(s().polozky[0].cena, u"363,00"_s);
    editor->Pridat_polozku();
    editor->Nastavit_polozku(1, Tpole_polozky::popis, u"Kniha"_s);
    editor->Nastavit_polozku(1, Tpole_polozky::jednotkova_cena, u"50,50"_s);
    editor->Nastavit_polozku(1, Tpole_polozky::DPH, u"12"_s);
    // Row 1 is 50,50 + 12 % = 56,56, so the exact total 419,56 rounds up to 420,00. The added 0,44
    // shows as 0,36 on the bases (350,50 → 350,86) and 0,08 on the VAT (69,06 → 69,14).
    EXPECT_EQ(s().zaklad_celkem, u"350,86 Kč"_s) << "the rounding is spread over the rates";
    EXPECT_EQ(s().DPH_celkem, u"69,14 Kč"_s);
    EXPECT_EQ(s().cena_celkem, u"420,00 Kč"_s) << "rounded to the crown";
    // An unparseable price empties that row's price and leaves it out of the totals. Only 363,00
    // remains, already a whole crown.
    editor->Nastavit_polozku(1, Tpole_polozky::jednotkova_cena, u"abc"_s);
    EXPECT_TRUE(s().polozky[1].cena.isEmpty());
    EXPECT_EQ(s().cena_celkem, u"363,00 Kč"_s);
}

TEST_F(Editor, OneRowHasNoHandleAndCannotBeRemoved) {
    // A single row has no drag handle and cannot be removed. With two rows, both can be removed.
    EXPECT_FALSE(editor->zobrazit_uchop());
    EXPECT_FALSE(editor->lze_odebrat(0));
    editor->Pridat_polozku();
    EXPECT_TRUE(editor->zobrazit_uchop());
    EXPECT_TRUE(editor->lze_odebrat(0));
    EXPECT_TRUE(editor->lze_odebrat(1));
    editor->Nastavit_polozku(1, Tpole_polozky::popis, u"druhá"_s);
    // Removing displayed row 0 leaves the former row 1 as the only row.
    editor->Odebrat_zobrazenou_polozku(0);
    ASSERT_EQ(s().polozky.size(), 1u);
    EXPECT_EQ(s().polozky[0].popis, u"druhá"_s);
}

TEST_F(Editor, KeysMoveAddAndCopyRows) {
    // Three rows described "0", "1" and "2" make every move visible in the descriptions.
    for (int i = 0; i < 2; ++i)
        editor->Pridat_polozku();
    for (int i = 0; i < 3; ++i)
        editor->Nastavit_polozku(i, Tpole_polozky::popis, QString::number(i));
    using D = Takce_klavesy::Druh;

    // Ctrl+Down moves the row and the focus follows it; at the ends nothing moves.
    Takce_klavesy a = editor->Klavesa(0, Tpole_polozky::pocet, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down on row 0 swaps rows 0 and 1. The returned action moves the focus to row 1 in the
    // same field.
    EXPECT_EQ(a.druh, D::fokus);
    EXPECT_EQ(a.radek, 1);
    EXPECT_EQ(a.pole, Tpole_polozky::pocet);
    EXPECT_EQ(s().polozky[0].popis, u"1"_s);
    EXPECT_EQ(s().polozky[1].popis, u"0"_s);
    // Ctrl+Up on the first row and Ctrl+Down on the last are swallowed, and the order stays
    // unchanged.
    EXPECT_EQ(editor->Klavesa(0, Tpole_polozky::popis, Qt::Key_Up, Qt::ControlModifier).druh, D::spolknout);
    EXPECT_EQ(editor->Klavesa(2, Tpole_polozky::popis, Qt::Key_Down, Qt::ControlModifier).druh, D::spolknout);
    EXPECT_EQ(s().polozky[0].popis, u"1"_s);
    EXPECT_EQ(s().polozky[2].popis, u"2"_s);

    // Enter on the last row's price appends a row.
    a = editor->Klavesa(2, Tpole_polozky::jednotkova_cena, Qt::Key_Return, Qt::NoModifier);
    // Enter in the last row's price appends row 3 and focuses its description.
    EXPECT_EQ(a.druh, D::fokus);
    EXPECT_EQ(a.radek, 3);
    EXPECT_EQ(a.pole, Tpole_polozky::popis);
    EXPECT_EQ(s().polozky.size(), 4u);
    // Ctrl+Space on middle row 1 also adds a row. The focus goes to index 4, the last of the five
    // rows.
    a = editor->Klavesa(1, Tpole_polozky::DPH, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(a.radek, 4);
    EXPECT_EQ(s().polozky.size(), 5u);

    // Shift+Enter in the rate of row 2 sets every row's rate and recomputes them.
    for (int i = 0; i < 5; ++i)
        editor->Nastavit_polozku(i, Tpole_polozky::jednotkova_cena, u"100"_s);
    editor->Nastavit_polozku(1, Tpole_polozky::DPH, u"12"_s);
    // Shift+Enter in row 1's rate copies 12 to all five rows. Each row is recomputed as 100 + 12 %
    // = 112,00.
    editor->Klavesa(1, Tpole_polozky::DPH, Qt::Key_Return, Qt::ShiftModifier);
    for (const Tzobrazena_polozka& r : s().polozky) {
        EXPECT_EQ(r.DPH, u"12"_s);
        EXPECT_EQ(r.cena, u"112,00"_s);
    }
}

TEST_F(Editor, KeyTableOfTheRows) {
    using D = Takce_klavesy::Druh;
    using P = Tpole_polozky;
    // One table row holds the start cell, the key and modifiers, the payer flag, the expected
    // action, and the target cell where it applies.
    struct Pripad {
        int radek;
        P pole;
        int klavesa;
        Qt::KeyboardModifiers mod;
        bool platce;
        D druh;
        int cil_radek;
        P cil_pole;
    };
    const Qt::KeyboardModifiers nic = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
    const Pripad pripady[] = {
        {0, P::popis, Qt::Key_Return, nic, true, D::fokus, 0, P::jednotkova_cena},
        {0, P::pocet, Qt::Key_Enter, nic, true, D::fokus, 0, P::jednotkova_cena},
        {0, P::jednotka, Qt::Key_Return, nic, true, D::fokus, 0, P::jednotkova_cena},
        {0, P::typ_ceny, Qt::Key_Return, nic, true, D::fokus, 1, P::popis},
        {0, P::DPH, Qt::Key_Return, nic, true, D::fokus, 1, P::popis},
        {2, P::DPH, Qt::Key_Return, nic, true, D::pridat_radek, 3, P::popis},
        {0, P::popis, Qt::Key_Return, ctrl, true, D::zalomit_radek, 0, P::popis},
        {1, P::jednotka, Qt::Key_Up, ctrl_shift, true, D::fokus, 0, P::jednotka},
        {1, P::jednotka, Qt::Key_Down, ctrl_shift, true, D::fokus, 2, P::jednotka},
        {2, P::jednotka, Qt::Key_Down, ctrl_shift, true, D::spolknout, 0, P::popis},
        {1, P::pocet, Qt::Key_Left, ctrl, true, D::fokus, 1, P::popis},
        {1, P::popis, Qt::Key_Left, ctrl, true, D::spolknout, 0, P::popis},
        {1, P::popis, Qt::Key_Right, ctrl, true, D::fokus, 1, P::pocet},
        {1, P::jednotkova_cena, Qt::Key_Right, ctrl, true, D::fokus, 1, P::typ_ceny},
        {1, P::DPH, Qt::Key_Right, ctrl, true, D::spolknout, 0, P::popis},
        {1, P::jednotkova_cena, Qt::Key_Right, ctrl, false, D::spolknout, 0, P::popis},
        {1, P::jednotka, Qt::Key_Up, ctrl, true, D::presunout, 1, P::jednotka},
        {1, P::jednotka, Qt::Key_A, nic, true, D::nic, 0, P::popis},
        {1, P::pocet, Qt::Key_Return, Qt::ShiftModifier, true, D::kopirovat_vsem, 1, P::pocet},
    };
    int n = 0;
    for (const Pripad& p : pripady) {
        ++n;
        if (p.klavesa == 0)
            continue;
        // The table is evaluated for three rows. The payer flag matters in the pair where
        // Ctrl+Right from jednotkova_cena moves to typ_ceny for a payer but is swallowed for a
        // non-payer.
        const Takce_klavesy a = Klavesa_v_polozce(p.radek, p.pole, p.klavesa, p.mod, 3, p.platce);
        EXPECT_EQ(a.druh, p.druh) << "case " << n;
        // The target row is checked only for actions that carry one. The target field is checked
        // only for a focus move.
        if (p.druh == D::fokus || p.druh == D::pridat_radek || p.druh == D::presunout) {
            EXPECT_EQ(a.radek, p.cil_radek) << "case " << n;
        }
        if (p.druh == D::fokus) {
            EXPECT_EQ(a.pole, p.cil_pole) << "case " << n;
        }
    }
    // After rate row 0 of 3 comes row 1. After the last rate row the result is -1.
    EXPECT_EQ(Dalsi_radek_sazby(0, 3), 1);
    EXPECT_EQ(Dalsi_radek_sazby(2, 3), -1);
}

TEST_F(Editor, SuggestionsComeFromEarlierInvoicesNewestFirst) {
    // Three stored invoices of the own company, one of another supplier.
    auto faktura = [&](const QString& cislo, QDate datum, std::vector<std::pair<QString, QString>> polozky,
                       const QString& IC = u"12345678"_s) {
        // A stored invoice is built directly. The own company is the supplier unless the IČ
        // argument overrides it, and every item is quantity 1 at 21 %.
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->cislo = cislo;
        f->format_cisla = u"{R}{M}{D}{PPPP}"_s;
        f->datum_vystaveni = zDatumu(datum);
        f->dodavatel = k.moje_firma;
        f->dodavatel.IC = IC;
        for (const auto& [popis, cena] : polozky) {
            Tpolozka p;
            p.popis = popis;
            p.pocet = 1;
            p.cena = *Money::zTextu(cena);
            p.DPH = Money::fromUnits(21);
            f->polozky.push_back(p);
        }
        k.faktury.push_back(f);
    };
    faktura(u"2401010001"_s, QDate(2024, 1, 1), {{u"Programování"_s, u"100"_s}, {u"Projekt"_s, u"5"_s}});
    faktura(u"2402010001"_s, QDate(2024, 2, 1), {{u"Programování"_s, u"100"_s}, {u"Produkt A"_s, u"1"_s}});
    faktura(u"2402010002"_s, QDate(2024, 2, 1),
            {{u"Prodej"_s, u"7"_s}, {u"Programování"_s, u"120"_s}, {u"pro malé"_s, u"1"_s}});
    // This invoice has another supplier's IČ. Its item "Prodej cizí" must not be suggested.
    faktura(u"2403010001"_s, QDate(2024, 3, 1), {{u"Prodej cizí"_s, u"1"_s}}, u"99999999"_s);
    faktura(u"2404010001"_s, QDate(2024, 4, 1), {{u"Prototyp"_s, u"9"_s}, {u"Proces"_s, u"9"_s}});

    // Typing "Pro" into row 0's description sets the prefix that the suggestions are matched
    // against.
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Pro"_s);
    const std::vector<Tpolozka> n = editor->Navrhy(0);
    QStringList popisy;
    for (const Tpolozka& p : n)
        popisy << p.popis + u'/' + p.cena.naText(0);
    // The April invoice comes first, then 2402010002 ahead of 2402010001 on the same date.
    // "Programování/100" appears once although two invoices carry it. "Projekt", "Produkt A" and
    // "pro malé" are not in the expected list.
    EXPECT_EQ(popisy, (QStringList{u"Prototyp/9"_s, u"Proces/9"_s, u"Prodej/7"_s, u"Programování/120"_s,
                                   u"Programování/100"_s}));

    // Taking one fills the row; a rate that is no longer offered leaves the row without a rate.
    Tpolozka navrh = n.front();
    // The rate is changed to 19 %, which the editor does not offer. Taking the suggestion copies
    // the description and price but leaves the rate empty.
    navrh.DPH = Money::fromUnits(19);
    editor->Prevzit_navrh(0, navrh);
    EXPECT_EQ(s().polozky[0].popis, u"Prototyp"_s);
    EXPECT_EQ(s().polozky[0].jednotkova_cena, u"9"_s);
    EXPECT_TRUE(s().polozky[0].DPH.isEmpty());
}

TEST_F(Editor, NonPayerHidesVatAndSumsPrices) {
    k.moje_firma.platce_DPH = false;
    // The payer flag of the own company takes effect once the document is cleared and rebuilt.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    EXPECT_FALSE(editor->platce());
    EXPECT_FALSE(editor->zobrazit_DUZP());
    vyplnit(u"Práce"_s, u"99,50"_s);
    // A non-payer's 99,50 is rounded to the whole crown, 100,00, and the row has no VAT base.
    EXPECT_EQ(s().cena_celkem, u"100,00 Kč"_s);
    EXPECT_TRUE(s().polozky[0].zaklad_DPH.isEmpty());
}

TEST_F(Editor, IncomingDocumentFollowsItsSuppliersPayerStatus) {
    // An incoming ordinary document changes the title and partner label, shows the due date, and
    // hides rounding while setting it to fromRaw(100). It offers a mode choice and starts in total
    // mode without item rows.
    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    EXPECT_EQ(editor->titulek(), u"Příchozí běžná faktura"_s);
    EXPECT_EQ(editor->popisek_partnera(), u"Dodavatel:"_s);
    EXPECT_TRUE(s().zobrazit_datum_splatnosti);
    EXPECT_FALSE(editor->zobrazit_zaokrouhleni());
    EXPECT_EQ(s().zaokrouhleni, Money::fromRaw(100));
    EXPECT_TRUE(editor->zobrazit_rezim());
    EXPECT_FALSE(editor->zobrazit_polozky()) << "celkově by default";
    // Without a partner the supplier counts as a non-payer, so a single document price is shown.
    EXPECT_TRUE(editor->zobrazit_cenu_dokladu()) << "no partner: not a payer";
    editor->Nastavit_polozku(0, Tpole_polozky::jednotka, u"ks"_s);
    editor->Vybrat_partnera(k.partneri.front());
    EXPECT_TRUE(editor->platce());
    EXPECT_TRUE(editor->zobrazit_sazby());
    // Choosing a paying partner rebuilds the rows, which loses the "ks" typed earlier.
    EXPECT_TRUE(s().polozky[0].jednotka.isEmpty()) << "the rows are rebuilt for the new payer status";
    ASSERT_EQ(s().sazby.size(), 3u);
    EXPECT_EQ(s().sazby[0].DPH_sazba, u"0%"_s);
    EXPECT_EQ(s().sazby[2].DPH_sazba, u"21%"_s);
    ASSERT_EQ(s().ucty.size(), 1u) << "the partner's account";
    EXPECT_EQ(s().ucty[0].BAN, u"123456789"_s);
    // A base of 100 at 21 % gives 121,00. A price of 112 in rate row 1 gives back a base of 100,00
    // at 12 %, and the total is 121 + 112 = 233,00.
    editor->Nastavit_zaklad_sazby(2, u"100"_s);
    EXPECT_EQ(s().sazby[2].cena, u"121,00"_s);
    EXPECT_EQ(s().cena_celkem, u"121,00 Kč"_s);
    editor->Nastavit_cenu_sazby(1, u"112"_s);
    EXPECT_EQ(s().sazby[1].zaklad, u"100,00"_s);
    EXPECT_EQ(s().cena_celkem, u"233,00 Kč"_s);
}

TEST_F(Editor, RoundingUnitFollowsCurrencyAndPaymentForm) {
    EXPECT_EQ(s().zaokrouhleni, Money::fromUnits(1));
    // Half a unit is accepted for a transfer. Cash resets it to a whole unit, rejects
    // fromRaw(15000) and accepts two units. Returning to a transfer resets to one unit, and EUR
    // sets fromRaw(100).
    EXPECT_TRUE(editor->Nastavit_zaokrouhleni(Money::fromRaw(5000)));
    editor->Nastavit_formu_uhrady(kFormaUhradyHotovost);
    EXPECT_EQ(s().zaokrouhleni, Money::fromUnits(1)) << "half a crown is not a whole number of coins";
    EXPECT_FALSE(editor->Nastavit_zaokrouhleni(Money::fromRaw(15000)));
    EXPECT_TRUE(editor->Nastavit_zaokrouhleni(Money::fromUnits(2)));
    editor->Nastavit_formu_uhrady(kFormaUhradyPrevod);
    EXPECT_EQ(s().zaokrouhleni, Money::fromUnits(1));
    editor->Nastavit_menu(u"EUR"_s);
    EXPECT_EQ(s().zaokrouhleni, Money::fromRaw(100));
}

TEST_F(Editor, NumbersWithTheYearAfterTheSequenceContinueAndFollowTheIssueDate) {
    // The year after the sequence: "0001/2024" is the common form, and its slash cannot stand in a file name.
    k.nastaveni.format_cisla_bezne_faktury = u"{PPPP}/{RR}"_s;
    // The format puts the year after the sequence, so a new document proposes "0001/" followed by
    // the current year.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    const QDate dnesek = QDate::currentDate();
    const QString rok = QString::number(dnesek.year());
    const QString pristi = QString::number(dnesek.year() + 1);
    EXPECT_EQ(s().cislo, u"0001/"_s + rok);
    vyplnit();
    // On a failed save, the last message shown is printed to explain the failure.
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    // Twice in a row: the second save takes the next number.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    EXPECT_EQ(s().cislo, u"0002/"_s + rok);
    vyplnit();
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    // After saving, upravovana returns the stored invoice, and the test keeps it so it can be
    // reopened later.
    const Pfaktura druha = editor->upravovana();
    ASSERT_TRUE(druha);
    EXPECT_EQ(druha->cislo, u"0002/"_s + rok);
    // Stored under a name the file system takes.
    const QString soubor =
        cesty::slozka_faktur(k.slozka_firmy, Tsmer::odchozi) + u"faktura_0002\u2215"_s + rok + u".xml"_s;
    EXPECT_TRUE(QFileInfo::exists(soubor));
    u.vymazat();

    // Another day of the same year: the number stays and nothing is asked.
    const QDate jiny_den(dnesek.year(), dnesek.month() == 6 ? 7 : 6, 15);
    editor->Nastavit_datum_vystaveni(zDatumu(jiny_den));
    EXPECT_EQ(s().cislo, u"0002/"_s + rok);
    EXPECT_TRUE(u.zpravy().isEmpty()) << u.posledni_text().toStdString();

    // Next year: the user is asked; No keeps the number and does not ask again.
    u.odpovedet(u"Ne"_s);
    // "Ne" keeps the old number. A second date in the same new year asks nothing more, so the
    // count stays at one.
    editor->Nastavit_datum_vystaveni(zDatumu(QDate(dnesek.year() + 1, 3, 1)));
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().nazev_okna, u"Změna čísla faktury"_s);
    EXPECT_EQ(s().cislo, u"0002/"_s + rok);
    editor->Nastavit_datum_vystaveni(zDatumu(QDate(dnesek.year() + 1, 4, 1)));
    EXPECT_EQ(u.zpravy().size(), 1);

    // Reopened, Yes renumbers in the new year; back in its own year it gets its own number again.
    editor->Nacist_fakturu(druha, false);
    u.odpovedet(u"Ano"_s);
    editor->Nastavit_datum_vystaveni(zDatumu(QDate(dnesek.year() + 1, 3, 1)));
    EXPECT_EQ(s().cislo, u"0001/"_s + pristi);
    u.odpovedet(u"Ano"_s);
    editor->Nastavit_datum_vystaveni(zDatumu(jiny_den));
    EXPECT_EQ(s().cislo, u"0002/"_s + rok);
}

} // namespace
