#include "ServeryAktualizace.h"

#include "RejstrikARES.h"

namespace kal {

Tservery_aktualizace::Tservery_aktualizace(const Tadresy_sluzeb& sluzby) {
    // The service's own authority verifies only the service: a host of its own keeps the system's authorities.
    const auto sluzba = [&](QString& host, QString& certifikaty) {
        host = sluzby.synchronizace;
        certifikaty = sluzby.synchronizace_certifikat;
    };
    if (sluzby.aktualizace_1.isEmpty())
        sluzba(m_hosty[0], m_certifikaty[0]);
    else
        m_hosty[0] = sluzby.aktualizace_1;
    if (sluzby.aktualizace_2.isEmpty()) {
        m_hosty[1] = m_hosty[0];
        m_certifikaty[1] = m_certifikaty[0];
    } else {
        m_hosty[1] = sluzby.aktualizace_2;
    }
}

QString Tservery_aktualizace::adresa(const QString& cesta) const {
    return ares::zaklad_adresy(m_hosty[static_cast<std::size_t>(m_index)]) + cesta;
}

} // namespace kal
