#include "RejstrikDokladu.h"

namespace kal {

Trejstrik_dokladu::Trejstrik_dokladu(Tkontext& kontext) : m_kontext(kontext) {
    // Of two equal keys the first in the list wins, as the linear lookups do. A partner's key is a view of its own
    // identifier, so the one kept must be the one it maps to: a later equal key is not inserted at all.
    for (const auto& p : kontext.partneri) {
        if (!p)
            continue;
        const Tklic_textu klic(QStringView(p->ID));
        if (!m_partneri.contains(klic))
            m_partneri.insert(klic, p);
    }
    // Reverse order for the same rule where keys own their texts.
    for (auto it = kontext.firmy.rbegin(); it != kontext.firmy.rend(); ++it) {
        if (*it)
            m_firmy.insert((*it)->ID, *it);
    }
    for (auto it = kontext.meny.rbegin(); it != kontext.meny.rend(); ++it) {
        if (*it)
            m_meny.insert((*it)->kod, *it);
    }
}

std::shared_ptr<Tpartner> Trejstrik_dokladu::partner(const QString& ID) {
    if (auto p = m_partneri.value(Tklic_textu(QStringView(ID))))
        return p;
    auto firma = m_firmy.value(ID);
    if (!firma)
        return nullptr;
    auto p = std::make_shared<Tpartner>();
    p->ID = ID;
    p->firma = firma;
    m_kontext.partneri.push_back(p);
    m_partneri.insert(Tklic_textu(QStringView(p->ID)), p);
    return p;
}

std::shared_ptr<Tmena> Trejstrik_dokladu::mena(const QString& kod) {
    // Nearly every document is in the currency of the one before it; a company's tens of thousands of lookups
    // then cost a comparison of three characters each instead of hashing.
    if (m_posledni_mena && kod == m_posledni_kod)
        return m_posledni_mena;
    auto& m = m_meny[kod];
    if (!m) {
        m = std::make_shared<Tmena>();
        m->kod = kod;
    }
    m_posledni_kod = kod;
    m_posledni_mena = m;
    return m;
}

void Trejstrik_dokladu::indexovat_faktury() {
    if (m_faktury)
        return;
    m_faktury.emplace();
    for (auto& tabulka : *m_faktury)
        tabulka.reserve(static_cast<qsizetype>(m_kontext.faktury.size()));
    for (std::size_t i = 0; i < m_kontext.faktury.size(); ++i)
        zapsat(i);
}

Pfaktura Trejstrik_dokladu::faktura(Tsmer smer, const QString& cislo) {
    // Made at the first question unless asked for before: reading the invoices themselves never asks.
    indexovat_faktury();
    const auto& tabulka = (*m_faktury)[index(smer)];
    const auto it = tabulka.constFind(Tklic_textu(QStringView(cislo)));
    return it == tabulka.cend() ? nullptr : m_kontext.faktury[it.value()];
}

void Trejstrik_dokladu::zapsat(std::size_t i) {
    // The first of two equal numbers stays the one found, as the linear lookups do.
    const Tfaktura* f = m_kontext.faktury[i].get();
    if (!f)
        return;
    auto& tabulka = (*m_faktury)[index(f->smer)];
    const Tklic_textu klic(QStringView(f->cislo));
    if (!tabulka.contains(klic))
        tabulka.insert(klic, i);
}

void Trejstrik_dokladu::pridat_fakturu(const Pfaktura& f) {
    m_kontext.faktury.push_back(f);
    if (m_faktury)
        zapsat(m_kontext.faktury.size() - 1);
}

void Trejstrik_dokladu::rezervovat_faktury(Tsmer smer, qsizetype pocet) {
    m_kontext.faktury.reserve(m_kontext.faktury.size() + static_cast<std::size_t>(pocet));
    m_kontext.rezervovat_zalohy_faktur(smer, pocet);
    if (m_faktury) {
        auto& tabulka = (*m_faktury)[index(smer)];
        tabulka.reserve(tabulka.size() + pocet);
    }
}

} // namespace kal
