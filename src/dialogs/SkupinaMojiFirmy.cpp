/*
 * Builds the "my company" settings page as a view over Tnastaveni_moji_firmy. Edits in the widgets
 * call its setters, and its signals obnovit, ucty_zmeneny, ukazka_zmenena and obrazek_zmenen make
 * the page reload all or part of itself. nacist copies every value into the widgets with
 * m_nacitani set, and the handlers of signals that also fire on programmatic changes check that
 * flag, so the copy is not sent back as an edit. Companies are entered through the shared company
 * and account dialogs, and ARES lookups go through an optional Tnacitani_ARES given later by
 * nastavit_nacitani.
 */
#include "SkupinaMojiFirmy.h"

#include "DialogFirmy.h"
#include "DialogUctu.h"
#include "Popisek.h"

#include "model/Kontext.h"
#include "workflow/NacitaniARES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kal {

using Prepinac = Tnastaveni_moji_firmy::Prepinac;
using Text = Tnastaveni_moji_firmy::Text;

namespace {
// The order of this table is the order of the numbering rows; each enum value indexes m_formaty
// and m_ukazky.
constexpr Tpopisek<Ttyp_dokladu> kFormaty[] = {
    {Ttyp_dokladu::bezna, u"Formát čísla běžné faktury:"},
    {Ttyp_dokladu::proforma, u"Formát čísla proforma faktury:"},
    {Ttyp_dokladu::zalohova, u"Formát čísla zálohové faktury:"},
    {Ttyp_dokladu::opravny_doklad, u"Formát čísla opravné faktury:"},
    {Ttyp_dokladu::storno, u"Formát čísla storno faktury:"},
    {Ttyp_dokladu::prijmovy_pokladni, u"Formát čísla příjmového pokladního dokladu:"},
    {Ttyp_dokladu::vydajovy_pokladni, u"Formát čísla výdajového pokladního dokladu:"},
};

// Row i's check box is stored at m_prepinace[i], so this order is also the storage order that
// nacist reads back.
constexpr Tpopisek<Prepinac> kPrepinace[] = {
    {Prepinac::cislo_objednavky, u"Umožnit zadat číslo objednávky:"},
    {Prepinac::konstantni_symbol, u"Umožnit zadat konstantní symbol:"},
    {Prepinac::vzdy_zobrazovat_mnozstvi, u"Vždy zobrazovat množství:"},
    {Prepinac::zobrazit_QR_kod, u"Zobrazit QR kód pro platbu:"},
    {Prepinac::zobrazit_jmeno_vystavitele, u"Zobrazit jméno vystavitele:"},
    {Prepinac::zobrazit_ceny_na_dodacim_listu, u"Zobrazit ceny na dodacím listu:"},
};

// The captions are UTF-16 literals, so the Czech text needs no other conversion.
QString text(const char16_t* t) {
    return QString::fromUtf16(t);
}
} // namespace

TSkupina_moji_firmy::TSkupina_moji_firmy(Tkontext& kontext, Uzivatel& uzivatel, TDialog_firmy& dialog_firmy,
                                         TDialog_uctu& dialog_uctu, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_nastaveni(kontext, uzivatel), m_dialog_firmy(dialog_firmy),
      m_dialog_uctu(dialog_uctu) {
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(skupina_firmy());
    // Every group except the company row is placed in this container, so nacist can disable them
    // all at once when no company is open.
    m_obsah_firmy = new QWidget(this);
    // Formats and payments share the first grid row, documents and rounding the second, and the
    // images span both columns of the third.
    auto* obsah = new QGridLayout(m_obsah_firmy);
    obsah->setContentsMargins(0, 0, 0, 0);
    obsah->addWidget(skupina_formatu(), 0, 0);
    obsah->addWidget(skupina_plateb(), 0, 1);
    obsah->addWidget(skupina_dokladu(), 1, 0);
    obsah->addWidget(skupina_zaokrouhleni(), 1, 1);
    obsah->addWidget(skupina_obrazku(), 2, 0, 1, 2);
    rozlozeni->addWidget(m_obsah_firmy);

    connect(&m_nastaveni, &Tnastaveni_moji_firmy::obnovit, this, &TSkupina_moji_firmy::nacist);
    connect(&m_nastaveni, &Tnastaveni_moji_firmy::ucty_zmeneny, this, &TSkupina_moji_firmy::nacist_ucty);
    // Only the preview of the one changed document type is rewritten, not the whole page.
    connect(&m_nastaveni, &Tnastaveni_moji_firmy::ukazka_zmenena, this,
            [this](Ttyp_dokladu typ) { ukazka(typ)->setText(m_nastaveni.Ukazka_cisla(typ)); });
    // An account added through the shared account dialog reloads the account list on this page.
    connect(&m_dialog_uctu.editor(), &Teditor_uctu::pridan_vlastni_ucet, this, &TSkupina_moji_firmy::nacist_ucty);
    connect(&m_nastaveni, &Tnastaveni_moji_firmy::obrazek_zmenen, this, &TSkupina_moji_firmy::nacist_obrazek);
    // The first fill; until nastavit_nacitani is called there is no lookup object, so the load
    // buttons stay hidden.
    nacist();
}

QWidget* TSkupina_moji_firmy::skupina_firmy() {
    auto* skupina = new QGroupBox(QStringLiteral("Moje firma"), this);
    auto* formular = new QFormLayout(skupina);
    m_moje_firma = new QLineEdit(skupina);
    m_moje_firma->setPlaceholderText(QStringLiteral("IČ nebo název"));
    m_moje_firma->setObjectName(QStringLiteral("moje_firma"));
    m_nacist = new QPushButton(QStringLiteral("Načíst"), skupina);
    m_nacist->setObjectName(QStringLiteral("nacist"));
    m_nacist_dalsi = new QPushButton(QStringLiteral("Načíst jako další..."), skupina);
    m_nacist_dalsi->setObjectName(QStringLiteral("nacist_dalsi"));
    m_zadat_firmu = new QPushButton(QStringLiteral("Zadat ručně..."), skupina);
    m_upravit_firmu = new QPushButton(QStringLiteral("Upravit údaje"), skupina);
    auto* radek = new QHBoxLayout;
    radek->addWidget(m_moje_firma, 1);
    radek->addWidget(m_nacist);
    radek->addWidget(m_nacist_dalsi);
    radek->addWidget(m_zadat_firmu);
    radek->addWidget(m_upravit_firmu);
    formular->addRow(QStringLiteral("Moje firma:"), radek);
    m_nazev_firmy = new QLabel(skupina);
    QFont tucne = m_nazev_firmy->font();
    tucne.setBold(true);
    m_nazev_firmy->setFont(tucne);
    m_adresa_firmy = new QLabel(skupina);
    // Hidden until a lookup for this page is running; obnovit_nacitani swaps it with the name and
    // address.
    m_nacitani_ARES = new QLabel(QStringLiteral("Probíhá načítání dat z ARESu..."), skupina);
    m_nacitani_ARES->setObjectName(QStringLiteral("nacitani_ARES"));
    m_nacitani_ARES->hide();
    formular->addRow(QString(), m_nazev_firmy);
    formular->addRow(QString(), m_adresa_firmy);
    formular->addRow(QString(), m_nacitani_ARES);
    m_registrace = textove_pole(skupina, Text::udaj_o_registraci);
    formular->addRow(QStringLiteral("Údaj o registraci:"), m_registrace);

    connect(m_zadat_firmu, &QPushButton::clicked, this, &TSkupina_moji_firmy::zadat_moji_firmu);
    connect(m_nacist, &QPushButton::clicked, this, &TSkupina_moji_firmy::nacist_z_ARESu);
    connect(m_nacist_dalsi, &QPushButton::clicked, this, &TSkupina_moji_firmy::nacist_z_ARESu);
    // textChanged also fires when the field is cleared from code (vymazatVstup), so the load
    // buttons follow that too.
    connect(m_moje_firma, &QLineEdit::textChanged, this, &TSkupina_moji_firmy::obnovit_nacitani);
    // Enter looks the text up as the visible button would; without the register it opens the editor.
    connect(m_moje_firma, &QLineEdit::returnPressed, this, [this] {
        if (!m_ARES)
            zadat_moji_firmu();
        else if (m_nacist->isEnabled())
            nacist_z_ARESu();
    });
    connect(m_upravit_firmu, &QPushButton::clicked, this, &TSkupina_moji_firmy::upravit_moji_firmu);
    return skupina;
}

QWidget* TSkupina_moji_firmy::skupina_formatu() {
    auto* skupina = new QGroupBox(QStringLiteral("Číslování dokladů"), this);
    auto* formular = new QFormLayout(skupina);
    // Each document type gets an edit row and a selectable preview row below it; the type is
    // copied into t for the lambda.
    for (const auto& [typ, popisek] : kFormaty) {
        auto* pole = new QLineEdit(skupina);
        auto* ukazka = new QLabel(skupina);
        ukazka->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_formaty[static_cast<std::size_t>(typ)] = pole;
        m_ukazky[static_cast<std::size_t>(typ)] = ukazka;
        formular->addRow(text(popisek), pole);
        formular->addRow(QString(), ukazka);
        const Ttyp_dokladu t = typ;
        // textEdited does not fire for setText in nacist, so this handler needs no m_nacitani
        // check.
        connect(pole, &QLineEdit::textEdited, this,
                [this, t](const QString& f) { m_nastaveni.nastavit_format_cisla(t, f); });
    }
    return skupina;
}

QWidget* TSkupina_moji_firmy::skupina_plateb() {
    auto* skupina = new QGroupBox(QStringLiteral("Platby"), this);
    auto* formular = new QFormLayout(skupina);
    m_doba_splatnosti = new QSpinBox(skupina);
    // The spin box range comes from the settings constants, so the user cannot pick a term the
    // settings would reject.
    m_doba_splatnosti->setRange(Tnastaveni_moji_firmy::kMinDobaSplatnosti, Tnastaveni_moji_firmy::kMaxDobaSplatnosti);
    m_doba_splatnosti->setSuffix(QStringLiteral(" dní"));
    formular->addRow(QStringLiteral("Doba splatnosti:"), m_doba_splatnosti);
    m_forma_uhrady = new QComboBox(skupina);
    m_forma_uhrady->addItems({QStringLiteral("Převod"), QStringLiteral("Hotovost")});
    formular->addRow(QStringLiteral("Forma úhrady:"), m_forma_uhrady);

    m_ucty = new QComboBox(skupina);
    m_pridat_ucet = new QPushButton(QStringLiteral("Přidat..."), skupina);
    m_smazat_ucet = new QPushButton(QStringLiteral("Smazat"), skupina);
    auto* radek = new QHBoxLayout;
    radek->addWidget(m_ucty, 1);
    radek->addWidget(m_pridat_ucet);
    radek->addWidget(m_smazat_ucet);
    formular->addRow(QStringLiteral("Bankovní účet:"), radek);

    m_email = new QLineEdit(skupina);
    m_email->setMaxLength(Tnastaveni_moji_firmy::kMaxDelkaKontaktu);
    m_telefon = new QLineEdit(skupina);
    m_telefon->setMaxLength(Tnastaveni_moji_firmy::kMaxDelkaKontaktu);
    formular->addRow(QStringLiteral("Email:"), m_email);
    formular->addRow(QStringLiteral("Telefon:"), m_telefon);

    // valueChanged also fires for setValue in nacist, which the flag filters out.
    connect(m_doba_splatnosti, &QSpinBox::valueChanged, this, [this](int dni) {
        if (!m_nacitani)
            m_nastaveni.nastavit_dobu_splatnosti(dni);
    });
    connect(m_forma_uhrady, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_nacitani)
            m_nastaveni.nastavit_formu_uhrady(i);
    });
    // Filling and selecting the list in nacist_ucty fire currentIndexChanged; the flag keeps those
    // from changing the default account.
    connect(m_ucty, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_nacitani)
            m_nastaveni.vybrat_vychozi_ucet(i);
    });
    connect(m_pridat_ucet, &QPushButton::clicked, this, &TSkupina_moji_firmy::pridat_ucet);
    connect(m_smazat_ucet, &QPushButton::clicked, &m_nastaveni, &Tnastaveni_moji_firmy::Smazat_vybrany_ucet);
    connect(m_email, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_nastaveni.nastavit_text(Text::email, t); });
    connect(m_telefon, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_nastaveni.nastavit_text(Text::telefon, t); });
    return skupina;
}

QWidget* TSkupina_moji_firmy::skupina_dokladu() {
    auto* skupina = new QGroupBox(QStringLiteral("Doklady"), this);
    auto* formular = new QFormLayout(skupina);
    for (std::size_t i = 0; i < std::size(kPrepinace); ++i) {
        auto* box = new QCheckBox(skupina);
        m_prepinace[i] = box;
        formular->addRow(text(kPrepinace[i].text), box);
        const Prepinac p = kPrepinace[i].hodnota;
        connect(box, &QCheckBox::toggled, this, [this, p](bool zapnuto) {
            if (!m_nacitani)
                m_nastaveni.nastavit_prepinac(p, zapnuto);
        });
    }
    m_poznamka = textove_pole(skupina, Text::poznamka_na_vyuctovaci_fakture_k_proforme);
    formular->addRow(QStringLiteral("Poznámka na vyúčtovací faktuře k proformě:"), m_poznamka);
    return skupina;
}

QPlainTextEdit* TSkupina_moji_firmy::textove_pole(QWidget* rodic, Text text) {
    auto* pole = new QPlainTextEdit(rodic);
    // The box is at most three lines plus 12 pixels for frame and margins; a line spacing of 16
    // gives 60.
    pole->setMaximumHeight(pole->fontMetrics().lineSpacing() * 3 + 12);
    // textChanged also fires for setPlainText in nacist, hence the flag.
    connect(pole, &QPlainTextEdit::textChanged, this, [this, pole, text] {
        if (!m_nacitani)
            m_nastaveni.nastavit_text(text, pole->toPlainText());
    });
    return pole;
}

QWidget* TSkupina_moji_firmy::skupina_zaokrouhleni() {
    auto* skupina = new QGroupBox(QStringLiteral("Zaokrouhlení"), this);
    auto* rozlozeni = new QVBoxLayout(skupina);
    // It starts with 0 rows and 2 columns; nacist_zaokrouhleni adds one row per currency.
    m_zaokrouhleni = new QTableWidget(0, 2, skupina);
    m_zaokrouhleni->setHorizontalHeaderLabels({QStringLiteral("Měna"), QStringLiteral("Zaokrouhlení")});
    m_zaokrouhleni->verticalHeader()->hide();
    m_zaokrouhleni->horizontalHeader()->setStretchLastSection(true);
    m_zaokrouhleni->setSelectionMode(QAbstractItemView::NoSelection);
    rozlozeni->addWidget(m_zaokrouhleni);
    return skupina;
}

QWidget* TSkupina_moji_firmy::skupina_obrazku() {
    using O = Tnastaveni_moji_firmy::Obrazek;
    auto* skupina = new QGroupBox(QStringLiteral("Logo a podpis"), this);
    auto* mrizka = new QGridLayout(skupina);
    // The logo goes in column 0 and the signature in column 1, each with rows for caption,
    // preview, path and buttons.
    for (O o : {O::logo, O::podpis}) {
        auto& obr = m_obrazky[static_cast<std::size_t>(o)];
        const int sloupec = o == O::logo ? 0 : 1;
        mrizka->addWidget(new QLabel(o == O::logo ? QStringLiteral("Logo:") : QStringLiteral("Podpis:"), skupina), 0,
                          sloupec);
        obr.nahled = new QLabel(skupina);
        obr.nahled->setFixedSize(200, 80);
        obr.nahled->setAlignment(Qt::AlignCenter);
        obr.cesta = new QLabel(skupina);
        obr.cesta->setWordWrap(true);
        obr.vybrat = new QPushButton(QStringLiteral("Vybrat..."), skupina);
        obr.odebrat = new QPushButton(QStringLiteral("Odebrat"), skupina);
        auto* tlacitka = new QHBoxLayout;
        tlacitka->addWidget(obr.vybrat);
        tlacitka->addWidget(obr.odebrat);
        tlacitka->addStretch();
        mrizka->addWidget(obr.nahled, 1, sloupec);
        mrizka->addWidget(obr.cesta, 2, sloupec);
        mrizka->addLayout(tlacitka, 3, sloupec);
        connect(obr.vybrat, &QPushButton::clicked, this, [this, o] { m_nastaveni.Vybrat_obrazek(o); });
        connect(obr.odebrat, &QPushButton::clicked, this, [this, o] { m_nastaveni.Odebrat_obrazek(o); });
    }
    return skupina;
}

void TSkupina_moji_firmy::nacist_obrazek(Tnastaveni_moji_firmy::Obrazek o) {
    auto& obr = m_obrazky[static_cast<std::size_t>(o)];
    const QString soubor = m_nastaveni.obrazek(o);
    QPixmap obrazek;
    // An empty path leaves a null pixmap, and so does a file that fails to load; either way the
    // preview is cleared.
    if (!soubor.isEmpty())
        obrazek.load(soubor);
    if (obrazek.isNull())
        obr.nahled->clear();
    else
        obr.nahled->setPixmap(obrazek.scaled(obr.nahled->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    obr.cesta->setText(m_nastaveni.puvodni_cesta(o));
    // Visibility follows the stored path, not the load result, so an unreadable file shows an
    // empty preview together with Odebrat.
    obr.nahled->setVisible(!soubor.isEmpty());
    obr.odebrat->setVisible(!soubor.isEmpty());
}

void TSkupina_moji_firmy::nacist_ucty() {
    // The flag is saved and restored because this runs both inside nacist, with the flag already
    // set, and alone from ucty_zmeneny; clearing it here would let the rest of nacist send its
    // values back as edits.
    const bool nacitani = m_nacitani;
    m_nacitani = true;
    m_ucty->clear();
    m_ucty->addItems(m_nastaveni.ucty());
    m_ucty->setCurrentIndex(m_nastaveni.vychozi_ucet());
    // With no accounts the list is disabled and Smazat hidden, so there is nothing to delete.
    m_ucty->setEnabled(m_ucty->count() > 0);
    m_smazat_ucet->setVisible(m_ucty->count() > 0);
    m_nacitani = nacitani;
}

void TSkupina_moji_firmy::nacist_zaokrouhleni() {
    // All rows are rebuilt on each reload, and setCellWidget replaces the previous spin box in
    // each row.
    m_zaokrouhleni->setRowCount(m_nastaveni.pocet_men());
    for (int r = 0; r < m_nastaveni.pocet_men(); ++r) {
        auto* kod = new QTableWidgetItem(m_nastaveni.kod_meny(r));
        kod->setFlags(Qt::ItemIsEnabled);
        m_zaokrouhleni->setItem(r, 0, kod);
        auto* jednotka = new QDoubleSpinBox(m_zaokrouhleni);
        jednotka->setRange(0.01, 1000);
        jednotka->setSingleStep(0.1);
        jednotka->setDecimals(2);
        // The stored value is an integer in units of 1/Money::Scale; a raw value equal to Scale
        // shows as 1.00.
        jednotka->setValue(static_cast<double>(m_nastaveni.zaokrouhleni(r).raw()) / Money::Scale);
        // r is captured by value, so each spin box sets the rounding of its own currency row.
        connect(jednotka, &QDoubleSpinBox::valueChanged, this, [this, r](double hodnota) {
            if (!m_nacitani)
                m_nastaveni.nastavit_zaokrouhleni(
                    r, Money::zTextu(QString::number(hodnota, 'f', 2), u'.').value_or(Money()));
        });
        m_zaokrouhleni->setCellWidget(r, 1, jednotka);
    }
}

void TSkupina_moji_firmy::nacist() {
    // Every control below is written with the flag on, and it is cleared only at the end.
    m_nacitani = true;
    // Without an open company the whole content area and the registration text are disabled, and
    // Upravit údaje is hidden.
    const bool otevrena = m_nastaveni.je_otevrena_firma();
    m_obsah_firmy->setEnabled(otevrena);
    m_registrace->setEnabled(otevrena);
    m_upravit_firmu->setVisible(otevrena);
    obnovit_nacitani();
    m_nazev_firmy->setText(m_nastaveni.nazev_firmy());
    // The address lines are shown one below another.
    m_adresa_firmy->setText(m_nastaveni.adresa_firmy().join(u'\n'));
    m_registrace->setPlainText(m_nastaveni.text(Text::udaj_o_registraci));
    for (const auto& [typ, popisek] : kFormaty) {
        format(typ)->setText(m_nastaveni.format_cisla(typ));
        ukazka(typ)->setText(m_nastaveni.Ukazka_cisla(typ));
    }
    m_doba_splatnosti->setValue(m_nastaveni.doba_splatnosti());
    m_forma_uhrady->setCurrentIndex(m_nastaveni.forma_uhrady());
    for (std::size_t i = 0; i < std::size(kPrepinace); ++i)
        m_prepinace[i]->setChecked(m_nastaveni.prepinac(kPrepinace[i].hodnota));
    m_email->setText(m_nastaveni.text(Text::email));
    m_telefon->setText(m_nastaveni.text(Text::telefon));
    m_poznamka->setPlainText(m_nastaveni.text(Text::poznamka_na_vyuctovaci_fakture_k_proforme));
    nacist_ucty();
    nacist_zaokrouhleni();
    nacist_obrazek(Tnastaveni_moji_firmy::Obrazek::logo);
    nacist_obrazek(Tnastaveni_moji_firmy::Obrazek::podpis);
    m_nacitani = false;
}

void TSkupina_moji_firmy::zadat_moji_firmu() {
    // The typed text goes to the dialog as its starting text; the field is cleared only when the
    // dialog reports success, and the page is reloaded either way.
    if (m_dialog_firmy.Aktivovat(std::nullopt, false, m_moje_firma->text()))
        m_moje_firma->clear();
    nacist();
}

void TSkupina_moji_firmy::nastavit_nacitani(Tnacitani_ARES* nacitani) {
    m_ARES = nacitani;
    if (m_ARES) {
        // Both signals are shared with other lookup modes; only moje_firma concerns this page.
        connect(m_ARES, &Tnacitani_ARES::probihaZmeneno, this, [this](Tnacitani_ARES::Rezim r) {
            if (r == Tnacitani_ARES::Rezim::moje_firma)
                obnovit_nacitani();
        });
        connect(m_ARES, &Tnacitani_ARES::vymazatVstup, this, [this](Tnacitani_ARES::Rezim r) {
            if (r == Tnacitani_ARES::Rezim::moje_firma)
                m_moje_firma->clear();
        });
    }
    // The refresh runs even for nullptr, which hides both load buttons.
    obnovit_nacitani();
}

void TSkupina_moji_firmy::nacist_z_ARESu() {
    // The check runs here too because both Enter and the two buttons call this method.
    if (m_ARES && m_ARES->Nacist_povoleno(m_moje_firma->text()))
        m_ARES->Nacist(Tnacitani_ARES::Rezim::moje_firma, m_moje_firma->text());
}

void TSkupina_moji_firmy::obnovit_nacitani() {
    const bool otevrena = m_nastaveni.je_otevrena_firma();
    const bool probiha = m_ARES && m_ARES->probiha(Tnacitani_ARES::Rezim::moje_firma);
    // Loading is allowed only with a lookup object, no lookup of this page already running, and a
    // text the lookup accepts.
    const bool povoleno = m_ARES && !probiha && m_ARES->Nacist_povoleno(m_moje_firma->text());
    // The first company is loaded with "Načíst"; once one is open, the next with "Načíst jako další...".
    m_nacist->setVisible(m_ARES && !otevrena);
    m_nacist_dalsi->setVisible(m_ARES && otevrena);
    m_nacist->setEnabled(povoleno);
    m_nacist_dalsi->setEnabled(povoleno);
    // During a lookup the name and address are replaced by the "Probíhá načítání" label.
    m_nazev_firmy->setVisible(!probiha);
    m_adresa_firmy->setVisible(!probiha);
    m_nacitani_ARES->setVisible(probiha);
}

void TSkupina_moji_firmy::upravit_moji_firmu() {
    // Nothing happens without an open company; the button is hidden in that case as well.
    if (!m_nastaveni.je_otevrena_firma())
        return;
    m_dialog_firmy.Aktivovat_uprava_moji_firmy();
    nacist();
}

void TSkupina_moji_firmy::pridat_ucet() {
    // Adding an account needs an open company; a stored account reloads the list through
    // pridan_vlastni_ucet.
    if (m_nastaveni.je_otevrena_firma())
        m_dialog_uctu.Aktivovat_vlastni();
}

} // namespace kal
