#pragma once

// The advance invoice selection without its widgets: the rows "Číslo", "Popis", "Cena", "Vystaveno", their
// order and, when choosing invoices to settle, their check boxes.

#include "model/Faktura.h"

#include <QString>

#include <vector>

namespace kal {

class Tvyber_zaloh final {
public:
    enum Sloupec { cislo = 0, popis, cena, vystaveno, pocet_sloupcu };

    struct Tradek {
        Pfaktura faktura;
        QString cislo;
        QString popis;
        QString cena;      // the total with the invoice's currency
        QString vystaveno; // "yyyymmdd"
        bool zaskrtnuto = false;
    };

    // `zaskrtavani`: choosing several to settle (check boxes), else one to switch to.
    Tvyber_zaloh(const Pfaktury& faktury, bool zaskrtavani);

    bool zaskrtavani() const { return m_zaskrtavani; }
    QString titulek() const;
    const std::vector<Tradek>& radky() const { return m_radky; }
    static QString zahlavi(int sloupec);
    // "dd.mm.yyyy" for the issue date.
    QString text(int radek, int sloupec) const;

    // A click on a header: that column, then the number; the same column again reverses it. Initially "Vystaveno"
    // descending.
    void seradit(int sloupec);
    void prepnout(int radek);
    // The checked invoices in row order.
    Pfaktury zaskrtnute() const;

private:
    void seradit();

    bool m_zaskrtavani;
    std::vector<Tradek> m_radky;
    int m_sloupec = vystaveno;
    bool m_sestupne = true;
};

} // namespace kal
