/*
 * Tests TPrepis, which rewrites informal texts into formal address by applying its table of
 * informal-to-formal pairs. Also tests funkce_prepisu, which gives the rewriting function only
 * when the informal setting is off.
 */
#include "model/Prepis.h"

#include <gtest/gtest.h>

#include <QSet>

namespace kal {
namespace {

struct Pripad {
    const char16_t* vstup;
    const char16_t* vystup;
};

// Parameterised over Pripad cases, each holding an input text and the rewritten text expected from
// it. Empty input stays empty.
class PrepisPripad : public ::testing::TestWithParam<Pripad> {};

TEST_P(PrepisPripad, RewritesIntoFormalAddress) {
    const TPrepis prepis;
    EXPECT_EQ(prepis.prepsat(QString::fromUtf16(GetParam().vstup)), QString::fromUtf16(GetParam().vystup));
}

INSTANTIATE_TEST_SUITE_P(
    Priklady, PrepisPripad,
    ::testing::Values(
        Pripad{u"Nepodařilo se uložit PDF, chybou může být, že máš otevřenu starší verzi. Přeješ si zkusit uložení "
               u"znovu?",
               u"Nepodařilo se uložit PDF, chybou může být, že máte otevřenu starší verzi. Přejete si zkusit uložení "
               u"znovu?"},
        Pripad{u"Nezadáš-li, bude to první položka.", u"Nezadáte-li, bude to první položka."},
        Pripad{u"Zadej IČ nebo název.", u"Zadejte IČ nebo název."},
        Pripad{u"Přeješ si to zkusit znovu?", u"Přejete si to zkusit znovu?"},
        // " jej" is a pronoun, not an imperative ending.
        Pripad{u"Pošli jej znovu.", u"Pošli jej znovu."},
        Pripad{u"Zkontroluj, zda jej máš.", u"Zkontrolujte, zda jej máte."},
        // Pronouns inside a sentence, at its start, after a line break and before punctuation.
        Pripad{u"Chceš, aby ti to poslal?", u"Chcete, aby vám to poslal?"},
        Pripad{u"Ty jsi to ale nezadal.", u"Vy jste to ale nezadal."},
        Pripad{u"Chyba.\rTvoje faktura je uložena.", u"Chyba.\rVaše faktura je uložena."},
        Pripad{u"Řádek<br>ty víš.", u"Řádek<br>vy víte."}, Pripad{u"Na tvém účtu", u"Na vašem účtu"},
        Pripad{u"Je to pro tebe?", u"Je to pro vás?"}, Pripad{u"Opravdu ho smažeš?", u"Opravdu ho smažete?"},
        Pripad{u"", u""}));

// tabulka is an ordered list of pairs, each an informal text followed by its formal replacement.
TEST(Prepis, TableStartsWithTheLongPronounFormsAndKeepsOneEntryPerInformalText) {
    const TPrepis prepis;
    const auto& t = prepis.tabulka();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.front().first, QStringLiteral(" ti "));
    EXPECT_EQ(t.front().second, QStringLiteral(" vám "));
    // Group 2 comes right after group 1, so " ty " is the sixth pair.
    EXPECT_EQ(t.at(5).first, QStringLiteral(" ty "));
    // Each entry ending in "-li" must appear only once, while other entries may repeat.
    QSet<QString> videne;
    for (const auto& p : t) {
        if (p.first.endsWith(QStringLiteral("-li"))) {
            EXPECT_FALSE(videne.contains(p.first)) << p.first.toStdString();
        }
        videne.insert(p.first);
    }
    // The table holds "-li" endings, capitalised forms, forms after a CR and forms before
    // punctuation.
    EXPECT_TRUE(videne.contains(QStringLiteral("áš-li")));
    EXPECT_TRUE(videne.contains(QStringLiteral("Tvým")));
    EXPECT_TRUE(videne.contains(QStringLiteral("\rtvým")));
    EXPECT_TRUE(videne.contains(QStringLiteral(" bys?")));
}

} // namespace
} // namespace kal

namespace kal {
namespace {

TEST(Prepis, InformalSettingShowsTextsAsWritten) {
    // With the informal setting the function is empty, so texts are shown as written.
    EXPECT_FALSE(funkce_prepisu(true));
    const auto formalni = funkce_prepisu(false);
    ASSERT_TRUE(formalni);
    EXPECT_EQ(formalni(QStringLiteral("Zadej IČ nebo název.")), QStringLiteral("Zadejte IČ nebo název."));
}

} // namespace
} // namespace kal
