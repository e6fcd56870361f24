#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

namespace kal {

// "Heslo na SMTP": asks for the mail server's password when none is stored. The button reads "Storno" while the
// field is empty and "OK" once it holds text; pressing it empty cancels. The field is cleared whenever the
// prompt closes, so the password stays only with whoever asked for it.
class TDialog_hesla_SMTP final : public QDialog {
    Q_OBJECT
public:
    explicit TDialog_hesla_SMTP(QWidget* parent = nullptr);

    // Shows the prompt modally: the typed password, nothing when cancelled.
    std::optional<QString> Zeptat_se();

    QLineEdit* pole() const { return m_heslo; }
    QPushButton* tlacitko() const { return m_tlacitko; }

    void done(int vysledek) override;

private:
    QLineEdit* m_heslo = nullptr;
    QPushButton* m_tlacitko = nullptr;
    QString m_zadane;
};

} // namespace kal
