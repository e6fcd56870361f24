#include "Pravidla.h"

#include <gtest/gtest.h>

namespace kal::server {
namespace {

Tradek verze(const std::string& datum) {
    return Tradek{"CZ1", "faktury", "customer", "1", "{}", {}, datum, {}, {}};
}

Tradek kept(const std::string& datum, std::optional<std::string> smazano = {}) {
    Tradek r = verze(datum);
    r.datum_synchronizace = datum;
    r.smazano = std::move(smazano);
    return r;
}

constexpr const char* kTed = "2026-03-01 12:00:00";

TEST(PravidlaSluzby, AVersionIsTakenUnlessTheKeptOneIsNewer) {
    struct Pripad {
        std::optional<Tradek> ulozeny;
        const char* datum;
        bool prijat;
        std::optional<std::string> smazano; // the deletion the written row keeps
    };
    const Pripad pripady[] = {
        {std::nullopt, "2026-03-01 10:00:00", true, std::nullopt},
        {kept("2026-03-01 09:00:00"), "2026-03-01 10:00:00", true, std::nullopt},
        {kept("2026-03-01 10:00:00"), "2026-03-01 10:00:00", true, std::nullopt},
        {kept("2026-03-01 11:00:00"), "2026-03-01 10:00:00", false, std::nullopt},
        // Changed after the deletion: the record lives again.
        {kept("2026-03-01 08:00:00", "2026-03-01 09:00:00"), "2026-03-01 10:00:00", true, std::nullopt},
        // Changed before the deletion: it stays deleted.
        {kept("2026-03-01 08:00:00", "2026-03-01 11:00:00"), "2026-03-01 10:00:00", true, "2026-03-01 11:00:00"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.datum);
        const auto r = Prijmout_verzi(p.ulozeny, verze(p.datum), kTed);
        ASSERT_EQ(r.has_value(), p.prijat);
        if (!r)
            continue;
        EXPECT_EQ(r->datum, p.datum);
        EXPECT_EQ(r->smazano, p.smazano);
        EXPECT_EQ(r->datum_synchronizace, kTed);
    }
}

TEST(PravidlaSluzby, TheSynchronisationTimeIsNeverBeforeTheChangeTime) {
    // A computer whose clock runs ahead of the service must not fetch its own upload back on every run.
    const auto r = Prijmout_verzi(std::nullopt, verze("2026-03-01 13:00:00"), kTed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->datum_synchronizace, "2026-03-01 13:00:00");
}

TEST(PravidlaSluzby, ADeletionLosesOnlyToALaterChange) {
    const Tradek klic{"CZ1", "faktury", "customer", "1", std::nullopt, {}, {}, {}, {}};
    EXPECT_FALSE(Prijmout_smazani(kept("2026-03-01 11:00:00"), klic, "2026-03-01 10:00:00", kTed));

    const auto r = Prijmout_smazani(kept("2026-03-01 09:00:00"), klic, "2026-03-01 10:00:00", kTed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->smazano, "2026-03-01 10:00:00");
    EXPECT_EQ(r->datum, "2026-03-01 09:00:00");
    EXPECT_EQ(r->data, "{}");

    // An earlier deletion arriving later keeps the later time.
    const auto pozdejsi =
        Prijmout_smazani(kept("2026-03-01 09:00:00", "2026-03-01 10:30:00"), klic, "2026-03-01 10:00:00", kTed);
    ASSERT_TRUE(pozdejsi);
    EXPECT_EQ(pozdejsi->smazano, "2026-03-01 10:30:00");

    // A record the service never had is kept as a deletion, so other computers delete their copies too.
    const auto novy = Prijmout_smazani(std::nullopt, klic, "2026-03-01 10:00:00", kTed);
    ASSERT_TRUE(novy);
    EXPECT_EQ(novy->datum, "2026-03-01 10:00:00");
    EXPECT_EQ(novy->smazano, "2026-03-01 10:00:00");
    EXPECT_FALSE(novy->data);
}

} // namespace
} // namespace kal::server
