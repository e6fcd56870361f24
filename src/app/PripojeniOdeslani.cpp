/*
 * Wires invoice sending into the window. A QObject owned by the window holds the sending windows
 * and the Todeslani_faktur, and hands them to the invoice page's send action, to the
 * outgoing-invoice list, to the reminder hook and to the synchronisation's invoice dispatch.
 */
#include "PripojeniOdeslani.h"

#include "HlavniOkno.h"

#include "dialogs/OknaOdeslani.h"
#include "model/Kontext.h"
#include "sync/Synchronizace.h"
#include "workflow/Aplikace.h"
#include "workflow/OdeslaniFaktur.h"
#include "workflow/pages/StrankaDokladu.h"
#include "workflow/pages/StrankaFaktura.h"

#include <QObject>
#include <QTabWidget>

namespace kal {

namespace {

class TPripojeni_odeslani final : public QObject {
public:
    TPripojeni_odeslani(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel, TStranka_faktura& stranka_faktura,
                        Tdoklady_firmy& doklady, TSynchronizace& synchronizace)
        : QObject(&okno), m_okna(&okno), m_odeslani(kontext, uzivatel, m_okna, &doklady, this) {
        stranka_faktura.nastavit_odeslani(
            [this, &stranka_faktura] { m_odeslani.Ulozit_a_odeslat(stranka_faktura.editor()); });
        // The cast yields null while the tab still holds a plain placeholder widget; the list's
        // hooks and the row refresh are then left unset.
        auto* odchozi = qobject_cast<TStranka_dokladu*>(okno.stranky()->widget(THlavni_okno::odchozi_faktury));
        if (odchozi) {
            odchozi->odeslat = [this](const Pfaktura& f) { return m_odeslani.Odeslat_fakturu(f); };
            odchozi->odeslat_upominku = [this](const Pfaktura& f) {
                return m_odeslani.Aktivovat(f, Todeslani_faktur::Rezim::upominka);
            };
            // The list row and its detail show the new sent or reminded date.
            connect(&m_odeslani, &Todeslani_faktur::fakturaOdeslana, odchozi,
                    [odchozi](const Pfaktura& f) { odchozi->model().ulozit_fakturu(f->cislo, *f); });
        }
        TAplikace& aplikace = okno.aplikace();
        // Chains onto whatever rozeslat_upominky held before, and sends reminders dated today only
        // when a company is open.
        aplikace.rozeslat_upominky = [this, &aplikace, dalsi = aplikace.rozeslat_upominky] {
            if (dalsi)
                dalsi();
            if (aplikace.je_otevrena_firma())
                m_odeslani.Rozeslani_upominek(dnes());
        };
        // Assigns the synchronisation's hook outright; with no company open it does nothing.
        synchronizace.Rozeslani_faktur = [this, &aplikace] {
            if (aplikace.je_otevrena_firma())
                m_odeslani.Rozeslani_faktur();
        };
    }

private:
    TOkna_odeslani_programu m_okna;
    Todeslani_faktur m_odeslani;
};

} // namespace

void pripojit_odeslani(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel, TStranka_faktura& stranka_faktura,
                       Tdoklady_firmy& doklady, TSynchronizace& synchronizace) {
    new TPripojeni_odeslani(okno, kontext, uzivatel, stranka_faktura, doklady, synchronizace);
}

} // namespace kal
