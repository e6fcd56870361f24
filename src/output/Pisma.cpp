/*
 * Registers the two shipped font files with Qt's font database and builds QFont objects from face
 * names as the settings store them. Nacist_pisma collects one message line for each file that is
 * missing or fails to load. A static list of registered paths makes repeated calls skip files that
 * are already loaded, while a failed file is tried and reported again. Pismo_dokumentu splits a
 * weight word off the end of a face name.
 */
#include "Pisma.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <array>
#include <utility>

namespace kal {

QString Nacist_pisma(const QString& slozka_programu) {
    QString chyby;
    for (const char16_t* soubor : {kSouborPismaStandardni, kSouborPismaTucne}) {
        const QString cesta = QDir(slozka_programu).filePath(QString::fromUtf16(soubor));
        // Registering the same file twice would add a second copy of the family.
        static QStringList nactene;
        // An already registered path is skipped and reports no error.
        if (nactene.contains(cesta))
            continue;
        if (!QFile::exists(cesta)) {
            chyby += QStringLiteral("Soubor písma ") + cesta + QStringLiteral(" neexistuje.\n");
            continue;
        }
        // addApplicationFont returns a negative id on failure. The path is then not recorded, so a
        // later call tries it again.
        if (QFontDatabase::addApplicationFont(cesta) < 0) {
            chyby += QStringLiteral("Soubor písma ") + cesta + QStringLiteral(" nelze načíst.\n");
            continue;
        }
        nactene.append(cesta);
    }
    // Trimming drops the final newline. The result is empty when every file is loaded or was
    // loaded before.
    return chyby.trimmed();
}

QFont Pismo_dokumentu(const QString& nazev, qreal velikost) {
    static const std::array<std::pair<const char16_t*, QFont::Weight>, 6> vahy{{
        {u" Semibold", QFont::DemiBold},
        {u" SemiBold", QFont::DemiBold},
        {u" Bold", QFont::Bold},
        {u" ExtraBold", QFont::ExtraBold},
        {u" Light", QFont::Light},
        {u" Medium", QFont::Medium},
    }};
    QString rodina = nazev.trimmed();
    QFont::Weight vaha = QFont::Normal;
    // The first matching suffix wins. For example, "Open Sans Semibold" becomes family "Open Sans"
    // at DemiBold.
    for (const auto& [pripona, v] : vahy) {
        const QString p = QString::fromUtf16(pripona);
        if (rodina.endsWith(p, Qt::CaseInsensitive)) {
            rodina.chop(p.size());
            vaha = v;
            break;
        }
    }
    // A name that is empty or only whitespace falls back to Open Sans.
    QFont pismo(rodina.isEmpty() ? QStringLiteral("Open Sans") : rodina);
    pismo.setWeight(vaha);
    pismo.setPointSizeF(velikost);
    // No hinting and a preference for outlines, so the widths measured for layout stay the same
    // from machine to machine.
    pismo.setHintingPreference(QFont::PreferNoHinting);
    pismo.setKerning(true);
    pismo.setStyleStrategy(QFont::PreferOutline);
    return pismo;
}

} // namespace kal
