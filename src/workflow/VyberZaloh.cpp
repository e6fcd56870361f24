/*
 * Holds the advance-invoice picker's rows, with each row's texts formatted once when built, and
 * serves their texts by row and column. The sort column and direction live in m_sloupec and
 * m_sestupne and are applied at construction and after each header click. In check-box mode rows
 * toggle, and zaskrtnute collects the checked invoices in the current row order.
 */
#include "VyberZaloh.h"

#include "model/CastkyDokladu.h"
#include "model/Datum.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"
#include "workflow/ModelDokladu.h"
#include "workflow/RadekDokladu.h"

#include <algorithm>

namespace kal {

Tvyber_zaloh::Tvyber_zaloh(const Pfaktury& faktury, bool zaskrtavani) : m_zaskrtavani(zaskrtavani) {
    for (const Pfaktura& f : faktury) {
        // Null entries are skipped, so the row count can be smaller than the list.
        if (!f)
            continue;
        Tradek r;
        r.faktura = f;
        r.cislo = f->cislo;
        r.popis = Radek_dokladu(*f).popis; // as the document lists show it
        // A total that overflows leaves the price text empty; the row is still shown.
        try {
            r.cena = Formatovat_castku_s_menou(Cena_dokladu(*f), f->mena.get());
        } catch (const PreteceniCastky&) {
        }
        // Stored as "yyyyMMdd" so that comparing strings sorts by date; text() shows it through
        // Zobrazit_den.
        r.vystaveno = naDatum(f->datum_vystaveni).toString(QStringLiteral("yyyyMMdd"));
        m_radky.push_back(std::move(r));
    }
    seradit();
}

QString Tvyber_zaloh::titulek() const {
    return m_zaskrtavani ? QStringLiteral("Výběr zálohových faktur")
                         : QStringLiteral("Výběr zálohové faktury pro přepnutí");
}

QString Tvyber_zaloh::zahlavi(int sloupec) {
    switch (sloupec) {
    case cislo:
        return QStringLiteral("Číslo");
    case popis:
        return QStringLiteral("Popis");
    case cena:
        return QStringLiteral("Cena");
    case vystaveno:
        return QStringLiteral("Vystaveno");
    default:
        return {};
    }
}

QString Tvyber_zaloh::text(int radek, int sloupec) const {
    // A row outside the list gives empty text rather than failing.
    if (radek < 0 || radek >= static_cast<int>(m_radky.size()))
        return {};
    const Tradek& r = m_radky[static_cast<std::size_t>(radek)];
    switch (sloupec) {
    case cislo:
        return r.cislo;
    case popis:
        return r.popis;
    case cena:
        return r.cena;
    case vystaveno:
        return Zobrazit_den(r.vystaveno);
    default:
        return {};
    }
}

void Tvyber_zaloh::seradit(int sloupec) {
    if (sloupec < 0 || sloupec >= pocet_sloupcu)
        return;
    // A new column starts ascending and a repeated one flips. From the initial Vystaveno
    // descending, a click on Vystaveno gives ascending; a click on Cena gives ascending.
    m_sestupne = sloupec == m_sloupec ? !m_sestupne : false;
    m_sloupec = sloupec;
    seradit();
}

void Tvyber_zaloh::seradit() {
    const auto klic = [this](const Tradek& r) -> std::pair<int, QString> {
        switch (m_sloupec) {
        case popis:
            return {0, r.popis};
        case vystaveno:
            return {0, r.vystaveno};
        default:
            return {0, r.cislo};
        }
    };
    std::stable_sort(m_radky.begin(), m_radky.end(), [&](const Tradek& a, const Tradek& b) {
        // Prices are compared as Money, recomputed on each comparison, not as the formatted text;
        // an overflow leaves the amount at its default value.
        if (m_sloupec == cena) {
            Money ca, cb;
            try {
                ca = Cena_dokladu(*a.faktura);
                cb = Cena_dokladu(*b.faktura);
            } catch (const PreteceniCastky&) {
            }
            if (ca != cb)
                return m_sestupne ? cb < ca : ca < cb;
        } else {
            const auto ka = klic(a);
            const auto kb = klic(b);
            if (ka != kb)
                return m_sestupne ? kb < ka : ka < kb;
        }
        // Equal keys fall back to the number in the same direction; stable_sort keeps the rest of
        // the order.
        return m_sestupne ? b.cislo < a.cislo : a.cislo < b.cislo;
    });
}

void Tvyber_zaloh::prepnout(int radek) {
    // In single-choice mode and for rows out of range nothing toggles.
    if (!m_zaskrtavani || radek < 0 || radek >= static_cast<int>(m_radky.size()))
        return;
    m_radky[static_cast<std::size_t>(radek)].zaskrtnuto = !m_radky[static_cast<std::size_t>(radek)].zaskrtnuto;
}

Pfaktury Tvyber_zaloh::zaskrtnute() const {
    Pfaktury v;
    for (const Tradek& r : m_radky)
        if (r.zaskrtnuto)
            v.push_back(r.faktura);
    return v;
}

} // namespace kal
