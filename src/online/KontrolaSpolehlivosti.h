#pragma once

#include "RegistrDPH.h"
#include "UlohaSite.h"

#include <functional>

namespace kal {

// One check of a VAT payer's reliability (`Tkontrola_spolehlivosti_platce_DPH`) for the partner the invoice
// page shows. It asks nobody anything: a failure ends it silently. The answer is handed to the user-interface
// thread together with the DIČ it is for, so the receiver can ignore an answer for a partner no longer shown.
class Tkontrola_spolehlivosti_platce_DPH final : public TUloha_site {
public:
    Tkontrola_spolehlivosti_platce_DPH(QString DIC, Tadresy_sluzeb sluzby, Uzivatel& uzivatel,
                                       int prestavka_ms = registr_DPH::kPrestavkaFormulareMs);

    // Runs on the user-interface thread, only when the register answered.
    std::function<void(const QString& DIC, bool nespolehlivy)> zjisteno;

    void spustit() override;
    Tstav_platce stav() const { return m_stav; }

private:
    QString m_DIC;
    Tadresy_sluzeb m_sluzby;
    int m_prestavka_ms;
    Tstav_platce m_stav = Tstav_platce::nezjisteno;
};

} // namespace kal
