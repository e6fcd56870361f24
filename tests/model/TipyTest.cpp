#include "model/Tipy.h"

#include <gtest/gtest.h>

#include <set>

using namespace kal;

namespace {

Ttip tip(Tstranky stranky) {
    Ttip t;
    t.stranky = stranky;
    return t;
}

const Tstranky kFaktura = stranka_bit(Tstranka::invoice);
const Tstranky kPartneri = stranka_bit(Tstranka::partners);

} // namespace

TEST(Tipy, EachTipOfAPageOnceBeforeAnyRepeats) {
    std::vector<Ttip> tipy = {tip(kFaktura), tip(kPartneri), tip(kFaktura), tip(kFaktura | kPartneri)};
    // Always the last candidate, so the order is fixed and a repeat would show.
    const TVyber_tipu vyber([](int n) { return n - 1; });
    std::set<int> prvni_kolo;
    int posledni = vyber.pro_novou_stranku(tipy, Tstranka::invoice);
    prvni_kolo.insert(posledni);
    for (int i = 0; i < 2; ++i)
        prvni_kolo.insert(posledni = vyber.dalsi(tipy, Tstranka::invoice));
    EXPECT_EQ(prvni_kolo, (std::set<int>{0, 2, 3}));
    // The next cycle starts without the tip shown last.
    const int dalsi = vyber.dalsi(tipy, Tstranka::invoice);
    EXPECT_NE(dalsi, posledni);
    EXPECT_NE(dalsi, -1);
    EXPECT_FALSE(tipy[1].zobrazen); // another page's tip is untouched
}

TEST(Tipy, RandomCyclesNeverRepeatWithinACycle) {
    std::vector<Ttip> tipy = {tip(kFaktura), tip(kFaktura), tip(kFaktura)};
    const TVyber_tipu vyber;
    for (int kolo = 0; kolo < 20; ++kolo) {
        std::vector<Ttip> t = tipy;
        std::set<int> videne;
        videne.insert(vyber.pro_novou_stranku(t, Tstranka::invoice));
        videne.insert(vyber.dalsi(t, Tstranka::invoice));
        videne.insert(vyber.dalsi(t, Tstranka::invoice));
        EXPECT_EQ(videne, (std::set<int>{0, 1, 2}));
    }
}

TEST(Tipy, PagesWithoutTipsAndASingleTip) {
    std::vector<Ttip> tipy = {tip(kFaktura), tip(0)};
    const TVyber_tipu vyber;
    EXPECT_EQ(vyber.pro_novou_stranku(tipy, Tstranka::settings), -1);
    EXPECT_EQ(vyber.pro_novou_stranku(tipy, Tstranka::invoice), 0);
    // The only tip of the page was just shown: nothing new, the panel keeps it.
    EXPECT_EQ(vyber.dalsi(tipy, Tstranka::invoice), -1);
    // Switching the page back starts afresh.
    EXPECT_EQ(vyber.pro_novou_stranku(tipy, Tstranka::invoice), 0);
}
