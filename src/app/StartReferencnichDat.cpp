/*
 * Loads the reference data and the tips at start, collecting every failure into one message. It
 * also places the tip panel under the pages and chains into the window's page-change handler, so
 * the panel follows the active page.
 */
#include "StartReferencnichDat.h"

#include "HlavniOkno.h"

#include "dialogs/PanelTipu.h"
#include "model/Kontext.h"
#include "model/Prepis.h"
#include "model/Uzivatel.h"
#include "storage/ReferencniData.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace kal {

bool nacist_referencni_data_pri_startu(Tkontext& kontext, Uzivatel& uzivatel) {
    // The tips are kept as written; the panel rewrites them when it shows them.
    const QStringList chyby = nacist_referencni_data(kontext) + nacist_tipy(kontext.slozka_programu, kontext.tipy);
    if (chyby.isEmpty())
        return true;
    uzivatel.zprava(QStringLiteral("Kalamarník"),
                    QStringLiteral("Program nemůže začít, chybí mu referenční data:\r") + chyby.join(u'\r') +
                        QStringLiteral("\rPřeinstaluj program, prosím."),
                    Uzivatel::Typ::chyba);
    return false;
}

TPanel_tipu* pripojit_panel_tipu(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel) {
    // Read from the settings already loaded, so messages from here on use the chosen form of
    // address.
    uzivatel.nastavit_prepis(funkce_prepisu(kontext.globalni.tykani));

    auto* panel = new TPanel_tipu(okno.centralWidget());
    panel->setObjectName(QStringLiteral("panel_tipu"));
    panel->nastavit_prepis([&uzivatel](const QString& text) { return uzivatel.prepsat(text); });
    okno.spodni_panel()->addWidget(panel);
    panel->nastavit_tipy(&kontext.tipy);
    panel->zmenit_stranku(static_cast<Tstranka>(okno.stranky()->currentIndex()));

    // The earlier handler is moved out and called first, so hooks set before this one keep
    // working.
    auto predchozi = std::move(okno.zmena_stranky);
    okno.zmena_stranky = [panel, predchozi](int stranka) {
        if (predchozi)
            predchozi(stranka);
        // Only indices from faktura to nastaveni reach the panel; any other page leaves it showing
        // its last tips.
        if (stranka >= THlavni_okno::faktura && stranka <= THlavni_okno::nastaveni)
            panel->zmenit_stranku(static_cast<Tstranka>(stranka));
    };
    return panel;
}

} // namespace kal
