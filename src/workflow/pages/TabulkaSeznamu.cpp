/*
 * Factory functions that create and configure the shared list widgets and return them to the
 * calling page. The fields and labels are parented to the given widget. The totals layout has no
 * parent, so the caller must add it to a layout of its own.
 */
#include "TabulkaSeznamu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kal {

QLineEdit* Vytvorit_pole_filtru(QWidget* stranka, const QString& jmeno, std::function<void()> po_enteru) {
    auto* e = new QLineEdit(stranka);
    e->setObjectName(jmeno);
    e->setClearButtonEnabled(true);
    // The page must handle the events in its own eventFilter; the field only routes them there.
    e->installEventFilter(stranka);
    // The page is the connection's context, so the handler is disconnected when the page is
    // destroyed.
    QObject::connect(e, &QLineEdit::returnPressed, stranka, std::move(po_enteru));
    return e;
}

QTableView* Vytvorit_tabulku_seznamu(QWidget* rodic, const QString& jmeno, QAbstractItemModel* model,
                                     QAbstractItemView::SelectionMode vyber) {
    auto* t = new QTableView(rodic);
    t->setObjectName(jmeno);
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(vyber);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setWordWrap(false);
    // Row height is the font height plus 6 px; for example, a 16 px font gives 22 px rows.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

Tradek_souctu Vytvorit_radek_souctu(QWidget* rodic, const QString& jmeno_prostredniho, const QString& jmeno_praveho) {
    const auto stitek = [&](const QString& jmeno) {
        auto* s = new QLabel(rodic);
        s->setObjectName(jmeno);
        return s;
    };
    Tradek_souctu r;
    // Created without a parent; addLayout by the caller takes ownership.
    r.rozlozeni = new QHBoxLayout;
    r.pocet = stitek(QStringLiteral("soucty_pocet"));
    r.prostredni = stitek(jmeno_prostredniho);
    r.pravy = stitek(jmeno_praveho);
    r.rozlozeni->addWidget(r.pocet, 1);
    r.rozlozeni->addWidget(r.prostredni, 1, Qt::AlignCenter);
    r.rozlozeni->addWidget(r.pravy, 1, Qt::AlignRight);
    return r;
}

} // namespace kal
