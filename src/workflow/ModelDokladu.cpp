/*
 * A Qt table model over the invoices of one direction. Its rows are kept in m_seznam, which
 * filters, sorts and sums them, and the view sees only the visible rows. Marks are kept by invoice
 * number rather than by row, so they survive filtering and re-sorting. Changes to the row list go
 * through zmenit, which resets the model and then emits seznamZmenen. The paid checkbox does not
 * change data itself; it emits zaplacenoPrepnuto.
 */
#include "ModelDokladu.h"

#include <QColor>

namespace kal {

QString Zobrazit_den(const QString& t) {
    // Reads yyyymmdd and shows dd.mm.yyyy; any other length gives empty text.
    if (t.size() != 8)
        return {};
    return t.mid(6, 2) + u'.' + t.mid(4, 2) + u'.' + t.left(4);
}

Tmodel_dokladu::Tmodel_dokladu(const Tkontext& kontext, Tsmer smer, QObject* parent)
    : QAbstractTableModel(parent), m_kontext(kontext), m_smer(smer) {}

template <typename F> void Tmodel_dokladu::zmenit(F zmena) {
    // The reset wraps the whole change, so attached views never see a row count that disagrees
    // with m_seznam.
    beginResetModel();
    zmena();
    endResetModel();
    Q_EMIT seznamZmenen();
}

void Tmodel_dokladu::nacist() {
    // A reload drops every mark.
    m_oznacene.clear();
    std::vector<Tradek_dokladu> radky;
    radky.reserve(m_kontext.faktury.size());
    // Null invoices and invoices of the other direction are skipped.
    for (const Pfaktura& f : m_kontext.faktury)
        if (f && f->smer == m_smer)
            radky.push_back(Radek_dokladu(*f));
    zmenit([&] { m_seznam.nastavit_radky(std::move(radky)); });
}

void Tmodel_dokladu::ulozit_fakturu(const QString& cislo, const Tfaktura& faktura) {
    if (faktura.smer != m_smer)
        return;
    zmenit([&] { m_seznam.ulozit_radek(cislo, Radek_dokladu(faktura)); });
}

void Tmodel_dokladu::odebrat_fakturu(const QString& cislo) {
    // The mark is removed before the row, so a deleted invoice cannot stay marked.
    m_oznacene.remove(cislo);
    zmenit([&] { m_seznam.odebrat_radek(cislo); });
}

void Tmodel_dokladu::prepnout_oznaceni(int radek) {
    const QString c = cislo(radek);
    if (c.isEmpty())
        return;
    // remove returns false when the number was not marked, so this pair toggles the mark.
    if (!m_oznacene.remove(c))
        m_oznacene.insert(c);
    // Only the background of the visible columns of that row is repainted.
    Q_EMIT dataChanged(index(radek, 0), index(radek, kPocetViditelnychSloupcuDokladu - 1), {Qt::BackgroundRole});
}

bool Tmodel_dokladu::oznacena(int radek) const {
    const QString c = cislo(radek);
    return !c.isEmpty() && m_oznacene.contains(c);
}

Pfaktury Tmodel_dokladu::oznacene() const {
    Pfaktury v;
    // Marked visible rows come first, in display order, and then marked invoices hidden by the
    // filter, in set order.
    for (int r = 0; r < m_seznam.pocet_viditelnych(); ++r)
        if (m_oznacene.contains(m_seznam.viditelny(r).cislo))
            if (const Pfaktura f = faktura(r))
                v.push_back(f);
    for (const QString& c : m_oznacene)
        if (m_seznam.viditelna_pozice(c) < 0)
            if (const Pfaktura f = m_kontext.faktura(m_smer, c))
                v.push_back(f);
    return v;
}

void Tmodel_dokladu::odznacit(const QString& cislo) {
    if (!m_oznacene.remove(cislo))
        return;
    // A hidden row has nothing on screen to repaint.
    if (const int r = radek(cislo); r >= 0)
        Q_EMIT dataChanged(index(r, 0), index(r, kPocetViditelnychSloupcuDokladu - 1), {Qt::BackgroundRole});
}

void Tmodel_dokladu::zrusit_oznaceni() {
    // A reset rather than dataChanged, so every row's background is drawn again.
    zmenit([&] { m_oznacene.clear(); });
}

Qt::ItemFlags Tmodel_dokladu::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == static_cast<int>(Tsloupec_dokladu::zaplaceno))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool Tmodel_dokladu::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() ||
        index.column() != static_cast<int>(Tsloupec_dokladu::zaplaceno))
        return false;
    // The click is reported and false returned; the box follows the row's zaplaceno text, so it
    // shows the new state once the row is updated.
    Q_EMIT zaplacenoPrepnuto(index.row(), value.toInt() == Qt::Checked);
    return false;
}

void Tmodel_dokladu::filtrovat(const Tfiltr_dokladu& filtr) {
    zmenit([&] { m_seznam.filtrovat(filtr); });
}

void Tmodel_dokladu::kliknout_na_sloupec(int sloupec) {
    // Columns outside the full column count are ignored.
    if (sloupec < 0 || sloupec >= kPocetSloupcuDokladu)
        return;
    zmenit([&] { m_seznam.kliknout_na_sloupec(static_cast<Tsloupec_dokladu>(sloupec)); });
}

void Tmodel_dokladu::secist() {
    // Summing leaves the rows unchanged, so no reset is needed, only seznamZmenen.
    m_seznam.secist();
    Q_EMIT seznamZmenen();
}

QString Tmodel_dokladu::cislo(int radek) const {
    if (radek < 0 || radek >= m_seznam.pocet_viditelnych())
        return {};
    return m_seznam.viditelny(radek).cislo;
}

Pfaktura Tmodel_dokladu::faktura(int radek) const {
    const QString c = cislo(radek);
    return c.isEmpty() ? nullptr : m_kontext.faktura(m_smer, c);
}

int Tmodel_dokladu::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_seznam.pocet_viditelnych();
}

int Tmodel_dokladu::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPocetSloupcuDokladu;
}

QVariant Tmodel_dokladu::data(const QModelIndex& index, int role) const {
    // Any row or column beyond the list gives an empty value.
    if (!index.isValid() || index.row() >= m_seznam.pocet_viditelnych() || index.column() >= kPocetSloupcuDokladu)
        return {};
    const Tradek_dokladu& r = m_seznam.viditelny(index.row());
    const auto s = static_cast<Tsloupec_dokladu>(index.column());
    const bool datum =
        s == Tsloupec_dokladu::vystaveno || s == Tsloupec_dokladu::splatnost || s == Tsloupec_dokladu::zaplaceno;
    switch (role) {
    case Qt::DisplayRole:
        // Date columns display as dd.mm.yyyy, while EditRole returns the stored text.
        return datum ? Zobrazit_den(r.text(s)) : r.text(s);
    case Qt::EditRole:
        return r.text(s);
    case Qt::TextAlignmentRole:
        if (s == Tsloupec_dokladu::cena)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (datum)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    case Qt::BackgroundRole:
        // Marked rows are tinted only in the visible columns.
        if (index.column() < kPocetViditelnychSloupcuDokladu && m_oznacene.contains(r.cislo))
            return QColor(255, 127, 127);
        return {};
    case Qt::CheckStateRole:
        if (s == Tsloupec_dokladu::zaplaceno)
            return r.zaplaceno == u"0" ? Qt::Unchecked : Qt::Checked;
        return {};
    case Qt::ToolTipRole:
        if (s == Tsloupec_dokladu::popis || s == Tsloupec_dokladu::partner)
            return r.text(s);
        // The tooltip of the paid column shows the paid amount only when a paid day is known.
        if (s == Tsloupec_dokladu::zaplaceno && r.zaplaceno_den != 0)
            return r.zaplacena_castka;
        return {};
    default:
        return {};
    }
}

QVariant Tmodel_dokladu::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (static_cast<Tsloupec_dokladu>(section)) {
    case Tsloupec_dokladu::cislo:
        return QStringLiteral("Číslo");
    case Tsloupec_dokladu::popis:
        return QStringLiteral("Popis");
    case Tsloupec_dokladu::cena:
        return QStringLiteral("Cena");
    case Tsloupec_dokladu::vystaveno:
        return QStringLiteral("Vystaveno");
    case Tsloupec_dokladu::splatnost:
        return QStringLiteral("Splatnost");
    case Tsloupec_dokladu::partner:
        // The partner column is named after the direction: customer for outgoing invoices,
        // supplier otherwise.
        return m_smer == Tsmer::odchozi ? QStringLiteral("Odběratel") : QStringLiteral("Dodavatel");
    case Tsloupec_dokladu::zaplaceno:
        return QStringLiteral("Zaplaceno");
    default:
        return {};
    }
}

} // namespace kal
