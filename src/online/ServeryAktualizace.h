#pragma once

#include "model/AdresySluzeb.h"

#include <QString>

#include <array>

namespace kal {

// Our server's two hosts and which one is in use. Every failed attempt of the version check, the update and
// the required files moves to the other one. Hosts not set are our synchronisation service, which answers these
// requests too, so a default installation never asks a host nobody runs for it.
class Tservery_aktualizace final {
public:
    Tservery_aktualizace() = default;
    explicit Tservery_aktualizace(const Tadresy_sluzeb& sluzby);
    Tservery_aktualizace(QString prvni, QString druhy, QString certifikaty = {})
        : m_hosty{std::move(prvni), std::move(druhy)}, m_certifikaty{certifikaty, certifikaty} {}

    // Scheme, host and port of the host in use with the path added.
    QString adresa(const QString& cesta) const;
    void prepnout() { m_index = 1 - m_index; }
    int index() const { return m_index; }
    // The authority to verify the host in use with, empty for the system's.
    const QString& certifikaty() const { return m_certifikaty[static_cast<std::size_t>(m_index)]; }
    void nastavit_index(int index) { m_index = index == 1 ? 1 : 0; }

private:
    std::array<QString, 2> m_hosty;
    std::array<QString, 2> m_certifikaty;
    int m_index = 0;
};

} // namespace kal
