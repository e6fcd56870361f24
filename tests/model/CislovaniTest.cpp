/*
 * Tests document numbering. It proposes the next number from a format whose date tokens ({R}
 * two-digit year, {RR} four-digit year, {M} month, {D} day) fix a period, and whose run of P
 * letters is a zero-padded sequence. It also covers reading the sequence back out of stored
 * numbers, checking whether a number still fits an issue date, building variable symbols and
 * previews, and judging a number the user typed. Proposals depend only on the stored documents
 * passed in. The last test drives the confirmation dialog through ScriptedUzivatel, whose scripted
 * answers decide the outcome.
 */
#include "model/Cislovani.h"
#include "model/Kontext.h"
#include "model/KontrolaCisla.h"

#include "ScriptedUzivatel.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Builds a stored invoice whose number, format, type and direction are the only fields the
// numbering reads here.
Pfaktura faktura(const QString& cislo, const QString& format, Ttyp_dokladu typ = Ttyp_dokladu::bezna,
                 Tsmer smer = Tsmer::odchozi) {
    auto f = Vytvorit_fakturu(typ);
    f->cislo = cislo;
    f->format_cisla = format;
    f->smer = smer;
    return f;
}

// On 10 March 2013 this format gives the prefix 130310 followed by a four-digit sequence.
const QString kBezna = QStringLiteral("{R}{M}{D}{PPPP}");
const QDate k10Brezna(2013, 3, 10);

} // namespace

// Only invoices with the same format, type, direction and period count toward the sequence, and
// the next number is the highest one plus one: 0007 gives 0008. The 0009 of 11 March falls into
// another period.
TEST(Cislovani, ContinuesSequenceWithinSamePeriod) {
    Tfaktury f;
    // With no stored invoices the sequence starts at 0001.
    EXPECT_EQ(Nove_cislo(kBezna, Ttyp_dokladu::bezna, Tsmer::odchozi, k10Brezna, f, {}), QStringLiteral("1303100001"));
    f.push_back(faktura(QStringLiteral("1303100001"), kBezna));
    f.push_back(faktura(QStringLiteral("1303100007"), kBezna));
    f.push_back(faktura(QStringLiteral("1303110009"), kBezna));                         // 11 March
    f.push_back(faktura(QStringLiteral("1303100020"), QString()));                      // the user's own
    f.push_back(faktura(QStringLiteral("1303100030"), kBezna, Ttyp_dokladu::proforma)); // another type
    f.push_back(faktura(QStringLiteral("1303100040"), kBezna, Ttyp_dokladu::bezna, Tsmer::prichozi));
    f.push_back(faktura(QStringLiteral("13031000AB"), kBezna)); // no digits: skipped
    EXPECT_EQ(Nove_cislo(kBezna, Ttyp_dokladu::bezna, Tsmer::odchozi, k10Brezna, f, {}), QStringLiteral("1303100008"));
    // On 11 March only 1303110009 counts, so 0009 + 1 gives 0010.
    EXPECT_EQ(Nove_cislo(kBezna, Ttyp_dokladu::bezna, Tsmer::odchozi, QDate(2013, 3, 11), f, {}),
              QStringLiteral("1303110010"));
}

TEST(Cislovani, PeriodsOfEachDateToken) {
    struct {
        const char16_t* format;
        const char16_t* ulozene;
        QDate datum;
        const char16_t* navrh;
    } const pripady[] = {
        {u"2{R}{PPP}", u"215001", QDate(2015, 12, 31), u"215002"}, // the year shares one sequence
        {u"2{R}{PPP}", u"215001", QDate(2016, 1, 1), u"216001"},
        {u"FV-{RR}/{PPPP}", u"FV-2015/0012", QDate(2015, 6, 1), u"FV-2015/0013"},
        {u"FV-{RR}/{PPPP}", u"FV-2015/0012", QDate(2016, 6, 1), u"FV-2016/0001"},
        {u"{R}{M}-{PP}", u"1306-07", QDate(2013, 6, 30), u"1306-08"},
        {u"{R}{M}-{PP}", u"1306-07", QDate(2013, 7, 1), u"1307-01"},
        {u"{D}{M}{R}{PP}", u"10031305", QDate(2013, 3, 10), u"10031306"},
        {u"{D}{M}{R}{PP}", u"10031305", QDate(2014, 3, 10), u"10031401"},
        {u"X{PPP}", u"X041", QDate(2020, 1, 1), u"X042"},    // no date: one period
        {u"{R}{PP}", u"13123", QDate(2013, 1, 1), u"13124"}, // outgrew its width: read in full
        {u"{R}{PP}", u"1399", QDate(2013, 1, 1), u"13100"},
        {u"{R}{PPPP}/A", u"130005/A", QDate(2013, 1, 1), u"130006/A"},      // text after the sequence is kept
        {u"{R}{PPPP}/A", u"130005", QDate(2013, 1, 1), u"130006/A"},        // a number made before that counts
        {u"{PPPP}-{R}{M}", u"0009-1303", QDate(2013, 3, 10), u"0010-1303"}, // dates after the sequence
        {u"{PPPP}-{R}{M}", u"0009-1303", QDate(2013, 4, 1), u"0001-1304"},
        {u"{PPPP}-{R}{M}", u"0009", QDate(2013, 3, 10), u"0001-1303"}, // no date in it: another period
        {u"FV{PPP}/{RR}", u"FV1000/2013", QDate(2013, 5, 5), u"FV1001/2013"},
        // Literal braces and letters P around the sequence token.
        {u"{PPPP}P", u"0004P", QDate(2013, 1, 1), u"0005P"},
        {u"{X}{PPPP}", u"X0004", QDate(2013, 1, 1), u"X0005"},
        {u"P{PPP}", u"P004", QDate(2013, 1, 1), u"P005"},
        {u"PP{R}{PPPP}", u"PP130004", QDate(2013, 1, 1), u"PP130005"},
        {u"{{PPP}}-{R}", u"004-13", QDate(2013, 1, 1), u"005-13"},
        {u"{P}{PP}", u"7PP", QDate(2013, 1, 1), u"8PP"}, // the first token is the sequence, the second is text
        {u"FAKTURA-{R}", u"FAKTURA-13", QDate(2013, 1, 1), u"FAKTURA-13"}, // no sequence token: literal
    };
    // Each case stores one invoice in its format; the proposal must continue it when the date
    // shares its period and restart at 1 when it does not.
    for (const auto& p : pripady) {
        const QString format = QString::fromUtf16(p.format);
        const Tfaktury f{faktura(QString::fromUtf16(p.ulozene), format)};
        EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, p.datum, f, {}), QString::fromUtf16(p.navrh))
            << format.toStdString() << " " << p.datum.toString(Qt::ISODate).toStdString();
    }
    // An empty format proposes nothing.
    EXPECT_TRUE(Nove_cislo(QString(), Ttyp_dokladu::bezna, Tsmer::odchozi, k10Brezna, {}, {}).isEmpty());
}

TEST(Cislovani, SequenceBeforeTheYearContinues) {
    // "{PPPP}/{RR}" twice in a row: each save takes the next number of its year.
    const QString format = QStringLiteral("{PPPP}/{RR}");
    Tfaktury f;
    const QDate den(2024, 5, 20);
    const QString prvni = Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, den, f, {});
    EXPECT_EQ(prvni, QStringLiteral("0001/2024"));
    f.push_back(faktura(prvni, format));
    const QString druhe = Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, den, f, {});
    EXPECT_EQ(druhe, QStringLiteral("0002/2024"));
    f.push_back(faktura(druhe, format));
    EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, QDate(2024, 12, 31), f, {}),
              QStringLiteral("0003/2024"));
    // A new year is a new period, so the sequence restarts at 0001.
    EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, QDate(2025, 1, 1), f, {}),
              QStringLiteral("0001/2025"));
    // The invoice whose number is being replaced does not count.
    EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::bezna, Tsmer::odchozi, den, f, {}, f.back().get()),
              QStringLiteral("0002/2024"));
    // The sequence digits are read even when the year follows them. A sequence that outgrew its
    // width (12345) is read in full, and literal text around the token is skipped.
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("0012/2024"), format), QStringLiteral("0012"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("12345/2024"), format), QStringLiteral("12345"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("X0004"), QStringLiteral("{X}{PPPP}")), QStringLiteral("0004"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("0004P"), QStringLiteral("{PPPP}P")), QStringLiteral("0004"));
}

// Datum_cisla_sedi compares the date fields written into a number with the periods of the given
// date. A format without date tokens, or no format at all, always fits.
TEST(Cislovani, WhetherANumberStillFitsAnIssueDate) {
    const struct {
        const char16_t* cislo;
        const char16_t* format;
        QDate datum;
        bool sedi;
    } pripady[] = {
        {u"0005/2024", u"{PPPP}/{RR}", QDate(2024, 12, 1), true},
        {u"0005/2024", u"{PPPP}/{RR}", QDate(2025, 1, 1), false},
        {u"1303100001", u"{R}{M}{D}{PPPP}", QDate(2013, 3, 10), true},
        {u"1303100001", u"{R}{M}{D}{PPPP}", QDate(2013, 3, 11), false},
        {u"215001", u"2{R}{PPP}", QDate(2015, 2, 1), true},
        {u"X041", u"X{PPP}", QDate(2030, 1, 1), true}, // no date in the format
        {u"moje-1", u"", QDate(2030, 1, 1), true},     // the user's own number
        {u"FAKTURA-13", u"FAKTURA-{R}", QDate(2013, 1, 1), true},
        {u"FAKTURA-13", u"FAKTURA-{R}", QDate(2014, 1, 1), false},
    };
    // Each case is compared with its expected verdict; the stream shows the number and date of any
    // case that fails.
    for (const auto& p : pripady)
        EXPECT_EQ(Datum_cisla_sedi(QString::fromUtf16(p.cislo), QString::fromUtf16(p.format), p.datum), p.sedi)
            << QString::fromUtf16(p.cislo).toStdString() << " " << p.datum.toString(Qt::ISODate).toStdString();
}

// The literal PP before {R} is kept. Income and expense receipts each keep their own sequence, so
// 0004 gives 0005 and 0009 gives 0010.
TEST(Cislovani, CashReceiptsCountOnlyTheirDirection) {
    const QString format = QStringLiteral("PP{R}{M}{D}{PPPP}");
    Tpokladni_doklady d;
    for (auto [smer, cislo] : {std::pair{Tpokladni_doklad_smer::prijmovy, u"PP1303100004"},
                               std::pair{Tpokladni_doklad_smer::vydajovy, u"PP1303100009"}}) {
        auto p = std::make_shared<Tpokladni_doklad>();
        p->smer = smer;
        p->cislo = QString::fromUtf16(cislo);
        p->format_cisla = format;
        d.push_back(p);
    }
    EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::prijmovy_pokladni, Tsmer::odchozi, k10Brezna, {}, d),
              QStringLiteral("PP1303100005"));
    EXPECT_EQ(Nove_cislo(format, Ttyp_dokladu::vydajovy_pokladni, Tsmer::odchozi, k10Brezna, {}, d),
              QStringLiteral("PP1303100010"));
}

// The context takes each type's format from its settings and counts the invoices it holds: 213001
// gives 213002. The preview names the length of the number and, for an advance invoice, a variable
// symbol.
TEST(Cislovani, ContextUsesTheCompanyFormats) {
    Tkontext k;
    k.nastaveni.format_cisla_zalohove_faktury = QStringLiteral("2{R}{PPP}");
    k.faktury.push_back(faktura(QStringLiteral("213001"), QStringLiteral("2{R}{PPP}"), Ttyp_dokladu::zalohova));
    EXPECT_EQ(Nove_cislo(k, Ttyp_dokladu::zalohova, Tsmer::odchozi, k10Brezna), QStringLiteral("213002"));
    EXPECT_EQ(Vzit_format_cisla(k.nastaveni, Ttyp_dokladu::zalohova), QStringLiteral("2{R}{PPP}"));
    EXPECT_EQ(Vychozi_format_cisla(Ttyp_dokladu::storno), QStringLiteral("4{R}{M}{D}{PPP}"));
    EXPECT_EQ(Ukazka_cisla(k, Ttyp_dokladu::zalohova, k10Brezna),
              QStringLiteral("213002 (6 znaků), VS: 213002 (6 znaků)"));
    EXPECT_TRUE(Ukazka_cisla(k, Ttyp_dokladu::bezna, k10Brezna).isEmpty());
    k.nastaveni.format_cisla_prijmoveho_pokladniho_dokladu = QStringLiteral("P{PP}");
    // A receipt's preview has no variable symbol part, and the Czech word for "characters" changes
    // with the count: 1 znak, 3 znaky, 6 znaků.
    EXPECT_EQ(Ukazka_cisla(k, Ttyp_dokladu::prijmovy_pokladni, k10Brezna), QStringLiteral("P01 (3 znaky)"));
}

// With no format, or a format without a sequence token, the sequence part reads as "0".
TEST(Cislovani, SequencePartOfStoredNumbers) {
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("1303100007"), kBezna), QStringLiteral("0007"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("FV-2015/0012"), QStringLiteral("FV-{RR}/{PPPP}")),
              QStringLiteral("0012"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("13123"), QStringLiteral("{R}{PP}")), QStringLiteral("123"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("ABC"), QString()), QStringLiteral("0"));
    EXPECT_EQ(Vzit_poradove_cislo(QStringLiteral("ABC"), QStringLiteral("ABC")), QStringLiteral("0"));
    // This overload reads the number and format of the invoice itself.
    EXPECT_EQ(Vzit_poradove_cislo(*faktura(QStringLiteral("215004"), QStringLiteral("2{R}{PPP}"))),
              QStringLiteral("004"));
}

// Only the digits are kept: FV-2015/0012 gives 20150012. With no digits the result is empty, and
// with more than ten digits the last ten are kept, so A123456789012 gives 3456789012. A document
// paid in cash gets no variable symbol.
TEST(Cislovani, VariableSymbolAndPreview) {
    EXPECT_EQ(VS_z_cisla(QStringLiteral("FV-2015/0012")), QStringLiteral("20150012"));
    EXPECT_EQ(VS_z_cisla(QStringLiteral("FAKTURA")), QString());
    EXPECT_EQ(VS_z_cisla(QStringLiteral("A123456789012")), QStringLiteral("3456789012"));
    EXPECT_EQ(VS_dokladu(QStringLiteral("2015"), QStringLiteral("cash")), QString());
    EXPECT_EQ(VS_dokladu(QStringLiteral("2015"), QStringLiteral("bank transfer")), QStringLiteral("2015"));

    // The flag adds the variable symbol part, which counts only the digits, so FA-1 shows VS 1 of
    // one character.
    EXPECT_EQ(Ukazka_cisla(QStringLiteral("1303100001"), true),
              QStringLiteral("1303100001 (10 znaků), VS: 1303100001 (10 znaků)"));
    EXPECT_EQ(Ukazka_cisla(QStringLiteral("A12"), false), QStringLiteral("A12 (3 znaky)"));
    EXPECT_EQ(Ukazka_cisla(QStringLiteral("7"), false), QStringLiteral("7 (1 znak)"));
    EXPECT_EQ(Ukazka_cisla(QStringLiteral("FA-1"), true), QStringLiteral("FA-1 (4 znaky), VS: 1 (1 znak)"));
    EXPECT_TRUE(Ukazka_cisla(QString(), true).isEmpty());
}

// The table pairs a typed number, the value the field had on entry, and the original number with
// the verdict. Returning the entry value, the proposal or an empty field changes nothing. A number
// used by any type in the same direction is refused. A number that is not in the format's shape,
// like FA-9, or that exists only in the other direction, is treated as the user's own without a
// question. A number in the format's shape that differs from the proposal prompts a question, and
// that includes the edited document's own number.
TEST(KontrolaCisla, VerdictsOfATypedNumber) {
    using V = Tkontrola_cisla::Vysledek;
    const Tfaktury f{faktura(QStringLiteral("1303100001"), kBezna),
                     faktura(QStringLiteral("777"), QString(), Ttyp_dokladu::storno),
                     faktura(QStringLiteral("888"), QString(), Ttyp_dokladu::bezna, Tsmer::prichozi)};
    const QString navrh = QStringLiteral("1303100002");
    struct {
        const char16_t* cislo;
        const char16_t* pri_vstupu;
        const char16_t* puvodni;
        V vysledek;
    } const pripady[] = {
        {u"", u"x", u"", V::beze_zmeny},
        {u"1303100005", u"1303100005", u"", V::beze_zmeny},
        {u"1303100002", u"x", u"", V::beze_zmeny},
        {u"777", u"", u"", V::pouzite},                         // any type of the same direction
        {u"888", u"", u"", V::vlastni_bez_formatu},             // the other direction does not count
        {u"1303100001", u"", u"1303100001", V::vlastni_otazka}, // the edited document itself
        {u"1303100009", u"", u"", V::vlastni_otazka},
        {u"FA-9", u"", u"", V::vlastni_bez_formatu},
    };
    for (const auto& p : pripady) {
        const auto k = Zkontrolovat_cislo(QString::fromUtf16(p.cislo), QString::fromUtf16(p.pri_vstupu), navrh, kBezna,
                                          Tsmer::odchozi, QString::fromUtf16(p.puvodni), f);
        EXPECT_EQ(k.vysledek, p.vysledek) << QString::fromUtf16(p.cislo).toStdString();
    }
    // The titles and texts checked here are the messages the user would see for a used number and
    // for a number that leaves the sequence.
    const auto k = Zkontrolovat_cislo(QStringLiteral("777"), {}, navrh, kBezna, Tsmer::odchozi, {}, f);
    EXPECT_EQ(k.titulek, QStringLiteral("Změna čísla faktury"));
    EXPECT_EQ(k.text, QStringLiteral("Číslo faktury 777 je již použito."));
    const auto q = Zkontrolovat_cislo(QStringLiteral("1303100009"), {}, navrh, kBezna, Tsmer::odchozi, {}, f);
    EXPECT_EQ(q.titulek, QStringLiteral("Změna formátu čísla"));
    EXPECT_EQ(q.text, QStringLiteral("Zůstal zachován formát čísla: {R}{M}{D}{PPPP}?"));
}

// Overit_zadane_cislo asks through the given user object. "Ano" keeps the format; "Ne" keeps the
// user's number but clears the format.
TEST(KontrolaCisla, AnsweringNoClearsTheFormatSoTheNextProposalIgnoresIt) {
    Tfaktury f{faktura(QStringLiteral("1303100001"), kBezna)};
    const QString navrh = Nove_cislo(kBezna, Ttyp_dokladu::bezna, Tsmer::odchozi, k10Brezna, f, {});
    ASSERT_EQ(navrh, QStringLiteral("1303100002"));

    test::ScriptedUzivatel ano;
    ano.odpovedet(QStringLiteral("Ano"));
    const auto drzi =
        Overit_zadane_cislo(QStringLiteral("1303100050"), navrh, navrh, kBezna, Tsmer::odchozi, {}, f, ano);
    EXPECT_TRUE(drzi.vlastni_cislo);
    EXPECT_EQ(drzi.format, kBezna);

    test::ScriptedUzivatel ne;
    ne.odpovedet(QStringLiteral("Ne"));
    const auto vysledek =
        Overit_zadane_cislo(QStringLiteral("1303100050"), navrh, navrh, kBezna, Tsmer::odchozi, {}, f, ne);
    ASSERT_EQ(ne.zpravy().size(), 1);
    EXPECT_EQ(ne.zpravy()[0].nazev_okna, QStringLiteral("Změna formátu čísla"));
    EXPECT_TRUE(vysledek.zmeneno);
    EXPECT_TRUE(vysledek.vlastni_cislo);
    EXPECT_FALSE(vysledek.vymazat_pole);
    EXPECT_TRUE(vysledek.format.isEmpty());
    // Saved with that (empty) format, the document does not move the sequence.
    f.push_back(faktura(QStringLiteral("1303100050"), vysledek.format));
    // A document stored with an empty format is outside the sequence, so the proposal stays
    // 1303100002 even after 1303100050 is saved.
    EXPECT_EQ(Nove_cislo(kBezna, Ttyp_dokladu::bezna, Tsmer::odchozi, k10Brezna, f, {}), navrh);

    // No answer is scripted, yet a used number raises one message of type chyba and clears the
    // field without asking anything.
    test::ScriptedUzivatel chyba;
    const auto odmitnuto =
        Overit_zadane_cislo(QStringLiteral("1303100001"), navrh, navrh, kBezna, Tsmer::odchozi, {}, f, chyba);
    EXPECT_TRUE(odmitnuto.vymazat_pole);
    ASSERT_EQ(chyba.zpravy().size(), 1);
    EXPECT_EQ(chyba.zpravy()[0].typ, Uzivatel::Typ::chyba);
    EXPECT_EQ(chyba.posledni_text(), QStringLiteral("Číslo faktury 1303100001 je již použito."));
}
