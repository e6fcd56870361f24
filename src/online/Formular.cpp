/*
 * Builds a multipart/form-data body from text and file parts, kept in the order they were added.
 * The boundary is random and is made once, in the constructor. pozadavek wraps the body in a POST
 * request with the matching Content-Type header.
 */
#include "Formular.h"

#include <QRandomGenerator>

namespace kal {

namespace {

// A name or file name inside a quoted header parameter: quotes and line breaks would end the header.
QByteArray v_uvozovkach(const QByteArray& s) {
    QByteArray v = s;
    // Special characters are percent-escaped, so a name containing a quote or a line break still
    // yields a single quoted parameter.
    v.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + v + '"';
}

} // namespace

TFormular::TFormular() {
    // Random enough that no field's content contains it by chance.
    QByteArray nahodne(24, Qt::Uninitialized);
    // Six 32-bit values fill the 24 bytes, which gives 48 hex characters after the fixed prefix.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(nahodne.data()), 6);
    m_hranice = QByteArrayLiteral("----KalamarnikHranice") + nahodne.toHex();
}

void TFormular::pridat_text(const QByteArray& jmeno, const QString& hodnota) {
    m_casti.push_back({QByteArrayLiteral("Content-Disposition: form-data; name=") + v_uvozovkach(jmeno) +
                           QByteArrayLiteral("\r\nContent-Type: text/plain; charset=utf-8"
                                             "\r\nContent-Transfer-Encoding: 8bit\r\n"),
                       hodnota.toUtf8()});
}

void TFormular::pridat_soubor(const QByteArray& jmeno, const QString& jmeno_souboru, const QByteArray& obsah,
                              const QByteArray& typ) {
    m_casti.push_back({QByteArrayLiteral("Content-Disposition: form-data; name=") + v_uvozovkach(jmeno) +
                           QByteArrayLiteral("; filename=") + v_uvozovkach(jmeno_souboru.toUtf8()) +
                           QByteArrayLiteral("\r\nContent-Type: ") + typ + QByteArrayLiteral("\r\n"),
                       obsah});
}

QByteArray TFormular::telo() const {
    QByteArray t;
    for (const Cast& c : m_casti)
        t += "--" + m_hranice + "\r\n" + c.hlavicka + "\r\n" + c.obsah + "\r\n";
    t += "--" + m_hranice + "--\r\n";
    return t;
}

THttp_pozadavek TFormular::pozadavek(const QString& url) const {
    THttp_pozadavek p;
    p.metoda = QByteArrayLiteral("POST");
    p.url = url;
    p.telo = telo();
    p.hlavicky.push_back({QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + m_hranice});
    return p;
}

} // namespace kal
