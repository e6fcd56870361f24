#pragma once

#include "model/Firma.h"

#include <QString>

namespace kal {

// File-name-safe identifiers of firms and partners, made from the firm's name and lengthened with address
// details only as far as needed to tell apart two different firms of the same name.
namespace identifikatory {

// Trims, turns the characters Windows forbids in file names into "-", halves runs of dashes once and cuts
// leading and trailing dashes. A text of one character gives an empty identifier.
QString sanitizovat(const QString& text);

// The text of a detail level (0 name; 1 + city; 2 + street and house number; 3 postal code before the city;
// 4 country after the name), before sanitising.
QString text_urovne(const Tfirma& f, int uroven);

// Names that give one file name are the same name: "ABC " and "ABC", "A/B" and "A-B", and, because a company
// folder must work on a file system that ignores letter case, "abc" and "ABC". The key is what they share.
QString klic_jmena(const QString& nazev);
// Identifiers are file names, so they are compared without regard to letter case.
bool stejne_ID(const QString& a, const QString& b);

// Whether `jina` collides with `f`, whose identifier is being built and currently `ID`: another identifier, the
// same name (as above), a different address (street, land-registry number, postal code, city or country).
bool konfliktni(const Tfirma& jina, const QString& jina_ID, const Tfirma& f, const QString& ID);

// The n-th candidate for an identifier whose text is taken: the text itself, then "text (2)", "text (3)", ...
QString ID_s_poradim(const QString& zaklad, int poradi);
// Whether `ID` is one of the candidates for `zaklad`.
bool je_ID_s_poradim(const QString& ID, const QString& zaklad);

// The level that tells two colliding firms apart: 1 by city, 2 by street and house number, 3 by postal code,
// 4 by country.
int rozlisujici_uroven(const Tfirma& a, const Tfirma& b);

} // namespace identifikatory

} // namespace kal
