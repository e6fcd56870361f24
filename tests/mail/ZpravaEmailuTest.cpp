/*
 * Tests the mail helpers: header encoding, the date header, assembly of a multipart message,
 * checks on recipient lists, and the plan of SMTP connection attempts. A local decoder undoes the
 * encoded words so a header can be compared with the text it came from. The message test looks for
 * exact header lines and body parts in the bytes that Sestavit_zpravu returns. The SMTP test
 * checks which ports are tried, in what order, and with which encryption.
 */
#include "mail/ZpravaEmailu.h"
#include "mail/CilSMTP.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Decodes a header written by Zakodovat_hlavicku the way a mail reader does: encoded words separated only by
// folding white space join up.
QString dekodovat(const QByteArray& hlavicka) {
    // Skips the colon and the single space after it; trimmed() drops the trailing CRLF, so
    // "Subject: a\r\n" gives "a".
    const QByteArray hodnota = hlavicka.mid(hlavicka.indexOf(':') + 2).trimmed();
    // Matches only UTF-8 words in B (base64) encoding; group 1 is the base64 payload of one word.
    static const QRegularExpression slovo(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    // The bytes of all the words are joined before UTF-8 decoding, so a character whose bytes fall
    // into two neighbouring words still decodes whole.
    QByteArray bajty;
    auto it = slovo.globalMatch(QString::fromLatin1(hodnota));
    // With no encoded word the header was left plain, and its value is returned as it stands.
    if (!it.hasNext())
        return QString::fromLatin1(hodnota);
    while (it.hasNext())
        bajty += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bajty);
}

} // namespace

// Pure ASCII must pass through as literal text followed by CRLF.
TEST(ZpravaEmailu, HeaderStaysPlainForAsciiAndIsEncodedOtherwise) {
    EXPECT_EQ(Zakodovat_hlavicku(QStringLiteral("Subject"), QStringLiteral("Invoice 2024007")),
              QByteArray("Subject: Invoice 2024007\r\n"));
    // Diacritics, an en dash and an emoji (four UTF-8 bytes) force encoding and make the value
    // long enough to be folded over several lines.
    const QString cesky = QStringLiteral("Faktura č. 2024007 – Práce za březen, žluťoučký kůň úpěl ďábelské ódy 🐴");
    const QByteArray h = Zakodovat_hlavicku(QStringLiteral("Subject"), cesky);
    EXPECT_TRUE(h.startsWith("Subject: =?UTF-8?B?"));
    EXPECT_EQ(dekodovat(h), cesky);
    for (const QByteArray& radek : h.split('\n'))
        EXPECT_LE(radek.size(), 77) << radek.constData(); // 76 and the CR
    // A line break in a subject would start a header of its own.
    const QByteArray vlozena = Zakodovat_hlavicku(QStringLiteral("Subject"), QStringLiteral("a\r\nBcc: x@y.cz\nb"));
    EXPECT_EQ(vlozena, QByteArray("Subject: a Bcc: x@y.cz b\r\n"));
}

TEST(ZpravaEmailu, DateHeaderUsesFixedEnglishNamesAndTheOffset) {
    // QTimeZone(3600) is a fixed offset of one hour east, which prints as "+0100" after the local
    // time.
    const QDateTime cas(QDate(2026, 12, 13), QTime(3, 4, 5), QTimeZone(3600));
    EXPECT_EQ(Datum_hlavicky(cas), QByteArray("Sun, 13 Dec 2026 03:04:05 +0100"));
    // A negative offset of 5 h 30 min prints as "-0530"; the date is also a leap day.
    const QDateTime zapad(QDate(2024, 2, 29), QTime(23, 0, 0), QTimeZone(-(5 * 3600 + 30 * 60)));
    EXPECT_EQ(Datum_hlavicky(zapad), QByteArray("Thu, 29 Feb 2024 23:00:00 -0530"));
}

TEST(ZpravaEmailu, MessageIsMultipartMixedWithTheAttachmentAndNoBlindCopies) {
    Tzprava_emailu z;
    z.od = QStringLiteral("ucetni@firma.cz");
    z.komu = {QStringLiteral("a@b.cz"), QStringLiteral("c@d.cz")};
    z.predmet = QStringLiteral("Faktura");
    z.telo = QStringLiteral("Dobrý den,\nposílám fakturu.");
    z.nazev_prilohy = QStringLiteral("faktura_2024007.pdf");
    // The payload has an embedded NUL and a 0xff byte; taking sizeof minus 1 keeps the embedded
    // NUL and drops only the terminator the literal adds.
    static const char pdf[] = "%PDF-1.4\n\0\xff binary";
    z.priloha = QByteArray(pdf, sizeof pdf - 1);
    // The Message-ID and the boundary are passed in, so the output is fixed and can be compared
    // byte for byte.
    const QByteArray m = Sestavit_zpravu(z, "id@firma.cz", "HRANICE");
    // The headers end at the first empty line; each header is searched with the CRLF before it, so
    // a match is a whole header and not the tail of another.
    const qsizetype konec_hlavicek = m.indexOf("\r\n\r\n");
    const QByteArray hlavicky = m.left(konec_hlavicek);
    EXPECT_TRUE(hlavicky.contains("\r\nFrom: ucetni@firma.cz\r\n"));
    EXPECT_TRUE(hlavicky.contains("\r\nTo: a@b.cz, c@d.cz\r\n"));
    EXPECT_TRUE(hlavicky.contains("\r\nMessage-ID: <id@firma.cz>\r\n"));
    EXPECT_TRUE(hlavicky.contains("\r\nContent-Type: multipart/mixed; boundary=\"HRANICE\""));
    // Lower-casing makes the absence check cover any spelling of Bcc.
    EXPECT_FALSE(hlavicky.toLower().contains("bcc"));
    EXPECT_TRUE(m.contains("Content-Disposition: attachment; filename=\"faktura_2024007.pdf\"\r\n"));
    EXPECT_TRUE(m.contains(z.priloha.toBase64()));
    // The body's LF becomes CRLF before it is UTF-8 encoded and put into base64.
    EXPECT_TRUE(m.contains(QString::fromUtf8("Dobrý den,\r\nposílám fakturu.").toUtf8().toBase64()));
    // The message ends with the closing delimiter, which is the boundary with two hyphens on each
    // side.
    EXPECT_TRUE(m.endsWith("--HRANICE--\r\n"));
    // Lines stay within what SMTP allows.
    for (const QByteArray& radek : m.split('\n'))
        EXPECT_LE(radek.size(), 78);
}

// Commas separate addresses and spaces around them are allowed. Empty entries, semicolons, spaces
// used as separators, a domain with no dot, and a top-level part of one letter all fail.
TEST(ZpravaEmailu, RecipientListIsCheckedAddressByAddress) {
    const std::pair<const char*, bool> pripady[] = {
        {"jana@firma.cz", true},
        {"jana@firma.cz, petr@example.online", true},
        {"jana@firma.cz,petr@firma.co.uk", true},
        {" jana@firma.cz ", true},
        {"jana@firma", false},
        {"jana@firma.c", false},
        {"jana@firma.cz,", false},
        {"jana@firma.cz,,petr@firma.cz", false},
        {"jana@firma.cz petr@firma.cz", false},
        {"jana@firma.cz; petr@firma.cz", false},
        {"", false},
        {" ", false},
    };
    for (const auto& [seznam, ok] : pripady)
        EXPECT_EQ(Adresy_v_poradku(QString::fromUtf8(seznam)), ok) << seznam;
    // Splitting is more lenient than checking: it trims each address and drops the empty entry
    // after the trailing comma.
    EXPECT_EQ(Rozdelit_adresy(QStringLiteral(" a@b.cz ,c@d.cz,")),
              QStringList({QStringLiteral("a@b.cz"), QStringLiteral("c@d.cz")}));
}

TEST(CilSMTP, PortsChooseTheEncryptionAndTheFallback) {
    using S = Tcil_SMTP::Sifrovani;
    struct Pripad {
        const char* adresa;
        std::vector<std::pair<int, S>> porty; // each port five times
    };
    // With no port, 465 with implicit TLS is tried before 587 with STARTTLS, and an explicit 465
    // has the same fallback. Any other port uses STARTTLS alone. The smtps scheme forces implicit
    // TLS, while smtp with no port means 587. Malformed input gives an empty plan.
    const Pripad pripady[] = {
        {"smtp.firma.cz", {{465, S::implicitni_TLS}, {587, S::STARTTLS}}},
        {"smtp.firma.cz:465", {{465, S::implicitni_TLS}, {587, S::STARTTLS}}},
        {"smtp.firma.cz:587", {{587, S::STARTTLS}}},
        {"smtp.firma.cz:25", {{25, S::STARTTLS}}},
        {"smtp.firma.cz:2525", {{2525, S::STARTTLS}}},
        {"smtps://smtp.firma.cz:2465", {{2465, S::implicitni_TLS}}},
        {"smtp://smtp.firma.cz", {{587, S::STARTTLS}}},
        {"[::1]:587", {{587, S::STARTTLS}}},
        {"", {}},
        {"smtp.firma.cz:", {}},
        {"smtp.firma.cz:0", {}},
        {"smtp.firma.cz:70000", {}},
        {"smtp.firma.cz:abc", {}},
        {"smtp firma.cz", {}},
    };
    for (const auto& p : pripady) {
        const auto plan = Plan_pokusu(QString::fromUtf8(p.adresa));
        // The plan holds kPokusuNaPort entries per port, and entry i belongs to port i /
        // kPokusuNaPort, so every attempt at one port comes before the first attempt at the next.
        ASSERT_EQ(plan.size(), p.porty.size() * kPokusuNaPort) << p.adresa;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].port, p.porty[i / kPokusuNaPort].first) << p.adresa;
            EXPECT_EQ(plan[i].sifrovani, p.porty[i / kPokusuNaPort].second) << p.adresa;
        }
    }
    // url() rebuilds the scheme from the encryption: smtps for implicit TLS and smtp for STARTTLS.
    // An IPv6 host keeps its brackets.
    EXPECT_EQ(Plan_pokusu(QStringLiteral("smtp.firma.cz")).front().url(), QStringLiteral("smtps://smtp.firma.cz:465"));
    EXPECT_EQ(Plan_pokusu(QStringLiteral("[::1]:587")).front().url(), QStringLiteral("smtp://[::1]:587"));
}
