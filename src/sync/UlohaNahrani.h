#pragma once

#include "UlohaSynchronizace.h"

namespace kal {

// Logs in and sends the local changes; the deletion logs are emptied only when the service took them.
class Tnahrani final : public Tuloha_synchronizace {
public:
    using Tuloha_synchronizace::Tuloha_synchronizace;
    void spustit() override;
};

} // namespace kal
