#pragma once

#include "model/Faktura.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QTableWidget;

namespace kal {

// The detail panel of a document list: the selected document's header, partner, dates, items or rates and
// totals. Empty when no document is selected.
class TPanel_detailu final : public QWidget {
    Q_OBJECT
public:
    explicit TPanel_detailu(QWidget* parent = nullptr);

    void zobrazit(const Tfaktura* faktura);

private:
    QLabel* m_cislo;
    QLabel* m_typ;
    QLabel* m_popis;
    QLabel* m_partner;
    QLabel* m_IC;
    QFormLayout* m_udaje;
    QTableWidget* m_radky;
    QLabel* m_popisek_zakladu;
    QLabel* m_zaklad;
    QLabel* m_popisek_DPH;
    QLabel* m_DPH;
    QLabel* m_cena;
};

} // namespace kal
