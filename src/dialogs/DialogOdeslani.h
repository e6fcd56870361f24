#pragma once

#include "workflow/OdeslaniFaktur.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kal {

// The send dialog: recipient, subject and body as the templates filled them, and for a manual reminder the
// template to start from. "Odeslat" is enabled while Lze_odeslat holds; Escape closes without sending.
class TDialog_odeslani final : public QDialog {
    Q_OBJECT
public:
    explicit TDialog_odeslani(QWidget* parent = nullptr);

    // Fills the dialog from the form, shows it modally and, when "Odeslat" was pressed, writes the edited texts
    // back into the form.
    bool Upravit(Tformular_odeslani& formular);
    // Fills the dialog without showing it.
    void Nastavit(const Tformular_odeslani& formular);

    QLineEdit* email() const { return m_email; }
    QLineEdit* predmet() const { return m_predmet; }
    QPlainTextEdit* telo() const { return m_telo; }
    QComboBox* sablona() const { return m_sablona; }
    QPushButton* odeslat() const { return m_odeslat; }

private:
    void obnovit_tlacitko();
    void vybrat_sablonu(int index);

    QLineEdit* m_email = nullptr;
    QLabel* m_popisek_sablony = nullptr;
    QComboBox* m_sablona = nullptr;
    QLineEdit* m_predmet = nullptr;
    QPlainTextEdit* m_telo = nullptr;
    QPushButton* m_odeslat = nullptr;
    std::vector<Tsablona_upominky> m_sablony;
};

} // namespace kal
