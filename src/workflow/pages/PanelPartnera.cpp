/*
 * Shows and edits the one partner chosen through Zobrazit: heading, address, identifiers, email,
 * email templates, payment defaults and bank account. All data and every change go through
 * m_udaje, which holds the selected partner, and the widgets only display what it returns. While
 * Zobrazit or zobrazit_platby fill the widgets, m_nacitani keeps the change handlers from writing
 * the loaded values back. Editing details and setting the account run through the callables
 * upravit_udaje and nastavit_ucet, and changes are announced by the zmenen signal of m_udaje.
 */
#include "PanelPartnera.h"

#include "dialogs/ZalozkySablon.h"
#include "model/Enums.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kal {

TPanel_partnera::TPanel_partnera(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, QWidget* parent)
    : QWidget(parent), m_udaje(kontext, uzivatel, partneri) {
    auto* rozlozeni = new QVBoxLayout(this);
    m_nadpis = new QLabel(this);
    m_nadpis->setObjectName(QStringLiteral("nadpis_partnera"));
    QFont pismo = m_nadpis->font();
    pismo.setBold(true);
    pismo.setPointSizeF(pismo.pointSizeF() * 1.4);
    m_nadpis->setFont(pismo);
    m_nadpis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rozlozeni->addWidget(m_nadpis);

    auto* identita = new QHBoxLayout;
    m_adresa = new QLabel(this);
    m_adresa->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_popisky_IC = new QLabel(this);
    m_hodnoty_IC = new QLabel(this);
    m_hodnoty_IC->setTextInteractionFlags(Qt::TextSelectableByMouse);
    identita->addWidget(m_adresa, 0, Qt::AlignTop);
    identita->addSpacing(24);
    identita->addWidget(m_popisky_IC, 0, Qt::AlignTop);
    identita->addWidget(m_hodnoty_IC, 0, Qt::AlignTop);
    identita->addStretch();
    rozlozeni->addLayout(identita);

    auto* radek_emailu = new QHBoxLayout;
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("email_partnera"));
    m_stav_emailu = new QLabel(this);
    radek_emailu->addWidget(new QLabel(QStringLiteral("Email:"), this));
    radek_emailu->addWidget(m_email, 1);
    radek_emailu->addWidget(m_stav_emailu);
    rozlozeni->addLayout(radek_emailu);
    // While loading, only the state of the shown address is displayed; otherwise Zmenit_email
    // stores the address and returns the state to display.
    connect(m_email, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_nacitani)
            m_stav_emailu->setText(Tudaje_partnera::text_stavu(Tudaje_partnera::stav_emailu(text)));
        else
            m_stav_emailu->setText(Tudaje_partnera::text_stavu(m_udaje.Zmenit_email(text)));
    });

    m_zalozky = new QTabWidget(this);
    m_sablony = new TZalozky_sablon(kontext, uzivatel, true, m_zalozky);
    // A change in the templates is announced as a change of the current partner.
    connect(m_sablony, &TZalozky_sablon::zmeneno, this, [this] { Q_EMIT m_udaje.zmenen(m_udaje.partner()); });
    m_zalozky->addTab(m_sablony, QStringLiteral("Šablony emailů"));
    m_zalozky->addTab(stranka_dokladu(), QStringLiteral("Nastavení dokladů"));
    m_zalozky->addTab(stranka_uctu(), QStringLiteral("Bankovní účet"));
    rozlozeni->addWidget(m_zalozky, 1);

    auto* tlacitka = new QHBoxLayout;
    m_upravit = new QPushButton(QStringLiteral("Upravit údaje"), this);
    m_odebrat = new QPushButton(QStringLiteral("Odebrat partnera"), this);
    tlacitka->addWidget(m_upravit);
    tlacitka->addWidget(m_odebrat);
    tlacitka->addStretch();
    rozlozeni->addLayout(tlacitka);
    // The callable runs only for a selected partner and only if it is set. The panel is refreshed
    // whatever it returns, but zmenen is emitted only when it returns true.
    connect(m_upravit, &QPushButton::clicked, this, [this] {
        const auto partner = m_udaje.partner();
        const bool upraveno = partner && upravit_udaje && upravit_udaje(partner);
        Obnovit();
        if (upraveno)
            Q_EMIT m_udaje.zmenen(partner);
    });
    // Once the partner is removed, the panel empties.
    connect(m_odebrat, &QPushButton::clicked, this, [this] {
        if (m_udaje.Odebrat_partnera())
            Zobrazit(nullptr);
    });
    Zobrazit(nullptr);
}

QWidget* TPanel_partnera::stranka_dokladu() {
    auto* s = new QWidget(m_zalozky);
    auto* f = new QFormLayout(s);
    m_doba = new QSpinBox(s);
    m_doba->setObjectName(QStringLiteral("doba_splatnosti_partnera"));
    m_doba->setRange(Tudaje_partnera::kMinDobaSplatnosti, Tudaje_partnera::kMaxDobaSplatnosti);
    m_doba_obecna = new QCheckBox(QStringLiteral("Použít obecný"), s);
    auto* radek_doby = new QHBoxLayout;
    radek_doby->addWidget(m_doba);
    radek_doby->addWidget(new QLabel(QStringLiteral("dní"), s));
    radek_doby->addSpacing(16);
    radek_doby->addWidget(m_doba_obecna);
    radek_doby->addStretch();
    f->addRow(QStringLiteral("Doba splatnosti:"), radek_doby);

    m_forma = new QComboBox(s);
    m_forma->setObjectName(QStringLiteral("forma_uhrady_partnera"));
    // Index 0 is transfer and 1 is cash, the order zobrazit_platby relies on.
    m_forma->addItems({QStringLiteral("Převod"), QStringLiteral("Hotovost")});
    m_forma_obecna = new QCheckBox(QStringLiteral("Použít obecný"), s);
    auto* radek_formy = new QHBoxLayout;
    radek_formy->addWidget(m_forma);
    radek_formy->addSpacing(16);
    radek_formy->addWidget(m_forma_obecna);
    radek_formy->addStretch();
    f->addRow(QStringLiteral("Forma úhrady:"), radek_formy);

    // Each change is stored, and then all four payment widgets are reloaded so that they show what
    // m_udaje now holds.
    connect(m_doba, &QSpinBox::valueChanged, this, [this](int dni) {
        if (m_nacitani)
            return;
        m_udaje.Zmenit_dobu_splatnosti(dni);
        zobrazit_platby();
    });
    connect(m_doba_obecna, &QCheckBox::toggled, this, [this](bool pouzit) {
        if (m_nacitani)
            return;
        m_udaje.Pouzit_obecnou_dobu(pouzit);
        zobrazit_platby();
    });
    connect(m_forma, &QComboBox::currentIndexChanged, this, [this](int forma) {
        // The -1 of a cleared combo is ignored.
        if (m_nacitani || forma < 0)
            return;
        m_udaje.Zmenit_formu_uhrady(forma);
        zobrazit_platby();
    });
    connect(m_forma_obecna, &QCheckBox::toggled, this, [this](bool pouzit) {
        if (m_nacitani)
            return;
        m_udaje.Pouzit_obecnou_formu(pouzit);
        zobrazit_platby();
    });
    return s;
}

QWidget* TPanel_partnera::stranka_uctu() {
    auto* s = new QWidget(m_zalozky);
    auto* r = new QVBoxLayout(s);
    m_ucet = new QLabel(s);
    m_ucet->setObjectName(QStringLiteral("ucet_partnera"));
    m_ucet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    r->addWidget(m_ucet);
    auto* tlacitka = new QHBoxLayout;
    m_nastavit_ucet = new QPushButton(QStringLiteral("Nastavit"), s);
    m_smazat_ucet = new QPushButton(QStringLiteral("Smazat"), s);
    tlacitka->addWidget(m_nastavit_ucet);
    tlacitka->addWidget(m_smazat_ucet);
    tlacitka->addStretch();
    r->addLayout(tlacitka);
    r->addStretch();
    // The account is redisplayed and announced only when the callable returns true.
    connect(m_nastavit_ucet, &QPushButton::clicked, this, [this] {
        const auto partner = m_udaje.partner();
        if (partner && nastavit_ucet && nastavit_ucet(partner)) {
            zobrazit_ucet();
            Q_EMIT m_udaje.zmenen(partner);
        }
    });
    connect(m_smazat_ucet, &QPushButton::clicked, this, [this] {
        m_udaje.Smazat_ucet();
        zobrazit_ucet();
    });
    return s;
}

// The delete button shows only while there is an account to delete.
void TPanel_partnera::zobrazit_ucet() {
    m_ucet->setText(m_udaje.text_uctu());
    m_smazat_ucet->setVisible(m_udaje.ma_ucet());
}

// Saves the caller's m_nacitani and restores it, so the flag stays set inside Zobrazit and is
// cleared again after a change handler.
void TPanel_partnera::zobrazit_platby() {
    const bool nacitani = m_nacitani;
    m_nacitani = true;
    m_doba->setValue(m_udaje.doba_splatnosti());
    m_doba_obecna->setChecked(m_udaje.doba_splatnosti_obecna());
    // Any form other than kFormaUhradyHotovost shows as transfer.
    m_forma->setCurrentIndex(m_udaje.forma_uhrady() == kFormaUhradyHotovost ? 1 : 0);
    m_forma_obecna->setChecked(m_udaje.forma_uhrady_obecna());
    m_nacitani = nacitani;
}

// Selects the partner, which may be null, then fills every widget. Without a partner the inputs
// are disabled, and the remove button follows lze_odebrat either way.
void TPanel_partnera::Zobrazit(std::shared_ptr<Tpartner> partner) {
    m_nacitani = true;
    m_udaje.vybrat(std::move(partner));
    const bool ma_partnera = m_udaje.partner() != nullptr;
    m_odebrat->setEnabled(m_udaje.lze_odebrat());
    m_upravit->setEnabled(ma_partnera);
    m_nastavit_ucet->setEnabled(ma_partnera);
    m_email->setEnabled(ma_partnera);
    m_zalozky->setEnabled(ma_partnera);
    m_nadpis->setText(m_udaje.nadpis());
    m_email->setText(ma_partnera ? m_udaje.partner()->email : QString());
    zobrazit_ucet();
    m_sablony->nastavit_partnera(m_udaje.partner());
    m_adresa->setText(m_udaje.adresa());
    m_popisky_IC->setText(m_udaje.popisky_IC());
    m_hodnoty_IC->setText(m_udaje.hodnoty_IC());
    zobrazit_platby();
    m_nacitani = false;
}

void TPanel_partnera::Obnovit() {
    Zobrazit(m_udaje.partner());
}

void TPanel_partnera::showEvent(QShowEvent* e) {
    // The company's templates and defaults may have changed on the settings page meanwhile.
    Obnovit();
    QWidget::showEvent(e);
}

} // namespace kal
