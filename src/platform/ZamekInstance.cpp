#include "ZamekInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kal {

TZamek_instance::TZamek_instance(QString slozka) {
    if (slozka.isEmpty())
        slozka = vychozi_slozka();
    if (slozka.isEmpty())
        m_chyba = QStringLiteral("Není k dispozici žádná vlastní složka pro zámek programu.");
    else
        m_cesta = QDir(slozka).filePath(nazev);
}

TZamek_instance::~TZamek_instance() {
    uvolnit();
}

bool TZamek_instance::vlastni_slozka(const QString& slozka) {
    struct stat info {};
    if (::lstat(QFile::encodeName(slozka).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString TZamek_instance::vychozi_slozka() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && vlastni_slozka(runtime))
        return runtime;
    // Not the shared temp folder: anybody may create a folder of our name there before us, or a link in it.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString zaklad = !cache.isEmpty() && QDir::isAbsolutePath(cache)
                               ? cache
                               : qEnvironmentVariable("HOME", QDir::homePath()) + QStringLiteral("/.cache");
    const QString slozka = zaklad + QStringLiteral("/kalamarnik");
    QDir().mkpath(zaklad);
    ::mkdir(QFile::encodeName(slozka).constData(), 0700);
    return vlastni_slozka(slozka) ? slozka : QString();
}

bool TZamek_instance::ziskat() {
    if (m_fd >= 0)
        return true;
    if (m_cesta.isEmpty())
        return false;
    m_chyba.clear();
    // Never through a link, never somebody else's file: the file is opened as it is and checked before anything
    // is written into it.
    const int fd = ::open(QFile::encodeName(m_cesta).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_chyba = QStringLiteral("Zámek programu %1 nelze otevřít: %2")
                      .arg(m_cesta, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() || info.st_nlink != 1) {
        ::close(fd);
        m_chyba = QStringLiteral("Zámek programu %1 není obyčejný soubor tohoto uživatele.").arg(m_cesta);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The process id only helps a person looking at the file; the lock itself is what counts.
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(getpid())) + '\n';
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto zapsano = ::write(fd, pid.constData(), static_cast<std::size_t>(pid.size()));
    }
    m_fd = fd;
    return true;
}

void TZamek_instance::uvolnit() {
    if (m_fd < 0)
        return;
    flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace kal
