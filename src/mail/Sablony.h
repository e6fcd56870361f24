#pragma once

#include "model/Faktura.h"
#include "model/Partner.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kal {

class Tkontext;

// The texts an e-mail is made of, before or after the placeholders are replaced.
struct Ttext_emailu {
    QString predmet;
    QString telo;
    bool operator==(const Ttext_emailu&) const = default;
};

// The placeholders a template may hold, in the order they are replaced; the hint beside every template editor
// shows them one a line.
const QStringList& Nazvy_promennych();

// The invoice's description for e-mails: its own, else its first item's (empty without items).
QString Popis_pro_email(const Tfaktura& faktura);

// The template text with the invoice's placeholders replaced, every occurrence, letter case significant.
// `jmeno` is the user's name, `nazev_firmy` the open company's name.
QString Promenne(const Tfaktura& faktura, const QString& text, const QString& jmeno, const QString& nazev_firmy);
// The same with the name and company taken from the context.
QString Promenne(const Tkontext& kontext, const Tfaktura& faktura, const QString& text);

// "Upomínka na den splatnosti", "Upomínka 1 den před", "Upomínka 3 dny po", "Upomínka 5 dnů po".
QString Titulek_upominky(int pocet_dni);

// The subject and body a reminder sends: the linked company reminder's when it follows one, else its own.
Ttext_emailu Text_upominky(const Tupominka& upominka);
// The template for sending an invoice to the partner: the partner's own unless it follows the company's.
// Without a partner the company's.
Ttext_emailu Sablona_odeslani(const Tpartner* partner, const Tsablona_emailu& obecna);

// One entry of the template list a manual reminder offers. The first entry of the list is the empty one.
struct Tsablona_upominky {
    QString titulek;
    Ttext_emailu text;
    int pocet_dni = 0;
    bool prazdna = false;
    bool partnerova = false;
};
// The empty entry, then the partner's reminders merged with the company's, both by day count; at equal counts
// the partner's comes first and the company's is left out.
std::vector<Tsablona_upominky> Sablony_rucni_upominky(const Tpartner* partner, const Tupominky& obecne);
// The entry shown first: the only template when there is exactly one, else the empty entry (0).
int Predvybrana_sablona(const std::vector<Tsablona_upominky>& sablony);

// The partner's outgoing-document template on the partner page.
// "Použít obecný:" ticked copies the company's texts into the partner's; cleared keeps the partner's texts
// (those shown) as its own.
void Pouzit_obecnou_sablonu(Tpartner& partner, bool pouzit, const Tsablona_emailu& obecna);
// The partner's subject and body as typed (the body with single line feeds); the partner follows the company
// template exactly when the two texts equal the company's.
void Upravit_sablonu_partnera(Tpartner& partner, const QString& predmet, const QString& telo,
                              const Tsablona_emailu& obecna);
// What the partner's template tab shows: the company's texts while the partner follows them.
Ttext_emailu Zobrazena_sablona_partnera(const Tpartner& partner, const Tsablona_emailu& obecna);

} // namespace kal
