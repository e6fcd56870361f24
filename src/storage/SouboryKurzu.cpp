/*
 * Writes the current rate table and reads and writes the rate history as text files in the data
 * folder, each line ended by CR LF; reading returns its errors as a list that is empty on success.
 */
#include "SouboryKurzu.h"

#include "ReferencniData.h"

#include "model/TextCastky.h"

#include <QFile>

namespace kal {

namespace {

QByteArray spojit(const QStringList& radky) {
    QByteArray obsah;
    for (const QString& r : radky)
        obsah += r.toUtf8() + "\r\n";
    return obsah;
}

} // namespace

Vysledek_zapisu zapsat_kurzy(const QString& slozka_dat, const std::vector<std::shared_ptr<Tmena>>& meny) {
    QStringList radky;
    for (const auto& m : meny) {
        // CZK is the base every line is quoted against, so it gets no line of its own.
        if (m->kod == u"CZK")
            continue;
        QString r = QStringLiteral("CZK;") + m->kod + u';' + Cislo_jako_text(m->kurz);
        if (m->mnozstvi != 1)
            r += u';' + QString::number(m->mnozstvi);
        radky << r;
    }
    return zapsat_soubor(slozka_dat + kSouborKurzu, spojit(radky));
}

QStringList nacist_historii_kurzu(const QString& slozka_dat, Thistorie_kurzu& historie) {
    const QString cesta = slozka_dat + kSouborHistorieKurzu;
    // Cleared first, so that a missing or unreadable file leaves an empty history.
    historie = {};
    if (!QFile::exists(cesta))
        return {};
    QString chyba;
    const auto radky = nacist_radky(cesta, &chyba);
    if (!radky)
        return {chyba};
    historie = Thistorie_kurzu::z_radku(*radky);
    return {};
}

Vysledek_zapisu zapsat_historii_kurzu(const QString& slozka_dat, const Thistorie_kurzu& historie) {
    return zapsat_soubor(slozka_dat + kSouborHistorieKurzu, spojit(historie.radky()));
}

} // namespace kal
