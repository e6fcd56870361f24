#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kal {

// One e-mail as it goes to the server: the headers everybody sees, the text and one attached file. Blind copies
// are not part of it; they travel in the envelope only.
struct Tzprava_emailu {
    QString od;       // the sender's address
    QStringList komu; // the To addresses
    QString predmet;
    QString telo;          // plain text
    QString nazev_prilohy; // empty: no attachment
    QByteArray priloha;
    QByteArray typ_prilohy = QByteArrayLiteral("application/pdf");
    QDateTime datum; // the Date header; the current time when invalid
};

// The addresses of a comma-separated list, trimmed, empty entries left out.
QStringList Rozdelit_adresy(const QString& seznam);
// True when the list holds at least one address and every address matches the e-mail pattern.
bool Adresy_v_poradku(const QString& seznam);

// "Sun, 13 Dec 2026 03:04:05 +0100": fixed English names, never the system locale.
QByteArray Datum_hlavicky(const QDateTime& cas);
// A header text as RFC 2047 encoded words when it holds anything but printable ASCII (folded so no line is
// longer than 76 characters); plain ASCII stays as it is. Line breaks become spaces, so a text can never
// start a header of its own.
QByteArray Zakodovat_hlavicku(const QString& nazev, const QString& text);

// The whole message in RFC 5322 form with CR LF line ends: multipart/mixed with a UTF-8 text part and the
// attachment in base64, or a single text part without one. `identifikator` is the Message-ID without the
// angle brackets; `hranice` the MIME boundary (random ones when empty).
QByteArray Sestavit_zpravu(const Tzprava_emailu& zprava, const QByteArray& identifikator = {},
                           const QByteArray& hranice = {});

} // namespace kal
