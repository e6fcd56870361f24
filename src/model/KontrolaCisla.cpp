/*
 * Checks a typed invoice number in two layers: Zkontrolovat_cislo only decides the outcome and its
 * texts, and Overit_zadane_cislo turns that outcome into a Tvysledek_cisla, showing the error or
 * asking the question through Uzivatel on the way.
 */
#include "KontrolaCisla.h"

#include "Uzivatel.h"

#include <algorithm>

namespace kal {

Tkontrola_cisla Zkontrolovat_cislo(const QString& cislo, const QString& pri_vstupu, const QString& navrh,
                                   const QString& format, Tsmer smer, const QString& puvodni_cislo,
                                   const Tfaktury& faktury) {
    using V = Tkontrola_cisla::Vysledek;
    // Empty text, the text the field had on entry and the proposal itself all return the default
    // beze_zmeny.
    if (cislo.isEmpty() || cislo == pri_vstupu || cislo == navrh)
        return {};
    // The edited document's own stored number is skipped, so saving it again is no duplicate; null
    // entries and invoices of the other direction never match.
    const bool pouzite = cislo != puvodni_cislo && std::any_of(faktury.begin(), faktury.end(), [&](const Pfaktura& f) {
                             return f && f->smer == smer && f->cislo == cislo;
                         });
    if (pouzite)
        return {V::pouzite, QStringLiteral("Změna čísla faktury"),
                QStringLiteral("Číslo faktury ") + cislo + QStringLiteral(" je již použito.")};
    // Only the length is compared: with proposal "FV0001", "FV0099" asks about the format, while
    // "FV99" clears it.
    if (cislo.size() == navrh.size())
        return {V::vlastni_otazka, QStringLiteral("Změna formátu čísla"),
                QStringLiteral("Zůstal zachován formát čísla: ") + format + u'?'};
    return {V::vlastni_bez_formatu, {}, {}};
}

Tvysledek_cisla Overit_zadane_cislo(const QString& cislo, const QString& pri_vstupu, const QString& navrh,
                                    const QString& format, Tsmer smer, const QString& puvodni_cislo,
                                    const Tfaktury& faktury, Uzivatel& uzivatel) {
    using V = Tkontrola_cisla::Vysledek;
    const auto k = Zkontrolovat_cislo(cislo, pri_vstupu, navrh, format, smer, puvodni_cislo, faktury);
    switch (k.vysledek) {
    case V::beze_zmeny:
        return {};
    case V::pouzite:
        uzivatel.zprava(k.titulek, k.text, Uzivatel::Typ::chyba);
        return {true, true, false, {}};
    case V::vlastni_otazka:
        // Yes keeps the type's format; No returns an empty one.
        return {true, false, true, uzivatel.otazka(k.titulek, k.text) ? format : QString()};
    case V::vlastni_bez_formatu:
        return {true, false, true, {}};
    }
    return {};
}

} // namespace kal
