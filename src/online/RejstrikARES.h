#pragma once

#include "OpakovanyPozadavek.h"

#include "model/AdresySluzeb.h"
#include "model/Firma.h"

#include <QString>

#include <memory>

namespace kal {

// What one lookup found: the company record and, for an own company, the legal-entity flag and the
// registration statement printed on invoices.
struct Tudaje_ARES {
    Tfirma firma;
    bool pravnicka_osoba = false;
    QString udaj_o_registraci;
    // House number, postcode or municipality is missing: the user completes the record in the editor.
    bool doplnit_udaje = false;
};

// One way of asking the business register. Both back-ends map their answers onto the same record and rules.
class Trejstrik_ARES {
public:
    enum class Stav {
        nalezeno,
        nenalezeno, // the register answered that there is no such company
        selhalo,    // a request failed and the user gave up
        necitelne   // the answer cannot be read or lacks the legal form
    };
    struct Vysledek {
        Stav stav = Stav::selhalo;
        QString IC;        // the name search's first match
        Tudaje_ARES udaje; // the company record of nacist()
    };

    virtual ~Trejstrik_ARES() = default;

    // The IČ of the first company whose name matches.
    virtual Vysledek najit(const QString& nazev, TOpakovany_pozadavek& spojeni) = 0;
    // The company with that eight-digit IČ. The registration statement is built only for an own company.
    virtual Vysledek nacist(const QString& IC, bool moje_firma, TOpakovany_pozadavek& spojeni) = 0;
};

// The back-end the settings choose: the register's current JSON service, or the old XML one.
std::unique_ptr<Trejstrik_ARES> vytvorit_rejstrik_ARES(const Tadresy_sluzeb& sluzby);

namespace ares {

// The input as the lookup reads it: trimmed of characters below U+0021, and eight digits written with single
// spaces between them closed up ("1234 5678" gives "12345678").
QString upravit_vstup(const QString& text);
// A text of digits only is an IČ; written with at least eight digits ("123" gives "00000123").
bool je_cislo(const QString& text);
QString doplnit_IC(const QString& cislo);

// Scheme, host and port of a configured address; the service adds its own paths.
QString zaklad_adresy(const QString& adresa);

// Two letters and eight to ten digits.
bool platne_DIC(const QString& DIC);

// The court's name in the instrumental case: "Krajský soud v Brně" gives "krajským soudem v Brně".
QString soud_v_7_pade(const QString& soud);
// "Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. C, vložce 12345." and the
// trade-register sentence for a company without a public-register entry (an empty court).
QString udaj_o_registraci(bool pravnicka_osoba, const QString& soud, const QString& oddil, const QString& vlozka);

// Legal-form codes above 110 are companies; 110 and below natural persons in business.
inline bool pravnicka_osoba(int pravni_forma) {
    return pravni_forma > 110;
}

// `cast_obce` only when it differs from the municipality; `doplnit_udaje` from the three required fields.
void dokoncit_adresu(Tudaje_ARES& udaje);

} // namespace ares

} // namespace kal
