/*
 * Picks the rate a document converts at and words the editor's warning about it; the warning is
 * derived from Kurz_dokladu, so the two always agree.
 */
#include "KurzDokladu.h"

#include "TextCastky.h"

namespace kal {

std::optional<Tkurz_ke_dni> Kurz_dokladu(const Thistorie_kurzu& historie, const Tmena* mena, TDatum DUZP) {
    if (!mena || mena->kod == u"CZK")
        return std::nullopt;
    // A rate from the history for the taxable-supply day is returned as it is.
    if (auto k = historie.kurz(mena->kod, naDatum(DUZP)))
        return k;
    if (mena->kurz.isZero())
        return std::nullopt;
    // The quantity is at least 1, so a currency with a zero count is still priced per one unit.
    return Tkurz_ke_dni{mena->kurz, std::max(1, mena->mnozstvi), QDate(), false};
}

QString Upozorneni_kurzu(const Thistorie_kurzu& historie, const Tmena* mena, TDatum DUZP) {
    if (!mena || mena->kod == u"CZK")
        return {};
    const auto k = Kurz_dokladu(historie, mena, DUZP);
    if (!k)
        return QStringLiteral("Kurz měny %1 není znám, řádek (Kč) se na doklad nevytiskne.").arg(mena->kod);
    if (k->ke_dni)
        return {};
    QString kurz = Cislo_jako_text(k->kurz);
    // A rate quoted per several units is shown with that count, e.g. "… za 100 JPY".
    if (k->mnozstvi != 1)
        kurz += QStringLiteral(" za %1 %2").arg(k->mnozstvi).arg(mena->kod);
    return QStringLiteral("Kurz ke dni DUZP není znám, řádek (Kč) použije poslední známý kurz %1.").arg(kurz);
}

} // namespace kal
