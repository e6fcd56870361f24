// Renders a one-page and a ten-page invoice into memory; reports time per page and the peak resident memory.
#include "output/PdfFaktury.h"
#include "output/Pisma.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

using namespace kal;

namespace {

// Owns everything the renderer is pointed to. It lives on the heap and outlives the rendering, so
// the raw pointers in Tpodklady_faktury stay valid.
struct Podklady {
    Tjazyk jazyk;
    Tzaloha_nastaveni nastaveni;
    std::shared_ptr<Tmena> mena = std::make_shared<Tmena>();
    std::shared_ptr<Tbanka> banka = std::make_shared<Tbanka>();
    Pfaktura faktura = Vytvorit_fakturu(Ttyp_dokladu::bezna);
};

std::unique_ptr<Podklady> faktura(int polozek) {
    auto p = std::make_unique<Podklady>();
    p->jazyk.kod = QStringLiteral("cs");
    p->jazyk.format_data = QStringLiteral("d. m. yyyy");
    // Each label key is translated to itself, so the invoice prints the keys' own text.
    for (const char* klic : {"standard invoice VAT payer",
                             "supplier",
                             "customer",
                             "company ID",
                             "tax ID",
                             "VAT payer",
                             "invoice date",
                             "time of supply",
                             "due date",
                             "form of payment",
                             "account number",
                             "variable symbol",
                             "quantity",
                             "unit price",
                             "VAT",
                             "VAT base",
                             "price",
                             "base",
                             "total",
                             "continued on next page",
                             "page",
                             "bank transfer"})
        p->jazyk.preklad.pridat(QString::fromLatin1(klic), QString::fromLatin1(klic));
    p->nastaveni.zobrazit_QR_kod = true;
    p->mena->kod = QStringLiteral("CZK");
    p->mena->zkratka = QStringLiteral("Kč");
    p->mena->format = 3;
    p->mena->format_zaporneho_cisla = 8;
    p->banka->zeme = QStringLiteral("CZ");
    p->banka->BC = QStringLiteral("0800");
    p->banka->nazev_banky = QStringLiteral("Česká spořitelna, a.s.");
    Tfaktura& f = *p->faktura;
    f.cislo = QStringLiteral("F2026001");
    f.dodavatel.nazev = QStringLiteral("Kalamář s.r.o.");
    f.dodavatel.ulice = QStringLiteral("Dlouhá");
    f.dodavatel.obec = QStringLiteral("Praha");
    f.dodavatel.IC = QStringLiteral("12345678");
    f.dodavatel.DIC = QStringLiteral("CZ12345678");
    f.dodavatel.platce_DPH = true;
    f.odberatel.nazev = QStringLiteral("Odběratel a.s.");
    f.odberatel.obec = QStringLiteral("Brno");
    f.forma_uhrady = QStringLiteral("bank transfer");
    f.BAN = QStringLiteral("19-2000145399");
    f.BC = QStringLiteral("0800");
    f.VS = QStringLiteral("2026001");
    f.mena = p->mena;
    // All three dates share one day number.
    f.datum_vystaveni = f.DUZP = f.datum_splatnosti = 46000;
    for (int i = 0; i < polozek; ++i) {
        Tpolozka r;
        r.popis = QStringLiteral("Položka číslo %1 s popisem, který se vejde na jeden řádek").arg(i + 1);
        // Quantities cycle 1, 2, 3, and rates are 12 % for even i and 21 % for odd i; item i = 5
        // has quantity 3, price 105 and rate 21 %.
        r.pocet = 1 + i % 3;
        r.cena = Money::fromUnits(100 + i);
        r.DPH = Money::fromUnits(i % 2 ? 21 : 12);
        f.polozky.push_back(r);
    }
    return p;
}

long spicka_pameti_kb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux.
    return r.ru_maxrss;
}

void vykreslit(benchmark::State& state) {
    // state.range(0) is the item count given by Arg, 8 or 470.
    const auto p = faktura(static_cast<int>(state.range(0)));
    Tpodklady_faktury podklady;
    podklady.faktura = p->faktura.get();
    podklady.jazyk = &p->jazyk;
    podklady.nastaveni = &p->nastaveni;
    podklady.banka = p->banka;
    int stran = 0;
    qint64 bajtu = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh buffer, so every run writes a whole PDF into memory and
        // bajtu is the size of one document.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            stran = Vykreslit_fakturu(pdf, podklady).stran;
        }
        bajtu = buffer.size();
        benchmark::DoNotOptimize(bajtu);
    }
    // Pages and bytes come from the last iteration.
    state.counters["pages"] = stran;
    // Pages over the total time, inverted, give time per page. For example, 10 pages in each of 3
    // iterations taking 0.6 s in all is 50 pages a second, shown as 0.02 s per page.
    state.counters["time_per_page"] =
        benchmark::Counter(static_cast<double>(stran) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pdf_kB"] = static_cast<double>(bajtu) / 1024;
    state.counters["peak_RSS_MB"] = static_cast<double>(spicka_pameti_kb()) / 1024;
}

} // namespace

// One page (8 items) and ten pages (470 payer rows of one line, 52 to a continuation page).
BENCHMARK(vykreslit)->Arg(8)->Arg(470)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform is set before QGuiApplication is made, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The build tree's program folder links the shipped data beside the executables.
    const QString chyba = Nacist_pisma(QCoreApplication::applicationDirPath() + QStringLiteral("/data/"));
    // A non-empty result from Nacist_pisma counts as a failure, and the benchmark stops with exit
    // code 1 before any run.
    if (!chyba.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(chyba));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
