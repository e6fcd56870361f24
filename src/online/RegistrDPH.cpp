/*
 * Asks the tax administration's VAT register whether a VAT payer is listed as unreliable, and maps
 * the answer to Tstav_platce. zjistit makes one HTTP client and chooses between two routes. The
 * SOAP route posts one XML request and reads its status elements. The form route loads the web
 * form, copies its send-time fields into a second request after a pause, and looks for a marker in
 * the resulting page. Any failed request, unparsable answer or cancellation yields nezjisteno.
 */
#include "RegistrDPH.h"

#include "RejstrikARES.h"

#include <QThread>
#include <QUrl>

#include <cstring>

#include <pugixml.hpp>

namespace kal {

// The text answers the question "unreliable?", so a reliable payer reads "NE" and an unreliable
// one "ANO". nezjisteno gives an empty string.
QString text_stavu_platce(Tstav_platce stav) {
    switch (stav) {
    case Tstav_platce::spolehlivy:
        return QStringLiteral("NE");
    case Tstav_platce::nespolehlivy:
        return QStringLiteral("ANO");
    case Tstav_platce::nenalezen:
        return QStringLiteral("nenalezen");
    case Tstav_platce::nezjisteno:
        break;
    }
    return {};
}

namespace registr_DPH {

namespace {

// Strips a namespace prefix, so that "soapenv:Body" becomes "Body". A name without a colon is
// returned unchanged.
const char* mistni_jmeno(const char* jmeno) {
    const char* dvojtecka = std::strchr(jmeno, ':');
    return dvojtecka ? dvojtecka + 1 : jmeno;
}

// Searches the whole subtree depth-first and returns the first element with that local name, or a
// null node.
pugi::xml_node najit(pugi::xml_node uzel, const char* jmeno) {
    return uzel.find_node([jmeno](pugi::xml_node u) {
        return u.type() == pugi::node_element && std::strcmp(mistni_jmeno(u.name()), jmeno) == 0;
    });
}

} // namespace

// Drops the first two characters after trimming. Example: " CZ12345678 " becomes "12345678".
QString cislo_DIC(const QString& DIC) {
    return DIC.trimmed().mid(2);
}

QByteArray zadost_SOAP(const QString& cislo) {
    // The DIČ holds digits only when well-formed; anything else is escaped so it cannot change the request.
    QString dic = cislo.toHtmlEscaped();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<soapenv:Body>"
                             "<StatusNespolehlivyPlatceRequest xmlns=\"http://adis.mfcr.cz/rozhraniCRPDPH/\">"
                             "<dic>") +
           dic.toUtf8() +
           QByteArrayLiteral("</dic></StatusNespolehlivyPlatceRequest></soapenv:Body></soapenv:Envelope>");
}

Tstav_platce precist_SOAP(const QByteArray& odpoved) {
    pugi::xml_document doc;
    if (!doc.load_buffer(odpoved.constData(), static_cast<size_t>(odpoved.size())))
        return Tstav_platce::nezjisteno;
    const pugi::xml_node status = najit(doc, "status");
    // A status other than 0 is the service refusing the request (a malformed DIČ, too many at once).
    if (!status || std::strcmp(status.attribute("statusCode").value(), "0") != 0)
        return Tstav_platce::nezjisteno;
    const pugi::xml_node platce = najit(doc, "statusPlatceDPH");
    if (!platce)
        return Tstav_platce::nezjisteno;
    const QString stav = QString::fromUtf8(platce.attribute("nespolehlivyPlatce").value());
    if (stav == u"ANO")
        return Tstav_platce::nespolehlivy;
    if (stav == u"NE")
        return Tstav_platce::spolehlivy;
    if (stav == u"NENALEZEN")
        return Tstav_platce::nenalezen;
    return Tstav_platce::nezjisteno;
}

// The two values have fixed lengths, 13 and 32 characters, and end three characters before the
// attribute name. Example: with the name at index i and a length of 13, the value spans i-15
// through i-3.
bool precist_cas_odeslani(const QByteArray& stranka, QString& cas, QString& otisk) {
    // The value, its closing quote and a space stand right before the attribute name.
    const auto hodnota_pred = [&](const QByteArray& jmeno, qsizetype delka) -> std::optional<QString> {
        const qsizetype i = stranka.indexOf(jmeno);
        if (i < 0 || i - 3 - delka + 1 < 0)
            return std::nullopt;
        return QString::fromLatin1(stranka.mid(i - 3 - delka + 1, delka));
    };
    const auto c = hodnota_pred(QByteArrayLiteral("NAME=\"send_time"), 13);
    const auto o = hodnota_pred(QByteArrayLiteral("NAME=\"send_time_hash"), 32);
    if (!c || !o)
        return false;
    cas = *c;
    otisk = *o;
    return true;
}

Tstav_platce precist_formular(const QByteArray& stranka) {
    static const QByteArray kZnacka = QByteArrayLiteral("Nespolehliv&yacute; pl&aacute;tce:");
    const qsizetype i = stranka.indexOf(kZnacka);
    if (i < 0)
        return Tstav_platce::nenalezen;
    // One character past the marker is skipped, then any bytes up to 0x20. The next three bytes
    // are skipped too, and the three after them are compared with "ANO". Anything else reads as
    // reliable.
    QByteArray zbytek = stranka.mid(i + kZnacka.size() + 1);
    qsizetype j = 0;
    while (j < zbytek.size() && static_cast<unsigned char>(zbytek[j]) <= 0x20)
        ++j;
    return zbytek.mid(j + 3, 3) == "ANO" ? Tstav_platce::nespolehlivy : Tstav_platce::spolehlivy;
}

namespace {

Tstav_platce zjistit_SOAP(THttp_klient& klient, const QString& zaklad, const QString& cislo) {
    THttp_pozadavek p;
    p.metoda = QByteArrayLiteral("POST");
    p.url = ares::zaklad_adresy(zaklad) + kCestaSOAP;
    // The number is placed in the body by zadost_SOAP, escaped, and the SOAPAction header names
    // the service operation.
    p.telo = zadost_SOAP(cislo);
    p.hlavicky = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
                  {QByteArrayLiteral("SOAPAction"),
                   QByteArrayLiteral("\"http://adis.mfcr.cz/rozhraniCRPDPH/getStatusNespolehlivyPlatce\"")}};
    const THttp_odpoved o = klient.odeslat(p);
    if (!o.ok(p))
        return Tstav_platce::nezjisteno;
    return precist_SOAP(o.telo);
}

Tstav_platce zjistit_formularem(THttp_klient& klient, const QString& zaklad, const QString& cislo,
                                const std::atomic_bool* zrusit, int prestavka_ms) {
    const QString adresa = ares::zaklad_adresy(zaklad) + kCestaFormulare;
    THttp_pozadavek p1;
    p1.url = adresa + QStringLiteral("?ZPRAC=RDPHI1&pocet=1&dic=");
    const THttp_odpoved o1 = klient.odeslat(p1);
    if (!o1.ok(p1))
        return Tstav_platce::nezjisteno;
    QString cas, otisk;
    // A first page without the send-time fields ends the check: the second would be refused anyway.
    if (!precist_cas_odeslani(o1.telo, cas, otisk))
        return Tstav_platce::nezjisteno;
    // The pause is slept in slices of at most 50 ms, so a cancellation is noticed within one
    // slice. Example: 120 ms sleeps 50, 50 and then 20.
    for (int cekano = 0; cekano < prestavka_ms; cekano += 50) {
        if (zrusit && zrusit->load())
            return Tstav_platce::nezjisteno;
        QThread::msleep(static_cast<unsigned long>(std::min(50, prestavka_ms - cekano)));
    }
    THttp_pozadavek p2;
    // The number and both copied fields are percent-encoded, so their characters cannot alter the
    // query.
    p2.url = adresa + QStringLiteral("?ZPRAC=RDPHI1&id=1&pocet=1&dic=") +
             QString::fromLatin1(QUrl::toPercentEncoding(cislo)) + QStringLiteral("&send_time=") +
             QString::fromLatin1(QUrl::toPercentEncoding(cas)) + QStringLiteral("&send_time_hash=") +
             QString::fromLatin1(QUrl::toPercentEncoding(otisk));
    const THttp_odpoved o2 = klient.odeslat(p2);
    if (!o2.ok(p2))
        return Tstav_platce::nezjisteno;
    return precist_formular(o2.telo);
}

} // namespace

Tstav_platce zjistit(const QString& DIC, const Tadresy_sluzeb& sluzby, const std::atomic_bool* zrusit,
                     int prestavka_ms) {
    // One client serves both requests of the form route. Both of its time-outs are kLimitMs, and
    // it aborts when the cancel flag turns true.
    THttp_klient klient(kLimitMs, kLimitMs, zrusit);
    const QString cislo = cislo_DIC(DIC);
    if (sluzby.DPH_web_rozhrani)
        return zjistit_formularem(klient, sluzby.DPH_web, cislo, zrusit, prestavka_ms);
    return zjistit_SOAP(klient, sluzby.DPH, cislo);
}

} // namespace registr_DPH

} // namespace kal
