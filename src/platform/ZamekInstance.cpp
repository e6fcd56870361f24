#include "ZamekInstance.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kal {

TZamek_instance::TZamek_instance(QString slozka) {
    if (slozka.isEmpty())
        slozka = vychozi_slozka();
    m_cesta = QDir(slozka).filePath(nazev);
}

TZamek_instance::~TZamek_instance() {
    uvolnit();
}

QString TZamek_instance::vychozi_slozka() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    // The temp folder is shared by all users: a folder of our own keeps one user's lock from blocking another.
    const QString slozka = QDir::tempPath() + QStringLiteral("/kalamarnik-") + QString::number(getuid());
    mkdir(QFile::encodeName(slozka).constData(), 0700);
    return slozka;
}

bool TZamek_instance::ziskat() {
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_cesta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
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
