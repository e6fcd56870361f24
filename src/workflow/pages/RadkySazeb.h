#pragma once

// The rate rows of an incoming document entered as a whole: one line per VAT rate with its base, VAT and
// price, Enter moving down the same column. It shows the editor's rate rows and passes every edit on.

#include "workflow/EditorFaktury.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace kal {

class TRadky_sazeb final : public QWidget {
    Q_OBJECT

public:
    explicit TRadky_sazeb(Teditor_faktury& editor, QWidget* parent = nullptr);

    void Obnovit();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    struct Radek {
        QLabel* sazba = nullptr;
        QLineEdit* zaklad = nullptr;
        QLabel* DPH = nullptr;
        QLineEdit* cena = nullptr;
    };

    Teditor_faktury& m_editor;
    QGridLayout* m_mrizka = nullptr;
    std::vector<Radek> m_radky;
};

} // namespace kal
