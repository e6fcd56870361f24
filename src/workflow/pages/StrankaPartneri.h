#pragma once

#include "workflow/FiltryPartneru.h"
#include "workflow/ModelPartneru.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;

namespace kal {

// The partner grid of the "Partneři" page with its filters and totals line.
class TStranka_partneri final : public QWidget {
    Q_OBJECT
public:
    explicit TStranka_partneri(const Tkontext& kontext, QWidget* parent = nullptr);

    Tmodel_partneru& model() { return m_model; }
    Tfiltry_partneru& filtry() { return *m_filtry; }
    // The selected partner's ID; empty when none.
    QString vybrany() const;
    // Puts the panel of the selected partner beside the grid.
    void pridat_panel(QWidget* panel);

Q_SIGNALS:
    // The grid's current row moved to another partner (by mouse, arrows, Home or End); empty: none.
    void vybranyZmenen(const QString& ID);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void seznam_zmenen();
    void zobrazit_pole();

    Tmodel_partneru m_model;
    Tfiltry_partneru* m_filtry;
    QString m_vybrany;
    QLineEdit* m_IC_nazev = nullptr;
    QLineEdit* m_dluh_od = nullptr;
    QLineEdit* m_dluh_do = nullptr;
    QLineEdit* m_prijato_od = nullptr;
    QLineEdit* m_prijato_do = nullptr;
    QTableView* m_tabulka = nullptr;
    QLabel* m_pocet = nullptr;
    QLabel* m_dluh = nullptr;
    QLabel* m_prijato = nullptr;
    QHBoxLayout* m_obsah = nullptr;
};

} // namespace kal
