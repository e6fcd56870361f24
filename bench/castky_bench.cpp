// Totals of many stored documents, the work behind the document lists, partner debts and synchronisation.
// Compare "Totals" with "BaselineSumOfPrices": the per-line overhead of exact VAT arithmetic.

#include "GeneratorDat.h"

#include "model/CastkyDokladu.h"
#include "model/Cislovani.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDokladu = 100000;
constexpr int kPolozek = 10;

const std::vector<kal::Pfaktura>& doklady() {
    static const std::vector<kal::Pfaktura> d = kal::bench::TGenerator_dat().faktury(kDokladu, kPolozek);
    return d;
}

void pridat_citace(benchmark::State& state) {
    using C = benchmark::Counter;
    state.counters["per_line"] = C(double(kDokladu) * kPolozek, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["per_document"] = C(kDokladu, C::kIsIterationInvariantRate | C::kInvert);
}

// The totals the detail panel shows: per-rate summary, VAT and rounding of every document.
void Totals(benchmark::State& state) {
    const auto& d = doklady();
    for (auto _ : state) {
        kal::Money soucet;
        for (const auto& f : d)
            soucet += kal::Castky_dokladu(*f).cena;
        benchmark::DoNotOptimize(soucet);
    }
    pridat_citace(state);
}
BENCHMARK(Totals)->Unit(benchmark::kMillisecond);

// The list total (Cena_dokladu) of every document.
void ListTotals(benchmark::State& state) {
    const auto& d = doklady();
    for (auto _ : state) {
        kal::Money soucet;
        for (const auto& f : d)
            soucet += kal::Cena_dokladu(*f);
        benchmark::DoNotOptimize(soucet);
    }
    pridat_citace(state);
}
BENCHMARK(ListTotals)->Unit(benchmark::kMillisecond);

// Only reads the same lines' unit prices: the cost of walking the data.
void BaselineSumOfPrices(benchmark::State& state) {
    const auto& d = doklady();
    for (auto _ : state) {
        std::int64_t soucet = 0;
        for (const auto& f : d)
            for (const auto& p : f->polozky)
                soucet += p.cena.raw();
        benchmark::DoNotOptimize(soucet);
    }
    pridat_citace(state);
}
BENCHMARK(BaselineSumOfPrices)->Unit(benchmark::kMillisecond);

// Proposing a number scans every stored document of the company: 100,000 invoices here.
void NewNumberInLargeCompany(benchmark::State& state) {
    static kal::Tkontext kontext;
    if (kontext.faktury.empty())
        kal::bench::TGenerator_dat().firma_v_kontextu(kontext, 500, kDokladu, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kal::Nove_cislo(kontext, kal::Ttyp_dokladu::bezna, kal::Tsmer::odchozi, QDate(2026, 1, 1)));
}
BENCHMARK(NewNumberInLargeCompany)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
