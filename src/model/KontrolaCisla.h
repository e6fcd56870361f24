#pragma once

#include "Enums.h"
#include "Faktura.h"

#include <QString>

namespace kal {

class Uzivatel;

// The check of a number the user typed into the editor's number field, run when the field loses focus.
// A pure function returning what to do and what to say, so the editor (and tests) decide how to show it.
struct Tkontrola_cisla {
    enum class Vysledek {
        beze_zmeny,         // empty, unchanged since entered, or the proposal itself: nothing happens
        pouzite,            // another stored invoice of the direction has it: show the error, clear the field
        vlastni_otazka,     // accepted as the user's own, same length as the proposal: ask whether the format holds
        vlastni_bez_formatu // accepted as the user's own, other length: the document's format is cleared
    };
    Vysledek vysledek = Vysledek::beze_zmeny;
    QString titulek; // caption of the message or question
    QString text;    // its text (error icon for pouzite, Yes/No question for vlastni_otazka)
};

// cislo: the field's text; pri_vstupu: its text when the field was entered; navrh: what Nove_cislo proposes
// now; format: the type's current format; puvodni_cislo: the number of the stored document being edited
// (empty for a new one), which does not count as a duplicate of itself.
Tkontrola_cisla Zkontrolovat_cislo(const QString& cislo, const QString& pri_vstupu, const QString& navrh,
                                   const QString& format, Tsmer smer, const QString& puvodni_cislo,
                                   const Tfaktury& faktury);

// The check carried out through the user interface.
struct Tvysledek_cisla {
    bool zmeneno = false;       // the check did something (otherwise leave the editor as it is)
    bool vymazat_pole = false;  // the number was refused
    bool vlastni_cislo = false; // accepted as the user's own: the issue date no longer renumbers
    QString format;             // the document's format after the check (when vlastni_cislo)
};
Tvysledek_cisla Overit_zadane_cislo(const QString& cislo, const QString& pri_vstupu, const QString& navrh,
                                    const QString& format, Tsmer smer, const QString& puvodni_cislo,
                                    const Tfaktury& faktury, Uzivatel& uzivatel);

} // namespace kal
