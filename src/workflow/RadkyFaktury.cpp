/*
 * Converts the editor's item and rate rows to and from stored items and rates, and passes them to
 * the amount arithmetic. Before any computation a row is copied through k_vypoctu, which rewrites
 * its amount texts with Kanonicka_castka. The model functions then read plain amounts while the
 * displayed row keeps the text as it was typed. Only the computed fields (base, price, rate) are
 * copied back from that working copy. The Chyba_ functions return the first hint that blocks a
 * save, and an empty text means the row can be saved.
 */
#include "RadkyFaktury.h"

#include "ZadaneHodnoty.h"

#include "model/EditorCastky.h"
#include "model/KonceRadku.h"
#include "model/TextCastky.h"

namespace kal {

namespace {

// The texts the amount arithmetic reads: each amount in its plain form.
Tzobrazena_polozka_texty k_vypoctu(const Tzobrazena_polozka& r) {
    // Copying into the texts type keeps only the part the arithmetic reads; only the unit price is
    // rewritten, the other texts go on as they are.
    Tzobrazena_polozka_texty t = r;
    t.jednotkova_cena = Kanonicka_castka(r.jednotkova_cena);
    return t;
}

// Both amounts of a rate row are rewritten; the rate text is left as it is.
Tzobrazena_sazba k_vypoctu(const Tzobrazena_sazba& r) {
    Tzobrazena_sazba t = r;
    t.zaklad = Kanonicka_castka(r.zaklad);
    t.cena = Kanonicka_castka(r.cena);
    return t;
}

// Deduction rows are skipped when a field is copied to every row and when the fields are checked
// for saving.
bool je_odpocet(const Tzobrazena_polozka& r) {
    return r.typ_polozky == Ttyp_polozky::odpocet;
}

} // namespace

// A new row differs from a default one only in its rate text.
Tzobrazena_polozka Novy_radek(const QString& vychozi_sazba) {
    Tzobrazena_polozka r;
    r.DPH = vychozi_sazba;
    return r;
}

Tzobrazena_polozka Radek_ulozene_polozky(const Tpolozka& polozka, bool platce, const QString& vychozi_sazba) {
    // Starting from a new row keeps the default rate for anything Radek_z_polozky does not fill;
    // the cast overwrites only the texts part.
    Tzobrazena_polozka r = Novy_radek(vychozi_sazba);
    static_cast<Tzobrazena_polozka_texty&>(r) = Radek_z_polozky(polozka, platce);
    r.popis = polozka.popis;
    r.jednotka = polozka.jednotka;
    r.typ_polozky = polozka.typ_polozky;
    return r;
}

Tpolozka Ulozena_polozka(const Tzobrazena_polozka& r, bool platce) {
    // A non-payer's hidden rate is not part of the document, as its file shows.
    Tpolozka p = Polozka_z_radku(k_vypoctu(r), platce);
    // The arithmetic reads the canonical copy, but the description, unit and item type are taken
    // from the row itself.
    p.popis = s_lf(r.popis);
    p.jednotka = r.jednotka;
    p.typ_polozky = r.typ_polozky;
    return p;
}

std::optional<TDPH_sazba1> Ulozena_sazba(const Tzobrazena_sazba& r) {
    return Sazba_z_radku(k_vypoctu(r));
}

// The price type has no text form, so a text given for it changes nothing.
void Nastavit_pole(Tzobrazena_polozka& r, Tpole_polozky pole, const QString& hodnota) {
    switch (pole) {
    case Tpole_polozky::popis:
        r.popis = hodnota;
        break;
    case Tpole_polozky::jednotka:
        r.jednotka = hodnota;
        break;
    case Tpole_polozky::pocet:
        // Not a number is kept as 0, which is refused visibly rather than turned into 1.
        r.pocet = Precist_zadany_pocet(hodnota).value_or(0.0L);
        break;
    case Tpole_polozky::jednotkova_cena:
        r.jednotkova_cena = hodnota;
        break;
    case Tpole_polozky::DPH:
        r.DPH = hodnota;
        break;
    case Tpole_polozky::typ_ceny:
        break;
    }
}

void Kopirovat_vsem(Tzobrazene_polozky& radky, int zdroj, Tpole_polozky pole) {
    // A source index outside the rows leaves every row untouched.
    if (zdroj < 0 || zdroj >= static_cast<int>(radky.size()))
        return;
    // The source row is copied because it is also visited by the loop. A deduction row can still
    // be the source, and its value then goes to every other row.
    const Tzobrazena_polozka z = radky[static_cast<std::size_t>(zdroj)];
    for (Tzobrazena_polozka& r : radky) {
        if (je_odpocet(r))
            continue;
        switch (pole) {
        case Tpole_polozky::popis:
            r.popis = z.popis;
            break;
        case Tpole_polozky::pocet:
            r.pocet = z.pocet;
            break;
        case Tpole_polozky::jednotka:
            r.jednotka = z.jednotka;
            break;
        case Tpole_polozky::jednotkova_cena:
            r.jednotkova_cena = z.jednotkova_cena;
            break;
        case Tpole_polozky::typ_ceny:
            r.typ_ceny = z.typ_ceny;
            break;
        case Tpole_polozky::DPH:
            r.DPH = z.DPH;
            break;
        }
    }
}

void Prevzit_navrh(Tzobrazena_polozka& r, const Tpolozka& navrh, bool platce, bool jen_zaklad,
                   const QStringList& nabidka_sazeb) {
    r.popis = navrh.popis;
    r.jednotka = navrh.jednotka;
    r.jednotkova_cena = Cislo_jako_text(navrh.cena);
    // A non-payer keeps the row's own price type and rate, and only the description, unit and
    // price are taken from the suggestion.
    if (platce) {
        r.typ_ceny = navrh.typ_ceny == Ttyp_ceny::jen_zaklad && !jen_zaklad ? Ttyp_ceny::bez_dane : navrh.typ_ceny;
        const QString sazba = Cislo_jako_text(navrh.DPH);
        // Suppose the suggestion's rate text is "10" and the offer has no "10": the rate is
        // cleared, and Chyba_pole then asks for a rate to be chosen.
        r.DPH = nabidka_sazeb.contains(sazba) ? sazba : QString();
    }
}

bool Prepocitat(Tzobrazena_polozka& r, bool platce) {
    // Only the base and price come back from the working copy, so the unit price stays as the user
    // typed it, for example with spaces or a comma.
    Tzobrazena_polozka_texty t = k_vypoctu(r);
    const bool ok = Zobrazit_castky(t, platce);
    r.zaklad_DPH = t.zaklad_DPH;
    r.cena = t.cena;
    return ok;
}

// Deduction rows are summed too; only copying and field checks skip them.
Tsouhrn_DPH Souhrn_radku(const Tzobrazene_polozky& radky, bool platce, Money jednotka) {
    std::vector<Tzobrazena_polozka_texty> texty;
    texty.reserve(radky.size());
    for (const Tzobrazena_polozka& r : radky)
        texty.push_back(k_vypoctu(r));
    return Souhrn_polozek(texty, platce, jednotka);
}

Tsouhrn_DPH Souhrn_radku_sazeb(const Tzobrazene_sazby& radky, bool platce, const QString& cena_dokladu,
                               Money jednotka) {
    std::vector<Tzobrazena_sazba_texty> texty;
    texty.reserve(radky.size());
    for (const Tzobrazena_sazba& r : radky)
        texty.push_back(k_vypoctu(r));
    // The whole amount is made canonical the same way as the rows.
    return Souhrn_sazeb(texty, platce, Kanonicka_castka(cena_dokladu), jednotka);
}

// After the base is typed, zakladChange works out the rate amount and price on the canonical copy,
// and only those two are written back. Zmena_ceny does the same the other way round: it writes the
// rate amount and the base.
void Zmena_zakladu(Tzobrazena_sazba& r) {
    Tzobrazena_sazba t = k_vypoctu(r);
    t.typ_ceny = r.typ_ceny;
    zakladChange(t);
    r.DPH = t.DPH;
    r.cena = t.cena;
}

void Zmena_ceny(Tzobrazena_sazba& r) {
    Tzobrazena_sazba t = k_vypoctu(r);
    t.typ_ceny = r.typ_ceny;
    cenaChange(t);
    r.DPH = t.DPH;
    r.zaklad = t.zaklad;
}

QString Chyba_pole(const Tzobrazena_polozka& r, Tpole_polozky pole, bool platce) {
    switch (pole) {
    case Tpole_polozky::pocet:
        // The quantity is checked as the text of the stored number, so a text that Nastavit_pole
        // could not read is checked as "0".
        return Chyba_poctu(Cislo_jako_text(r.pocet));
    case Tpole_polozky::jednotkova_cena:
        return Chyba_castky(r.jednotkova_cena);
    case Tpole_polozky::DPH:
        return platce && r.DPH.isEmpty() ? QStringLiteral("Vyber sazbu DPH.") : QString();
    case Tpole_polozky::popis:
    case Tpole_polozky::jednotka:
    case Tpole_polozky::typ_ceny:
        return QString();
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString Chyba_radku(const Tzobrazena_polozka& r, bool platce) {
    // The description may not be empty and may not begin or end with a CR or LF. This check comes
    // before the deduction test.
    if (r.popis.isEmpty() || r.popis.startsWith(u'\r') || r.popis.startsWith(u'\n') || r.popis.endsWith(u'\n') ||
        r.popis.endsWith(u'\r'))
        return QStringLiteral("Zadej popis položky.");
    // A deduction row is filled by the program and cannot be edited; it is never what stops a save.
    if (je_odpocet(r))
        return QString();
    // The fields are checked in this order, and the first hint found is the one returned.
    for (const Tpole_polozky pole : {Tpole_polozky::pocet, Tpole_polozky::jednotkova_cena, Tpole_polozky::DPH})
        if (const QString chyba = Chyba_pole(r, pole, platce); !chyba.isEmpty())
            return chyba;
    return QString();
}

QString Chyba_sazeb(const Tzobrazene_sazby& radky, const QString& cena_dokladu, bool platce) {
    // A non-payer is checked only on the whole amount. A payer is checked on the base and then the
    // price of each rate row, and the whole amount is not checked.
    if (!platce)
        return Chyba_castky(cena_dokladu);
    for (const Tzobrazena_sazba& r : radky)
        for (const QString* t : {&r.zaklad, &r.cena})
            if (const QString chyba = Chyba_castky(*t); !chyba.isEmpty())
                return chyba;
    return QString();
}

} // namespace kal
