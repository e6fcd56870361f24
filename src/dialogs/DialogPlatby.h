#pragma once

#include "workflow/PlatbaFaktury.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace kal {

class Tzivotni_cyklus;
class Uzivatel;

// "Zaplaceno": the date and amount of a payment for the clicked row of a document list (only the date when it
// pays the marked rows). OK, Enter or a right-click anywhere store it; Esc closes without a change.
class TDialog_platby final : public QDialog {
    Q_OBJECT
public:
    TDialog_platby(Tplatba_faktury& platba, Tzivotni_cyklus& cyklus, Uzivatel& uzivatel, QWidget* parent = nullptr);

    void accept() override;

protected:
    void mousePressEvent(QMouseEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    Tplatba_faktury& m_platba;
    Tzivotni_cyklus& m_cyklus;
    Uzivatel& m_uzivatel;
    QDateEdit* m_datum = nullptr;
    QLineEdit* m_castka = nullptr;
};

} // namespace kal
