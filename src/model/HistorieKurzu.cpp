/*
 * Keeps the fetched daily rate lists in a map ordered by list date and answers which rate applies
 * on a day. pridat merges a list into the map. The lookups take the last list dated on or before
 * the day and check its known validity. radky and z_radku write and read the history file, one
 * rate per line.
 */
#include "HistorieKurzu.h"

#include "TextCastky.h"

#include <algorithm>

namespace kal {

namespace {

const QString kFormatData = QStringLiteral("yyyy-MM-dd");

} // namespace

void Thistorie_kurzu::pridat(const Tdenni_kurzy& kurzy, QDate plati_do) {
    if (!kurzy.datum.isValid())
        return;
    // operator[] creates an empty list with an invalid plati_do on the first call for a date.
    Tseznam& s = m_seznamy[kurzy.datum];
    // Validity never ends before the list's own date and never shrinks: a stored 2024-03-08 and a
    // new 2024-03-06 keep 2024-03-08.
    s.plati_do = std::max({s.plati_do.isValid() ? s.plati_do : kurzy.datum, plati_do, kurzy.datum});
    // A list is published once; a later fetch of the same date may only add currencies it lacked.
    for (const Tkurz& k : kurzy.kurzy) {
        const auto it = std::find_if(s.kurzy.begin(), s.kurzy.end(), [&](const Tkurz& x) { return x.kod == k.kod; });
        if (it == s.kurzy.end())
            s.kurzy.push_back(k);
        else
            *it = k;
    }
}

const Thistorie_kurzu::Tseznam* Thistorie_kurzu::seznam_ke_dni(QDate den) const {
    // upper_bound finds the first list dated after den, so the one before it is the last list
    // dated on or before den. With a list of 03-01 valid through 03-03, den 03-02 gets that list,
    // and a day before 03-01 gets none.
    auto it = m_seznamy.upper_bound(den);
    if (it == m_seznamy.begin())
        return nullptr;
    --it;
    return it->second.plati_do >= den ? &it->second : nullptr;
}

bool Thistorie_kurzu::zna_den(QDate den) const {
    return seznam_ke_dni(den) != nullptr;
}

std::optional<Tkurz_ke_dni> Thistorie_kurzu::kurz(const QString& kod, QDate den) const {
    auto it = m_seznamy.upper_bound(den);
    if (it == m_seznamy.begin())
        return std::nullopt;
    --it;
    const Tseznam& s = it->second;
    if (s.plati_do < den)
        return std::nullopt;
    // The result carries the list's own date, which can be earlier than den.
    for (const Tkurz& k : s.kurzy) {
        if (k.kod == kod)
            return Tkurz_ke_dni{k.kurz, k.mnozstvi, it->first, true};
    }
    return std::nullopt;
}

QStringList Thistorie_kurzu::radky() const {
    QStringList r;
    for (const auto& [datum, s] : m_seznamy) {
        const QString zacatek = datum.toString(kFormatData) + u';' + s.plati_do.toString(kFormatData) + u';';
        for (const Tkurz& k : s.kurzy)
            r << zacatek + k.kod + u';' + Cislo_jako_text(k.kurz) + u';' + QString::number(k.mnozstvi);
    }
    return r;
}

Thistorie_kurzu Thistorie_kurzu::z_radku(const QStringList& radky, int* vadnych) {
    Thistorie_kurzu h;
    int chyb = 0;
    for (const QString& radek : radky) {
        if (radek.trimmed().isEmpty())
            continue;
        const QStringList p = radek.split(u';');
        const QDate datum = p.size() == 5 ? QDate::fromString(p[0], kFormatData) : QDate();
        const QDate plati_do = p.size() == 5 ? QDate::fromString(p[1], kFormatData) : QDate();
        const auto kurz = p.size() == 5 ? Money::zTextu(p[3]) : std::nullopt;
        bool ok = false;
        const int mnozstvi = p.size() == 5 ? p[4].toInt(&ok) : 0;
        // datum is valid only when the line has five fields, so p[2] is read only then. The code
        // must have three characters, and rate and amount must be positive.
        if (!datum.isValid() || !plati_do.isValid() || p[2].size() != 3 || !kurz || kurz->raw() <= 0 || !ok ||
            mnozstvi <= 0) {
            ++chyb;
            continue;
        }
        // Lines of the same date merge into one list through pridat, and the latest valid-through
        // date among them is kept.
        h.pridat({datum, {{p[2], *kurz, mnozstvi}}}, plati_do);
    }
    if (vadnych)
        *vadnych = chyb;
    return h;
}

} // namespace kal
