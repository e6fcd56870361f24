/*
 * Adds named entries to the "Další..." menus, each running its action when chosen; the cash
 * receipt entries pass the document to the Tzivotni_cyklus given.
 */
#include "NabidkaDalsi.h"

#include "workflow/ZivotniCyklus.h"

#include <QAction>
#include <QMenu>

namespace kal {

void Pridat_polozku_nabidky(QMenu& menu, const QString& text, const QString& jmeno, std::function<void()> akce) {
    QAction* a = menu.addAction(text);
    a->setObjectName(jmeno);
    // The action is the context of the connection, so the handler is dropped together with the
    // action.
    QObject::connect(a, &QAction::triggered, a, std::move(akce));
}

void Pridat_polozky_pokladniho_dokladu(QMenu& menu, Tzivotni_cyklus& cyklus, const Pfaktura& f, bool vystavit,
                                       bool zobrazit) {
    // The handlers keep only a pointer to `cyklus`, which must outlive the menu entries.
    // `vystavit` adds the issue entry and `zobrazit` adds the show and delete pair.
    Tzivotni_cyklus* c = &cyklus;
    if (vystavit)
        Pridat_polozku_nabidky(menu, QStringLiteral("Vystavit pokladní doklad"),
                               QStringLiteral("vystavit_pokladni_doklad"), [c, f] { c->Vystavit_pokladni_doklad(f); });
    if (zobrazit) {
        Pridat_polozku_nabidky(menu, QStringLiteral("Zobrazit pokladní doklad"),
                               QStringLiteral("zobrazit_pokladni_doklad"), [c, f] { c->Zobrazit_pokladni_doklad(f); });
        Pridat_polozku_nabidky(menu, QStringLiteral("Smazat pokladní doklad"), QStringLiteral("smazat_pokladni_doklad"),
                               [c, f] { c->Smazat_pokladni_doklad(f); });
    }
}

} // namespace kal
