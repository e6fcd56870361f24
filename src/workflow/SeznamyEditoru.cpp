#include "SeznamyEditoru.h"

#include <QDate>
#include <qnamespace.h>

#include <algorithm>

namespace kal {

namespace {

void seradit(Pfaktury& f) {
    std::stable_sort(f.begin(), f.end(), [](const Pfaktura& a, const Pfaktura& b) {
        return a->datum_vystaveni != b->datum_vystaveni ? a->datum_vystaveni > b->datum_vystaveni : a->cislo > b->cislo;
    });
}

} // namespace

Pfaktury Faktury_partnera(const Tfaktury& faktury, Tsmer smer, const std::shared_ptr<Tpartner>& partner) {
    Pfaktury vyber;
    if (!partner)
        return vyber;
    for (const Pfaktura& f : faktury)
        if (f && f->smer == smer && f->partner && f->partner->ID == partner->ID)
            vyber.push_back(f);
    seradit(vyber);
    return vyber;
}

Pfaktury Posledni_faktury(const Tfaktury& faktury, Tsmer smer, int nejvice) {
    Pfaktury vyber;
    for (const Pfaktura& f : faktury)
        if (f && f->smer == smer)
            vyber.push_back(f);
    seradit(vyber);
    if (nejvice >= 0 && vyber.size() > static_cast<std::size_t>(nejvice))
        vyber.resize(static_cast<std::size_t>(nejvice));
    return vyber;
}

QString Text_v_seznamu(const Tfaktura& f, bool s_partnerem) {
    QString text = f.cislo + QStringLiteral("  ") + naDatum(f.datum_vystaveni).toString(QStringLiteral("yyyy-MM-dd"));
    if (s_partnerem && f.partner && f.partner->firma)
        text += QStringLiteral("  ") + f.partner->firma->nazev;
    return text;
}

int Posun_v_seznamu(int klavesa, int aktualni, int pocet) {
    if (pocet <= 0)
        return -1;
    switch (klavesa) {
    case Qt::Key_Up:
        return std::max(0, aktualni - 1);
    case Qt::Key_Down:
        return std::min(pocet - 1, aktualni + 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return pocet - 1;
    default:
        return -1;
    }
}

int Cil_tazeni(int tazeny, int y, const std::vector<Tsvisly_rozsah>& radky) {
    const int n = static_cast<int>(radky.size());
    if (tazeny < 0 || tazeny >= n)
        return tazeny;
    // The slots stay where they are while the rows change places in them.
    int cil = tazeny;
    while (cil > 0 && y < radky[static_cast<std::size_t>(cil - 1)].dolni)
        --cil;
    if (cil == tazeny)
        while (cil + 1 < n && y > radky[static_cast<std::size_t>(cil + 1)].horni)
            ++cil;
    return cil;
}

} // namespace kal
