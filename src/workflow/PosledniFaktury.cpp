/*
 * Builds the editor page's list of recent documents and the text of each line. Posledni_faktury
 * first gathers the numbers that advance invoices of the direction name as their settling invoice.
 * It then filters the context's documents by direction, type and partner, and keeps the newest
 * ones by a padded string key.
 */
#include "PosledniFaktury.h"

#include "RadekDokladu.h"

#include "model/Cislovani.h"

#include <QSet>

#include <algorithm>

namespace kal {

namespace {

const Tfirma& firma_partnera(const Tfaktura& f) {
    return f.smer == Tsmer::odchozi ? f.odberatel : f.dodavatel;
}

} // namespace

Pfaktury Posledni_faktury(const Tkontext& kontext, Tsmer smer, const Tpartner* partner, int pocet) {
    const QString IC = partner && partner->firma ? partner->firma->IC : QString();
    // Standard invoices that settle an advance invoice.
    QSet<QString> vyuctovani;
    // Each advance invoice with a non-empty settling number adds that number, and standard
    // invoices with those numbers are excluded below.
    for (const Pfaktura& f : kontext.faktury)
        if (f && f->smer == smer && f->typ == Ttyp_dokladu::zalohova)
            if (const QString* b = pole_bezna(*f); b && !b->isEmpty())
                vyuctovani.insert(*b);

    struct Kandidat {
        QString klic;
        Pfaktura faktura;
    };
    std::vector<Kandidat> vyber;
    for (const Pfaktura& f : kontext.faktury) {
        if (!f || f->smer != smer)
            continue;
        if (f->typ != Ttyp_dokladu::bezna && f->typ != Ttyp_dokladu::proforma && f->typ != Ttyp_dokladu::zalohova)
            continue;
        if (f->typ == Ttyp_dokladu::bezna && vyuctovani.contains(f->cislo))
            continue;
        if (partner) {
            // A partner with an IČ matches by the partner company's IČ, so another partner record
            // of the same company matches too. Without an IČ only the same partner ID matches.
            const bool shoda =
                IC.isEmpty() ? (f->partner && f->partner->ID == partner->ID) : firma_partnera(*f).IC == IC;
            if (!shoda)
                continue;
        }
        // The day is padded to 8 characters and the sequence number to 10, so string order follows
        // issue day, then sequence, then number. A missing day becomes eight zeros and sorts last.
        vyber.push_back({Text_dne(f->datum_vystaveni).rightJustified(8, u'0') +
                             Vzit_poradove_cislo(*f).rightJustified(10, u'0') + f->cislo,
                         f});
    }
    // A negative pocet counts as 0. partial_sort orders only the n entries that are returned.
    const auto n = std::min<std::size_t>(vyber.size(), static_cast<std::size_t>(std::max(0, pocet)));
    std::partial_sort(vyber.begin(), vyber.begin() + static_cast<std::ptrdiff_t>(n), vyber.end(),
                      [](const Kandidat& a, const Kandidat& b) { return a.klic > b.klic; });
    Pfaktury v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(vyber[i].faktura);
    return v;
}

QString Text_posledni_faktury(const Tfaktura& f) {
    return f.cislo + QStringLiteral(" - ") + firma_partnera(f).nazev;
}

} // namespace kal
