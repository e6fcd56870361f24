#include "Reference.h"

namespace kal {

void TNameValueList::pridat(const QString& jmeno, const QString& hodnota) {
    // The first occurrence of a name wins, as a linear search from the start would find it.
    const QString klic = jmeno.toCaseFolded();
    if (!m_index.contains(klic))
        m_index.insert(klic, m_polozky.size());
    m_polozky.append({jmeno, hodnota});
}

void TNameValueList::nastavit(const QString& jmeno, const QString& hodnota) {
    const auto it = m_index.constFind(jmeno.toCaseFolded());
    if (it != m_index.constEnd())
        m_polozky[*it].second = hodnota;
    else
        pridat(jmeno, hodnota);
}

QString TNameValueList::hodnota(const QString& jmeno) const {
    const auto it = m_index.constFind(jmeno.toCaseFolded());
    return it != m_index.constEnd() ? m_polozky.at(*it).second : QString();
}

bool TNameValueList::obsahuje(const QString& jmeno) const {
    return m_index.contains(jmeno.toCaseFolded());
}

void TNameValueList::vymazat() {
    m_polozky.clear();
    m_index.clear();
}

} // namespace kal
