/*
 * Builds a dialog with a masked password field and a button that accepts it; after acceptance the
 * caller reads the entered text through heslo.
 */
#include "DialogHesla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_hesla::TDialog_hesla(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Jaké je heslo?"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pro vstup do aplikace je třeba znát heslo:"), this));
    m_heslo = new QLineEdit(this);
    // Object names let the field and button be found by name.
    m_heslo->setObjectName(QStringLiteral("heslo"));
    m_heslo->setEchoMode(QLineEdit::Password);
    l->addWidget(m_heslo);
    m_vstoupit = new QPushButton(QStringLiteral("Vstoupit"), this);
    m_vstoupit->setObjectName(QStringLiteral("vstoupit"));
    m_vstoupit->setDefault(true);
    // Disabled until the field holds text, so an empty password cannot be submitted; as the
    // default button it also takes Enter.
    m_vstoupit->setEnabled(false);
    l->addWidget(m_vstoupit, 0, Qt::AlignRight);
    connect(m_heslo, &QLineEdit::textChanged, this, [this](const QString& t) { m_vstoupit->setEnabled(!t.isEmpty()); });
    connect(m_vstoupit, &QPushButton::clicked, this, &QDialog::accept);
}

QString TDialog_hesla::heslo() const {
    return m_heslo->text();
}

} // namespace kal
