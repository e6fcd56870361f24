/*
 * Builds the partner list from the open company's documents. Castky_partneru makes one pass over
 * all documents and sums the debt and received amounts by partner ID. Radek_partnera turns a
 * partner and its sums into texts and values. Tseznam_partneru sorts its rows by name in Czech
 * order, then filters and totals them. Sorting moves the rows themselves, so the visible positions
 * are rebuilt after each change. An overflowing sum is not an error, and the sum keeps its last
 * value.
 */
#include "SeznamPartneru.h"

#include "model/CastkyDokladu.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"
#include "workflow/RadekDokladu.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace kal {

namespace {

bool v_mezich(Money x, const std::optional<Money>& od, const std::optional<Money>& do_) {
    // Both bounds are inclusive, and a missing bound is open.
    return (!od || x >= *od) && (!do_ || x <= *do_);
}

void pricist(Money& soucet, Money castka) {
    try {
        // The sum is assigned only when the addition succeeds, so an overflow leaves it unchanged.
        soucet = soucet + castka;
    } catch (const PreteceniCastky&) {
        // A sum beyond the money range stays at the last value it could hold.
    }
}

} // namespace

bool Tfiltr_partneru::vyhovuje(const Tradek_partnera& r) const {
    if (!v_mezich(r.dluh_hodnota, dluh_od, dluh_do) || !v_mezich(r.prijato_hodnota, prijato_od, prijato_do))
        return false;
    // The amount bounds are checked first. An empty search text matches every row.
    return IC_nazev.isEmpty() || r.IC.contains(IC_nazev, Qt::CaseInsensitive) ||
           r.nazev.contains(IC_nazev, Qt::CaseInsensitive);
}

QString Text_poctu_partneru(int pocet) {
    const QString konec =
        pocet == 1 ? QStringLiteral("r") : (pocet >= 2 && pocet <= 4 ? QStringLiteral("ři") : QStringLiteral("rů"));
    return QStringLiteral("Celkem ") + QString::number(pocet) + QStringLiteral(" partne") + konec;
}

namespace {
void pridat_doklad(Tcastky_partnera& c, const Tfaktura& f) {
    // A document counts as unpaid while its paid text is empty. Its whole total goes to the debt,
    // and a total that cannot be computed within range is skipped. A paid document adds only its
    // paid amount, not its total.
    if (f.zaplacena.isEmpty()) {
        try {
            pricist(c.dluh, Cena_dokladu(f));
        } catch (const PreteceniCastky&) {
        }
    } else {
        pricist(c.prijato, f.zaplacena_castka);
    }
}
} // namespace

QHash<QString, Tcastky_partnera> Castky_partneru(const Tkontext& kontext) {
    QHash<QString, Tcastky_partnera> castky;
    castky.reserve(static_cast<qsizetype>(kontext.partneri.size()));
    for (const Pfaktura& f : kontext.faktury)
        if (f && f->partner && f->typ != Ttyp_dokladu::proforma)
            pridat_doklad(castky[f->partner->ID], *f);
    return castky;
}

// The same rule for one partner, so one row can be refreshed without a pass for every partner.
Tcastky_partnera Castky_partnera(const Tkontext& kontext, const QString& ID) {
    Tcastky_partnera c;
    for (const Pfaktura& f : kontext.faktury)
        if (f && f->partner && f->typ != Ttyp_dokladu::proforma && f->partner->ID == ID)
            pridat_doklad(c, *f);
    return c;
}

Tradek_partnera Radek_partnera(const Tpartner& p, const Tcastky_partnera& c) {
    Tradek_partnera r;
    r.ID = p.ID;
    // A partner without a company has an empty IČ and name.
    if (p.firma) {
        r.IC = p.firma->IC;
        r.nazev = p.firma->nazev;
    }
    r.dluh_hodnota = c.dluh;
    r.prijato_hodnota = c.prijato;
    r.dluh = Formatovat_castku(c.dluh);
    r.prijato = Formatovat_castku(c.prijato);
    return r;
}

void Tseznam_partneru::naplnit(const Tkontext& kontext) {
    const auto castky = Castky_partneru(kontext);
    m_radky.clear();
    m_radky.reserve(kontext.partneri.size());
    for (const auto& p : kontext.partneri)
        if (p)
            m_radky.push_back(Radek_partnera(*p, castky.value(p->ID)));
    seradit_a_filtrovat();
}

void Tseznam_partneru::ulozit_radek(Tradek_partnera radek) {
    // The row is matched by ID. The list is then sorted again, because a changed name can move the
    // row.
    const auto it = std::find_if(m_radky.begin(), m_radky.end(), [&](const auto& r) { return r.ID == radek.ID; });
    if (it != m_radky.end())
        *it = std::move(radek);
    else
        m_radky.push_back(std::move(radek));
    seradit_a_filtrovat();
}

void Tseznam_partneru::odebrat_radek(const QString& ID) {
    // Every row with this ID is removed.
    std::erase_if(m_radky, [&](const Tradek_partnera& r) { return r.ID == ID; });
    seradit_a_filtrovat();
}

void Tseznam_partneru::filtrovat(const Tfiltr_partneru& filtr) {
    m_filtr = filtr;
    m_viditelne.clear();
    Tsoucty_partneru s;
    // Filtering and the totals are done in one pass, so the totals cover only the visible rows.
    for (std::size_t i = 0; i < m_radky.size(); ++i) {
        if (!m_filtr.vyhovuje(m_radky[i]))
            continue;
        m_viditelne.push_back(static_cast<int>(i));
        pricist(s.dluh, m_radky[i].dluh_hodnota);
        pricist(s.prijato, m_radky[i].prijato_hodnota);
    }
    s.pocet = static_cast<int>(m_viditelne.size());
    m_soucty = s;
}

void Tseznam_partneru::seradit_a_filtrovat() {
    // Names as a person reads them: "Firma 9" before "Firma 10", accents in Czech order.
    QCollator razeni(QLocale(QLocale::Czech));
    razeni.setNumericMode(true);
    razeni.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(m_radky.begin(), m_radky.end(), [&](const Tradek_partnera& a, const Tradek_partnera& b) {
        const int c = razeni.compare(a.nazev, b.nazev);
        // Equal names are ordered by ID, so rows with the same name keep a fixed order.
        return c != 0 ? c < 0 : a.ID < b.ID;
    });
    // Sorting changed the positions, so the visible list is rebuilt with the current filter.
    filtrovat(m_filtr);
}

} // namespace kal
