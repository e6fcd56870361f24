/*
 * Chooses the program and data folders from the executable's folder, preferring a folder beside
 * the executable when it exists, and creates the data folder private to the user.
 */
#include "Slozky.h"

#include "Soubory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kal {

namespace {
QString se_lomitkem(const QString& cesta) {
    // cleanPath folds ".." and doubled slashes, so "/opt/k/bin/../share/kalamarnik" becomes
    // "/opt/k/share/kalamarnik/".
    QString c = QDir::cleanPath(cesta);
    if (!c.endsWith(u'/'))
        c += u'/';
    return c;
}
} // namespace

QString urcit_slozku_programu(const QString& slozka_spustitelneho) {
    const QString vedle = slozka_spustitelneho + QStringLiteral("/data");
    if (QFileInfo(vedle).isDir())
        return se_lomitkem(vedle);
    return se_lomitkem(slozka_spustitelneho + QStringLiteral("/../share/kalamarnik"));
}

QString urcit_slozku_dat(const QString& slozka_spustitelneho, const QString& xdg_data_home, const QString& domov) {
    const QString prenosna = slozka_spustitelneho + QStringLiteral("/my data");
    if (QFileInfo(prenosna).isDir())
        return se_lomitkem(prenosna);
    // XDG wants an absolute path; a relative one is ignored, as the XDG base directory rules say.
    const QString zaklad = !xdg_data_home.isEmpty() && QDir::isAbsolutePath(xdg_data_home)
                               ? xdg_data_home
                               : domov + QStringLiteral("/.local/share");
    return se_lomitkem(zaklad + QStringLiteral("/Kalamarnik"));
}

QString slozka_spustitelneho() {
    return QCoreApplication::applicationDirPath();
}

QString pripravit_slozku_dat(const QString& slozka_spustitelneho) {
    // HOME falls back to Qt's home path when the variable is unset.
    const QString slozka = urcit_slozku_dat(slozka_spustitelneho, qEnvironmentVariable("XDG_DATA_HOME"),
                                            qEnvironmentVariable("HOME", QDir::homePath()));
    if (!vytvorit_slozku(slozka))
        return QString();
    // vytvorit_slozku leaves an existing folder's permissions alone, so group and other access is
    // taken away here on every start; a failure to do so does not stop startup.
    zajistit_soukromi(slozka);
    return slozka;
}

} // namespace kal
