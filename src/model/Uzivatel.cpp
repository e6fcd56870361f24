/*
 * Convenience dialogs built on Zobrazit_zpravu, which rewrites the text with prepsat before the
 * subclass's zobrazit shows it.
 */
#include "Uzivatel.h"

namespace kal {

int Uzivatel::Zobrazit_zpravu(const QString& nazev_okna, const QString& text_zpravy, Typ typ,
                              const QStringList& nazvy_tlacitek, int vychozi_zruseni) {
    return zobrazit(nazev_okna, prepsat(text_zpravy), typ, nazvy_tlacitek, vychozi_zruseni);
}

void Uzivatel::zprava(const QString& nazev_okna, const QString& text, Typ typ) {
    // Closing the window counts as OK, index 0.
    Zobrazit_zpravu(nazev_okna, text, typ, {QStringLiteral("OK")}, 0);
}

bool Uzivatel::otazka(const QString& nazev_okna, const QString& text, Typ typ) {
    // Ano is button 0, so only it returns true; closing maps to index 1, Ne.
    return Zobrazit_zpravu(nazev_okna, text, typ, {QStringLiteral("Ano"), QStringLiteral("Ne")}, 1) == 0;
}

bool Uzivatel::Zeptat_se_na_opakovani(const QString& text, const QString& nazev_okna) {
    return otazka(nazev_okna, QStringLiteral("Nepodařil") + text + QStringLiteral(". Přeješ si to zkusit znovu?"),
                  Typ::chyba);
}

} // namespace kal
