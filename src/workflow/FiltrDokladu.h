#pragma once

#include "RadekDokladu.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace kal {

// The paid filter's three states, in the order a click cycles them.
enum class Tstav_zaplaceni : std::uint8_t { vse = 0, jen_zaplacene, jen_nezaplacene };

// The types a document list filters by, in the order of their boxes.
constexpr int kPocetTypuVSeznamu = 5; // bezna .. opravny_doklad
using Ttypy_dokladu = std::uint8_t;   // one bit per Ttyp_dokladu
constexpr Ttypy_dokladu kVsechnyTypy = (1u << kPocetTypuVSeznamu) - 1;
constexpr Ttypy_dokladu bit_typu(Ttyp_dokladu t) {
    return static_cast<Ttypy_dokladu>(1u << static_cast<unsigned>(t));
}

// An amount bound typed into a filter field: applied only when it is a number above zero.
std::optional<Money> Mez_castky(const QString& text);

// The conditions of one document list. A value: the list asks vyhovuje for each row.
struct Tfiltr_dokladu {
    QString cislo;   // contains, case-insensitive
    QString popis;   // contains, case-insensitive
    QString partner; // contains, case-sensitive
    std::optional<Money> cena_od;
    std::optional<Money> cena_do;
    QDate vystaveno_od, vystaveno_do;
    QDate splatnost_od, splatnost_do;
    Tstav_zaplaceni zaplaceni = Tstav_zaplaceni::vse;
    QDate zaplaceno_od, zaplaceno_do;
    Ttypy_dokladu typy = kVsechnyTypy;

    // Issued from 1 January to today + 1 month, due from 1 January to today + 2 months, paid from 1 January to
    // today, every type, paid in the all state, no texts.
    static Tfiltr_dokladu vychozi(QDate dnes);

    bool vyhovuje(const Tradek_dokladu& r) const;

    // For a pass over many rows: the date bounds as yyyymmdd numbers, computed once.
    struct Tdny {
        int vystaveno_od = 0, vystaveno_do = 0, splatnost_od = 0, splatnost_do = 0, zaplaceno_od = 0, zaplaceno_do = 0;
    };
    Tdny dny() const;
    bool vyhovuje(const Tradek_dokladu& r, const Tdny& d) const;
};

int Cislo_dne(QDate d);

} // namespace kal
