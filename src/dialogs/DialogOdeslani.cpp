/*
 * The send dialog. Nastavit loads a Tformular_odeslani into the widgets, and Upravit runs the
 * dialog modally and copies the edits back only on accept. Both the send button's enabled state
 * and the accept check Lze_odeslat on the current address and subject. Choosing a template
 * replaces the subject and body with that template's texts.
 */
#include "DialogOdeslani.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_odeslani::TDialog_odeslani(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog_odeslani"));
    auto* vrstva = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    vrstva->addLayout(f);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setPlaceholderText(QStringLiteral("adresa@example.cz, další@example.cz"));
    m_popisek_sablony = new QLabel(QStringLiteral("Šablona:"), this);
    m_sablona = new QComboBox(this);
    m_sablona->setObjectName(QStringLiteral("sablona"));
    m_predmet = new QLineEdit(this);
    m_predmet->setObjectName(QStringLiteral("predmet"));
    m_telo = new QPlainTextEdit(this);
    m_telo->setObjectName(QStringLiteral("telo"));
    f->addRow(QStringLiteral("Email:"), m_email);
    f->addRow(m_popisek_sablony, m_sablona);
    f->addRow(QStringLiteral("Předmět:"), m_predmet);
    f->addRow(QStringLiteral("Tělo:"), m_telo);
    m_odeslat = new QPushButton(QStringLiteral("Odeslat"), this);
    m_odeslat->setObjectName(QStringLiteral("odeslat"));
    m_odeslat->setDefault(true);
    vrstva->addWidget(m_odeslat, 0, Qt::AlignRight);
    connect(m_email, &QLineEdit::textChanged, this, &TDialog_odeslani::obnovit_tlacitko);
    connect(m_predmet, &QLineEdit::textChanged, this, &TDialog_odeslani::obnovit_tlacitko);
    // activated fires only on a user's choice, so the setCurrentIndex call in Nastavit does not
    // replace the form's texts with a template.
    connect(m_sablona, &QComboBox::activated, this, &TDialog_odeslani::vybrat_sablonu);
    connect(m_odeslat, &QPushButton::clicked, this, [this] {
        // Accepts only when the texts still pass the same check that enables the button.
        if (Lze_odeslat(m_email->text(), m_predmet->text()))
            accept();
    });
    resize(560, 420);
}

void TDialog_odeslani::Nastavit(const Tformular_odeslani& formular) {
    setWindowTitle(formular.nazev_okna);
    m_sablony = formular.sablony;
    m_sablona->clear();
    for (const auto& s : m_sablony)
        m_sablona->addItem(s.titulek);
    const bool sablony = !m_sablony.empty();
    m_sablona->setVisible(sablony);
    m_popisek_sablony->setVisible(sablony);
    // The form's own subject and body are set after the index, and because no activated signal is
    // sent, they stay as given.
    if (sablony)
        m_sablona->setCurrentIndex(formular.vybrana_sablona);
    m_email->setText(formular.email);
    m_predmet->setText(formular.predmet);
    m_telo->setPlainText(formular.telo);
    obnovit_tlacitko();
    // Focus goes to the send button when the form is ready, else to the subject when an address
    // exists, else to the address.
    if (m_odeslat->isEnabled())
        m_odeslat->setFocus();
    else if (!m_email->text().isEmpty())
        m_predmet->setFocus();
    else
        m_email->setFocus();
}

bool TDialog_odeslani::Upravit(Tformular_odeslani& formular) {
    Nastavit(formular);
    if (exec() != Accepted)
        return false;
    // Only the address is trimmed; the subject and body are kept exactly as typed.
    formular.email = m_email->text().trimmed();
    formular.predmet = m_predmet->text();
    formular.telo = m_telo->toPlainText();
    // 0 when there are no templates, because the cleared combo's index is then -1.
    formular.vybrana_sablona = m_sablony.empty() ? 0 : m_sablona->currentIndex();
    return true;
}

void TDialog_odeslani::obnovit_tlacitko() {
    m_odeslat->setEnabled(Lze_odeslat(m_email->text(), m_predmet->text()));
}

void TDialog_odeslani::vybrat_sablonu(int index) {
    // Rejects -1 and any index outside the stored templates.
    if (index < 0 || static_cast<std::size_t>(index) >= m_sablony.size())
        return;
    const Tsablona_upominky& s = m_sablony[static_cast<std::size_t>(index)];
    m_predmet->setText(s.text.predmet);
    m_telo->setPlainText(s.text.telo);
}

} // namespace kal
