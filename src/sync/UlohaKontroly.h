#pragma once

#include "UlohaSynchronizace.h"

namespace kal {

// Logs in, asks the service what it holds and decides what to send and to fetch.
class Tkontrola final : public Tuloha_synchronizace {
public:
    using Tuloha_synchronizace::Tuloha_synchronizace;
    void spustit() override;
};

} // namespace kal
