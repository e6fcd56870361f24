/*
 * Sends one request again and again until it succeeds, the job is cancelled, or the user declines
 * to retry. Each failure is recorded in m_pokusy, and a fresh THttp_klient with new time-outs
 * replaces the old one. m_citac counts the silent retries within the current round.
 */
#include "OpakovanyPozadavek.h"

namespace kal {

TOpakovany_pozadavek::TOpakovany_pozadavek(int spojeni_ms, int cteni_ms, TPravidla_opakovani pravidla, Dotaz dotaz,
                                           const std::atomic_bool* zrusit)
    : m_pravidla(std::move(pravidla)), m_dotaz(std::move(dotaz)), m_zrusit(zrusit) {
    novy_klient(spojeni_ms, cteni_ms);
}

// The referer of the replaced client carries over, so retries present the same referer.
void TOpakovany_pozadavek::novy_klient(int spojeni_ms, int cteni_ms) {
    auto klient = std::make_unique<THttp_klient>(spojeni_ms, cteni_ms, m_zrusit);
    if (m_klient)
        klient->nastavit_referer(m_klient->referer());
    m_klient = std::move(klient);
}

std::optional<THttp_odpoved> TOpakovany_pozadavek::odeslat(const THttp_pozadavek& pozadavek) {
    // Each call starts a new round of silent retries, and a failure flag set earlier stops it
    // before anything is sent.
    m_citac = 0;
    while (!m_selhalo) {
        if (m_zrusit && m_zrusit->load()) {
            m_selhalo = true;
            break;
        }
        THttp_odpoved odpoved = m_klient->odeslat(pozadavek);
        m_pokusy.push_back({m_klient->spojeni_ms(), m_klient->cteni_ms(), odpoved.stav, odpoved.chyba});
        if (odpoved.ok(pozadavek))
            return odpoved;
        if (m_zrusit && m_zrusit->load()) {
            m_selhalo = true;
            break;
        }
        if (po_nezdaru)
            po_nezdaru();
        if (m_citac < m_pravidla.tiche_pokusy) {
            ++m_citac;
            // Example: with a 500 ms connect time-out, the next client gets 1000/1000, and the one
            // after that gets 2000/2000.
            const int limit = 2 * m_klient->spojeni_ms();
            novy_klient(limit, limit);
            continue;
        }
        // The counter is cleared so that after a Yes the silent retries run again from zero.
        m_citac = 0;
        if (m_dotaz && m_dotaz(m_pravidla.konec_textu, m_pravidla.nazev_okna))
            novy_klient(m_pravidla.reset_ms, m_pravidla.reset_ms);
        else
            m_selhalo = true;
    }
    return std::nullopt;
}

} // namespace kal
