/*
 * Edits the two note texts of a document in two plain text boxes and reports every change through
 * zmeneno with both current texts. Nastavit fills the boxes with their signals blocked, so loading
 * is not echoed back as an edit. Every way of closing goes through done, which calls Kontrola.
 * Kontrola trims both texts, writes a trimmed text back into its box only when it differs, and
 * keeps the dialog open while either text has more than four lines, after telling the user.
 */
#include "DialogPoznamka.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kal {

namespace {

// The limit applies to each text on its own and is counted after trimming, so trailing blank lines
// do not count against it.
constexpr int kMaxRadku = 4;

QString oriznout(const QString& text) {
    return text.trimmed();
}

// Lines are counted by splitting on CRLF, CR or LF; "a\r\nb\nc" gives 3. An empty text is handled
// first because splitting it would still give one piece.
qsizetype pocet_radku(const QString& text) {
    if (text.isEmpty())
        return 0;
    // Static, so the expression is built once and shared by every call.
    static const QRegularExpression zlom(QStringLiteral("\r\n|\r|\n"));
    return text.split(zlom).size();
}

} // namespace

TDialog_poznamka::TDialog_poznamka(Uzivatel& uzivatel, QWidget* parent) : QDialog(parent), m_uzivatel(uzivatel) {
    setWindowTitle(QStringLiteral("Poznámka"));
    setObjectName(QStringLiteral("dialog_poznamka"));
    auto* vrstva = new QVBoxLayout(this);
    vrstva->addWidget(new QLabel(QStringLiteral("Před položkami:"), this));
    m_pred = new QPlainTextEdit(this);
    m_pred->setObjectName(QStringLiteral("poznamka_pred_polozkami"));
    vrstva->addWidget(m_pred);
    vrstva->addWidget(new QLabel(QStringLiteral("Na konci:"), this));
    m_konec = new QPlainTextEdit(this);
    m_konec->setObjectName(QStringLiteral("poznamka_na_konci"));
    vrstva->addWidget(m_konec);
    auto* tlacitka = new QDialogButtonBox(this);
    QPushButton* ok = tlacitka->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    // OK is neither default nor auto-default, so Enter never presses it; the dialog ends by
    // clicking OK, by Esc or by the window frame.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    vrstva->addWidget(tlacitka);
    connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Both boxes share one handler that sends both texts, so a listener always gets the pair and
    // not just the half that changed.
    auto hlasit = [this] { Q_EMIT zmeneno(pred_polozkami(), na_konci()); };
    connect(m_pred, &QPlainTextEdit::textChanged, this, hlasit);
    connect(m_konec, &QPlainTextEdit::textChanged, this, hlasit);
    resize(420, 320);
}

void TDialog_poznamka::Nastavit(const QString& pred_polozkami, const QString& na_konci) {
    // Blocking textChanged on both boxes keeps this programmatic fill from emitting zmeneno.
    const QSignalBlocker b1(m_pred);
    const QSignalBlocker b2(m_konec);
    m_pred->setPlainText(pred_polozkami);
    m_konec->setPlainText(na_konci);
}

QString TDialog_poznamka::pred_polozkami() const {
    return m_pred->toPlainText();
}
QString TDialog_poznamka::na_konci() const {
    return m_konec->toPlainText();
}

bool TDialog_poznamka::Kontrola_textu(QString& pred_polozkami, QString& na_konci) {
    // The caller's strings are trimmed in place, so the caller gets the trimmed texts even when
    // the check fails. For example, "a\nb\nc\nd\ne" has five lines and gives false.
    pred_polozkami = oriznout(pred_polozkami);
    na_konci = oriznout(na_konci);
    return pocet_radku(pred_polozkami) <= kMaxRadku && pocet_radku(na_konci) <= kMaxRadku;
}

bool TDialog_poznamka::Kontrola() {
    QString pred = pred_polozkami();
    QString konec = na_konci();
    const bool ok = Kontrola_textu(pred, konec);
    // A text is written back only when trimming changed it, which avoids moving the cursor and
    // firing textChanged (and so zmeneno) for nothing.
    if (pred != pred_polozkami())
        m_pred->setPlainText(pred);
    if (konec != na_konci())
        m_konec->setPlainText(konec);
    if (!ok)
        m_uzivatel.zprava(QStringLiteral("Poznámka"), QStringLiteral("Poznámka smí mít maximálně 4 řádky."),
                          Uzivatel::Typ::chyba);
    return ok;
}

void TDialog_poznamka::done(int vysledek) {
    // OK, Esc and closing the window all keep the notes, so each of them checks them.
    if (!Kontrola())
        return;
    // Reached only when both texts pass; after a failed check exec() keeps running, so not even
    // Esc closes the dialog while a text has more than four lines.
    QDialog::done(vysledek);
}

} // namespace kal
