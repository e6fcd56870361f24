#include "ServeryAktualizace.h"

#include "RejstrikARES.h"

namespace kal {

Tservery_aktualizace::Tservery_aktualizace(const Tadresy_sluzeb& sluzby)
    : m_certifikaty(sluzby.synchronizace_certifikat) {
    m_hosty[0] = sluzby.aktualizace_1.isEmpty() ? sluzby.synchronizace : sluzby.aktualizace_1;
    m_hosty[1] = sluzby.aktualizace_2.isEmpty() ? m_hosty[0] : sluzby.aktualizace_2;
}

QString Tservery_aktualizace::adresa(const QString& cesta) const {
    return ares::zaklad_adresy(m_hosty[static_cast<std::size_t>(m_index)]) + cesta;
}

} // namespace kal
