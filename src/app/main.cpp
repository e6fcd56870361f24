/*
 * Starts the program in a fixed order: checks for a display, takes the single-instance lock,
 * prepares the program and data folders, asks for the application password when one is set, and
 * checks and loads the reference data. Then it builds and wires the main window and runs the event
 * loop. After the loop it tries to replace the program file and reports any failure. Each failed
 * step ends the program with its own exit code.
 */
#include "DialogHesla.h"
#include "HlavniOkno.h"
#include "PripojeniAktualizaci.h"
#include "PripojeniFirem.h"
#include "StartReferencnichDat.h"

#include "dialogs/UzivatelProgramu.h"
#include "model/Kontext.h"
#include "model/Prepis.h"
#include "platform/Slozky.h"
#include "platform/Vzory.h"
#include "platform/ZamekInstance.h"
#include "storage/GlobalniNastaveni.h"
#include "workflow/Aplikace.h"

#include <QApplication>

#include <cstdio>

namespace {

bool ma_displej() {
    // Any one of these variables counts as a display; QT_QPA_PLATFORM also lets an explicitly
    // chosen platform run.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[]) {
    // Checked before QApplication is created, since that is where a missing display would fail.
    if (!ma_displej()) {
        std::fputs("Kalamarnik needs a graphical display. Without one, start it under a virtual display:\n"
                   "    xvfb-run -a scripts/run\n",
                   stderr);
        return 1;
    }

    // A second instance ends at once and silently; a lock that cannot be trusted is named before ending.
    kal::TZamek_instance zamek;
    if (!zamek.ziskat()) {
        // An empty error means another instance holds the lock, so the exit code is 0.
        if (zamek.chyba().isEmpty())
            return 0;
        std::fprintf(stderr, "%s\n", zamek.chyba().toLocal8Bit().constData());
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalamarnik"));

    kal::Tkontext kontext;
    kal::TUzivatel_programu uzivatel;
    const QString slozka_exe = kal::slozka_spustitelneho();
    kontext.slozka_programu = kal::urcit_slozku_programu(slozka_exe);
    kontext.slozka_dat = kal::pripravit_slozku_dat(slozka_exe);
    // An empty path stands for a data folder that could not be created; the message is possible
    // because QApplication already exists.
    if (kontext.slozka_dat.isEmpty()) {
        uzivatel.zprava(QStringLiteral("Kalamarnik"),
                        QStringLiteral("Nepodařilo se vytvořit složku pro data programu."), kal::Uzivatel::Typ::chyba);
        return 1;
    }
    kal::vzory();

    // The password gate: a wrong password or Escape ends the program; there is no retry.
    if (kal::vyzaduje_heslo(kontext.slozka_dat)) {
        kal::TDialog_hesla dialog;
        // Exit code 0, as for a deliberate quit.
        if (dialog.exec() != QDialog::Accepted ||
            !kal::TAplikace::heslo_odpovida(dialog.heslo(), kal::nacist_heslo_aplikace(kontext.slozka_dat)))
            return 0;
    }

    // Missing or outdated reference files are fetched from our server first.
    if (!kal::zkontrolovat_potrebne_soubory(kontext, uzivatel))
        return 1;
    // The own companies are listed with the Czech country names, so the reference data comes first.
    if (!kal::nacist_referencni_data_pri_startu(kontext, uzivatel))
        return 1;

    // The version is the build-time macro KALAMARNIK_VERZE, passed both here and to the updates.
    kal::THlavni_okno okno(kontext, uzivatel, QStringLiteral(KALAMARNIK_VERZE));
    uzivatel.nastavit_okno(&okno);
    kal::pripojit_panel_tipu(okno, kontext, uzivatel);
    kal::pripojit_firmy(okno, kontext, uzivatel);
    kal::pripojit_aktualizace(okno, kontext, uzivatel, QStringLiteral(KALAMARNIK_VERZE),
                              QApplication::applicationFilePath(), slozka_exe + u'/');
    // A change of the form of address replaces the message rewrite function, so later messages
    // follow the new setting.
    QObject::connect(&okno.aplikace(), &kal::TAplikace::tykaniZmeneno, &okno,
                     [&uzivatel](bool tykani) { uzivatel.nastavit_prepis(kal::funkce_prepisu(tykani)); });
    okno.show();
    const int vysledek = QApplication::exec();

    // Runs after the event loop has ended, while the window object still exists.
    const QString chyba =
        okno.aplikace().vymenit_program_pri_ukonceni(slozka_exe + u'/', QApplication::applicationFilePath());
    if (!chyba.isEmpty()) {
        // The window is detached before the message, as it has already closed.
        uzivatel.nastavit_okno(nullptr);
        uzivatel.zprava(QStringLiteral("Aktualizace programu"), chyba, kal::Uzivatel::Typ::chyba);
    }
    // The event loop's exit code is returned even when replacing the program failed.
    return vysledek;
}
