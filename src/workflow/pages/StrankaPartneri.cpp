/*
 * Builds the partner list page: a row of filter fields above a partner table and a totals line,
 * with room on the right for a detail panel. Text typed into the fields goes to Tfiltry_partneru.
 * Its zmeneno signal refilters the model, and its poleZmenena signal writes the filter's texts
 * back into the range fields. When the model reports a new list, the totals are redrawn and the
 * row of the remembered partner ID is selected again. The page is also the event filter of its
 * fields, so a middle click there empties a field.
 */
#include "StrankaPartneri.h"

#include "TabulkaSeznamu.h"

#include "model/TextCastky.h"
#include "workflow/MezeCastek.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kal {

TStranka_partneri::TStranka_partneri(const Tkontext& kontext, QWidget* parent)
    : QWidget(parent), m_model(kontext), m_filtry(new Tfiltry_partneru(this)) {
    setObjectName(QStringLiteral("stranka_partneri"));
    m_obsah = new QHBoxLayout(this);
    auto* l = new QVBoxLayout;
    // Stretch 3 here against the panel's 2 in pridat_panel, so the grid gets three fifths of the
    // width.
    m_obsah->addLayout(l, 3);
    auto* m = new QGridLayout;
    l->addLayout(m);
    const auto pole = [this](const QString& jmeno) {
        // Enter in any filter field moves the focus to the table.
        return Vytvorit_pole_filtru(this, jmeno, [this] { m_tabulka->setFocus(); });
    };
    m->addWidget(new QLabel(QStringLiteral("IČ / název:"), this), 0, 0);
    m_IC_nazev = pole(QStringLiteral("filtr_IC_nazev"));
    m->addWidget(m_IC_nazev, 0, 1);
    m->addWidget(new QLabel(QStringLiteral("Dluh od:"), this), 0, 2);
    m_dluh_od = pole(QStringLiteral("filtr_dluh_od"));
    m->addWidget(m_dluh_od, 0, 3);
    m->addWidget(new QLabel(QStringLiteral("do:"), this), 0, 4);
    m_dluh_do = pole(QStringLiteral("filtr_dluh_do"));
    m->addWidget(m_dluh_do, 0, 5);
    m->addWidget(new QLabel(QStringLiteral("Přijato od:"), this), 0, 6);
    m_prijato_od = pole(QStringLiteral("filtr_prijato_od"));
    m->addWidget(m_prijato_od, 0, 7);
    m->addWidget(new QLabel(QStringLiteral("do:"), this), 0, 8);
    m_prijato_do = pole(QStringLiteral("filtr_prijato_do"));
    m->addWidget(m_prijato_do, 0, 9);

    m_tabulka = Vytvorit_tabulku_seznamu(this, QStringLiteral("tabulka_partneru"), &m_model,
                                         QAbstractItemView::SingleSelection);
    // The ID column is hidden, but m_model.ID still reads it for each row.
    m_tabulka->setColumnHidden(Tmodel_partneru::sloupec_ID, true);
    m_tabulka->setColumnWidth(Tmodel_partneru::sloupec_IC, 100);
    m_tabulka->setColumnWidth(Tmodel_partneru::sloupec_dluh, 160);
    m_tabulka->setColumnWidth(Tmodel_partneru::sloupec_prijato, 160);
    // The name column takes whatever width the fixed columns leave.
    m_tabulka->horizontalHeader()->setSectionResizeMode(Tmodel_partneru::sloupec_nazev, QHeaderView::Stretch);
    l->addWidget(m_tabulka, 1);
    connect(m_tabulka->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // m_vybrany changes only on a valid index. When filtering removes the current row, the
        // remembered ID survives and seznam_zmenen can reselect it if it returns, while the signal
        // still reports an empty ID.
        const QString ID = i.isValid() ? m_model.ID(i.row()) : QString();
        if (i.isValid())
            m_vybrany = ID;
        Q_EMIT vybranyZmenen(ID);
    });

    const Tradek_souctu soucty =
        Vytvorit_radek_souctu(this, QStringLiteral("soucty_dluh"), QStringLiteral("soucty_prijato"));
    m_pocet = soucty.pocet;
    m_dluh = soucty.prostredni;
    m_prijato = soucty.pravy;
    l->addLayout(soucty.rozlozeni);

    // The IČ/name field listens to textChanged, but the range fields listen to textEdited, which
    // fires only on user edits. This way the setText calls in zobrazit_pole do not feed back into
    // the filters.
    connect(m_IC_nazev, &QLineEdit::textChanged, m_filtry, &Tfiltry_partneru::nastavit_IC_nazev);
    connect(m_dluh_od, &QLineEdit::textEdited, this, [this](const QString& t) { m_filtry->dluh().nastavit_od(t); });
    connect(m_dluh_do, &QLineEdit::textEdited, this, [this](const QString& t) { m_filtry->dluh().nastavit_do(t); });
    connect(m_prijato_od, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_filtry->prijato().nastavit_od(t); });
    connect(m_prijato_do, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_filtry->prijato().nastavit_do(t); });
    connect(m_filtry, &Tfiltry_partneru::zmeneno, this, [this] { m_model.filtrovat(m_filtry->filtr()); });
    connect(m_filtry, &Tfiltry_partneru::poleZmenena, this, &TStranka_partneri::zobrazit_pole);
    connect(&m_model, &Tmodel_partneru::seznamZmenen, this, &TStranka_partneri::seznam_zmenen);
    // Fills the totals and the table state for the initial list.
    seznam_zmenen();
}

QString TStranka_partneri::vybrany() const {
    const QModelIndex i = m_tabulka->selectionModel()->currentIndex();
    return i.isValid() ? m_model.ID(i.row()) : QString();
}

void TStranka_partneri::pridat_panel(QWidget* panel) {
    m_obsah->addWidget(panel, 2);
}

bool TStranka_partneri::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::MiddleButton) {
        if (auto* e = qobject_cast<QLineEdit*>(objekt)) {
            e->clear();
            // clear() does not emit textEdited, so the signal is emitted by hand and the range
            // filters see the empty value. Returning true consumes the click.
            Q_EMIT e->textEdited({});
            return true;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

void TStranka_partneri::zobrazit_pole() {
    const auto nastavit = [](QLineEdit* e, const QString& t) {
        // Compares before setText, so a field whose text already matches keeps its cursor and is
        // not rewritten.
        if (e->text() != t)
            e->setText(t);
    };
    nastavit(m_dluh_od, m_filtry->dluh().od_text());
    nastavit(m_dluh_do, m_filtry->dluh().do_text());
    nastavit(m_prijato_od, m_filtry->prijato().od_text());
    nastavit(m_prijato_do, m_filtry->prijato().do_text());
}

void TStranka_partneri::seznam_zmenen() {
    const Tsoucty_partneru& s = m_model.seznam().soucty();
    m_pocet->setText(Text_poctu_partneru(s.pocet));
    m_dluh->setText(Formatovat_castku_s_menou(s.dluh, nullptr));
    m_prijato->setText(Formatovat_castku_s_menou(s.prijato, nullptr));
    // An empty list disables the table.
    m_tabulka->setEnabled(m_model.rowCount() > 0);
    int radek = -1;
    // Finds the first row carrying the remembered ID and stops there.
    for (int i = 0; i < m_model.rowCount() && radek < 0; ++i)
        if (m_model.ID(i) == m_vybrany)
            radek = i;
    if (radek >= 0) {
        const QModelIndex i = m_model.index(radek, 0);
        // When this moves the current row, currentRowChanged fires and vybranyZmenen is emitted
        // again.
        m_tabulka->selectionModel()->setCurrentIndex(i,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_tabulka->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
}

} // namespace kal
