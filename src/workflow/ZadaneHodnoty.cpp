/*
 * Reads what users type as amounts, quantities, dates and account numbers, and folds text for
 * searching. sjednotit_cislo brings amounts and quantities to one form, with spaces gone and ","
 * as the decimal mark, before the model's own parsers read it. Dates accept the ISO form or Czech
 * dotted forms with one- or two-digit years.
 */
#include "ZadaneHodnoty.h"

#include "model/TextCastky.h"

namespace kal {

namespace {

bool je_mezera(QChar c) {
    // Non-breaking and narrow non-breaking spaces count as spaces.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t';
}

// Spaces and a trailing currency removed, the decimal mark made ","; nullopt when the marks contradict.
std::optional<QString> sjednotit_cislo(QStringView text) {
    QString t = text.toString().trimmed();
    // "100,-" is cut at its last comma to "100".
    if (t.endsWith(QStringLiteral(",-")) || t.endsWith(QStringLiteral(",--")))
        t.truncate(t.lastIndexOf(u','));
    // A symbol or currency code after the amount: letters and currency signs at the end.
    qsizetype konec = t.size();
    while (konec > 0 && (t.at(konec - 1).isLetter() || t.at(konec - 1).category() == QChar::Symbol_Currency))
        --konec;
    // More than three trailing letters or currency signs refuse the text: "1 250 Kč" loses "Kč",
    // "100 korun" gives nullopt.
    if (konec < t.size() && t.size() - konec > 3)
        return std::nullopt;
    t.truncate(konec);
    QString c;
    for (QChar z : t)
        if (!je_mezera(z))
            c += z;
    const qsizetype carek = c.count(u',');
    const qsizetype tecek = c.count(u'.');
    if (carek > 0 && tecek > 0) {
        // Both marks: the last one separates the decimals, the other groups thousands.
        const QChar desetinna = c.lastIndexOf(u',') > c.lastIndexOf(u'.') ? u',' : u'.';
        const QChar tisice = desetinna == u',' ? u'.' : u',';
        if (c.count(desetinna) > 1 || c.lastIndexOf(tisice) > c.lastIndexOf(desetinna))
            return std::nullopt;
        c.remove(tisice);
        c.replace(desetinna, u',');
    } else if (tecek > 1) {
        c.remove(u'.'); // "1.000.000"
    } else if (carek > 1) {
        // Several commas with no dot are refused.
        return std::nullopt;
    } else {
        c.replace(u'.', u',');
    }
    return c;
}

} // namespace

std::optional<Money> Precist_zadanou_castku(QStringView text) {
    // Blank text is zero; text that reduces to nothing, such as "Kč" alone, is not an amount.
    if (text.trimmed().isEmpty())
        return Money();
    const std::optional<QString> c = sjednotit_cislo(text);
    if (!c || c->isEmpty())
        return std::nullopt;
    return Zkusit_precist_castku(*c);
}

QString Kanonicka_castka(const QString& text) {
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<Money> m = Precist_zadanou_castku(text);
    // Unparseable text comes back unchanged, so the field keeps what was typed.
    return m ? Cislo_jako_text(*m) : text;
}

QString Chyba_castky(const QString& text) {
    if (Precist_zadanou_castku(text))
        return QString();
    return QStringLiteral("„") + text.trimmed() +
           QStringLiteral("“ není částka. Zadej ji třeba jako 1 250,50 nebo 1250.50.");
}

std::optional<long double> Precist_zadany_pocet(QStringView text) {
    // Unlike an amount, a blank quantity is not a number.
    const std::optional<QString> c = sjednotit_cislo(text);
    if (!c || c->isEmpty())
        return std::nullopt;
    return Zkusit_precist_cislo(*c);
}

QString Chyba_poctu(QStringView text) {
    const std::optional<long double> p = Precist_zadany_pocet(text);
    if (!p)
        return QStringLiteral("Počet musí být číslo.");
    if (*p < 0.01L)
        return QStringLiteral("Počet musí být alespoň 0,01.");
    if (*p > kMaxPocet)
        return QStringLiteral("Počet smí být nejvýše 100 000.");
    return QString();
}

std::optional<QDate> Precist_zadane_datum(QStringView text) {
    QString t;
    // Spaces go first, so "1. 2. 2026" reads like "1.2.2026".
    for (QChar c : text)
        if (!je_mezera(c))
            t += c;
    QDate d;
    if (t.count(u'-') == 2) {
        d = QDate::fromString(t, QStringLiteral("yyyy-M-d"));
    } else if (t.count(u'.') == 2 || (t.count(u'.') == 3 && t.endsWith(u'.'))) {
        if (t.endsWith(u'.') && t.count(u'.') == 3)
            t.chop(1);
        const QStringList casti = t.split(u'.');
        bool ok_d = false;
        bool ok_m = false;
        bool ok_r = false;
        const int den = casti.value(0).toInt(&ok_d);
        const int mesic = casti.value(1).toInt(&ok_m);
        int rok = casti.value(2).toInt(&ok_r);
        // A year of three or more than four digits is refused; one or two digits add 2000, so
        // "01.02.26" is 2026.
        if (!ok_d || !ok_m || !ok_r || casti.value(2).size() == 3 || casti.value(2).size() > 4)
            return std::nullopt;
        if (casti.value(2).size() <= 2)
            rok += 2000;
        d = QDate(rok, mesic, den);
    }
    // Any other form leaves the default invalid QDate, which gives nullopt.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Empty text returns true.
bool Muze_byt_datum(QStringView text) {
    for (QChar c : text)
        if (!(c.isDigit() || c == u'.' || c == u'-' || je_mezera(c)))
            return false;
    return true;
}

Tcislo_a_kod Rozdelit_cislo_uctu(const QString& text) {
    const qsizetype lomitko = text.indexOf(u'/');
    if (lomitko < 0)
        return {text, QString()};
    QString kod;
    // Only the digits after the first "/" make the code; the number part is kept as typed.
    for (QChar c : text.mid(lomitko + 1))
        if (c.isDigit())
            kod += c;
    return {text.left(lomitko), kod};
}

QString Pro_hledani(const QString& text) {
    // Decomposition splits "ř" into "r" plus a combining mark; dropping the marks and folding case
    // gives "r", so "Dřevo" matches "dre".
    const QString rozlozeny = text.normalized(QString::NormalizationForm_D);
    QString vysledek;
    vysledek.reserve(rozlozeny.size());
    for (QChar c : rozlozeny)
        if (c.category() != QChar::Mark_NonSpacing)
            vysledek += c;
    return vysledek.toCaseFolded();
}

} // namespace kal
