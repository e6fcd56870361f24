#pragma once

#include "workflow/EditorUctu.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kal {

// The bank account dialog: country, number, bank and, for Fio accounts, the API token. It shows the state of
// Teditor_uctu and passes every edit to it.
class TDialog_uctu final : public QDialog {
    Q_OBJECT

public:
    TDialog_uctu(Tkontext& kontext, Uzivatel& uzivatel, QWidget* parent = nullptr);

    Teditor_uctu& editor() { return m_editor; }

    // "Přidat..." on the settings page and "Nastavit" on the partner page; true when an account was stored.
    bool Aktivovat_vlastni();
    bool Aktivovat_partnera(const std::shared_ptr<Tpartner>& partner);
    void pripravit();

    QComboBox* zeme() const { return m_zeme; }
    QLineEdit* cislo() const { return m_cislo; }
    QComboBox* banka() const { return m_banka; }
    QLineEdit* token() const { return m_token; }
    QPushButton* tlacitko_pridat() const { return m_pridat; }

private:
    void obnovit();
    void pridat();

    Teditor_uctu m_editor;
    QComboBox* m_zeme = nullptr;
    QLineEdit* m_cislo = nullptr;
    QComboBox* m_banka = nullptr;
    QLabel* m_popisek_tokenu = nullptr;
    QLineEdit* m_token = nullptr;
    QPushButton* m_pridat = nullptr;
    bool m_obnovovani = false;
};

} // namespace kal
