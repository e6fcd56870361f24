#include "RejstrikDokladu.h"

namespace kal {

Trejstrik_dokladu::Trejstrik_dokladu(Tkontext& kontext) : m_kontext(kontext) {
    // Reverse order, so that of two equal keys the first in the list wins, as the linear lookups do.
    for (auto it = kontext.partneri.rbegin(); it != kontext.partneri.rend(); ++it) {
        if (*it)
            m_partneri.insert((*it)->ID, *it);
    }
    for (auto it = kontext.firmy.rbegin(); it != kontext.firmy.rend(); ++it) {
        if (*it)
            m_firmy.insert((*it)->ID, *it);
    }
    for (auto it = kontext.faktury.rbegin(); it != kontext.faktury.rend(); ++it) {
        if (*it)
            m_faktury.insert(klic((*it)->smer, (*it)->cislo), *it);
    }
    for (auto it = kontext.meny.rbegin(); it != kontext.meny.rend(); ++it) {
        if (*it)
            m_meny.insert((*it)->kod, *it);
    }
}

QString Trejstrik_dokladu::klic(Tsmer smer, const QString& cislo) {
    return QString::number(static_cast<int>(smer)) + u'|' + cislo;
}

std::shared_ptr<Tpartner> Trejstrik_dokladu::partner(const QString& ID) {
    if (auto p = m_partneri.value(ID))
        return p;
    auto firma = m_firmy.value(ID);
    if (!firma)
        return nullptr;
    auto p = std::make_shared<Tpartner>();
    p->ID = ID;
    p->firma = firma;
    m_kontext.partneri.push_back(p);
    m_partneri.insert(ID, p);
    return p;
}

std::shared_ptr<Tmena> Trejstrik_dokladu::mena(const QString& kod) {
    auto& m = m_meny[kod];
    if (!m) {
        m = std::make_shared<Tmena>();
        m->kod = kod;
    }
    return m;
}

Pfaktura Trejstrik_dokladu::faktura(Tsmer smer, const QString& cislo) const {
    return m_faktury.value(klic(smer, cislo));
}

void Trejstrik_dokladu::pridat_fakturu(const Pfaktura& f) {
    m_kontext.faktury.push_back(f);
    const QString k = klic(f->smer, f->cislo);
    if (!m_faktury.contains(k))
        m_faktury.insert(k, f);
}

} // namespace kal
