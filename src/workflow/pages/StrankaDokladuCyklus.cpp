// The document list's lifecycle controls: "Smazat", the "Další..." menu, the paid check box, row marks and the
// payment dialog. The operations are Tzivotni_cyklus's; this binds them to the grid.

#include "StrankaDokladu.h"

#include "NabidkaDalsi.h"
#include "PanelDetailu.h"

#include "model/Datum.h"
#include "output/SouboryPDF.h"
#include "workflow/PlatbaFaktury.h"
#include "workflow/SouvisejiciDoklady.h"
#include "workflow/ZivotniCyklus.h"

#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace kal {

// The menu is rebuilt by Dalsi() each time it is about to open, so its items always match the
// document selected at that moment. "Smazat" and "Další..." start hidden; something else has to
// show them.
void TStranka_dokladu::postavit_dalsi() {
    m_menu_dalsi = new QMenu(m_dalsi);
    m_menu_dalsi->setObjectName(QStringLiteral("menu_dalsi"));
    m_dalsi->setMenu(m_menu_dalsi);
    connect(m_menu_dalsi, &QMenu::aboutToShow, this, [this] { Dalsi(); });
    m_smazat->setVisible(false);
    m_dalsi->setVisible(false);
}

// A null lifecycle only clears m_cyklus and connects nothing. Otherwise the four signals below
// keep this list in step with what the lifecycle writes, whichever page made the change.
void TStranka_dokladu::nastavit_cyklus(Tzivotni_cyklus* cyklus) {
    m_cyklus = cyklus;
    if (!cyklus)
        return;
    // The old number is passed along so that a renumbered document replaces its previous row. A
    // null document is ignored.
    connect(cyklus, &Tzivotni_cyklus::fakturaZapsana, this, [this](const QString& stare, const Pfaktura& f) {
        if (f)
            m_model.ulozit_fakturu(stare, *f);
    });
    // Removal is filtered by direction, so deleting a document in the other list never removes a
    // row here that has the same number.
    connect(cyklus, &Tzivotni_cyklus::fakturaOdebrana, this, [this](Tsmer smer, const QString& cislo) {
        if (smer == m_smer)
            m_model.odebrat_fakturu(cislo);
    });
    // Requests to select a document of the other direction are ignored here.
    connect(cyklus, &Tzivotni_cyklus::vybratFakturu, this, [this](const Pfaktura& f) {
        if (f && f->smer == m_smer)
            Prepnout(f->cislo);
    });
    // A change to a cash document refreshes only the list whose direction it belongs to.
    connect(cyklus, &Tzivotni_cyklus::pokladniDokladZmenen, this, [this](const Pfaktura& f) {
        if (f && f->smer == m_smer)
            vyber_zmenen();
    });
    // The buttons are refreshed once the lifecycle is bound, so they reflect the new operations.
    obnovit_tlacitka();
}

// As with every list button, a call that comes from a key does nothing while the button is
// disabled or nothing is selected.
void TStranka_dokladu::Smazat() {
    const Pfaktura f = vybrana();
    if (!f || !m_cyklus || !m_smazat->isEnabled())
        return;
    m_cyklus->Smazat(f);
}

// An empty text marks the document unpaid and "1" marks it paid. A default Money() is passed as
// the amount. The row's number becomes the remembered selection.
void TStranka_dokladu::zaplaceno_prepnuto(int radek, bool zaplaceno) {
    const Pfaktura f = m_model.faktura(radek);
    if (!f || !m_cyklus)
        return;
    const QString text = zaplaceno ? QStringLiteral("1") : QString();
    m_vybrane = f->cislo;
    // On a marked row the check box acts on every marked row.
    if (m_model.oznacena(radek))
        for (const Pfaktura& o : m_model.oznacene())
            m_cyklus->Zaplaceni_faktury(o, text, Money());
    else
        m_cyklus->Zaplaceni_faktury(f, text, Money());
}

// On any column except "Zaplaceno" the click only toggles the row's mark. On "Zaplaceno" the row
// is selected even when there is no lifecycle or dialog hook.
void TStranka_dokladu::Pravy_klik(int radek, int sloupec) {
    const Pfaktura f = m_model.faktura(radek);
    if (!f)
        return;
    if (sloupec != static_cast<int>(Tsloupec_dokladu::zaplaceno)) {
        m_model.prepnout_oznaceni(radek);
        return;
    }
    m_vybrane = f->cislo;
    m_tabulka->selectionModel()->setCurrentIndex(m_model.index(radek, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!m_cyklus || !dialog_platby)
        return;
    // A marked row opens the dialog for every marked document. For example, if rows 2, 5 and 7 are
    // marked and row 5 is clicked, the dialog gets the document on row 5 plus all three marked
    // ones. An unmarked row gets an empty list.
    Tplatba_faktury platba(f, m_model.oznacena(radek) ? m_model.oznacene() : Pfaktury{});
    dialog_platby(platba);
}

void TStranka_dokladu::dodaci_list(const Pfaktura& f) {
    // The viewer opens only if the PDF was created and a viewer is set.
    if (Vytvorit_PDF(m_kontext, m_uzivatel, f->cislo, true, false, true) && otevrit)
        otevrit(Cesta_dodaciho_listu(m_kontext, f->cislo));
}

void TStranka_dokladu::prepnout_na(const Pfaktury& cile) {
    // One target is used directly. Several targets go through the chooser, and with no chooser
    // nothing happens. An empty list or a chooser returning nullptr ends here.
    Pfaktura cil = cile.size() == 1 ? cile.front() : nullptr;
    if (cile.size() > 1 && vybrat_pro_prepnuti)
        cil = vybrat_pro_prepnuti(cile);
    if (!cil)
        return;
    // A document the filters hide: the filters go back to their defaults, reaching back to its issue date.
    if (m_model.radek(cil->cislo) < 0) {
        // The filters are reset to today's defaults. If the default issue range starts later than
        // the document's issue date, the lower bound is moved back to that date, so the row
        // becomes visible.
        m_filtry->vychozi(QDate::currentDate());
        const QDate vystaveno = naDatum(cil->datum_vystaveni);
        if (vystaveno < m_filtry->od(Tfiltry_dokladu::Tpar_dat::vystaveno))
            m_filtry->nastavit_od(Tfiltry_dokladu::Tpar_dat::vystaveno, vystaveno);
    }
    Prepnout(cil->cislo);
}

QMenu* TStranka_dokladu::Dalsi() {
    // Each item captures the document shared pointer at build time, so it acts on the document
    // selected when the menu opened. Without a selection or a lifecycle, the menu stays empty.
    m_menu_dalsi->clear();
    const Pfaktura f = vybrana();
    if (!f || !m_cyklus)
        return m_menu_dalsi;
    const Tnabidka_seznamu n = Nabidka_seznamu(m_kontext, *f);
    const auto polozka = [this](const QString& text, const QString& jmeno, std::function<void()> akce) {
        Pridat_polozku_nabidky(*m_menu_dalsi, text, jmeno, std::move(akce));
    };
    if (n.stornovat)
        polozka(QStringLiteral("Stornovat"), QStringLiteral("stornovat"), [this, f] { m_cyklus->Stornovat(f); });
    if (n.opravit)
        polozka(QStringLiteral("Opravit"), QStringLiteral("opravit"), [this, f] {
            // The editor is shown only when the operation reports that editing should continue,
            // and only if a hook is set.
            if (m_cyklus->Opravit(f) && zobrazit_editor)
                zobrazit_editor();
        });
    if (n.vyuctovat)
        polozka(QStringLiteral("Vyúčtovat fakturu"), QStringLiteral("vyuctovat"), [this, f] {
            if (m_cyklus->Vyuctovat_ze_seznamu(f) && zobrazit_editor)
                zobrazit_editor();
        });
    Pridat_polozky_pokladniho_dokladu(*m_menu_dalsi, *m_cyklus, f, n.vystavit_pokladni_doklad,
                                      n.zobrazit_pokladni_doklad);
    if (n.dodaci_list)
        polozka(QStringLiteral("Vystavit dodací list"), QStringLiteral("dodaci_list"), [this, f] { dodaci_list(f); });
    if (!n.prepnout_na.isEmpty())
        polozka(QStringLiteral("Přepnout na ") + n.prepnout_na, QStringLiteral("prepnout_na"),
                [this, cile = n.cil_prepnuti] { prepnout_na(cile); });
    if (n.opravna)
        polozka(QStringLiteral("Přepnout na opravnou"), QStringLiteral("prepnout_na_opravnou"),
                [this, o = n.opravna] { prepnout_na({o}); });
    return m_menu_dalsi;
}

} // namespace kal
