/*
 * Starts one VAT-payer reliability check per call on the worker pool and passes its answer on as
 * zjisteno, together with the DIČ it was run for.
 */
#include "KontrolaPlatcu.h"

#include "online/KontrolaSpolehlivosti.h"

namespace kal {

TKontrola_platcu::TKontrola_platcu(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel) {}

void TKontrola_platcu::Zkontrolovat(const Tfirma& firma) {
    // A DIČ made only of spaces counts as missing.
    if (!firma.platce_DPH || firma.DIC.trimmed().isEmpty())
        return;
    auto uloha =
        std::make_shared<Tkontrola_spolehlivosti_platce_DPH>(firma.DIC, m_kontext.sluzby, m_uzivatel, prestavka_ms);
    uloha->zjisteno = [this](const QString& DIC, bool nespolehlivy) { Q_EMIT zjisteno(DIC, nespolehlivy); };
    m_pracovnici.spustit(std::move(uloha));
}

} // namespace kal
