// A filter change on a document list of 20 000 documents, totals line included, against a bare loop that
// evaluates the same conditions on the same column texts and adds up the same sums. "ratio" of pomer_k_smycce is
// the median of paired ratios. Also: opening a company of 20 000 invoices with its three grids built, against
// opening it alone ("ratio" of pomer_otevreni_s_tabulkami).

#include "GeneratorDat.h"
#include "GeneratorFirmy.h"

#include "model/CastkyDokladu.h"
#include "model/Uzivatel.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "workflow/ModelDokladu.h"
#include "workflow/ModelPartneru.h"
#include "workflow/SeznamDokladu.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

using namespace kal;

namespace {

// Row count for the generated company and the "rows" counter that zmena_filtru reports.
constexpr int kDokladu = 20000;

// Ten years of documents of every type, a third paid, one in twenty in euros.
const Tkontext& kontext() {
    // Built once, on the first call, and shared by every benchmark in the process. The first call
    // comes from data() before any timed loop, so generating the invoices is never timed.
    static Tkontext k = [] {
        Tkontext k;
        bench::TGenerator_dat g;
        g.firma_v_kontextu(k, 2000, kDokladu, 10);
        auto czk = std::make_shared<Tmena>();
        czk->kod = QStringLiteral("CZK");
        auto eur = std::make_shared<Tmena>();
        eur->kod = QStringLiteral("EUR");
        eur->kurz = *Money::zTextu(u"25,125");
        // Each invoice takes its type from i % 8, so four in eight are bezna and each other type
        // is one in eight; for example i = 13 gives 13 % 8 = 5, which is zalohova.
        const Ttyp_dokladu typy[] = {Ttyp_dokladu::bezna,  Ttyp_dokladu::bezna,         Ttyp_dokladu::bezna,
                                     Ttyp_dokladu::bezna,  Ttyp_dokladu::proforma,      Ttyp_dokladu::zalohova,
                                     Ttyp_dokladu::storno, Ttyp_dokladu::opravny_doklad};
        int i = 0;
        for (Pfaktura& f : k.faktury) {
            // Issue dates cycle through 3650 days from 2016-01-01, so invoice 3650 is issued on
            // the first day again. Each due date is 14 days after its issue date.
            const QDate den = QDate(2016, 1, 1).addDays(i % 3650);
            f->typ = typy[i % 8];
            f->datum_vystaveni = zDatumu(den);
            f->datum_splatnosti = zDatumu(den.addDays(14));
            // Every twentieth invoice (i = 0, 20, 40, …) points to the one euro object and the
            // rest point to the one CZK object. The bare rows later keep raw pointers to these,
            // which stay valid because the context is static.
            f->mena = i % 20 == 0 ? eur : czk;
            // Invoices with i % 3 == 0 are paid in full ten days after issue. The date is stored
            // as a "yyyyMMdd" text, which is the form the bare loop compares.
            if (i % 3 == 0) {
                f->zaplacena = den.addDays(10).toString(QStringLiteral("yyyyMMdd"));
                f->zaplacena_castka = Cena_dokladu(*f);
            }
            // One invoice in seven gets the description that the "střechy" filter below matches.
            f->popis = i % 7 == 0 ? QStringLiteral("Oprava střechy") : QStringLiteral("Dodávka zboží a služeb");
            ++i;
        }
        return k;
    }();
    return k;
}

// The filter changes of a user at work: typing a number, price bounds, type boxes, back to all.
std::vector<Tfiltr_dokladu> zmeny_filtru() {
    // This is the "all" filter: the lower bounds of the three date ranges move to 2016-01-01, the
    // first generated issue date.
    Tfiltr_dokladu vse = Tfiltr_dokladu::vychozi(QDate(2026, 6, 1));
    vse.vystaveno_od = QDate(2016, 1, 1);
    vse.splatnost_od = QDate(2016, 1, 1);
    vse.zaplaceno_od = QDate(2016, 1, 1);
    std::vector<Tfiltr_dokladu> v{vse};
    Tfiltr_dokladu f = vse;
    // A number search alone, on top of the "all" filter.
    f.cislo = QStringLiteral("26010112");
    v.push_back(f);
    f = vse;
    f.cena_od = Money::fromUnits(100000);
    f.cena_do = Money::fromUnits(400000);
    v.push_back(f);
    // f is not reset here, so this filter keeps the price bounds of the previous one and adds the
    // type boxes.
    f.typy = bit_typu(Ttyp_dokladu::bezna) | bit_typu(Ttyp_dokladu::zalohova);
    v.push_back(f);
    f = vse;
    // A description search combined with unpaid only, starting again from the "all" filter.
    f.popis = QStringLiteral("střechy");
    f.zaplaceni = Tstav_zaplaceni::jen_nezaplacene;
    v.push_back(f);
    return v;
}

// What a plain loop over the grid's texts does for the same filter: the text conditions on the texts, dates as
// "yyyymmdd" texts, the paid text, the type word, the price, and the same converted sums.
struct Holy_radek {
    // The grid's column texts, as Radek_dokladu produced them, are the only inputs of the
    // conditions.
    QString cislo, popis, partner, vystaveno, splatnost, zaplaceno, typ;
    Money cena, zaplacena;
    // Borrowed from the row's shared currency object and used only to convert the sums.
    const Tmena* mena;
};

// The filter's dates become "yyyyMMdd" texts once per call. Fixed-width digit texts sort the way
// dates do, so plain string comparison works: "20160105" < "20160110".
Tsoucty_dokladu hola_smycka(const std::vector<Holy_radek>& radky, const Tfiltr_dokladu& f) {
    const QString v_od = f.vystaveno_od.toString(QStringLiteral("yyyyMMdd"));
    const QString v_do = f.vystaveno_do.toString(QStringLiteral("yyyyMMdd"));
    const QString s_od = f.splatnost_od.toString(QStringLiteral("yyyyMMdd"));
    const QString s_do = f.splatnost_do.toString(QStringLiteral("yyyyMMdd"));
    const QString z_od = f.zaplaceno_od.toString(QStringLiteral("yyyyMMdd"));
    const QString z_do = f.zaplaceno_do.toString(QStringLiteral("yyyyMMdd"));
    // Collects the type word of each set bit. A row passes only when its type text equals one of
    // these words.
    QStringList typy;
    for (int t = 0; t < kPocetTypuVSeznamu; ++t)
        if (f.typy & bit_typu(static_cast<Ttyp_dokladu>(t)))
            typy << slovo_typu(static_cast<Ttyp_dokladu>(t));
    Tsoucty_dokladu s;
    for (const Holy_radek& r : radky) {
        if (!typy.contains(r.typ))
            continue;
        if (r.vystaveno < v_od || r.vystaveno > v_do || r.splatnost < s_od || r.splatnost > s_do)
            continue;
        // An absent bound filters nothing. A present bound drops rows outside it, and the bounds
        // are inclusive.
        if ((f.cena_od && r.cena < *f.cena_od) || (f.cena_do && r.cena > *f.cena_do))
            continue;
        // "0" means unpaid and "1" counts as paid on any date. Any other text is a payment date,
        // which counts as paid only inside the paid-date range. In the remaining mode a paid row
        // dated outside that range is dropped.
        const bool nezaplaceno = r.zaplaceno == u"0";
        const bool zaplaceno = r.zaplaceno == u"1" || (r.zaplaceno >= z_od && r.zaplaceno <= z_do);
        if (f.zaplaceni == Tstav_zaplaceni::jen_nezaplacene ? !nezaplaceno
            : f.zaplaceni == Tstav_zaplaceni::jen_zaplacene ? !zaplaceno
                                                            : !(nezaplaceno || zaplaceno))
            continue;
        // The number and description searches ignore case; the partner search does not.
        if ((!f.cislo.isEmpty() && !r.cislo.contains(f.cislo, Qt::CaseInsensitive)) ||
            (!f.popis.isEmpty() && !r.popis.contains(f.popis, Qt::CaseInsensitive)) ||
            (!f.partner.isEmpty() && !r.partner.contains(f.partner)))
            continue;
        ++s.pocet;
        // Both sums are converted with the row's currency, as the list's totals line is.
        s.cena += *V_korunach(r.cena, r.mena);
        s.zaplaceno += *V_korunach(r.zaplacena, r.mena);
    }
    return s;
}

// The list and the bare rows are filled from the same Tradek_dokladu rows, so both paths start
// from identical texts.
struct Data {
    Tseznam_dokladu seznam;
    std::vector<Holy_radek> hole;
    std::vector<Tfiltr_dokladu> filtry = zmeny_filtru();
};

Data& data() {
    static Data d = [] {
        Data d;
        std::vector<Tradek_dokladu> radky;
        for (const Pfaktura& f : kontext().faktury)
            radky.push_back(Radek_dokladu(*f));
        d.seznam.nastavit_radky(radky);
        for (const Tradek_dokladu& r : radky)
            d.hole.push_back({r.cislo, r.popis, r.partner, r.vystaveno, r.splatnost, r.zaplaceno, r.typ, r.cena_hodnota,
                              r.zaplacena_hodnota, r.mena.get()});
        return d;
    }();
    return d;
}

// Cycles through the five filters in order, so each iteration changes the filter the list holds.
void zmena_filtru(benchmark::State& state) {
    Data& d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        d.seznam.filtrovat(d.filtry[i++ % d.filtry.size()]);
        // Reading the totals makes each iteration wait for the list's sums as well as its
        // filtering.
        benchmark::DoNotOptimize(d.seznam.soucty().cena);
    }
    state.counters["rows"] = kDokladu;
}

void hola_smycka(benchmark::State& state) {
    Data& d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        const Tsoucty_dokladu s = hola_smycka(d.hole, d.filtry[i++ % d.filtry.size()]);
        benchmark::DoNotOptimize(s.cena);
    }
}

// Takes a copy so sorting leaves the caller's vector alone: {3,1,2} gives 2, {4,1,3,2} gives
// (2+3)/2 = 2.5, and empty gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

using hodiny = std::chrono::steady_clock;
double ms(hodiny::time_point a, hodiny::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Both in turn over every filter change, so a machine whose speed drifts moves both alike. Also checks that
// the two agree.
void pomer_k_smycce(benchmark::State& state) {
    // The timings come from steady_clock around each call, not from the framework's own timer.
    Data& d = data();
    std::vector<double> seznam, smycka, pomery;
    for (auto _ : state) {
        for (const Tfiltr_dokladu& f : d.filtry) {
            const auto t0 = hodiny::now();
            d.seznam.filtrovat(f);
            const auto t1 = hodiny::now();
            const Tsoucty_dokladu s = hola_smycka(d.hole, f);
            const auto t2 = hodiny::now();
            // Only the count and the price sum are compared, not the paid sum.
            if (s.pocet != d.seznam.soucty().pocet || s.cena != d.seznam.soucty().cena)
                state.SkipWithError("the list and the bare loop disagree");
            seznam.push_back(ms(t0, t1));
            smycka.push_back(ms(t1, t2));
            // A ratio is taken for each pair before any median, so a slow moment raises both times
            // of its pair; 6 ms against 2 ms gives 3.
            pomery.push_back(seznam.back() / smycka.back());
        }
    }
    state.counters["list_ms"] = median(seznam);
    state.counters["loop_ms"] = median(smycka);
    state.counters["ratio"] = median(pomery);
}

// Picks no file or folder and gives the default answer to every question, so opening a company
// needs no input.
class Tichy_uzivatel final : public Uzivatel {
public:
    QString vybrat_soubor(const QString&, const QString&) override { return {}; }
    QString vybrat_slozku(const QString&, const QString&) override { return {}; }

protected:
    int zobrazit(const QString&, const QString&, Typ, const QStringList&, int vychozi) override { return vychozi; }
};

struct Otevrena_firma {
    // Members are built in declaration order before this body runs. partneri and firma hold
    // references to kontext, uzivatel and doklady, which is why these are declared first. The body
    // sets the data folder, loads the partner companies and then opens the own company.
    explicit Otevrena_firma(const QString& slozka) {
        kontext.slozka_dat = slozka;
        Tchyby_souboru chyby;
        partneri.Nacist_firmy(chyby);
        firma.Nacist_moji_firmu(bench::kIDFirmy);
    }
    Tkontext kontext;
    Tichy_uzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy firma{kontext, uzivatel, partneri, &doklady};
};

// Opening alone, then opening and building the outgoing, incoming and partner grids, in turn.
void pomer_otevreni_s_tabulkami(benchmark::State& state) {
    const QString& slozka = bench::slozka_vygenerovane_firmy();
    std::vector<double> bez, s, pomery;
    for (auto _ : state) {
        const auto t0 = hodiny::now();
        auto a = std::make_unique<Otevrena_firma>(slozka);
        const auto t1 = hodiny::now();
        // The pause keeps destruction out of the framework's time. The t0–t3 times already leave
        // it out.
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
        const auto t2 = hodiny::now();
        auto b = std::make_unique<Otevrena_firma>(slozka);
        // Both document grids and the partner grid are built from the freshly opened company's
        // context.
        Tmodel_dokladu odchozi(b->kontext, Tsmer::odchozi), prichozi(b->kontext, Tsmer::prichozi);
        Tmodel_partneru partneri(b->kontext);
        odchozi.nacist();
        prichozi.nacist();
        partneri.nacist();
        const auto t3 = hodiny::now();
        // Every invoice should land in exactly one of the two grids, so their row counts must add
        // up to the number of invoices.
        if (odchozi.seznam().radky().size() + prichozi.seznam().radky().size() != b->kontext.faktury.size())
            state.SkipWithError("rows missing");
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        bez.push_back(ms(t0, t1));
        s.push_back(ms(t2, t3));
        pomery.push_back(s.back() / bez.back());
    }
    state.counters["open_ms"] = median(bez);
    state.counters["open_with_grids_ms"] = median(s);
    state.counters["ratio"] = median(pomery);
}

} // namespace

// The two plain benchmarks run as many iterations as the framework chooses.
BENCHMARK(zmena_filtru)->Unit(benchmark::kMillisecond);
BENCHMARK(hola_smycka)->Unit(benchmark::kMillisecond);
// Fixed iteration counts: 20 × 5 filters give 100 pairs, and opening gives 7 pairs.
BENCHMARK(pomer_k_smycce)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(pomer_otevreni_s_tabulkami)->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char** argv) {
    // Created before any benchmark runs, so the Qt code they call has an application object.
    QCoreApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
