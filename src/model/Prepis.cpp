/*
 * Builds a table of informal-to-formal text replacements once per TPrepis and applies it to whole
 * texts. The constructor derives the table in stages from base pronoun pairs: line-start and
 * sentence-start variants, verb endings, forms before punctuation, and "-li" forms, each stage
 * reading what the earlier ones produced. prepsat hides the protected texts behind placeholders,
 * runs every pair in table order and then restores them.
 */
#include "Prepis.h"

#include <QSet>

#include <memory>

namespace kal {

namespace {

using Par = TPrepis::Par;

Par par(const char16_t* neformalni, const char16_t* formalni) {
    return {QString::fromUtf16(neformalni), QString::fromUtf16(formalni)};
}

// Drops the leading blank so that a pronoun can follow a line break or open a sentence.
QString bez_prvniho(const QString& s) {
    return s.mid(1);
}
QString bez_posledniho(const QString& s) {
    return s.left(s.size() - 1);
}

QString s_velkym(const QString& s) {
    if (s.isEmpty())
        return s;
    return s.left(1).toUpper() + s.mid(1);
}

} // namespace

TPrepis::TPrepis() {
    // Some of these contain words of skupina2 (" o tobě " contains " tobě "), so they must come
    // first or the shorter rule would take their text.
    const QList<Par> skupina1 = {
        par(u" ti ", u" vám "),    par(u" o tobě ", u" o vás "), par(u" tebou ", u" vámi "),
        par(u" bys ", u" byste "), par(u" tvém", u" vašem"),
    };
    const QList<Par> skupina2 = {
        par(u" ty ", u" vy "),      par(u" tebe ", u" vás "),   par(u" tobě ", u" vám "), par(u" jsi ", u" jste "),
        par(u" tvého", u" vašeho"), par(u" tvoje", u" vaše"),   par(u" tvoji", u" vaši"), par(u" tvojí", u" vaší"),
        par(u" tvůj", u" váš"),     par(u" tvých", u" vašich"), par(u" tvým", u" vašim"),
    };

    QList<Par> skupina3;
    const QString br = QStringLiteral("<br>");
    const QString cr = QStringLiteral("\r");
    for (const auto* skupina : {&skupina1, &skupina2}) {
        for (const Par& p : *skupina) {
            // For example, " ti " gives "<br>ti " becoming "<br>vám ".
            skupina3.append({br + bez_prvniho(p.first), br + bez_prvniho(p.second)});
            skupina3.append({cr + bez_prvniho(p.first), cr + bez_prvniho(p.second)});
        }
    }
    // At the start of a sentence the pronoun is capitalised and has no blank before it.
    for (const Par& p : skupina2)
        skupina3.append({s_velkym(bez_prvniho(p.first)), s_velkym(bez_prvniho(p.second))});

    const QList<Par> skupina4 = {
        par(u"áš ", u"áte "), par(u"ej ", u"ejte "), par(u"uj ", u"ujte "),
        par(u"eš ", u"ete "), par(u"íš ", u"íte "),  par(u"lož ", u"ložte "),
    };

    m_tabulka << skupina1 << skupina2 << skupina3 << skupina4;

    // The same words before punctuation or a line break instead of a blank.
    const QStringList znamenka = {
        cr, QStringLiteral(","), QStringLiteral("."), QStringLiteral(":"), QStringLiteral("?"), QStringLiteral("!"),
        br};
    QList<Par> skupina5;
    for (const Par& p : std::as_const(m_tabulka)) {
        // Only pairs ending in a blank have a blank to swap, so forms such as " tvém" are skipped.
        if (!p.second.endsWith(u' '))
            continue;
        for (const QString& z : znamenka)
            skupina5.append({bez_posledniho(p.first) + z, bez_posledniho(p.second) + z});
    }
    m_tabulka << skupina5;

    // Conditional forms ("Nezadáš-li"); several pairs give the same informal text, the first one stays.
    QSet<QString> zname;
    for (const Par& p : std::as_const(m_tabulka))
        zname.insert(p.first);
    // The bound is taken before the loop, so the appended "-li" forms are not extended again; "eš
    // " yields "eš-li" with "ete-li".
    const qsizetype pocet = m_tabulka.size();
    for (qsizetype i = 0; i < pocet; ++i) {
        const Par& p = m_tabulka.at(i);
        Par li{bez_posledniho(p.first) + QStringLiteral("-li"), bez_posledniho(p.second) + QStringLiteral("-li")};
        if (zname.contains(li.first))
            continue;
        zname.insert(li.first);
        m_tabulka.append(std::move(li));
    }

    // " jej" (him/it) would otherwise lose its ending to the imperative "ej " rule.
    m_vyjimky.append({QStringLiteral("výjímka0"), QStringLiteral(" jej")});
}

QString TPrepis::prepsat(const QString& text) const {
    QString s = text;
    // Protected text is hidden behind its placeholder first so that no table pair can touch it,
    // and it is put back only after all pairs have run.
    for (const Par& v : m_vyjimky)
        s.replace(v.second, v.first);
    for (const Par& p : m_tabulka)
        s.replace(p.first, p.second);
    for (const Par& v : m_vyjimky)
        s.replace(v.first, v.second);
    return s;
}

std::function<QString(const QString&)> funkce_prepisu(bool tykani) {
    if (tykani)
        return {};
    // The table is built once here and shared by every copy of the returned function.
    auto prepis = std::make_shared<const TPrepis>();
    return [prepis](const QString& text) { return prepis->prepsat(text); };
}

} // namespace kal
