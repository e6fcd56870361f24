#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace kal {

// Runs prace(i) for every i from 0 to pocet - 1 on the calling thread and up to as many more threads as the
// machine has cores, and hands each result to prevzit(i, result) on the calling thread, strictly in the order of
// i. The calling thread takes results as soon as they are ready and makes results itself while it waits, so the
// work done in order overlaps the work done in parallel. For work that needs nothing but its own input, such as
// reading and parsing thousands of document files: `prace` must not touch anything another call or `prevzit`
// touches. The threads share only the counter of the next index and a ready flag per result, and end before this
// returns: no locks. An exception thrown by prace or prevzit is thrown again here, after all threads have ended;
// results after it are not taken.
// The number of threads, the calling one included, that zpracovat_paralelne uses for pocet items. A thread is
// worth starting for a few dozen items at least; more than eight gain nothing on the files it is used for.
inline std::size_t pocet_vlaken(std::size_t pocet) {
    constexpr std::size_t kNaVlakno = 32;
    const std::size_t jader = std::max(1U, std::thread::hardware_concurrency());
    return std::min({jader, std::size_t{8}, pocet / kNaVlakno + 1});
}

template <typename F, typename P> void zpracovat_paralelne(std::size_t pocet, F prace, P prevzit) {
    using R = std::invoke_result_t<F&, std::size_t>;
    // The flag and the error first, so that checking a result touches one cache line, and a line of its own per
    // result, so that a thread making the next one does not take the line from the thread taking this one.
    struct alignas(64) Vysledek {
        std::atomic<bool> hotovo{false};
        std::exception_ptr chyba;
        std::optional<R> hodnota;
    };
    const auto vysledky = std::make_unique<Vysledek[]>(pocet);
    std::atomic<std::size_t> dalsi{0};
    // Makes the next result nobody has taken yet; false when there is none left.
    const auto udelat_dalsi = [&] {
        const std::size_t i = dalsi.fetch_add(1, std::memory_order_relaxed);
        if (i >= pocet)
            return false;
        Vysledek& v = vysledky[i];
        try {
            v.hodnota.emplace(prace(i));
        } catch (...) {
            v.chyba = std::current_exception();
        }
        v.hotovo.store(true, std::memory_order_release);
        v.hotovo.notify_one();
        return true;
    };
    const std::size_t pomocniku = pocet_vlaken(pocet) - 1;
    std::exception_ptr chyba;
    {
        std::vector<std::jthread> vlakna;
        vlakna.reserve(pomocniku);
        for (std::size_t v = 0; v < pomocniku; ++v)
            vlakna.emplace_back([&udelat_dalsi] {
                while (udelat_dalsi()) {
                }
            });
        for (std::size_t i = 0; i < pocet && !chyba; ++i) {
            Vysledek& v = vysledky[i];
            while (!v.hotovo.load(std::memory_order_acquire)) {
                if (!udelat_dalsi())
                    v.hotovo.wait(false, std::memory_order_acquire);
            }
            try {
                if (v.chyba)
                    std::rethrow_exception(v.chyba);
                prevzit(i, std::move(*v.hodnota));
                v.hodnota.reset();
            } catch (...) {
                chyba = std::current_exception();
                dalsi.store(pocet, std::memory_order_relaxed);
            }
        }
    }
    if (chyba)
        std::rethrow_exception(chyba);
}

// The same, keeping every result: all of them, in the order of i, once the last one is made.
template <typename F> auto zpracovat_paralelne(std::size_t pocet, F prace) {
    std::vector<std::invoke_result_t<F&, std::size_t>> vysledky;
    vysledky.reserve(pocet);
    zpracovat_paralelne(pocet, std::move(prace),
                        [&](std::size_t, auto vysledek) { vysledky.push_back(std::move(vysledek)); });
    return vysledky;
}

} // namespace kal
