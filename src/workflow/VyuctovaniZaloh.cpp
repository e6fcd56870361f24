/*
 * Orders the settled advance invoices and builds the settling invoice's rows. Seradit_zalohy sorts
 * by a string key of the issue date and the padded sequence number. For each advance invoice,
 * Radky_vyuctovani groups its VAT summary by rate into negative deduction rows, then appends every
 * invoice's items after all the deductions.
 */
#include "VyuctovaniZaloh.h"

#include "model/CastkyDokladu.h"
#include "model/Cislovani.h"
#include "model/Datum.h"

#include <algorithm>
#include <map>

namespace kal {

namespace {

// The sequence number is zero-padded to 10 characters so string order matches number order: "7"
// becomes "0000000007", which sorts before "0000000012".
QString klic_razeni(const Tfaktura& f) {
    return naDatum(f.datum_vystaveni).toString(QStringLiteral("yyyyMMdd")) +
           Vzit_poradove_cislo(f).rightJustified(10, u'0');
}

} // namespace

Pfaktury Seradit_zalohy(Pfaktury zalohy) {
    std::stable_sort(zalohy.begin(), zalohy.end(), [](const Pfaktura& a, const Pfaktura& b) {
        const QString ka = klic_razeni(*a);
        const QString kb = klic_razeni(*b);
        return ka != kb ? ka < kb : a->cislo < b->cislo;
    });
    return zalohy;
}

Tpolozky Radky_vyuctovani(const Pfaktury& zalohy) {
    Tpolozky radky;
    for (const Pfaktura& z : zalohy) {
        // The advance invoice's own summary: its rates add up to the total it asked for, rounding included, so
        // the settlement deducts exactly that.
        const Tsouhrn_DPH souhrn = Castky_dokladu(*z);
        // std::greater puts the highest rate first: with 21 and 12 groups, the 21 deduction comes
        // first.
        std::map<Money, Money, std::greater<>> podle_sazby;
        if (souhrn.skupiny.empty())
            podle_sazby[Money()] = souhrn.cena;
        for (const Tskupina_DPH& s : souhrn.skupiny)
            podle_sazby[s.sazba] += s.castky.cena;
        for (const auto& [sazba, cena] : podle_sazby) {
            // A rate whose amounts total zero gets no row.
            if (cena.isZero())
                continue;
            Tpolozka p;
            p.popis = QStringLiteral("Odpočet zálohy ") + z->cislo;
            p.pocet = 1;
            p.cena = -cena;
            p.DPH = sazba;
            p.typ_ceny = Ttyp_ceny::s_dani;
            p.typ_polozky = Ttyp_polozky::odpocet;
            radky.push_back(p);
        }
    }
    for (const Pfaktura& z : zalohy)
        radky.insert(radky.end(), z->polozky.begin(), z->polozky.end());
    return radky;
}

} // namespace kal
