/*
 * Builds companies, partners, item lines and invoices from one seeded Mersenne Twister, drawing
 * every random value through cislo. Each call advances the shared generator, so the data depend on
 * the order of the calls as well as on the seed: adding or moving a draw changes everything
 * generated after it. faktura builds on firma and polozka, and faktury repeats faktura.
 * firma_v_kontextu fills a context with partners and invoices, then ties each invoice to the
 * context's own company and to a partner.
 */
#include "GeneratorDat.h"

#include "model/Cislovani.h"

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
    // The number is 10000000 plus poradi, so poradi 42 gives "10000042" and, for a payer,
    // "CZ10000042"; different poradi give different numbers.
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
    // One line in five (cislo(0, 4) == 0) gets a quantity in hundredths, so a draw of 250 gives
    // 2.5; the rest get a whole number.
    p.pocet = cislo(0, 4) == 0 ? cislo(1, 10000) / 100.0L : cislo(1, 100);
    p.cena = Money::fromRaw(static_cast<std::int64_t>(cislo(1, 9999999)) * 100);
    p.DPH = sazby[cislo(0, 2)];
    // bez_dane appears twice among the four types, so it is picked about half the time, and s_dani
    // and jen_zaklad a quarter each.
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

void TGenerator_dat::firma_v_kontextu(Tkontext& k, int pocet_partneru, int pocet_faktur, int pocet_polozek) {
    k.vymazat_firmu();
    k.moje_firma = firma(0, true);
    k.otevrena_firma = QStringLiteral("CZ") + k.moje_firma.IC;
    auto& n = k.nastaveni;
    n.format_cisla_bezne_faktury = Vychozi_format_cisla(Ttyp_dokladu::bezna);
    n.format_cisla_proforma_faktury = Vychozi_format_cisla(Ttyp_dokladu::proforma);
    n.format_cisla_zalohove_faktury = Vychozi_format_cisla(Ttyp_dokladu::zalohova);
    n.format_cisla_opravne_faktury = Vychozi_format_cisla(Ttyp_dokladu::opravny_doklad);
    n.format_cisla_storno_faktury = Vychozi_format_cisla(Ttyp_dokladu::storno);
    n.format_cisla_prijmoveho_pokladniho_dokladu = Vychozi_format_cisla(Ttyp_dokladu::prijmovy_pokladni);
    n.format_cisla_vydajoveho_pokladniho_dokladu = Vychozi_format_cisla(Ttyp_dokladu::vydajovy_pokladni);
    // Partners are numbered from 1, which leaves poradi 0 to the own company built above.
    for (int i = 1; i <= pocet_partneru; ++i) {
        auto p = partner(i);
        k.firmy.push_back(p->firma);
        k.partneri.push_back(p);
    }
    for (int i = 0; i < pocet_faktur; ++i) {
        // faktura still draws its own supplier and customer, so the random sequence stays as it
        // was; both are replaced below.
        auto f = faktura(i, pocet_polozek, k.moje_firma.platce_DPH);
        f->dodavatel = k.moje_firma;
        if (!k.partneri.empty()) {
            // Invoices go to the partners in turn: with 500 partners, invoice 1203 goes to partner
            // index 203. Without partners the invoice keeps its generated customer.
            f->partner = k.partneri[static_cast<std::size_t>(i) % k.partneri.size()];
            f->odberatel = *f->partner->firma;
        }
        k.faktury.push_back(f);
    }
}

} // namespace kal::bench
