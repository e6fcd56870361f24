#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kal {

// "Jaké je heslo?": the password gate before the main window. Escape ends the program; there is no retry.
class TDialog_hesla final : public QDialog {
    Q_OBJECT
public:
    explicit TDialog_hesla(QWidget* parent = nullptr);
    QString heslo() const;

private:
    QLineEdit* m_heslo;
    QPushButton* m_vstoupit;
};

} // namespace kal
