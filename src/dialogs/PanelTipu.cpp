/*
 * Shows one tip at a time from a list the panel does not own, with TVyber_tipu choosing indices
 * for the current page. The index on show is kept in m_zobrazeny, so a new rewriting function can
 * show the same tip again. Every path ends in zobrazit, which ignores an index out of range and
 * keeps the old text.
 */
#include "PanelTipu.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kal {

TPanel_tipu::TPanel_tipu(QWidget* parent, TVyber_tipu vyber) : QFrame(parent), m_vyber(std::move(vyber)) {
    setFrameShape(QFrame::StyledPanel);
    auto* rozlozeni = new QHBoxLayout(this);
    auto* popisek = new QLabel(QStringLiteral("Tip:"), this);
    QFont tucne = popisek->font();
    tucne.setBold(true);
    popisek->setFont(tucne);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_odkaz = new QLabel(QStringLiteral("<a href=\"dalsi\">Další tip</a>"), this);
    m_odkaz->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    rozlozeni->addWidget(popisek, 0, Qt::AlignTop);
    rozlozeni->addWidget(m_text, 1);
    rozlozeni->addWidget(m_odkaz, 0, Qt::AlignTop);
    // The link's href is not looked at; any activation loads the next tip.
    connect(m_odkaz, &QLabel::linkActivated, this, [this] { Nacist_tip(); });
}

void TPanel_tipu::nastavit_tipy(std::vector<Ttip>* tipy) {
    m_tipy = tipy;
    // A new list makes the old index meaningless, so it is reset and a fresh cycle starts for the
    // current page.
    m_zobrazeny = -1;
    zmenit_stranku(m_stranka);
}

void TPanel_tipu::nastavit_prepis(std::function<QString(const QString&)> prepis) {
    m_prepis = std::move(prepis);
    // Shows the current tip again through the new rewrite; with no tip shown yet (-1) nothing
    // changes.
    zobrazit(m_zobrazeny);
}

void TPanel_tipu::zmenit_stranku(Tstranka stranka) {
    m_stranka = stranka;
    // Without a list only the page is remembered, so a later nastavit_tipy starts on it.
    if (m_tipy)
        zobrazit(m_vyber.pro_novou_stranku(*m_tipy, stranka));
}

void TPanel_tipu::Nacist_tip() {
    if (m_tipy)
        zobrazit(m_vyber.dalsi(*m_tipy, m_stranka));
}

QString TPanel_tipu::text() const {
    return m_text->text();
}

void TPanel_tipu::zobrazit(int index) {
    // A negative index, for example when the page has no tip to give, leaves the previous text in
    // place.
    if (index < 0 || !m_tipy || static_cast<std::size_t>(index) >= m_tipy->size())
        return;
    m_zobrazeny = index;
    const QString& text = m_tipy->at(static_cast<std::size_t>(index)).text;
    m_text->setText(m_prepis ? m_prepis(text) : text);
}

} // namespace kal
