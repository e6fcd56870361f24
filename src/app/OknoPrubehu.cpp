/*
 * Builds the synchronisation progress dialog: the window hints leave only a title bar with no
 * system buttons, above a busy progress bar.
 */
#include "OknoPrubehu.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace kal {

TOkno_prubehu::TOkno_prubehu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("okno_prubehu"));
    setWindowTitle(QStringLiteral("Probíhá synchronizace"));
    auto* pruh = new QProgressBar(this);
    pruh->setRange(0, 0); // moves without a known end
    pruh->setTextVisible(false);
    pruh->setMinimumWidth(320);
    (new QVBoxLayout(this))->addWidget(pruh);
}

} // namespace kal
