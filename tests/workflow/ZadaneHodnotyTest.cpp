/*
 * Tests how the values a user types into the editor are read and checked: amounts, quantities,
 * dates, account numbers and search text. It also covers two helpers for moving and dragging
 * within editor lists. Each reader returns an optional that is empty when it refuses the text. The
 * Chyba_ functions return the message, which is empty when the text is accepted. The table-driven
 * tests run every case through both.
 */
#include "workflow/ZadaneHodnoty.h"
#include "workflow/SeznamyEditoru.h"

#include <gtest/gtest.h>

using namespace kal;
using namespace Qt::StringLiterals;

namespace {

TEST(ZadaneHodnoty, AmountsAsACzechUserTypesThem) {
    const struct {
        const char16_t* text;
        // raw is the Money raw value. 0,0001 gives 1, so one unit is 10000 raw and 12.5 gives
        // 125000.
        std::int64_t raw; // -1: refused
    } pripady[] = {
        {u"12.5", 125000},
        {u"12,50 Kč", 125000},
        {u"1.000,50", 10005000},
        {u"1 000,50", 10005000},
        {u"1\u00a0000,50", 10005000},
        {u"1,000.50", 10005000},
        {u"1.000.000", 10000000000},
        {u"100 CZK", 1000000},
        {u"99,90 EUR", 999000},
        {u"5 €", 50000},
        {u"12,-", 120000},
        {u"-150", -1500000},
        {u"", 0},
        {u"  ", 0},
        {u"0,0001", 1},
        {u"abc", -1},
        {u"12 korun", -1},
        {u"1,2,3", -1},
        {u"1.000,50.3", -1},
        {u"Kč", -1},
        {u"12a5", -1},
        {u"1,000.50,2", -1},
    };
    // Either comma or dot is the decimal mark when the other groups thousands. Spaces, no-break
    // spaces, a currency mark and ",-" are allowed, and empty text is zero. Mixed or repeated
    // separators and other words are refused.
    for (const auto& p : pripady) {
        const QString text = QString::fromUtf16(p.text);
        const std::optional<Money> m = Precist_zadanou_castku(text);
        if (p.raw == -1) {
            EXPECT_FALSE(m.has_value()) << text.toStdString();
            EXPECT_FALSE(Chyba_castky(text).isEmpty()) << text.toStdString();
            EXPECT_EQ(Kanonicka_castka(text), text) << "kept as typed, so the field shows it";
        } else {
            ASSERT_TRUE(m.has_value()) << text.toStdString();
            EXPECT_EQ(m->raw(), p.raw) << text.toStdString();
            EXPECT_TRUE(Chyba_castky(text).isEmpty()) << text.toStdString();
        }
    }
    // An accepted amount's canonical form drops the grouping and trailing zeros and uses a comma.
    EXPECT_EQ(Kanonicka_castka(u"1.000,50"_s), u"1000,5"_s);
}

// A quantity must be positive and at least 0,01, and 100001 is refused. Both decimal marks are
// read.
TEST(ZadaneHodnoty, QuantityZeroIsRefusedWithAHint) {
    EXPECT_TRUE(Chyba_poctu(u"1"_s).isEmpty());
    EXPECT_TRUE(Chyba_poctu(u"0,01"_s).isEmpty());
    EXPECT_TRUE(Chyba_poctu(u"2.5"_s).isEmpty());
    EXPECT_EQ(Chyba_poctu(u"0"_s), u"Počet musí být alespoň 0,01."_s);
    EXPECT_EQ(Chyba_poctu(u"0,00"_s), u"Počet musí být alespoň 0,01."_s);
    EXPECT_FALSE(Chyba_poctu(u"-1"_s).isEmpty());
    EXPECT_FALSE(Chyba_poctu(u"100001"_s).isEmpty());
    EXPECT_FALSE(Chyba_poctu(u"x"_s).isEmpty());
    EXPECT_EQ(*Precist_zadany_pocet(u"2,5"_s), 2.5L);
}

// Dates are read as day.month.year with optional spaces and a trailing dot, or as ISO; a two-digit
// year reads as 20xx. Days that do not exist and short years are refused.
TEST(ZadaneHodnoty, DatesInCzechAndIsoForm) {
    const struct {
        const char16_t* text;
        QDate datum;
    } pripady[] = {
        {u"1.2.2026", QDate(2026, 2, 1)},
        {u"1. 2. 2026", QDate(2026, 2, 1)},
        {u"01.02.2026", QDate(2026, 2, 1)},
        {u"2026-02-01", QDate(2026, 2, 1)},
        {u"1.2.26", QDate(2026, 2, 1)},
        {u"31. 12. 2025.", QDate(2025, 12, 31)},
        {u"30.2.2026", QDate()},
        {u"1.2", QDate()},
        {u"1.2.202", QDate()},
        {u"x.2.2026", QDate()},
        {u"", QDate()},
    };
    for (const auto& p : pripady) {
        const auto d = Precist_zadane_datum(QString::fromUtf16(p.text));
        EXPECT_EQ(d.value_or(QDate()), p.datum) << QString::fromUtf16(p.text).toStdString();
    }
    // Muze_byt_datum accepts an unfinished date such as "1. 2." while it is typed, but not
    // letters.
    EXPECT_TRUE(Muze_byt_datum(u"1. 2."_s));
    EXPECT_FALSE(Muze_byt_datum(u"1a"_s));
}

// The part after the slash is the bank code. Without a slash the whole text is the number and the
// code is empty.
TEST(ZadaneHodnoty, AccountNumberWithBankCode) {
    const Tcislo_a_kod a = Rozdelit_cislo_uctu(u"19-2000145399/0800"_s);
    EXPECT_EQ(a.cislo, u"19-2000145399"_s);
    EXPECT_EQ(a.kod_banky, u"0800"_s);
    const Tcislo_a_kod b = Rozdelit_cislo_uctu(u"2000145399"_s);
    EXPECT_EQ(b.cislo, u"2000145399"_s);
    EXPECT_TRUE(b.kod_banky.isEmpty());
}

// Pro_hledani folds text so that prefix matching ignores diacritics and case.
TEST(ZadaneHodnoty, SearchIgnoresDiacriticsAndCase) {
    EXPECT_TRUE(Pro_hledani(u"Dřevo Plus"_s).startsWith(Pro_hledani(u"dre"_s)));
    EXPECT_TRUE(Pro_hledani(u"ŽLUŤOUČKÝ kůň"_s).startsWith(Pro_hledani(u"zlutoucky K"_s)));
    EXPECT_FALSE(Pro_hledani(u"Dřevo"_s).startsWith(Pro_hledani(u"drz"_s)));
}

// Posun_v_seznamu returns the new index for a navigation key, held within the list. It returns -1
// for any other key or an empty list.
TEST(SeznamyEditoru, ListKeysMoveWithinTheList) {
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Down, 0, 3), 1);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Down, 2, 3), 2);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Up, 0, 3), 0);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Up, 2, 3), 1);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Home, 2, 3), 0);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_End, 0, 3), 2);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_A, 0, 3), -1);
    EXPECT_EQ(Posun_v_seznamu(Qt::Key_Down, 0, 0), -1);
}

// A row moves to the slot under the pointer; above the first it goes to 0, below the last to the
// last. An index outside the list comes back unchanged.
TEST(SeznamyEditoru, DraggedRowGoesWhereThePointerIs) {
    // Three rows of 30 units from 5 down.
    const std::vector<Tsvisly_rozsah> r{{5, 30}, {35, 60}, {65, 90}};
    EXPECT_EQ(Cil_tazeni(2, 80, r), 2) << "still in its own slot";
    EXPECT_EQ(Cil_tazeni(2, 50, r), 1);
    EXPECT_EQ(Cil_tazeni(2, 10, r), 0);
    EXPECT_EQ(Cil_tazeni(0, 40, r), 1);
    EXPECT_EQ(Cil_tazeni(0, 200, r), 2);
    EXPECT_EQ(Cil_tazeni(1, -50, r), 0);
    EXPECT_EQ(Cil_tazeni(5, 10, r), 5) << "no such row";
}

} // namespace
