/*
 * Lays out a message box by hand at a chosen scale: an optional standard icon, a selectable text
 * label and a row of buttons of equal height. Every size and position comes from the text's size
 * hint and the button captions, passed through px. Each button ends the dialog with its own index,
 * and reject maps Escape and the close box to the index given as vychozi_zruseni. The window gets
 * a fixed size and is centred on the parent's top-level window.
 */
#include "DialogZpravy.h"

#include "model/KonceRadku.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <cmath>

namespace kal {

namespace {

// Typ::vlastni has no standard icon; SP_CustomBase then stands for "no icon" in the constructor.
QStyle::StandardPixmap ikona(Uzivatel::Typ typ) {
    switch (typ) {
    case Uzivatel::Typ::varovani:
        return QStyle::SP_MessageBoxWarning;
    case Uzivatel::Typ::chyba:
        return QStyle::SP_MessageBoxCritical;
    case Uzivatel::Typ::informace:
        return QStyle::SP_MessageBoxInformation;
    case Uzivatel::Typ::potvrzeni:
        return QStyle::SP_MessageBoxQuestion;
    case Uzivatel::Typ::vlastni:
        break;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

TDialog_zpravy::TDialog_zpravy(const QString& nazev_okna, const QString& text, Uzivatel::Typ typ,
                               const QStringList& tlacitka, int vychozi_zruseni, double meritko, QWidget* parent)
    : QDialog(parent), m_meritko(meritko > 0 ? meritko : 1.0), m_vychozi(vychozi_zruseni) {
    setWindowTitle(nazev_okna);
    setModal(true);
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);

    const QStyle::StandardPixmap sp = ikona(typ);
    if (sp != QStyle::SP_CustomBase) {
        auto* obrazek = new QLabel(this);
        // The icon is 32 pixels at scale 1, 40 at 1.25 and 48 at 1.5.
        const int velikost = px(32);
        obrazek->setPixmap(style()->standardIcon(sp, nullptr, this).pixmap(velikost, velikost));
        obrazek->setGeometry(px(8), px(8), velikost, velikost);
    }

    // Old texts end lines with a carriage return; rich text (with <br>) is left to the label to recognise.
    m_text = new QLabel(s_lf(text), this);
    QFont pismo = m_text->font();
    pismo.setPointSizeF(10 * m_meritko);
    m_text->setFont(pismo);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QSize velikost_textu = m_text->sizeHint();
    // A message with a long unbroken line (a file path, a server's reply) wraps instead of running off the screen.
    const int nejvetsi_sirka = px(800);
    // The label's unwrapped width is compared with 800 scaled pixels; a wider text wraps and takes
    // the height it needs at that width.
    if (velikost_textu.width() > nejvetsi_sirka) {
        m_text->setWordWrap(true);
        velikost_textu = QSize(nejvetsi_sirka, m_text->heightForWidth(nejvetsi_sirka));
    }
    m_text->setGeometry(px(48), px(8), velikost_textu.width(), velikost_textu.height());
    // The content is at least as tall as the 32-pixel icon, so a one-line text does not make the
    // window shorter than the icon.
    const int h = std::max(px(32), velikost_textu.height());

    const QFontMetrics metriky(font());
    QList<int> sirky;
    int g = 0;
    for (const QString& titulek : tlacitka) {
        // Each button is as wide as its caption without the & markers plus 8 pixels, and g adds
        // the widths and the 6-pixel gaps. Captions 40 and 60 wide give 48 + 68 + 6 = 122.
        const int w = metriky.horizontalAdvance(QString(titulek).remove(u'&')) + px(8);
        sirky.append(w);
        g += w;
    }
    if (!tlacitka.isEmpty())
        g += px(6) * static_cast<int>(tlacitka.size() - 1);

    // The width is the text's width plus 56 (48 to the left of the text, 8 to the right) unless
    // the buttons need more, in which case it is their row plus 14. Text 200 wide with buttons 122
    // gives 256.
    const int sirka = velikost_textu.width() + px(56) > g ? velikost_textu.width() + px(56) : g + px(14);
    const int vyska = h + px(47);
    setFixedSize(sirka, vyska);

    // The row of buttons is centred; a width of 256 and a row of 122 put the first button at 67.
    int x = (sirka - g) / 2;
    // The buttons sit 15 pixels below the content; 15 + 25 for the button + 7 gives the 47 added
    // to the height.
    const int y = h + px(15);
    const int vyska_tlacitka = px(25);
    for (qsizetype i = 0; i < tlacitka.size(); ++i) {
        auto* b = new QPushButton(tlacitka.at(i), this);
        b->setGeometry(x, y, sirky.at(i), vyska_tlacitka);
        x += sirky.at(i) + px(6);
        const int index = static_cast<int>(i);
        // done(index) makes exec() return the index of the clicked button.
        connect(b, &QPushButton::clicked, this, [this, index] { done(index); });
        m_tlacitka.append(b);
    }
    // An index outside the list makes no button default, but reject still returns that index.
    if (m_vychozi >= 0 && m_vychozi < m_tlacitka.size())
        m_tlacitka.at(m_vychozi)->setDefault(true);

    if (parent) {
        const QRect okno = parent->window()->frameGeometry();
        move(okno.center() - QPoint(sirka / 2, height() / 2));
    }
}

int TDialog_zpravy::px(double x) const {
    return static_cast<int>(std::lround(x * m_meritko));
}

void TDialog_zpravy::reject() {
    // Escape and the close box end the dialog with the same index as the default button.
    done(m_vychozi);
}

void TDialog_zpravy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_tlacitka.isEmpty())
        m_tlacitka.back()->setFocus(Qt::OtherFocusReason);
}

} // namespace kal
