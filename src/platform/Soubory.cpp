#include "Soubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kal {

Vysledek_zapisu zapsat_soubor(const QString& cesta, const QByteArray& obsah, std::optional<TDatum> cas_zmeny,
                              bool tajny) {
    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly))
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    if (tajny)
        soubor.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (soubor.write(obsah) != obsah.size()) {
        soubor.cancelWriting();
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    }
    if (!soubor.commit())
        return {QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, soubor.errorString())};
    if (cas_zmeny && !nastavit_cas_zmeny_souboru(cesta, *cas_zmeny))
        return {QStringLiteral("Souboru %1 nelze nastavit čas změny.").arg(cesta)};
    return {};
}

std::vector<Vysledek_zapisu> zapsat_soubory(const std::vector<Tnovy_soubor>& soubory) {
    std::vector<Vysledek_zapisu> vysledky(soubory.size());
    // The threads wait for the disk, not for the processor: more of them than cores still pay.
    constexpr std::size_t kVlaken = 16;
    constexpr std::size_t kNaVlakno = 8;
    const std::size_t vlaken = std::min(kVlaken, (soubory.size() + kNaVlakno - 1) / kNaVlakno);
    std::atomic<std::size_t> dalsi{0};
    // Each call writes results of its own indices only; the threads share nothing else.
    const auto psat = [&] {
        for (std::size_t i; (i = dalsi.fetch_add(1, std::memory_order_relaxed)) < soubory.size();)
            vysledky[i] = zapsat_soubor(soubory[i].cesta, soubory[i].obsah, soubory[i].cas_zmeny);
    };
    std::vector<std::thread> vlakna;
    for (std::size_t t = 1; t < vlaken; ++t) {
        try {
            vlakna.emplace_back(psat);
        } catch (const std::system_error&) {
            break; // no more threads: the ones there (and this one) write the rest
        }
    }
    psat();
    for (std::thread& t : vlakna)
        t.join();
    return vysledky;
}

namespace {

// A file time as local time, whole seconds. localtime_r keeps the time zone it loaded first, where going
// through QDateTime reloads it for every file; opening a company reads tens of thousands of file times.
TDatum z_casu_souboru(std::time_t cas) {
    std::tm t{};
    if (!::localtime_r(&cas, &t))
        return zDatumuCasu(QDateTime::fromSecsSinceEpoch(cas));
    const QDate den(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    const int sekund = (t.tm_hour * 60 + t.tm_min) * 60 + t.tm_sec;
    return zDatumu(den) + sekund / 86400.0;
}

// Opens a file of an open folder for reading. A folder's documents are read by the ten thousand and their names
// are ASCII: those go to the system as they are, without a converted copy each.
int otevrit_ve_slozce(int slozka, QStringView jmeno) {
    char ascii[256];
    if (jmeno.size() < qsizetype{sizeof ascii}) {
        qsizetype i = 0;
        for (; i < jmeno.size() && jmeno[i].unicode() < 0x80; ++i)
            ascii[i] = static_cast<char>(jmeno[i].unicode());
        if (i == jmeno.size()) {
            ascii[i] = '\0';
            return ::openat(slozka, ascii, O_RDONLY | O_CLOEXEC);
        }
    }
    return ::openat(slozka, QFile::encodeName(jmeno.toString()).constData(), O_RDONLY | O_CLOEXEC);
}

QString chyba_systemu(int cislo) {
    return QString::fromLocal8Bit(std::strerror(cislo));
}

} // namespace

std::optional<TDatum> cas_zmeny_souboru(const QString& cesta) {
    struct stat info {};
    if (::stat(QFile::encodeName(cesta).constData(), &info) != 0)
        return std::nullopt;
    return z_casu_souboru(info.st_mtime);
}

Tslozka_souboru::Tslozka_souboru(const QString& cesta)
    : m_cesta(cesta), m_fd(::open(QFile::encodeName(cesta).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

Tslozka_souboru::~Tslozka_souboru() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QString> precist_soubor(const QString& cesta, QByteArray& obsah, TDatum* cas_zmeny,
                                      const Tslozka_souboru* slozka) {
    obsah.resize(0);
    const bool ve_slozce = slozka && slozka->platna() && cesta.size() > slozka->cesta().size() &&
                           cesta.startsWith(slozka->cesta()) && slozka->cesta().endsWith(u'/');
    const int fd = ve_slozce ? otevrit_ve_slozce(slozka->fd(), QStringView(cesta).mid(slozka->cesta().size()))
                             : ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return chyba_systemu(errno);
    const auto zavrit = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return chyba_systemu(errno);
    if (!S_ISREG(info.st_mode))
        return chyba_systemu(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    // The size is a hint only: the file may change while it is read, and a read may bring fewer bytes than
    // asked for. One byte more than the size is asked for, so a file read whole in one go needs no second read
    // to find its end: fewer bytes than asked that make up exactly the size it had when opened are all of it.
    const auto velikost = static_cast<qsizetype>(info.st_size);
    qsizetype precteno = 0;
    obsah.resize(velikost + 1);
    for (;;) {
        if (precteno == obsah.size())
            obsah.resize(obsah.size() * 2);
        const auto chtene = obsah.size() - precteno;
        const ssize_t n = ::read(fd, obsah.data() + precteno, static_cast<std::size_t>(chtene));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int chyba = errno;
            obsah.resize(0);
            return chyba_systemu(chyba);
        }
        if (n == 0)
            break;
        precteno += n;
        if (n < chtene && precteno == velikost && velikost > 0)
            break;
    }
    obsah.resize(precteno);
    if (cas_zmeny)
        *cas_zmeny = z_casu_souboru(info.st_mtime);
    return std::nullopt;
}

bool nastavit_cas_zmeny_souboru(const QString& cesta, TDatum cas) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return soubor.setFileTime(naDatumCas(cas).toUTC(), QFileDevice::FileModificationTime);
}

bool vytvorit_slozku(const QString& cesta) {
    QDir dir;
    if (dir.exists(cesta))
        return true;
    if (!dir.mkpath(cesta))
        return false;
    QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool zajistit_soukromi(const QString& cesta) {
    struct stat st {};
    if (::stat(QFile::encodeName(cesta).constData(), &st) != 0)
        return false;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    return ::chmod(QFile::encodeName(cesta).constData(), st.st_mode & S_IRWXU) == 0;
}

TDatum Datum_souboru(const QString& cesta) {
    if (const auto cas = cas_zmeny_souboru(cesta))
        return *cas;
    return zDatumuCasu(QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC));
}

Vysledek_zapisu prejmenovat_soubor(const QString& z, const QString& na) {
    const QByteArray zdroj = QFile::encodeName(z);
    const QByteArray cil = QFile::encodeName(na);
    int vysledek = ::renameat2(AT_FDCWD, zdroj.constData(), AT_FDCWD, cil.constData(), RENAME_NOREPLACE);
    if (vysledek != 0 && errno == EINVAL) {
        // File systems without RENAME_NOREPLACE: a hard link fails on an existing target just the same.
        vysledek = ::link(zdroj.constData(), cil.constData());
        if (vysledek == 0)
            ::unlink(zdroj.constData());
    }
    if (vysledek != 0) {
        const int chyba = errno;
        if (chyba == EEXIST)
            return {QStringLiteral("Soubor %1 nelze přejmenovat na %2, protože takový soubor už existuje.").arg(z, na)};
        return {QStringLiteral("Soubor %1 nelze přejmenovat na %2: %3")
                    .arg(z, na, QString::fromLocal8Bit(std::strerror(chyba)))};
    }
    return {};
}

Vysledek_zapisu smazat_soubor(const QString& cesta) {
    QFile soubor(cesta);
    if (!soubor.exists() || soubor.remove())
        return {};
    return {QStringLiteral("Soubor %1 nelze smazat: %2").arg(cesta, soubor.errorString())};
}

Vysledek_zapisu pripojit_k_souboru(const QString& cesta, const QByteArray& obsah) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Append))
        return {QStringLiteral("Do souboru %1 nelze zapisovat: %2").arg(cesta, soubor.errorString())};
    if (soubor.write(obsah) != obsah.size() || !soubor.flush())
        return {QStringLiteral("Do souboru %1 nelze zapisovat: %2").arg(cesta, soubor.errorString())};
    soubor.close();
    return {};
}

} // namespace kal
