/*
 * Builds a welcome dialog with the logo and name, an introduction, two outside links, the notice
 * that using the program sends the IČ for statistics, and a start button that accepts the dialog.
 * It keeps no state of its own.
 */
#include "DialogVitejte.h"

#include "dialogs/Logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kal {

TDialog_vitejte::TDialog_vitejte(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Vítejte"));
    auto* l = new QVBoxLayout(this);
    auto* hlavicka = new QHBoxLayout;
    auto* logo = new QLabel(this);
    Nacist_logo_Kalamarniku(logo);
    hlavicka->addWidget(logo);
    hlavicka->addWidget(new QLabel(QStringLiteral("<h2>Kalamarnik</h2>"), this), 1);
    l->addLayout(hlavicka);
    l->addWidget(new QLabel(QStringLiteral("Vítejte v programu Kalamarnik."), this));
    // Neither informal nor formal: the dialog's texts do not pass through the address rewriting.
    auto* uvod = new QLabel(QStringLiteral("Kalamarnik slouží k vystavování faktur, pokladních dokladů a dodacích "
                                           "listů, k hlídání jejich úhrad a k jejich posílání e-mailem. Prvním "
                                           "krokem je zadání vlastní firmy na stránce Nastavení."),
                            this);
    // Word wrap lets the long text break within the dialog's width instead of widening it.
    uvod->setWordWrap(true);
    l->addWidget(uvod);
    for (const auto& [adresa, text] :
         {std::pair{QStringLiteral("https://www.kalamarnik.cz/navod"), QStringLiteral("Jak vystavit první fakturu")},
          std::pair{QStringLiteral("https://www.kalamarnik.cz"), QStringLiteral("Domovská stránka programu")}}) {
        auto* odkaz = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(adresa, text), this);
        // Clicking opens the link in the system browser.
        odkaz->setOpenExternalLinks(true);
        l->addWidget(odkaz);
    }
    auto* souhlas =
        new QLabel(QStringLiteral("Používáním programu souhlasíte s odesíláním vašeho IČ pro účely statistiky."), this);
    souhlas->setWordWrap(true);
    l->addWidget(souhlas);
    auto* zacneme = new QPushButton(QStringLiteral("Začněme :-)"), this);
    // As the default button it is also triggered by Enter.
    zacneme->setDefault(true);
    connect(zacneme, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(zacneme, 0, Qt::AlignRight);
}

} // namespace kal
