/*
 * Builds the settings page from three groups of fields, and each user edit writes straight into
 * the context's global settings and emits zmeneno. nacist fills the fields from those settings
 * with m_nacitani set, so the handlers that check the flag neither write back nor report a change
 * while the fields are loading. The form of address and the application password go through
 * TAplikace instead of direct writes, and the password message label is fed by the application's
 * signal.
 */
#include "StrankaNastaveni.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/TiskovaSluzba.h"
#include "workflow/Aplikace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

namespace {
// Creates a field named for lookup by object name; masked fields show the password echo.
QLineEdit* pole(const char* nazev, QWidget* rodic, bool maskovane = false) {
    auto* p = new QLineEdit(rodic);
    p->setObjectName(QString::fromLatin1(nazev));
    if (maskovane)
        p->setEchoMode(QLineEdit::Password);
    return p;
}
} // namespace

TStranka_nastaveni::TStranka_nastaveni(Tkontext& kontext, TAplikace& aplikace, Uzivatel& uzivatel, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_aplikace(aplikace), m_uzivatel(uzivatel) {
    m_rozlozeni = new QVBoxLayout(this);
    // Fields as wide as the window would only be harder to read.
    for (QWidget* skupina : {skupina_zakladni(), skupina_SMTP(), skupina_hesla()}) {
        skupina->setMaximumWidth(820);
        m_rozlozeni->addWidget(skupina);
    }
    // The stretch keeps the groups at the top; groups added later through rozlozeni() come after
    // it.
    m_rozlozeni->addStretch();
    connect(&m_aplikace, &TAplikace::zpravaHeslaZmenena, m_zprava_hesla, &QLabel::setText);
    nacist();
}

QWidget* TStranka_nastaveni::skupina_zakladni() {
    auto* s = new QGroupBox(QStringLiteral("Základní údaje"), this);
    auto* f = new QFormLayout(s);
    auto& n = m_kontext.globalni;

    m_jmeno = pole("jmeno", s);
    f->addRow(QStringLiteral("Moje jméno:"), m_jmeno);
    // No m_nacitani guard is needed here: textEdited fires only on user edits, not on setText in
    // nacist.
    connect(m_jmeno, &QLineEdit::textEdited, this, [this, &n](const QString& t) {
        n.name = t;
        Q_EMIT zmeneno();
    });

    m_tykani = new QCheckBox(s);
    m_tykani->setObjectName(QStringLiteral("tykani"));
    f->addRow(QStringLiteral("Tykání:"), m_tykani);
    // toggled also fires on setChecked in nacist, so the guard keeps loading from calling
    // nastavit_tykani.
    connect(m_tykani, &QCheckBox::toggled, this, [this](bool b) {
        if (!m_nacitani)
            m_aplikace.nastavit_tykani(b);
    });

    m_tiskarna = new QComboBox(s);
    m_tiskarna->setObjectName(QStringLiteral("tiskarna"));
    m_tiskarna->addItems(Seznam_tiskaren());
    // With no printers found the combo is disabled and the stored printer is never changed from
    // here.
    m_tiskarna->setEnabled(m_tiskarna->count() > 0);
    f->addRow(QStringLiteral("Tiskárna:"), m_tiskarna);
    connect(m_tiskarna, &QComboBox::currentIndexChanged, this, [this, &n](int i) {
        if (m_nacitani)
            return;
        // While loading, a stored printer not in the list gives index -1 and the guard leaves the
        // setting as it is; a user change with index -1 would store an empty name.
        n.printer = i < 0 ? QString() : m_tiskarna->itemText(i);
        Q_EMIT zmeneno();
    });

    m_ukladat_PDF = new QCheckBox(QStringLiteral("Automaticky ukládat PDF do složky:"), s);
    m_ukladat_PDF->setObjectName(QStringLiteral("ukladat_PDF"));
    m_slozka_PDF = pole("slozka_PDF", s);
    // Read-only, so the path changes only through the folder chooser.
    m_slozka_PDF->setReadOnly(true);
    m_vybrat_slozku = new QPushButton(QStringLiteral("Vybrat…"), s);
    auto* radek = new QHBoxLayout;
    radek->addWidget(m_slozka_PDF);
    radek->addWidget(m_vybrat_slozku);
    f->addRow(m_ukladat_PDF, radek);
    connect(m_ukladat_PDF, &QCheckBox::toggled, this, [this, &n](bool b) {
        if (m_nacitani)
            return;
        n.automatically_save_PDF_to_the_selected_location = b;
        Q_EMIT zmeneno();
    });
    connect(m_vybrat_slozku, &QPushButton::clicked, this, [this, &n] {
        const QString slozka = m_uzivatel.vybrat_slozku(QStringLiteral("Složka pro PDF"), n.PDF_location);
        // An empty result from the chooser leaves the stored folder unchanged.
        if (slozka.isEmpty())
            return;
        n.PDF_location = slozka;
        m_slozka_PDF->setText(slozka);
        Q_EMIT zmeneno();
    });

    m_uvodni_obrazovka = new QComboBox(s);
    m_uvodni_obrazovka->setObjectName(QStringLiteral("uvodni_obrazovka"));
    // The setting stores the index: 0 for "Faktura", 1 for "Odchozí faktury"; nacist shows any
    // stored value other than 1 as 0.
    m_uvodni_obrazovka->addItems({QStringLiteral("Faktura"), QStringLiteral("Odchozí faktury")});
    f->addRow(QStringLiteral("Úvodní obrazovka:"), m_uvodni_obrazovka);
    connect(m_uvodni_obrazovka, &QComboBox::currentIndexChanged, this, [this, &n](int i) {
        if (m_nacitani || i < 0)
            return;
        n.the_opening_screen = i;
        Q_EMIT zmeneno();
    });
    return s;
}

QWidget* TStranka_nastaveni::skupina_SMTP() {
    auto* s = new QGroupBox(QStringLiteral("Nastavení odchozího poštovního serveru"), this);
    s->setObjectName(QStringLiteral("skupina_SMTP"));
    auto* f = new QFormLayout(s);
    auto& n = m_kontext.globalni;
    m_smtp_server = pole("smtp_server", s);
    m_smtp_server->setPlaceholderText(QStringLiteral("smtp.example.cz, smtp.example.cz:587"));
    m_smtp_login = pole("smtp_login", s);
    m_smtp_heslo_pouzito = new QCheckBox(QStringLiteral("Heslo:"), s);
    m_smtp_heslo_pouzito->setObjectName(QStringLiteral("smtp_heslo_pouzito"));
    m_smtp_heslo = pole("smtp_heslo", s, true);
    m_smtp_poznamka = new QLabel(QStringLiteral("V případě nezadání se bude ptát."), s);
    m_smtp_poznamka->setObjectName(QStringLiteral("smtp_poznamka"));
    auto* radek_hesla = new QHBoxLayout;
    radek_hesla->addWidget(m_smtp_heslo);
    radek_hesla->addWidget(m_smtp_poznamka);
    m_smtp_kopie = pole("smtp_kopie", s);
    m_smtp_CA = pole("smtp_CA", s);
    m_smtp_CA->setPlaceholderText(QStringLiteral("jen pro vlastní server firmy; jinak stačí certifikáty systému"));
    auto* vybrat_CA = new QPushButton(QStringLiteral("Vybrat…"), s);
    vybrat_CA->setObjectName(QStringLiteral("vybrat_CA"));
    auto* radek_CA = new QHBoxLayout;
    radek_CA->addWidget(m_smtp_CA);
    radek_CA->addWidget(vybrat_CA);
    f->addRow(QStringLiteral("Adresa:"), m_smtp_server);
    f->addRow(QStringLiteral("Uživatel:"), m_smtp_login);
    f->addRow(m_smtp_heslo_pouzito, radek_hesla);
    f->addRow(QStringLiteral("Poslat kopii na:"), m_smtp_kopie);
    f->addRow(QStringLiteral("Certifikační autorita:"), radek_CA);
    // Binds a field to a settings string by reference; the strings belong to m_kontext.globalni,
    // which must outlive the page.
    const auto pole_smtp = [this](QLineEdit* p, QString& hodnota) {
        connect(p, &QLineEdit::textEdited, this, [this, &hodnota](const QString& t) {
            hodnota = t;
            Q_EMIT zmeneno();
        });
    };
    pole_smtp(m_smtp_server, n.smtp_address);
    pole_smtp(m_smtp_login, n.smtp_login);
    pole_smtp(m_smtp_heslo, n.smtp_password);
    pole_smtp(m_smtp_kopie, n.smtp_send_copy_to);
    pole_smtp(m_smtp_CA, n.smtp_CA_file);
    connect(m_smtp_heslo_pouzito, &QCheckBox::toggled, this, [this, &n](bool b) {
        // These two run before the guard, so the field's state also follows the box while loading.
        m_smtp_heslo->setEnabled(b);
        m_smtp_poznamka->setVisible(b);
        if (m_nacitani)
            return;
        n.smtp_password_is_used = b;
        // Unchecking also erases the stored SMTP password, not just the field.
        if (!b) {
            m_smtp_heslo->clear();
            n.smtp_password.clear();
        }
        Q_EMIT zmeneno();
    });
    connect(vybrat_CA, &QPushButton::clicked, this, [this, &n] {
        const QString soubor =
            m_uzivatel.vybrat_soubor(QStringLiteral("Certifikační autorita poštovního serveru"),
                                     QStringLiteral("Certifikáty (*.pem *.crt);;Všechny soubory (*)"));
        // A cancelled choice leaves the stored file unchanged.
        if (soubor.isEmpty())
            return;
        n.smtp_CA_file = soubor;
        m_smtp_CA->setText(soubor);
        Q_EMIT zmeneno();
    });
    return s;
}

QWidget* TStranka_nastaveni::skupina_hesla() {
    auto* s = new QGroupBox(QStringLiteral("Heslo k aplikaci"), this);
    auto* f = new QFormLayout(s);
    m_zaheslovat = new QCheckBox(s);
    m_zaheslovat->setObjectName(QStringLiteral("zaheslovat"));
    m_heslo = pole("heslo", s, true);
    m_heslo_znovu = pole("heslo_znovu", s, true);
    m_zprava_hesla = new QLabel(s);
    m_zprava_hesla->setObjectName(QStringLiteral("zprava_hesla"));
    f->addRow(QStringLiteral("Zaheslovat přístup k aplikaci:"), m_zaheslovat);
    f->addRow(QStringLiteral("Heslo:"), m_heslo);
    f->addRow(QStringLiteral("Heslo znovu:"), m_heslo_znovu);
    f->addRow(QString(), m_zprava_hesla);
    connect(m_zaheslovat, &QCheckBox::toggled, this, [this](bool b) {
        m_heslo->setEnabled(b);
        m_heslo_znovu->setEnabled(b);
        if (m_nacitani)
            return;
        // Turning protection off clears both fields; the application decides what happens to the
        // stored password.
        if (!b) {
            m_heslo->clear();
            m_heslo_znovu->clear();
        }
        m_aplikace.nastavit_zaheslovani(b);
        Q_EMIT zmeneno();
    });
    // Each keystroke in either field sends both texts to the application, which answers through
    // zpravaHeslaZmenena into the message label.
    connect(m_heslo, &QLineEdit::textEdited, this, &TStranka_nastaveni::heslo_zmeneno);
    connect(m_heslo_znovu, &QLineEdit::textEdited, this, &TStranka_nastaveni::heslo_zmeneno);
    return s;
}

void TStranka_nastaveni::heslo_zmeneno() {
    m_aplikace.zmenit_heslo(m_heslo->text(), m_heslo_znovu->text());
    Q_EMIT zmeneno();
}

void TStranka_nastaveni::nacist() {
    m_nacitani = true;
    const auto& n = m_kontext.globalni;
    m_jmeno->setText(n.name);
    m_tykani->setChecked(n.tykani);
    // findText gives -1 for a printer not in the list, which leaves no item selected.
    m_tiskarna->setCurrentIndex(m_tiskarna->findText(n.printer, Qt::MatchExactly));
    m_ukladat_PDF->setChecked(n.automatically_save_PDF_to_the_selected_location);
    m_slozka_PDF->setText(n.PDF_location);
    m_uvodni_obrazovka->setCurrentIndex(n.the_opening_screen == 1 ? 1 : 0);
    m_smtp_server->setText(n.smtp_address);
    m_smtp_login->setText(n.smtp_login);
    // setChecked emits toggled only when the state changes, so the field's enabled state and the
    // note's visibility are also set directly below.
    m_smtp_heslo_pouzito->setChecked(n.smtp_password_is_used);
    m_smtp_heslo->setEnabled(n.smtp_password_is_used);
    m_smtp_poznamka->setVisible(n.smtp_password_is_used);
    m_smtp_heslo->setText(n.smtp_password);
    m_smtp_kopie->setText(n.smtp_send_copy_to);
    m_smtp_CA->setText(n.smtp_CA_file);
    m_zaheslovat->setChecked(m_aplikace.zaheslovano());
    m_heslo->setEnabled(m_aplikace.zaheslovano());
    m_heslo_znovu->setEnabled(m_aplikace.zaheslovano());
    m_zprava_hesla->setText(m_aplikace.zprava_hesla());
    // Cleared last, so every signal fired during loading sees the flag set.
    m_nacitani = false;
}

} // namespace kal
