#pragma once

#include "Enums.h"
#include "Faktura.h"
#include "Firma.h"
#include "Money.h"
#include "Reference.h"

#include <QList>
#include <QString>

#include <vector>

namespace kal {

// Which price types an item row offers and the limits of the editor's rounding unit.

// "bez daně", "s daní", "jen základ".
QString popisek_typu_ceny(Ttyp_ceny t);

// "bez daně" and "s daní"; "jen základ" too when the document is not an advance invoice and either both
// supplier and customer are VAT payers or the selected partner's country differs from the own company's.
QList<Ttyp_ceny> Nabizene_typy_ceny(Ttyp_dokladu typ, bool dodavatel_platce, bool odberatel_platce,
                                    bool partner_z_jine_zeme);

// The supplier whose VAT status decides how the editor computes: outgoing: the supplier stored in the edited
// document, else the own company; incoming: the selected partner's company (no partner: not a payer).
bool Platce_v_editoru(Tsmer smer, const Tfaktura* upravovana, const Tfirma& moje_firma, const Tfirma* partner);

// Limits of the rounding unit: 0.01 to 1000; the minimum and step are 0.01 for a bank transfer and the
// currency's smallest coin for cash (0.01 when the currency has none); the page step is ten steps.
struct Tmeze_zaokrouhleni {
    Money minimum;
    Money maximum;
    Money krok;
    Money krok_stranky;
};
Tmeze_zaokrouhleni Meze_zaokrouhleni(int forma_uhrady, const Tmena* mena);
// Whether the user may choose this unit: within the limits and, for cash, a whole number of smallest coins
// (with a coin of 1,00: 1,50 refused, 2,00 accepted).
bool Zaokrouhleni_prijatelne(Money jednotka, int forma_uhrady, const Tmena* mena);
// The unit brought within the limits (as a spin field does when its minimum changes).
Money Omezit_zaokrouhleni(Money jednotka, const Tmeze_zaokrouhleni& meze);
// The currency's default unit, replaced by the company's own choice for that currency when there is one;
// 0.01 without a currency.
Money Zaokrouhleni_meny(const Tmena* mena, const std::vector<Tzaokrouhleni>& vlastni = {});
// The unit after choosing a currency: its unit within the limits of the payment form.
Money Zaokrouhleni_po_volbe_meny(const Tmena* mena, int forma_uhrady, const std::vector<Tzaokrouhleni>& vlastni = {});
// The unit after choosing a payment form: a bank transfer resets it to the currency's unit; then the limits.
Money Zaokrouhleni_po_volbe_formy(Money aktualni, const Tmena* mena, int forma_uhrady,
                                  const std::vector<Tzaokrouhleni>& vlastni = {});

} // namespace kal
