/*
 * Tests the reminder list editor, which keeps a list ordered by day count without duplicate
 * counts. Adding a reminder and changing its count both return its new position, or nullopt when
 * the change is refused. Built over a partner list with the company list beside it, the editor
 * links a partner reminder to an equal company reminder on the same day and unlinks it on any
 * difference. Built over the company list with the partners, the editor carries company changes
 * over to the partner reminders linked to them, and leaves those reminders with the texts they
 * last showed when the company reminder goes or moves.
 */
#include "mail/EditorUpominek.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {

std::shared_ptr<Tupominka> upominka(int dni, const char* predmet = "", const char* telo = "") {
    auto u = std::make_shared<Tupominka>();
    u->pocet_dni = dni;
    u->predmet = QString::fromUtf8(predmet);
    u->telo = QString::fromUtf8(telo);
    return u;
}

// Each reminder gets the same texts, so only the day counts tell them apart in dny.
Tupominky seznam(std::initializer_list<int> dni) {
    Tupominky s;
    for (int d : dni)
        s.push_back(upominka(d, "P", "T"));
    return s;
}

// Joins the day counts with commas; for example, counts 0, 2 and 3 give "0,2,3", which lets one
// string check both the counts and their order.
QString dny(const Tupominky& s) {
    QStringList t;
    for (const auto& u : s)
        t << QString::number(u->pocet_dni);
    return t.join(u',');
}

} // namespace

// The company list is left empty, so these cases test only numbering and placement.
TEST(EditorUpominek, NewReminderTakesTheFirstFreeCountAndItsPlace) {
    const Tupominky obecne;
    struct Pripad {
        std::initializer_list<int> pred;
        const char* po;
        int pozice;
    };
    // Each case gives the counts before, the counts after and the expected index. The first free
    // count is searched from 0 upward: {0,1,3} gets 2 at index 2, {-3,-1,0,5} gets 1 after 0 at
    // index 3, and {1,2} gets 0 at the front.
    const Pripad pripady[] = {
        {{}, "0", 0},
        {{0, 1, 3}, "0,1,2,3", 2},
        {{-3, -1, 0, 5}, "-3,-1,0,1,5", 3},
        {{1, 2}, "0,1,2", 0},
    };
    for (const auto& p : pripady) {
        Tupominky s = seznam(p.pred);
        Teditor_upominek e(s, obecne);
        EXPECT_EQ(e.Pridat_upominku(), std::optional<int>(p.pozice)) << p.po;
        EXPECT_EQ(dny(s), QString::fromLatin1(p.po));
    }
}

// Counts 0 to 30 are all taken and -3 is also present, so the search continues below zero. It
// finds -1 and then -2, and each is inserted at index 1 because it sorts just after -3.
TEST(EditorUpominek, NewReminderGoesBelowZeroWhenTheRestIsTakenAndIsRefusedWhenNothingIsFree) {
    const Tupominky obecne;
    Tupominky s;
    for (int d = 0; d <= 30; ++d)
        s.push_back(upominka(d));
    s.insert(s.begin(), upominka(-3));
    Teditor_upominek e(s, obecne);
    EXPECT_EQ(e.Pridat_upominku(), std::optional<int>(1));
    EXPECT_EQ(s[1]->pocet_dni, -1);
    EXPECT_EQ(e.Pridat_upominku(), std::optional<int>(1));
    EXPECT_EQ(s[1]->pocet_dni, -2);
    // -3 is taken too and nothing lower is offered, so the third add is refused and the size stays
    // at 31 + 1 + 2 = 34.
    EXPECT_EQ(e.Pridat_upominku(), std::nullopt);
    EXPECT_EQ(s.size(), 34u);
}

// Each case names the index of the reminder to change (i), the count asked for (hodnota) and the
// expected new index. The last cases show 30 as the highest count and -3 as the lowest.
TEST(EditorUpominek, TakenCountsAreJumpedAndTheReminderMovesIntoOrder) {
    const Tupominky obecne;
    struct Pripad {
        std::initializer_list<int> pred;
        int i, hodnota;
        std::optional<int> pozice;
        const char* po;
    };
    // When a refusal is expected, the "after" string equals the "before" list, so a refused change
    // must leave the list untouched.
    const Pripad pripady[] = {
        {{0, 1, 2, 3}, 1, 2, 3, "0,2,3,4"},              // raising 1: 2 and 3 are taken, so 4, after the 3
        {{0, 1, 3}, 0, 2, 1, "1,2,3"},                   // a free count is taken as it is
        {{0, 1, 3}, 2, 1, 0, "-1,0,1"},                  // lowering 3 to the taken 1: 0 is taken too, so -1
        {{28, 29, 30}, 0, 29, std::nullopt, "28,29,30"}, // nothing free above
        {{-3, -2, 5}, 2, -2, std::nullopt, "-3,-2,5"},   // nothing free below
        {{5, 30}, 0, 30, 0, "29,30"},                    // at the top the count moves down
        {{29, 30}, 0, 30, std::nullopt, "29,30"},        // ... which may be where it was: refused
    };
    for (const auto& p : pripady) {
        Tupominky s = seznam(p.pred);
        Teditor_upominek e(s, obecne);
        EXPECT_EQ(e.Zmenit_pocet_dni(p.i, p.hodnota), p.pozice) << p.po;
        EXPECT_EQ(dny(s), QString::fromLatin1(p.po));
    }
}

// The constructor does not sort, clamp or deduplicate: out-of-range counts (45, -5), a duplicated
// 7 and the unsorted order all stay as loaded.
TEST(EditorUpominek, LoadedCountsAreKeptAsStored) {
    Tupominky s = seznam({7, 45, -5, 7});
    const Tupominky obecne;
    const Teditor_upominek e(s, obecne);
    ASSERT_EQ(e.pocet(), 4);
    EXPECT_EQ(dny(s), QStringLiteral("7,45,-5,7"));
    // For 45 the title uses the "dnů" form, as for every count of five or more.
    EXPECT_EQ(e.titulek(1), QStringLiteral("Upomínka 45 dnů po"));
}

// The partner's body is one character short of the company's day-5 body, so no link exists at
// first and propojeni reports -1.
TEST(EditorUpominek, PartnerReminderEqualToACompanyOneIsLinkedAutomatically) {
    const Tupominky obecne{upominka(5, "Upomínka", "Zaplaťte"), upominka(10, "Druhá", "Text")};
    Tupominky s{upominka(5, "Upomínka", "Zaplať")};
    Teditor_upominek e(s, obecne);
    // The offer lists the company reminders' titles in the order of the company list; propojeni
    // returns an index into that list.
    EXPECT_EQ(e.nabidka_obecnych(),
              (QStringList{QStringLiteral("Upomínka 5 dnů po"), QStringLiteral("Upomínka 10 dnů po")}));
    EXPECT_EQ(e.propojeni(0), -1);
    e.Zmenit_telo(0, QStringLiteral("Zaplaťte"));
    // Once the body matches, the partner reminder points at the same company object, not at a
    // copy.
    EXPECT_EQ(e.propojeni(0), 0);
    EXPECT_EQ(s[0]->pouzit_obecnou, obecne[0]);
    // Any difference unlinks, and the shown texts stay the reminder's own.
    e.Zmenit_predmet(0, QStringLiteral("Upomínka!"));
    EXPECT_EQ(e.propojeni(0), -1);
    EXPECT_EQ(e.text(0), (Ttext_emailu{QStringLiteral("Upomínka!"), QStringLiteral("Zaplaťte")}));
    // So does moving to another day, and moving to the day of an equal company reminder links again.
    e.Zmenit_predmet(0, QStringLiteral("Druhá"));
    e.Zmenit_telo(0, QStringLiteral("Text"));
    EXPECT_EQ(e.propojeni(0), -1);
    e.Zmenit_pocet_dni(0, 10);
    EXPECT_EQ(e.propojeni(0), 1);
}

// Pouzit_obecnou(i, j) copies company reminder j's day and texts into partner reminder i and
// re-sorts; j = -1 only removes the link.
TEST(EditorUpominek, ChoosingACompanyReminderCopiesItAndUnlinkingKeepsItsTexts) {
    const Tupominky obecne{upominka(5, "Obecná", "Text"), upominka(14, "Čtrnáct", "Dny")};
    Tupominky s{upominka(0, "Vlastní", "V"), upominka(14, "Jiná", "J")};
    Teditor_upominek e(s, obecne);
    // Taking the day-5 company reminder moves the partner's reminder from day 0 to 5, which still
    // sorts before 14, so it stays at index 0.
    EXPECT_EQ(e.Pouzit_obecnou(0, 0), std::optional<int>(0));
    EXPECT_EQ(dny(s), QStringLiteral("5,14"));
    EXPECT_EQ(e.text(0).predmet, QStringLiteral("Obecná"));
    EXPECT_EQ(e.propojeni(0), 0);
    // The partner already has a reminder on day 14.
    EXPECT_EQ(e.Pouzit_obecnou(0, 1), std::nullopt);
    EXPECT_EQ(e.propojeni(0), 0);
    // Unlinking keeps the copied subject and day, so what was shown stays the partner's.
    EXPECT_EQ(e.Pouzit_obecnou(0, -1), std::optional<int>(0));
    EXPECT_EQ(e.propojeni(0), -1);
    EXPECT_EQ(s[0]->predmet, QStringLiteral("Obecná"));
    EXPECT_EQ(s[0]->pocet_dni, 5);
}

// The editor is built over the company list with the partners beside it, so company changes reach
// the linked partner reminders.
TEST(EditorUpominek, PartnersKeepTheTextsOfACompanyReminderThatGoesOrMoves) {
    Tupominky obecne{upominka(5, "Pět", "P"), upominka(10, "Deset", "D")};
    auto partner = std::make_shared<Tpartner>();
    auto propojena5 = upominka(5);
    propojena5->pouzit_obecnou = obecne[0];
    auto propojena10 = upominka(10);
    propojena10->pouzit_obecnou = obecne[1];
    partner->upominky = {propojena5, propojena10};
    Tpartneri partneri{partner};
    // propojena5 and propojena10 start with empty texts, so any text they hold later must come
    // from their company reminders.
    Teditor_upominek e(obecne, partneri);

    // Editing a company text carries over to the partners that follow it.
    e.Zmenit_predmet(0, QStringLiteral("Pět!"));
    EXPECT_EQ(Text_upominky(*propojena5).predmet, QStringLiteral("Pět!"));
    EXPECT_EQ(propojena5->pouzit_obecnou, obecne[0]);

    // Removing the day-5 company reminder unlinks the partner reminder and fills in the last text
    // it showed, Pět!, keeping day 5.
    e.Odebrat(0);
    EXPECT_EQ(obecne.size(), 1u);
    EXPECT_FALSE(propojena5->pouzit_obecnou);
    EXPECT_EQ(propojena5->predmet, QStringLiteral("Pět!"));
    EXPECT_EQ(propojena5->pocet_dni, 5);

    // After the removal the day-10 company reminder is at index 0; moving it to 12 unlinks the
    // partner reminder, which keeps day 10 and the texts Deset and D.
    EXPECT_EQ(e.Zmenit_pocet_dni(0, 12), std::optional<int>(0));
    EXPECT_FALSE(propojena10->pouzit_obecnou);
    EXPECT_EQ(Text_upominky(*propojena10), (Ttext_emailu{QStringLiteral("Deset"), QStringLiteral("D")}));
    EXPECT_EQ(propojena10->pocet_dni, 10);
}
