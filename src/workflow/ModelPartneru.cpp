/*
 * Presents the partner list engine's visible rows as a Qt table. Every change goes through zmenit:
 * loading, one partner saved or dropped, or a new filter. zmenit wraps the change in a model reset
 * and then emits seznamZmenen, so views never see a half-changed list and the page can re-select
 * its partner afterwards. Rows are read only by visible position, so the grid keeps the engine's
 * order.
 */
#include "ModelPartneru.h"

namespace kal {

Tmodel_partneru::Tmodel_partneru(const Tkontext& kontext, QObject* parent)
    : QAbstractTableModel(parent), m_kontext(kontext) {}

// A full reset rather than row inserts or moves, because the engine may refilter or reorder every
// row on any change and old positions cannot be matched to new ones. The signal comes after
// endResetModel, so listeners already read the new rows.
template <typename F> void Tmodel_partneru::zmenit(F zmena) {
    beginResetModel();
    zmena();
    endResetModel();
    Q_EMIT seznamZmenen();
}

void Tmodel_partneru::nacist() {
    zmenit([&] { m_seznam.naplnit(m_kontext); });
}

void Tmodel_partneru::ulozit_partnera(const QString& ID) {
    // Looked up before the reset begins; when the context no longer has the partner (p empty), its
    // row is removed instead of rebuilt.
    const auto p = m_kontext.partner(ID);
    zmenit([&] {
        if (p)
            m_seznam.ulozit_radek(Radek_partnera(*p, Castky_partnera(m_kontext, ID)));
        else
            m_seznam.odebrat_radek(ID);
    });
}

void Tmodel_partneru::filtrovat(const Tfiltr_partneru& filtr) {
    zmenit([&] { m_seznam.filtrovat(filtr); });
}

QString Tmodel_partneru::ID(int radek) const {
    // An empty ID for a row outside the visible range, such as -1 from an empty selection.
    if (radek < 0 || radek >= m_seznam.pocet_viditelnych())
        return {};
    return m_seznam.viditelny(radek).ID;
}

int Tmodel_partneru::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_seznam.pocet_viditelnych();
}

int Tmodel_partneru::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : pocet_sloupcu;
}

QVariant Tmodel_partneru::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_seznam.pocet_viditelnych())
        return {};
    const Tradek_partnera& r = m_seznam.viditelny(index.row());
    // Only the two amount columns are right-aligned. Alignment is answered before the role filter
    // below, which would otherwise drop it.
    if (role == Qt::TextAlignmentRole && (index.column() == sloupec_dluh || index.column() == sloupec_prijato))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Tooltips repeat the cell text. sloupec_ID gives data but has no header, which is what keeps
    // it a hidden column.
    switch (index.column()) {
    case sloupec_IC:
        return r.IC;
    case sloupec_nazev:
        return r.nazev;
    case sloupec_dluh:
        return r.dluh;
    case sloupec_prijato:
        return r.prijato;
    case sloupec_ID:
        return r.ID;
    default:
        return {};
    }
}

QVariant Tmodel_partneru::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case sloupec_IC:
        return QStringLiteral("IČ");
    case sloupec_nazev:
        return QStringLiteral("Název");
    case sloupec_dluh:
        return QStringLiteral("Dluh");
    case sloupec_prijato:
        return QStringLiteral("Přijato");
    default:
        return {};
    }
}

} // namespace kal
