/*
 * Shows the editor's rate rows as a grid with a header row at grid row 0, then one row per rate: a
 * rate label, an editable base, a VAT label and an editable price. Obnovit runs on the editor's
 * sazby_zmeneny signal. It grows or shrinks the widget rows to the editor's count and then
 * rewrites every row's texts. Edits go back to the editor by row index. The event filter turns
 * Enter in a base or price field into a move to the same column in the row that Dalsi_radek_sazby
 * picks.
 */
#include "RadkySazeb.h"

#include "workflow/ZadaneHodnoty.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kal {

namespace {

// The text is set only when it differs, because setText moves the cursor to the end; a field whose
// own edit comes back unchanged keeps its cursor. The error mark is recomputed every time.
void nastavit_text(QLineEdit* e, const QString& t) {
    if (e->text() != t)
        e->setText(t);
    // An amount that does not parse is marked, with the reason as its hint.
    const QString chyba = Chyba_castky(t);
    e->setStyleSheet(chyba.isEmpty() ? QString() : QStringLiteral("background: #ffd6d6;"));
    e->setToolTip(chyba);
}

} // namespace

TRadky_sazeb::TRadky_sazeb(Teditor_faktury& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    m_mrizka = new QGridLayout(this);
    m_mrizka->addWidget(new QLabel(QStringLiteral("Sazba"), this), 0, 0);
    m_mrizka->addWidget(new QLabel(QStringLiteral("Základ"), this), 0, 1);
    m_mrizka->addWidget(new QLabel(QStringLiteral("DPH"), this), 0, 2);
    m_mrizka->addWidget(new QLabel(QStringLiteral("Cena"), this), 0, 3);
    connect(&m_editor, &Teditor_faktury::sazby_zmeneny, this, &TRadky_sazeb::Obnovit);
}

void TRadky_sazeb::Obnovit() {
    const auto& sazby = m_editor.stav().sazby;
    // Rows are removed from the end, so the index captured by each remaining row's lambdas still
    // matches its position in the editor.
    while (m_radky.size() > sazby.size()) {
        const Radek r = m_radky.back();
        m_radky.pop_back();
        for (QWidget* w : std::initializer_list<QWidget*>{r.sazba, r.zaklad, r.DPH, r.cena}) {
            w->hide();
            m_mrizka->removeWidget(w);
            // Deletion is deferred to the event loop instead of happening at once.
            w->deleteLater();
        }
    }
    while (m_radky.size() < sazby.size()) {
        // The index is fixed when the row is created; the row sits at grid row i+1 because row 0
        // holds the headers.
        const int i = static_cast<int>(m_radky.size());
        Radek r;
        r.sazba = new QLabel(this);
        r.zaklad = new QLineEdit(this);
        r.zaklad->setObjectName(QStringLiteral("zaklad_sazby_") + QString::number(i));
        r.zaklad->setAlignment(Qt::AlignRight);
        r.DPH = new QLabel(this);
        r.DPH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.cena = new QLineEdit(this);
        r.cena->setObjectName(QStringLiteral("cena_sazby_") + QString::number(i));
        r.cena->setAlignment(Qt::AlignRight);
        m_mrizka->addWidget(r.sazba, i + 1, 0);
        m_mrizka->addWidget(r.zaklad, i + 1, 1);
        m_mrizka->addWidget(r.DPH, i + 1, 2);
        m_mrizka->addWidget(r.cena, i + 1, 3);
        // Widgets added to a parent that is already shown stay hidden until they are shown. If the
        // parent is not shown yet, they appear together with it.
        for (QWidget* w : std::initializer_list<QWidget*>{r.sazba, r.zaklad, r.DPH, r.cena})
            if (isVisible())
                w->show();
        // Both edit fields get the filter, so Enter is handled in eventFilter.
        r.zaklad->installEventFilter(this);
        r.cena->installEventFilter(this);
        connect(r.zaklad, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_zaklad_sazby(i, t); });
        connect(r.cena, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_cenu_sazby(i, t); });
        m_radky.push_back(r);
    }
    // Every row is rewritten, not only the new ones, because any rate's values may have changed.
    for (std::size_t i = 0; i < sazby.size(); ++i) {
        m_radky[i].sazba->setText(sazby[i].DPH_sazba);
        nastavit_text(m_radky[i].zaklad, sazby[i].zaklad);
        m_radky[i].DPH->setText(sazby[i].DPH);
        nastavit_text(m_radky[i].cena, sazby[i].cena);
    }
}

// Only a Return or Enter press in one of the rows' base or price fields is taken. Focus moves to
// the same column of the row that Dalsi_radek_sazby returns. A negative result moves nothing, but
// the key is still swallowed.
bool TRadky_sazeb::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(udalost);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    for (std::size_t i = 0; i < m_radky.size(); ++i) {
        if (objekt != m_radky[i].zaklad && objekt != m_radky[i].cena)
            continue;
        const int dalsi = Dalsi_radek_sazby(static_cast<int>(i), static_cast<int>(m_radky.size()));
        if (dalsi >= 0) {
            const Radek& r = m_radky[static_cast<std::size_t>(dalsi)];
            (objekt == m_radky[i].zaklad ? r.zaklad : r.cena)->setFocus();
        }
        return true;
    }
    return false;
}

} // namespace kal
