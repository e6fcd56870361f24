/*
 * Checks zpracovat_paralelne, which runs a function over the indices 0 to count-1 and returns the
 * results ordered by index. With a third argument, each result is handed to a taker as (index,
 * value) on the calling thread in index order. An exception thrown by either function reaches the
 * caller.
 */
#include "platform/Paralelne.h"

#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace kal;

TEST(Paralelne, ResultsComeInTheOrderOfTheirIndexWhateverThreadMadeThem) {
    // Zero and one cover the empty and single-item cases, and 5000 gives many items in a single
    // call.
    for (const std::size_t pocet : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{5000}}) {
        const auto vysledky = zpracovat_paralelne(pocet, [](std::size_t i) { return QString::number(i * i); });
        ASSERT_EQ(vysledky.size(), pocet);
        for (std::size_t i = 0; i < pocet; ++i) {
            EXPECT_EQ(vysledky[i], QString::number(i * i));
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

TEST(Paralelne, ResultsAreHandedOverOnTheCallingThreadInOrderAndAFailingTakerStopsTheRest) {
    std::vector<std::size_t> prevzate;
    const auto vlakno = std::this_thread::get_id();
    bool na_volajicim = true;
    zpracovat_paralelne(
        3000, [](std::size_t i) { return i * 3; },
        [&](std::size_t i, std::size_t hodnota) {
            // This stays true only if every hand-over ran on the thread that made the call.
            na_volajicim = na_volajicim && std::this_thread::get_id() == vlakno;
            EXPECT_EQ(hodnota, i * 3);
            prevzate.push_back(i);
        });
    EXPECT_TRUE(na_volajicim);
    ASSERT_EQ(prevzate.size(), 3000u);
    for (std::size_t i = 0; i < prevzate.size(); ++i)
        ASSERT_EQ(prevzate[i], i);

    prevzate.clear();
    EXPECT_THROW(zpracovat_paralelne(
                     3000, [](std::size_t i) { return i; },
                     [&](std::size_t i, std::size_t) {
                         if (i == 10)
                             throw std::runtime_error("plny disk");
                         prevzate.push_back(i);
                     }),
                 std::runtime_error);
    // The taker throws at index 10 after taking 0 to 9, so exactly 10 entries show that no later
    // result was handed over.
    EXPECT_EQ(prevzate.size(), 10u);
}
