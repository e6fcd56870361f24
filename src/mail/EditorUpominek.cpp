/*
 * Keeps one reminder list, the company's or a partner's, sorted by day count with no count used
 * twice while the user edits it tab by tab. Each edit changes the record in place and then
 * re-sorts it with zaradit, which returns the tab position the record now has. On a partner list,
 * a reminder first takes the texts it showed as its own and is afterwards relinked to an identical
 * company reminder if there is one. On the company list, partner reminders that followed a moved
 * or removed reminder are detached the same way.
 */
#include "EditorUpominek.h"

#include <algorithm>
#include <set>

namespace kal {

namespace {

// The first company reminder of equal texts and days becomes the link; none unlinks.
void propojit_shodnou(Tupominka& u, const Tupominky& obecne) {
    // The link is cleared first, so a reminder that matches no company reminder ends unlinked;
    // null entries are skipped.
    u.pouzit_obecnou.reset();
    for (const auto& o : obecne) {
        if (o && o->predmet == u.predmet && o->telo == u.telo && o->pocet_dni == u.pocet_dni) {
            u.pouzit_obecnou = o;
            return;
        }
    }
}

} // namespace

Teditor_upominek::Teditor_upominek(Tupominky& obecne, Tpartneri& partneri) : m_seznam(obecne), m_partneri(&partneri) {}

Teditor_upominek::Teditor_upominek(Tupominky& seznam, const Tupominky& obecne) : m_seznam(seznam), m_obecne(&obecne) {}

Ttext_emailu Teditor_upominek::text(int i) const {
    return Text_upominky(upominka(i));
}

bool Teditor_upominek::obsazeno(int dni, int krome) const {
    for (int j = 0; j < pocet(); ++j)
        if (j != krome && pocet_dni(j) == dni)
            return true;
    return false;
}

// The record is taken out and put before the first one with a larger count, which keeps the order
// ascending because counts are unique. Example: counts 0, 5, 10 with the first changed to 7 become
// 5, 10 after removal; the first larger is 10, so the record goes to position 1 and the list reads
// 5, 7, 10.
int Teditor_upominek::zaradit(int i) {
    auto u = m_seznam[static_cast<std::size_t>(i)];
    m_seznam.erase(m_seznam.begin() + i);
    const auto misto = std::find_if(m_seznam.begin(), m_seznam.end(),
                                    [&](const auto& jina) { return jina->pocet_dni > u->pocet_dni; });
    const auto pozice = misto - m_seznam.begin();
    m_seznam.insert(misto, std::move(u));
    return static_cast<int>(pozice);
}

// Reading through Text_upominky before the link is cleared keeps what the tab showed, so a
// reminder that followed a company one keeps those texts.
void Teditor_upominek::prevzit_texty(Tupominka& u) const {
    const Ttext_emailu t = Text_upominky(u);
    u.predmet = t.predmet;
    u.telo = t.telo;
    u.pouzit_obecnou.reset();
}

std::optional<int> Teditor_upominek::Pridat_upominku() {
    std::set<int> pouzite;
    for (const auto& u : m_seznam)
        pouzite.insert(u->pocet_dni);
    std::optional<int> dni;
    // Example: with counts 0, 1 and 2 in use the new one gets 3; only when 0 to 30 are all taken
    // are −1, −2 and −3 tried.
    for (int d = 0; d <= kMaxDni && !dni; ++d)
        if (!pouzite.contains(d))
            dni = d;
    for (int d = -1; d >= kMinDni && !dni; --d)
        if (!pouzite.contains(d))
            dni = d;
    if (!dni)
        return std::nullopt;
    auto nova = std::make_shared<Tupominka>();
    nova->pocet_dni = *dni;
    m_seznam.push_back(nova);
    return zaradit(pocet() - 1);
}

std::optional<int> Teditor_upominek::Zmenit_pocet_dni(int i, int hodnota) {
    if (i < 0 || i >= pocet())
        return std::nullopt;
    const int puvodni = pocet_dni(i);
    if (hodnota == puvodni)
        return i;
    std::optional<int> dni;
    if (!obsazeno(hodnota, i)) {
        dni = hodnota;
    } else if (hodnota > puvodni && hodnota < kMaxDni) {
        for (int d = hodnota + 1; d <= kMaxDni && !dni; ++d)
            if (!obsazeno(d, i))
                dni = d;
    } else {
        for (int d = hodnota - 1; d >= kMinDni && !dni; --d)
            if (!obsazeno(d, i))
                dni = d;
    }
    // obsazeno skips the reminder itself, so a search can land back on its old count, and that
    // counts as refused. Example: old count 28, with 29 and 30 taken, and the value 30: the
    // downward search skips 29 and stops at 28.
    if (!dni || *dni == puvodni)
        return std::nullopt;
    Tupominka& u = *m_seznam[static_cast<std::size_t>(i)];
    if (je_partneruv())
        prevzit_texty(u);
    u.pocet_dni = *dni;
    const int pozice = zaradit(i);
    if (je_partneruv())
        Zkontrolovat_shodny_doklad(pozice);
    else
        odpojit_partnery(&u);
    return pozice;
}

void Teditor_upominek::Zmenit_text(int i, QString Tupominka::*pole, const QString& text) {
    if (i < 0 || i >= pocet())
        return;
    Tupominka& u = *m_seznam[static_cast<std::size_t>(i)];
    if (je_partneruv())
        prevzit_texty(u);
    u.*pole = text;
    if (je_partneruv())
        Zkontrolovat_shodny_doklad(i);
}

void Teditor_upominek::Zmenit_predmet(int i, const QString& predmet) {
    Zmenit_text(i, &Tupominka::predmet, predmet);
}

void Teditor_upominek::Zmenit_telo(int i, const QString& telo) {
    Zmenit_text(i, &Tupominka::telo, telo);
}

void Teditor_upominek::Odebrat(int i) {
    if (i < 0 || i >= pocet())
        return;
    // The shared pointer is held past the erase so the record stays alive and its address can
    // still be matched against the partners' links.
    const auto u = m_seznam[static_cast<std::size_t>(i)];
    m_seznam.erase(m_seznam.begin() + i);
    if (!je_partneruv())
        odpojit_partnery(u.get());
}

void Teditor_upominek::odpojit_partnery(const Tupominka* obecna) {
    for (const auto& p : *m_partneri) {
        for (const auto& u : p->upominky) {
            if (u->pouzit_obecnou.get() != obecna)
                continue;
            prevzit_texty(*u);
            // After taking over the texts, the partner reminder may link again to another company
            // reminder with the same subject, body and days.
            propojit_shodnou(*u, m_seznam);
        }
    }
}

QStringList Teditor_upominek::nabidka_obecnych() const {
    QStringList nabidka;
    if (m_obecne)
        for (const auto& o : *m_obecne)
            nabidka << Titulek_upominky(o->pocet_dni);
    return nabidka;
}

int Teditor_upominek::propojeni(int i) const {
    if (!m_obecne || i < 0 || i >= pocet())
        return -1;
    const auto& odkaz = upominka(i).pouzit_obecnou;
    const auto it = std::find(m_obecne->begin(), m_obecne->end(), odkaz);
    // A link to a reminder that is no longer in the company list also reads as −1.
    return odkaz && it != m_obecne->end() ? static_cast<int>(it - m_obecne->begin()) : -1;
}

std::optional<int> Teditor_upominek::Pouzit_obecnou(int i, int index_obecne) {
    if (!m_obecne || i < 0 || i >= pocet())
        return std::nullopt;
    Tupominka& u = *m_seznam[static_cast<std::size_t>(i)];
    // An index outside the offer, such as −1 for the empty entry, unlinks the reminder and keeps
    // the shown texts; its position does not change.
    if (index_obecne < 0 || index_obecne >= static_cast<int>(m_obecne->size())) {
        prevzit_texty(u);
        return i;
    }
    const auto& obecna = (*m_obecne)[static_cast<std::size_t>(index_obecne)];
    if (obsazeno(obecna->pocet_dni, i))
        return std::nullopt;
    u.predmet = obecna->predmet;
    u.telo = obecna->telo;
    u.pocet_dni = obecna->pocet_dni;
    u.pouzit_obecnou = obecna;
    return zaradit(i);
}

void Teditor_upominek::Zkontrolovat_shodny_doklad(int i) {
    if (!m_obecne || i < 0 || i >= pocet())
        return;
    Tupominka& u = *m_seznam[static_cast<std::size_t>(i)];
    prevzit_texty(u);
    propojit_shodnou(u, *m_obecne);
}

} // namespace kal
