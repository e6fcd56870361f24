#pragma once

#include "workflow/UdajePartnera.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kal {

class TZalozky_sablon;

// The "Partneři" page's panel for the partner selected in the grid: heading, address, IČ/DIČ, "Email:", the
// template tabs, the payment term and form with their "Použít obecný", the bank account, "Upravit údaje" and
// "Odebrat partnera". It mirrors Tudaje_partnera; while it shows a partner no handler edits the record.
class TPanel_partnera final : public QWidget {
    Q_OBJECT

public:
    TPanel_partnera(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, QWidget* parent = nullptr);

    Tudaje_partnera& udaje() { return m_udaje; }

    // The account dialog for the partner ("Nastavit") and the partner editor ("Upravit údaje"); each true when
    // the user stored something.
    std::function<bool(const std::shared_ptr<Tpartner>&)> nastavit_ucet;
    std::function<bool(const std::shared_ptr<Tpartner>&)> upravit_udaje;

    // Shows the partner the grid selected (null: none).
    void Zobrazit(std::shared_ptr<Tpartner> partner);
    // Shows the same partner again (the company defaults or the documents may have changed).
    void Obnovit();

    QLabel* nadpis() const { return m_nadpis; }
    QLabel* adresa() const { return m_adresa; }
    QLabel* popisky_IC() const { return m_popisky_IC; }
    QLabel* hodnoty_IC() const { return m_hodnoty_IC; }
    QLineEdit* email() const { return m_email; }
    QLabel* stav_emailu() const { return m_stav_emailu; }
    TZalozky_sablon* sablony() const { return m_sablony; }
    QSpinBox* doba_splatnosti() const { return m_doba; }
    QCheckBox* doba_obecna() const { return m_doba_obecna; }
    QComboBox* forma_uhrady() const { return m_forma; }
    QCheckBox* forma_obecna() const { return m_forma_obecna; }
    QLabel* ucet() const { return m_ucet; }
    QPushButton* tlacitko_nastavit_ucet() const { return m_nastavit_ucet; }
    QPushButton* tlacitko_smazat_ucet() const { return m_smazat_ucet; }
    QPushButton* tlacitko_upravit() const { return m_upravit; }
    QPushButton* tlacitko_odebrat() const { return m_odebrat; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* stranka_dokladu();
    QWidget* stranka_uctu();
    void zobrazit_ucet();
    void zobrazit_platby();

    Tudaje_partnera m_udaje;
    bool m_nacitani = false;

    QLabel* m_nadpis = nullptr;
    QLabel* m_adresa = nullptr;
    QLabel* m_popisky_IC = nullptr;
    QLabel* m_hodnoty_IC = nullptr;
    QLineEdit* m_email = nullptr;
    QLabel* m_stav_emailu = nullptr;
    QTabWidget* m_zalozky = nullptr;
    TZalozky_sablon* m_sablony = nullptr;
    QSpinBox* m_doba = nullptr;
    QCheckBox* m_doba_obecna = nullptr;
    QComboBox* m_forma = nullptr;
    QCheckBox* m_forma_obecna = nullptr;
    QLabel* m_ucet = nullptr;
    QPushButton* m_nastavit_ucet = nullptr;
    QPushButton* m_smazat_ucet = nullptr;
    QPushButton* m_upravit = nullptr;
    QPushButton* m_odebrat = nullptr;
};

} // namespace kal
