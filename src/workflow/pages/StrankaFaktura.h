#pragma once

#include "workflow/EditorFaktury.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace kal {

class TDialog_poznamka;
class Tnacitani_ARES;

// The "Faktura" page: binds the widgets to the editor state; the rules are the editor's.
class TStranka_faktura final : public QWidget {
    Q_OBJECT

public:
    TStranka_faktura(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy& doklady,
                     QWidget* parent = nullptr);
    ~TStranka_faktura() override;

    Teditor_faktury& editor() { return m_editor; }

    // "Přidat zadáním": opens the partner editor for a new partner with the searched text. The program sets it
    // together with the hand-over that then calls Zobrazit_pridaneho_partnera; without it the button is absent.
    std::function<void(const QString& hledany_text)> pridat_zadanim;
    // "Upravit" next to the partner: opens the partner editor for the selected partner; without it the button is
    // absent.
    std::function<void(const std::shared_ptr<Tpartner>& partner)> upravit_partnera;
    // A partner entered by hand: shown in the editor, the search cleared.
    void Zobrazit_pridaneho_partnera(const std::shared_ptr<Tpartner>& partner);
    // "Přidat z ARESu" and Enter in the partner field without an offer list look the text up in the business
    // register; the company found becomes the customer.
    void nastavit_nacitani(Tnacitani_ARES* nacitani);
    // A company the register found (or completed in the editor): shown as the partner, the search cleared.
    void Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma);
    // A partner's data were edited: shown again when the invoice has that partner.
    void Zobrazit_upraveneho_partnera(const std::shared_ptr<Tpartner>& partner);

    // Re-reads everything from the editor (after a company was opened or the reference data changed).
    void Obnovit();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    struct Radek {
        QPlainTextEdit* popis = nullptr;
        QDoubleSpinBox* pocet = nullptr;
        QLineEdit* jednotka = nullptr;
        QLineEdit* cena = nullptr;
        QComboBox* typ_ceny = nullptr;
        QComboBox* DPH = nullptr;
        QLabel* zaklad_DPH = nullptr;
        QLabel* castka = nullptr;
        QPushButton* odebrat = nullptr;
        QLabel* uchop = nullptr;
    };
    struct Radek_sazby {
        QLabel* sazba = nullptr;
        QLineEdit* zaklad = nullptr;
        QLabel* DPH = nullptr;
        QLineEdit* cena = nullptr;
    };

    void Postavit();
    void Obnovit_hlavicku();
    void Obnovit_radky();
    void Obnovit_radek(int i);
    void Obnovit_sazby();
    void Obnovit_seznamy();
    void Pridat_z_ARESu();
    // `Probiha_nacitani_z_ARESu` of partner mode: the field disabled, the address replaced by the busy label.
    void Probiha_nacitani_z_ARESu(bool probiha);
    void Hledani_partnera(const QString& text);
    void Vybrat_z_nabidky(int i);
    void Fokus(int radek, Tpole_polozky pole);
    QWidget* pole_widget(int radek, Tpole_polozky pole) const;
    bool najit_pole(QObject* objekt, int& radek, Tpole_polozky& pole) const;
    bool Tazeni(int radek, QMouseEvent* udalost);
    void Ukazat_navrhy();
    void Prevzit_navrh();
    void Otevrit_poznamku();
    void Ulozit();
    void Nova(Tsmer smer, Ttyp_dokladu typ);
    void Otevrit_ze_seznamu(QListWidget* seznam);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Teditor_faktury m_editor;
    bool m_obnovovani = false;

    QLabel* m_titulek = nullptr;
    QLineEdit* m_cislo = nullptr;
    QLineEdit* m_popis = nullptr;
    QLabel* m_popisek_partnera = nullptr;
    QLineEdit* m_partner = nullptr;
    QWidget* m_nabidka = nullptr;
    QListWidget* m_nabidka_seznam = nullptr;
    QPushButton* m_pridat_zadanim = nullptr;
    QPushButton* m_pridat_z_ARESu = nullptr;
    QLabel* m_nacitani_ARES = nullptr;
    Tnacitani_ARES* m_ARES = nullptr;
    QLabel* m_partner_udaje = nullptr;
    QPushButton* m_upravit_partnera = nullptr;
    QLabel* m_popisek_objednavky = nullptr;
    QLineEdit* m_objednavka = nullptr;
    QDateEdit* m_vystaveni = nullptr;
    QLabel* m_popisek_DUZP = nullptr;
    QDateEdit* m_DUZP = nullptr;
    QPushButton* m_popisek_splatnosti = nullptr;
    QSpinBox* m_doba = nullptr;
    QLabel* m_dni = nullptr;
    QDateEdit* m_splatnost = nullptr;
    QComboBox* m_forma = nullptr;
    QLabel* m_popisek_uctu = nullptr;
    QComboBox* m_ucet = nullptr;
    QLabel* m_popisek_KS = nullptr;
    QLineEdit* m_KS = nullptr;
    QLabel* m_popisek_duvodu = nullptr;
    QLineEdit* m_duvod = nullptr;
    QComboBox* m_mena = nullptr;
    QLabel* m_popisek_zaokrouhleni = nullptr;
    QDoubleSpinBox* m_zaokrouhleni = nullptr;
    QComboBox* m_jazyk = nullptr;
    QWidget* m_rezim = nullptr;
    QRadioButton* m_rezim_polozek = nullptr;
    QRadioButton* m_rezim_celkove = nullptr;

    QWidget* m_box_polozek = nullptr;
    QGridLayout* m_mrizka = nullptr;
    std::vector<QLabel*> m_hlavicky_platce;
    std::vector<Radek> m_radky;
    QWidget* m_box_sazeb = nullptr;
    QGridLayout* m_mrizka_sazeb = nullptr;
    std::vector<Radek_sazby> m_sazby;
    QWidget* m_box_ceny = nullptr;
    QLineEdit* m_cena_dokladu = nullptr;
    QListWidget* m_navrhy = nullptr;
    QTimer* m_casovac_navrhu = nullptr;
    int m_radek_navrhu = -1;
    int m_tazeny_radek = -1; // the row whose "▲▼" is held
    std::vector<Tpolozka> m_nalezene_navrhy;

    QLabel* m_popisek_zakladu = nullptr;
    QLabel* m_zaklad = nullptr;
    QLabel* m_popisek_DPH_celkem = nullptr;
    QLabel* m_DPH = nullptr;
    QLabel* m_cena = nullptr;

    QGroupBox* m_box_partnera = nullptr;
    QListWidget* m_faktury_partnera = nullptr;
    QGroupBox* m_box_poslednich = nullptr;
    QListWidget* m_posledni = nullptr;

    QPushButton* m_ulozit = nullptr;
    QPushButton* m_ulozit_a_vytisknout = nullptr;
    QPushButton* m_ulozit_a_odeslat = nullptr;
    TDialog_poznamka* m_dialog_poznamky = nullptr;
};

} // namespace kal
