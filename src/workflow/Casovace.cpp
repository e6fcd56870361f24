#include "Casovace.h"

#include <stdexcept>

namespace kal {

namespace {
struct Nastaveni {
    int interval;
    bool opakovany;
};
// Index 0 is Timer1.
constexpr std::array<Nastaveni, TCasovace::pocet> kNastaveni{{
    {2000, false},  // 1 price filter bounds
    {500, false},   // 2 row context menu after a press on an invoice grid
    {1, false},     // 3
    {10000, true},  // 4 day change
    {1, false},     // 5 version state in the about dialog
    {1, false},     // 6 reminders once after show
    {1, false},     // 7 first idle after show
    {100, false},   // 8 close the main window
    {1, false},     // 9 focus the chosen item row
    {1, false},     // 10 build the editor's rows of a loaded document
    {1, false},     // 11 show the item area and totals
    {180000, true}, // 12 synchronisation while idle
    {30000, false}, // 13 set the idle flag
    {1000, false},  // 14 item suggestions
    {2000, false},  // 15 partner debt filter bounds
    {2000, false},  // 16 partner received filter bounds
    {1, false},     // 17 e-mail placeholder list
    {1, false},     // 18 e-mail placeholder list
    {1, false},     // 19 switch the editor to a settlement invoice
}};
} // namespace

TCasovace::TCasovace(QObject* parent) : QObject(parent) {
    for (int i = 0; i < pocet; ++i) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(kNastaveni[static_cast<std::size_t>(i)].interval);
        t->setSingleShot(!kNastaveni[static_cast<std::size_t>(i)].opakovany);
        connect(t.get(), &QTimer::timeout, this, [this, i] {
            if (const auto& obsluha = m_obsluhy[static_cast<std::size_t>(i)])
                obsluha();
        });
        m_casovace[static_cast<std::size_t>(i)] = std::move(t);
    }
    nastavit_obsluhu(13, [this] { m_necinny = true; });
    // Synchronisation while idle runs from the start.
    spustit(12);
}

QTimer& TCasovace::casovac(int cislo) {
    if (cislo < 1 || cislo > pocet)
        throw std::out_of_range("timer number");
    return *m_casovace[static_cast<std::size_t>(cislo - 1)];
}

void TCasovace::nastavit_obsluhu(int cislo, std::function<void()> obsluha) {
    casovac(cislo);
    m_obsluhy[static_cast<std::size_t>(cislo - 1)] = std::move(obsluha);
}

void TCasovace::aplikace_neaktivni() {
    spustit(13);
}

void TCasovace::aplikace_aktivni(bool ponechat_necinnost) {
    if (ponechat_necinnost)
        return;
    zastavit(13);
    m_necinny = false;
}

} // namespace kal
