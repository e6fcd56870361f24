#pragma once

// The parts the list pages (documents, partners) share: the filter fields, the list table and the totals row.

#include <QAbstractItemView>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace kal {

// A filter field: with a clear button, watched by the page's event filter (a middle click empties it), and Enter
// runs `po_enteru`, which hands the work back to the list.
QLineEdit* Vytvorit_pole_filtru(QWidget* stranka, const QString& jmeno, std::function<void()> po_enteru);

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
