#pragma once

#include "model/EditorCastky.h"
#include "model/Enums.h"
#include "model/Faktura.h"

#include <QString>
#include <qnamespace.h>

#include <functional>
#include <vector>

namespace kal {

// One item row of the editor: the texts the amounts are computed from (an empty rate text when no offered rate
// is selected) and the row's other fields.
struct Tzobrazena_polozka : Tzobrazena_polozka_texty {
    QString jednotka;
    QString popis;
    Ttyp_polozky typ_polozky = Ttyp_polozky::standardni;
};
using Tzobrazene_polozky = std::vector<Tzobrazena_polozka>;

// One rate row of the whole-document entry of an incoming document.
using Tzobrazena_sazba = Tzobrazena_sazba_texty;
using Tzobrazene_sazby = std::vector<Tzobrazena_sazba>;

// The editable fields of an item row, in their left-to-right order.
enum class Tpole_polozky : std::uint8_t { popis, pocet, jednotka, jednotkova_cena, typ_ceny, DPH };

// What a key pressed in an item row does. The editor applies the row changes; the page moves the focus.
struct Takce_klavesy {
    enum class Druh : std::uint8_t {
        nic,            // not a row key: the widget handles it
        spolknout,      // a row key that does nothing here (e.g. Ctrl+Up on the first row)
        fokus,          // focus radek/pole
        presunout,      // swap row radek with radek + smer, then focus the moved row's pole
        pridat_radek,   // append a row and focus its description
        kopirovat_vsem, // copy this field's value to every row
        zalomit_radek,  // insert a line break into the description
    };
    Druh druh = Druh::nic;
    int radek = 0;
    Tpole_polozky pole = Tpole_polozky::popis;
    int smer = 0;
};

// The row keyboard conventions. `posledni_pole` is the rate for a VAT payer, else the unit price.
Takce_klavesy Klavesa_v_polozce(int radek, Tpole_polozky pole, int klavesa, Qt::KeyboardModifiers modifikatory,
                                int pocet_radku, bool platce);

// Enter in a rate row: the same amount of the next row; -1 on the last row.
int Dalsi_radek_sazby(int radek, int pocet_radku);

// Earlier items whose description starts with `text`, from stored invoices of the same supplier (same IČ and
// VAT-payer status), newest invoice first, at most `nejvice` distinct ones. `poradove_cislo` gives a stored
// invoice's sequence number, which orders invoices of one day.
std::vector<Tpolozka> Navrhy_polozek(const Tfaktury& faktury, const Tfirma& dodavatel, const QString& text,
                                     const std::function<QString(const Tfaktura&)>& poradove_cislo, int nejvice = 5);

} // namespace kal
