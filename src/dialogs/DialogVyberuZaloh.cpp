/*
 * Shows the rows of Tvyber_zaloh in a read-only table and turns clicks and keys into either a set
 * of checked invoices or one picked invoice. In check-box mode a leading column holds the check
 * marks, so table columns are shifted by posun against the model's columns. naplnit rebuilds the
 * whole table from the model after each toggle or sort, with signals blocked. The choice is kept
 * in m_vysledek, which stays empty unless potvrdit or Vybrana_pro_prepnuti set it before accept(),
 * so closing with Esc leaves no choice.
 */
#include "DialogVyberuZaloh.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kal {

namespace {

// The check-box column comes first when there is one.
int posun(const Tvyber_zaloh& v) {
    // With check boxes, the model's column 0 is table column 1.
    return v.zaskrtavani() ? 1 : 0;
}

} // namespace

TDialog_vyberu_zaloh::TDialog_vyberu_zaloh(const Pfaktury& faktury, bool zaskrtavani, QWidget* parent)
    : QDialog(parent), m_vyber(faktury, zaskrtavani) {
    setWindowTitle(m_vyber.titulek());
    setObjectName(QStringLiteral("dialog_vyberu_zaloh"));
    auto* vrstva = new QVBoxLayout(this);
    m_tabulka = new QTableWidget(this);
    m_tabulka->setObjectName(QStringLiteral("zalohy"));
    m_tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabulka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabulka->verticalHeader()->hide();
    // The filter sees keys before the table handles them, so Space and Enter act on the dialog
    // instead of on the table.
    m_tabulka->installEventFilter(this);
    vrstva->addWidget(m_tabulka);
    if (zaskrtavani) {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        vrstva->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &TDialog_vyberu_zaloh::potvrdit);
        // A click toggles the clicked row; after naplnit has rebuilt the items the row is selected
        // again, so the highlight stays on the clicked row.
        connect(m_tabulka, &QTableWidget::cellClicked, this, [this](int radek, int) {
            m_vyber.prepnout(radek);
            naplnit();
            m_tabulka->selectRow(radek);
        });
    } else {
        connect(m_tabulka, &QTableWidget::cellClicked, this, [this](int, int) { Vybrana_pro_prepnuti(); });
    }
    connect(m_tabulka->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int sloupec) {
        // A header index is a table column, and subtracting posun gives the model column; in
        // check-box mode, clicking the check column's header passes -1 to seradit.
        m_vyber.seradit(sloupec - posun(m_vyber));
        naplnit();
    });
    naplnit();
    m_tabulka->resizeColumnsToContents();
    // Only the description column stretches; its table index is shifted like every other column.
    m_tabulka->horizontalHeader()->setSectionResizeMode(Tvyber_zaloh::popis + posun(m_vyber), QHeaderView::Stretch);
    if (m_tabulka->rowCount() > 0)
        m_tabulka->selectRow(0);
    resize(520, 300);
}

void TDialog_vyberu_zaloh::naplnit() {
    const QSignalBlocker blok(m_tabulka);
    const int p = posun(m_vyber);
    // The column count and headers are set on every rebuild, so the table's shape always matches
    // posun.
    m_tabulka->setColumnCount(Tvyber_zaloh::pocet_sloupcu + p);
    QStringList zahlavi;
    if (p)
        zahlavi << QString();
    for (int s = 0; s < Tvyber_zaloh::pocet_sloupcu; ++s)
        zahlavi << Tvyber_zaloh::zahlavi(s);
    m_tabulka->setHorizontalHeaderLabels(zahlavi);
    const auto& radky = m_vyber.radky();
    m_tabulka->setRowCount(static_cast<int>(radky.size()));
    for (int r = 0; r < static_cast<int>(radky.size()); ++r) {
        if (p) {
            auto* zaskrtnuti = new QTableWidgetItem;
            // Without ItemIsUserCheckable the box cannot be ticked directly; its state comes only
            // from the model, which prepnout changes.
            zaskrtnuti->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            zaskrtnuti->setCheckState(radky[static_cast<std::size_t>(r)].zaskrtnuto ? Qt::Checked : Qt::Unchecked);
            m_tabulka->setItem(r, 0, zaskrtnuti);
        }
        for (int s = 0; s < Tvyber_zaloh::pocet_sloupcu; ++s) {
            auto* polozka = new QTableWidgetItem(m_vyber.text(r, s));
            if (s == Tvyber_zaloh::cena)
                polozka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (s == Tvyber_zaloh::vystaveno)
                polozka->setTextAlignment(Qt::AlignCenter);
            m_tabulka->setItem(r, s + p, polozka);
        }
    }
}

void TDialog_vyberu_zaloh::Vybrana_pro_prepnuti() {
    const int r = m_tabulka->currentRow();
    // With no current row (-1), for example in an empty list, nothing is picked and the dialog
    // stays open.
    if (r < 0 || r >= static_cast<int>(m_vyber.radky().size()))
        return;
    // The one invoice is wrapped in a list, so both modes hand back the same type.
    m_vysledek = Pfaktury{m_vyber.radky()[static_cast<std::size_t>(r)].faktura};
    accept();
}

void TDialog_vyberu_zaloh::potvrdit() {
    m_vysledek = m_vyber.zaskrtnute();
    accept();
}

bool TDialog_vyberu_zaloh::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == m_tabulka && udalost->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(udalost);
        // The Select All shortcut is consumed and does nothing.
        if (k->matches(QKeySequence::SelectAll))
            return true;
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Without check boxes, Space, Enter and Return all pick the highlighted row; with
            // them, Space toggles the current row and Enter or Return confirms the checked set.
            if (!m_vyber.zaskrtavani()) {
                Vybrana_pro_prepnuti();
            } else if (k->key() == Qt::Key_Space) {
                const int r = m_tabulka->currentRow();
                m_vyber.prepnout(r);
                naplnit();
                m_tabulka->selectRow(r);
            } else {
                potvrdit();
            }
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

std::optional<Pfaktury> TDialog_vyberu_zaloh::Aktivovat(const Pfaktury& kandidati, QWidget* parent) {
    TDialog_vyberu_zaloh d(kandidati, true, parent);
    // The result is read after exec(); it is empty when the dialog was closed without OK.
    d.exec();
    return d.vysledek();
}

Pfaktura TDialog_vyberu_zaloh::Aktivovat_prepnuti_na_zalohovou(const Pfaktury& faktury, QWidget* parent) {
    TDialog_vyberu_zaloh d(faktury, false, parent);
    d.exec();
    const auto v = d.vysledek();
    // An empty result and an empty list both give nullptr.
    return v && !v->empty() ? v->front() : nullptr;
}

} // namespace kal
