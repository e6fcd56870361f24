#include "platform/Paralelne.h"

#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kal;

TEST(Paralelne, ResultsComeInTheOrderOfTheirIndexWhateverThreadMadeThem) {
    for (const std::size_t pocet : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{5000}}) {
        const auto vysledky = zpracovat_paralelne(pocet, [](std::size_t i) { return QString::number(i * i); });
        ASSERT_EQ(vysledky.size(), pocet);
        for (std::size_t i = 0; i < pocet; ++i) {
            ASSERT_TRUE(vysledky[i]);
            EXPECT_EQ(*vysledky[i], QString::number(i * i));
        }
    }
}

TEST(Paralelne, AnExceptionIsThrownAgainAfterEveryThreadEnded) {
    EXPECT_THROW(zpracovat_paralelne(10000,
                                     [](std::size_t i) {
                                         if (i == 77)
                                             throw std::runtime_error("vadny soubor");
                                         return i;
                                     }),
                 std::runtime_error);
}
