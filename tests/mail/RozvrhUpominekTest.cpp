/*
 * Tests which reminder, if any, is offered for an invoice today. Days past the due date are
 * counted in whole days, with negative values before the due date, and the first offer comes three
 * days before the due date. A reminder is offered at most once a day, and only for an outgoing,
 * unpaid invoice that has a partner with a reminder of exactly that count.
 */
#include "mail/RozvrhUpominek.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {

// The fixed day used as today; fractions added to it in the tests stand for times within a day.
const TDatum kDnes = zDatumu(QDate(2024, 5, 15));

// Each subject carries its count, so a failure shows which reminder was picked.
std::shared_ptr<Tpartner> partner_s_upominkami(std::initializer_list<int> dny) {
    auto p = std::make_shared<Tpartner>();
    p->ID = QStringLiteral("odberatel");
    for (int d : dny) {
        auto u = std::make_shared<Tupominka>();
        u->pocet_dni = d;
        u->predmet = QStringLiteral("Upomínka %1").arg(d);
        p->upominky.push_back(u);
    }
    return p;
}

// An outgoing invoice due the given number of days after today; a negative argument means already
// overdue.
std::unique_ptr<Tfaktura> faktura(int splatnost_za_dni, std::shared_ptr<Tpartner> partner) {
    auto f = std::make_unique<Tfaktura>();
    f->smer = Tsmer::odchozi;
    f->cislo = QStringLiteral("2024001");
    f->datum_splatnosti = kDnes + splatnost_za_dni;
    f->partner = std::move(partner);
    return f;
}

} // namespace

TEST(RozvrhUpominek, DaysAreCountedFromTheDueDateAndStartThreeDaysBefore) {
    const auto p = partner_s_upominkami({-4, -3, 0, 1, 7});
    struct Pripad {
        int splatnost_za_dni;
        std::optional<int> upominka;
    };
    // Expected count d is minus the days until due, so due in 3 days means d = -3.
    const Pripad pripady[] = {
        {3, -3},            // due in three days: d = −3 is offered
        {4, std::nullopt},  // due in four days: too early, even with a reminder at −4
        {0, 0},             // due today
        {-1, 1},            // due yesterday
        {-2, std::nullopt}, // d = 2: no reminder of that count
        {-7, 7},
    };
    for (const auto& c : pripady) {
        const auto f = faktura(c.splatnost_za_dni, p);
        // A time of 0.7 into the day does not change the whole-day count, and the sign is
        // reversed, for example -3 for an invoice due in three days.
        EXPECT_EQ(Dni_po_splatnosti(f->datum_splatnosti, kDnes + 0.7), -c.splatnost_za_dni);
        const Tupominka* u = Upominka_na_dnes(*f, kDnes + 0.5);
        ASSERT_EQ(u != nullptr, c.upominka.has_value()) << c.splatnost_za_dni;
        if (u) {
            EXPECT_EQ(u->pocet_dni, *c.upominka);
        }
    }
}

// Partner reminders sit at 0 and 1, and the invoice is due today.
TEST(RozvrhUpominek, ReminderIsOfferedOnceADayAndNeverForPaidOrIncomingInvoices) {
    const auto p = partner_s_upominkami({0, 1});
    auto f = faktura(0, p);
    f->upomenuta = true;
    f->datum_upomenuti = kDnes + 0.4; // reminded earlier today
    // Marked as reminded at 0.4 today, so asking again at 0.9 on the same day offers nothing even
    // though the day-0 reminder matches.
    EXPECT_EQ(Upominka_na_dnes(*f, kDnes + 0.9), nullptr);
    // The next day its next reminder is due.
    const Tupominka* zitra = Upominka_na_dnes(*f, kDnes + 1.1);
    ASSERT_NE(zitra, nullptr);
    EXPECT_EQ(zitra->pocet_dni, 1);

    auto zaplacena = faktura(0, p);
    // Any non-empty paid value stops reminders; the invoice is otherwise identical to the first.
    zaplacena->zaplacena = QStringLiteral("20240514");
    EXPECT_EQ(Upominka_na_dnes(*zaplacena, kDnes), nullptr);
    auto prichozi = faktura(0, p);
    prichozi->smer = Tsmer::prichozi;
    EXPECT_EQ(Upominka_na_dnes(*prichozi, kDnes), nullptr);
    // An invoice without a partner has no reminders to offer and yields nullptr rather than
    // failing.
    EXPECT_EQ(Upominka_na_dnes(*faktura(0, nullptr), kDnes), nullptr);
}
