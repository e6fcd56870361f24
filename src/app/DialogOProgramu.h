#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace kal {

// "O programu": version, contacts, the version check.
class TDialog_o_programu final : public QDialog {
    Q_OBJECT
public:
    TDialog_o_programu(const QString& verze, QWidget* parent = nullptr);

    // "Verze: 240315 (15/03/2024)": the version text starts with the build date as yymmdd.
    static QString text_verze(const QString& verze);

    // The version check and the update; unset until the program can check for updates.
    std::function<void()> zjistit_verzi;
    std::function<void()> aktualizovat;
    // "Verze je aktuální." and the like; nova_verze turns the button into "Aktualizovat".
    void nastavit_stav_verze(const QString& text, bool nova_verze);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aktualizovat_tlacitko();

    QLabel* m_stav;
    QPushButton* m_zjistit;
    bool m_nova_verze = false;
};

} // namespace kal
