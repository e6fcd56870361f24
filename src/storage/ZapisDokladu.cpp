/*
 * Finds where one document's file goes and reports the first reason it cannot be written, such as
 * a number that cannot be part of a file name, no open company, or a folder that cannot be made.
 */
#include "ZapisDokladu.h"

#include "Cesty.h"

#include "model/Kontext.h"
#include "platform/VypisSouboru.h"

namespace kal {

Vysledek_zapisu cesta_dokladu(const Tkontext& kontext, const QString& doklad, const QString& cislo,
                              const QString& slozka, const QString& jmeno, QString& cesta) {
    // The number is checked in the form it takes inside the file name; `cesta` is set only when
    // every check passes.
    if (const QString proc = proc_nelze_jmeno_souboru(cesty::cislo_v_nazvu(cislo)); !proc.isEmpty())
        return {QStringLiteral("%1 s číslem „%2“ nelze uložit. ").arg(doklad, cislo) + proc};
    if (kontext.slozka_firmy.isEmpty())
        return {QStringLiteral("Není otevřena žádná firma.")};
    if (!vytvorit_slozku(slozka))
        return {slozka + QStringLiteral(": Složku nelze vytvořit.")};
    cesta = slozka + jmeno;
    return {};
}

} // namespace kal
