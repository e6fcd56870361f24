#pragma once

#include "SeznamPartneru.h"

#include <QAbstractTableModel>

namespace kal {

// The partner grid: "IČ", "Název", "Dluh", "Přijato" and the hidden partner ID, as the partner list engine
// filters and orders them.
class Tmodel_partneru final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sloupec { sloupec_IC = 0, sloupec_nazev, sloupec_dluh, sloupec_prijato, sloupec_ID, pocet_sloupcu };

    explicit Tmodel_partneru(const Tkontext& kontext, QObject* parent = nullptr);

    const Tseznam_partneru& seznam() const { return m_seznam; }
    void nacist();
    // One partner's row again (its data or its documents changed); a partner no longer in the list goes.
    void ulozit_partnera(const QString& ID);
    void filtrovat(const Tfiltr_partneru& filtr);
    QString ID(int radek) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void seznamZmenen();

private:
    template <typename F> void zmenit(F zmena);

    const Tkontext& m_kontext;
    Tseznam_partneru m_seznam;
};

} // namespace kal
