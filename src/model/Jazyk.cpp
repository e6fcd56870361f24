/*
 * Produces the language-dependent texts of printed documents: phrases, dates, country names,
 * postal codes and address blocks. Dates walk the language's format pattern, and countries
 * translate through their code in the source and target lists. The address block joins the firm's
 * fields and leaves out separators next to empty ones.
 */
#include "Jazyk.h"

#include <algorithm>

namespace kal {

QString prelozit(const Tjazyk& jazyk, const QString& fraze) {
    return jazyk.preklad.hodnota(fraze);
}

QString datum_v_jazyce(const Tjazyk& jazyk, TDatum datum) {
    const QDate den = naDatum(datum);
    const QString& vzor = jazyk.format_data;
    QString v;
    // Each step consumes either a quoted literal or a run of one letter, ignoring case. So "dd.
    // MMMM yyyy" for 5 March 2024 gives "05", then ". " copied, the long name of month 3, and
    // "2024".
    for (qsizetype i = 0; i < vzor.size();) {
        const QChar c = vzor.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype konec = vzor.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the pattern.
            const qsizetype k = konec < 0 ? vzor.size() : konec;
            v += vzor.mid(i + 1, k - i - 1);
            i = k + 1;
            continue;
        }
        const QChar p = c.toLower();
        qsizetype n = 1;
        while (i + n < vzor.size() && vzor.at(i + n).toLower() == p)
            ++n;
        const auto dve = [](int x) { return QString::number(x).rightJustified(2, u'0'); };
        if (p == u'd') {
            v += n >= 2 ? dve(den.day()) : QString::number(den.day());
        } else if (p == u'm') {
            if (n >= 4)
                v += jazyk.mesice_dlouhy_format.value(den.month());
            else if (n == 3)
                v += jazyk.mesice_kratky_format.value(den.month());
            else
                v += n == 2 ? dve(den.month()) : QString::number(den.month());
        } else if (p == u'y') {
            // One or two y give the last two digits, so 2024 becomes "24"; three or more give the
            // whole year.
            v += n >= 3 ? QString::number(den.year()) : dve(den.year() % 100);
        } else if (p == u'/') {
            v += QString(n, u'-');
        } else {
            v += vzor.mid(i, n);
        }
        i += n;
    }
    return v;
}

QString kod_zeme(const Tjazyk& jazyk, const QString& nazev) {
    for (const auto& [kod, jmeno] : jazyk.zeme.polozky()) {
        if (jmeno == nazev)
            return kod;
    }
    return {};
}

QString prelozit_zemi(const Tjazyk& z_jazyka, const Tjazyk& do_jazyka, const QString& nazev) {
    const QString kod = kod_zeme(z_jazyka, nazev);
    return kod.isEmpty() ? QString() : do_jazyka.zeme.hodnota(kod);
}

QString psc_k_tisku(const Tfirma& f) {
    if (!f.zeme.isEmpty() && f.zeme != u"Česká republika")
        return f.PSC;
    QString cislice = f.PSC;
    cislice.remove(u' ');
    // Anything but five digits after removing blanks stays as stored; "11000" prints as "110 00".
    if (cislice.size() != 5 ||
        !std::all_of(cislice.begin(), cislice.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return f.PSC;
    return cislice.left(3) + u' ' + cislice.mid(3);
}

QString adresa_firmy(const Tfirma& f, bool se_zemi, const Tjazyk& cestina, const Tjazyk& jazyk) {
    QString v = f.ulice;
    if (!f.ulice.isEmpty() && (!f.cislo_domovni.isEmpty() || !f.cislo_orientacni.isEmpty()))
        v += u' ';
    v += f.cislo_domovni;
    if (!f.cislo_domovni.isEmpty() && !f.cislo_orientacni.isEmpty())
        v += u'/';
    v += f.cislo_orientacni;
    // The line break follows only when the street line has some content.
    if (!f.ulice.isEmpty() || !f.cislo_domovni.isEmpty() || !f.cislo_orientacni.isEmpty())
        v += u'\r';
    v += psc_k_tisku(f);
    if (!f.PSC.isEmpty() && !f.obec.isEmpty())
        v += QStringLiteral(", ");
    v += f.obec;
    if (!f.obec.isEmpty() && !f.cast_obce.isEmpty())
        v += QStringLiteral(" - ") + f.cast_obce;
    if (se_zemi && !f.zeme.isEmpty()) {
        // The country goes on its own line. It comes out empty when the name is missing from
        // either list.
        if (!f.PSC.isEmpty() || !f.obec.isEmpty())
            v += u'\r';
        v += prelozit_zemi(cestina, jazyk, f.zeme);
    }
    return v;
}

} // namespace kal
