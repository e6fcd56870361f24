/*
 * Builds the outgoing and incoming document pages and the partner page, and creates one lifecycle
 * object that both document pages and the invoice page share. Signals are wired so that a document
 * written, saved or deleted refreshes its list row and the partner's grid. The lambdas capture the
 * window, the editor and the invoice page by reference, so those must outlive the connections. The
 * pages go into the window through nastavit_stranku, each page gets its keyboard table, and the
 * partner page is returned to the caller.
 */
#include "PripojeniSeznamu.h"

#include "HlavniOkno.h"

#include "dialogs/DialogPlatby.h"
#include "dialogs/DialogVyberuZaloh.h"
#include "model/Kontext.h"
#include "workflow/Aplikace.h"
#include "workflow/ZivotniCyklus.h"
#include "workflow/pages/StrankaDokladu.h"
#include "workflow/pages/StrankaFaktura.h"
#include "workflow/pages/StrankaPartneri.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace kal {

TStranka_partneri* pripojit_seznamy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel,
                                    TStranka_faktura& stranka_faktura, Tdoklady_firmy& doklady) {
    // The three pages are created without a parent here and are handed to the window further down.
    auto* odchozi = new TStranka_dokladu(kontext, uzivatel, Tsmer::odchozi);
    auto* prichozi = new TStranka_dokladu(kontext, uzivatel, Tsmer::prichozi);
    auto* partneri = new TStranka_partneri(kontext);
    Teditor_faktury& editor = stranka_faktura.editor();
    // Parented to the main window, so Qt deletes it with the window; the same object serves both
    // document pages and the invoice page.
    auto* cyklus = new Tzivotni_cyklus(kontext, uzivatel, doklady, &okno);
    cyklus->setObjectName(QStringLiteral("zivotni_cyklus"));
    cyklus->nastavit_editor(&editor);
    // The lifecycle asks for advance invoices through this dialog, parented to the main window,
    // and gets the dialog's result back as its choice.
    cyklus->vybrat_zalohy = [&okno](const Pfaktury& kandidati) {
        return TDialog_vyberu_zaloh::Aktivovat(kandidati, &okno);
    };
    // The partner's debts follow every payment and every document created or deleted.
    QObject::connect(cyklus, &Tzivotni_cyklus::fakturaZapsana, partneri, [partneri](const QString&, const Pfaktura& f) {
        // A null document, or one without a partner, leaves the partner grid untouched; otherwise
        // only that one partner is rewritten.
        if (f && f->partner)
            partneri->model().ulozit_partnera(f->partner->ID);
    });
    // A number used by a created document is no longer the editor's proposal.
    QObject::connect(cyklus, &Tzivotni_cyklus::fakturaZapsana, &editor, [&editor] { editor.Cislovani_zmeneno(); });
    // The deletion signal carries no document the lambda uses, so the whole partner model is
    // reloaded.
    QObject::connect(cyklus, &Tzivotni_cyklus::fakturaOdebrana, partneri, [partneri] { partneri->model().nacist(); });

    // The same wiring is applied to each of the two pages; s is the page of the current pass.
    for (TStranka_dokladu* s : {odchozi, prichozi}) {
        // Both open the document in the editor, after the question about unfinished work.
        const auto do_editoru = [&okno, &editor, &stranka_faktura](const Pfaktura& f, bool jako_sablona) {
            if (editor.Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                                   QStringLiteral("Přepsání faktury")))
                return;
            editor.Nacist_fakturu(f, jako_sablona);
            stranka_faktura.Obnovit();
            // The page is refreshed before it is switched to, so it never shows the previous
            // state.
            okno.stranky()->setCurrentIndex(THlavni_okno::faktura);
        };
        s->upravit = [do_editoru](const Pfaktura& f) { do_editoru(f, false); };
        s->nastavit_cyklus(cyklus);
        s->zobrazit_editor = [&okno, &stranka_faktura] {
            stranka_faktura.Obnovit();
            okno.stranky()->setCurrentIndex(THlavni_okno::faktura);
        };
        // The dialog lives on the stack, is parented to the list page and runs modally, so the
        // payment is finished before the callback returns.
        s->dialog_platby = [s, cyklus, &uzivatel](Tplatba_faktury& platba) {
            TDialog_platby d(platba, *cyklus, uzivatel, s);
            // Beside the clicked cell.
            d.move(QCursor::pos() + QPoint(8, 8));
            d.exec();
        };
        s->vybrat_pro_prepnuti = [s](const Pfaktury& faktury) {
            return TDialog_vyberu_zaloh::Aktivovat_prepnuti_na_zalohovou(faktury, s);
        };
        cyklus->otevrit = s->otevrit;
        s->pouzit_pro_novou = [do_editoru](const Pfaktura& f) { do_editoru(f, true); };
        // Both pages reload when a company opens and when synchronisation has brought new data.
        QObject::connect(&okno.aplikace(), &TAplikace::firmaOtevrena, s, &TStranka_dokladu::nacist);
        QObject::connect(&okno, &THlavni_okno::dataPrevzata, s, &TStranka_dokladu::nacist);
    }
    QObject::connect(&okno.aplikace(), &TAplikace::firmaOtevrena, partneri, [partneri] { partneri->model().nacist(); });
    QObject::connect(&okno, &THlavni_okno::dataPrevzata, partneri, [partneri] { partneri->model().nacist(); });
    // The row goes to the page of the document's direction together with the number it had before
    // saving; the connection is tied to odchozi and is dropped if that page is destroyed.
    QObject::connect(&editor, &Teditor_faktury::fakturaUlozena, odchozi,
                     [odchozi, prichozi, partneri](const QString& stare_cislo, const Pfaktura& f) {
                         if (!f)
                             return;
                         (f->smer == Tsmer::odchozi ? odchozi : prichozi)->model().ulozit_fakturu(stare_cislo, *f);
                         if (f->partner)
                             partneri->model().ulozit_partnera(f->partner->ID);
                     });
    auto& aplikace = okno.aplikace();
    // Chains handlers: the handler already set is captured by value as dalsi and runs after both
    // pages take today's date, so other areas that hook in here keep theirs.
    aplikace.obnovit_podle_data = [odchozi, prichozi, dalsi = aplikace.obnovit_podle_data] {
        odchozi->zmena_data(QDate::currentDate());
        prichozi->zmena_data(QDate::currentDate());
        if (dalsi)
            dalsi();
    };

    okno.nastavit_stranku(THlavni_okno::odchozi_faktury, odchozi);
    okno.nastavit_stranku(THlavni_okno::prichozi_faktury, prichozi);
    okno.nastavit_stranku(THlavni_okno::partneri, partneri);

    // The keyboard table, for the actions the program has.
    for (auto [stranka, s] :
         {std::pair{THlavni_okno::odchozi_faktury, odchozi}, std::pair{THlavni_okno::prichozi_faktury, prichozi}}) {
        okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F6), [s] { s->Zobrazit_PDF(); });
        okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F7), [s] { s->Vytisknout(); });
        // Attaching a PDF exists only for incoming documents, so F8 is bound on that page alone.
        if (stranka == THlavni_okno::prichozi_faktury)
            okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F8), [s] { s->Pripojit_PDF(); });
        okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F10), [s] { s->Pouzit_pro_novou(); });
        okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F11), [s] { s->Upravit(); });
        okno.nastavit_klavesu(stranka, QKeySequence(Qt::Key_F12), [s] { s->Smazat(); });
    }
    // Pressing the page's own "ulozit" button means a key saves only when the button exists and is
    // enabled, under the same conditions as a click.
    const auto ulozit = [&stranka_faktura] {
        auto* b = stranka_faktura.findChild<QPushButton*>(QStringLiteral("ulozit"));
        if (b && b->isEnabled())
            b->click();
    };
    okno.nastavit_klavesu(THlavni_okno::faktura, QKeySequence(Qt::Key_F9), ulozit);
    okno.nastavit_klavesu(THlavni_okno::faktura, QKeySequence(Qt::CTRL | Qt::Key_S), ulozit);
    stranka_faktura.nastavit_cyklus(cyklus);
    okno.nastavit_klavesu(THlavni_okno::faktura, QKeySequence(Qt::Key_F12), [&stranka_faktura] {
        auto* b = stranka_faktura.findChild<QPushButton*>(QStringLiteral("dalsi"));
        // F12 opens the "dalsi" menu only when the button is both shown and enabled.
        if (b && b->isVisible() && b->isEnabled())
            b->showMenu();
    });
    okno.nastavit_klavesu(THlavni_okno::faktura, QKeySequence(Qt::Key_F6), [&stranka_faktura] {
        // F6 follows the editor's state: with no PDF to open the key does nothing.
        if (stranka_faktura.editor().stav().zobrazit_otevrit_PDF)
            stranka_faktura.Otevrit_PDF();
    });
    okno.nastavit_klavesu(THlavni_okno::faktura, QKeySequence(Qt::Key_F7), [&stranka_faktura] {
        // The "nova_faktura" menu opens whenever the button is found; it is not checked for being
        // enabled.
        if (auto* b = stranka_faktura.findChild<QPushButton*>(QStringLiteral("nova_faktura")))
            b->showMenu();
    });
    return partneri;
}

} // namespace kal
