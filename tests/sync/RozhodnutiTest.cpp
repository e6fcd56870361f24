/*
 * Checks the three decision rules of Rozhodnuti against tables of times given as seconds after a
 * fixed moment: one rule for records, one for settings and one for pictures. Each row gives the
 * times and the action expected. Record actions are compared as text, so a failing row prints
 * readable names along with its label.
 */
#include "sync/Rozhodnuti.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kal;

namespace {

constexpr TDatum kZaklad = 45000.5;
// n seconds after a fixed moment; the rule only compares.
TDatum t(int n) {
    return kZaklad + n / 86400.0;
}
std::optional<TDatum> o(int n) {
    return t(n);
}
constexpr std::optional<TDatum> nic = std::nullopt;

// Turns an action into its name for failure messages; "?" covers a value outside the listed ones.
const char* nazev(Takce_zaznamu a) {
    switch (a) {
    case Takce_zaznamu::nic:
        return "nic";
    case Takce_zaznamu::stahnout:
        return "stahnout";
    case Takce_zaznamu::nahrat:
        return "nahrat";
    case Takce_zaznamu::smazat_mistni:
        return "smazat_mistni";
    case Takce_zaznamu::zahodit_log:
        return "zahodit_log";
    }
    return "?";
}

} // namespace

// With Lt and no D, the later of S and Lt wins. On a tie Y decides: missing or before S downloads,
// at or after S does nothing. Without Lt, a Gt after S does nothing and one before S downloads. A
// D at or after Lt deletes locally, and one before Lt uploads. With Gt, a later D discards the
// log. znamy is true in exactly the rows with Lt and without D.
TEST(Rozhodnuti, RecordRuleOverServerAndLocalTimes) {
    const struct {
        const char* pripad;
        int S;
        std::optional<TDatum> D, Y, Lt, Gt;
        Takce_zaznamu akce;
        bool znamy;
    } pripady[] = {
        {"changed on both sides, server later", 10, nic, o(5), o(5), nic, Takce_zaznamu::stahnout, true},
        {"changed on both sides, local later", 10, nic, o(10), o(20), nic, Takce_zaznamu::nahrat, true},
        {"equal times, no sync time", 10, nic, nic, o(10), nic, Takce_zaznamu::stahnout, true},
        {"equal times, sync time earlier", 10, nic, o(9), o(10), nic, Takce_zaznamu::stahnout, true},
        {"equal times, sync time equal", 10, nic, o(10), o(10), nic, Takce_zaznamu::nic, true},
        {"equal times, sync time later", 10, nic, o(11), o(10), nic, Takce_zaznamu::nic, true},
        {"only on the server", 10, nic, o(10), nic, nic, Takce_zaznamu::stahnout, false},
        {"deleted here after the server's change", 10, nic, o(10), nic, o(15), Takce_zaznamu::nic, false},
        {"deleted here before the server's change", 20, nic, o(20), nic, o(15), Takce_zaznamu::stahnout, false},
        {"deleted on the server after the local change", 5, o(12), o(5), o(10), nic, Takce_zaznamu::smazat_mistni,
         false},
        {"deleted on the server at the local change", 5, o(10), o(5), o(10), nic, Takce_zaznamu::smazat_mistni, false},
        {"changed here after the server's deletion", 5, o(8), o(5), o(10), nic, Takce_zaznamu::nahrat, false},
        {"deleted on both sides, server later", 5, o(12), o(5), nic, o(10), Takce_zaznamu::zahodit_log, false},
        {"deleted on both sides, here later", 5, o(8), o(5), nic, o(10), Takce_zaznamu::nic, false},
        {"deleted on the server, never here", 5, o(6), o(5), nic, nic, Takce_zaznamu::nic, false},
        {"server change later than its deletion", 12, o(8), nic, o(10), nic, Takce_zaznamu::nic, false},
    };
    for (const auto& p : pripady) {
        const Trozhodnuti_zaznamu r = Rozhodnout_zaznam({t(p.S), p.D, p.Y, p.Lt, p.Gt});
        EXPECT_STREQ(nazev(r.akce), nazev(p.akce)) << p.pripad;
        EXPECT_EQ(r.znamy, p.znamy) << p.pripad;
    }
}

// Settings follow the same tie rule. No server time, or an earlier one, uploads; a later one
// downloads. On equal times, a missing or earlier Y downloads and an equal or later Y does
// nothing.
TEST(Rozhodnuti, SettingsRule) {
    const struct {
        std::optional<TDatum> S, Y;
        int L;
        Takce_nastaveni akce;
    } pripady[] = {
        {nic, nic, 10, Takce_nastaveni::nahrat},      {o(20), nic, 10, Takce_nastaveni::stahnout},
        {o(5), nic, 10, Takce_nastaveni::nahrat},     {o(10), nic, 10, Takce_nastaveni::stahnout},
        {o(10), o(9), 10, Takce_nastaveni::stahnout}, {o(10), o(10), 10, Takce_nastaveni::nic},
        {o(10), o(11), 10, Takce_nastaveni::nic},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Rozhodnout_nastaveni(p.S, p.Y, t(p.L)), p.akce);
}

// A picture downloads when T is newer than the local file, or than znacka when there is no file.
// It uploads when the file is newer or T is missing. With smazat, a T after the file deletes it
// locally, and with nothing here it does nothing. Equal times do nothing.
TEST(Rozhodnuti, PictureRule) {
    const struct {
        const char* pripad;
        std::optional<TDatum> T;
        bool smazat;
        std::optional<TDatum> soubor, znacka;
        Takce_obrazku akce;
    } pripady[] = {
        {"no server picture, local one", nic, false, o(5), nic, Takce_obrazku::nahrat},
        {"no picture anywhere", nic, false, nic, o(5), Takce_obrazku::nic},
        {"only on the server", o(5), false, nic, nic, Takce_obrazku::stahnout},
        {"removed on the server, none here", o(5), true, nic, nic, Takce_obrazku::nic},
        {"server newer", o(10), false, o(5), nic, Takce_obrazku::stahnout},
        {"removed on the server after the local one", o(10), true, o(5), nic, Takce_obrazku::smazat_mistni},
        {"local newer", o(5), false, o(10), nic, Takce_obrazku::nahrat},
        {"the same picture", o(5), false, o(5), nic, Takce_obrazku::nic},
        {"removed here after the server's", o(5), false, nic, o(10), Takce_obrazku::nic},
        {"removed here before the server's", o(10), false, nic, o(5), Takce_obrazku::stahnout},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Rozhodnout_obrazek(p.T, p.smazat, p.soubor, p.znacka), p.akce) << p.pripad;
}
