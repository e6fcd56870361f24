/*
 * Keeps an INI file in memory as an ordered list of sections, each holding an ordered list of key
 * and value pairs. Lookups match section and key names case-insensitively and return the first
 * match. nacist decodes the file's bytes and hands the text to nacist_text, which rebuilds the
 * sections, unescaping each value. text writes them back with CRLF line endings, escaping values
 * that span lines, and ulozit encodes that text and writes it to the stored path. Writing a key
 * reuses the existing pair's spelling, and writing to a missing section creates that section at
 * the end.
 */
#include "IniSoubor.h"

#include "Kodovani.h"

#include <QFile>

namespace kal {

namespace {
bool stejne(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strips one pair of matching single or double quotes, so "'a'" gives "a" while "'a\"" is left as
// it is.
QString bez_uvozovek(QString h) {
    if (h.size() >= 2 && ((h.front() == u'"' && h.back() == u'"') || (h.front() == u'\'' && h.back() == u'\'')))
        return h.mid(1, h.size() - 2);
    return h;
}

// A value of several lines cannot be written as it is: its second line would read as a line of its own, and one
// shaped like "key=" would even set that key. Such a value is written in double quotes with its line breaks as
// \n and \r and its backslashes doubled. A value without a line break is written as before, and a value read
// is decoded only when it is quoted and holds an escaped line break, so older files read as they always did.
bool ma_konec_radku(const QString& h) {
    return h.contains(u'\n') || h.contains(u'\r');
}

QString zakodovat(const QString& h) {
    if (!ma_konec_radku(h))
        return h;
    QString t;
    t.reserve(h.size() + 8);
    t += u'"';
    for (const QChar c : h) {
        if (c == u'\\')
            t += QStringLiteral("\\\\");
        else if (c == u'\n')
            t += QStringLiteral("\\n");
        else if (c == u'\r')
            t += QStringLiteral("\\r");
        else
            t += c;
    }
    t += u'"';
    return t;
}

// For example, the quoted text a\nb decodes to a, a line break and b. Quoted text without an
// escaped line break only loses its quotes.
QString dekodovat(const QString& h) {
    const bool v_uvozovkach = h.size() >= 2 && h.front() == u'"' && h.back() == u'"';
    if (!v_uvozovkach || (!h.contains(QStringLiteral("\\n")) && !h.contains(QStringLiteral("\\r"))))
        return bez_uvozovek(h);
    QString t;
    t.reserve(h.size());
    for (qsizetype i = 1; i < h.size() - 1; ++i) {
        const QChar c = h[i];
        // A backslash right before the closing quote has no following character inside, so it is
        // kept literally.
        const QChar dalsi = i + 1 < h.size() - 1 ? h[i + 1] : QChar();
        if (c == u'\\' && (dalsi == u'n' || dalsi == u'r' || dalsi == u'\\')) {
            t += dalsi == u'n' ? QChar(u'\n') : dalsi == u'r' ? QChar(u'\r') : QChar(u'\\');
            ++i;
        } else {
            t += c;
        }
    }
    return t;
}
} // namespace

TIniSoubor::TIniSoubor(QString cesta) : m_cesta(std::move(cesta)) {}

bool TIniSoubor::nacist() {
    // Cleared first, so a missing file leaves an empty object rather than the previous contents.
    m_sekce.clear();
    QFile f(m_cesta);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    nacist_text(dekodovat_text(f.readAll()));
    return true;
}

void TIniSoubor::nacist_text(const QString& text) {
    m_sekce.clear();
    Sekce* aktualni = nullptr;
    const auto radky = QStringView(text).split(u'\n');
    for (QStringView radek : radky) {
        // Trimming also drops the '\r' of CRLF lines, so files split on '\n' read the same either
        // way.
        radek = radek.trimmed();
        if (radek.isEmpty() || radek.front() == u';')
            continue;
        if (radek.front() == u'[') {
            const auto konec = radek.indexOf(u']');
            // Without a ']' the rest of the line is the name. A repeated section header reopens
            // the earlier section through ziskat, so the two merge.
            const QString nazev = radek.mid(1, konec < 0 ? -1 : konec - 1).trimmed().toString();
            aktualni = &ziskat(nazev);
            continue;
        }
        const auto rovnitko = radek.indexOf(u'=');
        // Lines before the first section, lines without '=' and lines starting with '=' (an empty
        // key) are skipped.
        if (aktualni == nullptr || rovnitko <= 0)
            continue;
        const QString klic = radek.left(rovnitko).trimmed().toString();
        // The first occurrence of a key wins, as with the profile functions.
        bool uz_je = false;
        for (const auto& [k, v] : aktualni->hodnoty)
            uz_je = uz_je || stejne(k, klic);
        if (!uz_je)
            aktualni->hodnoty.append({klic, dekodovat(radek.mid(rovnitko + 1).trimmed().toString())});
    }
}

// A blank line follows every section, including the last one.
QString TIniSoubor::text() const {
    QString t;
    for (const auto& s : m_sekce) {
        t += u'[' + s.nazev + QStringLiteral("]\r\n");
        for (const auto& [k, v] : s.hodnoty)
            t += k + u'=' + zakodovat(v) + QStringLiteral("\r\n");
        t += QStringLiteral("\r\n");
    }
    return t;
}

Vysledek_zapisu TIniSoubor::ulozit(bool tajny) const {
    const QString t = text();
    return zapsat_soubor(m_cesta, lze_v_cp1250(t) ? do_cp1250(t) : utf8_s_bom(t), std::nullopt, tajny);
}

const TIniSoubor::Sekce* TIniSoubor::najdi(const QString& sekce) const {
    for (const auto& s : m_sekce) {
        if (stejne(s.nazev, sekce))
            return &s;
    }
    return nullptr;
}

// Appends the section when no name matches, so the returned reference points into m_sekce and is
// valid only until the list next changes.
TIniSoubor::Sekce& TIniSoubor::ziskat(const QString& sekce) {
    for (auto& s : m_sekce) {
        if (stejne(s.nazev, sekce))
            return s;
    }
    m_sekce.append({sekce, {}});
    return m_sekce.back();
}

bool TIniSoubor::ma_sekci(const QString& sekce) const {
    return najdi(sekce) != nullptr;
}

bool TIniSoubor::ma_klic(const QString& sekce, const QString& klic) const {
    if (const auto* s = najdi(sekce)) {
        for (const auto& [k, v] : s->hodnoty) {
            if (stejne(k, klic))
                return true;
        }
    }
    return false;
}

QStringList TIniSoubor::sekce() const {
    QStringList l;
    for (const auto& s : m_sekce)
        l.append(s.nazev);
    return l;
}

QStringList TIniSoubor::klice(const QString& sekce) const {
    QStringList l;
    if (const auto* s = najdi(sekce)) {
        for (const auto& [k, v] : s->hodnoty)
            l.append(k);
    }
    return l;
}

QString TIniSoubor::cist(const QString& sekce, const QString& klic, const QString& vychozi) const {
    if (const auto* s = najdi(sekce)) {
        for (const auto& [k, v] : s->hodnoty) {
            if (stejne(k, klic))
                return v;
        }
    }
    return vychozi;
}

int TIniSoubor::cist_cislo(const QString& sekce, const QString& klic, int vychozi) const {
    bool ok = false;
    // A missing key reads as an empty text, which fails toInt and gives vychozi, as does any text
    // that is not a number.
    const int h = cist(sekce, klic).toInt(&ok);
    return ok ? h : vychozi;
}

bool TIniSoubor::cist_bool(const QString& sekce, const QString& klic, bool vychozi) const {
    // Any nonzero number counts as true, while a value such as "yes" falls back to vychozi.
    return cist_cislo(sekce, klic, vychozi ? 1 : 0) != 0;
}

void TIniSoubor::zapsat(const QString& sekce, const QString& klic, const QString& hodnota) {
    auto& s = ziskat(sekce);
    for (auto& [k, v] : s.hodnoty) {
        // The first pair matching without regard to case is overwritten and keeps its stored key
        // spelling.
        if (stejne(k, klic)) {
            v = hodnota;
            return;
        }
    }
    s.hodnoty.append({klic, hodnota});
}

void TIniSoubor::zapsat_cislo(const QString& sekce, const QString& klic, int hodnota) {
    zapsat(sekce, klic, QString::number(hodnota));
}

void TIniSoubor::zapsat_bool(const QString& sekce, const QString& klic, bool hodnota) {
    zapsat(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniSoubor::smazat_klic(const QString& sekce, const QString& klic) {
    for (auto& s : m_sekce) {
        // Every section with a matching name is searched, and all matching keys in it are removed.
        if (stejne(s.nazev, sekce))
            s.hodnoty.removeIf([&](const auto& p) { return stejne(p.first, klic); });
    }
}

void TIniSoubor::smazat_sekci(const QString& sekce) {
    m_sekce.removeIf([&](const Sekce& s) { return stejne(s.nazev, sekce); });
}

} // namespace kal
