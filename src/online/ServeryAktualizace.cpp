#include "ServeryAktualizace.h"

#include "RejstrikARES.h"

namespace kal {

Tservery_aktualizace::Tservery_aktualizace(const Tadresy_sluzeb& sluzby) {
    // A host not set is the synchronisation service, verified by the service's own authority; a host of the user's
    // own keeps the system's authorities.
    const bool vlastni_1 = !sluzby.aktualizace_1.isEmpty();
    m_hosty[0] = vlastni_1 ? sluzby.aktualizace_1 : sluzby.synchronizace;
    m_certifikaty[0] = vlastni_1 ? QString() : sluzby.synchronizace_certifikat;
    const bool vlastni_2 = !sluzby.aktualizace_2.isEmpty();
    m_hosty[1] = vlastni_2 ? sluzby.aktualizace_2 : m_hosty[0];
    m_certifikaty[1] = vlastni_2 ? QString() : m_certifikaty[0];
}

QString Tservery_aktualizace::adresa(const QString& cesta) const {
    return ares::zaklad_adresy(m_hosty[static_cast<std::size_t>(m_index)]) + cesta;
}

} // namespace kal
