#pragma once

#include "UlohaSynchronizace.h"

#include <optional>

namespace kal {

// Logs in, fetches the server's changes and the pictures, and has them taken over.
class Tstazeni final : public Tuloha_synchronizace {
public:
    using Tuloha_synchronizace::Tuloha_synchronizace;
    void spustit() override;

private:
    std::optional<THttp_odpoved> obrazek(const char* cesta, const TFormular& f);
};

} // namespace kal
