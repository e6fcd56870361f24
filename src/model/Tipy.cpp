/*
 * Picks tips using each tip's zobrazen flag, kept in the caller's vector, as the memory of a
 * cycle; pro_novou_stranku clears every flag before dalsi picks.
 */
#include "Tipy.h"

#include <QRandomGenerator>

#include <algorithm>

namespace kal {

TVyber_tipu::TVyber_tipu(std::function<int(int)> nahoda) : m_nahoda(std::move(nahoda)) {
    if (!m_nahoda)
        m_nahoda = [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); };
}

int TVyber_tipu::dalsi(std::vector<Ttip>& tipy, Tstranka stranka) const {
    const Tstranky bit = stranka_bit(stranka);
    std::vector<int> kandidati;
    for (std::size_t i = 0; i < tipy.size(); ++i) {
        if ((tipy[i].stranky & bit) != 0 && !tipy[i].zobrazen)
            kandidati.push_back(static_cast<int>(i));
    }
    if (kandidati.empty())
        return -1;
    const int n = static_cast<int>(kandidati.size());
    // A stray random value is clamped into 0..n-1.
    const int vybrany = kandidati[static_cast<std::size_t>(std::clamp(m_nahoda(n), 0, n - 1))];
    tipy[static_cast<std::size_t>(vybrany)].zobrazen = true;
    // This was the last unshown tip: the page's other tips are unmarked for a new cycle, and this
    // one stays marked so it cannot open that cycle.
    if (n == 1) {
        for (std::size_t i = 0; i < tipy.size(); ++i) {
            if ((tipy[i].stranky & bit) != 0 && static_cast<int>(i) != vybrany)
                tipy[i].zobrazen = false;
        }
    }
    return vybrany;
}

int TVyber_tipu::pro_novou_stranku(std::vector<Ttip>& tipy, Tstranka stranka) const {
    for (Ttip& t : tipy)
        t.zobrazen = false;
    return dalsi(tipy, stranka);
}

} // namespace kal
