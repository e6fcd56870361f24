/*
 * Implements the Tokna_odeslani windows with Qt dialogs. The password dialog and the send dialog
 * are created once, with the given window as parent, and reused on each call. Cekat shows a modal
 * progress dialog for one running send. That dialog has only a title hint and ignores reject until
 * the send's dokonceno signal calls hotovo.
 */
#include "OknaOdeslani.h"

#include "DialogHeslaSMTP.h"
#include "DialogOdeslani.h"

#include "mail/OdeslaniEmailu.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kal {

namespace {

// Closes only when the send has reported: neither Escape nor the window frame ends it.
class TOkno_prubehu final : public QDialog {
public:
    explicit TOkno_prubehu(QWidget* rodic)
        : QDialog(rodic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName(QStringLiteral("okno_prubehu"));
        setWindowTitle(QStringLiteral("Faktura se odesílá"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("Faktura se odesílá"), this));
        auto* pruh = new QProgressBar(this);
        // A range of 0 to 0 shows a busy bar with no percentage.
        pruh->setRange(0, 0);
        pruh->setTextVisible(false);
        l->addWidget(pruh);
        resize(320, 80);
    }
    void hotovo() {
        m_hotovo = true;
        accept();
    }
    void reject() override {
        if (m_hotovo)
            QDialog::reject();
    }

private:
    bool m_hotovo = false;
};

} // namespace

TOkna_odeslani_programu::TOkna_odeslani_programu(QWidget* rodic)
    : m_rodic(rodic), m_dialog(new TDialog_odeslani(rodic)), m_heslo(new TDialog_hesla_SMTP(rodic)) {}

std::optional<QString> TOkna_odeslani_programu::Zadat_heslo() {
    return m_heslo->Zeptat_se();
}

bool TOkna_odeslani_programu::Upravit(Tformular_odeslani& formular) {
    return m_dialog->Upravit(formular);
}

void TOkna_odeslani_programu::Cekat(Todeslani_emailu& odeslani) {
    // A send that is no longer running returns at once, so the window never waits for a dokonceno
    // that was already emitted.
    if (!odeslani.bezi())
        return;
    TOkno_prubehu okno(m_rodic);
    // It is connected before exec(), so a report during the modal loop closes the window.
    QObject::connect(&odeslani, &Todeslani_emailu::dokonceno, &okno, &TOkno_prubehu::hotovo);
    okno.exec();
}

} // namespace kal
