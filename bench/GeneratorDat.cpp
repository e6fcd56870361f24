#include "GeneratorDat.h"

namespace kal::bench {

Tfirma TGenerator_dat::firma(int poradi, bool platce) {
    Tfirma f;
    f.ID = QStringLiteral("Firma_%1").arg(poradi);
    f.nazev = QStringLiteral("Firma %1 s.r.o.").arg(poradi);
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QString::number(cislo(1, 2000));
    f.PSC = QStringLiteral("110 00");
    f.obec = QStringLiteral("Praha");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QString::number(10000000 + poradi);
    f.DIC = platce ? QStringLiteral("CZ") + f.IC : QString();
    f.platce_DPH = platce;
    return f;
}

std::shared_ptr<Tpartner> TGenerator_dat::partner(int poradi) {
    auto p = std::make_shared<Tpartner>();
    *p->firma = firma(poradi, cislo(0, 3) != 0);
    p->ID = p->firma->ID;
    p->email = QStringLiteral("firma%1@example.cz").arg(poradi);
    return p;
}

Tpolozka TGenerator_dat::polozka() {
    static const Money sazby[] = {Money::fromUnits(0), Money::fromUnits(12), Money::fromUnits(21)};
    static const Ttyp_ceny typy[] = {Ttyp_ceny::bez_dane, Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani,
                                     Ttyp_ceny::jen_zaklad};
    Tpolozka p;
    p.popis = QStringLiteral("Položka");
    p.jednotka = QStringLiteral("ks");
    p.pocet = cislo(0, 4) == 0 ? cislo(1, 10000) / 100.0L : cislo(1, 100);
    p.cena = Money::fromRaw(static_cast<std::int64_t>(cislo(1, 9999999)) * 100);
    p.DPH = sazby[cislo(0, 2)];
    p.typ_ceny = typy[cislo(0, 3)];
    return p;
}

Pfaktura TGenerator_dat::faktura(int poradi, int pocet_polozek, bool platce) {
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->cislo = QString::number(2601010000 + poradi);
    f->format_cisla = QStringLiteral("{R}{M}{D}{PPPP}");
    f->dodavatel = firma(0, platce);
    f->odberatel = firma(poradi, true);
    f->zaokrouhleni = cislo(0, 2) == 0 ? Money::fromUnits(1) : Money::fromRaw(100);
    f->polozky.reserve(static_cast<std::size_t>(pocet_polozek));
    for (int i = 0; i < pocet_polozek; ++i)
        f->polozky.push_back(polozka());
    return f;
}

std::vector<Pfaktura> TGenerator_dat::faktury(int pocet, int pocet_polozek) {
    std::vector<Pfaktura> v;
    v.reserve(static_cast<std::size_t>(pocet));
    for (int i = 0; i < pocet; ++i)
        v.push_back(faktura(i, pocet_polozek));
    return v;
}

} // namespace kal::bench
