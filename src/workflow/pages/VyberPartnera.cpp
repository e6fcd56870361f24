/*
 * Partner picker on the invoice page, with a search field, the partner's address lines, a
 * suggestion menu with add-from-register and add-by-hand buttons, an edit button and an
 * unreliable-payer warning. Typing runs the editor's Hledat_partnery and fills the list. Picking a
 * row by click or Enter runs the same search again, hands the chosen partner to the editor and
 * emits vybran. Register lookups go through Tnacitani_ARES in partner mode only; a company it
 * finds reaches the editor through the zobrazit_firmu callback. m_kontrolovano holds the DIČ last
 * sent to the payer check, and answers for any other DIČ are dropped.
 */
#include "VyberPartnera.h"

#include "workflow/KontrolaPlatcu.h"
#include "workflow/NacitaniARES.h"
#include "workflow/SeznamyEditoru.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TVyber_partnera::TVyber_partnera(Teditor_faktury& editor, Uzivatel& uzivatel, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_uzivatel(uzivatel) {
    auto* mrizka = new QGridLayout(this);
    mrizka->setContentsMargins(0, 0, 0, 0);
    m_partner = new QLineEdit(this);
    m_partner->setObjectName(QStringLiteral("partner"));
    // Key presses in the field reach eventFilter first, which handles list navigation and Enter.
    m_partner->installEventFilter(this);
    mrizka->addWidget(m_partner, 0, 0);
    m_udaje = new QLabel(this);
    m_udaje->setObjectName(QStringLiteral("partner_udaje"));
    m_udaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the address from the start, so choosing a partner does not push the rows down.
    m_udaje->setMinimumHeight(m_udaje->fontMetrics().lineSpacing() * 5);
    // The address spans rows 0 and 1 of column 1. The loading label shares cell (0,1) and is shown
    // in its place while a lookup runs.
    mrizka->addWidget(m_udaje, 0, 1, 2, 1, Qt::AlignTop);
    m_nacitani_ARES = new QLabel(QStringLiteral("Probíhá načítání dat z ARESu..."), this);
    m_nacitani_ARES->setObjectName(QStringLiteral("nacitani_ARES"));
    m_nacitani_ARES->hide();
    mrizka->addWidget(m_nacitani_ARES, 0, 1, 1, 1, Qt::AlignTop);
    m_nespolehlivy = new QLabel(QStringLiteral("Nespolehlivý\nplátce DPH!"), this);
    m_nespolehlivy->setObjectName(QStringLiteral("nespolehlivy_platce"));
    m_nespolehlivy->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_nespolehlivy->hide();
    // The warning sits below the Upravit button, in column 2.
    mrizka->addWidget(m_nespolehlivy, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    m_upravit = new QPushButton(QStringLiteral("Upravit"), this);
    m_upravit->setObjectName(QStringLiteral("upravit_partnera"));
    mrizka->addWidget(m_upravit, 0, 2, Qt::AlignLeft | Qt::AlignTop);

    m_nabidka = new QWidget(this);
    auto* nabidka = new QVBoxLayout(m_nabidka);
    nabidka->setContentsMargins(0, 0, 0, 0);
    m_pridat_z_ARESu = new QPushButton(QStringLiteral("Přidat z ARESu"), m_nabidka);
    m_pridat_z_ARESu->setObjectName(QStringLiteral("pridat_z_ARESu"));
    nabidka->addWidget(m_pridat_z_ARESu);
    m_pridat_zadanim = new QPushButton(QStringLiteral("Přidat zadáním"), m_nabidka);
    m_pridat_zadanim->setObjectName(QStringLiteral("pridat_zadanim"));
    nabidka->addWidget(m_pridat_zadanim);
    m_nabidka_seznam = new QListWidget(m_nabidka);
    m_nabidka_seznam->setObjectName(QStringLiteral("nabidka_partneru"));
    // Five rows of 19 px plus 4 px, so at most 99 px high.
    m_nabidka_seznam->setMaximumHeight(5 * 19 + 4);
    nabidka->addWidget(m_nabidka_seznam);
    mrizka->addWidget(m_nabidka, 1, 0, Qt::AlignTop);
    // Hidden until Hledani decides whether to show it.
    m_nabidka->hide();
    mrizka->setColumnStretch(0, 1);
    // Columns 0 and 1 share the width equally; column 2 keeps its buttons' width.
    mrizka->setColumnStretch(1, 1);

    connect(m_partner, &QLineEdit::textEdited, this, &TVyber_partnera::Hledani);
    connect(m_nabidka_seznam, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { Vybrat_z_nabidky(m_nabidka_seznam->row(i)); });
    connect(m_pridat_z_ARESu, &QPushButton::clicked, this, &TVyber_partnera::Pridat_z_ARESu);
    connect(m_pridat_zadanim, &QPushButton::clicked, this, [this] {
        // The searched text is passed as typed, possibly empty.
        if (pridat_zadanim)
            pridat_zadanim(m_partner->text());
    });
    connect(m_upravit, &QPushButton::clicked, this, [this] {
        // Does nothing when the editor has no partner.
        if (upravit_partnera && m_editor.stav().partner)
            upravit_partnera(m_editor.stav().partner);
    });
}

void TVyber_partnera::Obnovit() {
    const Tstav_editoru& s = m_editor.stav();
    m_partner->setPlaceholderText(m_uzivatel.prepsat(QStringLiteral("Zadej IČ nebo název.")));
    m_udaje->setText(m_editor.popisky_partnera().join(u'\n'));
    // The field is disabled while the partner is locked or a register lookup runs.
    m_partner->setEnabled(!m_editor.partner_zamcen() && !nacita());
    m_upravit->setVisible(upravit_partnera && s.partner && !m_editor.partner_zamcen());
    Zkontrolovat_platce();
}

const Tfirma* TVyber_partnera::firma_partnera() const {
    const auto& p = m_editor.stav().partner;
    // Null when there is no partner or the partner has no company.
    return p && p->firma ? p->firma.get() : nullptr;
}

void TVyber_partnera::Zkontrolovat_platce() {
    const Tfirma* f = firma_partnera();
    // The key is the DIČ only for a VAT payer; no partner or a non-payer gives an empty key.
    const QString klic = f && f->platce_DPH ? f->DIC : QString();
    // The same key as last time asks nothing, so repeated Obnovit calls do not repeat the check. A
    // non-payer company is still passed to Zkontrolovat below, but its answer is dropped by the
    // empty-key test in the zjisteno handler.
    if (klic == m_kontrolovano)
        return;
    // Another company: the label is hidden until the register speaks about this one.
    m_kontrolovano = klic;
    m_nespolehlivy->hide();
    if (m_kontrola && f)
        m_kontrola->Zkontrolovat(*f);
}

void TVyber_partnera::nastavit_kontrolu_platcu(TKontrola_platcu* kontrola) {
    m_kontrola = kontrola;
    if (!m_kontrola)
        return;
    connect(m_kontrola, &TKontrola_platcu::zjisteno, this, [this](const QString& DIC, bool nespolehlivy) {
        // A late answer for a partner no longer shown changes nothing.
        if (!m_kontrolovano.isEmpty() && DIC == m_kontrolovano)
            m_nespolehlivy->setVisible(nespolehlivy);
    });
    // Clearing makes the next call treat a payer partner as new, so the newly set checker is asked
    // about it.
    m_kontrolovano.clear();
    Zkontrolovat_platce();
}

void TVyber_partnera::Vymazat_hledani() {
    m_partner->clear();
    m_nabidka->hide();
}

void TVyber_partnera::Hledani(const QString& text) {
    // The editor decides both the suggestions and whether the menu shows at all. The buttons can
    // therefore appear with the list hidden.
    const Tnabidka_partneru n = m_editor.Hledat_partnery(text);
    m_nabidka_seznam->clear();
    for (const auto& p : n.partneri)
        m_nabidka_seznam->addItem(p->firma->nazev + QStringLiteral("  (IČ ") + p->firma->IC + u')');
    m_nabidka_seznam->setVisible(!n.partneri.empty());
    // The first row is preselected so that Enter picks it.
    if (!n.partneri.empty())
        m_nabidka_seznam->setCurrentRow(0);
    m_pridat_zadanim->setVisible(static_cast<bool>(pridat_zadanim));
    m_pridat_z_ARESu->setVisible(m_ARES != nullptr);
    m_nabidka->setVisible(n.zobrazit);
}

void TVyber_partnera::Vybrat_z_nabidky(int i) {
    // The search is repeated with the field's text rather than stored, so the index refers to the
    // same list Hledani showed. An index out of range, such as -1 with no current row, is ignored.
    const Tnabidka_partneru n = m_editor.Hledat_partnery(m_partner->text());
    if (i < 0 || i >= static_cast<int>(n.partneri.size()))
        return;
    Vymazat_hledani();
    m_editor.Vybrat_partnera(n.partneri[static_cast<std::size_t>(i)]);
    Q_EMIT vybran();
}

bool TVyber_partnera::eventFilter(QObject* objekt, QEvent* udalost) {
    // Every other event passes on untouched.
    if (objekt != m_partner || udalost->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(udalost);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!m_nabidka->isVisible() || !m_nabidka_seznam->isVisible() || m_nabidka_seznam->count() == 0) {
        // Without a suggestion list Enter looks the text up in the register.
        if (enter && m_ARES && !m_partner->text().trimmed().isEmpty()) {
            Pridat_z_ARESu();
            return true;
        }
        return false;
    }
    if (enter) {
        Vybrat_z_nabidky(m_nabidka_seznam->currentRow());
        return true;
    }
    // A negative result means the key does not move in the list, so the field receives it.
    const int i = Posun_v_seznamu(k->key(), m_nabidka_seznam->currentRow(), m_nabidka_seznam->count());
    if (i < 0)
        return false;
    m_nabidka_seznam->setCurrentRow(i);
    return true;
}

void TVyber_partnera::nastavit_nacitani(Tnacitani_ARES* nacitani) {
    m_ARES = nacitani;
    if (!m_ARES)
        return;
    // Assigning replaces any earlier receiver of found companies.
    m_ARES->zobrazit_firmu = [this](const std::shared_ptr<Tfirma>& firma) { Zobrazit_firmu(firma); };
    connect(m_ARES, &Tnacitani_ARES::probihaZmeneno, this, [this](Tnacitani_ARES::Rezim r, bool probiha) {
        // The loader serves other modes too; only partner mode concerns this picker.
        if (r == Tnacitani_ARES::Rezim::partner)
            Probiha_nacitani_z_ARESu(probiha);
    });
    connect(m_ARES, &Tnacitani_ARES::vymazatVstup, this, [this](Tnacitani_ARES::Rezim r) {
        if (r == Tnacitani_ARES::Rezim::partner)
            Vymazat_hledani();
    });
    connect(m_ARES, &Tnacitani_ARES::dokonceno, this, [this](Tnacitani_ARES::Rezim r) {
        if (r == Tnacitani_ARES::Rezim::partner)
            Q_EMIT nacitaniDokonceno();
    });
}

bool TVyber_partnera::nacita() const {
    return m_ARES && m_ARES->probiha(Tnacitani_ARES::Rezim::partner);
}

void TVyber_partnera::Pridat_z_ARESu() {
    // The menu closes before the lookup starts; the text goes to the register as typed.
    m_nabidka->hide();
    if (m_ARES)
        m_ARES->Nacist(Tnacitani_ARES::Rezim::partner, m_partner->text());
}

void TVyber_partnera::Probiha_nacitani_z_ARESu(bool probiha) {
    // After loading, the field is enabled again only when the partner is not locked.
    m_partner->setEnabled(!probiha && !m_editor.partner_zamcen());
    m_udaje->setVisible(!probiha);
    m_nacitani_ARES->setVisible(probiha);
}

void TVyber_partnera::Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma) {
    // The search is cleared, the editor takes the found company, and vybran is emitted just as for
    // a partner picked from the list.
    Vymazat_hledani();
    m_editor.Zobrazit_firmu(firma);
    Q_EMIT vybran();
}

} // namespace kal
