/*
 * Keeps the two texts of an amount pair and the bounds in force derived from them. A change of
 * *from* is applied at once. A change of *to* restarts a single-shot 2-second timer, and the *to*
 * bound keeps its old value until dokoncit runs on the timeout or is called directly. pouzit
 * recomputes both bounds and emits zmeneno only when one of them changed.
 */
#include "MezeCastek.h"

#include "FiltrDokladu.h"

#include <QTimer>

namespace kal {

Tmeze_castek::Tmeze_castek(QObject* parent) : QObject(parent), m_odklad(new QTimer(this)) {
    m_odklad->setSingleShot(true);
    m_odklad->setInterval(kOdkladMs);
    connect(m_odklad, &QTimer::timeout, this, &Tmeze_castek::dokoncit);
}

bool Tmeze_castek::ceka() const {
    return m_odklad->isActive();
}

void Tmeze_castek::nastavit_od(const QString& text) {
    m_od = text;
    const auto od = Mez_castky(m_od);
    const auto do_ = Mez_castky(m_do);
    // Example: from "500" with to "300" copies "500" into *to*. The pending delay is stopped, so
    // pouzit reads *to* from its new text at once.
    if (od && do_ && *od > *do_) {
        m_do = m_od;
        m_odklad->stop();
        Q_EMIT textyZmeneny();
    }
    pouzit();
}

void Tmeze_castek::nastavit_do(const QString& text) {
    m_do = text;
    // Each keystroke restarts the full 2 seconds.
    m_odklad->start();
}

void Tmeze_castek::dokoncit() {
    m_odklad->stop();
    const auto od = Mez_castky(m_od);
    const auto do_ = Mez_castky(m_do);
    // Example: with from "1500", a *to* left at "1" copies "1" into *from* when the delay ends.
    if (od && do_ && *do_ < *od) {
        m_od = m_do;
        Q_EMIT textyZmeneny();
    }
    pouzit();
}

void Tmeze_castek::vymazat() {
    m_odklad->stop();
    const bool texty = !m_od.isEmpty() || !m_do.isEmpty();
    m_od.clear();
    m_do.clear();
    if (texty)
        Q_EMIT textyZmeneny();
    pouzit();
}

void Tmeze_castek::pouzit() {
    const auto od = Mez_castky(m_od);
    // While the timer runs, the previous *to* bound stays in force.
    const auto do_ = m_odklad->isActive() ? m_plati_do : Mez_castky(m_do);
    if (od == m_plati_od && do_ == m_plati_do)
        return;
    m_plati_od = od;
    m_plati_do = do_;
    Q_EMIT zmeneno();
}

} // namespace kal
