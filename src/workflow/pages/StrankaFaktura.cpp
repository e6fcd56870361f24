/*
 * Provides the invoice editor page: header fields, the item grid, VAT rate rows, the
 * whole-document price, totals, save buttons and two side lists of related invoices. All document
 * state lives in m_editor (Teditor_faktury). Widget edits go to its setters through the
 * connections made in Propojit. Its zmeneno signal runs Obnovit_hlavicku, which writes the state
 * back into every widget. During that write m_obnovovani is set and signal blockers are used, so
 * the refresh is not echoed back to the editor as user input. Postavit must run before Propojit
 * and Obnovit, because both use the widgets it creates.
 */
#include "StrankaFaktura.h"

#include "MrizkaPolozek.h"
#include "PoleData.h"
#include "RadkySazeb.h"
#include "VyberPartnera.h"

#include "dialogs/DialogPoznamka.h"
#include "model/KurzDokladu.h"
#include "model/PravidlaDokladu.h"
#include "workflow/KurzyMen.h"
#include "workflow/PosledniFaktury.h"
#include "workflow/SeznamyEditoru.h"
#include "workflow/ZadaneHodnoty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kal {

namespace {

// The text is written only when it differs. Setting an equal text would move the cursor to the end
// while the user is typing. Blocking signals keeps textChanged listeners quiet during the write.
void nastavit_text(QLineEdit* e, const QString& t) {
    if (e->text() != t) {
        const QSignalBlocker b(e);
        e->setText(t);
    }
}

// The blocker matters here because dateChanged also fires on a programmatic setDate. Without it,
// every refresh would call the editor's date setter again.
void nastavit_datum(TPole_data* e, TDatum d) {
    const QSignalBlocker b(e);
    e->setDate(naDatum(d));
}

TPole_data* nove_datum(QWidget* rodic, const QString& jmeno) {
    auto* d = new TPole_data(rodic);
    d->setObjectName(jmeno);
    return d;
}

} // namespace

TStranka_faktura::TStranka_faktura(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                   Tdoklady_firmy& doklady, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_editor(kontext, uzivatel, partneri, doklady) {
    // The order below is required. Postavit creates the widgets, Propojit connects them, and the
    // editor signals and Obnovit rely on both. m_editor is already built because the partner
    // picker and the grid are given a reference to it.
    setObjectName(QStringLiteral("stranka_faktura"));
    Postavit();
    Propojit();
    connect(&m_editor, &Teditor_faktury::zmeneno, this, &TStranka_faktura::Obnovit_hlavicku);
    connect(&m_editor, &Teditor_faktury::ulozeno, this, &TStranka_faktura::Obnovit_seznamy);
    Obnovit();
}

TStranka_faktura::~TStranka_faktura() = default;

void TStranka_faktura::Postavit() {
    // The left column, with header, grid and totals, gets three parts of the width and the side
    // lists get one.
    auto* hlavni = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    hlavni->addLayout(levy, 3);

    auto* horni = new QHBoxLayout;
    m_titulek = new QLabel(this);
    m_titulek->setObjectName(QStringLiteral("titulek"));
    QFont f = m_titulek->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    m_titulek->setFont(f);
    horni->addWidget(m_titulek, 1);
    auto* nova = new QPushButton(QStringLiteral("Nová faktura"), this);
    nova->setObjectName(QStringLiteral("nova_faktura"));
    auto* menu = new QMenu(nova);
    for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        // The menu offers every document type from the first value up to opravny_doklad, except
        // opravny_doklad and storno. This is done for outgoing and then incoming documents, with a
        // separator after each direction's group.
        for (int t = 0; t <= static_cast<int>(Ttyp_dokladu::opravny_doklad); ++t) {
            const auto typ = static_cast<Ttyp_dokladu>(t);
            if (typ == Ttyp_dokladu::opravny_doklad || typ == Ttyp_dokladu::storno)
                continue; // made from a stored document by the lifecycle operations
            const QString nazev = (smer == Tsmer::odchozi ? QStringLiteral("Odchozí ") : QStringLiteral("Příchozí ")) +
                                  typ_v_akuzativu(typ);
            menu->addAction(nazev, this, [this, smer, typ] { Nova(smer, typ); });
        }
        menu->addSeparator();
    }
    nova->setMenu(menu);
    horni->addWidget(nova);
    levy->addLayout(horni);

    auto* hlavicka = new QGridLayout;
    levy->addLayout(hlavicka);
    int r = 0;
    // The lambda returns the label, so labels whose visibility depends on the document can be kept
    // in members.
    auto popisek = [&](const QString& text, int radek, int sloupec) {
        auto* l = new QLabel(text, this);
        hlavicka->addWidget(l, radek, sloupec);
        return l;
    };

    popisek(QStringLiteral("Číslo:"), r, 0);
    m_cislo = new QLineEdit(this);
    m_cislo->setObjectName(QStringLiteral("cislo"));
    // The event filter reports focus entering and leaving the number field to the editor (see
    // eventFilter).
    m_cislo->installEventFilter(this);
    hlavicka->addWidget(m_cislo, r, 1);
    popisek(QStringLiteral("Popis:"), r, 2);
    m_popis = new QLineEdit(this);
    m_popis->setObjectName(QStringLiteral("popis"));
    hlavicka->addWidget(m_popis, r, 3);
    ++r;

    // The partner label text comes from the editor in Obnovit_hlavicku.
    m_popisek_partnera = popisek(QString(), r, 0);
    hlavicka->setAlignment(m_popisek_partnera, Qt::AlignTop);
    m_vyber_partnera = new TVyber_partnera(m_editor, m_uzivatel, this);
    hlavicka->addWidget(m_vyber_partnera, r, 1, 1, 3);
    ++r;

    m_popisek_objednavky = popisek(QStringLiteral("Číslo objednávky:"), r, 0);
    m_objednavka = new QLineEdit(this);
    m_objednavka->setObjectName(QStringLiteral("cislo_objednavky"));
    hlavicka->addWidget(m_objednavka, r, 1);
    m_popisek_duvodu = popisek(QStringLiteral("Důvod opravy:"), r, 2);
    m_duvod = new QLineEdit(this);
    m_duvod->setObjectName(QStringLiteral("duvod_opravy"));
    hlavicka->addWidget(m_duvod, r, 3);
    ++r;

    popisek(QStringLiteral("Datum vystavení:"), r, 0);
    m_vystaveni = nove_datum(this, QStringLiteral("datum_vystaveni"));
    hlavicka->addWidget(m_vystaveni, r, 1);
    m_popisek_DUZP = popisek(QStringLiteral("DUZP:"), r, 2);
    m_DUZP = nove_datum(this, QStringLiteral("DUZP"));
    hlavicka->addWidget(m_DUZP, r, 3);
    ++r;

    // The label is a flat button. Clicking it switches between entering the due period in days and
    // entering a due date.
    m_popisek_splatnosti = new QPushButton(this);
    m_popisek_splatnosti->setObjectName(QStringLiteral("popisek_splatnosti"));
    m_popisek_splatnosti->setFlat(true);
    m_popisek_splatnosti->setStyleSheet(QStringLiteral("text-align: left; padding: 0;"));
    hlavicka->addWidget(m_popisek_splatnosti, r, 0);
    auto* splatnost = new QHBoxLayout;
    m_doba = new QSpinBox(this);
    m_doba->setObjectName(QStringLiteral("doba_splatnosti"));
    // The due period is limited to 4 to 60 days.
    m_doba->setRange(4, 60);
    splatnost->addWidget(m_doba);
    m_dni = new QLabel(QStringLiteral("dní"), this);
    splatnost->addWidget(m_dni);
    m_splatnost = nove_datum(this, QStringLiteral("datum_splatnosti"));
    splatnost->addWidget(m_splatnost);
    splatnost->addStretch();
    hlavicka->addLayout(splatnost, r, 1);
    popisek(QStringLiteral("Forma úhrady:"), r, 2);
    m_forma = new QComboBox(this);
    m_forma->setObjectName(QStringLiteral("forma_uhrady"));
    // The index order is the editor's forma_uhrady value: 0 is transfer and 1 is cash. Both
    // directions use plain indices.
    m_forma->addItems({QStringLiteral("Převod"), QStringLiteral("Hotovost")});
    hlavicka->addWidget(m_forma, r, 3);
    ++r;

    m_popisek_uctu = popisek(QStringLiteral("Účet:"), r, 0);
    m_ucet = new QComboBox(this);
    m_ucet->setObjectName(QStringLiteral("ucet"));
    hlavicka->addWidget(m_ucet, r, 1);
    m_popisek_KS = popisek(QStringLiteral("Konstantní symbol:"), r, 2);
    m_KS = new QLineEdit(this);
    m_KS->setObjectName(QStringLiteral("KS"));
    // The constant symbol is limited to four characters.
    m_KS->setMaxLength(4);
    hlavicka->addWidget(m_KS, r, 3);
    ++r;

    popisek(QStringLiteral("Měna:"), r, 0);
    auto* mena = new QHBoxLayout;
    m_mena = new QComboBox(this);
    m_mena->setObjectName(QStringLiteral("mena"));
    mena->addWidget(m_mena);
    m_popisek_zaokrouhleni = new QLabel(QStringLiteral("Zaokrouhlení:"), this);
    mena->addWidget(m_popisek_zaokrouhleni);
    m_zaokrouhleni = new QDoubleSpinBox(this);
    m_zaokrouhleni->setObjectName(QStringLiteral("zaokrouhleni"));
    // The Czech locale makes the rounding field show a decimal comma.
    m_zaokrouhleni->setLocale(QLocale(QLocale::Czech));
    m_zaokrouhleni->setDecimals(2);
    // This range is only a starting point. Obnovit_hlavicku replaces the minimum and the step with
    // the editor's smallest rounding for the currency.
    m_zaokrouhleni->setRange(0.01, 1000);
    mena->addWidget(m_zaokrouhleni);
    mena->addStretch();
    hlavicka->addLayout(mena, r, 1);
    m_upozorneni_kurzu = new QLabel(this);
    m_upozorneni_kurzu->setObjectName(QStringLiteral("upozorneni_kurzu"));
    m_upozorneni_kurzu->setWordWrap(true);
    m_upozorneni_kurzu->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_upozorneni_kurzu->hide();
    // Under the currency only: the language field shares the next row.
    hlavicka->addWidget(m_upozorneni_kurzu, r + 1, 1);
    ++r;
    popisek(QStringLiteral("Jazyk:"), r, 2);
    m_jazyk = new QComboBox(this);
    m_jazyk->setObjectName(QStringLiteral("jazyk"));
    hlavicka->addWidget(m_jazyk, r, 3);
    ++r;

    m_poznamka = new QPushButton(QStringLiteral("Poznámka..."), this);
    m_poznamka->setObjectName(QStringLiteral("poznamka"));
    hlavicka->addWidget(m_poznamka, r, 0);
    m_rezim = new QWidget(this);
    // The two entry-mode radio buttons share one parent, so they are mutually exclusive. Only the
    // item-mode button is connected.
    auto* rezim = new QHBoxLayout(m_rezim);
    rezim->setContentsMargins(0, 0, 0, 0);
    rezim->addWidget(new QLabel(QStringLiteral("Zadávání:"), m_rezim));
    m_rezim_polozek = new QRadioButton(QStringLiteral("položek"), m_rezim);
    m_rezim_polozek->setObjectName(QStringLiteral("rezim_polozek"));
    m_rezim_celkove = new QRadioButton(QStringLiteral("celkově"), m_rezim);
    m_rezim_celkove->setObjectName(QStringLiteral("rezim_celkove"));
    rezim->addWidget(m_rezim_polozek);
    rezim->addWidget(m_rezim_celkove);
    rezim->addStretch();
    hlavicka->addWidget(m_rezim, r, 1, 1, 3);
    hlavicka->setColumnStretch(1, 1);
    hlavicka->setColumnStretch(3, 1);

    // Item rows, rate rows and the single amount of the whole-document entry.
    m_mrizka = new TMrizka_polozek(m_editor, this, this);
    levy->addWidget(m_mrizka, 1);
    m_sazby = new TRadky_sazeb(m_editor, this);
    levy->addWidget(m_sazby);
    m_box_ceny = new QWidget(this);
    auto* cena = new QHBoxLayout(m_box_ceny);
    cena->addWidget(new QLabel(QStringLiteral("Cena:"), m_box_ceny));
    m_cena_dokladu = new QLineEdit(m_box_ceny);
    m_cena_dokladu->setObjectName(QStringLiteral("cena_dokladu"));
    m_cena_dokladu->setAlignment(Qt::AlignRight);
    cena->addWidget(m_cena_dokladu);
    cena->addStretch();
    levy->addWidget(m_box_ceny);

    // Totals and buttons.
    auto* dole = new QHBoxLayout;
    m_popisek_zakladu = new QLabel(QStringLiteral("Základ DPH:"), this);
    m_zaklad = new QLabel(this);
    m_zaklad->setObjectName(QStringLiteral("zaklad_celkem"));
    m_popisek_DPH_celkem = new QLabel(QStringLiteral("DPH:"), this);
    m_DPH = new QLabel(this);
    m_DPH->setObjectName(QStringLiteral("DPH_celkem"));
    m_cena = new QLabel(this);
    m_cena->setObjectName(QStringLiteral("cena_celkem"));
    QFont tucne = m_cena->font();
    tucne.setBold(true);
    m_cena->setFont(tucne);
    for (QWidget* w : std::initializer_list<QWidget*>{m_popisek_zakladu, m_zaklad, m_popisek_DPH_celkem, m_DPH})
        dole->addWidget(w);
    dole->addSpacing(12);
    dole->addWidget(new QLabel(QStringLiteral("Cena:"), this));
    dole->addWidget(m_cena);
    dole->addStretch();
    m_ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    m_ulozit->setObjectName(QStringLiteral("ulozit"));
    m_ulozit_a_vytisknout = new QPushButton(this);
    m_ulozit_a_vytisknout->setObjectName(QStringLiteral("ulozit_a_vytisknout"));
    m_ulozit_a_odeslat = new QPushButton(this);
    m_ulozit_a_odeslat->setObjectName(QStringLiteral("ulozit_a_odeslat"));
    // Sending shows once the program has set it.
    m_ulozit_a_odeslat->hide();
    // Postavit_dalsi has to create m_dalsi before the next line adds it to the layout.
    Postavit_dalsi();
    dole->addWidget(m_dalsi);
    dole->addWidget(m_ulozit_a_vytisknout);
    dole->addWidget(m_ulozit_a_odeslat);
    dole->addWidget(m_ulozit);
    levy->addLayout(dole);

    // Side lists.
    auto* pravy = new QVBoxLayout;
    hlavni->addLayout(pravy, 1);
    m_box_partnera = new QGroupBox(this);
    auto* bp = new QVBoxLayout(m_box_partnera);
    m_faktury_partnera = new QListWidget(m_box_partnera);
    m_faktury_partnera->setObjectName(QStringLiteral("faktury_partnera"));
    bp->addWidget(m_faktury_partnera);
    pravy->addWidget(m_box_partnera);
    m_box_poslednich = new QGroupBox(this);
    auto* bl = new QVBoxLayout(m_box_poslednich);
    m_posledni = new QListWidget(m_box_poslednich);
    m_posledni->setObjectName(QStringLiteral("posledni_faktury"));
    bl->addWidget(m_posledni);
    pravy->addWidget(m_box_poslednich);

    m_dialog_poznamky = new TDialog_poznamka(m_uzivatel, this);
    // Notes the dialog reports while open are passed to the editor straight away.
    connect(m_dialog_poznamky, &TDialog_poznamka::zmeneno, this,
            [this](const QString& p, const QString& k) { m_editor.Nastavit_poznamky(p, k); });
}

void TStranka_faktura::nastavit_odeslani(std::function<void()> f) {
    // The page is refreshed so the send button's visibility follows whether a hook is set.
    m_odeslani = std::move(f);
    Obnovit();
}

void TStranka_faktura::Propojit() {
    connect(m_ulozit_a_odeslat, &QPushButton::clicked, this, [this] {
        // A click is ignored without a hook or while the button is disabled.
        if (m_odeslani && m_ulozit_a_odeslat->isEnabled())
            m_odeslani();
    });
    connect(m_vyber_partnera, &TVyber_partnera::vybran, this, &TStranka_faktura::Obnovit_seznamy);
    // The end of a register lookup: whether the invoice can be saved, then on to the next input.
    connect(m_vyber_partnera, &TVyber_partnera::nacitaniDokonceno, this, [this] {
        m_editor.Povoleni_ulozeni();
        Obnovit_hlavicku();
        // If a partner is set, focus moves to the description of the first item row. Otherwise it
        // goes back to the partner field.
        if (m_editor.stav().partner)
            m_mrizka->Fokus(0, Tpole_polozky::popis);
        else
            m_vyber_partnera->pole()->setFocus();
    });
    // textEdited fires only on user typing, never on setText, so the refresh writing these fields
    // does not feed back into the editor.
    connect(m_cislo, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_cislo(t); });
    connect(m_popis, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_popis(t); });
    connect(m_objednavka, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor.Nastavit_cislo_objednavky(t); });
    connect(m_duvod, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_duvod_opravy(t); });
    connect(m_vystaveni, &TPole_data::dateChanged, this,
            [this](QDate d) { m_editor.Nastavit_datum_vystaveni(zDatumu(d)); });
    connect(m_DUZP, &TPole_data::dateChanged, this, [this](QDate d) { m_editor.Nastavit_DUZP(zDatumu(d)); });
    connect(m_doba, &QSpinBox::valueChanged, this, [this](int d) { m_editor.Nastavit_dobu_splatnosti(d); });
    connect(m_splatnost, &TPole_data::dateChanged, this,
            [this](QDate d) { m_editor.Nastavit_datum_splatnosti(zDatumu(d)); });
    connect(m_popisek_splatnosti, &QPushButton::clicked, this, [this] { m_editor.Prepnout_zobrazeni_splatnosti(); });
    // The combo's index is passed as the editor's payment form, matching the item order set in
    // Postavit.
    connect(m_forma, &QComboBox::currentIndexChanged, this, [this](int i) { m_editor.Nastavit_formu_uhrady(i); });
    connect(m_ucet, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Rebuilding the account list in a refresh changes the index. The m_obnovovani guard keeps
        // that from counting as a new selection.
        if (!m_obnovovani)
            m_editor.Vybrat_ucet(i);
    });
    connect(m_KS, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_KS(t); });
    connect(m_mena, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 arrives when the combo is cleared or no currency is set, and it is skipped.
        if (!m_obnovovani && i >= 0)
            m_editor.Nastavit_menu(m_mena->itemData(i).toString());
    });
    connect(m_zaokrouhleni, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (m_obnovovani)
            return;
        // The value is converted to Money's raw units at four decimal places. For example, 0.5
        // becomes 5000. If the editor rejects the value, the refresh puts the editor's value back
        // into the field.
        if (!m_editor.Nastavit_zaokrouhleni(Money::fromRaw(std::llround(v * 10000.0))))
            Obnovit_hlavicku();
    });
    connect(m_jazyk, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani && i >= 0)
            m_editor.Nastavit_jazyk(m_jazyk->itemData(i).toString());
    });
    connect(m_rezim_polozek, &QRadioButton::toggled, this, [this](bool on) {
        // Choosing "celkově" unchecks "položek", so this single handler sees both modes as on or
        // off.
        if (!m_obnovovani)
            m_editor.Nastavit_rezim_polozek(on);
    });
    connect(m_cena_dokladu, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor.Nastavit_cenu_dokladu(t); });
    connect(m_poznamka, &QPushButton::clicked, this, &TStranka_faktura::Otevrit_poznamku);
    connect(m_ulozit, &QPushButton::clicked, this, &TStranka_faktura::Ulozit);
    connect(m_ulozit_a_vytisknout, &QPushButton::clicked, this, &TStranka_faktura::Ulozit_a_vytisknout);
    connect(m_faktury_partnera, &QListWidget::itemClicked, this, [this] { Otevrit_ze_seznamu(m_faktury_partnera); });
    connect(m_posledni, &QListWidget::itemClicked, this, [this] { Otevrit_ze_seznamu(m_posledni); });
}

void TStranka_faktura::Obnovit() {
    // Clearing and refilling the combos emits currentIndexChanged with -1 and then 0. The flag
    // stops those indexes from becoming currency or language changes. Null entries in the context
    // lists are skipped.
    m_obnovovani = true;
    m_mena->clear();
    for (const auto& m : m_kontext.meny)
        if (m)
            m_mena->addItem(m->kod, m->kod);
    m_jazyk->clear();
    for (const auto& j : m_kontext.jazyky)
        if (j)
            m_jazyk->addItem(j->nazev.isEmpty() ? j->kod : j->nazev, j->kod);
    m_obnovovani = false;
    // Once the combos hold the context's items, the header selects the state's currency and
    // language among them.
    Obnovit_hlavicku();
    m_mrizka->Obnovit_radky();
    m_sazby->Obnovit();
    Obnovit_seznamy();
}

void TStranka_faktura::nastavit_pridat_zadanim(std::function<void(const QString&)> f) {
    // The hook is stored in the partner picker, which calls it itself.
    m_vyber_partnera->pridat_zadanim = std::move(f);
}

void TStranka_faktura::nastavit_upravit_partnera(std::function<void(const std::shared_ptr<Tpartner>&)> f) {
    m_vyber_partnera->upravit_partnera = std::move(f);
    // The picker is refreshed so it reflects the newly set hook.
    m_vyber_partnera->Obnovit();
}

void TStranka_faktura::Obnovit_hlavicku() {
    const Tstav_editoru& s = m_editor.stav();
    // m_obnovovani stays true until the end, so every combo, spin and radio handler ignores the
    // values written below.
    m_obnovovani = true;
    m_titulek->setText(m_editor.titulek());
    if (!m_cislo->hasFocus())
        nastavit_text(m_cislo, s.cislo);
    else if (m_cislo->text() != s.cislo)
        nastavit_text(m_cislo, s.cislo);
    nastavit_text(m_popis, s.popis);
    // The placeholder goes through the user's text rewriting before it is shown.
    m_popis->setPlaceholderText(m_uzivatel.prepsat(QStringLiteral("Nezadáš-li, bude to první položka.")));
    m_popisek_partnera->setText(m_editor.popisek_partnera());
    m_vyber_partnera->Obnovit();
    const bool objednavka = m_editor.zobrazit_cislo_objednavky();
    m_popisek_objednavky->setVisible(objednavka);
    m_objednavka->setVisible(objednavka);
    // On a correction document, the order number and DUZP are shown but cannot be edited.
    m_objednavka->setEnabled(!m_editor.oprava());
    nastavit_text(m_objednavka, s.cislo_objednavky);
    m_popisek_duvodu->setVisible(m_editor.oprava());
    m_duvod->setVisible(m_editor.oprava());
    nastavit_text(m_duvod, s.duvod_opravy);
    nastavit_datum(m_vystaveni, s.datum_vystaveni);
    m_popisek_DUZP->setVisible(m_editor.zobrazit_DUZP());
    m_DUZP->setVisible(m_editor.zobrazit_DUZP());
    m_DUZP->setEnabled(!m_editor.oprava());
    nastavit_datum(m_DUZP, s.DUZP);
    m_popisek_splatnosti->setText(s.zobrazit_datum_splatnosti ? QStringLiteral("Datum splatnosti:")
                                                              : QStringLiteral("Doba splatnosti:"));
    m_doba->setVisible(!s.zobrazit_datum_splatnosti);
    m_dni->setVisible(!s.zobrazit_datum_splatnosti);
    m_splatnost->setVisible(s.zobrazit_datum_splatnosti);
    {
        const QSignalBlocker b(m_doba);
        m_doba->setValue(s.doba_splatnosti);
    }
    {
        const QSignalBlocker b(m_splatnost);
        // The maximum date is set before the date, so an out-of-range due date is limited to the
        // latest allowed one.
        m_splatnost->setMaximumDate(naDatum(m_editor.nejzazsi_datum_splatnosti()));
        m_splatnost->setDate(naDatum(s.datum_splatnosti));
    }
    {
        const QSignalBlocker b(m_forma);
        m_forma->setCurrentIndex(s.forma_uhrady);
    }
    const bool ucet = m_editor.zobrazit_ucet();
    m_popisek_uctu->setVisible(ucet);
    m_ucet->setVisible(ucet);
    // The account list is rebuilt on every refresh. The state's index then selects an account in
    // it.
    m_ucet->clear();
    for (const Tucet_editoru& u : s.ucty)
        m_ucet->addItem(Text_uctu(u));
    m_ucet->setCurrentIndex(s.vybrany_ucet);
    m_popisek_KS->setVisible(m_editor.zobrazit_KS());
    m_KS->setVisible(m_editor.zobrazit_KS());
    nastavit_text(m_KS, s.KS);
    // Without a currency the index is -1, which leaves the combo empty.
    m_mena->setCurrentIndex(s.mena ? m_mena->findData(s.mena->kod) : -1);
    // The crown row exists only in a payer's VAT summary.
    const QString upozorneni =
        m_editor.platce() ? Upozorneni_kurzu(m_kontext.historie_kurzu, s.mena.get(), s.DUZP) : QString();
    m_upozorneni_kurzu->setText(upozorneni);
    m_upozorneni_kurzu->setVisible(!upozorneni.isEmpty());
    // Exchange rates for the DUZP day are requested only while the warning shows and a rate source
    // is set. When the rates arrive, kurzyZmeneny runs this refresh again (see nastavit_kurzy).
    if (!upozorneni.isEmpty() && m_kurzy && s.mena)
        m_kurzy->Zajistit_den(naDatum(s.DUZP));
    m_popisek_zaokrouhleni->setVisible(m_editor.zobrazit_zaokrouhleni());
    m_zaokrouhleni->setVisible(m_editor.zobrazit_zaokrouhleni());
    // Raw units are ten-thousandths, so a raw minimum of 100 appears as 0.01. The arrow step
    // equals that minimum.
    const double minimum = static_cast<double>(m_editor.minimum_zaokrouhleni().raw()) / 10000.0;
    m_zaokrouhleni->setMinimum(minimum);
    m_zaokrouhleni->setSingleStep(minimum);
    m_zaokrouhleni->setValue(static_cast<double>(s.zaokrouhleni.raw()) / 10000.0);
    m_jazyk->setCurrentIndex(m_jazyk->findData(s.jazyk));
    m_rezim->setVisible(m_editor.zobrazit_rezim());
    m_rezim_polozek->setChecked(s.rezim_polozek);
    m_rezim_celkove->setChecked(!s.rezim_polozek);
    m_mrizka->setVisible(m_editor.zobrazit_polozky());
    m_sazby->setVisible(m_editor.zobrazit_sazby());
    m_box_ceny->setVisible(m_editor.zobrazit_cenu_dokladu());
    nastavit_text(m_cena_dokladu, s.cena_dokladu);
    // An empty error text means the price is valid. Otherwise the field turns pink and its tooltip
    // gives the error.
    const QString chyba_ceny = Chyba_castky(s.cena_dokladu);
    m_cena_dokladu->setStyleSheet(chyba_ceny.isEmpty() ? QString() : QStringLiteral("background: #ffd6d6;"));
    m_cena_dokladu->setToolTip(chyba_ceny);

    const bool platce = m_editor.platce();
    m_popisek_zakladu->setVisible(platce);
    m_zaklad->setVisible(platce);
    m_popisek_DPH_celkem->setVisible(platce);
    m_DPH->setVisible(platce);
    m_zaklad->setText(s.zaklad_celkem);
    m_DPH->setText(s.DPH_celkem);
    m_cena->setText(s.cena_celkem);

    m_ulozit->setEnabled(s.ulozit_enabled);
    // What still stops saving, on the button itself.
    m_ulozit->setToolTip(s.zmena && !s.povoleno ? m_editor.Duvod_zakazu_ulozeni() : QString());
    m_ulozit_a_odeslat->setText(m_editor.text_ulozit_a_odeslat());
    m_ulozit_a_odeslat->setEnabled(s.kombinovana_enabled);
    // Save-and-send shows only for outgoing documents and only when a send hook is set.
    m_ulozit_a_odeslat->setVisible(m_odeslani && m_editor.stav().smer == Tsmer::odchozi);
    m_ulozit_a_vytisknout->setText(m_editor.text_ulozit_a_vytisknout());
    m_ulozit_a_vytisknout->setEnabled(s.kombinovana_enabled);
    m_box_partnera->setTitle(m_editor.titulek_faktur_partnera());
    m_box_poslednich->setTitle(m_editor.titulek_poslednich_faktur());
    Obnovit_dalsi();
    m_obnovovani = false;
}

void TStranka_faktura::Obnovit_seznamy() {
    const Tstav_editoru& s = m_editor.stav();
    // Only the recent list shows the text with the partner. The partner's own list shows just the
    // number. The number is stored under UserRole for Otevrit_ze_seznamu.
    const auto naplnit = [](QListWidget* seznam, const Pfaktury& faktury, bool s_partnerem) {
        seznam->clear();
        for (const Pfaktura& f : faktury) {
            auto* polozka = new QListWidgetItem(s_partnerem ? Text_posledni_faktury(*f) : f->cislo, seznam);
            polozka->setData(Qt::UserRole, f->cislo);
            polozka->setToolTip(f->popis);
        }
    };
    // Without a partner, the partner's list is left empty.
    naplnit(m_faktury_partnera, s.partner ? Posledni_faktury(m_kontext, s.smer, s.partner.get()) : Pfaktury{}, false);
    naplnit(m_posledni, Posledni_faktury(m_kontext, s.smer), true);
}

void TStranka_faktura::Otevrit_ze_seznamu(QListWidget* seznam) {
    QListWidgetItem* i = seznam->currentItem();
    if (!i)
        return;
    // The document is looked up by number in the editor's current direction. A number with no
    // document there does nothing.
    const Pfaktura f = m_kontext.faktura(m_editor.stav().smer, i->data(Qt::UserRole).toString());
    if (!f)
        return;
    // The chosen document becomes the template of a new one; unfinished work is not dropped without asking.
    if (m_editor.Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                             QStringLiteral("Přepsání faktury")))
        return;
    m_editor.Nacist_fakturu(f, true);
    Obnovit_seznamy();
}

void TStranka_faktura::Nova(Tsmer smer, Ttyp_dokladu typ) {
    // The editor is cleared for the chosen direction and type, and focus goes to the partner
    // field, which is the first input of a new document.
    m_editor.Vymazat(smer, typ, true);
    m_vyber_partnera->Vymazat_hledani();
    Obnovit_seznamy();
    m_vyber_partnera->pole()->setFocus();
}

// --- Partner ---------------------------------------------------------------------------------------------------

void TStranka_faktura::Zobrazit_pridaneho_partnera(const std::shared_ptr<Tpartner>& partner) {
    // Any pending search is cleared first, so the picker shows the added partner rather than the
    // old query.
    m_vyber_partnera->Vymazat_hledani();
    m_editor.Vybrat_partnera(partner);
    Obnovit_seznamy();
}

void TStranka_faktura::nastavit_nacitani(Tnacitani_ARES* nacitani) {
    // The register lookup is used only by the partner picker.
    m_vyber_partnera->nastavit_nacitani(nacitani);
}

void TStranka_faktura::nastavit_kontrolu_platcu(TKontrola_platcu* kontrola) {
    m_vyber_partnera->nastavit_kontrolu_platcu(kontrola);
}

void TStranka_faktura::nastavit_kurzy(TKurzy_men* kurzy) {
    // The rate signal is connected on each call with a non-null source. A null source only clears
    // the warning's rate requests.
    m_kurzy = kurzy;
    if (m_kurzy)
        connect(m_kurzy, &TKurzy_men::kurzyZmeneny, this, &TStranka_faktura::Obnovit_hlavicku);
    Obnovit_hlavicku();
}

void TStranka_faktura::Zobrazit_upraveneho_partnera(const std::shared_ptr<Tpartner>& partner) {
    // The editor decides how the changed partner affects the document.
    m_editor.Partner_upraven(partner);
}

// --- Keys ------------------------------------------------------------------------------------------------------

bool TStranka_faktura::eventFilter(QObject* objekt, QEvent* udalost) {
    // Only focus changes on the number field are reported. False lets every event continue to its
    // widget.
    if (objekt == m_cislo) {
        if (udalost->type() == QEvent::FocusIn)
            m_editor.Vstup_do_cisla();
        else if (udalost->type() == QEvent::FocusOut)
            m_editor.Opustit_cislo();
    }
    return false;
}

bool TStranka_faktura::event(QEvent* udalost) {
    // Esc inside the editor closes what is open in it (the suggestion list) and nothing else: the window's
    // Esc, which asks to quit the program, never fires from here.
    if (udalost->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(udalost)->key() == Qt::Key_Escape) {
        udalost->accept();
        return true;
    }
    if (udalost->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(udalost)->key() == Qt::Key_Escape) {
        // The Esc key is consumed here after hiding the grid's suggestions, so it does not reach
        // the parent.
        m_mrizka->Skryt_navrhy();
        return true;
    }
    return QWidget::event(udalost);
}

// --- Buttons ---------------------------------------------------------------------------------------------------

void TStranka_faktura::Otevrit_poznamku() {
    const Tstav_editoru& s = m_editor.stav();
    // The dialog runs modally. Both notes are written back to the editor after it closes, whatever
    // its result.
    m_dialog_poznamky->Nastavit(s.poznamka_pred_polozkami, s.poznamka_na_konci);
    m_dialog_poznamky->exec();
    m_editor.Nastavit_poznamky(m_dialog_poznamky->pred_polozkami(), m_dialog_poznamky->na_konci());
}

void TStranka_faktura::Ulozit() {
    // The side lists are rebuilt after saving, so the saved document can appear in them.
    m_editor.Ulozit();
    Obnovit_seznamy();
}

} // namespace kal
