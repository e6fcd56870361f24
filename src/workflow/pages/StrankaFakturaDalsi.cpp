// The invoice page's "Další..." menu and the buttons that save and then print or open the PDF. The operations are
// the lifecycle's and the PDF files'; this binds them to the edited document.

#include "StrankaFaktura.h"

#include "NabidkaDalsi.h"

#include "output/SouboryPDF.h"
#include "workflow/SouvisejiciDoklady.h"
#include "workflow/ZivotniCyklus.h"

#include <QMenu>
#include <QPushButton>

namespace kal {

void TStranka_faktura::Postavit_dalsi() {
    m_dalsi = new QPushButton(QStringLiteral("Další..."), this);
    m_dalsi->setObjectName(QStringLiteral("dalsi"));
    m_dalsi->setToolTip(QStringLiteral("F12"));
    m_menu_dalsi = new QMenu(m_dalsi);
    m_menu_dalsi->setObjectName(QStringLiteral("menu_dalsi"));
    m_dalsi->setMenu(m_menu_dalsi);
    // The menu is rebuilt each time it is about to open, so its items match the document as it is
    // then, not as it was when the page was built.
    connect(m_menu_dalsi, &QMenu::aboutToShow, this, [this] { Dalsi(); });
    // Stays hidden until nastavit_cyklus supplies a lifecycle and Obnovit_dalsi shows it.
    m_dalsi->hide();
}

void TStranka_faktura::nastavit_cyklus(Tzivotni_cyklus* cyklus) {
    m_cyklus = cyklus;
    if (cyklus) {
        // What the lifecycle changes may change what the menu offers (a receipt issued, an advance settled).
        connect(cyklus, &Tzivotni_cyklus::pokladniDokladZmenen, this, [this] { Obnovit_dalsi(); });
        connect(cyklus, &Tzivotni_cyklus::fakturaZapsana, this, [this] { Obnovit_dalsi(); });
    }
    // Also runs for a null lifecycle, which hides the button again.
    Obnovit_dalsi();
}

void TStranka_faktura::Obnovit_dalsi() {
    // Does nothing before Postavit_dalsi has created the button.
    if (!m_dalsi)
        return;
    m_dalsi->setVisible(m_cyklus != nullptr);
    const Tstav_editoru& s = m_editor.stav();
    const Tnabidka_editoru n = Nabidka_editoru(m_kontext, m_editor.upravovana().get(), s.zobrazit_otevrit_PDF);
    // The button is enabled only with a lifecycle and when at least one menu entry would appear.
    // Otherwise it stays visible but greyed out.
    m_dalsi->setEnabled(m_cyklus && (n.vyuctovat || n.vystavit_pokladni_doklad || n.zobrazit_pokladni_doklad ||
                                     n.dodaci_list || n.otevrit_PDF || n.pripojit_PDF));
}

QMenu* TStranka_faktura::Dalsi() {
    // Cleared first so that opening the menu again does not stack duplicate items.
    m_menu_dalsi->clear();
    if (!m_cyklus)
        return m_menu_dalsi;
    // The actions capture this pointer, so each item acts on the document the editor held when the
    // menu was built.
    const Pfaktura f = m_editor.upravovana();
    const Tnabidka_editoru n = Nabidka_editoru(m_kontext, f.get(), m_editor.stav().zobrazit_otevrit_PDF);
    const auto polozka = [this](const QString& text, const QString& jmeno, std::function<void()> akce) {
        Pridat_polozku_nabidky(*m_menu_dalsi, text, jmeno, std::move(akce));
    };
    if (n.vyuctovat)
        polozka(QStringLiteral("Vyúčtovat fakturu"), QStringLiteral("vyuctovat"), [this] {
            if (m_cyklus->Vyuctovat_z_editoru())
                Obnovit();
        });
    Pridat_polozky_pokladniho_dokladu(*m_menu_dalsi, *m_cyklus, f, n.vystavit_pokladni_doklad,
                                      n.zobrazit_pokladni_doklad);
    if (n.dodaci_list)
        polozka(QStringLiteral("Vystavit dodací list"), QStringLiteral("dodaci_list"), [this, f] {
            // The delivery note is opened only when it was created and a viewer function is set.
            if (Vytvorit_PDF(m_kontext, m_uzivatel, f->cislo, true, false, true) && otevrit)
                otevrit(Cesta_dodaciho_listu(m_kontext, f->cislo));
        });
    if (n.otevrit_PDF)
        polozka(m_editor.text_otevrit_PDF(), QStringLiteral("otevrit_PDF"), [this] { Otevrit_PDF(); });
    if (n.pripojit_PDF)
        polozka(QStringLiteral("Připojit PDF"), QStringLiteral("pripojit_PDF"), [this, f] {
            // Only a successful attach refreshes the header.
            if (Pripojit_PDF(m_kontext, m_uzivatel, *f))
                Obnovit_hlavicku();
        });
    return m_menu_dalsi;
}

void TStranka_faktura::Otevrit_PDF() {
    const bool zmena = m_editor.stav().zmena;
    // Saving comes before the PDF. If the save fails, the lists are still refreshed and no PDF is
    // shown.
    if (zmena && !m_editor.Ulozit()) {
        Obnovit_seznamy();
        return;
    }
    if (zmena)
        Obnovit_seznamy();
    if (const Pfaktura f = m_editor.upravovana())
        Zobrazit_PDF(m_kontext, m_uzivatel, *f, !zmena, otevrit);
}

void TStranka_faktura::Ulozit_a_vytisknout() {
    // Checks the button's own state, so a call by another route cannot print while the button is
    // disabled.
    if (!m_ulozit_a_vytisknout->isEnabled())
        return;
    if (m_editor.stav().zmena) {
        const bool ulozeno = m_editor.Ulozit();
        // The lists are refreshed whether or not the save succeeded.
        Obnovit_seznamy();
        if (!ulozeno)
            return;
    }
    if (const Pfaktura f = m_editor.upravovana())
        Vytisknout_fakturu(m_kontext, m_uzivatel, {f});
}

} // namespace kal
