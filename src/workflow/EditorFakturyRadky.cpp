// The invoice editor's item and rate rows: adding, removing, moving and editing rows, the row keys, the
// suggestions, and the amounts and totals they give. The row rules themselves are RadkyFaktury's.

#include "EditorFaktury.h"

#include "RadkyFaktury.h"

#include "model/Cislovani.h"
#include "model/EditorCastky.h"
#include "model/PreteceniCastky.h"

namespace kal {

// --- Item rows -------------------------------------------------------------------------------------------------

void Teditor_faktury::Pridat_polozku(const Tpolozka* polozka) {
    // A stored item is turned into a row for the current payer status and default rate; a null
    // pointer adds a blank row with the default rate.
    m_stav.polozky.push_back(polozka ? Radek_ulozene_polozky(*polozka, platce(), vychozi_sazba())
                                     : Novy_radek(vychozi_sazba()));
    // While a document is loading (`m_nacitani`), totals, signals and `Po_zmene` are skipped;
    // `Dokoncit_doklad_ze_vzoru` does them once all the rows are in.
    if (!m_nacitani) {
        Zobrazit_celkove_castky();
        Q_EMIT radky_zmeneny();
        Po_zmene();
    }
}

// The last remaining row and any `odpocet` row cannot be removed; `Odebrat_zobrazenou_polozku`
// does nothing for them.
bool Teditor_faktury::lze_odebrat(int i) const {
    return m_stav.polozky.size() > 1 && i >= 0 && i < static_cast<int>(m_stav.polozky.size()) &&
           m_stav.polozky[static_cast<std::size_t>(i)].typ_polozky != Ttyp_polozky::odpocet;
}

void Teditor_faktury::Odebrat_zobrazenou_polozku(int i) {
    if (!lze_odebrat(i))
        return;
    m_stav.polozky.erase(m_stav.polozky.begin() + i);
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

// `smer` is an offset: row 2 with `smer` -1 swaps rows 2 and 1. Moves past either end, and a zero
// offset, are ignored, and since the amounts do not change the totals are not recomputed.
void Teditor_faktury::Prohodit_zobrazene_polozky(int poradi, int smer) {
    const int druhy = poradi + smer;
    const int n = static_cast<int>(m_stav.polozky.size());
    if (poradi < 0 || poradi >= n || druhy < 0 || druhy >= n || poradi == druhy)
        return;
    std::swap(m_stav.polozky[static_cast<std::size_t>(poradi)], m_stav.polozky[static_cast<std::size_t>(druhy)]);
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_polozku(int i, Tpole_polozky pole, const QString& hodnota) {
    // The price type is refused here because it must go through `Nastavit_typ_ceny` and its
    // `jen_zaklad` check.
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()) || pole == Tpole_polozky::typ_ceny)
        return;
    Nastavit_pole(m_stav.polozky[static_cast<std::size_t>(i)], pole, hodnota);
    // Only quantity, unit price and VAT change the amounts; any other field just redraws its row.
    if (pole == Tpole_polozky::pocet || pole == Tpole_polozky::jednotkova_cena || pole == Tpole_polozky::DPH) {
        Zobrazit_castky(i);
        Zobrazit_celkove_castky();
    }
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

void Teditor_faktury::Nastavit_typ_ceny(int i, Ttyp_ceny typ) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    // When `jen_zaklad` is not offered for this document it falls back to `bez_dane`.
    if (typ == Ttyp_ceny::jen_zaklad && !nabizet_jen_zaklad())
        typ = Ttyp_ceny::bez_dane;
    m_stav.polozky[static_cast<std::size_t>(i)].typ_ceny = typ;
    Zobrazit_castky(i);
    Zobrazit_celkove_castky();
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

void Teditor_faktury::Kopirovat_vsem(int i, Tpole_polozky pole) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    // The field of row `i` is copied to every row, so every row's amounts are recomputed, not only
    // row `i`.
    kal::Kopirovat_vsem(m_stav.polozky, i, pole);
    for (std::size_t j = 0; j < m_stav.polozky.size(); ++j)
        Zobrazit_castky(static_cast<int>(j));
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

Takce_klavesy Teditor_faktury::Klavesa(int radek, Tpole_polozky pole, int klavesa, Qt::KeyboardModifiers modifikatory) {
    Takce_klavesy a =
        Klavesa_v_polozce(radek, pole, klavesa, modifikatory, static_cast<int>(m_stav.polozky.size()), platce());
    using D = Takce_klavesy::Druh;
    // `Klavesa_v_polozce` decides the action, and the moves, new rows and copies are carried out
    // here and turned into a focus request. Moving row 3 with `smer` 1 swaps rows 3 and 4, and the
    // focus follows to row 4 in the same field.
    switch (a.druh) {
    case D::presunout:
        Prohodit_zobrazene_polozky(a.radek, a.smer);
        a = Takce_klavesy{D::fokus, a.radek + a.smer, a.pole, 0};
        break;
    case D::pridat_radek:
        Pridat_polozku();
        // A new row is always appended last, and the focus goes to its description.
        a = Takce_klavesy{D::fokus, static_cast<int>(m_stav.polozky.size()) - 1, Tpole_polozky::popis, 0};
        break;
    case D::kopirovat_vsem:
        Kopirovat_vsem(a.radek, a.pole);
        a = Takce_klavesy{D::fokus, radek, pole, 0};
        break;
    default:
        break;
    }
    return a;
}

std::vector<Tpolozka> Teditor_faktury::Navrhy(int i) const {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return {};
    // Suggestions come from the stored invoices in the context, matched on this row's description
    // and on the editor's supplier.
    return Navrhy_polozek(m_kontext.faktury, dodavatel_editoru(), m_stav.polozky[static_cast<std::size_t>(i)].popis,
                          [](const Tfaktura& f) { return Vzit_poradove_cislo(f); });
}

void Teditor_faktury::Prevzit_navrh(int i, const Tpolozka& navrh) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    kal::Prevzit_navrh(m_stav.polozky[static_cast<std::size_t>(i)], navrh, platce(), nabizet_jen_zaklad(),
                       nabidka_sazeb());
    Zobrazit_castky(i);
    Zobrazit_celkove_castky();
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

// --- Rate rows -------------------------------------------------------------------------------------------------

void Teditor_faktury::Pridat_sazby(const TDPH_sazby& sazby) {
    // This replaces the rate rows without recomputing the totals or emitting signals, so the
    // caller must follow up.
    m_stav.sazby = kal::Pridat_sazby(sazby_DPH(), sazby);
}

void Teditor_faktury::Nastavit_zaklad_sazby(int i, const QString& text) {
    if (i < 0 || i >= static_cast<int>(m_stav.sazby.size()))
        return;
    Tzobrazena_sazba& r = m_stav.sazby[static_cast<std::size_t>(i)];
    r.zaklad = text;
    // Typing the base marks the row as `bez_dane` so that `Zmena_zakladu` derives the rest from
    // the base; typing the price sets `s_dani` for the opposite direction.
    r.typ_ceny = Ttyp_ceny::bez_dane;
    Zmena_zakladu(r);
    Zobrazit_celkove_castky();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_cenu_sazby(int i, const QString& text) {
    if (i < 0 || i >= static_cast<int>(m_stav.sazby.size()))
        return;
    Tzobrazena_sazba& r = m_stav.sazby[static_cast<std::size_t>(i)];
    r.cena = text;
    r.typ_ceny = Ttyp_ceny::s_dani;
    Zmena_ceny(r);
    Zobrazit_celkove_castky();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

// --- Amounts ---------------------------------------------------------------------------------------------------

void Teditor_faktury::Zobrazit_castky(int i) {
    // Skipped while loading. When `Prepocitat` fails on overflow, the user gets a message and the
    // row keeps whatever `Prepocitat` left in it.
    if (m_nacitani || i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    if (!Prepocitat(m_stav.polozky[static_cast<std::size_t>(i)], platce()))
        Hlasit_preteceni();
}

void Teditor_faktury::Hlasit_preteceni() {
    m_uzivatel.zprava(QStringLiteral("Faktura"), QStringLiteral("Částka je příliš velká."), Uzivatel::Typ::chyba);
}

void Teditor_faktury::Zobrazit_celkove_castky() {
    if (m_nacitani)
        return;
    // Totals come from the item rows or the rate rows, depending on `zobrazit_polozky`. An
    // overflow anywhere gives an empty summary and a message instead of an exception.
    // `drzena_cena` keeps the numeric total alongside the formatted texts.
    Tsouhrn_DPH souhrn(platce());
    try {
        souhrn = zobrazit_polozky()
                     ? Souhrn_radku(m_stav.polozky, platce(), m_stav.zaokrouhleni)
                     : Souhrn_radku_sazeb(m_stav.sazby, platce(), m_stav.cena_dokladu, m_stav.zaokrouhleni);
    } catch (const PreteceniCastky&) {
        souhrn = Tsouhrn_DPH(platce());
        Hlasit_preteceni();
    }
    const Tcelkove_castky_texty t = Texty_celkovych_castek(souhrn, m_stav.mena.get());
    m_stav.zaklad_celkem = t.zaklad;
    m_stav.DPH_celkem = t.DPH;
    m_stav.cena_celkem = t.cena;
    m_stav.drzena_cena = souhrn.cena;
}

} // namespace kal
