#include "Logo.h"

#include <QLabel>
#include <QPixmap>

// Resources of a static library are registered by hand.
static void registrovat_zdroje() {
    Q_INIT_RESOURCE(dialogy);
}

namespace kal {

void Nacist_logo_Kalamarniku(QLabel* obrazek) {
    if (!obrazek)
        return;
    static const bool registrovano = (registrovat_zdroje(), true);
    Q_UNUSED(registrovano);
    const QPixmap logo(QStringLiteral(":/kalamarnik"));
    obrazek->setFixedSize(74, 74);
    obrazek->setScaledContents(true);
    obrazek->setPixmap(logo);
}

} // namespace kal
