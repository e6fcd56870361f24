#pragma once

// The parts the list pages (documents, partners) share: the list table and the totals row under it.

#include <QAbstractItemView>
#include <QString>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QTableView;
class QWidget;

namespace kal {

// A read-only list: whole rows are selected, one text line a row, no row numbers.
QTableView* Vytvorit_tabulku_seznamu(QWidget* rodic, const QString& jmeno, QAbstractItemModel* model,
                                     QAbstractItemView::SelectionMode vyber);

// The totals row: the count on the left, one sum in the middle and one on the right.
struct Tradek_souctu {
    QHBoxLayout* rozlozeni = nullptr;
    QLabel* pocet = nullptr;
    QLabel* prostredni = nullptr;
    QLabel* pravy = nullptr;
};
Tradek_souctu Vytvorit_radek_souctu(QWidget* rodic, const QString& jmeno_prostredniho, const QString& jmeno_praveho);

} // namespace kal
