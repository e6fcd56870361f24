#include "VypisSouboru.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace kal {

namespace {

bool shoda(QStringView jmeno, QStringView maska) {
    // "*.xml" and the like, the masks of every document listing.
    if (maska.size() > 1 && maska[0] == u'*' && !maska.mid(1).contains(u'*') && !maska.contains(u'?'))
        return jmeno.endsWith(maska.mid(1), Qt::CaseInsensitive);
    // Iterative matcher with one back-tracking point per star: linear enough for file names.
    qsizetype j = 0, m = 0, hvezda = -1, za_hvezdou = 0;
    while (j < jmeno.size()) {
        if (m < maska.size() && (maska[m] == u'?' || maska[m].toCaseFolded() == jmeno[j].toCaseFolded())) {
            ++j;
            ++m;
        } else if (m < maska.size() && maska[m] == u'*') {
            hvezda = m++;
            za_hvezdou = j;
        } else if (hvezda >= 0) {
            m = hvezda + 1;
            j = ++za_hvezdou;
        } else {
            return false;
        }
    }
    while (m < maska.size() && maska[m] == u'*')
        ++m;
    return m == maska.size();
}

QStringList seradit(QStringList jmena) {
    // Each name is folded once into big-endian UTF-16 bytes, whose byte order is the order of the code units, so
    // one comparison is one memcmp: a company folder holds tens of thousands of documents, and comparing folded
    // strings made listing them cost more than reading them.
    struct Klic {
        std::size_t zacatek;
        std::size_t delka;
        qsizetype index;
    };
    std::vector<Klic> klice;
    klice.reserve(static_cast<std::size_t>(jmena.size()));
    qsizetype znaku = 0;
    for (const QString& jmeno : jmena)
        znaku += jmeno.size();
    std::string bajty;
    bajty.reserve(2 * static_cast<std::size_t>(znaku)); // folding beyond ASCII may still lengthen a name
    // The key bytes of a name, written in place: a byte at a time through push_back cost more than the sorting.
    const auto pridat = [&bajty](QStringView text, bool ascii) {
        const std::size_t zacatek = bajty.size();
        bajty.resize(zacatek + 2 * static_cast<std::size_t>(text.size()));
        char* b = bajty.data() + zacatek;
        for (const QChar c : text) {
            char16_t u = c.unicode();
            if (ascii && u >= u'A' && u <= u'Z')
                u += u'a' - u'A';
            *b++ = static_cast<char>(u >> 8);
            *b++ = static_cast<char>(u & 0xFF);
        }
    };
    for (qsizetype i = 0; i < jmena.size(); ++i) {
        const QString& jmeno = jmena[i];
        const std::size_t zacatek = bajty.size();
        if (std::all_of(jmeno.begin(), jmeno.end(), [](QChar c) { return c.unicode() < 0x80; }))
            pridat(jmeno, true);
        else
            pridat(jmeno.toCaseFolded(), false);
        klice.push_back({zacatek, bajty.size() - zacatek, i});
    }
    std::sort(klice.begin(), klice.end(), [&](const Klic& a, const Klic& b) {
        if (const int r = std::memcmp(bajty.data() + a.zacatek, bajty.data() + b.zacatek, std::min(a.delka, b.delka)))
            return r < 0;
        if (a.delka != b.delka)
            return a.delka < b.delka;
        return jmena[a.index] < jmena[b.index];
    });
    QStringList vysledek;
    vysledek.reserve(jmena.size());
    for (const Klic& k : klice)
        vysledek.push_back(std::move(jmena[k.index]));
    return vysledek;
}

} // namespace

bool odpovida_masce(const QString& jmeno, const QString& maska) {
    return shoda(jmeno, maska);
}

QStringList vypsat_soubory(const QString& slozka, const QString& maska) {
    // Read straight from the directory: the entry type comes with the name, where a listing through QDir
    // looks up every entry once more, and a company folder holds tens of thousands of documents.
    const QByteArray cesta = QFile::encodeName(slozka);
    DIR* adresar = ::opendir(cesta.constData());
    if (!adresar)
        return {};
    const auto zavrit = qScopeGuard([adresar] { ::closedir(adresar); });
    QStringList vysledek;
    while (const dirent* polozka = ::readdir(adresar)) {
        bool soubor = polozka->d_type == DT_REG;
        if (polozka->d_type == DT_UNKNOWN || polozka->d_type == DT_LNK) {
            // Links count by what they point to, as before; some file systems give no type at all.
            struct stat info {};
            soubor = ::fstatat(::dirfd(adresar), polozka->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (!soubor)
            continue;
        const QString jmeno = QFile::decodeName(polozka->d_name);
        if (shoda(jmeno, maska))
            vysledek.push_back(jmeno);
    }
    return seradit(std::move(vysledek));
}

QStringList vypsat_slozky(const QString& slozka) {
    return seradit(QDir(slozka).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort));
}

QString proc_nelze_jmeno_souboru(const QString& jmeno) {
    if (jmeno.isEmpty())
        return QStringLiteral("Název souboru je prázdný.");
    if (jmeno == u"." || jmeno == u"..")
        return QStringLiteral("Název „%1“ nelze použít jako název souboru.").arg(jmeno);
    for (QChar c : jmeno) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("Název „%1“ obsahuje lomítko, a nelze jej proto použít jako název souboru.")
                .arg(jmeno);
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Název „%1“ obsahuje řídicí znak, a nelze jej proto použít jako název souboru.")
                .arg(QString(jmeno).replace(c, u'?'));
    }
    return {};
}

} // namespace kal
