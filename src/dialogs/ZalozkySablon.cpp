/*
 * Edits e-mail templates: the first tab holds the template for an outgoing document, and each
 * later tab holds one reminder, so reminder i sits at tab i+1. In general mode the texts are the
 * company settings; in partner mode they belong to the partner set by nastavit_partnera, with a
 * "use general" switch for each. Every user edit goes through Teditor_upominek or the template
 * functions, then synchronizovat rebuilds the reminder tabs from the list, and zmeneno is emitted.
 * m_nacitani is raised while the code fills the fields, so the handlers ignore the signals this
 * causes.
 */
#include "ZalozkySablon.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kal {

namespace {

const QString kNazevOkna = QStringLiteral("Šablony emailů");

// A field is written only when its text differs. After every keystroke the sync writes the same
// text back into the field being typed in, and an unneeded setText would move the cursor.
void nastavit_text(QLineEdit* pole, const QString& text) {
    if (pole->text() != text)
        pole->setText(text);
}

// For the same reason, setPlainText is skipped on equal text; it would also emit textChanged
// again.
void nastavit_text(QPlainTextEdit* pole, const QString& text) {
    if (pole->toPlainText() != text)
        pole->setPlainText(text);
}

} // namespace

TZalozky_sablon::TZalozky_sablon(Tkontext& kontext, Uzivatel& uzivatel, bool partnerske, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partnerske(partnerske) {
    auto* rozlozeni = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    m_zalozky = new QTabWidget(this);
    m_zalozky->setObjectName(QStringLiteral("sablony"));
    m_zalozky->addTab(stranka_odchoziho(), QStringLiteral("Odchozí doklad"));
    levy->addWidget(m_zalozky);
    m_pridat = new QPushButton(QStringLiteral("Přidat upomínku"), this);
    m_pridat->setObjectName(QStringLiteral("pridat_upominku"));
    levy->addWidget(m_pridat, 0, Qt::AlignLeft);
    rozlozeni->addLayout(levy, 1);

    auto* pravy = new QVBoxLayout;
    pravy->addWidget(new QLabel(QStringLiteral("Proměnné:"), this));
    m_napoveda = new QPlainTextEdit(Nazvy_promennych().join(u'\n'), this);
    m_napoveda->setObjectName(QStringLiteral("napoveda"));
    m_napoveda->setReadOnly(true);
    m_napoveda->setMaximumWidth(160);
    pravy->addWidget(m_napoveda);
    rozlozeni->addLayout(pravy);

    connect(m_pridat, &QPushButton::clicked, this, &TZalozky_sablon::pridat);
    // A partner page starts empty and disabled until a partner is chosen; the general page shows
    // the settings at once.
    if (m_partnerske)
        nastavit_partnera(nullptr);
    else
        nacist();
}

QWidget* TZalozky_sablon::stranka_odchoziho() {
    auto* s = new QWidget(this);
    auto* f = new QFormLayout(s);
    if (m_partnerske) {
        m_pouzit_obecny = new QCheckBox(s);
        m_pouzit_obecny->setObjectName(QStringLiteral("pouzit_obecny"));
        f->addRow(QStringLiteral("Použít obecný:"), m_pouzit_obecny);
        // `clicked` comes from the user only; showing a partner sets the box without touching the record.
        connect(m_pouzit_obecny, &QCheckBox::clicked, this, [this](bool pouzit) {
            if (m_nacitani || !m_partner)
                return;
            // Turning the switch may change which text the partner uses, so the fields are shown
            // again from the record.
            Pouzit_obecnou_sablonu(*m_partner, pouzit, m_kontext.nastaveni.odchozi_doklad);
            zobrazit_odchozi();
            Q_EMIT zmeneno();
        });
    }
    m_predmet = new QLineEdit(s);
    m_predmet->setObjectName(QStringLiteral("predmet"));
    m_telo = new QPlainTextEdit(s);
    m_telo->setObjectName(QStringLiteral("telo"));
    f->addRow(QStringLiteral("Předmět:"), m_predmet);
    f->addRow(QStringLiteral("Tělo:"), m_telo);
    connect(m_predmet, &QLineEdit::textEdited, this, &TZalozky_sablon::odchozi_upraven);
    connect(m_telo, &QPlainTextEdit::textChanged, this, &TZalozky_sablon::odchozi_upraven);
    return s;
}

// Handles edits to the subject and body of the outgoing template; nothing is stored while the
// fields are being filled or while a partner page has no partner.
void TZalozky_sablon::odchozi_upraven() {
    if (m_nacitani)
        return;
    Tsablona_emailu& obecna = m_kontext.nastaveni.odchozi_doklad;
    if (!m_partnerske) {
        obecna.predmet = m_predmet->text();
        obecna.telo = m_telo->toPlainText();
    } else if (m_partner) {
        // Editing a partner's text can change its "use general" flag, so the box is set again from
        // the record, under m_nacitani.
        Upravit_sablonu_partnera(*m_partner, m_predmet->text(), m_telo->toPlainText(), obecna);
        m_nacitani = true;
        m_pouzit_obecny->setChecked(m_partner->odchozi_doklad.pouzit_obecny);
        m_nacitani = false;
    } else {
        return;
    }
    Q_EMIT zmeneno();
}

// Fills the outgoing tab from the record; in partner mode without a partner the fields and the box
// are cleared.
void TZalozky_sablon::zobrazit_odchozi() {
    m_nacitani = true;
    const Tsablona_emailu& obecna = m_kontext.nastaveni.odchozi_doklad;
    if (!m_partnerske) {
        nastavit_text(m_predmet, obecna.predmet);
        nastavit_text(m_telo, obecna.telo);
    } else if (m_partner) {
        const Ttext_emailu t = Zobrazena_sablona_partnera(*m_partner, obecna);
        nastavit_text(m_predmet, t.predmet);
        nastavit_text(m_telo, t.telo);
        m_pouzit_obecny->setChecked(m_partner->odchozi_doklad.pouzit_obecny);
    } else {
        m_predmet->clear();
        m_telo->clear();
        m_pouzit_obecny->setChecked(false);
    }
    m_nacitani = false;
}

void TZalozky_sablon::nacist() {
    // The page can be used only while a company is open; it returns to the outgoing tab.
    setEnabled(!m_kontext.otevrena_firma.isEmpty());
    zobrazit_odchozi();
    synchronizovat();
    m_zalozky->setCurrentIndex(0);
}

void TZalozky_sablon::nastavit_partnera(std::shared_ptr<Tpartner> partner) {
    m_partner = std::move(partner);
    setEnabled(m_partner != nullptr);
    zobrazit_odchozi();
    synchronizovat();
}

// Returns the reminder list being edited, or null in partner mode with no partner.
Tupominky* TZalozky_sablon::seznam() const {
    if (!m_partnerske)
        return &m_kontext.nastaveni.upominky;
    return m_partner ? &m_partner->upominky : nullptr;
}

// The editor works on the general reminders together with the partners, or on the partner's
// reminders with the general list as the list of offers; empty when there is no list.
std::optional<Teditor_upominek> TZalozky_sablon::editor() const {
    if (!m_partnerske)
        return Teditor_upominek(m_kontext.nastaveni.upominky, m_kontext.partneri);
    if (!m_partner)
        return std::nullopt;
    return Teditor_upominek(m_partner->upominky, m_kontext.nastaveni.upominky);
}

// Finds a reminder by object identity, not by value, so that a handler still finds it after the
// list is sorted again; -1 if it is gone.
int TZalozky_sablon::pozice(const Tupominka* upominka) const {
    const Tupominky* s = seznam();
    if (!s)
        return -1;
    const auto it = std::find_if(s->begin(), s->end(), [&](const auto& u) { return u.get() == upominka; });
    return it == s->end() ? -1 : static_cast<int>(it - s->begin());
}

// i is a reminder index, not a tab index; out-of-range values give null.
const TZalozky_sablon::Zalozka* TZalozky_sablon::zalozka(int i) const {
    return i >= 0 && i < static_cast<int>(m_upominky.size()) ? &m_upominky[static_cast<std::size_t>(i)] : nullptr;
}

QLineEdit* TZalozky_sablon::predmet_upominky(int i) const {
    const Zalozka* z = zalozka(i);
    return z ? z->predmet : nullptr;
}
QPlainTextEdit* TZalozky_sablon::telo_upominky(int i) const {
    const Zalozka* z = zalozka(i);
    return z ? z->telo : nullptr;
}
QSpinBox* TZalozky_sablon::dni_upominky(int i) const {
    const Zalozka* z = zalozka(i);
    return z ? z->dni : nullptr;
}
QComboBox* TZalozky_sablon::obecna_upominky(int i) const {
    const Zalozka* z = zalozka(i);
    return z ? z->obecna : nullptr;
}
QPushButton* TZalozky_sablon::odebrat_upominku(int i) const {
    const Zalozka* z = zalozka(i);
    return z ? z->odebrat : nullptr;
}

// Builds the page for one reminder and wires its controls; the page is inserted into the tab
// widget only later, by synchronizovat.
TZalozky_sablon::Zalozka TZalozky_sablon::nova_zalozka(const std::shared_ptr<Tupominka>& upominka) {
    Zalozka z;
    z.upominka = upominka;
    z.stranka = new QWidget(m_zalozky);
    auto* f = new QFormLayout(z.stranka);
    const Tupominka* klic = upominka.get();
    // Every handler finds its reminder's current position, since tabs move as day counts change.
    const auto upravit = [this, klic](auto&& krok) {
        if (m_nacitani)
            return;
        auto e = editor();
        const int i = pozice(klic);
        if (!e || i < 0)
            return;
        synchronizovat(krok(*e, i));
        Q_EMIT zmeneno();
    };
    if (m_partnerske) {
        z.obecna = new QComboBox(z.stranka);
        z.obecna->setObjectName(QStringLiteral("obecna_upominka"));
        f->addRow(QStringLiteral("Použít obecný:"), z.obecna);
        connect(z.obecna, &QComboBox::activated, this, [this, upravit](int vyber) {
            upravit([this, vyber](Teditor_upominek& e, int i) {
                // Item 0 of the combo is the empty "no link" entry, so item 1 means general
                // reminder 0. On failure the current tab stays.
                const auto nova = e.Pouzit_obecnou(i, vyber - 1);
                if (!nova)
                    m_uzivatel.zprava(kNazevOkna, QStringLiteral("Upomínku se stejným počtem dní už partner má."),
                                      Uzivatel::Typ::varovani);
                return nova.value_or(i);
            });
        });
    }
    z.predmet = new QLineEdit(z.stranka);
    z.predmet->setObjectName(QStringLiteral("predmet_upominky"));
    z.telo = new QPlainTextEdit(z.stranka);
    z.telo->setObjectName(QStringLiteral("telo_upominky"));
    z.dni = new QSpinBox(z.stranka);
    z.dni->setObjectName(QStringLiteral("dni_upominky"));
    // A count is taken when the user has finished typing it, not at every digit.
    z.dni->setKeyboardTracking(false);
    z.odebrat = new QPushButton(QStringLiteral("Odebrat"), z.stranka);
    f->addRow(QStringLiteral("Předmět:"), z.predmet);
    f->addRow(QStringLiteral("Tělo:"), z.telo);
    auto* radek = new QHBoxLayout;
    radek->addWidget(z.dni);
    radek->addStretch();
    radek->addWidget(z.odebrat);
    f->addRow(QStringLiteral("Počet dní:"), radek);

    connect(z.predmet, &QLineEdit::textEdited, this, [upravit](const QString& text) {
        upravit([&text](Teditor_upominek& e, int i) {
            e.Zmenit_predmet(i, text);
            return i;
        });
    });
    QPlainTextEdit* telo = z.telo;
    // textChanged carries no text, so the lambda captures the field and reads it.
    connect(z.telo, &QPlainTextEdit::textChanged, this, [upravit, telo] {
        upravit([telo](Teditor_upominek& e, int i) {
            e.Zmenit_telo(i, telo->toPlainText());
            return i;
        });
    });
    connect(z.dni, &QSpinBox::valueChanged, this, [upravit](int dni) {
        // A new day count can move the reminder to another position; the returned index keeps its
        // tab active.
        upravit([dni](Teditor_upominek& e, int i) { return e.Zmenit_pocet_dni(i, dni).value_or(i); });
    });
    connect(z.odebrat, &QPushButton::clicked, this, [upravit] {
        upravit([](Teditor_upominek& e, int i) {
            e.Odebrat(i);
            // Returns -1 because the removed reminder has no tab left to activate.
            return -1;
        });
    });
    return z;
}

void TZalozky_sablon::pridat() {
    auto e = editor();
    if (!e)
        return;
    // The editor gives back the new reminder's index, or nothing when no free day count is left.
    const auto i = e->Pridat_upominku();
    if (!i) {
        m_uzivatel.zprava(kNazevOkna,
                          QStringLiteral("Další upomínku už nelze přidat: každý počet dní od −3 do 30 už má jiná "
                                         "upomínka."),
                          Uzivatel::Typ::varovani);
        return;
    }
    synchronizovat(*i);
    Q_EMIT zmeneno();
}

// Matches tabs to the current list by shared pointer. Existing pages are reused, so that a field
// being typed in is never recreated. New reminders get pages, and pages of removed ones are
// dropped. Then every tab is moved to position i+1 and refilled from the editor.
void TZalozky_sablon::synchronizovat(int aktivni) {
    const Tupominky prazdny;
    // With no list, every reminder tab is removed.
    const Tupominky& s = seznam() ? *seznam() : prazdny;
    std::vector<Zalozka> nove;
    for (const auto& u : s) {
        const auto it =
            std::find_if(m_upominky.begin(), m_upominky.end(), [&](const Zalozka& z) { return z.upominka == u; });
        if (it != m_upominky.end()) {
            nove.push_back(*it);
            m_upominky.erase(it);
        } else {
            nove.push_back(nova_zalozka(u));
        }
    }
    // Tabs whose reminder left the list; a button may be closing its own tab, so the page goes later.
    for (const Zalozka& z : m_upominky) {
        // deleteLater, because the Odebrat button that started this call lives on that page.
        m_zalozky->removeTab(m_zalozky->indexOf(z.stranka));
        z.stranka->deleteLater();
    }
    m_upominky = std::move(nove);

    const auto e = editor();
    const QStringList obecne = e ? e->nabidka_obecnych() : QStringList();
    // Filling the fields below emits textChanged and valueChanged; the flag keeps these from being
    // stored back as edits.
    m_nacitani = true;
    for (int i = 0; i < static_cast<int>(m_upominky.size()); ++i) {
        const Zalozka& z = m_upominky[static_cast<std::size_t>(i)];
        const int misto = m_zalozky->indexOf(z.stranka);
        if (misto < 0)
            m_zalozky->insertTab(i + 1, z.stranka, QString());
        else if (misto != i + 1)
            m_zalozky->tabBar()->moveTab(misto, i + 1);
        const int dni = e->pocet_dni(i);
        m_zalozky->setTabText(i + 1, e->titulek(i));
        const Ttext_emailu t = e->text(i);
        nastavit_text(z.predmet, t.predmet);
        nastavit_text(z.telo, t.telo);
        // A stored count outside the usual range is shown as it is.
        z.dni->setRange(std::min(Teditor_upominek::kMinDni, dni), std::max(Teditor_upominek::kMaxDni, dni));
        z.dni->setValue(dni);
        if (z.obecna) {
            z.obecna->clear();
            z.obecna->addItem(QString());
            z.obecna->addItems(obecne);
            // propojeni gives -1 for no link, which selects the empty item 0.
            z.obecna->setCurrentIndex(e->propojeni(i) + 1);
            // The combo is disabled when there are no general reminders to link to.
            z.obecna->setEnabled(!obecne.isEmpty());
        }
    }
    m_nacitani = false;
    // A negative aktivni leaves the current tab selected.
    if (aktivni >= 0 && aktivni < static_cast<int>(m_upominky.size()))
        m_zalozky->setCurrentIndex(aktivni + 1);
}

} // namespace kal
