#pragma once

#include "Enums.h"
#include "Reference.h"

#include <functional>
#include <vector>

namespace kal {

// Picks the tips of the tip panel. Within one page every tip is shown once, in random order, before any
// repeats; the tip shown last in a cycle is not shown first in the next one.
class TVyber_tipu final {
public:
    // nahoda(n) returns an index below n; uniform random by default.
    explicit TVyber_tipu(std::function<int(int)> nahoda = {});

    // The index of the tip to show next on the page, marked as shown; -1 when no tip qualifies (the panel then
    // keeps its text).
    int dalsi(std::vector<Ttip>& tipy, Tstranka stranka) const;
    // Another page became active: a fresh cycle over its tips.
    int pro_novou_stranku(std::vector<Ttip>& tipy, Tstranka stranka) const;

private:
    std::function<int(int)> m_nahoda;
};

} // namespace kal
