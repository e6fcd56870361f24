/*
 * Turns numbers, money amounts and timestamps into the program's fixed texts and reads them back.
 * Numbers are first printed in the C locale, where '.' is the decimal point, then split and given
 * the TFormat separators. Amounts are rounded in Money's raw integer units, not through floating
 * point. The readers accept only the exact shapes the writers produce and return nullopt for
 * anything else.
 */
#include "Format.h"

#include <QLocale>

#include <algorithm>

namespace kal {

namespace {

// Inserts the separator every three digits counted from the right, never in front of the first
// digit. For "-1234567" it goes in at 5 and then at 2, giving "-1 234 567".
QString s_tisici(const QString& cele, QChar oddelovac) {
    // cele: optional '-' followed by digits
    const qsizetype zacatek = cele.startsWith(u'-') ? 1 : 0;
    QString v = cele;
    for (qsizetype i = v.size() - 3; i > zacatek; i -= 3)
        v.insert(i, oddelovac);
    return v;
}

// The part after '.' becomes the decimals behind the configured separator. When there are no
// decimals, no separator is written.
QString rozdelit(const QString& c_text, QChar desetinny, QChar tisicinny, bool tisice) {
    const qsizetype tecka = c_text.indexOf(u'.');
    QString cele = tecka < 0 ? c_text : c_text.left(tecka);
    const QString desetiny = tecka < 0 ? QString() : c_text.mid(tecka + 1);
    if (tisice)
        cele = s_tisici(cele, tisicinny);
    return desetiny.isEmpty() ? cele : cele + desetinny + desetiny;
}

QString text_cisla(long double x, int desetin) {
    QString t = QLocale::c().toString(static_cast<double>(x), 'f', desetin);
    // Leaves only digits, a sign and '.', the shape rozdelit splits.
    t.remove(u',');
    // "-0.00" reads oddly on a document.
    bool jen_nuly = true;
    // The text counts as zero when every character is '-', '0' or '.'. So -0.001 with two decimals
    // prints "-0.00" and loses its sign here.
    for (QChar c : t)
        jen_nuly = jen_nuly && (c == u'-' || c == u'0' || c == u'.');
    if (jen_nuly && t.startsWith(u'-'))
        t.remove(0, 1);
    return t;
}

// Sets ok to false but never back to true, so several calls can share one flag.
int dvoumistne(QStringView t, bool& ok) {
    if (t.size() != 2 || !t[0].isDigit() || !t[1].isDigit()) {
        ok = false;
        return 0;
    }
    return t.toInt();
}

} // namespace

QString TFormat::cislo(long double x, int desetin) const {
    return rozdelit(text_cisla(x, desetin), desetinny_oddelovac, tisicinny_oddelovac, false);
}

QString TFormat::cislo_s_tisici(long double x, int desetin) const {
    return rozdelit(text_cisla(x, desetin), desetinny_oddelovac, tisicinny_oddelovac, true);
}

QString TFormat::castka(Money m) const {
    // jednotka is 10^(4 - des) raw units. With two decimals it is 100, so raw 12345 rounds to
    // (12345 + 50) / 100 = 123, which delitel then splits into the whole part and the decimals.
    const int des = std::clamp(desetinna_mista_meny, 0, 4);
    std::int64_t jednotka = 1;
    for (int i = des; i < 4; ++i)
        jednotka *= 10;
    const std::int64_t raw = m.raw();
    const std::int64_t abs_raw = raw < 0 ? -raw : raw;
    const std::int64_t zaokrouhleno = (abs_raw + jednotka / 2) / jednotka; // halves away from zero
    const std::int64_t delitel = Money::Scale / jednotka;
    QString cele = QString::number(zaokrouhleno / delitel);
    const QString desetiny = des > 0 ? QString::number(zaokrouhleno % delitel).rightJustified(des, u'0') : QString();
    // The sign is added only when the rounded value is not zero, so an amount that rounds to zero
    // never shows as "-0,00".
    if (raw < 0 && zaokrouhleno != 0)
        cele.prepend(u'-');
    QString t = s_tisici(cele, tisicinny_oddelovac);
    if (!desetiny.isEmpty())
        t += desetinny_oddelovac + desetiny;
    return symbol_meny.isEmpty() ? t : t + u' ' + symbol_meny;
}

std::optional<long double> TFormat::cislo_z_textu(QStringView text) const {
    // Any '.' left after stripping the separators makes the text junk. Only the configured decimal
    // separator is turned into '.' for the C-locale parse.
    QString t = text.trimmed().toString();
    t.remove(tisicinny_oddelovac);
    t.remove(QChar(0x00A0));
    if (t.isEmpty() || t.contains(u'.'))
        return std::nullopt;
    t.replace(desetinny_oddelovac, u'.');
    bool ok = false;
    const double h = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<long double>(h);
}

QString TFormat::datum(TDatum d) const {
    const QDate den = naDatum(d);
    return QStringLiteral("%1%2%3%4%5")
        .arg(den.year(), 4, 10, QChar(u'0'))
        .arg(oddelovac_data)
        .arg(den.month(), 2, 10, QChar(u'0'))
        .arg(oddelovac_data)
        .arg(den.day(), 2, 10, QChar(u'0'));
}

QString TFormat::cas(TDatum d) const {
    const QTime c = naDatumCas(d).time();
    return QStringLiteral("%1%2%3%4%5")
        .arg(c.hour(), 2, 10, QChar(u'0'))
        .arg(oddelovac_casu)
        .arg(c.minute(), 2, 10, QChar(u'0'))
        .arg(oddelovac_casu)
        .arg(c.second(), 2, 10, QChar(u'0'));
}

QString TFormat::datum_cas(TDatum d) const {
    return datum(d) + u' ' + cas(d);
}

std::optional<TDatum> TFormat::datum_z_textu(QStringView text) const {
    text = text.trimmed();
    const QStringView den_text = text.left(10);
    if (den_text.size() != 10 || den_text[4] != oddelovac_data || den_text[7] != oddelovac_data)
        return std::nullopt;
    bool ok = true;
    for (qsizetype i : {0, 1, 2, 3})
        ok = ok && den_text[i].isDigit();
    if (!ok)
        return std::nullopt;
    // dvoumistne clears ok for anything but two digits, and QDate rejects impossible days such as
    // 2023-02-30.
    const QDate den(den_text.left(4).toInt(), dvoumistne(den_text.mid(5, 2), ok), dvoumistne(den_text.mid(8, 2), ok));
    if (!ok || !den.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return zDatumu(den);
    const QStringView cas_text = text.mid(10).trimmed();
    // The date must be followed by a blank. What follows it, once trimmed, must be the eight
    // characters "hh:mm:ss".
    if (text[10] != u' ' || cas_text.size() != 8 || cas_text[2] != oddelovac_casu || cas_text[5] != oddelovac_casu)
        return std::nullopt;
    const QTime c(dvoumistne(cas_text.left(2), ok), dvoumistne(cas_text.mid(3, 2), ok),
                  dvoumistne(cas_text.mid(6, 2), ok));
    if (!ok || !c.isValid())
        return std::nullopt;
    return zDatumuCasu(QDateTime(den, c));
}

} // namespace kal
