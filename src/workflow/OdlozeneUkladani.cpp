/*
 * Debounces saving: each naplanovat restarts a single-shot timer, so the stored callback runs
 * once, prodleva milliseconds after the last call.
 */
#include "OdlozeneUkladani.h"

#include <utility>

namespace kal {

TOdlozene_ukladani::TOdlozene_ukladani(std::function<void()> ulozit, int prodleva, QObject* parent)
    : QObject(parent), m_ulozit(std::move(ulozit)) {
    m_casovac.setSingleShot(true);
    m_casovac.setInterval(prodleva);
    connect(&m_casovac, &QTimer::timeout, this, [this] {
        if (m_ulozit)
            m_ulozit();
    });
}

void TOdlozene_ukladani::naplanovat() {
    m_casovac.start();
}

} // namespace kal
