/*
 * The SMTP password prompt. done copies the password out of the field and clears the field, so the
 * password lives in m_zadane until Zeptat_se returns it and clears that copy as well.
 */
#include "DialogHeslaSMTP.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_hesla_SMTP::TDialog_hesla_SMTP(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Heslo na SMTP"));
    setObjectName(QStringLiteral("dialog_hesla_SMTP"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Heslo na SMTP server pro odeslání emailu:"), this));
    m_heslo = new QLineEdit(this);
    m_heslo->setObjectName(QStringLiteral("heslo_SMTP"));
    m_heslo->setEchoMode(QLineEdit::Password);
    l->addWidget(m_heslo);
    m_tlacitko = new QPushButton(QStringLiteral("Storno"), this);
    m_tlacitko->setObjectName(QStringLiteral("tlacitko"));
    m_tlacitko->setDefault(true);
    l->addWidget(m_tlacitko, 0, Qt::AlignRight);
    connect(m_heslo, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_tlacitko->setText(t.isEmpty() ? QStringLiteral("Storno") : QStringLiteral("OK"));
    });
    // An empty field rejects, so the single button also serves as cancel.
    connect(m_tlacitko, &QPushButton::clicked, this, [this] { done(m_heslo->text().isEmpty() ? Rejected : Accepted); });
}

std::optional<QString> TDialog_hesla_SMTP::Zeptat_se() {
    m_zadane.clear();
    m_heslo->setFocus();
    if (exec() != Accepted || m_zadane.isEmpty())
        return std::nullopt;
    QString heslo = m_zadane;
    m_zadane.clear();
    return heslo;
}

void TDialog_hesla_SMTP::done(int vysledek) {
    // done runs on every close, Escape included, so the field is emptied on each path.
    m_zadane = vysledek == Accepted ? m_heslo->text() : QString();
    m_heslo->clear();
    QDialog::done(vysledek);
}

} // namespace kal
