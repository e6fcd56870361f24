/*
 * Shows the invoice editor's item rows as a grid of widgets and passes every user edit, key and
 * drag back to Teditor_faktury, which holds the data. The editor's radky_zmeneny signal makes
 * Obnovit_radky add or remove widget rows at the end and refill each one, and radek_zmenen refills
 * a single row through Obnovit_radek. Each handler captures its row index, so widget row i always
 * shows editor row i, and a move or removal changes what a row shows rather than moving widgets.
 * While a row is refilled, m_obnovovani stops the change handlers from sending the programmatic
 * values back to the editor. Typing a description starts a one-second timer that opens a list of
 * earlier items under it, and choosing an entry hands it to the editor.
 */
#include "MrizkaPolozek.h"

#include "model/PravidlaDokladu.h"
#include "workflow/SeznamyEditoru.h"
#include "workflow/ZadaneHodnoty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

// Fixed height of a one-line description and so the minimum row height; Prizpusobit_vysku_popisu
// derives the field's margins from it.
constexpr int kVyskaRadku = 30;
// A description grows by visual lines up to this many, and beyond that it scrolls.
constexpr int kNejviceRadkuPopisu = 4;

// Formats with `des` decimals and a decimal comma, e.g. 2.5 with 2 decimals gives "2,50".
QString ceska_cisla(double v, int des) {
    return QString::number(v, 'f', des).replace(u'.', u',');
}

// Skips setText when the text is already equal, because setText would move the cursor and drop the
// selection in a field that is being typed in.
void nastavit_text(QLineEdit* e, const QString& t) {
    if (e->text() != t)
        e->setText(t);
}

// A field that cannot be saved as it is: marked, with the reason as its hint.
void oznacit(QWidget* w, const QString& chyba, const QString& napoveda = QString()) {
    // An empty error clears the mark and falls back to the plain hint, which is empty unless one
    // is given.
    w->setStyleSheet(chyba.isEmpty() ? QString() : QStringLiteral("background: #ffd6d6;"));
    w->setToolTip(chyba.isEmpty() ? napoveda : chyba);
}

} // namespace

// Builds the heading row, the scrollable grid and the add button. The suggestion list is created
// on `vrstva` and stays hidden until Ukazat_navrhy places it.
TMrizka_polozek::TMrizka_polozek(Teditor_faktury& editor, QWidget* vrstva, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_vrstva(vrstva) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* posuv = new QScrollArea(this);
    // Lets the grid area follow the scroll area's width, so the description column can stretch.
    posuv->setWidgetResizable(true);
    m_plocha = new QWidget(posuv);
    auto* plocha_vrstva = new QVBoxLayout(m_plocha);
    m_mrizka = new QGridLayout;
    m_mrizka->setVerticalSpacing(2);
    plocha_vrstva->addLayout(m_mrizka);
    // Keeps the rows packed at the top when there are fewer of them than the height allows.
    plocha_vrstva->addStretch();
    posuv->setWidget(m_plocha);
    box->addWidget(posuv, 1);
    // Column 0 has no heading because it holds the "▲▼" grip; the order matches the widget order
    // in Pridat_radek_widgetu.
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
        auto* l = new QLabel(hlavicky[i], m_plocha);
        m_mrizka->addWidget(l, 0, i, Qt::AlignTop);
        // Columns 5 to 7 (price type, rate, base) exist only for a VAT payer; Obnovit_radky
        // toggles these headings and Obnovit_radek the matching fields.
        if (i == 5 || i == 6 || i == 7)
            m_hlavicky_platce.push_back(l);
    }
    // Only the description column takes extra width.
    m_mrizka->setColumnStretch(1, 1);
    auto* pridat = new QPushButton(QStringLiteral("Přidat položku"), this);
    pridat->setObjectName(QStringLiteral("pridat_polozku"));
    box->addWidget(pridat, 0, Qt::AlignLeft);
    // Fokus targets the last widget row, expecting it to be the added one; pole_widget gives
    // nullptr for an out-of-range row, so with no rows nothing is focused.
    connect(pridat, &QPushButton::clicked, this, [this] {
        m_editor.Pridat_polozku();
        Fokus(static_cast<int>(m_radky.size()) - 1, Tpole_polozky::popis);
    });

    m_navrhy = new QListWidget(m_vrstva);
    m_navrhy->setObjectName(QStringLiteral("navrhy_polozek"));
    m_navrhy->hide();
    // The list takes no focus, so the focus stays in the description and its keys still pass
    // through eventFilter to Klavesa_navrhu.
    m_navrhy->setFocusPolicy(Qt::NoFocus);
    // Ukazat_navrhy sizes the list to hold every entry, so it needs no scroll bars.
    m_navrhy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_navrhy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Single-shot and restarted on every description change, so suggestions appear one second
    // after the last edit rather than during typing.
    m_casovac_navrhu = new QTimer(this);
    m_casovac_navrhu->setSingleShot(true);
    m_casovac_navrhu->setInterval(1000);
    connect(m_casovac_navrhu, &QTimer::timeout, this, &TMrizka_polozek::Ukazat_navrhy);
    connect(m_navrhy, &QListWidget::itemClicked, this, [this] { Prevzit_navrh(); });

    // The editor's signals drive every refill; rows are added or removed only through
    // Obnovit_radky.
    connect(&m_editor, &Teditor_faktury::radky_zmeneny, this, &TMrizka_polozek::Obnovit_radky);
    connect(&m_editor, &Teditor_faktury::radek_zmenen, this, &TMrizka_polozek::Obnovit_radek);
}

// Appends one row of widgets at grid row i + 1, below the headings in row 0, and binds each
// handler to index i. Only Obnovit_radky calls it, so i equals the editor row this widget row will
// show.
void TMrizka_polozek::Pridat_radek_widgetu() {
    const int i = static_cast<int>(m_radky.size());
    // The index suffix gives each widget a distinct object name, e.g. "popis_0" and "pocet_0" for
    // the first row.
    const QString pripona = QString::number(i);
    QWidget* plocha = m_plocha;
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
    // The Czech locale shows and parses a decimal comma.
    r.pocet->setLocale(QLocale(QLocale::Czech));
    r.pocet->setDecimals(2);
    // 0 can be typed so that the editor refuses it visibly instead of the field putting back the old value.
    r.pocet->setRange(0, static_cast<double>(kMaxPocet));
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
    for (QWidget* w : std::initializer_list<QWidget*>{r.uchop, r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny, r.DPH,
                                                      r.zaklad_DPH, r.castka, r.odebrat}) {
        // A description of several lines makes its row taller; the other fields stay at the top.
        m_mrizka->addWidget(w, i + 1, sloupec++, Qt::AlignTop);
        // Shown now rather than by the layout's deferred show, so the new row can take the focus at once.
        if (plocha->isVisible())
            w->show();
    }
    // Only these widgets are filtered: the inputs for focus and keys, and the grip for dragging.
    // The labels and the remove button are not filtered.
    for (QWidget* w : std::initializer_list<QWidget*>{r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny, r.DPH, r.uchop})
        w->installEventFilter(this);

    // The height follows the text during a refill too, because that call comes before the
    // m_obnovovani guard. Only user typing reaches the editor, hides an open list and restarts the
    // suggestion timer.
    connect(r.popis, &QPlainTextEdit::textChanged, this, [this, i] {
        Prizpusobit_vysku_popisu(i);
        if (m_obnovovani)
            return;
        m_editor.Nastavit_polozku(i, Tpole_polozky::popis, m_radky[static_cast<std::size_t>(i)].popis->toPlainText());
        m_navrhy->hide();
        m_radek_navrhu = i;
        m_casovac_navrhu->start();
    });
    // The value reaches the editor as text, e.g. 3 becomes "3,00".
    connect(r.pocet, &QDoubleSpinBox::valueChanged, this, [this, i](double v) {
        if (!m_obnovovani)
            m_editor.Nastavit_polozku(i, Tpole_polozky::pocet, ceska_cisla(v, 2));
    });
    // textEdited fires only on user edits and not on setText, so these two handlers need no
    // m_obnovovani guard.
    connect(r.jednotka, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { m_editor.Nastavit_polozku(i, Tpole_polozky::jednotka, t); });
    connect(r.cena, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { m_editor.Nastavit_polozku(i, Tpole_polozky::jednotkova_cena, t); });
    // The combo index is cast to Ttyp_ceny, so the entries built in Obnovit_radek must follow the
    // enum's order; the -1 of a cleared combo is ignored.
    connect(r.typ_ceny, &QComboBox::currentIndexChanged, this, [this, i](int t) {
        if (!m_obnovovani && t >= 0)
            m_editor.Nastavit_typ_ceny(i, static_cast<Ttyp_ceny>(t));
    });
    // The editor receives the rate as the text of the chosen entry.
    connect(r.DPH, &QComboBox::currentIndexChanged, this, [this, i](int t) {
        if (!m_obnovovani && t >= 0)
            m_editor.Nastavit_polozku(i, Tpole_polozky::DPH, m_radky[static_cast<std::size_t>(i)].DPH->itemText(t));
    });
    // After removal the focus moves to the row above, or to the first row when the first was
    // removed.
    connect(r.odebrat, &QPushButton::clicked, this, [this, i] {
        m_editor.Odebrat_zobrazenou_polozku(i);
        Fokus(std::max(0, i - 1), Tpole_polozky::popis);
    });
    m_radky.push_back(r);
}

// Brings the widget rows to the editor's row count by removing or appending at the end, then
// refills every row, so the remaining widgets show whatever rows now sit at their indices.
void TMrizka_polozek::Obnovit_radky() {
    const auto& polozky = m_editor.stav().polozky;
    while (m_radky.size() > polozky.size()) {
        // The pointers are copied before pop_back so that the widgets can still be reached.
        const Radek r = m_radky.back();
        m_radky.pop_back();
        for (QWidget* w : std::initializer_list<QWidget*>{r.uchop, r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny,
                                                          r.DPH, r.zaklad_DPH, r.castka, r.odebrat}) {
            w->hide();
            m_mrizka->removeWidget(w);
            // deleteLater is used instead of delete because this can run from a signal of one of
            // these widgets, such as the remove button's click; hiding them and taking them out of
            // the grid first removes them from view and layout at once.
            w->deleteLater();
        }
    }
    while (m_radky.size() < polozky.size())
        Pridat_radek_widgetu();
    const bool platce = m_editor.platce();
    for (QLabel* l : m_hlavicky_platce)
        l->setVisible(platce);
    for (int i = 0; i < static_cast<int>(m_radky.size()); ++i)
        Obnovit_radek(i);
}

// Copies editor row i into its widgets while m_obnovovani is set. An index beyond either the
// widget rows or the editor rows is ignored.
void TMrizka_polozek::Obnovit_radek(int i) {
    if (i < 0 || i >= static_cast<int>(m_radky.size()) || i >= static_cast<int>(m_editor.stav().polozky.size()))
        return;
    const Tzobrazena_polozka& p = m_editor.stav().polozky[static_cast<std::size_t>(i)];
    Radek& r = m_radky[static_cast<std::size_t>(i)];
    m_obnovovani = true;
    if (r.popis->toPlainText() != p.popis)
        r.popis->setPlainText(p.popis);
    // The count is left alone while its field has focus, so a value being typed is not replaced; a
    // difference under 0.005, below the two decimals shown, counts as equal.
    if (std::fabs(r.pocet->value() - static_cast<double>(p.pocet)) > 0.005 && !r.pocet->hasFocus())
        r.pocet->setValue(static_cast<double>(p.pocet));
    nastavit_text(r.jednotka, p.jednotka);
    nastavit_text(r.cena, p.jednotkova_cena);
    // nabizet_jen_zaklad offers three price types instead of two, the first values of Ttyp_ceny.
    // The combo is rebuilt only when the number of entries changes.
    const int typu = m_editor.nabizet_jen_zaklad() ? 3 : 2;
    if (r.typ_ceny->count() != typu) {
        r.typ_ceny->clear();
        for (int t = 0; t < typu; ++t)
            r.typ_ceny->addItem(popisek_typu_ceny(static_cast<Ttyp_ceny>(t)));
    }
    r.typ_ceny->setCurrentIndex(static_cast<int>(p.typ_ceny));
    // The rate list is rebuilt only when the offered rates differ from its entries. A stored rate
    // that is not offered gives index -1, which leaves the selection empty.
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
    // Only count, unit price and rate are marked; an empty error from Chyba_pole clears the mark.
    oznacit(r.pocet, m_editor.Chyba_pole(i, Tpole_polozky::pocet));
    oznacit(r.cena, m_editor.Chyba_pole(i, Tpole_polozky::jednotkova_cena));
    oznacit(r.DPH, m_editor.Chyba_pole(i, Tpole_polozky::DPH));

    const bool platce = m_editor.platce();
    for (QWidget* w : std::initializer_list<QWidget*>{r.typ_ceny, r.DPH, r.zaklad_DPH})
        w->setVisible(platce);
    // Rows of type odpocet are read-only: their inputs are disabled, while the base and price
    // still show.
    const bool vstupy = p.typ_polozky != Ttyp_polozky::odpocet;
    for (QWidget* w : std::initializer_list<QWidget*>{r.popis, r.pocet, r.jednotka, r.cena, r.typ_ceny, r.DPH})
        w->setEnabled(vstupy);
    // The remove button and the grip are shown or hidden together by zobrazit_uchop; lze_odebrat
    // can still disable removal of a single row.
    r.odebrat->setVisible(m_editor.zobrazit_uchop());
    r.odebrat->setEnabled(m_editor.lze_odebrat(i));
    r.uchop->setVisible(m_editor.zobrazit_uchop());
    m_obnovovani = false;
}

// Fits the description's height to its line count. E.g. with a line spacing of 16, okraje is 30 -
// 16 = 14, three lines give 3 * 16 + 14 = 62, and one line gives the floor of 30.
void TMrizka_polozek::Prizpusobit_vysku_popisu(int i) {
    if (i < 0 || i >= static_cast<int>(m_radky.size()))
        return;
    QPlainTextEdit* e = m_radky[static_cast<std::size_t>(i)].popis;
    // Visual lines, so a long line that wraps counts too; from one line up to a few, then it scrolls.
    int radku = 0;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        radku += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    radku = std::clamp(radku, 1, kNejviceRadkuPopisu);
    const int okraje = kVyskaRadku - e->fontMetrics().lineSpacing();
    e->setFixedHeight(std::max(kVyskaRadku, radku * e->fontMetrics().lineSpacing() + okraje));
    // The scroll bar appears only once the cap is reached, when the text may be taller than the
    // field.
    e->setVerticalScrollBarPolicy(radku >= kNejviceRadkuPopisu ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Maps an editable field to its widget. It returns nullptr for a row out of range; the base,
// price, grip and remove button have no field.
QWidget* TMrizka_polozek::pole_widget(int radek, Tpole_polozky pole) const {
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

// Reverses pole_widget by a linear search over every row and each field value from 0 up to DPH;
// false when the object is not an input of any row.
bool TMrizka_polozek::najit_pole(QObject* objekt, int& radek, Tpole_polozky& pole) const {
    for (int i = 0; i < static_cast<int>(m_radky.size()); ++i)
        for (int p = 0; p <= static_cast<int>(Tpole_polozky::DPH); ++p)
            if (pole_widget(i, static_cast<Tpole_polozky>(p)) == objekt) {
                radek = i;
                pole = static_cast<Tpole_polozky>(p);
                return true;
            }
    return false;
}

// Selecting everything in a line edit or spin box lets typed text replace the value; a description
// keeps its cursor where it is.
void TMrizka_polozek::Fokus(int radek, Tpole_polozky pole) {
    if (QWidget* w = pole_widget(radek, pole)) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w))
            s->selectAll();
    }
}

bool TMrizka_polozek::navrhy_zobrazeny() const {
    return m_navrhy->isVisible();
}

bool TMrizka_polozek::Skryt_navrhy() {
    m_casovac_navrhu->stop();
    if (!m_navrhy->isVisible())
        return false;
    m_navrhy->hide();
    return true;
}

// Returns true only where the event is used up; focus-out and unrelated events always go on to the
// widget.
bool TMrizka_polozek::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::FocusOut) {
        int radek = 0;
        Tpole_polozky pole{};
        // Leaving a description hides its suggestions and stops a pending timer.
        if (najit_pole(objekt, radek, pole) && pole == Tpole_polozky::popis)
            Skryt_navrhy();
        return false;
    }
    if (udalost->type() == QEvent::MouseButtonPress || udalost->type() == QEvent::MouseMove ||
        udalost->type() == QEvent::MouseButtonRelease) {
        // Mouse events go to the grip where the press happened while the button is held, so `i` is
        // the row the drag started from.
        for (std::size_t i = 0; i < m_radky.size(); ++i)
            if (objekt == m_radky[i].uchop)
                return Tazeni(static_cast<int>(i), static_cast<QMouseEvent*>(udalost));
        return false;
    }
    if (udalost->type() != QEvent::KeyPress && udalost->type() != QEvent::ShortcutOverride)
        return false;
    auto* k = static_cast<QKeyEvent*>(udalost);
    int radek = 0;
    Tpole_polozky pole{};
    if (!najit_pole(objekt, radek, pole))
        return false;
    // Suggestion keys apply only in a description whose list is visible and not empty.
    const bool navrhy = pole == Tpole_polozky::popis && m_navrhy->isVisible() && m_navrhy->count() > 0;
    if (udalost->type() == QEvent::ShortcutOverride) {
        // Esc belongs to the open suggestion list, never to a shortcut of the window.
        if (navrhy && k->key() == Qt::Key_Escape)
            udalost->accept();
        return false;
    }
    // Keys used by the suggestion list never reach the editor's key handling.
    if (navrhy && Klavesa_navrhu(k->key(), k->modifiers()))
        return true;

    // A combo box opens its list on Space; the row keys need Ctrl, so plain keys stay the widget's.
    const Takce_klavesy a = m_editor.Klavesa(radek, pole, k->key(), k->modifiers());
    // nic leaves the key to the widget, spolknout swallows it, zalomit_radek inserts a line feed
    // at the cursor, and any other kind closes the suggestions and moves the focus to the row and
    // field it names.
    switch (a.druh) {
    case Takce_klavesy::Druh::nic:
        return false;
    case Takce_klavesy::Druh::spolknout:
        return true;
    case Takce_klavesy::Druh::zalomit_radek:
        m_radky[static_cast<std::size_t>(radek)].popis->insertPlainText(QStringLiteral("\n"));
        return true;
    default:
        Skryt_navrhy();
        Fokus(a.radek, a.pole);
        return true;
    }
}

// Enter takes the highlighted entry, but Shift+Enter returns false and so goes on to the editor's
// key handling. Esc closes the list. An unmodified key that Posun_v_seznamu maps to a row moves
// the highlight, and a negative result passes the key on.
bool TMrizka_polozek::Klavesa_navrhu(int klavesa, Qt::KeyboardModifiers modifikatory) {
    if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
        if (modifikatory.testFlag(Qt::ShiftModifier))
            return false;
        Prevzit_navrh();
        return true;
    }
    if (klavesa == Qt::Key_Escape) {
        Skryt_navrhy();
        return true;
    }
    if (modifikatory != Qt::NoModifier)
        return false;
    const int i = Posun_v_seznamu(klavesa, m_navrhy->currentRow(), m_navrhy->count());
    if (i < 0)
        return false;
    m_navrhy->setCurrentRow(i);
    return true;
}

// Dragging "▲▼": the held row changes places with its neighbour whenever the mouse passes into that row.
bool TMrizka_polozek::Tazeni(int radek, QMouseEvent* udalost) {
    // Press records the dragged row and release ends the drag; both are swallowed so the grip does
    // nothing else with them.
    if (udalost->type() == QEvent::MouseButtonPress && udalost->button() == Qt::LeftButton) {
        m_tazeny_radek = radek;
        return true;
    }
    if (udalost->type() == QEvent::MouseButtonRelease) {
        m_tazeny_radek = -1;
        return true;
    }
    // A move is ignored unless a drag is under way and the left button is still held.
    if (m_tazeny_radek < 0 || !(udalost->buttons() & Qt::LeftButton))
        return false;
    // The point is mapped into the grid area, the coordinate space of the description geometries
    // it is compared with.
    const QPoint bod = m_radky[static_cast<std::size_t>(radek)].uchop->mapTo(m_plocha, udalost->position().toPoint());
    std::vector<Tsvisly_rozsah> rozsahy;
    for (const Radek& r : m_radky)
        rozsahy.push_back({r.popis->geometry().top(), r.popis->geometry().bottom()});
    // Cil_tazeni picks the target row from the pointer's y and each row's description span.
    const int cil = Cil_tazeni(m_tazeny_radek, bod.y(), rozsahy);
    // The row moves one step at a time, so each swap is with a neighbour, and m_tazeny_radek
    // follows it. E.g. dragging row 1 to 3 swaps 1 with 2, then 2 with 3, which leaves
    // m_tazeny_radek at 3.
    while (m_tazeny_radek != cil) {
        const int smer = cil < m_tazeny_radek ? -1 : +1;
        m_editor.Prohodit_zobrazene_polozky(m_tazeny_radek, smer);
        m_tazeny_radek += smer;
    }
    return true;
}

// Runs when the timer fires. Nothing shows if the row is gone or its description has lost focus,
// and an empty result leaves the list cleared and hidden.
void TMrizka_polozek::Ukazat_navrhy() {
    const int i = m_radek_navrhu;
    if (i < 0 || i >= static_cast<int>(m_radky.size()) || !m_radky[static_cast<std::size_t>(i)].popis->hasFocus())
        return;
    m_nalezene_navrhy = m_editor.Navrhy(i);
    m_navrhy->clear();
    if (m_nalezene_navrhy.empty())
        return;
    const bool platce = m_editor.platce();
    for (const Tpolozka& p : m_nalezene_navrhy) {
        // An entry shows only the first line of a description.
        QString text = p.popis.section(u'\n', 0, 0) + QStringLiteral("   ") + p.jednotka + QStringLiteral("   ") +
                       p.cena.naText(2);
        if (platce)
            text +=
                QStringLiteral("   ") + popisek_typu_ceny(p.typ_ceny) + QStringLiteral("   ") + p.DPH.naText(0) + u'%';
        m_navrhy->addItem(text);
    }
    m_navrhy->setCurrentRow(0);
    // Every entry whole: as wide as the longest and as tall as all of them, within the page.
    QWidget* popis = m_radky[static_cast<std::size_t>(i)].popis;
    // The list sits directly under the description, in the coordinates of `vrstva`.
    const QPoint kde = popis->mapTo(m_vrstva, QPoint(0, popis->height()));
    const int ramecek = 2 * m_navrhy->frameWidth();
    // At least as wide as the description; the frame plus 8 extra pixels keep the longest entry
    // from being cut off.
    const int sirka = std::max(popis->width(), m_navrhy->sizeHintForColumn(0) + ramecek + 8);
    const int vyska = m_navrhy->sizeHintForRow(0) * m_navrhy->count() + ramecek;
    // x is kept so that the list ends inside the width of vrstva but never starts left of 0. E.g.
    // width 800, sirka 300 and kde.x 600 give min(600, 500) = 500.
    m_navrhy->setGeometry(std::max(0, std::min(kde.x(), m_vrstva->width() - sirka)), kde.y(), sirka, vyska);
    m_navrhy->raise();
    m_navrhy->show();
}

// The row and the highlighted entry are read before hiding. With no valid entry the list only
// closes; otherwise the entry goes to the editor and the focus moves to the count.
void TMrizka_polozek::Prevzit_navrh() {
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

} // namespace kal
