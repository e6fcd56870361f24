/*
 * Plays back queued answers. A caption answer is looked up among the buttons, and takes priority
 * over an index answer; with neither, the default cancel index is used. Every question is recorded
 * together with the answer it got. File and folder choices pop queued paths, and return an empty
 * string when none are left.
 */
#include "ScriptedUzivatel.h"

namespace kal::test {

int ScriptedUzivatel::zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList& tlacitka,
                               int vychozi_zruseni) {
    int odpoved = vychozi_zruseni;
    if (!m_odpovedi_texty.empty()) {
        const int i = static_cast<int>(tlacitka.indexOf(m_odpovedi_texty.front()));
        m_odpovedi_texty.pop_front();
        // A caption missing from the buttons is still used up, but leaves the default answer.
        if (i >= 0)
            odpoved = i;
    } else if (!m_odpovedi.empty()) {
        odpoved = m_odpovedi.front();
        m_odpovedi.pop_front();
    }
    m_zpravy.append({nazev_okna, text, typ, tlacitka, vychozi_zruseni, odpoved});
    return odpoved;
}

QString ScriptedUzivatel::vybrat_soubor(const QString&, const QString&) {
    if (m_cesty.empty())
        return {};
    QString c = m_cesty.front();
    m_cesty.pop_front();
    return c;
}

QString ScriptedUzivatel::vybrat_slozku(const QString& nazev_okna, const QString&) {
    return vybrat_soubor(nazev_okna, {});
}

} // namespace kal::test
