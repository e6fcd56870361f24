#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kal {

enum class Tsmer : std::uint8_t { odchozi = 0, prichozi = 1 };
enum class Ttyp_dokladu : std::uint8_t {
    bezna = 0,
    proforma = 1,
    zalohova = 2,
    storno = 3,
    opravny_doklad = 4,
    prijmovy_pokladni = 5,
    vydajovy_pokladni = 6
};
enum class Ttyp_ceny : std::uint8_t { bez_dane = 0, s_dani = 1, jen_zaklad = 2 };
enum class Ttyp_polozky : std::uint8_t { standardni = 0, odpocet = 1 };
enum class Tpokladni_doklad_smer : std::uint8_t { prijmovy = 0, vydajovy = 1 };
enum class Tstranka : std::uint8_t { invoice = 0, customer_invoices, supplier_invoices, partners, settings };
// A set of pages, one bit per page.
using Tstranky = std::uint8_t;
constexpr Tstranky stranka_bit(Tstranka s) {
    return static_cast<Tstranky>(1u << static_cast<unsigned>(s));
}

constexpr int kPocetTypuDokladu = 7;

// Words the files use for the enumerations.
QString slovo_smeru(Tsmer s); // "customer" / "supplier"
std::optional<Tsmer> smer_ze_slova(const QString& slovo);
QString slovo_typu(Ttyp_dokladu t); // "standard", "proforma", ...
std::optional<Ttyp_dokladu> typ_ze_slova(const QString& slovo);
QString slovo_typu_ceny(Ttyp_ceny t); // "without VAT", "with VAT", "only base"
std::optional<Ttyp_ceny> typ_ceny_ze_slova(const QString& slovo);
QString slovo_typu_polozky(Ttyp_polozky t); // "standard", "deduction"
std::optional<Ttyp_polozky> typ_polozky_ze_slova(const QString& slovo);
QString slovo_slozky_pokladniho(Tpokladni_doklad_smer s); // "in" / "ex"
QString predpona_pokladniho(Tpokladni_doklad_smer s);     // "prijmovy" / "vydajovy"
QString slovo_stranky(Tstranka s);
std::optional<Tstranka> stranka_ze_slova(const QString& slovo);

// Payment form: an index in partner records and company settings, the file word in invoices.
constexpr int kFormaUhradyPrevod = 0;
constexpr int kFormaUhradyHotovost = 1;
QString slovo_formy_uhrady(int index);           // "bank transfer" / "cash"
int forma_uhrady_ze_slova(const QString& slovo); // anything unknown is a bank transfer
QString popisek_formy_uhrady(int index);         // "Bankovní převod" / "Hotovost"

// The document-type names in the grammatical cases messages and e-mail templates use.
QString typ_v_nominativu(Ttyp_dokladu t);
QString typ_v_genitivu(Ttyp_dokladu t);
QString typ_v_akuzativu(Ttyp_dokladu t);

// The cash-receipt direction that belongs to an invoice direction (the ordinals correspond).
constexpr Tpokladni_doklad_smer smer_pokladniho(Tsmer s) {
    return static_cast<Tpokladni_doklad_smer>(s);
}
constexpr Tsmer smer_faktury(Tpokladni_doklad_smer s) {
    return static_cast<Tsmer>(s);
}

} // namespace kal
