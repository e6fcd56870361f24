/*
 * Tests the e-mail template functions. These cover reminder titles with Czech number agreement and
 * placeholder substitution by Promenne, where a value inserted early is not scanned again. They
 * also cover the choice between the partner's and the company's sending template, reminder texts
 * resolved through a link, the merged list for manual reminders, and partner template edits that
 * relink when the texts equal the company's.
 */
#include "mail/Sablony.h"

#include "model/CastkyDokladu.h"
#include "model/Kontext.h"
#include "model/TextCastky.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Parses a decimal amount written with a dot as separator.
Money m(const char* t) {
    return *Money::zTextu(QString::fromLatin1(t), u'.');
}

std::shared_ptr<Tupominka> upominka(int dni, const char* predmet = "", const char* telo = "") {
    auto u = std::make_shared<Tupominka>();
    u->pocet_dni = dni;
    u->predmet = QString::fromUtf8(predmet);
    u->telo = QString::fromUtf8(telo);
    return u;
}

// An invoice of the given type with one item of 1 000 + 21 % VAT.
Pfaktura faktura(Ttyp_dokladu typ, const char* popis = "Práce za březen") {
    // The number is fixed so that {cislo} has a known expected value. The item is 2 h at 500
    // excluding VAT, which gives the 1 000 base.
    auto f = Vytvorit_fakturu(typ);
    f->cislo = QStringLiteral("2024007");
    f->popis = QString::fromUtf8(popis);
    f->Pridat_polozku({QStringLiteral("Programování"), 2, QStringLiteral("h"), m("500"), m("21"), Ttyp_ceny::bez_dane,
                       Ttyp_polozky::standardni});
    return f;
}

} // namespace

// The titles follow Czech agreement: 1 takes "den", 2 to 4 take "dny" and 5 or more take "dnů".
// Negative counts read "před", zero means the due date, and positive counts read "po".
TEST(Sablony, ReminderTitlesFollowTheDayCount) {
    const std::pair<int, const char16_t*> pripady[] = {
        {-3, u"Upomínka 3 dny před"}, {-1, u"Upomínka 1 den před"}, {0, u"Upomínka na den splatnosti"},
        {1, u"Upomínka 1 den po"},    {2, u"Upomínka 2 dny po"},    {4, u"Upomínka 4 dny po"},
        {5, u"Upomínka 5 dnů po"},    {30, u"Upomínka 30 dnů po"},
    };
    for (const auto& [dni, titulek] : pripady)
        EXPECT_EQ(Titulek_upominky(dni), QString::fromUtf16(titulek)) << dni;
}

// The three placeholders give the document name in the nominative, genitive and accusative; for
// opravný doklad the accusative equals the nominative.
TEST(Sablony, PlaceholdersNameTheDocumentInEachCase) {
    const QString sablona = QStringLiteral("{doklad}|{doklad-2pad}|{doklad-4pad}");
    const std::pair<Ttyp_dokladu, const char16_t*> pripady[] = {
        {Ttyp_dokladu::bezna, u"faktura|faktury|fakturu"},
        {Ttyp_dokladu::proforma, u"proforma faktura|proforma faktury|proforma fakturu"},
        // The nominative of an advance invoice is the proper "zálohová".
        {Ttyp_dokladu::zalohova, u"zálohová faktura|zálohové faktury|zálohovou fakturu"},
        {Ttyp_dokladu::storno, u"storno faktura|storno faktury|storno fakturu"},
        {Ttyp_dokladu::opravny_doklad, u"opravný doklad|opravného dokladu|opravný doklad"},
    };
    for (const auto& [typ, ocekavano] : pripady)
        EXPECT_EQ(Promenne(*faktura(typ), sablona, {}, {}), QString::fromUtf16(ocekavano))
            << slovo_typu(typ).toStdString();
}

// Expected result of the company name plus the document name and number, with the nominative of an
// advance invoice.
TEST(Sablony, DefaultSubjectOfAnAdvanceInvoiceIsProperCzech) {
    const auto f = faktura(Ttyp_dokladu::zalohova);
    EXPECT_EQ(Promenne(*f, QStringLiteral("{nazev_firmy} - {doklad} {cislo}"), QStringLiteral("Jana"),
                       QStringLiteral("Moje s.r.o.")),
              QStringLiteral("Moje s.r.o. - zálohová faktura 2024007"));
}

// {cislo} is replaced at both places, while {Cislo} stays as written because placeholder names are
// case-sensitive.
TEST(Sablony, EveryPlaceholderEveryOccurrence) {
    auto f = faktura(Ttyp_dokladu::bezna);
    auto eur = std::make_shared<Tmena>();
    eur->kod = QStringLiteral("EUR");
    eur->zkratka = QStringLiteral("€");
    eur->format = 3;
    eur->format_zaporneho_cisla = 8;
    f->mena = eur;
    const QString text = Promenne(*f, QStringLiteral("{cislo}/{cislo} {popis} {cena} {jmeno} {nazev_firmy} {Cislo}"),
                                  QStringLiteral("Jana Nová"), QStringLiteral("Moje s.r.o."));
    // The price is expected to match Formatovat_castku_s_menou of the document total in the
    // invoice's currency, and to carry the currency symbol after a space.
    EXPECT_EQ(text, QStringLiteral("2024007/2024007 Práce za březen %1 Jana Nová Moje s.r.o. {Cislo}")
                        .arg(Formatovat_castku_s_menou(Cena_dokladu(*f), eur.get())));
    EXPECT_TRUE(text.contains(QStringLiteral(" €"))) << text.toStdString();
}

// The description is empty, so {popis} takes the name of the first of the two items.
TEST(Sablony, DescriptionFallsBackToTheFirstItem) {
    auto f = faktura(Ttyp_dokladu::bezna, "");
    f->Pridat_polozku({QStringLiteral("Druhá"), 1, {}, m("1"), m("0"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni});
    EXPECT_EQ(Promenne(*f, QStringLiteral("za {popis}."), {}, {}), QStringLiteral("za Programování."));
    f->polozky.clear();
    // With no items the fallback yields an empty string, not a placeholder left in the text.
    EXPECT_EQ(Promenne(*f, QStringLiteral("za {popis}."), {}, {}), QStringLiteral("za ."));
}

// The description itself holds placeholders. {doklad} stays literal because the document names are
// replaced before {popis}, while {jmeno} becomes Jana because it is replaced after.
TEST(Sablony, AValueIsNotScannedForPlaceholdersReplacedBeforeIt) {
    auto f = faktura(Ttyp_dokladu::bezna, "{doklad} a {jmeno}");
    EXPECT_EQ(Promenne(*f, QStringLiteral("{popis}"), QStringLiteral("Jana"), {}), QStringLiteral("{doklad} a Jana"));
}

// For a VAT payer with one item at 100.6, {cena} must equal the formatted Cena_dokladu total. A
// null currency formats as Kč.
TEST(Sablony, PriceIsTheDocumentsOneTotal) {
    auto f = faktura(Ttyp_dokladu::bezna);
    f->dodavatel.platce_DPH = true;
    f->polozky.front().cena = m("100.6");
    f->polozky.front().pocet = 1;
    const QString cena = Promenne(*f, QStringLiteral("{cena}"), {}, {});
    EXPECT_EQ(cena, Formatovat_castku_s_menou(Cena_dokladu(*f), nullptr));
    EXPECT_TRUE(cena.endsWith(QStringLiteral(" Kč"))) << cena.toStdString();
}

// This overload takes the name from globalni.name and the company from moje_firma.nazev.
TEST(Sablony, NameAndCompanyComeFromTheContext) {
    Tkontext k;
    k.globalni.name = QStringLiteral("Petr");
    k.moje_firma.nazev = QStringLiteral("Firma a.s.");
    EXPECT_EQ(Promenne(k, *faktura(Ttyp_dokladu::bezna), QStringLiteral("{jmeno} z {nazev_firmy}")),
              QStringLiteral("Petr z Firma a.s."));
}

// Same eight names and order as the hint lines counted in the dialog test.
TEST(Sablony, HintListsTheEightPlaceholdersInOrder) {
    EXPECT_EQ(Nazvy_promennych().join(u' '),
              QStringLiteral("{doklad} {doklad-2pad} {doklad-4pad} {cislo} {popis} {cena} {jmeno} {nazev_firmy}"));
}

// pouzit_obecny set to true makes the partner follow the company template even though it stores
// its own texts.
TEST(Sablony, SendingTemplateIsThePartnersUnlessItFollowsTheCompanys) {
    const Tsablona_emailu obecna{QStringLiteral("Obecný"), QStringLiteral("Tělo"), false};
    Tpartner p;
    p.odchozi_doklad = {QStringLiteral("Vlastní"), QStringLiteral("Moje"), true};
    EXPECT_EQ(Sablona_odeslani(&p, obecna).predmet, QStringLiteral("Obecný"));
    p.odchozi_doklad.pouzit_obecny = false;
    EXPECT_EQ(Sablona_odeslani(&p, obecna), (Ttext_emailu{QStringLiteral("Vlastní"), QStringLiteral("Moje")}));
    // A null partner falls back to the company template.
    EXPECT_EQ(Sablona_odeslani(nullptr, obecna).predmet, QStringLiteral("Obecný"));
}

// Without a link the reminder's own texts are used; once linked, the company texts override both
// of its own texts.
TEST(Sablony, AutomaticReminderUsesTheLinkedCompanyTexts) {
    auto obecna = upominka(7, "Obecná", "Zaplaťte");
    auto vlastni = upominka(7, "Stará", "Stará");
    EXPECT_EQ(Text_upominky(*vlastni).predmet, QStringLiteral("Stará"));
    vlastni->pouzit_obecnou = obecna;
    EXPECT_EQ(Text_upominky(*vlastni), (Ttext_emailu{QStringLiteral("Obecná"), QStringLiteral("Zaplaťte")}));
}

// The list starts with an empty entry, then runs by day count. At an equal count the partner's
// template is kept and the company's is left out, so O0 and O7 do not appear. The partner list is
// sorted first.
TEST(Sablony, ManualReminderListMergesPartnerFirstAtEqualCounts) {
    Tpartner p;
    p.upominky = {upominka(7, "P7"), upominka(0, "P0")}; // unsorted on purpose
    const Tupominky obecne{upominka(-3, "O-3"), upominka(0, "O0"), upominka(7, "O7"), upominka(14, "O14")};
    const auto sablony = Sablony_rucni_upominky(&p, obecne);
    QStringList texty;
    for (const auto& s : sablony)
        texty << (s.prazdna ? QStringLiteral("-") : s.text.predmet + u':' + s.titulek);
    EXPECT_EQ(texty.join(u'|'), QStringLiteral("-|O-3:Upomínka 3 dny před|P0:Upomínka na den splatnosti|"
                                               "P7:Upomínka 7 dnů po|O14:Upomínka 14 dnů po"));
    EXPECT_TRUE(sablony[2].partnerova);
    EXPECT_FALSE(sablony[4].partnerova);
    // With several templates to choose from, the empty entry at 0 is preselected.
    EXPECT_EQ(Predvybrana_sablona(sablony), 0);
}

// A single template makes a two-entry list, and index 1 is preselected; a linked reminder shows
// the company's subject.
TEST(Sablony, OneTemplateIsPreselectedNoneLeavesOnlyTheEmptyEntry) {
    Tpartner p;
    auto obecna = upominka(5, "Obecná", "Text");
    auto propojena = upominka(5);
    propojena->pouzit_obecnou = obecna;
    p.upominky = {propojena};
    const auto jedna = Sablony_rucni_upominky(&p, {obecna});
    ASSERT_EQ(jedna.size(), 2u);
    EXPECT_EQ(Predvybrana_sablona(jedna), 1);
    EXPECT_EQ(jedna[1].text.predmet, QStringLiteral("Obecná"));
    // A null partner with no company reminders leaves only the empty entry.
    const auto zadna = Sablony_rucni_upominky(nullptr, {});
    ASSERT_EQ(zadna.size(), 1u);
    EXPECT_EQ(Predvybrana_sablona(zadna), 0);
}

// A default partner shows the company subject, so following the company template is its initial
// state.
TEST(Sablony, PartnerTemplateFollowsTheCompanyExactlyWhenEqual) {
    const Tsablona_emailu obecna{QStringLiteral("Obecný"), QStringLiteral("A\nB"), false};
    Tpartner p;
    EXPECT_EQ(Zobrazena_sablona_partnera(p, obecna).predmet, QStringLiteral("Obecný"));
    // The body is stored with CRLF turned into LF, which gives A\nB; the subject differs, so the
    // link is dropped.
    Upravit_sablonu_partnera(p, QStringLiteral("Obecný!"), QStringLiteral("A\r\nB"), obecna);
    EXPECT_FALSE(p.odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(p.odchozi_doklad.telo, QStringLiteral("A\nB"));
    // With the same subject, the normalised body equals the company's, so the partner follows the
    // company again.
    Upravit_sablonu_partnera(p, QStringLiteral("Obecný"), QStringLiteral("A\r\nB"), obecna);
    EXPECT_TRUE(p.odchozi_doklad.pouzit_obecny);

    p.odchozi_doklad = {QStringLiteral("Vlastní"), QStringLiteral("V"), false};
    // Ticking copies the company texts into the partner as well as setting the flag.
    Pouzit_obecnou_sablonu(p, true, obecna);
    EXPECT_TRUE(p.odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(p.odchozi_doklad.predmet, QStringLiteral("Obecný"));
    // Clearing the box keeps what was shown as the partner's own.
    Pouzit_obecnou_sablonu(p, false, obecna);
    EXPECT_FALSE(p.odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(Zobrazena_sablona_partnera(p, obecna), (Ttext_emailu{QStringLiteral("Obecný"), QStringLiteral("A\nB")}));
}
