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
    qreal cara_paticky = 765; // nothing but the footer goes below it
    Trezim r{};
    Tsouhrn_PDF souhrn;
    Money zaplaceno;                 // advances deducted by "Odpočet zálohy" rows
    std::vector<QStringList> popisy; // wrapped descriptions, one per item
    // Row heights including the gap: the items, then the rounding rows.
    std::vector<qreal> vysky;
    // The rate entry of each rounding row (an index into souhrn.sazby), -1 for a non-payer's single row.
    std::vector<int> zaokrouhleni;
    qreal spodek_radku = 742; // rows end above it, leaving room for the continuation marker
    QImage QR;                // the payment code, null when none is printed
    QString text_QR;

    QString tr(const char16_t* klic) const;
};

Trezim Urcit_rezim(bool platce, bool ceny, bool mnozstvi, bool dodaci_list);
// Wraps every description and measures the item and rounding rows; a description taller than a page is cut
// visibly. Also decides how low the rows of a page may reach.
void Zmerit_polozky(Tstav_faktury& s);

// Which rows (items, then rounding rows) go on which page: the first row of every page, the page count, and
// where the closing block starts on the last page. A closing block of height `zaver` that does not end above
// the footer line below the last row gets a page of its own, which starts with the table header.
struct Trozvrh {
    std::vector<std::size_t> zacatky;
    int stran = 1;
    qreal zacatek_zaveru = 0;
};
Trozvrh Rozvrhnout_strany(const Tstav_faktury& s, qreal zacatek_tabulky, qreal zaver);
// How low the closing block of the last page may reach.
qreal Spodek_zaveru(const Tstav_faktury& s);
// Where the rows of a continuation page start.
qreal Zacatek_radku_pokracovani(const Tstav_faktury& s);

// Draws the table part of one page: the header and rows [od, do_); on a page before the last the continuation
// marker. Returns the y below the last row.
qreal Kreslit_tabulku(Tstav_faktury& s, qreal C, std::size_t od, std::size_t do_, bool posledni_strana);
// The totals block below the rows of the last page starting at C. Returns Q, where the closing texts start.
qreal Kreslit_soucty(Tstav_faktury& s, qreal C);

} // namespace kal::pdf
