#pragma once

#include "HttpKlient.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kal {

// A multipart form as the program's services expect it: text fields in UTF-8 with the transfer encoding "8bit",
// file parts with their file names, in the order they were added.
class TFormular final {
public:
    TFormular();

    void pridat_text(const QByteArray& jmeno, const QString& hodnota);
    void pridat_soubor(const QByteArray& jmeno, const QString& jmeno_souboru, const QByteArray& obsah,
                       const QByteArray& typ = QByteArrayLiteral("application/octet-stream"));

    // A POST of the form to the address.
    THttp_pozadavek pozadavek(const QString& url) const;

    const QByteArray& hranice() const { return m_hranice; }
    QByteArray telo() const;

private:
    struct Cast {
        QByteArray hlavicka;
        QByteArray obsah;
    };
    QByteArray m_hranice;
    QList<Cast> m_casti;
};

} // namespace kal
