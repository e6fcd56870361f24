/*
 * Builds a complete outgoing e-mail as bytes and checks address lists the user types.
 * Sestavit_zpravu writes the Date, From, To, Message-ID and Subject headers, passing the texts
 * through Zakodovat_hlavicku so non-ASCII ones become folded encoded words. It then adds the body
 * as CRLF text in base64. With an attachment it wraps both parts in multipart/mixed, with name
 * parameters built by parametr. The Message-ID and the boundary are random unless the caller
 * passes them.
 */
#include "ZpravaEmailu.h"

#include "model/KonceRadku.h"
#include "platform/Vzory.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>

namespace kal {

namespace {

constexpr qsizetype kDelkaRadku = 76;

QByteArray nahodne_hex(int bajtu) {
    QByteArray b(bajtu, Qt::Uninitialized);
    // fillRange writes whole 32-bit words, bajtu / 4 of them. With 16 bytes the result is 32 hex
    // characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bajtu / 4);
    return b.toHex();
}

bool je_tisknutelne_ascii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// CR LF is replaced before the lone characters, so one line break becomes one space, not two.
QString bez_zalomeni(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Base64 cut into lines of 76 characters.
QByteArray base64_po_radcich(const QByteArray& data) {
    const QByteArray b = data.toBase64();
    QByteArray vysledek;
    // The reserve allows two extra bytes for each full line plus the last line's CR LF.
    vysledek.reserve(b.size() + b.size() / kDelkaRadku * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += kDelkaRadku) {
        vysledek += b.mid(i, kDelkaRadku);
        vysledek += "\r\n";
    }
    return vysledek;
}

// The encoded words of a text, never splitting a character's UTF-8 bytes. The first shares its line with the
// header's name (`zacatek` characters); every further one gets a folded line of its own.
QList<QByteArray> zakodovana_slova(const QString& text, qsizetype zacatek) {
    constexpr qsizetype kObal = 12; // "=?UTF-8?B?" and "?="
    // For "Subject: " (9 characters) this gives (76 − 9 − 12) / 4 × 3 = 39 bytes. Those encode to
    // 52 base64 characters, which makes a 73-character first line. The lower bound of 3 keeps room
    // for at least one character after a long header name.
    qsizetype nejvic = std::max<qsizetype>(3, (kDelkaRadku - zacatek - kObal) / 4 * 3);
    QList<QByteArray> slova;
    QByteArray kus;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken whole, so its four UTF-8 bytes stay in one encoded word.
        const qsizetype delka = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray znak = text.mid(i, delka).toUtf8();
        // The test runs only while a chunk is non-empty, so every word holds at least one
        // character.
        if (!kus.isEmpty() && kus.size() + znak.size() > nejvic) {
            slova.push_back("=?UTF-8?B?" + kus.toBase64() + "?=");
            kus.clear();
            // Folded lines start with one space, giving (76 − 1 − 12) / 4 × 3 = 45 bytes, which
            // encode to 60 characters.
            nejvic = (kDelkaRadku - 1 - kObal) / 4 * 3;
        }
        kus += znak;
        i += delka;
    }
    if (!kus.isEmpty())
        slova.push_back("=?UTF-8?B?" + kus.toBase64() + "?=");
    return slova;
}

// A parameter value: quoted ASCII, else the RFC 2231 form that every current mail program reads.
QByteArray parametr(const char* nazev, const QString& hodnota) {
    if (je_tisknutelne_ascii(hodnota)) {
        QByteArray h = hodnota.toLatin1();
        h.replace('\\', "\\\\");
        h.replace('"', "\\\"");
        return QByteArray(nazev) + "=\"" + h + '"';
    }
    // The UTF-8 bytes are percent-encoded, so the value needs no quoting.
    return QByteArray(nazev) + "*=UTF-8''" + hodnota.toUtf8().toPercentEncoding();
}

QByteArray text_s_crlf(const QString& text) {
    // Line ends are first reduced to single line feeds, so an existing CR LF does not become CR CR
    // LF.
    return s_lf(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
}

QByteArray domena(const QString& adresa) {
    // The last '@' is used, so an address with an '@' earlier in it still yields the part after
    // the final one.
    const auto zavinac = adresa.lastIndexOf(u'@');
    const QString d = zavinac >= 0 ? adresa.mid(zavinac + 1).trimmed() : QString();
    // Without a usable domain the Message-ID gets the reserved .invalid domain.
    if (d.isEmpty() || !je_tisknutelne_ascii(d) || d.contains(u'>') || d.contains(u' '))
        return QByteArrayLiteral("kalamarnik.invalid");
    return d.toLatin1();
}

} // namespace

QStringList Rozdelit_adresy(const QString& seznam) {
    QStringList adresy;
    for (const QString& a : seznam.split(u','))
        if (const QString t = a.trimmed(); !t.isEmpty())
            adresy.push_back(t);
    return adresy;
}

bool Adresy_v_poradku(const QString& seznam) {
    // A list with an empty entry ("a@b.cz,,c@d.cz" or a trailing comma) is a typing error worth showing.
    const QStringList casti = seznam.split(u',');
    // A list that is only spaces is rejected here, not by the pattern.
    if (seznam.trimmed().isEmpty())
        return false;
    for (const QString& a : casti) {
        if (!vzory().email(a.trimmed()))
            return false;
    }
    return true;
}

QByteArray Datum_hlavicky(const QDateTime& cas) {
    static const char* const dny[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const mesice[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = cas.date();
    const QTime t = cas.time();
    // The offset is in seconds. For example, +3600 becomes 60 minutes and is printed as "+0100",
    // and −5400 becomes −90 and is printed as "-0130".
    const int posun = cas.offsetFromUtc() / 60;
    const int abs_posun = posun < 0 ? -posun : posun;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1StringView(dny[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1StringView(mesice[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(posun < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(abs_posun / 60, 2, 10, QLatin1Char('0'))
        .arg(abs_posun % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QByteArray Zakodovat_hlavicku(const QString& nazev, const QString& text) {
    const QString t = bez_zalomeni(text);
    const QByteArray zacatek = nazev.toLatin1() + ": ";
    // 998 characters is the RFC 5322 line limit, so a longer ASCII text is encoded as well, which
    // folds it.
    if (je_tisknutelne_ascii(t) && zacatek.size() + t.size() <= 998)
        return zacatek + t.toLatin1() + "\r\n";
    // Joining with CR LF and a space folds each further encoded word onto a continuation line.
    return zacatek + zakodovana_slova(t, zacatek.size()).join("\r\n ") + "\r\n";
}

QByteArray Sestavit_zpravu(const Tzprava_emailu& z, const QByteArray& identifikator, const QByteArray& hranice) {
    const QDateTime datum = z.datum.isValid() ? z.datum : QDateTime::currentDateTime();
    // The domain part comes from the sender's address.
    const QByteArray id = identifikator.isEmpty() ? nahodne_hex(16) + '@' + domena(z.od) : identifikator;
    QByteArray m;
    m += "Date: " + Datum_hlavicky(datum) + "\r\n";
    m += Zakodovat_hlavicku(QStringLiteral("From"), z.od);
    m += Zakodovat_hlavicku(QStringLiteral("To"), z.komu.join(QStringLiteral(", ")));
    m += "Message-ID: <" + id + ">\r\n";
    m += Zakodovat_hlavicku(QStringLiteral("Subject"), z.predmet);
    m += "MIME-Version: 1.0\r\n";
    const QByteArray text_hlavicky = "Content-Type: text/plain; charset=UTF-8\r\n"
                                     "Content-Transfer-Encoding: base64\r\n";
    const QByteArray text = base64_po_radcich(text_s_crlf(z.telo));
    if (z.nazev_prilohy.isEmpty()) {
        m += text_hlavicky + "\r\n" + text;
        return m;
    }
    // The base64 alphabet has no '_', so a boundary beginning with "=_" cannot occur inside either
    // base64 part.
    const QByteArray h = hranice.isEmpty() ? "=_" + nahodne_hex(16) : hranice;
    m += "Content-Type: multipart/mixed; boundary=\"" + h + "\"\r\n\r\n";
    // base64_po_radcich ends the text with CR LF, so the next delimiter starts on its own line.
    m += "--" + h + "\r\n" + text_hlavicky + "\r\n" + text;
    m += "--" + h + "\r\n";
    m += "Content-Type: " + z.typ_prilohy + "; " + parametr("name", z.nazev_prilohy) + "\r\n";
    m += "Content-Disposition: attachment; " + parametr("filename", z.nazev_prilohy) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += base64_po_radcich(z.priloha);
    m += "--" + h + "--\r\n";
    return m;
}

} // namespace kal
