/*
 * Builds the main window and routes its events. The constructor loads TAplikace, builds the
 * company selector, the five tabs and the bottom panel, and registers numbered handlers on
 * TCasovace. The first showEvent disables the window, opens the default company and starts timers
 * 4, 6 and 7; timer 7's handler, prvni_necinnost, enables the window again. Keys get one QShortcut
 * per distinct key text, and klavesa either switches pages for plain F1–F5 or runs the (current
 * page, key text) action from m_klavesy. Each std::function hook is checked before it is called,
 * so an unset hook is skipped.
 */
#include "HlavniOkno.h"

#include "DialogOProgramu.h"
#include "DialogVitejte.h"
#include "StrankaNastaveni.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/SignalyUkonceni.h"
#include "workflow/Aplikace.h"
#include "workflow/Casovace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kal {

namespace {
// Both arrays are indexed by the Stranka values, so they must keep that order and hold five
// entries each; index 4 is the settings page.
const QString kNazvyStranek[] = {QStringLiteral("Faktura"), QStringLiteral("Odchozí faktury"),
                                 QStringLiteral("Příchozí faktury"), QStringLiteral("Partneři"),
                                 QStringLiteral("Nastavení")};
const char* const kJmenaStranek[] = {"faktura", "odchozi_faktury", "prichozi_faktury", "partneri", "nastaveni"};
} // namespace

THlavni_okno::THlavni_okno(Tkontext& kontext, Uzivatel& uzivatel, const QString& verze, QWidget* parent)
    : QMainWindow(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_verze(verze),
      m_aplikace(new TAplikace(kontext, uzivatel, this)), m_casovace(new TCasovace(this)) {
    setWindowTitle(QStringLiteral("Kalamarnik"));
    // Loading and setting the day come before postavit, because building the selector and the tab
    // visibility read the company list and whether a company is open.
    m_aplikace->nacist();
    m_aplikace->nastavit_den(dnes());
    postavit();
    nastavit_casovace();
    connect(m_aplikace, &TAplikace::firmaOtevrena, this, &THlavni_okno::firma_otevrena);
    connect(m_aplikace, &TAplikace::skrytOkno, this, &QWidget::hide);
    // A close requested by TAplikace is not done here directly: it arms timer 8, whose handler
    // holds back while smi_zavrit says no.
    connect(m_aplikace, &TAplikace::zavritOkno, this, [this] { m_casovace->spustit(8); });
    // A logout's SIGTERM (or Ctrl+C) goes the way of a confirmed close: everything pending is written first.
    auto* signaly = new TSignaly_ukonceni(this);
    connect(signaly, &TSignaly_ukonceni::ukonceni, m_aplikace, &TAplikace::ukoncit);
    // On activation the timers learn whether the sync progress window is showing; with no hook
    // set, false is passed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            m_casovace->aplikace_aktivni(prubeh_synchronizace && prubeh_synchronizace());
        else
            m_casovace->aplikace_neaktivni();
    });
}

THlavni_okno::~THlavni_okno() = default;

void THlavni_okno::postavit() {
    auto* stred = new QWidget(this);
    auto* l = new QVBoxLayout(stred);

    auto* horni = new QHBoxLayout;
    horni->addWidget(new QLabel(QStringLiteral("Firma:"), stred));
    m_vyber_firmy = new QComboBox(stred);
    m_vyber_firmy->setObjectName(QStringLiteral("vyber_firmy"));
    m_vyber_firmy->setMinimumWidth(300);
    horni->addWidget(m_vyber_firmy);
    horni->addStretch();
    auto* o_programu = new QLabel(QStringLiteral("<a href=\"#\">O programu</a>"), stred);
    o_programu->setObjectName(QStringLiteral("o_programu"));
    horni->addWidget(o_programu);
    l->addLayout(horni);
    connect(o_programu, &QLabel::linkActivated, this, &THlavni_okno::zobrazit_o_programu);
    // activated fires only on a user's choice. A refused switch puts the combo back on the company
    // TAplikace still holds, and the tooltip shows the full name either way.
    connect(m_vyber_firmy, &QComboBox::activated, this, [this](int i) {
        if (!m_aplikace->zmenit_firmu(i))
            m_vyber_firmy->setCurrentIndex(m_aplikace->vybrana_firma());
        m_vyber_firmy->setToolTip(m_vyber_firmy->currentText());
    });

    m_stranky = new QTabWidget(stred);
    m_stranky->setObjectName(QStringLiteral("stranky"));
    // The first four pages start as empty named placeholders that nastavit_stranku later swaps for
    // the real pages. The settings page is built here inside a scroll area and is never swapped.
    for (int i = faktura; i < nastaveni; ++i) {
        auto* zastupce = new QWidget(m_stranky);
        zastupce->setObjectName(QString::fromLatin1(kJmenaStranek[i]));
        m_stranky->addTab(zastupce, kNazvyStranek[i]);
    }
    m_stranka_nastaveni = new TStranka_nastaveni(m_kontext, *m_aplikace, m_uzivatel);
    m_stranka_nastaveni->setObjectName(QString::fromLatin1(kJmenaStranek[nastaveni]));
    auto* posuvnik = new QScrollArea(m_stranky);
    posuvnik->setWidgetResizable(true);
    posuvnik->setWidget(m_stranka_nastaveni);
    m_stranky->addTab(posuvnik, kNazvyStranek[nastaveni]);
    l->addWidget(m_stranky, 1);
    // Each tab change goes to zmena_stranky, if the hook is set.
    connect(m_stranky, &QTabWidget::currentChanged, this, [this](int i) {
        if (zmena_stranky)
            zmena_stranky(i);
    });

    m_spodni_panel = new QVBoxLayout;
    l->addLayout(m_spodni_panel);
    setCentralWidget(stred);
    resize(1200, 800);

    // Escape and Ctrl+W go through close(), so closeEvent's query still decides.
    for (const QKeySequence& klavesa : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* zkratka = new QShortcut(klavesa, this);
        connect(zkratka, &QShortcut::activated, this, &QWidget::close);
    }
    obnovit_vyber_firem();
    aktualizovat_stranky();
    // Qt::Key_F1 + i relies on the function keys being consecutive: for example, i = 2 gives F3.
    for (int i = 0; i < 5; ++i)
        pridat_zkratku(QKeySequence(static_cast<int>(Qt::Key_F1) + i));
}

// Keeps at most one QShortcut per key, keyed by its portable text. nastavit_klavesu can then bind
// the same key on several pages, and klavesa picks the action by the current tab.
void THlavni_okno::pridat_zkratku(const QKeySequence& klavesa) {
    const QString text = klavesa.toString(QKeySequence::PortableText);
    if (m_zkratky.contains(text))
        return;
    m_zkratky.insert(text);
    auto* zkratka = new QShortcut(klavesa, this);
    zkratka->setContext(Qt::WindowShortcut);
    connect(zkratka, &QShortcut::activated, this, [this, klavesa] { this->klavesa(klavesa); });
}

void THlavni_okno::nastavit_klavesu(Stranka s, const QKeySequence& klavesa, std::function<void()> akce) {
    m_klavesy[{s, klavesa.toString(QKeySequence::PortableText)}] = std::move(akce);
    pridat_zkratku(klavesa);
}

// Does nothing while the window is disabled, which it is from the first show until
// prvni_necinnost.
void THlavni_okno::klavesa(const QKeySequence& klavesa) {
    if (!isEnabled())
        return;
    const int k = klavesa[0].key();
    // Plain F1–F5 give the tab index key minus F1: for example, F3 gives 2, the incoming invoices.
    // A hidden tab is not switched to, and the key does nothing else. An F-key with a modifier
    // falls through to the table.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F5 && klavesa[0].keyboardModifiers() == Qt::NoModifier) {
        const int stranka = k - Qt::Key_F1;
        if (m_stranky->isTabVisible(stranka))
            m_stranky->setCurrentIndex(stranka);
        return;
    }
    // A key bound only on another page, or bound to an empty action, does nothing.
    const auto it = m_klavesy.find({m_stranky->currentIndex(), klavesa.toString(QKeySequence::PortableText)});
    if (it != m_klavesy.end() && it->second)
        it->second();
}

// The settings page is refused because it sits inside its scroll area. The tab is reinserted at
// the same index with the same title and visibility, and the old widget is deleted by hand, since
// removeTab does not delete it.
void THlavni_okno::nastavit_stranku(Stranka s, QWidget* stranka) {
    if (s == nastaveni)
        return;
    const bool viditelna = m_stranky->isTabVisible(s);
    QWidget* stara = m_stranky->widget(s);
    m_stranky->removeTab(s);
    m_stranky->insertTab(s, stranka, kNazvyStranek[s]);
    m_stranky->setTabVisible(s, viditelna);
    delete stara;
}

void THlavni_okno::nastavit_casovace() {
    m_casovace->nastavit_obsluhu(4, [this] { m_aplikace->kontrola_dne(dnes()); });
    m_casovace->nastavit_obsluhu(6, [this] {
        if (m_aplikace->rozeslat_upominky)
            m_aplikace->rozeslat_upominky();
    });
    m_casovace->nastavit_obsluhu(7, [this] { prvni_necinnost(); });
    m_casovace->nastavit_obsluhu(8, [this] {
        if (smi_zavrit && !smi_zavrit())
            return; // the last run or report arms this timer again when it ends
        // close() runs closeEvent, and the application quits only when the close was accepted.
        if (close())
            QCoreApplication::quit();
    });
    m_casovace->nastavit_obsluhu(12, [this] {
        // Synchronises only while TCasovace reports idle; false means this is not the exit run.
        if (m_casovace->necinny() && m_aplikace->synchronizovat)
            m_aplikace->synchronizovat(false);
    });
}

// setCurrentIndex does not emit activated, so refilling the combo never switches the company; the
// selection comes from TAplikace, not from what was shown before.
void THlavni_okno::obnovit_vyber_firem() {
    m_vyber_firmy->clear();
    for (const auto& f : m_kontext.moje_firmy)
        m_vyber_firmy->addItem(f.nazev);
    m_vyber_firmy->setCurrentIndex(m_aplikace->vybrana_firma());
    m_vyber_firmy->setToolTip(m_vyber_firmy->currentText());
}

// Without an open company, only the settings tab stays visible, and it becomes current.
void THlavni_okno::aktualizovat_stranky() {
    const bool otevrena = m_aplikace->je_otevrena_firma();
    for (int i = faktura; i < nastaveni; ++i)
        m_stranky->setTabVisible(i, otevrena);
    if (!otevrena)
        m_stranky->setCurrentIndex(nastaveni);
}

void THlavni_okno::firma_otevrena() {
    obnovit_vyber_firem();
    aktualizovat_stranky();
    // the_opening_screen equal to 1 opens on the outgoing-invoice list; any other value opens the
    // invoice editor.
    m_stranky->setCurrentIndex(m_kontext.globalni.the_opening_screen == 1 ? odchozi_faktury : faktura);
}

// Only the first show does the rest; later shows, for example after skrytOkno hid the window, just
// call the base class.
void THlavni_okno::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_zobrazeno)
        return;
    m_zobrazeno = true;
    // The window stays disabled until the first idle moment, so nothing is typed into a half-opened company.
    setEnabled(false);
    m_aplikace->otevrit_vychozi_firmu();
    aktualizovat_stranky();
    m_casovace->spustit(4);
    m_casovace->spustit(6);
    m_casovace->spustit(7);
}

// Runs from timer 7's handler. Once the window is enabled, zmena_stranky gets the current page. On
// the first run, the modal welcome dialog comes first and then the company field on the settings
// page gets the focus. That focus is also given when settings is already current; otherwise a
// synchronisation starts.
void THlavni_okno::prvni_necinnost() {
    setEnabled(true);
    if (zmena_stranky)
        zmena_stranky(m_stranky->currentIndex());
    const auto zamerit = [this] {
        m_stranky->setCurrentIndex(nastaveni);
        if (zamerit_pole_firmy)
            zamerit_pole_firmy();
    };
    if (m_kontext.prvni_spusteni) {
        TDialog_vitejte vitejte(this);
        vitejte.exec();
        zamerit();
    } else if (m_stranky->currentIndex() == nastaveni) {
        zamerit();
    } else if (m_aplikace->synchronizovat) {
        m_aplikace->synchronizovat(false);
    }
}

// The dialog lives on the stack only while exec runs, so the hook wires it just before.
void THlavni_okno::zobrazit_o_programu() {
    TDialog_o_programu dialog(m_verze, this);
    if (pripravit_o_programu)
        pripravit_o_programu(dialog);
    dialog.exec();
}

// When TAplikace refuses, close() returns false, and timer 8's handler does not quit.
void THlavni_okno::closeEvent(QCloseEvent* e) {
    if (m_aplikace->dotaz_na_zavreni())
        e->accept();
    else
        e->ignore();
}

} // namespace kal
