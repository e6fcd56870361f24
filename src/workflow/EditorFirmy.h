#pragma once

#include "model/Firma.h"
#include "model/Partner.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace kal {

class Tkontext;
class Tsprava_firem;
class Uzivatel;

// The partner and company editor: the identity (`Tfirma`) of a partner or of an own company, validated as the
// user types, refused when it duplicates one already registered, and handed over on saving. The dialog widget
// only mirrors this state.
class Teditor_firmy final : public QObject {
    Q_OBJECT

public:
    // The text fields in tab order.
    enum class Pole { nazev, ulice, cislo_domovni, cislo_orientacni, PSC, obec, cast_obce, zeme, IC, DIC };
    static constexpr int kPocetPoli = 10;

    enum class Rezim { novy_partner, nova_moje_firma, uprava_partnera, uprava_moji_firmy };

    static inline const QString kCeskaRepublika = QStringLiteral("Česká republika");
    static constexpr int kMaxDelkaPSC = 6;

    Teditor_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tsprava_firem& sprava, QObject* parent = nullptr);

    // Adding a partner (`zadani_partnera`) or an own company. A firm from the business register fills the
    // fields; without one they are cleared and `hledany_text` goes to "IČ:" when it is a whole number, else to
    // "Název:".
    void Aktivovat(const std::optional<Tfirma>& firma, bool zadani_partnera, const QString& hledany_text = {});
    void Aktivovat_uprava_moji_firmy();
    void Aktivovat_uprava_partnera(const std::shared_ptr<Tpartner>& partner);
    void Vyplnit_udaje(const Tfirma& firma);

    // Sets a field as the user typed or pasted it; "ČP:" and "IČ:" keep only digits, "PSČ:" at most six
    // characters. A change of "DIČ:" of a Czech firm sets the VAT payer box.
    void nastavit(Pole pole, const QString& text);
    // Whether a typed character is accepted at the keyboard (digits only in "ČP:", "PSČ:" and "IČ:").
    static bool prijmout_znak(Pole pole, QChar znak);
    // Leaving "DIČ:" turns it to upper case.
    void dokoncit_DIC();
    void nastavit_platce_DPH(bool platce);

    QString text(Pole pole) const { return m_pole[static_cast<int>(pole)]; }
    bool platce_DPH() const { return m_platce_DPH; }
    Rezim rezim() const { return m_rezim; }
    QString titulek() const;
    bool IC_povoleno() const { return m_rezim != Rezim::uprava_moji_firmy; }
    bool Ulozit_povoleno() const { return Spravne_udaje(); }
    // The Czech country names offered, in file order.
    const QStringList& zeme() const { return m_zeme; }
    // The field that takes the focus when the dialog is shown.
    Pole pole_pro_fokus() const;

    bool Spravne_udaje() const;

    // "Uložit": true when the data went through and the dialog closes; false keeps it open (invalid data or a
    // duplicate, which has been reported).
    bool Ulozit();

Q_SIGNALS:
    // Any field, the VAT payer box or the mode changed; the dialog reads the state again.
    void zmeneno();

private:
    QString& pole(Pole p) { return m_pole[static_cast<int>(p)]; }
    void vymazat();
    void nacist_zeme();
    bool cesky() const { return text(Pole::zeme) == kCeskaRepublika; }
    bool platne_DIC(const QString& DIC) const;
    // The duplicate message, or empty text when the data may be saved.
    QString duplicita() const;
    void prenest_do(Tfirma& firma) const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tsprava_firem& m_sprava;

    Rezim m_rezim = Rezim::novy_partner;
    std::shared_ptr<Tpartner> m_partner; // the partner being edited
    bool m_predana_firma = false;        // a firm was handed in (decides the focus)
    std::array<QString, kPocetPoli> m_pole;
    bool m_platce_DPH = false;
    QStringList m_zeme;
};

} // namespace kal
