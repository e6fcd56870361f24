#include "SkupinaSynchronizace.h"

#include "model/Kontext.h"
#include "sync/Prihlaseni.h"
#include "sync/Synchronizace.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kal {

TSkupina_synchronizace::TSkupina_synchronizace(Tkontext& kontext, TSynchronizace& synchronizace, QWidget* parent)
    : QGroupBox(QStringLiteral("Synchronizace"), parent), m_kontext(kontext), m_synchronizace(synchronizace),
      m_email(new QLineEdit(this)), m_heslo(new QLineEdit(this)),
      m_synchronizovat(new QPushButton(QStringLiteral("Synchronizovat"), this)) {
    setObjectName(QStringLiteral("skupina_synchronizace"));
    setMaximumWidth(820);
    setFocusPolicy(Qt::ClickFocus);
    m_email->setObjectName(QStringLiteral("email_uctu"));
    m_heslo->setObjectName(QStringLiteral("heslo_uctu"));
    m_heslo->setEchoMode(QLineEdit::Password);
    m_synchronizovat->setObjectName(QStringLiteral("synchronizovat"));
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Email:"), m_email);
    f->addRow(QStringLiteral("Heslo:"), m_heslo);
    f->addRow(QString(), m_synchronizovat);

    connect(m_email, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_kontext.globalni.ucet_email = text.trimmed();
        obnovit();
        Q_EMIT zmeneno();
    });
    connect(m_heslo, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_kontext.globalni.ucet_heslo = otisk_hesla_uctu(text);
        obnovit();
        Q_EMIT zmeneno();
    });
    connect(m_synchronizovat, &QPushButton::clicked, this, [this] {
        // A disabled button hands its focus on to the next field, and the settings page would scroll to it; the
        // group keeps the focus where the button is.
        if (m_synchronizovat->hasFocus())
            setFocus(Qt::OtherFocusReason);
        m_synchronizovat->setEnabled(false);
        m_synchronizace.Synchronizovat(false);
        obnovit();
    });
    connect(&m_synchronizace, &TSynchronizace::stavZmenen, this, &TSkupina_synchronizace::obnovit);
    connect(&m_synchronizace, &TSynchronizace::hesloOdmitnuto, this, &TSkupina_synchronizace::heslo_odmitnuto);
    nacist();
}

void TSkupina_synchronizace::nacist() {
    m_email->setText(m_kontext.globalni.ucet_email);
    m_heslo->clear();
    obnovit();
}

void TSkupina_synchronizace::obnovit() {
    m_synchronizovat->setEnabled(m_synchronizace.muze_synchronizovat());
}

void TSkupina_synchronizace::heslo_odmitnuto() {
    // A password typed in this run goes with its field, as every edit of the field recomputes the digest; a
    // digest restored from the saved login (the field is empty) stays unless the login refused it.
    if (!m_heslo->text().isEmpty()) {
        m_heslo->clear();
        m_kontext.globalni.ucet_heslo.clear();
        Q_EMIT zmeneno();
    }
    obnovit();
}

} // namespace kal
