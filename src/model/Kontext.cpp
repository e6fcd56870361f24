/*
 * Looks up the loaded data and keeps backup copies of firms, partners and invoices. The lookups
 * scan their lists linearly and return the first match, or else a null shared or raw pointer. The
 * backups live in tables keyed by ID, or for invoices by direction and number. vymazat_zalohy
 * drops every backup, while vymazat_firmu resets the state of the open company.
 */
#include "Kontext.h"

#include <algorithm>

namespace kal {

namespace {
// Null entries are skipped, so the condition never receives a null reference.
template <typename C, typename P> auto najdi(const C& seznam, P podminka) -> typename C::value_type {
    const auto it = std::find_if(seznam.begin(), seznam.end(), [&](const auto& x) { return x && podminka(*x); });
    return it != seznam.end() ? *it : nullptr;
}
// Returns a pointer into the container, valid only while the container is not changed.
template <typename C, typename P> auto najdi_hodnotu(const C& seznam, P podminka) -> const typename C::value_type* {
    const auto it = std::find_if(seznam.begin(), seznam.end(), podminka);
    return it != seznam.end() ? &*it : nullptr;
}
} // namespace

std::shared_ptr<Tjazyk> Tkontext::jazyk(const QString& kod) const {
    return najdi(jazyky, [&](const Tjazyk& j) { return j.kod == kod; });
}
std::shared_ptr<Tmena> Tkontext::mena(const QString& kod) const {
    return najdi(meny, [&](const Tmena& m) { return m.kod == kod; });
}
std::shared_ptr<Tbanka> Tkontext::banka(const QString& BC, const QString& zeme) const {
    return najdi(banky, [&](const Tbanka& b) { return b.BC == BC && b.zeme == zeme; });
}
std::shared_ptr<Tpartner> Tkontext::partner(const QString& ID) const {
    return najdi(partneri, [&](const Tpartner& p) { return p.ID == ID; });
}
std::shared_ptr<Tfirma> Tkontext::firma(const QString& ID) const {
    return najdi(firmy, [&](const Tfirma& f) { return f.ID == ID; });
}
Pfaktura Tkontext::faktura(Tsmer smer, const QString& cislo) const {
    return najdi(faktury, [&](const Tfaktura& f) { return f.smer == smer && f.cislo == cislo; });
}
std::shared_ptr<Tpokladni_doklad> Tkontext::pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const {
    return najdi(pokladni_doklady, [&](const Tpokladni_doklad& d) { return d.smer == smer && d.cislo == cislo; });
}
const Tsmazana_faktura* Tkontext::smazana_faktura(Tsmer smer, const QString& cislo) const {
    return najdi_hodnotu(smazane_faktury, [&](const auto& z) { return z.smer == smer && z.cislo == cislo; });
}
const Tsmazany_pokladni_doklad* Tkontext::smazany_pokladni_doklad(Tpokladni_doklad_smer smer,
                                                                  const QString& cislo) const {
    return najdi_hodnotu(smazane_pokladni_doklady, [&](const auto& z) { return z.smer == smer && z.cislo == cislo; });
}
const Tsmazany_partner* Tkontext::smazany_partner(const QString& ID) const {
    return najdi_hodnotu(smazani_partneri, [&](const auto& z) { return z.ID == ID; });
}
const Tsmazana_firma* Tkontext::smazana_firma(const QString& ID) const {
    return najdi_hodnotu(smazane_firmy, [&](const auto& z) { return z.ID == ID; });
}
// A company counts as own only when both country and IC match one entry.
bool Tkontext::Mam_firmu(const QString& zeme, const QString& IC) const {
    return std::any_of(moje_firmy.begin(), moje_firmy.end(),
                       [&](const Tmoje_firma& f) { return f.zeme == zeme && f.IC == IC; });
}

void Tkontext::zalohovat(const Tfirma& f) {
    // The backup object is created once per ID and then overwritten in place. A pointer obtained
    // earlier from zaloha_firmy therefore shows the newest copy.
    auto& z = m_zaloha_firem[f.ID];
    if (!z)
        z = std::make_shared<Tfirma>();
    z->Assign(f);
}
void Tkontext::zalohovat(const Tpartner& p) {
    auto& z = m_zaloha_partneru[p.ID];
    if (!z)
        z = std::make_shared<Tpartner>();
    z->Assign(p);
}
void Tkontext::zalohovat(const Tfaktura& f) {
    // An invoice is backed up as the Totisk_faktury value that otisk_faktury makes, in the table
    // of the invoice's direction.
    vlozit_zalohu(f.smer, f.cislo, otisk_faktury(f));
}
void Tkontext::vlozit_zalohu(Tsmer smer, const QString& cislo, Totisk_faktury otisk) {
    // Tklic_textu computes the number's hash once, when the key is built for the insert or the
    // lookup.
    zalohy_faktur(smer).insert(Tklic_textu(cislo), otisk);
}
const Tfirma* Tkontext::zaloha_firmy(const QString& ID) const {
    // nullptr when the ID has no backup. The pointer stays valid until the backups are cleared,
    // because later backups reuse the same object.
    return m_zaloha_firem.value(ID).get();
}
const Tpartner* Tkontext::zaloha_partnera(const QString& ID) const {
    return m_zaloha_partneru.value(ID).get();
}
std::optional<Totisk_faktury> Tkontext::zaloha_faktury(Tsmer smer, const QString& cislo) const {
    const auto& z = zalohy_faktur(smer);
    const auto it = z.constFind(Tklic_textu(cislo));
    if (it == z.constEnd())
        return std::nullopt;
    return *it;
}
// Grows the capacity by pocet beyond the current size, so a batch of pocet invoices goes in
// without the table growing on the way.
void Tkontext::rezervovat_zalohy_faktur(Tsmer smer, qsizetype pocet) {
    auto& z = zalohy_faktur(smer);
    z.reserve(z.size() + pocet);
}
void Tkontext::vymazat_zalohy() {
    m_zaloha_firem.clear();
    m_zaloha_partneru.clear();
    for (auto& z : m_zaloha_faktur)
        z.clear();
}

// Resets everything tied to the open company to empty or default values, together with the partner
// and invoice backups.
void Tkontext::vymazat_firmu() {
    otevrena_firma.clear();
    moje_firma = Tfirma{};
    slozka_firmy.clear();
    logo.clear();
    podpis.clear();
    moje_firma_ulozena = Tfirma{};
    partneri.clear();
    faktury.clear();
    pokladni_doklady.clear();
    // The settings and their backup both return to the same default Tzaloha_nastaveni.
    nastaveni = Tzaloha_nastaveni{};
    zaloha_nastaveni = Tzaloha_nastaveni{};
    smazane_faktury.clear();
    smazane_pokladni_doklady.clear();
    smazani_partneri.clear();
    smazane_firmy.clear();
    stahnout_faktury.clear();
    stahnout_pokladni_doklady.clear();
    faktury_k_nahrani.clear();
    partneri_k_nahrani.clear();
    pokladni_doklady_k_nahrani.clear();
    vybrane_faktury.clear();
    // Firms are shared by all own companies and stay loaded.
    m_zaloha_partneru.clear();
    for (auto& z : m_zaloha_faktur)
        z.clear();
}

} // namespace kal
