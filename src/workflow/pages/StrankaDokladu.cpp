/*
 * The document list page for one direction, outgoing or incoming: filter fields on top, and a
 * vertical splitter holding the grid over Tmodel_dokladu and a lower part with totals, action
 * buttons and a detail panel. Filter widgets call setters on Tfiltry_dokladu. Its zmeneno signal
 * refilters the model, and the model's seznamZmenen updates the totals and restores the selection
 * through seznam_zmenen. The filter's poleZmenena signal writes its state back into the widgets
 * with their signals blocked. Actions come from std::function members assigned from outside. Their
 * buttons are shown only while those members are set, and each action slot first checks its
 * button's enabled state. m_vybrane remembers the chosen document number across refilters.
 */
#include "StrankaDokladu.h"

#include "PanelDetailu.h"
#include "TabulkaSeznamu.h"

#include "model/TextCastky.h"
#include "output/PraceSPDF.h"
#include "output/SouboryPDF.h"
#include "workflow/MezeCastek.h"
#include "workflow/SouvisejiciDoklady.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace kal {

namespace {

using Tpar = Tfiltry_dokladu::Tpar_dat;
// The order here is the order of the three date rows in postavit_filtry and the index into m_od
// and m_do.
constexpr std::array<Tpar, 3> kPary{Tpar::vystaveno, Tpar::splatnost, Tpar::zaplaceno};
// The index is the Ttyp_dokladu value that the type checkbox's lambda casts it to.
const QString kNazvyTypu[kPocetTypuVSeznamu] = {QStringLiteral("Běžná"), QStringLiteral("Proforma"),
                                                QStringLiteral("Zálohová"), QStringLiteral("Storno"),
                                                QStringLiteral("Opravná")};

QDateEdit* pole_data(QWidget* rodic, const QString& jmeno) {
    auto* d = new QDateEdit(rodic);
    d->setObjectName(jmeno);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// Tri-state mapping: all → partially checked, paid only → checked, unpaid only → unchecked.
Qt::CheckState stav_zaplaceni(Tstav_zaplaceni s) {
    switch (s) {
    case Tstav_zaplaceni::vse:
        return Qt::PartiallyChecked;
    case Tstav_zaplaceni::jen_zaplacene:
        return Qt::Checked;
    case Tstav_zaplaceni::jen_nezaplacene:
        break;
    }
    return Qt::Unchecked;
}

} // namespace

// The widgets are built before any connection is made. The first filtrovat and zobrazit_pole then
// give the grid and the fields the filter's defaults for today.
TStranka_dokladu::TStranka_dokladu(Tkontext& kontext, Uzivatel& uzivatel, Tsmer smer, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_smer(smer), m_model(kontext, smer),
      m_filtry(new Tfiltry_dokladu(QDate::currentDate(), this)) {
    setObjectName(smer == Tsmer::odchozi ? QStringLiteral("stranka_odchozi") : QStringLiteral("stranka_prichozi"));
    postavit();
    connect(m_filtry, &Tfiltry_dokladu::zmeneno, this, [this] { m_model.filtrovat(m_filtry->filtr()); });
    connect(m_filtry, &Tfiltry_dokladu::poleZmenena, this, &TStranka_dokladu::zobrazit_pole);
    connect(&m_model, &Tmodel_dokladu::seznamZmenen, this, &TStranka_dokladu::seznam_zmenen);
    m_model.filtrovat(m_filtry->filtr());
    zobrazit_pole();
}

void TStranka_dokladu::postavit() {
    auto* l = new QVBoxLayout(this);
    postavit_filtry(l);

    auto* delic = new QSplitter(Qt::Vertical, this);
    // Extended selection allows several rows, which zvolene uses when no rows are marked.
    m_tabulka =
        Vytvorit_tabulku_seznamu(delic, QStringLiteral("tabulka"), &m_model, QAbstractItemView::ExtendedSelection);
    m_tabulka->horizontalHeader()->setSortIndicatorShown(true);
    m_tabulka->horizontalHeader()->setSectionsClickable(true);
    m_tabulka->horizontalHeader()->setSectionResizeMode(static_cast<int>(Tsloupec_dokladu::popis),
                                                        QHeaderView::Stretch);
    // The columns from kPocetViditelnychSloupcuDokladu onward are hidden from view.
    for (int c = kPocetViditelnychSloupcuDokladu; c < kPocetSloupcuDokladu; ++c)
        m_tabulka->setColumnHidden(c, true);
    m_tabulka->setColumnWidth(static_cast<int>(Tsloupec_dokladu::partner), 220);
    m_tabulka->setColumnWidth(static_cast<int>(Tsloupec_dokladu::cena), 120);
    // The model sorts itself, and the indicator then follows the model's direction rather than the
    // header's own toggling.
    connect(m_tabulka->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_model.kliknout_na_sloupec(c);
        m_tabulka->horizontalHeader()->setSortIndicator(c, m_model.seznam().vzestupne() ? Qt::AscendingOrder
                                                                                        : Qt::DescendingOrder);
    });
    // Only the arrow is set here; the order of the rows is the model's.
    m_tabulka->horizontalHeader()->setSortIndicator(static_cast<int>(Tsloupec_dokladu::vystaveno), Qt::DescendingOrder);
    // A change of the current row updates the detail and the remembered number. A change of the
    // selection only refreshes the buttons.
    connect(m_tabulka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TStranka_dokladu::vyber_zmenen);
    connect(m_tabulka->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStranka_dokladu::obnovit_tlacitka);
    connect(m_tabulka, &QTableView::doubleClicked, this, [this] { Upravit(); });
    // The viewport gets the filter so that right clicks reach Pravy_klik.
    m_tabulka->viewport()->installEventFilter(this);
    connect(&m_model, &Tmodel_dokladu::zaplacenoPrepnuto, this, &TStranka_dokladu::zaplaceno_prepnuto);

    auto* dolni = new QWidget(delic);
    auto* d = new QVBoxLayout(dolni);
    d->setContentsMargins(0, 0, 0, 0);
    const Tradek_souctu soucty =
        Vytvorit_radek_souctu(dolni, QStringLiteral("soucty_cena"), QStringLiteral("soucty_zaplaceno"));
    m_pocet = soucty.pocet;
    m_soucet_ceny = soucty.prostredni;
    m_soucet_zaplaceno = soucty.pravy;
    d->addLayout(soucty.rozlozeni);

    auto* tlacitka = new QHBoxLayout;
    // Creates a button, connects it to the given slot and appends it, so the order of calls below
    // is the left-to-right order of the buttons.
    const auto tlacitko = [&](const QString& text, const QString& jmeno, void (TStranka_dokladu::*akce)()) {
        auto* b = new QPushButton(text, dolni);
        b->setObjectName(jmeno);
        connect(b, &QPushButton::clicked, this, akce);
        tlacitka->addWidget(b);
        return b;
    };
    m_zobrazit_PDF =
        tlacitko(QStringLiteral("Zobrazit PDF"), QStringLiteral("zobrazit_PDF"), &TStranka_dokladu::Zobrazit_PDF);
    m_vytisknout = tlacitko(QStringLiteral("Vytisknout"), QStringLiteral("vytisknout"), &TStranka_dokladu::Vytisknout);
    // Only incoming documents get this button. Later code tests m_pripojit_PDF for null before
    // using it.
    if (m_smer == Tsmer::prichozi)
        m_pripojit_PDF =
            tlacitko(QStringLiteral("Připojit PDF"), QStringLiteral("pripojit_PDF"), &TStranka_dokladu::Pripojit_PDF);
    m_pouzit = tlacitko(QStringLiteral("Použít pro novou"), QStringLiteral("pouzit_pro_novou"),
                        &TStranka_dokladu::Pouzit_pro_novou);
    m_upravit = tlacitko(QStringLiteral("Upravit"), QStringLiteral("upravit"), &TStranka_dokladu::Upravit);
    m_smazat = tlacitko(QStringLiteral("Smazat"), QStringLiteral("smazat"), &TStranka_dokladu::Smazat);
    // Unlike the buttons made by tlacitko, this one gets no clicked connection here.
    m_dalsi = new QPushButton(QStringLiteral("Další..."), dolni);
    m_dalsi->setObjectName(QStringLiteral("dalsi"));
    tlacitka->addWidget(m_dalsi);
    postavit_dalsi();
    // Only the outgoing page gets the send buttons; obnovit_tlacitka and the send slots test
    // m_odeslat before using them.
    if (m_smer == Tsmer::odchozi) {
        m_odeslat = tlacitko(QStringLiteral("Odeslat"), QStringLiteral("odeslat"), &TStranka_dokladu::Odeslat);
        m_odeslat_upominku = tlacitko(QStringLiteral("Odeslat upomínku"), QStringLiteral("odeslat_upominku"),
                                      &TStranka_dokladu::Odeslat_upominku);
    }
    tlacitka->addStretch();
    d->addLayout(tlacitka);
    m_detail = new TPanel_detailu(dolni);
    d->addWidget(m_detail, 1);
    delic->addWidget(m_tabulka);
    delic->addWidget(dolni);
    // The grid gets three parts of the height and the lower part two.
    delic->setStretchFactor(0, 3);
    delic->setStretchFactor(1, 2);
    l->addWidget(delic, 1);
}

void TStranka_dokladu::postavit_filtry(QVBoxLayout* l) {
    auto* m = new QGridLayout;
    l->addLayout(m);
    const auto popisek = [&](const QString& text, int r, int c) { m->addWidget(new QLabel(text, this), r, c); };
    // Each text filter field is made by Vytvorit_pole_filtru with a callback that moves focus to
    // the grid.
    const auto pole = [this](const QString& jmeno) {
        return Vytvorit_pole_filtru(this, jmeno, [this] { m_tabulka->setFocus(); });
    };

    popisek(QStringLiteral("Číslo:"), 0, 0);
    m_cislo = pole(QStringLiteral("filtr_cislo"));
    m->addWidget(m_cislo, 0, 1);
    popisek(QStringLiteral("Popis:"), 0, 2);
    m_popis = pole(QStringLiteral("filtr_popis"));
    m->addWidget(m_popis, 0, 3);
    popisek(m_smer == Tsmer::odchozi ? QStringLiteral("Odběratel:") : QStringLiteral("Dodavatel:"), 0, 4);
    m_partner = new QComboBox(this);
    m_partner->setObjectName(QStringLiteral("filtr_partner"));
    m_partner->setEditable(true);
    m_partner->setInsertPolicy(QComboBox::NoInsert);
    // The typed text is the filter ("contains"); completing it to one name would narrow it behind the user's back.
    m_partner->setCompleter(nullptr);
    m_partner->lineEdit()->setClearButtonEnabled(true);
    // The filter on the combo's line edit lets a middle click in eventFilter empty the partner
    // filter.
    m_partner->lineEdit()->installEventFilter(this);
    m_partner->setMinimumWidth(180);
    m->addWidget(m_partner, 0, 5);
    popisek(QStringLiteral("Cena od:"), 0, 6);
    m_cena_od = pole(QStringLiteral("filtr_cena_od"));
    m->addWidget(m_cena_od, 0, 7);
    popisek(QStringLiteral("do:"), 0, 8);
    m_cena_do = pole(QStringLiteral("filtr_cena_do"));
    m->addWidget(m_cena_do, 0, 9);

    const QString nazvy[3] = {QStringLiteral("Vystaveno od:"), QStringLiteral("Splatnost od:"),
                              QStringLiteral("Zaplaceno od:")};
    const QString jmena[3] = {QStringLiteral("vystaveno"), QStringLiteral("splatnost"), QStringLiteral("zaplaceno")};
    // Three date rows share grid row 1, each using four columns: label, from, "do:", to. For
    // example, i = 1 uses columns 4 to 7. For i = 2 the label is replaced by the tri-state
    // Zaplaceno box.
    for (int i = 0; i < 3; ++i) {
        const int c = i * 4;
        if (i == 2) {
            m_zaplaceno = new QCheckBox(QStringLiteral("Zaplaceno"), this);
            m_zaplaceno->setObjectName(QStringLiteral("filtr_zaplaceno"));
            m_zaplaceno->setTristate(true);
            m->addWidget(m_zaplaceno, 1, c);
            // clicked and not stateChanged: Tfiltry_dokladu decides the next state, and
            // zobrazit_pole overwrites the box's own toggle with it.
            connect(m_zaplaceno, &QCheckBox::clicked, this, [this] { m_filtry->kliknout_na_zaplaceno(); });
        } else {
            popisek(nazvy[i], 1, c);
        }
        m_od[static_cast<std::size_t>(i)] =
            pole_data(this, QStringLiteral("filtr_") + jmena[i] + QStringLiteral("_od"));
        m_do[static_cast<std::size_t>(i)] =
            pole_data(this, QStringLiteral("filtr_") + jmena[i] + QStringLiteral("_do"));
        m->addWidget(m_od[static_cast<std::size_t>(i)], 1, c + 1);
        popisek(QStringLiteral("do:"), 1, c + 2);
        m->addWidget(m_do[static_cast<std::size_t>(i)], 1, c + 3);
        const Tpar par = kPary[static_cast<std::size_t>(i)];
        // userDateChanged also fires when code sets the date, which is why zobrazit_pole blocks
        // these edits.
        connect(m_od[static_cast<std::size_t>(i)], &QDateEdit::userDateChanged, this,
                [this, par](QDate d) { m_filtry->nastavit_od(par, d); });
        connect(m_do[static_cast<std::size_t>(i)], &QDateEdit::userDateChanged, this,
                [this, par](QDate d) { m_filtry->nastavit_do(par, d); });
    }

    auto* typy = new QHBoxLayout;
    for (int t = 0; t < kPocetTypuVSeznamu; ++t) {
        auto* b = new QCheckBox(kNazvyTypu[t], this);
        b->setObjectName(QStringLiteral("filtr_typ_") + QString::number(t));
        b->setToolTip(QStringLiteral("Ctrl+klik zobrazí jen tento typ"));
        m_typy[static_cast<std::size_t>(t)] = b;
        typy->addWidget(b);
        // Holding Ctrl during the click asks the filter to show only this type, as the tooltip
        // says.
        connect(b, &QCheckBox::clicked, this, [this, t] {
            m_filtry->kliknout_na_typ(static_cast<Ttyp_dokladu>(t),
                                      QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        });
    }
    typy->addStretch();
    l->addLayout(typy);

    // Number, description and partner follow textChanged, which also fires on programmatic
    // changes, so zobrazit_pole blocks them. The price fields follow textEdited, which fires only
    // on user edits.
    connect(m_cislo, &QLineEdit::textChanged, m_filtry, &Tfiltry_dokladu::nastavit_cislo);
    connect(m_popis, &QLineEdit::textChanged, m_filtry, &Tfiltry_dokladu::nastavit_popis);
    connect(m_partner, &QComboBox::editTextChanged, m_filtry, &Tfiltry_dokladu::nastavit_partnera);
    connect(m_cena_od, &QLineEdit::textEdited, this, [this](const QString& t) { m_filtry->cena().nastavit_od(t); });
    connect(m_cena_do, &QLineEdit::textEdited, this, [this](const QString& t) { m_filtry->cena().nastavit_do(t); });
}

bool TStranka_dokladu::eventFilter(QObject* objekt, QEvent* udalost) {
    // A right press in the grid goes to Pravy_klik with its cell and is consumed even outside any
    // row, so the view itself never handles it.
    if (objekt == m_tabulka->viewport() && udalost->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::RightButton) {
        const QModelIndex i = m_tabulka->indexAt(static_cast<QMouseEvent*>(udalost)->position().toPoint());
        if (i.isValid())
            Pravy_klik(i.row(), i.column());
        return true;
    }
    // A middle click empties a filter field.
    if (udalost->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::MiddleButton) {
        if (auto* e = qobject_cast<QLineEdit*>(objekt)) {
            e->clear();
            // clear() does not emit textEdited, so the price filter is told directly. The other
            // fields follow textChanged and update on their own.
            if (e == m_cena_od)
                m_filtry->cena().nastavit_od({});
            else if (e == m_cena_do)
                m_filtry->cena().nastavit_do({});
            return true;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

void TStranka_dokladu::zobrazit_pole() {
    const Tfiltr_dokladu& f = m_filtry->filtr();
    // Blocking keeps the writing-back from calling the filter setters again. Comparing first
    // leaves a field being typed in alone.
    const QSignalBlocker b1(m_cislo), b2(m_popis), b3(m_partner);
    if (m_cislo->text() != f.cislo)
        m_cislo->setText(f.cislo);
    if (m_popis->text() != f.popis)
        m_popis->setText(f.popis);
    if (m_partner->currentText() != f.partner)
        m_partner->setEditText(f.partner);
    if (m_cena_od->text() != m_filtry->cena().od_text())
        m_cena_od->setText(m_filtry->cena().od_text());
    if (m_cena_do->text() != m_filtry->cena().do_text())
        m_cena_do->setText(m_filtry->cena().do_text());
    for (std::size_t i = 0; i < kPary.size(); ++i) {
        const QSignalBlocker a(m_od[i]), b(m_do[i]);
        m_od[i]->setDate(m_filtry->od(kPary[i]));
        m_do[i]->setDate(m_filtry->do_(kPary[i]));
    }
    // Not blocked, because setCheckState does not emit clicked.
    m_zaplaceno->setCheckState(stav_zaplaceni(f.zaplaceni));
    m_zaplaceno->setToolTip(m_filtry->napoveda_zaplaceno());
    for (int t = 0; t < kPocetTypuVSeznamu; ++t)
        m_typy[static_cast<std::size_t>(t)]->setChecked(m_filtry->typ_zaskrtnut(static_cast<Ttyp_dokladu>(t)));
}

// Collects each non-empty partner name once from the model's list and sorts them
// case-insensitively. For example, "b", "A", "b", "" gives "A", "b". The typed text is saved and
// put back because clear() empties it, and the blocker keeps the filter from seeing the
// intermediate texts.
void TStranka_dokladu::obnovit_partnery() {
    QSet<QString> videna;
    QStringList jmena;
    for (const Tradek_dokladu& r : m_model.seznam().radky())
        if (!r.partner.isEmpty() && !videna.contains(r.partner)) {
            videna.insert(r.partner);
            jmena << r.partner;
        }
    jmena.sort(Qt::CaseInsensitive);
    const QSignalBlocker b(m_partner);
    const QString text = m_partner->currentText();
    m_partner->clear();
    m_partner->addItems(jmena);
    m_partner->setEditText(text);
}

// Order: the selection is forgotten and the filters go back to today's defaults before the model
// reloads; the partner list is then built from the new rows.
void TStranka_dokladu::nacist() {
    m_vybrane.clear();
    m_filtry->vychozi(QDate::currentDate());
    m_model.nacist();
    obnovit_partnery();
}

// A new day only moves the filter defaults; the list and the selection stay.
void TStranka_dokladu::zmena_data(QDate dnes) {
    m_filtry->vychozi(dnes);
}

// Fills the count and totals and notes in a tooltip how many documents were left out of the total.
// The grid is disabled when empty.
void TStranka_dokladu::seznam_zmenen() {
    const Tsoucty_dokladu& s = m_model.seznam().soucty();
    m_pocet->setText(Text_poctu_faktur(s.pocet));
    m_soucet_ceny->setText(Formatovat_castku_s_menou(s.cena, nullptr));
    m_soucet_zaplaceno->setText(Formatovat_castku_s_menou(s.zaplaceno, nullptr));
    m_soucet_ceny->setToolTip(s.nezapocteno > 0 ? QStringLiteral("Nezapočteno dokladů bez kurzu nebo mimo rozsah: ") +
                                                      QString::number(s.nezapocteno)
                                                : QString());
    const bool prazdny = m_model.rowCount() == 0;
    m_tabulka->setEnabled(!prazdny);
    // The remembered document again, in the middle of the grid; else the first row without forgetting it.
    int radek = m_model.radek(m_vybrane);
    if (radek < 0 && !prazdny)
        radek = 0;
    // While m_vybiram is set, vyber_zmenen does not overwrite m_vybrane. So when the remembered
    // document is filtered out, row 0 is shown, but the number is kept and reselected once the
    // document returns.
    m_vybiram = true;
    m_tabulka->clearSelection();
    if (radek >= 0) {
        const QModelIndex i = m_model.index(radek, 0);
        m_tabulka->selectionModel()->setCurrentIndex(i,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_tabulka->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
    // Called directly because currentRowChanged does not fire when the current row number stays
    // the same even though the document in it changed.
    vyber_zmenen();
    m_vybiram = false;
}

void TStranka_dokladu::vyber_zmenen() {
    const Pfaktura f = vybrana();
    // Only a row that the user picks, not this page itself, becomes the remembered document.
    if (f && !m_vybiram)
        m_vybrane = f->cislo;
    m_detail->zobrazit(f.get());
    obnovit_tlacitka();
}

// Uses the current index, not the selection; the result is null when there is no current row.
Pfaktura TStranka_dokladu::vybrana() const {
    const QModelIndex i = m_tabulka->selectionModel()->currentIndex();
    return i.isValid() ? m_model.faktura(i.row()) : nullptr;
}

void TStranka_dokladu::obnovit_tlacitka() {
    const Pfaktura f = vybrana();
    const bool je = f != nullptr;
    // Outgoing documents count as having a PDF; an incoming one has it only when the file at
    // Cesta_PDF_faktury exists.
    const bool ma_PDF =
        je && (m_smer == Tsmer::odchozi || QFileInfo::exists(Cesta_PDF_faktury(m_kontext, f->smer, f->cislo)));
    m_zobrazit_PDF->setEnabled(ma_PDF);
    m_vytisknout->setEnabled(ma_PDF);
    if (m_pripojit_PDF)
        m_pripojit_PDF->setEnabled(je);
    m_pouzit->setEnabled(je && pouzit_pro_novou);
    // The && chain stops before *f is used when nothing is selected.
    m_upravit->setEnabled(je && upravit && Lze_upravit(m_kontext, *f));
    m_pouzit->setVisible(static_cast<bool>(pouzit_pro_novou));
    m_upravit->setVisible(static_cast<bool>(upravit));
    // Smazat and Další exist only while m_cyklus is set.
    m_smazat->setVisible(m_cyklus != nullptr);
    m_dalsi->setVisible(m_cyklus != nullptr);
    m_smazat->setEnabled(je && m_cyklus);
    m_dalsi->setEnabled(je && m_cyklus && Nabidka_seznamu(m_kontext, *f).povoleno());
    if (m_odeslat) {
        m_odeslat->setEnabled(je && odeslat);
        m_odeslat->setVisible(static_cast<bool>(odeslat));
        m_odeslat_upominku->setEnabled(je && odeslat_upominku);
        m_odeslat_upominku->setVisible(static_cast<bool>(odeslat_upominku));
    }
}

// The buttons are refreshed on show, since callbacks and PDF files can appear after construction.
void TStranka_dokladu::showEvent(QShowEvent* udalost) {
    QWidget::showEvent(udalost);
    obnovit_tlacitka();
}

// Reselects the given number without refiltering. A number not in the list falls back to row 0 but
// stays remembered.
void TStranka_dokladu::Prepnout(const QString& cislo) {
    m_vybrane = cislo;
    seznam_zmenen();
}

Pfaktury TStranka_dokladu::zvolene() const {
    // Marked rows when there are any, else the selected ones, in grid order.
    if (Pfaktury oznacene = m_model.oznacene(); !oznacene.empty())
        return oznacene;
    Pfaktury faktury;
    QModelIndexList radky = m_tabulka->selectionModel()->selectedRows();
    // Sorted by row, so the result follows the grid whatever order selectedRows gives.
    std::sort(radky.begin(), radky.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : radky)
        if (const Pfaktura f = m_model.faktura(i.row()))
            faktury.push_back(f);
    return faktury;
}

void TStranka_dokladu::Zobrazit_PDF() {
    // The enabled check also applies the button's rule when the slot is called directly.
    if (!m_zobrazit_PDF->isEnabled())
        return;
    for (const Pfaktura& f : zvolene())
        kal::Zobrazit_PDF(m_kontext, m_uzivatel, *f, false, otevrit);
}

void TStranka_dokladu::Vytisknout() {
    if (!m_vytisknout->isEnabled())
        return;
    // All chosen documents go to a single print call.
    kal::Vytisknout_fakturu(m_kontext, m_uzivatel, zvolene());
}

void TStranka_dokladu::Pripojit_PDF() {
    const Pfaktura f = vybrana();
    if (!m_pripojit_PDF || !m_pripojit_PDF->isEnabled() || !f)
        return;
    // On success the buttons are refreshed, so viewing and printing become enabled once the file
    // exists.
    if (kal::Pripojit_PDF(m_kontext, m_uzivatel, *f))
        obnovit_tlacitka();
}

void TStranka_dokladu::Pouzit_pro_novou() {
    if (const Pfaktura f = vybrana(); f && m_pouzit->isEnabled())
        pouzit_pro_novou(f);
}

void TStranka_dokladu::Upravit() {
    if (const Pfaktura f = vybrana(); f && m_upravit->isEnabled())
        upravit(f);
}

void TStranka_dokladu::pro_vybrane(const std::function<bool(const Pfaktura&)>& akce) {
    // The rows are taken first: a send changes them (its sent date) while the run goes on.
    Pfaktury faktury = m_model.oznacene();
    if (faktury.empty())
        if (const Pfaktura f = vybrana())
            faktury.push_back(f);
    // Stops at the first failure. Documents already handled are unmarked, while the failed one and
    // the rest stay marked for another run.
    for (const Pfaktura& f : faktury) {
        if (!akce(f))
            break;
        m_model.odznacit(f->cislo);
    }
    // The detail is redrawn because an action can change the selected document.
    m_detail->zobrazit(vybrana().get());
    obnovit_tlacitka();
}

void TStranka_dokladu::Odeslat() {
    // The enabled check also covers the incoming page, where m_odeslat is null.
    if (m_odeslat && m_odeslat->isEnabled())
        pro_vybrane(odeslat);
}

void TStranka_dokladu::Odeslat_upominku() {
    if (m_odeslat_upominku && m_odeslat_upominku->isEnabled())
        pro_vybrane(odeslat_upominku);
}

} // namespace kal
