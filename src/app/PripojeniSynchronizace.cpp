/*
 * Gives the synchronisation object the service address and certificate read from the data folder,
 * this computer's name and identifier, and callbacks into the application for closing and company
 * switching. The account group is added to the settings page, and its changes are passed on as the
 * page's changes. Between the show and hide signals a progress window stands over a disabled main
 * window. Timer requests, closing and finished downloads become calls on the window.
 */
#include "PripojeniSynchronizace.h"

#include "HlavniOkno.h"
#include "OknoPrubehu.h"
#include "SkupinaSynchronizace.h"
#include "StrankaNastaveni.h"

#include "model/Kontext.h"
#include "online/AdresySluzeb.h"
#include "platform/Pocitac.h"
#include "sync/Synchronizace.h"
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"

#include <QVBoxLayout>

namespace kal {

void pripojit_synchronizaci(THlavni_okno& okno, Tkontext& kontext, TSynchronizace& s) {
    TAplikace& aplikace = okno.aplikace();
    const Tadresy_sluzeb adresy = nacist_adresy_sluzeb(kontext.slozka_dat);
    s.adresa = adresy.synchronizace;
    s.certifikat = adresy.synchronizace_certifikat;
    s.pocitac = jmeno_pocitace();
    s.pocitac_ID = identifikator_pocitace(nacist_udaje_pocitace());
    // The synchronisation asks these at run time, so it always sees the application's current
    // closing and switching state.
    s.zavira_se = [&aplikace] { return aplikace.zavira_se(); };
    s.meni_se_firma = [&aplikace] { return aplikace.meni_se_firma(); };
    s.dokoncit_zmenu_firmy = [&aplikace] { aplikace.dokoncit_zmenu_firmy(); };
    // Rozeslani_faktur (automatic e-mailing at the end of a run) is set where sending is connected.
    aplikace.synchronizovat = [&s](bool ukonceni) { return s.Synchronizovat(ukonceni); };

    auto* skupina = new TSkupina_synchronizace(kontext, s);
    okno.stranka_nastaveni()->rozlozeni()->addWidget(skupina);
    QObject::connect(skupina, &TSkupina_synchronizace::zmeneno, okno.stranka_nastaveni(), &TStranka_nastaveni::zmeneno);
    QObject::connect(&aplikace, &TAplikace::firmaOtevrena, skupina, &TSkupina_synchronizace::obnovit);

    // The progress window blocks the main window while a run is under way.
    auto* prubeh = new TOkno_prubehu(&okno);
    // An already visible window is left alone, so a repeated show signal does nothing.
    QObject::connect(&s, &TSynchronizace::zobrazitPrubeh, &okno, [&okno, prubeh] {
        if (prubeh->isVisible())
            return;
        okno.setEnabled(false);
        prubeh->setEnabled(true);
        prubeh->show();
    });
    // Hiding re-enables the main window unconditionally, whether or not the show signal ran first.
    QObject::connect(&s, &TSynchronizace::skrytPrubeh, &okno, [&okno, prubeh] {
        prubeh->hide();
        okno.setEnabled(true);
    });
    okno.prubeh_synchronizace = [&s] { return s.probiha(); };
    // Closing the main window is decided by the synchronisation object.
    okno.smi_zavrit = [&s] { return s.muze_zavrit(); };
    QObject::connect(&s, &TSynchronizace::restartovatCasovac, &okno, [&okno] { okno.casovace().spustit(12); });
    QObject::connect(&s, &TSynchronizace::zavritOkno, &okno, [&okno] { okno.casovace().spustit(8); });
    // Whatever the download brought: the lists and pages show the open company again.
    QObject::connect(&s, &TSynchronizace::prevzato, &okno, [&okno] { Q_EMIT okno.dataPrevzata(); });
}

} // namespace kal
