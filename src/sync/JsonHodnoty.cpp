/*
 * Turns program values into the strings the synchronisation service's JSON carries, and reads them
 * back from its records. The writers return std::string. Each reader fetches a key through
 * hodnota, reads its value as text through text_nebo_null, then parses that text, throwing
 * Chyba_zaznamu through chyba for a missing key or a value it cannot take. Numbers are parsed with
 * a fixed pattern and std::from_chars, and dates by checking fixed positions, so neither depends
 * on the locale.
 */
#include "JsonHodnoty.h"

#include "model/Zaokrouhleni.h"
#include "platform/VypisSouboru.h"
#include "storage/Cesty.h"
#include "storage/TextyDokladu.h"
#include "storage/Xml.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace kal::json {

namespace {

// Builds the message as "„key“: reason". Because the function is noreturn, callers need no return
// statement after calling it.
[[noreturn]] void chyba(const char* klic, const QString& proc) {
    throw Chyba_zaznamu(QStringLiteral("„%1“: %2").arg(QString::fromUtf8(klic), proc));
}

// A record that is not an object is refused before any lookup. A key that is present with a null
// value is returned as it is, so callers decide what null means.
const Tjson& hodnota(const Tjson& o, const char* klic) {
    if (!o.is_object())
        throw Chyba_zaznamu(QStringLiteral("záznam není objekt"));
    const auto it = o.find(klic);
    if (it == o.end())
        chyba(klic, QStringLiteral("klíč chybí"));
    return *it;
}

// Plain decimal text with an optional sign, point and exponent.
bool je_cislo(const QString& t) {
    // For example, "1.", ".5", "-2e3" and "+7" match, while "1,5", " 1", "inf", "0x10" and "" do
    // not.
    static const QRegularExpression vzor(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return vzor.match(t).hasMatch();
}

// The value of a text je_cislo accepted, whatever the process's locale; nullopt when it is beyond any range.
std::optional<long double> hodnota_cisla(const QString& t) {
    // Latin-1 loses nothing here, because the pattern admits only ASCII. std::from_chars accepts
    // no leading '+', so the sign is removed first.
    QByteArray a = t.toLatin1();
    if (a.startsWith('+'))
        a.remove(0, 1);
    long double x = 0;
    const auto r = std::from_chars(a.constData(), a.constData() + a.size(), x, std::chars_format::general);
    // A text such as "1e5000" is out of range, so from_chars reports an error and the result is
    // nullopt.
    if (r.ec != std::errc() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace

std::string text(const QString& s) {
    return s.toStdString();
}

std::string castka(Money m) {
    // Uses no minimum decimals and a point as the separator, so an amount of 1234.50 is written as
    // "1234.5".
    return m.naText(0, u'.').toStdString();
}

std::string pocet(long double p) {
    // pocet_na_text writes a decimal comma, which is swapped for a point, so 1.5 becomes "1,5" and
    // then "1.5".
    QString t = pocet_na_text(p);
    t.replace(u',', u'.');
    return t.toStdString();
}

std::string priznak(bool b) {
    return b ? "1" : "0";
}

std::string cele(int n) {
    return std::to_string(n);
}

namespace {

// Fixed-width digits; the service's documents hold tens of thousands of dates and times.
void cislice(std::string& s, int hodnota, int sirka) {
    // Fills the buffer from the right and keeps leading zeros: 7 at width 2 gives "07". Only the
    // lowest `sirka` digits are written.
    char buf[8];
    for (int i = sirka - 1; i >= 0; --i, hodnota /= 10)
        buf[i] = static_cast<char>('0' + hodnota % 10);
    s.append(buf, static_cast<std::size_t>(sirka));
}

std::string text_data(QDate d) {
    std::string s;
    // Reserves room for the 19 characters of cas, so appending the time does not reallocate.
    s.reserve(19);
    cislice(s, d.year(), 4);
    s += '-';
    cislice(s, d.month(), 2);
    s += '-';
    cislice(s, d.day(), 2);
    return s;
}

} // namespace

std::string datum(TDatum d) {
    return text_data(naDatum(d));
}

std::string cas(TDatum d) {
    // Cut to whole seconds before conversion, which is also what cas_z_textu yields when the text
    // is read back.
    const QDateTime dt = naDatumCas(oriznoutNaSekundy(d));
    std::string s = text_data(dt.date());
    s += ' ';
    cislice(s, dt.time().hour(), 2);
    s += ':';
    cislice(s, dt.time().minute(), 2);
    s += ':';
    cislice(s, dt.time().second(), 2);
    return s;
}

namespace {

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" of a real day and time of day; nullopt for anything else.
std::optional<TDatum> precist_datum_cas(const QString& t, bool s_casem) {
    // The exact length is checked first, so every index below stays within the text.
    const qsizetype delka = s_casem ? 19 : 10;
    if (t.size() != delka)
        return std::nullopt;
    // Requires exactly `pocet` ASCII digits, so a sign or a space, which toInt would accept, is
    // refused.
    const auto cislo = [&](qsizetype od, qsizetype pocet, int& v) {
        v = 0;
        for (qsizetype i = od; i < od + pocet; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        return true;
    };
    int r = 0, m = 0, d = 0, h = 0, min = 0, sek = 0;
    if (!cislo(0, 4, r) || t[4] != u'-' || !cislo(5, 2, m) || t[7] != u'-' || !cislo(8, 2, d))
        return std::nullopt;
    // QDate rejects impossible days such as 2023-02-30 or month 13.
    const QDate den(r, m, d);
    if (!den.isValid())
        return std::nullopt;
    if (!s_casem)
        return zDatumu(den);
    if (t[10] != u' ' || !cislo(11, 2, h) || t[13] != u':' || !cislo(14, 2, min) || t[16] != u':' ||
        !cislo(17, 2, sek) || h > 23 || min > 59 || sek > 59)
        return std::nullopt;
    // The time of day is added as a fraction of a day: 12:00:00 adds 43200 / 86400 = 0.5.
    return zDatumu(den) + (h * 3600 + min * 60 + sek) / 86400.0;
}

} // namespace

std::string viceradkovy(const QString& s) {
    QString t = s;
    // Only CR LF pairs are changed; a lone CR stays in the text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.toStdString();
}

std::optional<QString> text_nebo_null(const Tjson& o, const char* klic) {
    const Tjson& h = hodnota(o, klic);
    if (h.is_null())
        return std::nullopt;
    // A string is returned unchanged and a number as its JSON text, so 12 gives "12". Booleans,
    // arrays and objects fall through to the refusal below.
    if (h.is_string())
        return QString::fromStdString(h.get_ref<const std::string&>());
    if (h.is_number())
        return QString::fromStdString(h.dump());
    chyba(klic, QStringLiteral("hodnota není text"));
}

QString text(const Tjson& o, const char* klic) {
    return text_nebo_null(o, klic).value_or(QString());
}

bool je_null(const Tjson& o, const char* klic) {
    return hodnota(o, klic).is_null();
}

// First tries Money::zTextu with a point as the separator. A text that fails that and is also no
// number reads silently as 0, while a valid number that Money::zTextu refused goes on to be
// rounded.
Money castka_z_textu(QString t, const char* klic) {
    t.remove(u' ');
    if (const auto m = Money::zTextu(t, u'.'))
        return *m;
    if (!je_cislo(t))
        return Money();
    // More than four decimals or an exponent: the nearest ten-thousandth, when it fits.
    const auto x = hodnota_cisla(t);
    // The bound keeps the value, once multiplied by Money::Scale, inside the int64 range. R4 can
    // still overflow near that bound, which the catch below turns into the same refusal.
    constexpr long double kMez = static_cast<long double>(std::numeric_limits<std::int64_t>::max()) / Money::Scale;
    if (!x || std::fabs(*x) >= kMez)
        chyba(klic, QStringLiteral("částka „%1“ je mimo rozsah").arg(t));
    try {
        return R4(*x);
    } catch (const PreteceniCastky&) {
        chyba(klic, QStringLiteral("částka „%1“ je mimo rozsah").arg(t));
    }
}

Money castka(const Tjson& o, const char* klic) {
    return castka_z_textu(text(o, klic), klic);
}

long double pocet(const Tjson& o, const char* klic) {
    // Surrounding white space is trimmed here, whereas castka removes every space.
    QString t = text(o, klic).trimmed();
    if (!je_cislo(t))
        return 0;
    const auto x = hodnota_cisla(t);
    // Far beyond any quantity an invoice holds: its amounts would leave the range of money.
    if (!x || std::fabs(*x) >= 1e12L)
        chyba(klic, QStringLiteral("množství „%1“ je mimo rozsah").arg(t));
    // Rounds to four decimals, so 1.23456 becomes 1.2346.
    return std::round(*x * 10000.0L) / 10000.0L;
}

bool priznak_z_textu(const QString& t) {
    // Any text precist_bool cannot read, empty text included, counts as false.
    return precist_bool(t).value_or(false);
}

bool priznak(const Tjson& o, const char* klic) {
    return priznak_z_textu(text(o, klic));
}

int cele(const Tjson& o, const char* klic) {
    const QString t = text(o, klic);
    const auto n = precist_cele_cislo(t);
    // toInt also fails for values outside the int range, so "3000000000" is refused.
    if (!n)
        chyba(klic, QStringLiteral("„%1“ není celé číslo").arg(t));
    return *n;
}

std::optional<TDatum> datum_nebo_null(const Tjson& o, const char* klic) {
    const auto t = text_nebo_null(o, klic);
    if (!t)
        return std::nullopt;
    // Only the 10-character date form is accepted, so "2024-01-02 10:00:00" is refused here.
    const auto d = precist_datum_cas(*t, false);
    if (!d)
        chyba(klic, QStringLiteral("„%1“ není datum").arg(*t));
    return *d;
}

TDatum datum(const Tjson& o, const char* klic) {
    const auto d = datum_nebo_null(o, klic);
    if (!d)
        chyba(klic, QStringLiteral("datum chybí"));
    return *d;
}

std::optional<TDatum> cas_z_textu(const QString& t) {
    const auto c = precist_datum_cas(t, true);
    // Cut to whole seconds again, matching what cas writes.
    return c ? std::optional(oriznoutNaSekundy(*c)) : std::nullopt;
}

std::optional<TDatum> cas_nebo_null(const Tjson& o, const char* klic) {
    const auto t = text_nebo_null(o, klic);
    if (!t)
        return std::nullopt;
    const auto c = cas_z_textu(*t);
    if (!c)
        chyba(klic, QStringLiteral("„%1“ není čas").arg(*t));
    return c;
}

TDatum cas(const Tjson& o, const char* klic) {
    const auto c = cas_nebo_null(o, klic);
    if (!c)
        chyba(klic, QStringLiteral("čas chybí"));
    return *c;
}

const Tjson& pole(const Tjson& o, const char* klic) {
    // A static array, so a null value can be returned by reference with a lifetime that outlasts
    // the call.
    static const Tjson prazdne = Tjson::array();
    const Tjson& h = hodnota(o, klic);
    if (h.is_null())
        return prazdne;
    if (!h.is_array())
        chyba(klic, QStringLiteral("hodnota není pole"));
    return h;
}

const Tjson& objekt(const Tjson& o, const char* klic) {
    const Tjson& h = hodnota(o, klic);
    if (!h.is_object())
        chyba(klic, QStringLiteral("hodnota není objekt"));
    return h;
}

QString s_konci_radku(QString s) {
    // A JSON "\\n" decodes to a backslash followed by n, and that pair becomes a line feed here.
    // Any text meant to hold a literal backslash before n changes as well.
    s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return s;
}

QString cislo_dokladu(const Tjson& o, const char* klic) {
    const QString t = text(o, klic);
    // The same check as cesta_dokladu, applied to the number's file-name form, so a record that
    // could not be stored is refused as soon as it is read.
    if (const QString proc = proc_nelze_jmeno_souboru(cesty::cislo_v_nazvu(t)); !proc.isEmpty())
        chyba(klic, QStringLiteral("číslo „%1“ nelze použít: %2").arg(t, proc));
    return t;
}

QString identifikator(const Tjson& o, const char* klic) {
    const QString t = text(o, klic);
    // Identifiers are checked as they stand, with no conversion.
    if (const QString proc = proc_nelze_jmeno_souboru(t); !proc.isEmpty())
        chyba(klic, QStringLiteral("identifikátor „%1“ nelze použít: %2").arg(t, proc));
    return t;
}

QByteArray text_nahrani(const Tjson& dokument) {
    // Produces compact JSON with non-ASCII characters kept as UTF-8; invalid UTF-8 is replaced
    // rather than causing a throw.
    QByteArray t = QByteArray::fromStdString(dokument.dump(-1, ' ', false, Tjson::error_handler_t::replace));
    t.replace('\n', "\\n");
    return t;
}

std::optional<Tjson> precist_dokument(const QByteArray& text, QString* zprava) {
    // With exceptions disabled, bad JSON gives a discarded value instead of throwing, and valid
    // JSON that is not an object is refused as well. `zprava` is filled only when it is given.
    Tjson j = Tjson::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (zprava)
            *zprava = j.is_discarded() ? QStringLiteral("Odpověď není platný JSON.")
                                       : QStringLiteral("Odpověď není objekt JSON.");
        return std::nullopt;
    }
    return j;
}

} // namespace kal::json
