/*
 * Builds a date field from a line edit and a tool button whose drop-down menu holds a calendar.
 * Typed text goes through Potvrdit when editing finishes; calendar clicks and outside callers go
 * through setDate. setDate is the only place that changes the stored date: it clamps it, clears
 * any error mark, rewrites the text in kFormat and emits dateChanged only on a real change. The
 * calendar reads its range and selection from the field each time the menu opens, so limits set
 * after construction still apply.
 */
#include "PoleData.h"

#include "workflow/ZadaneHodnoty.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace kal {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd");
}

TPole_data::TPole_data(QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_pole = new QLineEdit(this);
    // Wide enough for a date in kFormat plus a little slack and 12 px for the frame.
    m_pole->setMaximumWidth(m_pole->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00")) + 12);
    l->addWidget(m_pole);
    m_kalendar_tlacitko = new QToolButton(this);
    m_kalendar_tlacitko->setText(QStringLiteral("▾"));
    m_kalendar_tlacitko->setPopupMode(QToolButton::InstantPopup);
    // The button takes no keyboard focus, so picking from the calendar leaves focus in the line
    // edit.
    m_kalendar_tlacitko->setFocusPolicy(Qt::NoFocus);
    m_nabidka = new QMenu(m_kalendar_tlacitko);
    m_kalendar = new QCalendarWidget(m_nabidka);
    auto* akce = new QWidgetAction(m_nabidka);
    akce->setDefaultWidget(m_kalendar);
    m_nabidka->addAction(akce);
    m_kalendar_tlacitko->setMenu(m_nabidka);
    l->addWidget(m_kalendar_tlacitko);
    // Focusing the whole widget focuses the line edit.
    setFocusProxy(m_pole);

    connect(m_pole, &QLineEdit::editingFinished, this, &TPole_data::Potvrdit);
    // Refreshed on every opening rather than once, because the limits and the date can change at
    // any time.
    connect(m_nabidka, &QMenu::aboutToShow, this, [this] {
        m_kalendar->setDateRange(m_minimum, m_maximum);
        m_kalendar->setSelectedDate(m_datum);
    });
    connect(m_kalendar, &QCalendarWidget::clicked, this, [this](QDate d) {
        m_nabidka->close();
        setDate(d);
    });
}

QString TPole_data::text() const {
    return m_pole->text();
}

void TPole_data::setDate(QDate datum) {
    // An invalid date is not clamped and shows as empty text. With the maximum at 9999-12-31, a
    // valid date is left as it is; with the maximum lowered to 2030-12-31, 2031-05-01 becomes
    // 2030-12-31.
    if (datum.isValid())
        datum = std::clamp(datum, m_minimum, m_maximum);
    // The mark is cleared even when the date stays the same, so confirming the old date again
    // removes a mark left by Potvrdit.
    m_chyba.clear();
    m_pole->setStyleSheet(QString());
    m_pole->setToolTip(QString());
    m_pole->setText(datum.toString(kFormat));
    // The text is always rewritten, so "1. 2. 2026" becomes "2026-02-01", but the signal fires
    // only on a change.
    if (datum == m_datum)
        return;
    m_datum = datum;
    Q_EMIT dateChanged(datum);
}

void TPole_data::Potvrdit() {
    const std::optional<QDate> d = Precist_zadane_datum(m_pole->text());
    // On failure m_datum is not changed, and no dateChanged is sent.
    if (!d) {
        // Nothing typed is thrown away: the text stays, marked, until it is a date.
        m_chyba = QStringLiteral("„") + m_pole->text().trimmed() +
                  QStringLiteral("“ není datum. Zadej ho třeba jako 1. 2. 2026 nebo 2026-02-01.");
        m_pole->setStyleSheet(QStringLiteral("background: #ffd6d6;"));
        m_pole->setToolTip(m_chyba);
        return;
    }
    setDate(*d);
}

} // namespace kal
