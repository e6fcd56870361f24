// The invoice editor's documents made from stored ones: a correction of a standard invoice and the standard
// invoice that settles advance invoices.

#include "EditorFaktury.h"

#include "VyuctovaniZaloh.h"

#include "model/Datum.h"

namespace kal {

// The rows are in place: the document gets its number and the rows their amounts, and the views hear of it.
void Teditor_faktury::Dokoncit_doklad_ze_vzoru() {
    Aktualizovat_cislo();
    m_cislo_pri_vstupu = m_stav.cislo;
    m_nacitani = false;
    for (std::size_t i = 0; i < m_stav.polozky.size(); ++i)
        Zobrazit_castky(static_cast<int>(i));
    Ohlasit_novy_stav();
}

void Teditor_faktury::Nacist_opravu(const Pfaktura& f) {
    if (!f)
        return;
    // A template first: a new document of today in the invoice's direction, for its partner.
    Nacist_fakturu(f, true);
    m_nacitani = true;
    Prepnout_typ(Ttyp_dokladu::opravny_doklad);
    m_doklad.zdrojova = f;
    m_stav.duvod_opravy.clear();
    m_stav.datum_vystaveni = dnes();
    m_stav.DUZP = dnes();
    Nastavit_datum_splatnosti();
    // What the invoice said is taken back row by row; its rows follow to be edited to the corrected values.
    if (!f->polozky.empty()) {
        m_stav.polozky.clear();
        for (const Tpolozka& p : f->polozky) {
            Tpolozka zpet = p;
            zpet.cena = -p.cena;
            zpet.typ_polozky = Ttyp_polozky::odpocet;
            Pridat_polozku(&zpet);
        }
        for (const Tpolozka& p : f->polozky) {
            Tpolozka radek = p;
            radek.typ_polozky = Ttyp_polozky::standardni;
            Pridat_polozku(&radek);
        }
    }
    Dokoncit_doklad_ze_vzoru();
}

void Teditor_faktury::Vyuctovat_zalohy(const Pfaktury& zalohy) {
    if (zalohy.empty() || !zalohy.front())
        return;
    const Pfaktura prvni = zalohy.front();
    // The first advance invoice gives the header (partner, currency, payment, notes) of a new document of today.
    Nacist_fakturu(prvni, true);
    m_nacitani = true;
    Prepnout_typ(Ttyp_dokladu::bezna);
    m_doklad.zalohy = Seradit_zalohy(zalohy);
    m_stav.polozky.clear();
    for (const Tpolozka& p : Radky_vyuctovani(m_doklad.zalohy))
        Pridat_polozku(&p);
    if (m_stav.polozky.empty())
        Pridat_polozku();
    Dokoncit_doklad_ze_vzoru();
}

} // namespace kal
