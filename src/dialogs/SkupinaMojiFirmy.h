#pragma once

#include "workflow/NastaveniMojiFirmy.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kal {

class TDialog_firmy;
class TDialog_uctu;
class Tnacitani_ARES;

// The company part of the settings page: the own company and its registration, number formats with their
// previews, payment defaults and bank accounts, document switches, contacts and the rounding grid. The shell's
// settings page embeds it. Every control writes through Tnastaveni_moji_firmy into the live settings.
class TSkupina_moji_firmy final : public QWidget {
    Q_OBJECT

public:
    TSkupina_moji_firmy(Tkontext& kontext, Uzivatel& uzivatel, TDialog_firmy& dialog_firmy, TDialog_uctu& dialog_uctu,
                        QWidget* parent = nullptr);

    Tnastaveni_moji_firmy& nastaveni() { return m_nastaveni; }
    // "Načíst" and "Načíst jako další..." look the typed IČ or name up in the business register.
    void nastavit_nacitani(Tnacitani_ARES* nacitani);

    // Shows the open company's values again (after opening a company or editing it).
    void nacist();

    QLineEdit* pole_moje_firma() const { return m_moje_firma; }
    QPushButton* tlacitko_nacist() const { return m_nacist; }
    QPushButton* tlacitko_nacist_dalsi() const { return m_nacist_dalsi; }
    QLabel* popisek_nacitani() const { return m_nacitani_ARES; }
    QLabel* ukazka(Ttyp_dokladu typ) const { return m_ukazky[static_cast<std::size_t>(typ)]; }
    QLineEdit* format(Ttyp_dokladu typ) const { return m_formaty[static_cast<std::size_t>(typ)]; }
    QComboBox* ucty() const { return m_ucty; }
    QPushButton* tlacitko_smazat_ucet() const { return m_smazat_ucet; }
    QLabel* nahled_obrazku(Tnastaveni_moji_firmy::Obrazek o) const {
        return m_obrazky[static_cast<std::size_t>(o)].nahled;
    }
    QPushButton* tlacitko_odebrat_obrazek(Tnastaveni_moji_firmy::Obrazek o) const {
        return m_obrazky[static_cast<std::size_t>(o)].odebrat;
    }

private:
    QWidget* skupina_firmy();
    QWidget* skupina_formatu();
    QWidget* skupina_plateb();
    QWidget* skupina_dokladu();
    QWidget* skupina_zaokrouhleni();
    QWidget* skupina_obrazku();
    // A text field of three lines whose text goes to the settings as the user edits it.
    QPlainTextEdit* textove_pole(QWidget* rodic, Tnastaveni_moji_firmy::Text text);
    void nacist_obrazek(Tnastaveni_moji_firmy::Obrazek o);
    void nacist_ucty();
    void nacist_zaokrouhleni();
    void zadat_moji_firmu();
    void nacist_z_ARESu();
    // Enabling and showing "Načíst", "Načíst jako další..." and the busy label.
    void obnovit_nacitani();
    void upravit_moji_firmu();
    void pridat_ucet();

    Tkontext& m_kontext;
    Tnastaveni_moji_firmy m_nastaveni;
    TDialog_firmy& m_dialog_firmy;
    TDialog_uctu& m_dialog_uctu;
    bool m_nacitani = false;

    QLineEdit* m_moje_firma = nullptr;
    QPushButton* m_zadat_firmu = nullptr;
    QPushButton* m_nacist = nullptr;
    QPushButton* m_nacist_dalsi = nullptr;
    QLabel* m_nacitani_ARES = nullptr;
    Tnacitani_ARES* m_ARES = nullptr;
    QPushButton* m_upravit_firmu = nullptr;
    QLabel* m_nazev_firmy = nullptr;
    QLabel* m_adresa_firmy = nullptr;
    QWidget* m_obsah_firmy = nullptr; // everything that needs an open company
    std::array<QLineEdit*, kPocetTypuDokladu> m_formaty{};
    std::array<QLabel*, kPocetTypuDokladu> m_ukazky{};
    QSpinBox* m_doba_splatnosti = nullptr;
    QComboBox* m_forma_uhrady = nullptr;
    QComboBox* m_ucty = nullptr;
    QPushButton* m_pridat_ucet = nullptr;
    QPushButton* m_smazat_ucet = nullptr;
    std::array<QCheckBox*, 6> m_prepinace{};
    QLineEdit* m_email = nullptr;
    QLineEdit* m_telefon = nullptr;
    QPlainTextEdit* m_poznamka = nullptr;
    QPlainTextEdit* m_registrace = nullptr;
    QTableWidget* m_zaokrouhleni = nullptr;
    struct Obrazek {
        QLabel* nahled = nullptr;
        QLabel* cesta = nullptr;
        QPushButton* vybrat = nullptr;
        QPushButton* odebrat = nullptr;
    };
    std::array<Obrazek, 2> m_obrazky{}; // logo, signature
};

} // namespace kal
