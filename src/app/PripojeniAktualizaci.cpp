/*
 * Creates one TSprava_verzi owned by the window. It is tied to the window caption, to the About
 * dialog through the pripravit_o_programu hook, and to a deferred version check; the file also
 * runs the required-files check against the service hosts read from the data folder.
 */
#include "PripojeniAktualizaci.h"

#include "DialogOProgramu.h"
#include "HlavniOkno.h"

#include "online/AdresySluzeb.h"
#include "online/PotrebneSoubory.h"
#include "platform/AktualizaceProgramu.h"
#include "workflow/SpravaVerzi.h"

#include <QTimer>

namespace kal {

void pripojit_aktualizace(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel, const QString& verze,
                          const QString& spustitelny, const QString& slozka_spusteni) {
    auto* sprava = new TSprava_verzi(kontext, uzivatel, okno.aplikace(), verze, spustitelny,
                                     slozka_spusteni + QString::fromUtf16(kStazenyProgram), &okno);
    QObject::connect(sprava, &TSprava_verzi::titulekZmenen, &okno, &QWidget::setWindowTitle);
    okno.pripravit_o_programu = [sprava, &kontext](TDialog_o_programu& dialog) {
        dialog.zjistit_verzi = [sprava] { sprava->Zjistit_novou_verzi(); };
        dialog.aktualizovat = [sprava] { sprava->Aktualizovat_program(); };
        // obnovit holds the dialog by reference. The connection uses the dialog as its context, so
        // it is dropped once the dialog is destroyed after exec.
        const auto obnovit = [sprava, &dialog] {
            dialog.nastavit_stav_verze(sprava->text_stavu(), sprava->lze_aktualizovat());
        };
        obnovit();
        QObject::connect(sprava, &TSprava_verzi::stavZmenen, &dialog, obnovit);
        // The dialog starts a check itself only while the state is still unknown and this is not
        // the first run.
        if (sprava->stav() == Tkontrola_verze::Stav::nezjisteno && !kontext.prvni_spusteni)
            sprava->Zjistit_novou_verzi();
    };
    // Once the window is shown; the very first run opens the welcome window instead. The About dialog asks
    // whenever it is opened, service or not.
    if (!kontext.prvni_spusteni)
        QTimer::singleShot(0, sprava, [sprava, &kontext] {
            // The setting is read only when the zero-delay timer fires in the event loop, not at
            // connection time.
            if (kontext.sluzby.sluzba_nastavena)
                sprava->Zjistit_novou_verzi();
        });
}

bool zkontrolovat_potrebne_soubory(const Tkontext& kontext, Uzivatel& uzivatel) {
    Tservery_aktualizace servery(nacist_adresy_sluzeb(kontext.slozka_dat));
    return Kontrola_potrebnych_souboru(kontext.slozka_programu, servery, uzivatel);
}

} // namespace kal
