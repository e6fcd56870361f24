/*
 * A tool window that records an invoice payment. The date is capped at nejzazsi_datum, and an
 * amount row appears only when the payment asks for one. Confirming, by OK or by a right-click on
 * the dialog or its fields, writes both values into Tplatba_faktury. The dialog closes only when
 * Potvrdit succeeds.
 */
#include "DialogPlatby.h"

#include "model/Uzivatel.h"
#include "workflow/ZivotniCyklus.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_platby::TDialog_platby(Tplatba_faktury& platba, Tzivotni_cyklus& cyklus, Uzivatel& uzivatel, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_platba(platba), m_cyklus(cyklus), m_uzivatel(uzivatel) {
    setWindowTitle(QStringLiteral("Zaplaceno"));
    setObjectName(QStringLiteral("dialog_platby"));
    auto* vrstva = new QVBoxLayout(this);
    auto* pole = new QFormLayout;
    m_datum = new QDateEdit(platba.datum(), this);
    m_datum->setObjectName(QStringLiteral("datum"));
    m_datum->setDisplayFormat(QStringLiteral("dd. MM. yyyy"));
    m_datum->setCalendarPopup(true);
    m_datum->setMaximumDate(platba.nejzazsi_datum());
    pole->addRow(QStringLiteral("Datum:"), m_datum);
    m_castka = new QLineEdit(platba.castka(), this);
    m_castka->setObjectName(QStringLiteral("castka"));
    m_castka->setAlignment(Qt::AlignRight);
    if (platba.zobrazit_castku())
        pole->addRow(QStringLiteral("Částka:"), m_castka);
    else
        m_castka->hide();
    vrstva->addLayout(pole);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    vrstva->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A right-click on the fields counts as OK too.
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_castka), static_cast<QWidget*>(ok)})
        w->installEventFilter(this);
    adjustSize();
}

void TDialog_platby::accept() {
    m_platba.nastavit_datum(m_datum->date());
    m_platba.nastavit_castku(m_castka->text());
    // A failed confirmation leaves the dialog open so the values can be corrected.
    if (!m_platba.Potvrdit(m_cyklus, m_uzivatel))
        return;
    QDialog::accept();
}

void TDialog_platby::mousePressEvent(QMouseEvent* udalost) {
    if (udalost->button() == Qt::RightButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(udalost);
}

bool TDialog_platby::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::RightButton) {
        accept();
        return true;
    }
    // Context menus are swallowed, so a right-click confirms without a menu opening.
    if (udalost->type() == QEvent::ContextMenu)
        return true;
    return QDialog::eventFilter(objekt, udalost);
}

} // namespace kal
