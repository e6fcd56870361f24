#include "StrankaFaktura.h"

#include "dialogs/DialogPoznamka.h"
#include "dialogs/DialogUctu.h"
#include "model/PravidlaDokladu.h"
#include "workflow/NacitaniARES.h"
#include "workflow/PosledniFaktury.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

constexpr int kVyskaRadku = 30;
const QString kFormatData = QStringLiteral("yyyy-MM-dd");

QString ceska_cisla(double v, int des) {
    return QString::number(v, 'f', des).replace(u'.', u',');
}

void nastavit_text(QLineEdit* e, const QString& t) {
    if (e->text() != t) {
        const QSignalBlocker b(e);
        e->setText(t);
    }
}

void nastavit_datum(QDateEdit* e, TDatum d) {
    const QSignalBlocker b(e);
    e->setDate(naDatum(d));
}

QDateEdit* nove_datum(QWidget* rodic, const QString& jmeno) {
    auto* d = new QDateEdit(rodic);
    d->setObjectName(jmeno);
    d->setDisplayFormat(kFormatData);
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TStranka_faktura::TStranka_faktura(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                   Tdoklady_firmy& doklady, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_editor(kontext, uzivatel, partneri, doklady) {
    setObjectName(QStringLiteral("stranka_faktura"));
    Postavit();
    connect(&m_editor, &Teditor_faktury::zmeneno, this, &TStranka_faktura::Obnovit_hlavicku);
    connect(&m_editor, &Teditor_faktury::radky_zmeneny, this, &TStranka_faktura::Obnovit_radky);
    connect(&m_editor, &Teditor_faktury::radek_zmenen, this, &TStranka_faktura::Obnovit_radek);
    connect(&m_editor, &Teditor_faktury::sazby_zmeneny, this, &TStranka_faktura::Obnovit_sazby);
    connect(&m_editor, &Teditor_faktury::ulozeno, this, &TStranka_faktura::Obnovit_seznamy);
    Obnovit();
}

TStranka_faktura::~TStranka_faktura() = default;

void TStranka_faktura::Postavit() {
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
    auto popisek = [&](const QString& text, int radek, int sloupec) {
        auto* l = new QLabel(text, this);
        hlavicka->addWidget(l, radek, sloupec);
        return l;
    };

    popisek(QStringLiteral("Číslo:"), r, 0);
    m_cislo = new QLineEdit(this);
    m_cislo->setObjectName(QStringLiteral("cislo"));
    m_cislo->installEventFilter(this);
    hlavicka->addWidget(m_cislo, r, 1);
    popisek(QStringLiteral("Popis:"), r, 2);
    m_popis = new QLineEdit(this);
    m_popis->setObjectName(QStringLiteral("popis"));
    m_popis->setPlaceholderText(QStringLiteral("Nezadáš-li, bude to první položka."));
    hlavicka->addWidget(m_popis, r, 3);
    ++r;

    m_popisek_partnera = popisek(QString(), r, 0);
    m_partner = new QLineEdit(this);
    m_partner->setObjectName(QStringLiteral("partner"));
    m_partner->setPlaceholderText(QStringLiteral("Zadej IČ nebo název."));
    m_partner->installEventFilter(this);
    hlavicka->addWidget(m_partner, r, 1);
    m_partner_udaje = new QLabel(this);
    m_partner_udaje->setObjectName(QStringLiteral("partner_udaje"));
    m_partner_udaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the address from the start, so choosing a partner does not push the rows down.
    m_partner_udaje->setMinimumHeight(m_partner_udaje->fontMetrics().lineSpacing() * 5);
    hlavicka->addWidget(m_partner_udaje, r, 2, 3, 1, Qt::AlignTop);
    m_nacitani_ARES = new QLabel(QStringLiteral("Probíhá načítání dat z ARESu..."), this);
    m_nacitani_ARES->setObjectName(QStringLiteral("nacitani_ARES"));
    m_nacitani_ARES->hide();
    hlavicka->addWidget(m_nacitani_ARES, r, 2, 1, 1, Qt::AlignTop);
    m_upravit_partnera = new QPushButton(QStringLiteral("Upravit"), this);
    m_upravit_partnera->setObjectName(QStringLiteral("upravit_partnera"));
    hlavicka->addWidget(m_upravit_partnera, r, 3, Qt::AlignLeft | Qt::AlignTop);
    connect(m_upravit_partnera, &QPushButton::clicked, this, [this] {
        if (upravit_partnera && m_editor.stav().partner)
            upravit_partnera(m_editor.stav().partner);
    });
    ++r;
    m_nabidka = new QWidget(this);
    auto* nabidka = new QVBoxLayout(m_nabidka);
    nabidka->setContentsMargins(0, 0, 0, 0);
    m_pridat_z_ARESu = new QPushButton(QStringLiteral("Přidat z ARESu"), m_nabidka);
    m_pridat_z_ARESu->setObjectName(QStringLiteral("pridat_z_ARESu"));
    nabidka->addWidget(m_pridat_z_ARESu);
    m_pridat_zadanim = new QPushButton(QStringLiteral("Přidat zadáním"), m_nabidka);
    m_pridat_zadanim->setObjectName(QStringLiteral("pridat_zadanim"));
    nabidka->addWidget(m_pridat_zadanim);
    m_nabidka_seznam = new QListWidget(m_nabidka);
    m_nabidka_seznam->setObjectName(QStringLiteral("nabidka_partneru"));
    m_nabidka_seznam->setMaximumHeight(5 * 19 + 4);
    nabidka->addWidget(m_nabidka_seznam);
    hlavicka->addWidget(m_nabidka, r, 0, 1, 2);
    m_nabidka->hide();
    ++r;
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

    m_popisek_splatnosti = new QPushButton(this);
    m_popisek_splatnosti->setObjectName(QStringLiteral("popisek_splatnosti"));
    m_popisek_splatnosti->setFlat(true);
    m_popisek_splatnosti->setStyleSheet(QStringLiteral("text-align: left; padding: 0;"));
    hlavicka->addWidget(m_popisek_splatnosti, r, 0);
    auto* splatnost = new QHBoxLayout;
    m_doba = new QSpinBox(this);
    m_doba->setObjectName(QStringLiteral("doba_splatnosti"));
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
    m_zaokrouhleni->setLocale(QLocale(QLocale::Czech));
    m_zaokrouhleni->setDecimals(2);
    m_zaokrouhleni->setRange(0.01, 1000);
    mena->addWidget(m_zaokrouhleni);
    mena->addStretch();
    hlavicka->addLayout(mena, r, 1);
    popisek(QStringLiteral("Jazyk:"), r, 2);
    m_jazyk = new QComboBox(this);
    m_jazyk->setObjectName(QStringLiteral("jazyk"));
    hlavicka->addWidget(m_jazyk, r, 3);
    ++r;

    auto* poznamka = new QPushButton(QStringLiteral("Poznámka..."), this);
    poznamka->setObjectName(QStringLiteral("poznamka"));
    hlavicka->addWidget(poznamka, r, 0);
    m_rezim = new QWidget(this);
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

    // Item rows.
    m_box_polozek = new QWidget(this);
    auto* box = new QVBoxLayout(m_box_polozek);
    box->setContentsMargins(0, 0, 0, 0);
    auto* posuv = new QScrollArea(m_box_polozek);
    posuv->setWidgetResizable(true);
    auto* plocha = new QWidget(posuv);
    auto* plocha_vrstva = new QVBoxLayout(plocha);
    m_mrizka = new QGridLayout;
    m_mrizka->setVerticalSpacing(2);
    plocha_vrstva->addLayout(m_mrizka);
    plocha_vrstva->addStretch();
    posuv->setWidget(plocha);
    box->addWidget(posuv, 1);
    const QStringList hlavicky{QString(),
                               QStringLiteral("Popis"),
                               QStringLiteral("Počet"),
                               QStringLiteral("Jednotka"),
                               QStringLiteral("Jedn. cena"),
                               QStringLiteral("Typ ceny"),
                               QStringLiteral("DPH %"),
                               QStringLiteral("Základ DPH"),
                               QStringLiteral("Cena")};
    for (int i = 0; i < hlavicky.size(); ++i) {
        auto* l = new QLabel(hlavicky[i], plocha);
        m_mrizka->addWidget(l, 0, i);
        if (i == 5 || i == 6 || i == 7)
            m_hlavicky_platce.push_back(l);
    }
    m_mrizka->setColumnStretch(1, 1);
    auto* pridat = new QPushButton(QStringLiteral("Přidat položku"), m_box_polozek);
    pridat->setObjectName(QStringLiteral("pridat_polozku"));
    box->addWidget(pridat, 0, Qt::AlignLeft);
    levy->addWidget(m_box_polozek, 1);
    connect(pridat, &QPushButton::clicked, this, [this] {
        m_editor.Pridat_polozku();
        Fokus(static_cast<int>(m_radky.size()) - 1, Tpole_polozky::popis);
    });

    // Rate rows and the single amount of the whole-document entry.
    m_box_sazeb = new QWidget(this);
    m_mrizka_sazeb = new QGridLayout(m_box_sazeb);
    m_mrizka_sazeb->addWidget(new QLabel(QStringLiteral("Sazba"), m_box_sazeb), 0, 0);
    m_mrizka_sazeb->addWidget(new QLabel(QStringLiteral("Základ"), m_box_sazeb), 0, 1);
    m_mrizka_sazeb->addWidget(new QLabel(QStringLiteral("DPH"), m_box_sazeb), 0, 2);
    m_mrizka_sazeb->addWidget(new QLabel(QStringLiteral("Cena"), m_box_sazeb), 0, 3);
    levy->addWidget(m_box_sazeb);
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
    // Printing and sending are not part of the program yet; their buttons stay hidden until they are.
    m_ulozit_a_vytisknout->hide();
    m_ulozit_a_odeslat->hide();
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

    m_navrhy = new QListWidget(this);
    m_navrhy->setObjectName(QStringLiteral("navrhy_polozek"));
    m_navrhy->hide();
    m_navrhy->setFocusPolicy(Qt::NoFocus);
    m_casovac_navrhu = new QTimer(this);
    m_casovac_navrhu->setSingleShot(true);
    m_casovac_navrhu->setInterval(1000);
    connect(m_casovac_navrhu, &QTimer::timeout, this, &TStranka_faktura::Ukazat_navrhy);
    connect(m_navrhy, &QListWidget::itemClicked, this, [this] { Prevzit_navrh(); });

    m_dialog_poznamky = new TDialog_poznamka(m_uzivatel, this);
    connect(m_dialog_poznamky, &TDialog_poznamka::zmeneno, this,
            [this](const QString& p, const QString& k) { m_editor.Nastavit_poznamky(p, k); });

    // Header bindings.
    connect(m_cislo, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_cislo(t); });
    connect(m_popis, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_popis(t); });
    connect(m_partner, &QLineEdit::textEdited, this, &TStranka_faktura::Hledani_partnera);
    connect(m_nabidka_seznam, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { Vybrat_z_nabidky(m_nabidka_seznam->row(i)); });
    connect(m_pridat_z_ARESu, &QPushButton::clicked, this, &TStranka_faktura::Pridat_z_ARESu);
    connect(m_pridat_zadanim, &QPushButton::clicked, this, [this] {
        if (pridat_zadanim)
            pridat_zadanim(m_partner->text());
    });
    // A missing account for a bank transfer is entered in the bank account dialog while saving.
    m_editor.dialog_uctu = [this](bool vlastni) -> std::optional<Tucet_editoru> {
        TDialog_uctu dialog(m_kontext, m_uzivatel, this);
        if (vlastni) {
            const std::size_t pred = m_kontext.nastaveni.bankovni_ucty.size();
            if (!dialog.Aktivovat_vlastni() || m_kontext.nastaveni.bankovni_ucty.size() <= pred)
                return std::nullopt;
            return Tucet_editoru::z(*m_kontext.nastaveni.bankovni_ucty.back());
        }
        const auto partner = m_editor.stav().partner;
        if (!partner || !dialog.Aktivovat_partnera(partner) || !partner->bankovni_ucet)
            return std::nullopt;
        return Tucet_editoru::z(*partner->bankovni_ucet);
    };
    connect(m_objednavka, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor.Nastavit_cislo_objednavky(t); });
    connect(m_duvod, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_duvod_opravy(t); });
    connect(m_vystaveni, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_editor.Nastavit_datum_vystaveni(zDatumu(d)); });
    connect(m_DUZP, &QDateEdit::dateChanged, this, [this](QDate d) { m_editor.Nastavit_DUZP(zDatumu(d)); });
    connect(m_doba, &QSpinBox::valueChanged, this, [this](int d) { m_editor.Nastavit_dobu_splatnosti(d); });
    connect(m_splatnost, &QDateEdit::dateChanged, this,
            [this](QDate d) { m_editor.Nastavit_datum_splatnosti(zDatumu(d)); });
    connect(m_popisek_splatnosti, &QPushButton::clicked, this, [this] { m_editor.Prepnout_zobrazeni_splatnosti(); });
    connect(m_forma, &QComboBox::currentIndexChanged, this, [this](int i) { m_editor.Nastavit_formu_uhrady(i); });
    connect(m_ucet, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani)
            m_editor.Vybrat_ucet(i);
    });
    connect(m_KS, &QLineEdit::textEdited, this, [this](const QString& t) { m_editor.Nastavit_KS(t); });
    connect(m_mena, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani && i >= 0)
            m_editor.Nastavit_menu(m_mena->itemData(i).toString());
    });
    connect(m_zaokrouhleni, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (m_obnovovani)
            return;
        if (!m_editor.Nastavit_zaokrouhleni(Money::fromRaw(std::llround(v * 10000.0))))
            Obnovit_hlavicku();
    });
    connect(m_jazyk, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_obnovovani && i >= 0)
            m_editor.Nastavit_jazyk(m_jazyk->itemData(i).toString());
    });
    connect(m_rezim_polozek, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_obnovovani)
            m_editor.Nastavit_rezim_polozek(on);
    });
    connect(m_cena_dokladu, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_editor.Nastavit_cenu_dokladu(t); });
    connect(poznamka, &QPushButton::clicked, this, &TStranka_faktura::Otevrit_poznamku);
    connect(m_ulozit, &QPushButton::clicked, this, &TStranka_faktura::Ulozit);
    connect(m_faktury_partnera, &QListWidget::itemClicked, this, [this] { Otevrit_ze_seznamu(m_faktury_partnera); });
    connect(m_posledni, &QListWidget::itemClicked, this, [this] { Otevrit_ze_seznamu(m_posledni); });
}

void TStranka_faktura::Obnovit() {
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
    Obnovit_hlavicku();
    Obnovit_radky();
    Obnovit_sazby();
    Obnovit_seznamy();
}

void TStranka_faktura::Obnovit_hlavicku() {
    const Tstav_editoru& s = m_editor.stav();
    m_obnovovani = true;
    m_titulek->setText(m_editor.titulek());
    if (!m_cislo->hasFocus())
        nastavit_text(m_cislo, s.cislo);
    else if (m_cislo->text() != s.cislo)
        nastavit_text(m_cislo, s.cislo);
    nastavit_text(m_popis, s.popis);
    m_popisek_partnera->setText(m_editor.popisek_partnera());
    m_partner_udaje->setText(m_editor.popisky_partnera().join(u'\n'));
    m_partner->setEnabled(!m_editor.oprava() && !(m_ARES && m_ARES->probiha(Tnacitani_ARES::Rezim::partner)));
    m_upravit_partnera->setVisible(upravit_partnera && s.partner && !m_editor.oprava());
    const bool objednavka = m_editor.zobrazit_cislo_objednavky();
    m_popisek_objednavky->setVisible(objednavka);
    m_objednavka->setVisible(objednavka);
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
    m_ucet->clear();
    for (const Tucet_editoru& u : s.ucty)
        m_ucet->addItem(u.BAN + u'/' + u.BC);
    m_ucet->setCurrentIndex(s.vybrany_ucet);
    m_popisek_KS->setVisible(m_editor.zobrazit_KS());
    m_KS->setVisible(m_editor.zobrazit_KS());
    nastavit_text(m_KS, s.KS);
    m_mena->setCurrentIndex(s.mena ? m_mena->findData(s.mena->kod) : -1);
    m_popisek_zaokrouhleni->setVisible(m_editor.zobrazit_zaokrouhleni());
    m_zaokrouhleni->setVisible(m_editor.zobrazit_zaokrouhleni());
    const double minimum = static_cast<double>(m_editor.minimum_zaokrouhleni().raw()) / 10000.0;
    m_zaokrouhleni->setMinimum(minimum);
    m_zaokrouhleni->setSingleStep(minimum);
    m_zaokrouhleni->setValue(static_cast<double>(s.zaokrouhleni.raw()) / 10000.0);
    m_jazyk->setCurrentIndex(m_jazyk->findData(s.jazyk));
    m_rezim->setVisible(m_editor.zobrazit_rezim());
    m_rezim_polozek->setChecked(s.rezim_polozek);
    m_rezim_celkove->setChecked(!s.rezim_polozek);
    m_box_polozek->setVisible(m_editor.zobrazit_polozky());
    m_box_sazeb->setVisible(m_editor.zobrazit_sazby());
    m_box_ceny->setVisible(m_editor.zobrazit_cenu_dokladu());
    nastavit_text(m_cena_dokladu, s.cena_dokladu);

    const bool platce = m_editor.platce();
    m_popisek_zakladu->setVisible(platce);
    m_zaklad->setVisible(platce);
    m_popisek_DPH_celkem->setVisible(platce);
    m_DPH->setVisible(platce);
    m_zaklad->setText(s.zaklad_celkem);
    m_DPH->setText(s.DPH_celkem);
    m_cena->setText(s.cena_celkem);

    m_ulozit->setEnabled(s.ulozit_enabled);
    m_ulozit_a_odeslat->setText(m_editor.text_ulozit_a_odeslat());
    m_ulozit_a_odeslat->setEnabled(s.kombinovana_enabled);
    m_ulozit_a_vytisknout->setText(m_editor.text_ulozit_a_vytisknout());
    m_ulozit_a_vytisknout->setEnabled(s.kombinovana_enabled);
    m_box_partnera->setTitle(m_editor.titulek_faktur_partnera());
    m_box_poslednich->setTitle(m_editor.titulek_poslednich_faktur());
    m_obnovovani = false;
}

void TStranka_faktura::Obnovit_radky() {
    const auto& polozky = m_editor.stav().polozky;
    QWidget* plocha = m_mrizka->parentWidget();
    while (m_radky.size() > polozky.size()) {
        const Radek r = m_radky.back();
        m_radky.pop_back();
        for (QWidget* w : std::initializer_list<QWidget*>{r.uchop, r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny,
                                                          r.DPH, r.zaklad_DPH, r.castka, r.odebrat}) {
            w->hide();
            m_mrizka->removeWidget(w);
            w->deleteLater();
        }
    }
    while (m_radky.size() < polozky.size()) {
        const int i = static_cast<int>(m_radky.size());
        const int radek_mrizky = i + 1;
        const QString pripona = QString::number(i);
        Radek r;
        r.uchop = new QLabel(QStringLiteral("▲▼"), plocha);
        r.uchop->setToolTip(QStringLiteral("Posunout"));
        r.uchop->setCursor(Qt::SizeVerCursor);
        r.uchop->setObjectName(QStringLiteral("uchop_") + pripona);
        r.popis = new QPlainTextEdit(plocha);
        r.popis->setObjectName(QStringLiteral("popis_") + pripona);
        r.popis->setFixedHeight(kVyskaRadku);
        r.popis->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        r.popis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        r.popis->setTabChangesFocus(true);
        r.pocet = new QDoubleSpinBox(plocha);
        r.pocet->setObjectName(QStringLiteral("pocet_") + pripona);
        r.pocet->setLocale(QLocale(QLocale::Czech));
        r.pocet->setDecimals(2);
        r.pocet->setRange(0.01, 100000);
        r.pocet->setSingleStep(1);
        r.pocet->setGroupSeparatorShown(false);
        r.jednotka = new QLineEdit(plocha);
        r.jednotka->setObjectName(QStringLiteral("jednotka_") + pripona);
        r.jednotka->setMaximumWidth(70);
        r.cena = new QLineEdit(plocha);
        r.cena->setObjectName(QStringLiteral("jednotkova_cena_") + pripona);
        r.cena->setAlignment(Qt::AlignRight);
        r.cena->setMaximumWidth(110);
        r.typ_ceny = new QComboBox(plocha);
        r.typ_ceny->setObjectName(QStringLiteral("typ_ceny_") + pripona);
        r.DPH = new QComboBox(plocha);
        r.DPH->setObjectName(QStringLiteral("DPH_") + pripona);
        r.zaklad_DPH = new QLabel(plocha);
        r.zaklad_DPH->setObjectName(QStringLiteral("zaklad_DPH_") + pripona);
        r.zaklad_DPH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.zaklad_DPH->setMinimumWidth(80);
        r.castka = new QLabel(plocha);
        r.castka->setObjectName(QStringLiteral("cena_") + pripona);
        r.castka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.castka->setMinimumWidth(80);
        r.odebrat = new QPushButton(QStringLiteral("-"), plocha);
        r.odebrat->setObjectName(QStringLiteral("odebrat_") + pripona);
        r.odebrat->setToolTip(QStringLiteral("Odebrat"));
        r.odebrat->setFixedWidth(24);
        int sloupec = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{r.uchop, r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny,
                                                          r.DPH, r.zaklad_DPH, r.castka, r.odebrat}) {
            m_mrizka->addWidget(w, radek_mrizky, sloupec++);
            // Shown now rather than by the layout's deferred show, so the new row can take the focus at once.
            if (plocha->isVisible())
                w->show();
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny, r.DPH, r.uchop})
            w->installEventFilter(this);

        connect(r.popis, &QPlainTextEdit::textChanged, this, [this, i] {
            if (m_obnovovani)
                return;
            m_editor.Nastavit_polozku(i, Tpole_polozky::popis,
                                      m_radky[static_cast<std::size_t>(i)].popis->toPlainText());
            m_navrhy->hide();
            m_radek_navrhu = i;
            m_casovac_navrhu->start();
        });
        connect(r.pocet, &QDoubleSpinBox::valueChanged, this, [this, i](double v) {
            if (!m_obnovovani)
                m_editor.Nastavit_polozku(i, Tpole_polozky::pocet, ceska_cisla(v, 2));
        });
        connect(r.jednotka, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_polozku(i, Tpole_polozky::jednotka, t); });
        connect(r.cena, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_polozku(i, Tpole_polozky::jednotkova_cena, t); });
        connect(r.typ_ceny, &QComboBox::currentIndexChanged, this, [this, i](int t) {
            if (!m_obnovovani && t >= 0)
                m_editor.Nastavit_typ_ceny(i, static_cast<Ttyp_ceny>(t));
        });
        connect(r.DPH, &QComboBox::currentIndexChanged, this, [this, i](int t) {
            if (!m_obnovovani && t >= 0)
                m_editor.Nastavit_polozku(i, Tpole_polozky::DPH, m_radky[static_cast<std::size_t>(i)].DPH->itemText(t));
        });
        connect(r.odebrat, &QPushButton::clicked, this, [this, i] {
            m_editor.Odebrat_zobrazenou_polozku(i);
            Fokus(std::max(0, i - 1), Tpole_polozky::popis);
        });
        m_radky.push_back(r);
    }
    for (int i = 0; i < static_cast<int>(m_radky.size()); ++i)
        Obnovit_radek(i);
}

void TStranka_faktura::Obnovit_radek(int i) {
    if (i < 0 || i >= static_cast<int>(m_radky.size()) || i >= static_cast<int>(m_editor.stav().polozky.size()))
        return;
    const Tzobrazena_polozka& p = m_editor.stav().polozky[static_cast<std::size_t>(i)];
    Radek& r = m_radky[static_cast<std::size_t>(i)];
    m_obnovovani = true;
    if (r.popis->toPlainText() != p.popis)
        r.popis->setPlainText(p.popis);
    if (std::fabs(r.pocet->value() - static_cast<double>(p.pocet)) > 0.005 && !r.pocet->hasFocus())
        r.pocet->setValue(static_cast<double>(p.pocet));
    nastavit_text(r.jednotka, p.jednotka);
    nastavit_text(r.cena, p.jednotkova_cena);
    const int typu = m_editor.nabizet_jen_zaklad() ? 3 : 2;
    if (r.typ_ceny->count() != typu) {
        r.typ_ceny->clear();
        for (int t = 0; t < typu; ++t)
            r.typ_ceny->addItem(popisek_typu_ceny(static_cast<Ttyp_ceny>(t)));
    }
    r.typ_ceny->setCurrentIndex(static_cast<int>(p.typ_ceny));
    const QStringList sazby = m_editor.nabidka_sazeb();
    QStringList ma;
    for (int k = 0; k < r.DPH->count(); ++k)
        ma << r.DPH->itemText(k);
    if (ma != sazby) {
        r.DPH->clear();
        r.DPH->addItems(sazby);
    }
    r.DPH->setCurrentIndex(sazby.indexOf(p.DPH));
    r.zaklad_DPH->setText(p.zaklad_DPH);
    r.castka->setText(p.cena);

    const bool platce = m_editor.platce();
    for (QWidget* w : std::initializer_list<QWidget*>{r.typ_ceny, r.DPH, r.zaklad_DPH})
        w->setVisible(platce);
    for (QLabel* l : m_hlavicky_platce)
        l->setVisible(platce);
    const bool vstupy = p.typ_polozky != Ttyp_polozky::odpocet;
    for (QWidget* w : std::initializer_list<QWidget*>{r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny, r.DPH})
        w->setEnabled(vstupy);
    r.odebrat->setVisible(m_editor.zobrazit_uchop());
    r.odebrat->setEnabled(m_editor.lze_odebrat(i));
    r.uchop->setVisible(m_editor.zobrazit_uchop());
    m_obnovovani = false;
}

void TStranka_faktura::Obnovit_sazby() {
    const auto& sazby = m_editor.stav().sazby;
    while (m_sazby.size() > sazby.size()) {
        const Radek_sazby r = m_sazby.back();
        m_sazby.pop_back();
        for (QWidget* w : std::initializer_list<QWidget*>{r.sazba, r.zaklad, r.DPH, r.cena}) {
            w->hide();
            m_mrizka_sazeb->removeWidget(w);
            w->deleteLater();
        }
    }
    while (m_sazby.size() < sazby.size()) {
        const int i = static_cast<int>(m_sazby.size());
        Radek_sazby r;
        r.sazba = new QLabel(m_box_sazeb);
        r.zaklad = new QLineEdit(m_box_sazeb);
        r.zaklad->setObjectName(QStringLiteral("zaklad_sazby_") + QString::number(i));
        r.zaklad->setAlignment(Qt::AlignRight);
        r.DPH = new QLabel(m_box_sazeb);
        r.DPH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.cena = new QLineEdit(m_box_sazeb);
        r.cena->setObjectName(QStringLiteral("cena_sazby_") + QString::number(i));
        r.cena->setAlignment(Qt::AlignRight);
        m_mrizka_sazeb->addWidget(r.sazba, i + 1, 0);
        m_mrizka_sazeb->addWidget(r.zaklad, i + 1, 1);
        m_mrizka_sazeb->addWidget(r.DPH, i + 1, 2);
        m_mrizka_sazeb->addWidget(r.cena, i + 1, 3);
        for (QWidget* w : std::initializer_list<QWidget*>{r.sazba, r.zaklad, r.DPH, r.cena})
            if (m_box_sazeb->isVisible())
                w->show();
        r.zaklad->installEventFilter(this);
        r.cena->installEventFilter(this);
        connect(r.zaklad, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_zaklad_sazby(i, t); });
        connect(r.cena, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_editor.Nastavit_cenu_sazby(i, t); });
        m_sazby.push_back(r);
    }
    for (std::size_t i = 0; i < sazby.size(); ++i) {
        m_sazby[i].sazba->setText(sazby[i].DPH_sazba);
        nastavit_text(m_sazby[i].zaklad, sazby[i].zaklad);
        m_sazby[i].DPH->setText(sazby[i].DPH);
        nastavit_text(m_sazby[i].cena, sazby[i].cena);
    }
}

void TStranka_faktura::Obnovit_seznamy() {
    const Tstav_editoru& s = m_editor.stav();
    const auto naplnit = [](QListWidget* seznam, const Pfaktury& faktury, bool s_partnerem) {
        seznam->clear();
        for (const Pfaktura& f : faktury) {
            auto* polozka = new QListWidgetItem(s_partnerem ? Text_posledni_faktury(*f) : f->cislo, seznam);
            polozka->setData(Qt::UserRole, f->cislo);
            polozka->setToolTip(f->popis);
        }
    };
    naplnit(m_faktury_partnera, s.partner ? Posledni_faktury(m_kontext, s.smer, s.partner.get()) : Pfaktury{}, false);
    naplnit(m_posledni, Posledni_faktury(m_kontext, s.smer), true);
}

void TStranka_faktura::Otevrit_ze_seznamu(QListWidget* seznam) {
    QListWidgetItem* i = seznam->currentItem();
    if (!i)
        return;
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
    m_editor.Vymazat(smer, typ, true);
    m_partner->clear();
    m_nabidka->hide();
    Obnovit_seznamy();
    m_partner->setFocus();
}

// --- Partner search ------------------------------------------------------------------------------------------------

void TStranka_faktura::Hledani_partnera(const QString& text) {
    const Tnabidka_partneru n = m_editor.Hledat_partnery(text);
    m_nabidka_seznam->clear();
    for (const auto& p : n.partneri)
        m_nabidka_seznam->addItem(p->firma->nazev + QStringLiteral("  (IČ ") + p->firma->IC + u')');
    m_nabidka_seznam->setVisible(!n.partneri.empty());
    if (!n.partneri.empty())
        m_nabidka_seznam->setCurrentRow(0);
    m_pridat_zadanim->setVisible(static_cast<bool>(pridat_zadanim));
    m_pridat_z_ARESu->setVisible(m_ARES != nullptr);
    m_nabidka->setVisible(n.zobrazit);
}

void TStranka_faktura::nastavit_nacitani(Tnacitani_ARES* nacitani) {
    m_ARES = nacitani;
    if (!m_ARES)
        return;
    m_ARES->zobrazit_firmu = [this](const std::shared_ptr<Tfirma>& firma) { Zobrazit_firmu(firma); };
    connect(m_ARES, &Tnacitani_ARES::probihaZmeneno, this, [this](Tnacitani_ARES::Rezim r, bool probiha) {
        if (r == Tnacitani_ARES::Rezim::partner)
            Probiha_nacitani_z_ARESu(probiha);
    });
    connect(m_ARES, &Tnacitani_ARES::vymazatVstup, this, [this](Tnacitani_ARES::Rezim r) {
        if (r == Tnacitani_ARES::Rezim::partner) {
            m_partner->clear();
            m_nabidka->hide();
        }
    });
    connect(m_ARES, &Tnacitani_ARES::dokonceno, this, [this](Tnacitani_ARES::Rezim r) {
        if (r != Tnacitani_ARES::Rezim::partner)
            return;
        m_editor.Povoleni_ulozeni();
        Obnovit_hlavicku();
        // On to the next input: the first row's description once a partner is there.
        if (m_editor.stav().partner && !m_radky.empty() && m_radky.front().popis)
            m_radky.front().popis->setFocus();
        else
            m_partner->setFocus();
    });
}

void TStranka_faktura::Pridat_z_ARESu() {
    m_nabidka->hide();
    if (m_ARES)
        m_ARES->Nacist(Tnacitani_ARES::Rezim::partner, m_partner->text());
}

void TStranka_faktura::Probiha_nacitani_z_ARESu(bool probiha) {
    m_partner->setEnabled(!probiha && !m_editor.oprava());
    m_partner_udaje->setVisible(!probiha);
    m_nacitani_ARES->setVisible(probiha);
}

void TStranka_faktura::Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma) {
    m_partner->clear();
    m_nabidka->hide();
    m_editor.Zobrazit_firmu(firma);
    Obnovit_seznamy();
}

void TStranka_faktura::Zobrazit_pridaneho_partnera(const std::shared_ptr<Tpartner>& partner) {
    m_partner->clear();
    m_nabidka->hide();
    m_editor.Vybrat_partnera(partner);
    Obnovit_seznamy();
}

void TStranka_faktura::Zobrazit_upraveneho_partnera(const std::shared_ptr<Tpartner>& partner) {
    if (partner && partner == m_editor.stav().partner) {
        Obnovit_hlavicku();
        Obnovit_radky();
    }
}

void TStranka_faktura::Vybrat_z_nabidky(int i) {
    const Tnabidka_partneru n = m_editor.Hledat_partnery(m_partner->text());
    if (i < 0 || i >= static_cast<int>(n.partneri.size()))
        return;
    m_partner->clear();
    m_nabidka->hide();
    m_editor.Vybrat_partnera(n.partneri[static_cast<std::size_t>(i)]);
    Obnovit_seznamy();
}

// --- Keys ------------------------------------------------------------------------------------------------------

QWidget* TStranka_faktura::pole_widget(int radek, Tpole_polozky pole) const {
    if (radek < 0 || radek >= static_cast<int>(m_radky.size()))
        return nullptr;
    const Radek& r = m_radky[static_cast<std::size_t>(radek)];
    switch (pole) {
    case Tpole_polozky::popis:
        return r.popis;
    case Tpole_polozky::pocet:
        return r.pocet;
    case Tpole_polozky::jednotka:
        return r.jednotka;
    case Tpole_polozky::jednotkova_cena:
        return r.cena;
    case Tpole_polozky::typ_ceny:
        return r.typ_ceny;
    case Tpole_polozky::DPH:
        return r.DPH;
    }
    return nullptr;
}

bool TStranka_faktura::najit_pole(QObject* objekt, int& radek, Tpole_polozky& pole) const {
    for (int i = 0; i < static_cast<int>(m_radky.size()); ++i)
        for (int p = 0; p <= static_cast<int>(Tpole_polozky::DPH); ++p)
            if (pole_widget(i, static_cast<Tpole_polozky>(p)) == objekt) {
                radek = i;
                pole = static_cast<Tpole_polozky>(p);
                return true;
            }
    return false;
}

void TStranka_faktura::Fokus(int radek, Tpole_polozky pole) {
    if (QWidget* w = pole_widget(radek, pole)) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
            s->selectAll();
    }
}

bool TStranka_faktura::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == m_cislo) {
        if (udalost->type() == QEvent::FocusIn)
            m_editor.Vstup_do_cisla();
        else if (udalost->type() == QEvent::FocusOut)
            m_editor.Opustit_cislo();
        return false;
    }
    if (udalost->type() == QEvent::FocusOut) {
        int radek = 0;
        Tpole_polozky pole{};
        if (najit_pole(objekt, radek, pole) && pole == Tpole_polozky::popis) {
            m_casovac_navrhu->stop();
            m_navrhy->hide();
        }
        return false;
    }
    if (udalost->type() == QEvent::MouseButtonPress || udalost->type() == QEvent::MouseMove ||
        udalost->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < m_radky.size(); ++i)
            if (objekt == m_radky[i].uchop)
                return Tazeni(static_cast<int>(i), static_cast<QMouseEvent*>(udalost));
        return false;
    }
    if (udalost->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(udalost);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;

    if (objekt == m_partner) {
        if (!m_nabidka_seznam->isVisible() || m_nabidka_seznam->count() == 0 || !m_nabidka->isVisible()) {
            // Without the offer list Enter looks the text up in the register.
            if (enter && m_ARES && !m_partner->text().trimmed().isEmpty()) {
                Pridat_z_ARESu();
                return true;
            }
            return false;
        }
        int i = m_nabidka_seznam->currentRow();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Vybrat_z_nabidky(i);
            return true;
        case Qt::Key_Up:
            i = std::max(0, i - 1);
            break;
        case Qt::Key_Down:
            i = std::min(m_nabidka_seznam->count() - 1, i + 1);
            break;
        case Qt::Key_Home:
            i = 0;
            break;
        case Qt::Key_End:
            i = m_nabidka_seznam->count() - 1;
            break;
        default:
            return false;
        }
        m_nabidka_seznam->setCurrentRow(i);
        return true;
    }

    for (std::size_t i = 0; i < m_sazby.size(); ++i) {
        if (!enter || (objekt != m_sazby[i].zaklad && objekt != m_sazby[i].cena))
            continue;
        const int dalsi = Dalsi_radek_sazby(static_cast<int>(i), static_cast<int>(m_sazby.size()));
        if (dalsi >= 0)
            (objekt == m_sazby[i].zaklad ? m_sazby[static_cast<std::size_t>(dalsi)].zaklad
                                         : m_sazby[static_cast<std::size_t>(dalsi)].cena)
                ->setFocus();
        return true;
    }

    int radek = 0;
    Tpole_polozky pole{};
    if (!najit_pole(objekt, radek, pole))
        return false;

    if (pole == Tpole_polozky::popis && m_navrhy->isVisible() && m_navrhy->count() > 0) {
        int i = m_navrhy->currentRow();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (k->modifiers().testFlag(Qt::ShiftModifier))
                break;
            Prevzit_navrh();
            return true;
        case Qt::Key_Escape:
            m_navrhy->hide();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (k->modifiers() != Qt::NoModifier)
                break;
            i = k->key() == Qt::Key_Up     ? std::max(0, i - 1)
                : k->key() == Qt::Key_Down ? std::min(m_navrhy->count() - 1, i + 1)
                : k->key() == Qt::Key_Home ? 0
                                           : m_navrhy->count() - 1;
            m_navrhy->setCurrentRow(i);
            return true;
        default:
            break;
        }
    }

    // A combo box opens its list on Space; the row keys need Ctrl, so plain keys stay the widget's.
    const Takce_klavesy a = m_editor.Klavesa(radek, pole, k->key(), k->modifiers());
    switch (a.druh) {
    case Takce_klavesy::Druh::nic:
        return false;
    case Takce_klavesy::Druh::spolknout:
        return true;
    case Takce_klavesy::Druh::zalomit_radek:
        m_radky[static_cast<std::size_t>(radek)].popis->insertPlainText(QStringLiteral("\n"));
        return true;
    default:
        m_navrhy->hide();
        Fokus(a.radek, a.pole);
        return true;
    }
}

// Dragging "▲▼": the held row changes places with its neighbour whenever the mouse passes into that row.
bool TStranka_faktura::Tazeni(int radek, QMouseEvent* udalost) {
    if (udalost->type() == QEvent::MouseButtonPress && udalost->button() == Qt::LeftButton) {
        m_tazeny_radek = radek;
        return true;
    }
    if (udalost->type() == QEvent::MouseButtonRelease) {
        m_tazeny_radek = -1;
        return true;
    }
    if (m_tazeny_radek < 0 || !(udalost->buttons() & Qt::LeftButton))
        return false;
    QWidget* plocha = m_mrizka->parentWidget();
    const QPoint bod = m_radky[static_cast<std::size_t>(radek)].uchop->mapTo(plocha, udalost->position().toPoint());
    while (m_tazeny_radek > 0 &&
           bod.y() < m_radky[static_cast<std::size_t>(m_tazeny_radek - 1)].popis->geometry().bottom()) {
        m_editor.Prohodit_zobrazene_polozky(m_tazeny_radek, -1);
        --m_tazeny_radek;
    }
    while (m_tazeny_radek + 1 < static_cast<int>(m_radky.size()) &&
           bod.y() > m_radky[static_cast<std::size_t>(m_tazeny_radek + 1)].popis->geometry().top()) {
        m_editor.Prohodit_zobrazene_polozky(m_tazeny_radek, +1);
        ++m_tazeny_radek;
    }
    return true;
}

// --- Suggestions -----------------------------------------------------------------------------------------------

void TStranka_faktura::Ukazat_navrhy() {
    const int i = m_radek_navrhu;
    if (i < 0 || i >= static_cast<int>(m_radky.size()) || !m_radky[static_cast<std::size_t>(i)].popis->hasFocus())
        return;
    m_nalezene_navrhy = m_editor.Navrhy(i);
    m_navrhy->clear();
    if (m_nalezene_navrhy.empty())
        return;
    const bool platce = m_editor.platce();
    for (const Tpolozka& p : m_nalezene_navrhy) {
        QString text = p.popis.section(u'\n', 0, 0) + QStringLiteral("   ") + p.jednotka + QStringLiteral("   ") +
                       p.cena.naText(2);
        if (platce)
            text +=
                QStringLiteral("   ") + popisek_typu_ceny(p.typ_ceny) + QStringLiteral("   ") + p.DPH.naText(0) + u'%';
        m_navrhy->addItem(text);
    }
    m_navrhy->setCurrentRow(0);
    QWidget* popis = m_radky[static_cast<std::size_t>(i)].popis;
    const QPoint kde = popis->mapTo(this, QPoint(0, popis->height()));
    m_navrhy->setGeometry(kde.x(), kde.y(), std::max(popis->width(), 360),
                          19 * static_cast<int>(m_nalezene_navrhy.size()) + 4);
    m_navrhy->raise();
    m_navrhy->show();
}

void TStranka_faktura::Prevzit_navrh() {
    const int k = m_navrhy->currentRow();
    const int i = m_radek_navrhu;
    m_navrhy->hide();
    if (k < 0 || k >= static_cast<int>(m_nalezene_navrhy.size()))
        return;
    m_casovac_navrhu->stop();
    m_editor.Prevzit_navrh(i, m_nalezene_navrhy[static_cast<std::size_t>(k)]);
    m_casovac_navrhu->stop();
    Fokus(i, Tpole_polozky::pocet);
}

// --- Buttons ---------------------------------------------------------------------------------------------------

void TStranka_faktura::Otevrit_poznamku() {
    const Tstav_editoru& s = m_editor.stav();
    m_dialog_poznamky->Nastavit(s.poznamka_pred_polozkami, s.poznamka_na_konci);
    m_dialog_poznamky->exec();
    m_editor.Nastavit_poznamky(m_dialog_poznamky->pred_polozkami(), m_dialog_poznamky->na_konci());
}

void TStranka_faktura::Ulozit() {
    // A number typed just before the click gets its own check first.
    if (m_cislo->hasFocus() && !m_editor.Opustit_cislo())
        return;
    m_editor.Ulozit_fakturu();
    Obnovit_seznamy();
}

} // namespace kal
