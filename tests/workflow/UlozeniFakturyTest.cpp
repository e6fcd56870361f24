/*
 * Tests saving invoices through the editor into the in-memory store and the company folder. The
 * checks cover what the stored record holds, which files appear, how the editor's state changes
 * after a save, and how the save handles its questions, duplicate numbers, renumbering and failed
 * writes. Each test fills the editor, calls Ulozit_fakturu and reads the result back from doklady,
 * k.faktury or the files. The user's answers to the questions are queued on u before the save that
 * asks them.
 */
#include "TestEditoru.h"

#include "output/Pisma.h"
#include "storage/Cesty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

namespace {

class Ulozeni : public TestEditoru {
protected:
    void SetUp() override {
        TestEditoru::SetUp();
        // Nacist_pisma returns an error text. An empty text means the fonts in the program folder
        // loaded, and the fixture stops here otherwise.
        ASSERT_EQ(Nacist_pisma(k.slozka_programu), QString());
    }

    // Full path of the invoice's data file in the folder for its direction, or of its PDF when pdf
    // is true.
    QString soubor(Tsmer smer, const QString& cislo, bool pdf = false) const {
        return cesty::slozka_faktur(k.slozka_firmy, smer) +
               (pdf ? cesty::jmeno_pdf_faktury(cislo) : cesty::jmeno_faktury(cislo));
    }

    // The invoice as storage received it.
    Pfaktura precist(Tsmer smer, const QString& cislo) {
        // zapsana gives what the store was last given for this direction and number. The EXPECT
        // names the missing number, and callers still check the pointer before using it.
        Pfaktura f = doklady.zapsana(smer, cislo);
        EXPECT_TRUE(f) << cislo.toStdString();
        return f;
    }

    // Three rows at two VAT rates. The editor starts with one row, so a row is added only from the
    // second entry on.
    void tri_polozky() {
        editor->Vybrat_partnera(k.partneri.front());
        const struct {
            const char16_t* popis;
            const char16_t* pocet;
            const char16_t* cena;
            const char16_t* DPH;
        } radky[] = {
            {u"Konzultace", u"2", u"1500", u"21"}, {u"Kniha", u"3", u"299", u"12"}, {u"Doprava", u"1", u"150", u"21"}};
        int i = 0;
        for (const auto& r : radky) {
            if (i > 0)
                editor->Pridat_polozku();
            editor->Nastavit_polozku(i, Tpole_polozky::popis, QString::fromUtf16(r.popis));
            editor->Nastavit_polozku(i, Tpole_polozky::pocet, QString::fromUtf16(r.pocet));
            editor->Nastavit_polozku(i, Tpole_polozky::jednotkova_cena, QString::fromUtf16(r.cena));
            editor->Nastavit_polozku(i, Tpole_polozky::DPH, QString::fromUtf16(r.DPH));
            ++i;
        }
    }

    // The write fails through the store's selhat flag. The direction is ignored, so every later
    // write in the test fails too.
    void zablokovat_slozku(Tsmer) { doklady.selhat = true; }
};

TEST_F(Ulozeni, RoundTripOfANewInvoice) {
    tri_polozky();
    editor->Nastavit_popis(u"Zakázka"_s);
    const QString cislo = s().cislo;
    // 2×1500 + 21 % = 3630, 3×299 + 12 % = 1004.64 and 150 + 21 % = 181.50. Their sum, 4816.14, is
    // shown as 4 816,00, rounded to the whole unit that zaokrouhleni holds.
    EXPECT_EQ(s().cena_celkem, u"4 816,00 Kč"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    EXPECT_TRUE(u.zpravy().isEmpty()) << u.posledni_text().toStdString();
    EXPECT_TRUE(QFileInfo::exists(soubor(Tsmer::odchozi, cislo)));
    EXPECT_TRUE(QFileInfo::exists(soubor(Tsmer::odchozi, cislo, true))) << "an outgoing invoice gets its PDF";
    ASSERT_EQ(k.faktury.size(), 1u);
    // After the save the editor works on the stored record itself. With nothing changed the
    // buttons offer only to send or print.
    EXPECT_EQ(editor->upravovana(), k.faktury.front());
    EXPECT_FALSE(s().zmena);
    EXPECT_FALSE(s().ulozit_enabled);
    EXPECT_EQ(editor->text_ulozit_a_odeslat(), u"Odeslat"_s);
    EXPECT_EQ(editor->text_ulozit_a_vytisknout(), u"Vytisknout"_s);

    Pfaktura f = precist(Tsmer::odchozi, cislo);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->popis, u"Zakázka"_s);
    EXPECT_EQ(f->format_cisla, u"{R}{M}{D}{PPPP}"_s);
    EXPECT_EQ(f->partner->ID, k.partneri.front()->ID);
    EXPECT_EQ(f->odberatel.IC, u"27074358"_s);
    EXPECT_EQ(f->dodavatel.IC, u"12345678"_s);
    EXPECT_EQ(f->BAN, u"19-2000145399"_s);
    EXPECT_EQ(f->BC, u"0800"_s);
    EXPECT_TRUE(f->BIC.isEmpty()) << "a domestic payment carries no BIC";
    // The variable symbol is the invoice number.
    EXPECT_EQ(f->VS, cislo);
    EXPECT_EQ(f->zaokrouhleni, Money::fromUnits(1));
    ASSERT_EQ(f->polozky.size(), 3u);
    EXPECT_EQ(f->polozky[1].popis, u"Kniha"_s);
    EXPECT_EQ(f->polozky[1].pocet, 3);
    EXPECT_EQ(f->polozky[1].cena, Money::fromUnits(299));
    EXPECT_EQ(f->polozky[1].DPH, Money::fromUnits(12));

    // Reopen, change, save again: the same file, the new content.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    // Loaded with false, the record is edited in place. With true, as in the template test, it
    // only seeds a new document.
    editor->Nacist_fakturu(k.faktury.front(), false);
    EXPECT_FALSE(editor->Je_zmena());
    EXPECT_EQ(s().polozky.size(), 3u);
    EXPECT_EQ(s().cena_celkem, u"4 816,00 Kč"_s);
    editor->Nastavit_polozku(2, Tpole_polozky::jednotkova_cena, u"250"_s);
    EXPECT_TRUE(editor->Je_zmena());
    // Rozdelana_faktura names the kind of unfinished document, here an edited one.
    EXPECT_EQ(editor->Rozdelana_faktura(), u"upravovanou"_s);
    EXPECT_EQ(editor->text_ulozit_a_odeslat(), u"Uložit a odeslat"_s);
    // Notes are stored trimmed and with CRLF turned into LF, as the check below shows.
    editor->Nastavit_poznamky(u"  Děkujeme\r\nza objednávku  \n"_s, QString());
    ASSERT_TRUE(editor->Ulozit_fakturu());
    // Still one invoice: the same record was rewritten, not added.
    EXPECT_EQ(k.faktury.size(), 1u);
    f = precist(Tsmer::odchozi, cislo);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->polozky[2].cena, Money::fromUnits(250));
    EXPECT_EQ(f->poznamka_pred_polozkami, u"Děkujeme\nza objednávku"_s);
    EXPECT_FALSE(editor->Je_zmena());
}

TEST_F(Ulozeni, ANonPayersInvoiceReopensWithTheTotalItWasSavedWith) {
    k.moje_firma.platce_DPH = false;
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    editor->Vybrat_partnera(k.partneri.front());
    // 100 raw is 0.01, since one unit is 10000 raw in the amount tests. 10 × 1,05 = 10,50 exactly,
    // so this step keeps it, and reopening must give the same total without VAT.
    ASSERT_TRUE(editor->Nastavit_zaokrouhleni(Money::fromRaw(100)));
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Šroub"_s);
    editor->Nastavit_polozku(0, Tpole_polozky::pocet, u"10"_s);
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"1,05"_s);
    EXPECT_EQ(s().cena_celkem, u"10,50 Kč"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    // The record in memory is what its file holds: no rate, no price type of the hidden columns.
    const Pfaktura f = editor->upravovana();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->polozky.size(), 1u);
    EXPECT_EQ(f->polozky[0].DPH, Money());
    EXPECT_EQ(f->polozky[0].typ_ceny, Ttyp_ceny::bez_dane);
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    editor->Nacist_fakturu(f, false);
    EXPECT_EQ(s().cena_celkem, u"10,50 Kč"_s);
}

TEST_F(Ulozeni, ATemplateGivesANewDocument) {
    tri_polozky();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const Pfaktura prvni = editor->upravovana();
    // Loaded as a template, the editor has no record to rewrite and takes the next number, so the
    // second save adds a second invoice.
    editor->Nacist_fakturu(prvni, true);
    EXPECT_EQ(editor->upravovana(), nullptr);
    EXPECT_NE(s().cislo, prvni->cislo) << "the sequence continues";
    EXPECT_EQ(s().polozky.size(), 3u);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_EQ(k.faktury.size(), 2u);
}

TEST_F(Ulozeni, ZeroTotalAsksAndNoKeepsEverything) {
    editor->Vybrat_partnera(k.partneri.front());
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Zdarma"_s);
    // A row with a description but no price gives a zero total, and the save asks about it. Ne
    // cancels without storing and leaves saving enabled; Ano on the next try stores it.
    u.odpovedet(u"Ne"_s);
    EXPECT_FALSE(editor->Ulozit_fakturu());
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.zpravy().front().text, u"Faktura má nulovou cenu, chceš ji přesto uložit?"_s);
    EXPECT_TRUE(k.faktury.empty());
    EXPECT_TRUE(s().ulozit_enabled);
    u.odpovedet(u"Ano"_s);
    EXPECT_TRUE(editor->Ulozit_fakturu());
    EXPECT_EQ(k.faktury.size(), 1u);
}

TEST_F(Ulozeni, MissingAccountForTransferAsksForOne) {
    // With no company account a bank transfer has nothing to pay to, so the save asks.
    k.nastaveni.bankovni_ucty.clear();
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    tri_polozky();
    u.odpovedet(u"Ne"_s);
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_EQ(u.posledni_text(),
              u"Forma úhrady je bankovní převod, ale není zadán bankovní účet. Přeješ si jej zadat?"_s);
    EXPECT_TRUE(k.faktury.empty());

    // Counts how often the dialog opens. The first time it is cancelled and that save fails; the
    // second time it returns an account, and the save stores it.
    int otevreno = 0;
    editor->dialog_uctu = [&](bool vlastni) -> std::optional<Tucet_editoru> {
        ++otevreno;
        EXPECT_TRUE(vlastni);
        if (otevreno == 1)
            return std::nullopt; // cancelled
        return Tucet_editoru{u"1234567"_s, u"0100"_s, u"KOMBCZPP"_s, u"CZ"_s};
    };
    u.odpovedet(u"Ano"_s);
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_TRUE(k.faktury.empty());
    u.odpovedet(u"Ano"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_EQ(k.faktury.front()->BAN, u"1234567"_s);
}

TEST_F(Ulozeni, IncomingWholeDocumentStoresOnlyRatesWithAnAmount) {
    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    editor->Vybrat_partnera(k.partneri.front());
    editor->Nastavit_cislo(u"DF-1"_s);
    // An incoming document entered as a whole: no rows, only a base for one rate. Index 2 is
    // stored as 21 %.
    editor->Nastavit_zaklad_sazby(2, u"1000"_s);
    ASSERT_TRUE(editor->Ulozeni_povoleno()) << "celkově needs no item description";
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    Pfaktura f = precist(Tsmer::prichozi, u"DF-1"_s);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->polozky.empty());
    ASSERT_EQ(f->sazby.size(), 1u);
    EXPECT_EQ(f->sazby[0].procenta, Money::fromUnits(21));
    EXPECT_EQ(f->sazby[0].castka, Money::fromUnits(1000));
    EXPECT_FALSE(QFileInfo::exists(soubor(Tsmer::prichozi, u"DF-1"_s, true))) << "incoming documents get no PDF";

    editor->Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    editor->Vybrat_partnera(k.partneri.front());
    editor->Nastavit_cislo(u"DF-2"_s);
    // A zero base gives a zero total, which Ano confirms. A rate with a zero amount is not stored
    // at all.
    editor->Nastavit_zaklad_sazby(1, u"0"_s);
    u.odpovedet(u"Ano"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_TRUE(k.faktura(Tsmer::prichozi, u"DF-2"_s)->sazby.empty());
    editor->Nacist_fakturu(k.faktura(Tsmer::prichozi, u"DF-1"_s), false);
    EXPECT_FALSE(editor->Je_zmena());
    // On reopening the stored rate goes back to its index, and its base is shown with a thousands
    // space.
    EXPECT_EQ(s().sazby[2].zaklad, u"1 000,00"_s);
}

TEST_F(Ulozeni, SwitchingToCashEmptiesTheVariableSymbolButKeepsTheAccount) {
    tri_polozky();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const QString cislo = s().cislo;
    editor->Nacist_fakturu(editor->upravovana(), false);
    // Paying in cash empties the variable symbol on save but keeps the account fields.
    editor->Nastavit_formu_uhrady(kFormaUhradyHotovost);
    EXPECT_TRUE(editor->Je_zmena());
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const Pfaktura& f = k.faktury.front();
    EXPECT_TRUE(f->VS.isEmpty());
    EXPECT_EQ(f->BAN, u"19-2000145399"_s);
    EXPECT_EQ(f->forma_uhrady, u"cash"_s);
}

TEST_F(Ulozeni, SaveNeverOverwritesAnotherInvoicesFile) {
    tri_polozky();
    const QString cislo = s().cislo;
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const QByteArray obsah = data.cist(QDir(data.cesta()).relativeFilePath(soubor(Tsmer::odchozi, cislo)));

    // A second invoice given the first one's number without leaving the number field.
    editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    tri_polozky();
    // The field is never left, so the duplicate number meets the save's own check, which refuses
    // it with a message.
    editor->Vstup_do_cisla();
    editor->Nastavit_cislo(cislo);
    // Clears earlier messages so that posledni_text is the save's.
    u.vymazat();
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_EQ(u.posledni_text(), u"Číslo faktury "_s + cislo + u" je již použito."_s);
    EXPECT_EQ(k.faktury.size(), 1u);
    // The first invoice's file is byte for byte the same.
    EXPECT_EQ(data.cist(QDir(data.cesta()).relativeFilePath(soubor(Tsmer::odchozi, cislo))), obsah);
    EXPECT_TRUE(editor->Faktura_zadana()) << "the typed work stays";
}

TEST_F(Ulozeni, FailedWriteLeavesTheDocumentChangedAndTheListsAlone) {
    tri_polozky();
    zablokovat_slozku(Tsmer::odchozi);
    // After a failed write nothing is stored and the editor holds no record. The document still
    // counts as changed, so it can be saved again.
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_TRUE(u.posledni_text().startsWith(u"Fakturu se nepodařilo uložit."_s)) << u.posledni_text().toStdString();
    EXPECT_TRUE(k.faktury.empty());
    EXPECT_EQ(editor->upravovana(), nullptr);
    EXPECT_TRUE(s().zmena);
    EXPECT_TRUE(s().ulozit_enabled);
    EXPECT_TRUE(editor->Faktura_zadana());
}

TEST_F(Ulozeni, FailedRewriteKeepsTheStoredRecord) {
    tri_polozky();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    // f is the record held in the list. The failed rewrite must not have copied the new
    // description into it.
    const Pfaktura f = editor->upravovana();
    zablokovat_slozku(Tsmer::odchozi);
    editor->Nastavit_popis(u"změna"_s);
    EXPECT_FALSE(editor->Ulozit_fakturu());
    EXPECT_TRUE(f->popis.isEmpty()) << "the record in the list keeps its saved content";
    EXPECT_TRUE(editor->Je_zmena());
}

TEST_F(Ulozeni, RenumberingRemovesTheOldFilesAndLogsTheNumber) {
    tri_polozky();
    ASSERT_TRUE(editor->Ulozit_fakturu());
    const QString stare = s().cislo;
    editor->Vstup_do_cisla();
    editor->Nastavit_cislo(u"NOVE-1"_s);
    // Opustit_cislo accepts the new number. The save then removes the old data and PDF files,
    // writes under the new number and records the old one as deleted.
    ASSERT_TRUE(editor->Opustit_cislo());
    ASSERT_TRUE(editor->Ulozit_fakturu());
    EXPECT_FALSE(QFileInfo::exists(soubor(Tsmer::odchozi, stare)));
    EXPECT_FALSE(QFileInfo::exists(soubor(Tsmer::odchozi, stare, true)));
    EXPECT_TRUE(QFileInfo::exists(soubor(Tsmer::odchozi, u"NOVE-1"_s)));
    EXPECT_NE(k.smazana_faktura(Tsmer::odchozi, stare), nullptr);
    EXPECT_EQ(k.faktury.size(), 1u);
    EXPECT_EQ(k.faktury.front()->cislo, u"NOVE-1"_s);
}

TEST_F(Ulozeni, ANewPartnerIsAddedAndWritten) {
    auto firma = std::make_shared<Tfirma>();
    firma->nazev = u"Nový zákazník s.r.o."_s;
    firma->zeme = u"Česká republika"_s;
    firma->IC = u"11223344"_s;
    // ID_firmy gives the new company an ID before it is shown, so the editor's partner has one.
    // Saving adds it to the partners and writes its file.
    partneri->ID_firmy(*firma);
    editor->Zobrazit_firmu(firma);
    ASSERT_TRUE(s().partner);
    EXPECT_FALSE(s().partner->ID.isEmpty());
    editor->Nastavit_polozku(0, Tpole_polozky::popis, u"Práce"_s);
    editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, u"10"_s);
    ASSERT_TRUE(editor->Ulozit_fakturu()) << u.posledni_text().toStdString();
    EXPECT_EQ(k.partneri.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(cesty::soubor_partnera(k.slozka_firmy, s().partner->ID)));
}

} // namespace
