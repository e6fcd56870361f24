/*
 * Checks that the tip panel goes through the current page's tips without repeats and follows page
 * changes, and that its link moves to the next tip. It also checks that the program logo loads at
 * 74 pixels.
 */
#include "dialogs/PanelTipu.h"
#include "dialogs/Logo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <set>

namespace kal {
namespace {

Ttip tip(const char16_t* text, Tstranky stranky) {
    Ttip t;
    t.text = QString::fromUtf16(text);
    t.stranky = stranky;
    return t;
}

TEST(PanelTipu, ShowsEachTipOfThePageOnceAndChangesWithThePage) {
    const Tstranky faktura = stranka_bit(Tstranka::invoice);
    const Tstranky partneri = stranka_bit(Tstranka::partners);
    std::vector<Ttip> tipy = {tip(u"A", faktura), tip(u"B", faktura), tip(u"C", faktura), tip(u"P", partneri)};
    TPanel_tipu panel;
    panel.nastavit_tipy(&tipy);
    // The initial text plus two loads yield each of the three invoice tips exactly once.
    std::set<QString> videne = {panel.text()};
    panel.Nacist_tip();
    videne.insert(panel.text());
    panel.Nacist_tip();
    videne.insert(panel.text());
    EXPECT_EQ(videne, (std::set<QString>{u"A"_qs, u"B"_qs, u"C"_qs}));

    panel.zmenit_stranku(Tstranka::partners);
    EXPECT_EQ(panel.text(), u"P"_qs);
    // The page's only tip: the text stays.
    panel.Nacist_tip();
    EXPECT_EQ(panel.text(), u"P"_qs);
    // A page without tips keeps the last text.
    panel.zmenit_stranku(Tstranka::settings);
    EXPECT_EQ(panel.text(), u"P"_qs);
}

TEST(PanelTipu, TheLinkPicksTheNextTip) {
    // With the low five bits set in the page mask, both tips belong to several pages.
    std::vector<Ttip> tipy = {tip(u"A", 0b11111), tip(u"B", 0b11111)};
    // The injected chooser always returns 0, so A comes first; the link still moves on to B rather
    // than repeating A.
    TPanel_tipu panel(nullptr, TVyber_tipu([](int) { return 0; }));
    panel.nastavit_tipy(&tipy);
    EXPECT_EQ(panel.text(), u"A"_qs);
    Q_EMIT panel.odkaz()->linkActivated(u"dalsi"_qs);
    EXPECT_EQ(panel.text(), u"B"_qs);
}

TEST(Logo, LoadsTheProgramLogoAt74Pixels) {
    QLabel obrazek;
    Nacist_logo_Kalamarniku(&obrazek);
    ASSERT_FALSE(obrazek.pixmap().isNull());
    // The label takes the 74 by 74 size of the loaded logo.
    EXPECT_EQ(obrazek.size(), QSize(74, 74));
}

} // namespace
} // namespace kal
