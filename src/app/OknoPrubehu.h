#pragma once

#include <QDialog>

namespace kal {

// The small window that shows while a synchronisation run is under way: a caption and a bar that keeps moving.
// It has no close button, and Escape does not close it; the run closes it when it ends.
class TOkno_prubehu final : public QDialog {
    Q_OBJECT
public:
    explicit TOkno_prubehu(QWidget* parent = nullptr);

protected:
    void reject() override {}
};

} // namespace kal
