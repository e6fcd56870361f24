/*
 * Creates and copies invoices. Vytvorit_fakturu picks the subclass for a document type, and Assign
 * copies the base fields from another invoice. pole_bezna reaches the linked-invoice text that
 * only proforma and advance invoices carry.
 */
#include "Faktura.h"

namespace kal {

void Tfaktura::Assign(const Tfaktura& z) {
    smer = z.smer;
    typ = z.typ;
    popis = z.popis;
    cislo = z.cislo;
    format_cisla = z.format_cisla;
    cislo_objednavky = z.cislo_objednavky;
    forma_uhrady = z.forma_uhrady;
    BAN = z.BAN;
    BC = z.BC;
    BIC = z.BIC;
    VS = z.VS;
    KS = z.KS;
    // Tfirma::Assign copies the whole firm block. partner and mena below copy the shared pointers,
    // so both invoices then refer to the same partner and currency objects.
    dodavatel.Assign(z.dodavatel);
    odberatel.Assign(z.odberatel);
    partner = z.partner;
    mena = z.mena;
    datum_vystaveni = z.datum_vystaveni;
    DUZP = z.DUZP;
    datum_splatnosti = z.datum_splatnosti;
    datum_odeslani = z.datum_odeslani;
    datum_upomenuti = z.datum_upomenuti;
    cena = z.cena;
    zaokrouhleni = z.zaokrouhleni;
    zaplacena = z.zaplacena;
    zaplacena_castka = z.zaplacena_castka;
    odeslana = z.odeslana;
    upomenuta = z.upomenuta;
    poznamka_pred_polozkami = z.poznamka_pred_polozkami;
    poznamka_na_konci = z.poznamka_na_konci;
    jazyk = z.jazyk;
    polozky = z.polozky;
    sazby = z.sazby;
}

// With na_zacatek the item becomes the first one, and every other item moves one place back.
void Tfaktura::Pridat_polozku(Tpolozka polozka, bool na_zacatek) {
    if (na_zacatek)
        polozky.insert(polozky.begin(), std::move(polozka));
    else
        polozky.push_back(std::move(polozka));
}

void Tfaktura::Pridat_sazbu(TDPH_sazba1 sazba) {
    sazby.push_back(sazba);
}

Pfaktura Vytvorit_fakturu(Ttyp_dokladu typ) {
    Pfaktura f;
    switch (typ) {
    case Ttyp_dokladu::proforma:
        f = std::make_shared<Tproforma>();
        break;
    case Ttyp_dokladu::zalohova:
        f = std::make_shared<Tzalohova>();
        break;
    case Ttyp_dokladu::storno:
        f = std::make_shared<Tstorno>();
        break;
    case Ttyp_dokladu::opravny_doklad:
        f = std::make_shared<Topravny>();
        break;
    // bezna and both cash-receipt types have no subclass of their own and get the plain Tfaktura.
    default:
        f = std::make_shared<Tfaktura>();
        break;
    }
    // typ is set after construction, so it holds the requested type even when the base class was
    // chosen.
    f->typ = typ;
    return f;
}

QString* pole_bezna(Tfaktura& f) {
    if (auto* p = dynamic_cast<Tproforma*>(&f))
        return &p->bezna;
    if (auto* z = dynamic_cast<Tzalohova*>(&f))
        return &z->bezna;
    return nullptr;
}

// Reuses the mutable lookup and returns its pointer as const.
const QString* pole_bezna(const Tfaktura& f) {
    return pole_bezna(const_cast<Tfaktura&>(f));
}

} // namespace kal
