// The synchronisation of a company of 20 000 invoices: the check of a server that holds them all unchanged (every
// entry is looked up and decided, nothing moves), the invoices of an upload written as the service's JSON text, and
// a download's invoice records read back.

#include "GeneratorDat.h"

#include "model/Uzivatel.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "sync/Dokumenty.h"
#include "sync/KontrolaSynchronizace.h"
#include "sync/Zaznamy.h"

#include <benchmark/benchmark.h>

using namespace kal;

namespace {

constexpr int kFaktur = 20000;

// Answers like the silent user in the list benchmark: no file, no folder and the default choice to
// every question.
class Nikdo final : public Uzivatel {
public:
    QString vybrat_soubor(const QString&, const QString&) override { return {}; }
    QString vybrat_slozku(const QString&, const QString&) override { return {}; }

protected:
    int zobrazit(const QString&, const QString&, Typ, const QStringList&, int vychozi) override { return vychozi; }
};

// partneri and slozka take references to kontext and uzivatel, so those must stay declared above
// them.
struct Firma {
    Tkontext kontext;
    Nikdo uzivatel;
    Tpartneri_firem partneri{kontext, uzivatel};
    Tslozka_firmy slozka{kontext, uzivatel, partneri};
    Tjson kontrola = Tjson::object();
    Tjson faktury = Tjson::array();

    Firma() {
        bench::TGenerator_dat g;
        g.firma_v_kontextu(kontext, 2000, kFaktur, 5);
        Tjson zaznamy = Tjson::array();
        for (const auto& f : kontext.faktury) {
            // Every invoice gets the same time, and its check entry gives that time both as its
            // date and as its sync date, with no deletion. The check after kontrola_beze_zmen
            // confirms nothing is left to upload or download.
            f->datum = 46000.5;
            const std::string cas = json::cas(f->datum);
            zaznamy.push_back({{"smer", "customer"},
                               {"cislo", json::text(f->cislo)},
                               {"datum", cas},
                               {"datum_synchronizace", cas},
                               {"smazana", nullptr}});
            // The service's record of each invoice, read back by cteni_faktur.
            faktury.push_back(zaznamy::faktura(*f));
        }
        kontrola["faktury"] = std::move(zaznamy);
    }
};

Firma& firma() {
    static Firma f;
    return f;
}

void kontrola_beze_zmen(benchmark::State& state) {
    Firma& f = firma();
    // Built once outside the loop. stav also outlives the iterations, so the final check sees what
    // the last run left.
    Tkontrola_synchronizace k(f.kontext, f.uzivatel, f.slozka);
    Tstav_synchronizace stav;
    for (auto _ : state) {
        k.Zpracovat(f.kontrola, stav);
        benchmark::DoNotOptimize(stav.nahrat_faktury.size());
    }
    if (!stav.nahrat_faktury.empty() || !stav.stahnout_faktury.empty())
        state.SkipWithError("the check should have nothing to do");
}
BENCHMARK(kontrola_beze_zmen)->Unit(benchmark::kMillisecond);

void nahrani_faktur(benchmark::State& state) {
    Firma& f = firma();
    for (auto _ : state) {
        // A fresh state each iteration, with all 20 000 invoices marked for upload.
        Tstav_synchronizace stav;
        stav.nahrat_faktury = f.kontext.faktury;
        const QByteArray text = json::text_nahrani(dokumenty::Nahrani(f.kontext, stav));
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(nahrani_faktur)->Unit(benchmark::kMillisecond);

void cteni_faktur(benchmark::State& state) {
    Firma& f = firma();
    for (auto _ : state) {
        // Each iteration reads all 20 000 records.
        for (const Tjson& j : f.faktury)
            benchmark::DoNotOptimize(zaznamy::precist_fakturu(j, f.kontext).faktura.get());
    }
}
BENCHMARK(cteni_faktur)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
