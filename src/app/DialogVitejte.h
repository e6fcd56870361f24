#pragma once

#include <QDialog>

namespace kal {

// "Vítejte": shown once the main window is idle on the first run.
class TDialog_vitejte final : public QDialog {
    Q_OBJECT
public:
    explicit TDialog_vitejte(QWidget* parent = nullptr);
};

} // namespace kal
