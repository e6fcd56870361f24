/*
 * Translates the program's enums to and from fixed words, and document types into Czech labels in
 * three grammatical cases. Each enum value is the index of its word in a constant array, so every
 * array's order must follow its enum. slovo turns a value into its word, and ze_slova through
 * najdi turns a word back into a value. A value beyond its array gives an empty string and an
 * unknown word gives nullopt, except for the payment form, which has its own fallbacks.
 */
#include "Enums.h"

#include <array>

namespace kal {

namespace {

// Linear, case-sensitive search; the first equal entry wins.
template <std::size_t N> std::optional<int> najdi(const std::array<const char16_t*, N>& slova, const QString& slovo) {
    for (std::size_t i = 0; i < N; ++i) {
        if (slovo == QStringView(slova[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

template <typename E, std::size_t N> QString slovo(const std::array<const char16_t*, N>& slova, E e) {
    const auto i = static_cast<std::size_t>(e);
    // Checking against N keeps an out-of-range value from indexing past the array.
    return i < N ? QString::fromUtf16(slova[i]) : QString();
}

template <typename E, std::size_t N>
std::optional<E> ze_slova(const std::array<const char16_t*, N>& slova, const QString& s) {
    if (auto i = najdi(slova, s))
        return static_cast<E>(*i);
    return std::nullopt;
}

// Changing or reordering any word here changes both what slovo writes and what ze_slova accepts.
constexpr std::array<const char16_t*, 2> kSmery{u"customer", u"supplier"};
// Seven type words in enum order; the three case arrays below use the same order.
constexpr std::array<const char16_t*, 7> kTypy{
    u"standard",        u"proforma",       u"down payment", u"cancellation", u"correction of invoice",
    u"in cash receipt", u"ex cash receipt"};
constexpr std::array<const char16_t*, 3> kTypyCeny{u"without VAT", u"with VAT", u"only base"};
// "standard" appears here and in kTypy; each array is searched only for its own enum, so the words
// do not clash.
constexpr std::array<const char16_t*, 2> kTypyPolozky{u"standard", u"deduction"};
// Words for cash-receipt directions are only written; nothing here maps them back to a value.
constexpr std::array<const char16_t*, 2> kSlozkyPokladni{u"in", u"ex"};
constexpr std::array<const char16_t*, 2> kPredponyPokladni{u"prijmovy", u"vydajovy"};
constexpr std::array<const char16_t*, 5> kStranky{u"invoice", u"customer_invoices", u"supplier_invoices", u"partners",
                                                  u"settings"};
constexpr std::array<const char16_t*, 2> kFormyUhrady{u"bank transfer", u"cash"};
constexpr std::array<const char16_t*, 2> kPopiskyFormy{u"Bankovní převod", u"Hotovost"};
constexpr std::array<const char16_t*, 7> kNominativ{
    u"faktura",        u"proforma faktura",         u"zálohová faktura",        u"storno faktura",
    u"opravný doklad", u"příjmový pokladní doklad", u"výdajový pokladní doklad"};
constexpr std::array<const char16_t*, 7> kGenitiv{u"faktury",
                                                  u"proforma faktury",
                                                  u"zálohové faktury",
                                                  u"storno faktury",
                                                  u"opravného dokladu",
                                                  u"příjmového pokladního dokladu",
                                                  u"výdajového pokladního dokladu"};
constexpr std::array<const char16_t*, 7> kAkuzativ{
    u"fakturu",        u"proforma fakturu",         u"zálohovou fakturu",       u"storno fakturu",
    u"opravný doklad", u"příjmový pokladní doklad", u"výdajový pokladní doklad"};

} // namespace

QString slovo_smeru(Tsmer s) {
    return slovo(kSmery, s);
}
std::optional<Tsmer> smer_ze_slova(const QString& s) {
    return ze_slova<Tsmer>(kSmery, s);
}
QString slovo_typu(Ttyp_dokladu t) {
    return slovo(kTypy, t);
}
std::optional<Ttyp_dokladu> typ_ze_slova(const QString& s) {
    return ze_slova<Ttyp_dokladu>(kTypy, s);
}
QString slovo_typu_ceny(Ttyp_ceny t) {
    return slovo(kTypyCeny, t);
}
std::optional<Ttyp_ceny> typ_ceny_ze_slova(const QString& s) {
    return ze_slova<Ttyp_ceny>(kTypyCeny, s);
}
QString slovo_typu_polozky(Ttyp_polozky t) {
    return slovo(kTypyPolozky, t);
}
std::optional<Ttyp_polozky> typ_polozky_ze_slova(const QString& s) {
    return ze_slova<Ttyp_polozky>(kTypyPolozky, s);
}
QString slovo_slozky_pokladniho(Tpokladni_doklad_smer s) {
    return slovo(kSlozkyPokladni, s);
}
QString predpona_pokladniho(Tpokladni_doklad_smer s) {
    return slovo(kPredponyPokladni, s);
}
QString slovo_stranky(Tstranka s) {
    return slovo(kStranky, s);
}
std::optional<Tstranka> stranka_ze_slova(const QString& s) {
    return ze_slova<Tstranka>(kStranky, s);
}

// Any index other than kFormaUhradyHotovost is written as the bank-transfer word.
QString slovo_formy_uhrady(int index) {
    return index == kFormaUhradyHotovost ? slovo(kFormyUhrady, 1) : slovo(kFormyUhrady, 0);
}
int forma_uhrady_ze_slova(const QString& s) {
    // An unknown word counts as kFormaUhradyPrevod; a known word returns its position in
    // kFormyUhrady.
    return najdi(kFormyUhrady, s).value_or(kFormaUhradyPrevod);
}
QString popisek_formy_uhrady(int index) {
    return index == kFormaUhradyHotovost ? slovo(kPopiskyFormy, 1) : slovo(kPopiskyFormy, 0);
}

// The three case arrays have seven entries each, so the first type reads "faktura", "faktury" and
// "fakturu".
QString typ_v_nominativu(Ttyp_dokladu t) {
    return slovo(kNominativ, t);
}
QString typ_v_genitivu(Ttyp_dokladu t) {
    return slovo(kGenitiv, t);
}
QString typ_v_akuzativu(Ttyp_dokladu t) {
    return slovo(kAkuzativ, t);
}

} // namespace kal
