#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace kal {

// Runs prace(i) for every i from 0 to pocet - 1 on the calling thread and up to as many more threads as the
// machine has cores, and gives the results in the order of i. For work that needs nothing but its own input,
// such as reading and parsing thousands of document files: `prace` must not touch anything another call
// touches. The threads share only the counter of the next index and end before this returns, so the results
// need no locks. An exception thrown by prace is thrown again here, after all threads have ended.
template <typename F> auto zpracovat_paralelne(std::size_t pocet, F prace) {
    using R = std::invoke_result_t<F&, std::size_t>;
    std::vector<std::optional<R>> vysledky(pocet);
    std::atomic<std::size_t> dalsi{0};
    const auto pracovat = [&](std::exception_ptr& chyba) {
        try {
            for (std::size_t i; (i = dalsi.fetch_add(1, std::memory_order_relaxed)) < pocet;)
                vysledky[i].emplace(prace(i));
        } catch (...) {
            chyba = std::current_exception();
            dalsi.store(pocet, std::memory_order_relaxed);
        }
    };
    // A thread is worth starting for a few dozen items at least.
    constexpr std::size_t kNaVlakno = 32;
    const std::size_t jader = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t vlaken = std::min({jader, std::size_t{8}, pocet / kNaVlakno + 1});
    std::vector<std::exception_ptr> chyby(vlaken);
    {
        std::vector<std::jthread> pomocnici;
        pomocnici.reserve(vlaken - 1);
        for (std::size_t v = 1; v < vlaken; ++v)
            pomocnici.emplace_back([&pracovat, &chyby, v] { pracovat(chyby[v]); });
        pracovat(chyby[0]);
    }
    for (const auto& chyba : chyby) {
        if (chyba)
            std::rethrow_exception(chyba);
    }
    return vysledky;
}

} // namespace kal
