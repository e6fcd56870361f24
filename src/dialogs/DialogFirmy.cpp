/*
 * Builds a one-column form from kPopisky and keeps it in step with Teditor_firmy. Each user edit
 * is passed to the editor, and the editor's zmeneno signal runs obnovit, which copies texts,
 * enabled states and the title back into the widgets. The m_obnovovani flag stops those
 * programmatic updates from being fed back as edits. An event filter moves the focus on Enter,
 * saves on Enter in the VAT checkbox, and swallows typed characters the editor refuses. The
 * business-register loader is offered only while a new partner or own company is being added.
 */
#include "DialogFirmy.h"

#include "Popisek.h"

#include "workflow/NacitaniARES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

using Pole = Teditor_firmy::Pole;

namespace {
// The form's rows from top to bottom; each loop over the fields below walks this table.
constexpr Tpopisek<Pole> kPopisky[] = {
    {Pole::nazev, u"Název:"},
    {Pole::ulice, u"Ulice:"},
    {Pole::cislo_domovni, u"ČP:"},
    {Pole::cislo_orientacni, u"ČO:"},
    {Pole::PSC, u"PSČ:"},
    {Pole::obec, u"Město:"},
    {Pole::cast_obce, u"Městská část:"},
    {Pole::zeme, u"Země:"},
    {Pole::IC, u"IČ:"},
    {Pole::DIC, u"DIČ:"},
};
} // namespace

TDialog_firmy::TDialog_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tsprava_firem& sprava, QWidget* parent)
    : QDialog(parent), m_editor(kontext, uzivatel, sprava) {
    auto* formular = new QFormLayout;
    for (const auto& [p, text] : kPopisky) {
        QWidget* widget = nullptr;
        // An editable combo: NoInsert keeps typed text out of the list, and a case-insensitive
        // popup completer offers matching countries. Its line edit goes into m_pole so every field
        // can be handled as a QLineEdit.
        if (p == Pole::zeme) {
            m_zeme = new QComboBox(this);
            m_zeme->setEditable(true);
            m_zeme->setInsertPolicy(QComboBox::NoInsert);
            m_zeme->completer()->setCompletionMode(QCompleter::PopupCompletion);
            m_zeme->completer()->setCaseSensitivity(Qt::CaseInsensitive);
            m_pole[static_cast<int>(p)] = m_zeme->lineEdit();
            widget = m_zeme;
        } else {
            auto* edit = new QLineEdit(this);
            m_pole[static_cast<int>(p)] = edit;
            widget = edit;
        }
        formular->addRow(QString::fromUtf16(text), widget);
    }
    pole(Pole::PSC)->setMaxLength(Teditor_firmy::kMaxDelkaPSC);
    m_platce = new QCheckBox(this);
    formular->addRow(QStringLiteral("Plátce DPH:"), m_platce);
    m_ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    // autoDefault is off on both buttons so QDialog does not treat Enter as their click;
    // eventFilter decides what Enter does.
    m_ulozit->setAutoDefault(false);
    m_nacist = new QPushButton(QStringLiteral("Načíst z ARESu"), this);
    m_nacist->setObjectName(QStringLiteral("nacist_z_ARESu"));
    m_nacist->setAutoDefault(false);
    // Stays hidden until obnovit finds a loader set and an adding mode.
    m_nacist->hide();

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(m_nacist);
    tlacitka->addStretch();
    tlacitka->addWidget(m_ulozit);
    rozlozeni->addLayout(tlacitka);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);

    for (const auto& [p, text] : kPopisky) {
        QLineEdit* edit = pole(p);
        edit->installEventFilter(this);
        // A copy is needed because a structured binding cannot be captured by a lambda before
        // C++20.
        const Pole kopie = p;
        // textEdited fires for user edits; each one passes the field's whole text to the editor.
        connect(edit, &QLineEdit::textEdited, this, [this, kopie](const QString& t) {
            if (!m_obnovovani)
                m_editor.nastavit(kopie, t);
        });
    }
    // currentTextChanged also fires when obnovit refills the combo or sets its text, hence the
    // m_obnovovani guard.
    connect(m_zeme, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_obnovovani)
            m_editor.nastavit(Pole::zeme, t);
    });
    // The editor finishes the DIČ when the field loses focus or Enter is pressed in it.
    connect(pole(Pole::DIC), &QLineEdit::editingFinished, &m_editor, &Teditor_firmy::dokoncit_DIC);
    connect(m_platce, &QCheckBox::toggled, this, [this](bool b) {
        if (!m_obnovovani)
            m_editor.nastavit_platce_DPH(b);
    });
    m_platce->installEventFilter(this);
    // The editable combo has the focus and hands keys to its line edit directly, past that one's filter.
    m_zeme->installEventFilter(this);
    connect(m_ulozit, &QPushButton::clicked, this, &TDialog_firmy::ulozit);
    connect(m_nacist, &QPushButton::clicked, this, &TDialog_firmy::nacist_z_ARESu);
    // Any editor change refreshes the whole dialog.
    connect(&m_editor, &Teditor_firmy::zmeneno, this, &TDialog_firmy::obnovit);
}

void TDialog_firmy::obnovit() {
    // Set for the duration of the refresh, so the signals raised by setText, setChecked and the
    // combo refill are not passed back to the editor as edits.
    m_obnovovani = true;
    setWindowTitle(m_editor.titulek());
    // The list is refilled only when the country count differs; otherwise the combo and its edit
    // text are left as they are.
    if (m_zeme->count() != m_editor.zeme().size()) {
        m_zeme->clear();
        m_zeme->addItems(m_editor.zeme());
    }
    for (const auto& [p, text] : kPopisky) {
        QLineEdit* edit = pole(p);
        const QString hodnota = m_editor.text(p);
        if (edit->text() != hodnota) {
            const int kurzor = edit->cursorPosition();
            edit->setText(hodnota);
            // The cursor stays where it was, clamped to the new length: a cursor at 8 in a text
            // cut to 5 characters moves to 5.
            edit->setCursorPosition(std::min(kurzor, static_cast<int>(hodnota.size())));
        }
    }
    m_zeme->setToolTip(m_editor.text(Pole::zeme));
    pole(Pole::IC)->setEnabled(m_editor.IC_povoleno());
    m_platce->setChecked(m_editor.platce_DPH());
    m_ulozit->setEnabled(m_editor.Ulozit_povoleno());
    m_nacist->setVisible(m_ARES && pridavani());
    const auto rezim = m_editor.rezim() == Teditor_firmy::Rezim::novy_partner ? Tnacitani_ARES::Rezim::partner
                                                                              : Tnacitani_ARES::Rezim::moje_firma;
    // Loading needs a loader, no load already running in this mode, and a non-blank IČ or name.
    m_nacist->setEnabled(m_ARES && !m_ARES->probiha(rezim) &&
                         !(m_editor.text(Pole::IC).trimmed() + m_editor.text(Pole::nazev).trimmed()).isEmpty());
    m_obnovovani = false;
}

bool TDialog_firmy::pridavani() const {
    return m_editor.rezim() == Teditor_firmy::Rezim::novy_partner ||
           m_editor.rezim() == Teditor_firmy::Rezim::nova_moje_firma;
}

void TDialog_firmy::nastavit_nacitani(Tnacitani_ARES* nacitani) {
    m_ARES = nacitani;
    if (m_ARES)
        connect(m_ARES, &Tnacitani_ARES::probihaZmeneno, this, &TDialog_firmy::obnovit);
    obnovit();
}

void TDialog_firmy::nacist_z_ARESu() {
    if (!m_ARES || !pridavani())
        return;
    const QString IC = m_editor.text(Pole::IC).trimmed();
    const auto rezim = m_editor.rezim() == Teditor_firmy::Rezim::novy_partner ? Tnacitani_ARES::Rezim::partner
                                                                              : Tnacitani_ARES::Rezim::moje_firma;
    // The IČ is the query; the name is used only when the IČ is blank.
    m_ARES->Nacist(rezim, IC.isEmpty() ? m_editor.text(Pole::nazev) : IC, [this](const Tudaje_ARES& udaje) {
        // A dialog closed in the meantime keeps nothing.
        if (isVisible() && pridavani())
            m_editor.Vyplnit_udaje(udaje.firma);
    });
}

void TDialog_firmy::pripravit() {
    obnovit();
    QWidget* fokus = pole(m_editor.pole_pro_fokus());
    // Focus meant for the country field goes to the combo, as dalsi_pole also does.
    if (fokus == m_zeme->lineEdit())
        fokus = m_zeme;
    fokus->setFocus();
}

bool TDialog_firmy::Aktivovat(const std::optional<Tfirma>& firma, bool zadani_partnera, const QString& hledany_text) {
    m_editor.Aktivovat(firma, zadani_partnera, hledany_text);
    pripravit();
    return exec() == QDialog::Accepted;
}

bool TDialog_firmy::Aktivovat_uprava_moji_firmy() {
    m_editor.Aktivovat_uprava_moji_firmy();
    pripravit();
    return exec() == QDialog::Accepted;
}

bool TDialog_firmy::Aktivovat_uprava_partnera(const std::shared_ptr<Tpartner>& partner) {
    m_editor.Aktivovat_uprava_partnera(partner);
    pripravit();
    return exec() == QDialog::Accepted;
}

void TDialog_firmy::ulozit() {
    // Leaving "DIČ:" by a click on the button still turns it to upper case first.
    m_editor.dokoncit_DIC();
    if (m_editor.Ulozit())
        accept();
}

QWidget* TDialog_firmy::dalsi_pole(QWidget* w) const {
    if (w == m_zeme)
        w = m_zeme->lineEdit();
    // Looks up the widget in m_pole, which is in Pole order, and returns the next entry. The last
    // field, or a widget not in m_pole, leads to the VAT checkbox. The combo stands in for its
    // line edit both ways.
    for (std::size_t i = 0; i + 1 < m_pole.size(); ++i)
        if (m_pole[i] == w)
            return m_pole[i + 1] == m_zeme->lineEdit() ? static_cast<QWidget*>(m_zeme) : m_pole[i + 1];
    return m_platce;
}

bool TDialog_firmy::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objekt, udalost);
    auto* klavesa = static_cast<QKeyEvent*>(udalost);
    if (klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter) {
        // Enter in the checkbox saves only while saving is enabled, and Enter anywhere else moves
        // on. Either way the key is consumed.
        if (objekt == m_platce) {
            if (m_ulozit->isEnabled())
                m_ulozit->click();
        } else if (auto* w = qobject_cast<QWidget*>(objekt)) {
            dalsi_pole(w)->setFocus();
        }
        return true;
    }
    for (const auto& [p, text] : kPopisky) {
        if (objekt != pole(p))
            continue;
        // Clipboard shortcuts are let through before the character check.
        if (klavesa->matches(QKeySequence::Copy) || klavesa->matches(QKeySequence::Paste) ||
            klavesa->matches(QKeySequence::Cut))
            return false;
        const QString znaky = klavesa->text();
        // Only a single printable character is vetted; a character prijmout_znak refuses is
        // swallowed, and other keys go on to the dialog.
        if (znaky.size() == 1 && znaky[0].isPrint() && !Teditor_firmy::prijmout_znak(p, znaky[0]))
            return true;
    }
    return QDialog::eventFilter(objekt, udalost);
}

} // namespace kal
