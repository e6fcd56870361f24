/*
 * Keeps a document list as three layers of positions. m_radky holds the rows in the order they
 * were added, m_poradi holds every position sorted by the current column and then by number, and
 * m_viditelne holds the sorted positions that pass the filter. Each change ends in
 * filtrovat_znovu, which rebuilds the visible positions and then runs secist, so the totals always
 * match what is shown. Comparisons use the values kept in each row rather than its texts. A single
 * saved row is placed with a binary search instead of a full sort.
 */
#include "SeznamDokladu.h"

#include "model/Zaokrouhleni.h"

#include <algorithm>

namespace kal {

namespace {

// A three-way result built from operator< alone.
template <typename T> int porovnat(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int porovnat_sloupec(const Tradek_dokladu& a, const Tradek_dokladu& b, Tsloupec_dokladu s) {
    switch (s) {
    case Tsloupec_dokladu::cislo:
        // The number column compares equal here, so pred falls back to comparing the numbers.
        return 0;
    case Tsloupec_dokladu::popis:
        return QString::compare(a.popis, b.popis, Qt::CaseInsensitive);
    case Tsloupec_dokladu::partner:
        return QString::compare(a.partner, b.partner, Qt::CaseInsensitive);
    case Tsloupec_dokladu::cena:
    case Tsloupec_dokladu::cena_bez_meny:
        // Both price columns compare the stored total, with no currency conversion.
        return porovnat(a.cena_hodnota, b.cena_hodnota);
    case Tsloupec_dokladu::zaplacena_castka:
        return porovnat(a.zaplacena_hodnota, b.zaplacena_hodnota);
    case Tsloupec_dokladu::oznaceni:
        return porovnat(a.oznaceni, b.oznaceni);
    case Tsloupec_dokladu::vystaveno:
        return porovnat(a.vystaveno_den, b.vystaveno_den);
    case Tsloupec_dokladu::splatnost:
        return porovnat(a.splatnost_den, b.splatnost_den);
    case Tsloupec_dokladu::zaplaceno:
    case Tsloupec_dokladu::typ:
        // Plain text order: "0" (unpaid) before "1" (paid, day unknown) before every "yyyymmdd",
        // because "1" is a prefix of, or less than, any eight-digit date.
        return QString::compare(a.text(s), b.text(s));
    }
    return 0;
}

} // namespace

// 1 gives "faktura", 2 to 4 give "faktury", and every other count gives "faktur", 0 and 22
// included.
QString Text_poctu_faktur(int pocet) {
    const QString konec =
        pocet == 1 ? QStringLiteral("a") : (pocet >= 2 && pocet <= 4 ? QStringLiteral("y") : QString());
    return QStringLiteral("Celkem ") + QString::number(pocet) + QStringLiteral(" faktur") + konec;
}

std::optional<Money> V_korunach(Money castka, const Tmena* mena) {
    if (!mena || mena->kod.isEmpty() || mena->kod == u"CZK")
        return castka;
    if (mena->kurz.isZero())
        return std::nullopt;
    // A quantity of 0 or less counts as 1. Example: 100 at rate 25 quoted per 100 units gives 25.
    return Soucin_podil(castka, mena->kurz, Money::fromUnits(std::max(1, mena->mnozstvi)));
}

void Tseznam_dokladu::nastavit_radky(std::vector<Tradek_dokladu> radky) {
    m_radky = std::move(radky);
    m_poradi.resize(m_radky.size());
    // Positions start as 0..n-1 and are then sorted; the ties left after comparing numbers keep
    // this order.
    for (std::size_t i = 0; i < m_poradi.size(); ++i)
        m_poradi[i] = static_cast<int>(i);
    seradit_vse();
    filtrovat_znovu();
}

int Tseznam_dokladu::pozice(const QString& cislo) const {
    for (std::size_t i = 0; i < m_radky.size(); ++i)
        if (m_radky[i].cislo == cislo)
            return static_cast<int>(i);
    return -1;
}

int Tseznam_dokladu::viditelna_pozice(const QString& cislo) const {
    for (std::size_t i = 0; i < m_viditelne.size(); ++i)
        if (m_radky[static_cast<std::size_t>(m_viditelne[i])].cislo == cislo)
            return static_cast<int>(i);
    return -1;
}

void Tseznam_dokladu::ulozit_radek(const QString& cislo, Tradek_dokladu radek) {
    // The row is looked up by the old number given, or by its own number when none is given. When
    // the old number is not found, its own number is tried.
    int i = pozice(cislo.isEmpty() ? radek.cislo : cislo);
    if (i < 0 && !cislo.isEmpty())
        i = pozice(radek.cislo);
    if (i >= 0) {
        // The position leaves the sorted order before the row changes, so the range searched by
        // lower_bound stays sorted under the row's new values.
        m_poradi.erase(std::find(m_poradi.begin(), m_poradi.end(), i));
        m_radky[static_cast<std::size_t>(i)] = std::move(radek);
    } else {
        // A new row is appended, so the positions of all other rows stay valid.
        i = static_cast<int>(m_radky.size());
        m_radky.push_back(std::move(radek));
    }
    // One row moves into place; the rest keeps its order.
    m_poradi.insert(std::lower_bound(m_poradi.begin(), m_poradi.end(), i, [this](int a, int b) { return pred(a, b); }),
                    i);
    filtrovat_znovu();
}

void Tseznam_dokladu::odebrat_radek(const QString& cislo) {
    const int i = pozice(cislo);
    // An unknown number changes nothing.
    if (i < 0)
        return;
    const int posledni = static_cast<int>(m_radky.size()) - 1;
    m_poradi.erase(std::find(m_poradi.begin(), m_poradi.end(), i));
    if (i != posledni) {
        // The last row takes the freed place.
        m_radky[static_cast<std::size_t>(i)] = std::move(m_radky.back());
        std::replace(m_poradi.begin(), m_poradi.end(), posledni, i);
    }
    m_radky.pop_back();
    filtrovat_znovu();
}

bool Tseznam_dokladu::pred(int a, int b) const {
    const Tradek_dokladu& x = m_radky[static_cast<std::size_t>(a)];
    const Tradek_dokladu& y = m_radky[static_cast<std::size_t>(b)];
    int c = porovnat_sloupec(x, y, m_sloupec);
    // Rows equal in the column are ordered by number, compared case-sensitively.
    if (c == 0)
        c = QString::compare(x.cislo, y.cislo);
    // The direction also applies to the number tiebreak, so a descending sort lists equal rows by
    // descending number.
    return m_vzestupne ? c < 0 : c > 0;
}

void Tseznam_dokladu::seradit_vse() {
    std::stable_sort(m_poradi.begin(), m_poradi.end(), [this](int a, int b) { return pred(a, b); });
}

void Tseznam_dokladu::seradit(Tsloupec_dokladu sloupec, bool vzestupne) {
    m_sloupec = sloupec;
    m_vzestupne = vzestupne;
    seradit_vse();
    filtrovat_znovu();
}

void Tseznam_dokladu::kliknout_na_sloupec(Tsloupec_dokladu sloupec) {
    seradit(sloupec, sloupec == m_sloupec ? !m_vzestupne : true);
}

void Tseznam_dokladu::filtrovat(const Tfiltr_dokladu& filtr) {
    m_filtr = filtr;
    filtrovat_znovu();
}

void Tseznam_dokladu::filtrovat_znovu() {
    // The filter's days are worked out once per pass, not once for each row.
    const Tfiltr_dokladu::Tdny dny = m_filtr.dny();
    m_viditelne.clear();
    m_viditelne.reserve(m_poradi.size());
    for (int i : m_poradi)
        if (m_filtr.vyhovuje(m_radky[static_cast<std::size_t>(i)], dny))
            m_viditelne.push_back(i);
    secist();
}

void Tseznam_dokladu::secist() {
    Tsoucty_dokladu s;
    s.pocet = static_cast<int>(m_viditelne.size());
    for (int i : m_viditelne) {
        const Tradek_dokladu& r = m_radky[static_cast<std::size_t>(i)];
        const auto cena = V_korunach(r.cena_hodnota, r.mena.get());
        const auto zaplaceno = V_korunach(r.zaplacena_hodnota, r.mena.get());
        // A row whose price or paid amount cannot be converted is left out of both sums.
        if (!cena || !zaplaceno) {
            ++s.nezapocteno;
            continue;
        }
        try {
            // Both sums are computed before either is stored, so an overflow in the paid sum does
            // not leave the price sum with that row added.
            const Money c = s.cena + *cena;
            const Money z = s.zaplaceno + *zaplaceno;
            s.cena = c;
            s.zaplaceno = z;
        } catch (const PreteceniCastky&) {
            ++s.nezapocteno;
        }
    }
    m_soucty = s;
}

} // namespace kal
