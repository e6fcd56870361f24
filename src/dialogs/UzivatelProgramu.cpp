/*
 * Shows the program's questions in its own message dialog and picks files and folders with Qt's
 * dialogs, each parented to the main window held in m_okno, which may be empty.
 */
#include "UzivatelProgramu.h"

#include "DialogZpravy.h"

#include <QFileDialog>

namespace kal {

int TUzivatel_programu::zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList& tlacitka,
                                 int vychozi_zruseni) {
    // m_meritko passes the display scale on to the dialog; the button the user picks comes back
    // from exec().
    TDialog_zpravy dialog(nazev_okna, text, typ, tlacitka, vychozi_zruseni, m_meritko, m_okno.data());
    return dialog.exec();
}

QString TUzivatel_programu::vybrat_soubor(const QString& nazev_okna, const QString& filtr) {
    return QFileDialog::getOpenFileName(m_okno.data(), nazev_okna, QString(), filtr);
}

QString TUzivatel_programu::vybrat_slozku(const QString& nazev_okna, const QString& vychozi) {
    return QFileDialog::getExistingDirectory(m_okno.data(), nazev_okna, vychozi);
}

} // namespace kal
