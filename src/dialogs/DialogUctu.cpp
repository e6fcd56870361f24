/*
 * Builds the bank account form as a thin view of Teditor_uctu. Edits in the widgets go to the
 * editor, and the editor's zmeneno signal runs obnovit, which copies the editor's state back into
 * every widget. m_obnovovani marks those copies, so the index signals they fire in the combo boxes
 * are not sent back to the editor. The two Aktivovat_ methods set the editor up for the own
 * account or a partner's, refresh the widgets and run the dialog modally; only pridat ends it with
 * Accepted, and only when the editor stores the account.
 */
#include "DialogUctu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_uctu::TDialog_uctu(Tkontext& kontext, Uzivatel& uzivatel, QWidget* parent)
    : QDialog(parent), m_editor(kontext, uzivatel) {
    m_zeme = new QComboBox(this);
    m_cislo = new QLineEdit(this);
    // The length limits come from the editor's constants, so the field stops input at the same
    // length the editor works with.
    m_cislo->setMaxLength(Teditor_uctu::kMaxDelkaTextu);
    m_banka = new QComboBox(this);
    m_token = new QLineEdit(this);
    m_token->setMaxLength(Teditor_uctu::kMaxDelkaTokenu);
    m_popisek_tokenu = new QLabel(QStringLiteral("Token pro API:"), this);
    m_pridat = new QPushButton(QStringLiteral("Přidat"), this);
    m_pridat->setDefault(true);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Země:"), m_zeme);
    formular->addRow(QStringLiteral("Číslo účtu:"), m_cislo);
    formular->addRow(QStringLiteral("Banka:"), m_banka);
    formular->addRow(m_popisek_tokenu, m_token);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addWidget(m_pridat, 0, Qt::AlignRight);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);

    // Index changes made while obnovit runs are ignored; only a choice by the user reaches the
    // editor.
    connect(m_zeme, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani)
            m_editor.zvolit_zemi(i);
    });
    connect(m_banka, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani)
            m_editor.zvolit_banku(i);
    });
    // textEdited fires only for typing by the user, not for setText, so the rewrite in obnovit
    // does not loop back into the editor.
    connect(m_cislo, &QLineEdit::textEdited, &m_editor, &Teditor_uctu::nastavit_cislo);
    connect(m_token, &QLineEdit::textEdited, &m_editor, &Teditor_uctu::nastavit_token);
    connect(m_pridat, &QPushButton::clicked, this, &TDialog_uctu::pridat);
    connect(&m_editor, &Teditor_uctu::zmeneno, this, &TDialog_uctu::obnovit);
}

void TDialog_uctu::obnovit() {
    m_obnovovani = true;
    setWindowTitle(m_editor.titulek());
    // The country list is filled once; later refreshes only move the selection.
    if (m_zeme->count() == 0)
        m_zeme->addItems(m_editor.zeme());
    m_zeme->setCurrentIndex(m_editor.zvolena_zeme());
    const QStringList banky = m_editor.banky();
    QStringList zobrazene;
    for (int i = 0; i < m_banka->count(); ++i)
        zobrazene << m_banka->itemText(i);
    // The bank list is rebuilt only when its items differ from the editor's, so a refresh does not
    // clear the combo box every time.
    if (zobrazene != banky) {
        m_banka->clear();
        m_banka->addItems(banky);
    }
    m_banka->setCurrentIndex(m_editor.zvolena_banka());
    if (m_cislo->text() != m_editor.text_cisla()) {
        // The cursor position is kept across the rewrite and clamped to the new length; a cursor
        // at 12 in a number that the editor shortens to 10 lands at 10.
        const int kurzor = m_cislo->cursorPosition();
        m_cislo->setText(m_editor.text_cisla());
        m_cislo->setCursorPosition(std::min(kurzor, static_cast<int>(m_editor.text_cisla().size())));
    }
    // The field keeps what is being typed; the trimmed value is what counts.
    if (m_token->text().trimmed() != m_editor.token())
        m_token->setText(m_editor.token());
    m_token->setVisible(m_editor.token_viditelny());
    m_popisek_tokenu->setVisible(m_editor.token_viditelny());
    m_pridat->setEnabled(m_editor.Pridat_povoleno());
    m_obnovovani = false;
}

void TDialog_uctu::pripravit() {
    obnovit();
    m_cislo->setFocus();
}

bool TDialog_uctu::Aktivovat_vlastni() {
    m_editor.Aktivovat_vlastni();
    pripravit();
    // Only the accept() in pridat gives Accepted; Esc or the close box give Rejected and so false.
    return exec() == QDialog::Accepted;
}

bool TDialog_uctu::Aktivovat_partnera(const std::shared_ptr<Tpartner>& partner) {
    m_editor.Aktivovat_partnera(partner);
    pripravit();
    return exec() == QDialog::Accepted;
}

// When the editor refuses the account, the dialog stays open with focus on the number so the user
// can correct it.
void TDialog_uctu::pridat() {
    if (m_editor.Pridat())
        accept();
    else
        m_cislo->setFocus();
}

} // namespace kal
