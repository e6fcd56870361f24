#pragma once

#include "output/PraceSPDF.h"
#include "workflow/EditorFaktury.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kal {

class TDialog_poznamka;
class Tnacitani_ARES;
class TKontrola_platcu;
class TKurzy_men;
class TMrizka_polozek;
class TVyber_partnera;
class TPole_data;
class TRadky_sazeb;
class Tzivotni_cyklus;

// The "Faktura" page: the header fields, totals, buttons and side lists, with the item rows, the partner panel
// and the rate rows as parts of their own. It binds the widgets to the editor state; the rules are the editor's.
class TStranka_faktura final : public QWidget {
    Q_OBJECT

public:
    TStranka_faktura(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy& doklady,
                     QWidget* parent = nullptr);
    ~TStranka_faktura() override;

    Teditor_faktury& editor() { return m_editor; }

    // "Přidat zadáním": opens the partner editor for a new partner with the searched text. The program sets it
    // together with the hand-over that then calls Zobrazit_pridaneho_partnera; without it the button is absent.
    void nastavit_pridat_zadanim(std::function<void(const QString& hledany_text)> f);
    // "Upravit" next to the partner: opens the partner editor for the selected partner; without it the button is
    // absent.
    void nastavit_upravit_partnera(std::function<void(const std::shared_ptr<Tpartner>& partner)> f);
    // "Uložit a odeslat" / "Odeslat": sends the outgoing invoice (saving it first when it has changes); without it
    // the button is absent.
    void nastavit_odeslani(std::function<void()> f);
    // A partner entered by hand: shown in the editor, the search cleared.
    void Zobrazit_pridaneho_partnera(const std::shared_ptr<Tpartner>& partner);
    // "Přidat z ARESu" and Enter in the partner field look the text up in the business register (the partner
    // panel's); the company found becomes the customer.
    void nastavit_nacitani(Tnacitani_ARES* nacitani);
    // The VAT-payer check of the partner shown, and the exchange rates the crown row warning reads (a missing
    // rate of a past taxable-supply date is fetched).
    void nastavit_kontrolu_platcu(TKontrola_platcu* kontrola);
    void nastavit_kurzy(TKurzy_men* kurzy);
    // A partner's data were edited: shown again when the invoice has that partner.
    void Zobrazit_upraveneho_partnera(const std::shared_ptr<Tpartner>& partner);

    // Re-reads everything from the editor (after a company was opened or the reference data changed).
    void Obnovit();

    // The lifecycle operations behind "Další..." (F12); without them the button is absent.
    void nastavit_cyklus(Tzivotni_cyklus* cyklus);
    // The desktop's viewer; tests replace it.
    Totevirac otevrit = Otevrit_v_prohlizeci;
    // "Další..." for the edited document as it is now.
    QMenu* Dalsi();
    // "Otevřít PDF (F6)": unsaved changes are saved first (nothing opens when that fails), then the PDF opens;
    // without changes it is rendered afresh.
    void Otevrit_PDF();
    // "Uložit a vytisknout" / "Vytisknout": saves first when the caption says so, and prints only a saved document.
    void Ulozit_a_vytisknout();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    bool event(QEvent* udalost) override;

private:
    void Postavit();
    void Propojit();
    void Obnovit_hlavicku();
    void Obnovit_seznamy();
    void Otevrit_poznamku();
    void Ulozit();
    void Nova(Tsmer smer, Ttyp_dokladu typ);
    void Otevrit_ze_seznamu(QListWidget* seznam);
    void Postavit_dalsi();
    void Obnovit_dalsi();

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Teditor_faktury m_editor;
    bool m_obnovovani = false;

    QLabel* m_titulek = nullptr;
    QLineEdit* m_cislo = nullptr;
    QLineEdit* m_popis = nullptr;
    QLabel* m_popisek_partnera = nullptr;
    TVyber_partnera* m_vyber_partnera = nullptr;
    QLabel* m_popisek_objednavky = nullptr;
    QLineEdit* m_objednavka = nullptr;
    TPole_data* m_vystaveni = nullptr;
    QLabel* m_popisek_DUZP = nullptr;
    TPole_data* m_DUZP = nullptr;
    QPushButton* m_popisek_splatnosti = nullptr;
    QSpinBox* m_doba = nullptr;
    QLabel* m_dni = nullptr;
    TPole_data* m_splatnost = nullptr;
    QComboBox* m_forma = nullptr;
    QLabel* m_popisek_uctu = nullptr;
    QComboBox* m_ucet = nullptr;
    QLabel* m_popisek_KS = nullptr;
    QLineEdit* m_KS = nullptr;
    QLabel* m_popisek_duvodu = nullptr;
    QLineEdit* m_duvod = nullptr;
    QComboBox* m_mena = nullptr;
    QLabel* m_upozorneni_kurzu = nullptr;
    TKurzy_men* m_kurzy = nullptr;
    QLabel* m_popisek_zaokrouhleni = nullptr;
    QDoubleSpinBox* m_zaokrouhleni = nullptr;
    QComboBox* m_jazyk = nullptr;
    QWidget* m_rezim = nullptr;
    QRadioButton* m_rezim_polozek = nullptr;
    QRadioButton* m_rezim_celkove = nullptr;

    TMrizka_polozek* m_mrizka = nullptr;
    TRadky_sazeb* m_sazby = nullptr;
    QWidget* m_box_ceny = nullptr;
    QLineEdit* m_cena_dokladu = nullptr;

    QLabel* m_popisek_zakladu = nullptr;
    QLabel* m_zaklad = nullptr;
    QLabel* m_popisek_DPH_celkem = nullptr;
    QLabel* m_DPH = nullptr;
    QLabel* m_cena = nullptr;

    QGroupBox* m_box_partnera = nullptr;
    QListWidget* m_faktury_partnera = nullptr;
    QGroupBox* m_box_poslednich = nullptr;
    QListWidget* m_posledni = nullptr;

    QPushButton* m_poznamka = nullptr;
    QPushButton* m_ulozit = nullptr;
    QPushButton* m_ulozit_a_vytisknout = nullptr;
    QPushButton* m_ulozit_a_odeslat = nullptr;
    QPushButton* m_dalsi = nullptr;
    QMenu* m_menu_dalsi = nullptr;
    Tzivotni_cyklus* m_cyklus = nullptr;
    std::function<void()> m_odeslani;
    TDialog_poznamka* m_dialog_poznamky = nullptr;
};

} // namespace kal
