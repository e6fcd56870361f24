/*
 * Shows one document's detail, as prepared by Detail_dokladu, in labels, a form of label and value
 * pairs and a read-only table of rows. zobrazit always empties the form and the table first. It
 * then either clears every label and hides the VAT totals when given null, or fills everything
 * from the detail. The constructor ends with zobrazit(nullptr), so the panel starts empty.
 */
#include "PanelDetailu.h"

#include "workflow/DetailDokladu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kal {

namespace {
// Creates a named label that is bold on request; zobrazit sets its text later.
QLabel* popisek(QWidget* rodic, const QString& jmeno, bool tucne = false) {
    auto* l = new QLabel(rodic);
    l->setObjectName(jmeno);
    if (tucne) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}
} // namespace

TPanel_detailu::TPanel_detailu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detail"));
    auto* l = new QVBoxLayout(this);
    auto* hlava = new QHBoxLayout;
    m_cislo = popisek(this, QStringLiteral("detail_cislo"), true);
    m_typ = popisek(this, QStringLiteral("detail_typ"));
    hlava->addWidget(m_cislo);
    hlava->addWidget(m_typ);
    hlava->addStretch();
    l->addLayout(hlava);
    m_popis = popisek(this, QStringLiteral("detail_popis"));
    l->addWidget(m_popis);
    auto* stred = new QHBoxLayout;
    auto* partner = new QVBoxLayout;
    m_partner = popisek(this, QStringLiteral("detail_partner"));
    m_IC = popisek(this, QStringLiteral("detail_IC"));
    partner->addWidget(m_partner);
    partner->addWidget(m_IC);
    partner->addStretch();
    stred->addLayout(partner, 1);
    m_udaje = new QFormLayout;
    stred->addLayout(m_udaje, 1);
    l->addLayout(stred);
    m_radky = new QTableWidget(this);
    m_radky->setObjectName(QStringLiteral("detail_radky"));
    m_radky->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_radky->verticalHeader()->hide();
    m_radky->setWordWrap(false);
    m_radky->horizontalHeader()->setStretchLastSection(false);
    l->addWidget(m_radky, 1);
    auto* soucty = new QHBoxLayout;
    soucty->addStretch();
    m_popisek_zakladu = new QLabel(QStringLiteral("Základ DPH:"), this);
    m_zaklad = popisek(this, QStringLiteral("detail_zaklad"));
    m_popisek_DPH = new QLabel(QStringLiteral("DPH:"), this);
    m_DPH = popisek(this, QStringLiteral("detail_DPH"));
    m_cena = popisek(this, QStringLiteral("detail_cena"), true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_popisek_zakladu, m_zaklad, m_popisek_DPH, m_DPH})
        soucty->addWidget(w);
    soucty->addSpacing(12);
    soucty->addWidget(new QLabel(QStringLiteral("Cena:"), this));
    soucty->addWidget(m_cena);
    l->addLayout(soucty);
    zobrazit(nullptr);
}

void TPanel_detailu::zobrazit(const Tfaktura* faktura) {
    // removeRow deletes the row's widgets, so the value labels added below do not pile up between
    // documents.
    while (m_udaje->rowCount() > 0)
        m_udaje->removeRow(0);
    m_radky->clear();
    m_radky->setRowCount(0);
    m_radky->setColumnCount(0);
    if (!faktura) {
        for (QLabel* l : {m_cislo, m_typ, m_popis, m_partner, m_IC, m_zaklad, m_DPH, m_cena}) {
            l->clear();
            l->setToolTip({});
        }
        for (QWidget* w : std::initializer_list<QWidget*>{m_popisek_zakladu, m_zaklad, m_popisek_DPH, m_DPH})
            w->hide();
        return;
    }
    const Tdetail_dokladu d = Detail_dokladu(*faktura);
    m_cislo->setText(d.cislo);
    m_typ->setText(d.typ);
    m_popis->setText(d.popis);
    m_popis->setToolTip(d.popis_cely);
    m_partner->setText(d.partner.join(u'\n'));
    m_partner->setToolTip(d.partner_cely);
    m_IC->setText(d.IC);
    for (const auto& [popisek, hodnota] : d.udaje)
        m_udaje->addRow(popisek, new QLabel(hodnota));

    m_radky->setColumnCount(static_cast<int>(d.hlavicky.size()));
    m_radky->setHorizontalHeaderLabels(d.hlavicky);
    m_radky->setRowCount(static_cast<int>(d.radky.size()));
    for (int r = 0; r < static_cast<int>(d.radky.size()); ++r) {
        const QStringList& radek = d.radky[static_cast<std::size_t>(r)];
        for (int c = 0; c < radek.size(); ++c) {
            auto* bunka = new QTableWidgetItem(radek[c]);
            // The first column is text, and every later column is right-aligned.
            if (c > 0)
                bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_radky->setItem(r, c, bunka);
        }
    }
    // Widths are fitted to the content first, and item rows then override the first column below.
    m_radky->resizeColumnsToContents();
    if (!d.sazby) {
        // A non-payer's items have no price type, rate or base; the description takes their room.
        for (int c : {3, 4, 5})
            m_radky->setColumnHidden(c, !d.platce);
        // The description column gets a fixed width, a larger one when the three columns are
        // hidden.
        m_radky->setColumnWidth(0, d.platce ? 279 : 504);
    }
    m_zaklad->setText(d.zaklad);
    m_DPH->setText(d.DPH);
    m_cena->setText(d.cena);
    // Base and VAT, with their labels, show only for a payer; the price always shows.
    for (QWidget* w : std::initializer_list<QWidget*>{m_popisek_zakladu, m_zaklad, m_popisek_DPH, m_DPH})
        w->setVisible(d.platce);
}

} // namespace kal
