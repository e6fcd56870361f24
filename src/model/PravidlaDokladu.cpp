/*
 * Rules the document editor applies to item price types and to its rounding unit, all computed
 * from their arguments alone. The unit goes through three steps: Zaokrouhleni_meny picks the
 * currency's or the company's unit, Meze_zaokrouhleni gives the limits for the payment form, and
 * Omezit_zaokrouhleni clamps the unit into them. The two Zaokrouhleni_po_volbe functions chain
 * these steps for a change of currency or of payment form.
 */
#include "PravidlaDokladu.h"

#include "Zaokrouhleni.h"

#include <algorithm>

namespace kal {

namespace {
// 0,01 in ten-thousandths; it is both the smallest unit and the unit used when there is no
// currency.
const Money kSetina = Money::fromRaw(100);
const Money kMaximum = Money::fromUnits(1000);
} // namespace

QString popisek_typu_ceny(Ttyp_ceny t) {
    switch (t) {
    case Ttyp_ceny::bez_dane:
        return QStringLiteral("bez daně");
    case Ttyp_ceny::s_dani:
        return QStringLiteral("s daní");
    case Ttyp_ceny::jen_zaklad:
        return QStringLiteral("jen základ");
    }
    // Reached only for a value outside the three enumerators, which gets an empty label.
    return {};
}

QList<Ttyp_ceny> Nabizene_typy_ceny(Ttyp_dokladu typ, bool dodavatel_platce, bool odberatel_platce,
                                    bool partner_z_jine_zeme) {
    QList<Ttyp_ceny> typy{Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani};
    if (typ != Ttyp_dokladu::zalohova && ((dodavatel_platce && odberatel_platce) || partner_z_jine_zeme))
        typy.append(Ttyp_ceny::jen_zaklad);
    return typy;
}

bool Platce_v_editoru(Tsmer smer, const Tfaktura* upravovana, const Tfirma& moje_firma, const Tfirma* partner) {
    if (smer == Tsmer::odchozi)
        return upravovana ? upravovana->dodavatel.platce_DPH : moje_firma.platce_DPH;
    return partner && partner->platce_DPH;
}

Tmeze_zaokrouhleni Meze_zaokrouhleni(int forma_uhrady, const Tmena* mena) {
    Money minimum = kSetina;
    // The coin is capped at the maximum so that the minimum never exceeds it, as std::clamp in
    // Omezit_zaokrouhleni requires; a coin of 0,50 gives a minimum and step of 0,50 and a page
    // step of 5,00.
    if (forma_uhrady == kFormaUhradyHotovost && mena && mena->nejmensi_platidlo > Money())
        minimum = std::min(mena->nejmensi_platidlo, kMaximum);
    return {minimum, kMaximum, minimum, minimum * 10};
}

bool Zaokrouhleni_prijatelne(Money jednotka, int forma_uhrady, const Tmena* mena) {
    const auto meze = Meze_zaokrouhleni(forma_uhrady, mena);
    if (jednotka < meze.minimum || jednotka > meze.maximum)
        return false;
    if (forma_uhrady == kFormaUhradyHotovost && mena && mena->nejmensi_platidlo > Money())
        return FMod(jednotka, mena->nejmensi_platidlo).isZero();
    return true;
}

Money Omezit_zaokrouhleni(Money jednotka, const Tmeze_zaokrouhleni& meze) {
    return std::clamp(jednotka, meze.minimum, meze.maximum);
}

Money Zaokrouhleni_meny(const Tmena* mena, const std::vector<Tzaokrouhleni>& vlastni) {
    if (!mena)
        return kSetina;
    // The first company entry whose currency code matches exactly wins.
    const auto it =
        std::find_if(vlastni.begin(), vlastni.end(), [&](const Tzaokrouhleni& z) { return z.mena == mena->kod; });
    if (it != vlastni.end())
        return it->zaokrouhleni;
    return mena->zaokrouhleni;
}

Money Zaokrouhleni_po_volbe_meny(const Tmena* mena, int forma_uhrady, const std::vector<Tzaokrouhleni>& vlastni) {
    return Omezit_zaokrouhleni(Zaokrouhleni_meny(mena, vlastni), Meze_zaokrouhleni(forma_uhrady, mena));
}

Money Zaokrouhleni_po_volbe_formy(Money aktualni, const Tmena* mena, int forma_uhrady,
                                  const std::vector<Tzaokrouhleni>& vlastni) {
    // Any other form keeps the current unit and only clamps it: switching to cash with a coin of
    // 1,00 moves a unit of 0,50 up to 1,00.
    const Money u = forma_uhrady == kFormaUhradyPrevod ? Zaokrouhleni_meny(mena, vlastni) : aktualni;
    return Omezit_zaokrouhleni(u, Meze_zaokrouhleni(forma_uhrady, mena));
}

} // namespace kal
