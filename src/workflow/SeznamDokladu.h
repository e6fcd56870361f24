#pragma once

#include "FiltrDokladu.h"
#include "RadekDokladu.h"

#include <QString>

#include <vector>

namespace kal {

// The totals line of a list: the number of rows that pass and the sums in crowns.
struct Tsoucty_dokladu {
    int pocet = 0;
    Money cena;
    Money zaplaceno;
    // Documents left out of the sums: another currency without a known rate, or an amount out of range.
    int nezapocteno = 0;
};

// "Celkem 1 faktura", "Celkem 3 faktury", "Celkem 7 faktur".
QString Text_poctu_faktur(int pocet);
// An amount in another currency in crowns: R4(amount × rate ÷ the amount the rate is quoted for); nullopt when
// the currency has no rate. Crowns and documents without a currency are returned as they are.
std::optional<Money> V_korunach(Money castka, const Tmena* mena);

// One document list: its rows, order, filter and totals. Rows are written one by one (a saved, paid, created or
// deleted document) or all at once (a company opened); each change re-sorts, re-filters and recounts.
class Tseznam_dokladu final {
public:
    // All rows, unordered; the order and the visible rows refer to positions in it.
    const std::vector<Tradek_dokladu>& radky() const { return m_radky; }
    // Positions of the rows that pass the filter, in the list's order.
    const std::vector<int>& viditelne() const { return m_viditelne; }
    const Tradek_dokladu& viditelny(int i) const { return m_radky[static_cast<std::size_t>(m_viditelne[i])]; }
    int pocet_viditelnych() const { return static_cast<int>(m_viditelne.size()); }
    const Tsoucty_dokladu& soucty() const { return m_soucty; }
    const Tfiltr_dokladu& filtr() const { return m_filtr; }

    void nastavit_radky(std::vector<Tradek_dokladu> radky);
    // Replaces the row whose number is `cislo` (or the row's own number), else appends it.
    void ulozit_radek(const QString& cislo, Tradek_dokladu radek);
    void odebrat_radek(const QString& cislo);
    int pozice(const QString& cislo) const; // in radky(), -1 when absent
    // The visible position of a number, -1 when it is not shown.
    int viditelna_pozice(const QString& cislo) const;

    // Sorting by a column and then by number, both in the same direction.
    void seradit(Tsloupec_dokladu sloupec, bool vzestupne);
    // A header click: the same column toggles the direction, another one sorts it ascending.
    void kliknout_na_sloupec(Tsloupec_dokladu sloupec);
    Tsloupec_dokladu sloupec_razeni() const { return m_sloupec; }
    bool vzestupne() const { return m_vzestupne; }

    void filtrovat(const Tfiltr_dokladu& filtr);
    // Re-counts after exchange rates changed.
    void secist();

private:
    bool pred(int a, int b) const;
    void seradit_vse();
    void filtrovat_znovu();

    std::vector<Tradek_dokladu> m_radky;
    std::vector<int> m_poradi; // every row, sorted
    std::vector<int> m_viditelne;
    Tfiltr_dokladu m_filtr;
    Tsoucty_dokladu m_soucty;
    Tsloupec_dokladu m_sloupec = Tsloupec_dokladu::vystaveno;
    bool m_vzestupne = false;
};

} // namespace kal
