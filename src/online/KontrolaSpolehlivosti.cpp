#include "KontrolaSpolehlivosti.h"

namespace kal {

Tkontrola_spolehlivosti_platce_DPH::Tkontrola_spolehlivosti_platce_DPH(QString DIC, Tadresy_sluzeb sluzby,
                                                                       Uzivatel& uzivatel, int prestavka_ms)
    : TUloha_site(uzivatel), m_DIC(std::move(DIC)), m_sluzby(std::move(sluzby)), m_prestavka_ms(prestavka_ms) {}

void Tkontrola_spolehlivosti_platce_DPH::spustit() {
    m_stav = registr_DPH::zjistit(m_DIC, m_sluzby, priznak_zruseni(), m_prestavka_ms);
    // The web form has no not-found answer of its own; a DIČ it does not list leaves the label as it is.
    if (m_stav != Tstav_platce::spolehlivy && m_stav != Tstav_platce::nespolehlivy)
        return;
    predat([&] {
        if (zjisteno)
            zjisteno(m_DIC, m_stav == Tstav_platce::nespolehlivy);
    });
}

} // namespace kal
