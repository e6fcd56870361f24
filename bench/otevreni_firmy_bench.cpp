// Opening a large company: 20 000 invoices of 10 items, 5 000 cash receipts and 2 000 partners, against a
// baseline that only parses the same files with pugixml, on as many threads as the opening reads them ("threads"
// below). Compare the wall times ("Time"), or read "ratio" of pomer_k_parsovani, which times the two in turn. Run
// each benchmark on its own (--benchmark_filter=...) to see its own peak memory; the peak is the process's
// high-water mark.

#include "GeneratorFirmy.h"
#include "ParsovaniSouboru.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Paralelne.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace kal;

namespace {

class Tichy_uzivatel final : public Uzivatel {
public:
    QString vybrat_soubor(const QString&, const QString&) override { return {}; }
    QString vybrat_slozku(const QString&, const QString&) override { return {}; }

protected:
    int zobrazit(const QString&, const QString& text, Typ, const QStringList&, int vychozi) override {
        qWarning("%s", qPrintable(text));
        return vychozi;
    }
};

double spicka_pameti_MB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024;
}

// Every file the opening reads, parsed and thrown away on as many threads as the opening reads them.
bench::Vysledek_parsovani parsovat_vse(const QString& slozka) {
    const auto v = bench::parsovat_soubory(QFile::encodeName(slozka).toStdString());
    benchmark::DoNotOptimize(v.chybnych);
    return v;
}

void jen_parsovat(benchmark::State& state) {
    const QString& slozka = bench::slozka_vygenerovane_firmy();
    bench::Vysledek_parsovani v;
    for (auto _ : state)
        v = parsovat_vse(slozka);
    state.counters["files"] = static_cast<double>(v.souboru);
    state.counters["threads"] = static_cast<double>(v.vlaken);
    state.counters["peak_RSS_MB"] = spicka_pameti_MB();
}

struct Otevrena_firma {
    explicit Otevrena_firma(const QString& slozka) { kontext.slozka_dat = slozka; }
    Tkontext kontext;
    Tichy_uzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy firma{kontext, uzivatel, partneri, &doklady};
};

// The firm list as at start-up, then the company with its partners, invoices and cash receipts.
std::unique_ptr<Otevrena_firma> otevrit(const QString& slozka, benchmark::State& state) {
    auto o = std::make_unique<Otevrena_firma>(slozka);
    Tchyby_souboru chyby;
    o->partneri.Nacist_firmy(chyby);
    const auto chyby_firmy = o->firma.Nacist_moji_firmu(bench::kIDFirmy);
    if (!chyby.empty() || !chyby_firmy.empty())
        state.SkipWithError("files failed to load");
    return o;
}

// Freeing the company again is left out of the time, as the baseline keeps nothing to free.
void otevrit_firmu(benchmark::State& state) {
    const QString& slozka = bench::slozka_vygenerovane_firmy();
    std::size_t faktur = 0;
    for (auto _ : state) {
        auto o = otevrit(slozka, state);
        faktur = o->kontext.faktury.size();
        benchmark::DoNotOptimize(o->kontext.pokladni_doklady.size());
        state.PauseTiming();
        o.reset();
        state.ResumeTiming();
    }
    state.counters["invoices"] = static_cast<double>(faktur);
    state.counters["threads"] = static_cast<double>(pocet_vlaken(faktur));
    state.counters["peak_RSS_MB"] = spicka_pameti_MB();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The two above in turn, each pair timed back to back, so that a machine whose speed drifts (shared, throttled)
// moves both alike: "ratio" is the median of the pairs' ratios of wall time, opening to parsing.
void pomer_k_parsovani(benchmark::State& state) {
    using hodiny = std::chrono::steady_clock;
    const QString& slozka = bench::slozka_vygenerovane_firmy();
    std::vector<double> parsovani, otevreni, pomery;
    for (auto _ : state) {
        const auto t0 = hodiny::now();
        parsovat_vse(slozka);
        const auto t1 = hodiny::now();
        auto o = otevrit(slozka, state);
        const auto t2 = hodiny::now();
        state.PauseTiming();
        o.reset();
        state.ResumeTiming();
        parsovani.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        otevreni.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        pomery.push_back(otevreni.back() / parsovani.back());
    }
    state.counters["parse_ms"] = median(parsovani);
    state.counters["open_ms"] = median(otevreni);
    state.counters["ratio"] = median(pomery);
}

// The pending-changes pass over the open company when nothing has changed: it only tells each invoice from its
// snapshot, as every saving of changes does. "changed" counts the invoices it would write (0 expected).
void rozpoznat_zmenene(benchmark::State& state) {
    auto o = otevrit(bench::slozka_vygenerovane_firmy(), state);
    std::size_t zmenenych = 0;
    for (auto _ : state) {
        zmenenych = static_cast<std::size_t>(
            std::count_if(o->kontext.faktury.begin(), o->kontext.faktury.end(), [&](const Pfaktura& f) {
                return faktura_zmenena(*f, o->kontext.zaloha_faktury(f->smer, f->cislo));
            }));
        benchmark::DoNotOptimize(zmenenych);
    }
    state.counters["invoices"] = static_cast<double>(o->kontext.faktury.size());
    state.counters["changed"] = static_cast<double>(zmenenych);
}

} // namespace

BENCHMARK(jen_parsovat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(otevrit_firmu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pomer_k_parsovani)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(rozpoznat_zmenene)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
