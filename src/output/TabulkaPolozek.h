#pragma once

#include "PdfFaktury.h"
#include "Platno.h"

#include "model/Money.h"

#include <QStringList>

#include <vector>

namespace kal::pdf {

// One VAT rate of the printed summary and, when the rounding changed it, its rounding row.
struct Tsazba_souhrnu {
    Money sazba;
    Money zaklad;
    Money zaklad_zdanitelny;
    Money DPH;
    Money cena;
    bool podil = false; // received a share of the rounding
    Money rozdil_zakladu;
    Money rozdil_DPH;
    Money rozdil_ceny;
};

struct Tsouhrn_PDF {
    std::vector<Tsazba_souhrnu> sazby; // ascending by rate
    Money celkem;                      // after rounding
    Money celkem_pred;                 // before rounding
    Money zaklad;
    Money DPH;
    Money rozdil; // the rounding amount
    bool zmena_zaokrouhlenim = false;
};

// The printed summary: the document's totals (Castky_dokladu); a delivery note draws no rounding rows.
Tsouhrn_PDF Spocitat_souhrn(const Tfaktura& f, bool dodaci_list);

// Constants of the table by the supplier's VAT status and the columns by what is shown.
struct Trezim {
    qreal dI, G, K, p, velikost_celkem;
    qreal x_mnozstvi = -1, x_cena_j = -1, x_sazba = -1, x_zaklad = -1, x_cena = -1; // -1: column not shown
    qreal N = 0;
};

// State shared by the page frame and the table while one invoice is drawn.
struct Tstav_faktury {
    Tstav_faktury(const Tpodklady_faktury& p, const Tfaktura& f, const Tjazyk& j, const Tmena* m, Tplatno& pl)
        : podklady(p), f(f), jazyk(j), mena(m), platno(pl) {}

    const Tpodklady_faktury& podklady;
    const Tfaktura& f;
    const Tjazyk& jazyk;
    const Tmena* mena;
    Tplatno& platno;
    bool platce = false;
    bool dodaci_list = false;
    bool ceny = true;
    bool mnozstvi = false;
    bool zalohy = false;
    bool osvobozeni = false; // some item at 0 %
    bool prenesena = false;  // some item is a base without VAT (reverse charge)
    bool zahranicni_poznamka = false;
    Trezim r{};
    Tsouhrn_PDF souhrn;
    Money zaplaceno;                 // advances deducted by "Odpočet zálohy" rows
    std::vector<QStringList> popisy; // wrapped descriptions, one per item
    std::vector<qreal> vysky;        // row heights including the gap

    QString tr(const char16_t* klic) const;
};

Trezim Urcit_rezim(bool platce, bool ceny, bool mnozstvi, bool dodaci_list);
// Wraps every description and measures the rows; a description taller than a page is cut visibly.
void Zmerit_polozky(Tstav_faktury& s);
// The height the closing block needs below the last row, for the page count.
qreal Vyska_zaveru(Tstav_faktury& s);

// Which items go on which page: the first item index of every page, and the page count.
struct Trozvrh {
    std::vector<std::size_t> zacatky;
    int stran = 1;
};
Trozvrh Rozvrhnout_strany(const Tstav_faktury& s, qreal zacatek_tabulky, qreal D);

// Draws the table part of one page from item `od` (header, rows that fit, rounding rows after the last item,
// and either the continuation marker or the totals). Returns the y where the page's part ended: on the last
// page, Q where the closing texts start.
qreal Kreslit_tabulku(Tstav_faktury& s, qreal C, std::size_t od, std::size_t do_, bool posledni_strana);

} // namespace kal::pdf
