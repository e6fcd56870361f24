#pragma once

#include "TestovaciServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

namespace kal::test {

// A stand-in for the business register on 127.0.0.1, answering both the current JSON service and the old XML
// one with hand-made answers from tests/data/online. Every request is recorded.
class ServerARES final {
public:
    struct Pozadavek {
        QString metoda;
        QString cesta;
        QString dotaz; // a query parameter's decoded value ("ico", "obchodni_firma")
        QByteArray telo;
        QByteArray agent; // the user agent
    };

    ServerARES();

    QString adresa() const { return m_server.adresa(); }

    // JSON service: the subject with that IČ, and the answer to a name search. Unknown ones get 404.
    void subjekt(const QString& IC, const QByteArray& json);
    void hledani(const QString& nazev, const QByteArray& json);
    // XML service: the answer of a path ("darv_bas.cgi") to a parameter value.
    void xml(const QString& skript, const QString& hodnota, const QByteArray& xml);
    // Holds every answer back that long.
    void zpozdeni(int ms);

    QList<Pozadavek> pozadavky() const;

    // A fixture file of tests/data/online.
    static QByteArray soubor(const QString& jmeno);

private:
    mutable std::mutex m_zamek;
    QHash<QString, QByteArray> m_subjekty;
    QHash<QString, QByteArray> m_hledani;
    QHash<QString, QByteArray> m_xml;
    QList<Pozadavek> m_pozadavky;
    int m_zpozdeni = 0;
    TestovaciServer m_server;
};

} // namespace kal::test
