/*
 * Builds the about dialog: logo, name, the version line with its build date, a status line and two
 * outside links. The caller assigns zjistit_verzi and aktualizovat and reports results through
 * nastavit_stav_verze; the one button runs whichever action matches the current state and is
 * disabled while that action is unset.
 */
#include "DialogOProgramu.h"

#include "dialogs/Logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_o_programu::TDialog_o_programu(const QString& verze, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("O programu"));
    auto* l = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    Nacist_logo_Kalamarniku(logo);
    l->addWidget(logo);
    l->addWidget(new QLabel(QStringLiteral("<h2>Kalamarnik</h2>"), this));
    auto* radek_verze = new QLabel(text_verze(verze), this);
    radek_verze->setObjectName(QStringLiteral("verze"));
    l->addWidget(radek_verze);
    m_stav = new QLabel(this);
    m_stav->setObjectName(QStringLiteral("stav_verze"));
    l->addWidget(m_stav);
    for (const auto& [adresa, text] :
         {std::pair{QStringLiteral("mailto:info@kalamarnik.cz"), QStringLiteral("info@kalamarnik.cz")},
          std::pair{QStringLiteral("https://www.kalamarnik.cz"), QStringLiteral("www.kalamarnik.cz")}}) {
        auto* odkaz = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(adresa, text), this);
        // Links open in the system browser instead of emitting a signal.
        odkaz->setOpenExternalLinks(true);
        l->addWidget(odkaz);
    }
    auto* tlacitka = new QHBoxLayout;
    m_zjistit = new QPushButton(QStringLiteral("Zjistit verzi"), this);
    m_zjistit->setObjectName(QStringLiteral("zjistit_verzi"));
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setDefault(true);
    tlacitka->addStretch();
    tlacitka->addWidget(m_zjistit);
    tlacitka->addWidget(zavrit);
    l->addLayout(tlacitka);
    connect(zavrit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_zjistit, &QPushButton::clicked, this, [this] {
        // Clicking does nothing when the chosen action is unset.
        const auto& akce = m_nova_verze ? aktualizovat : zjistit_verzi;
        if (akce)
            akce();
    });
}

QString TDialog_o_programu::text_verze(const QString& verze) {
    QString text = QStringLiteral("Verze: ") + verze;
    // Example: "240315" gives mid(4,2) 15, mid(2,2) 03 and left(2) 24, so " (15/03/2024)"; a
    // version shorter than six characters gets no date.
    if (verze.size() >= 6)
        text += QStringLiteral(" (%1/%2/20%3)").arg(verze.mid(4, 2), verze.mid(2, 2), verze.left(2));
    return text;
}

void TDialog_o_programu::nastavit_stav_verze(const QString& text, bool nova_verze) {
    m_stav->setText(text);
    m_nova_verze = nova_verze;
    aktualizovat_tlacitko();
}

// The actions may be assigned after construction, so the button is refreshed each time the dialog
// appears.
void TDialog_o_programu::showEvent(QShowEvent* e) {
    aktualizovat_tlacitko();
    QDialog::showEvent(e);
}

void TDialog_o_programu::aktualizovat_tlacitko() {
    m_zjistit->setText(m_nova_verze ? QStringLiteral("Aktualizovat") : QStringLiteral("Zjistit verzi"));
    // Without a way to check, the button would promise what it cannot do.
    m_zjistit->setEnabled(static_cast<bool>(m_nova_verze ? aktualizovat : zjistit_verzi));
}

} // namespace kal
