#pragma once

// A date field that takes what a Czech user types ("1.2.2026", "1. 2. 2026") as well as the program's own
// "2026-02-01", shows the chosen date in the program's format and offers a calendar to pick from. A text that
// is no date stays in the field, marked, with the reason as its hint.

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kal {

class TPole_data final : public QWidget {
    Q_OBJECT

public:
    explicit TPole_data(QWidget* parent = nullptr);

    QDate date() const { return m_datum; }
    // Shows the date; emits dateChanged when it differs.
    void setDate(QDate datum);
    void setMinimumDate(QDate datum) { m_minimum = datum; }
    void setMaximumDate(QDate datum) { m_maximum = datum; }
    QString text() const;
    QLineEdit* pole() const { return m_pole; }
    QString chyba() const { return m_chyba; }

Q_SIGNALS:
    void dateChanged(QDate datum);

private:
    void Potvrdit();

    QLineEdit* m_pole = nullptr;
    QToolButton* m_kalendar_tlacitko = nullptr;
    QMenu* m_nabidka = nullptr;
    QCalendarWidget* m_kalendar = nullptr;
    QDate m_datum;
    QDate m_minimum{1900, 1, 1};
    QDate m_maximum{9999, 12, 31};
    QString m_chyba;
};

} // namespace kal
