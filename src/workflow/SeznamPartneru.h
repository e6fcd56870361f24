#pragma once

#include "model/Kontext.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace kal {

// One row of the partner list. "Dluh" is what the partner's unpaid documents add up to, "Přijato" what its paid
// documents brought; both over both directions, without proformas and without currency conversion.
struct Tradek_partnera {
    QString IC;
    QString nazev;
    QString dluh;    // formatted
    QString prijato; // formatted
    QString ID;
    Money dluh_hodnota;
    Money prijato_hodnota;
};

// The conditions of the partner list.
struct Tfiltr_partneru {
    QString IC_nazev; // contains, case-insensitive, in the IČ or the name
    std::optional<Money> dluh_od, dluh_do;
    std::optional<Money> prijato_od, prijato_do;

    bool vyhovuje(const Tradek_partnera& r) const;
};

struct Tsoucty_partneru {
    int pocet = 0;
    Money dluh;
    Money prijato;
};

// "Celkem 1 partner", "Celkem 3 partneři", "Celkem 7 partnerů".
QString Text_poctu_partneru(int pocet);

// The debt and received sums of every partner of the open company, by partner ID.
struct Tcastky_partnera {
    Money dluh;
    Money prijato;
};
QHash<QString, Tcastky_partnera> Castky_partneru(const Tkontext& kontext);
Tcastky_partnera Castky_partnera(const Tkontext& kontext, const QString& ID);
Tradek_partnera Radek_partnera(const Tpartner& partner, const Tcastky_partnera& castky);

// The partner list: rows sorted by name, filtered, counted.
class Tseznam_partneru final {
public:
    const std::vector<Tradek_partnera>& radky() const { return m_radky; }
    const std::vector<int>& viditelne() const { return m_viditelne; }
    const Tradek_partnera& viditelny(int i) const { return m_radky[static_cast<std::size_t>(m_viditelne[i])]; }
    int pocet_viditelnych() const { return static_cast<int>(m_viditelne.size()); }
    const Tsoucty_partneru& soucty() const { return m_soucty; }

    // Naplnit_tabulku_partnery: every partner of the open company.
    void naplnit(const Tkontext& kontext);
    // Ulozit_partnera_do_tabulky: one partner's row, replaced by ID or added.
    void ulozit_radek(Tradek_partnera radek);
    void odebrat_radek(const QString& ID);
    void filtrovat(const Tfiltr_partneru& filtr);

private:
    void seradit_a_filtrovat();

    std::vector<Tradek_partnera> m_radky; // sorted by name
    std::vector<int> m_viditelne;
    Tfiltr_partneru m_filtr;
    Tsoucty_partneru m_soucty;
};

} // namespace kal
