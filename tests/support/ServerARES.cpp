/*
 * Serves canned answers from ARES's REST and older CGI endpoints over HTTP for tests. Lookup by
 * number comes from m_subjekty, or a 404 with the not-found body. The name search comes from
 * m_hledani, or an empty result, and requires a JSON content type. The CGI scripts answer from
 * m_xml under the key "script?value". Each request is recorded and optionally delayed before the
 * lookup. The maps, the request list and the delay are shared under m_zamek between the test's
 * setters and the server's threads.
 */
#include "ServerARES.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

namespace kal::test {

namespace {
const std::string kJson = "application/json";
const std::string kRest = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty";
const char* const kNenalezeno = R"({"kod":"NENALEZENO","popis":"Ekonomický subjekt nebyl nalezen."})";
} // namespace

QByteArray ServerARES::soubor(const QString& jmeno) {
    // Reads from the folder KAL_ONLINE_DATA names, and returns an empty array when the file cannot
    // be opened.
    QFile f(QStringLiteral(KAL_ONLINE_DATA "/") + jmeno);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

ServerARES::ServerARES()
    : m_server([this](httplib::Server& s) {
          const auto zaznamenat = [this](const httplib::Request& r, const QString& dotaz) {
              int zpozdeni = 0;
              {
                  std::lock_guard z(m_zamek);
                  m_pozadavky.push_back({QString::fromStdString(r.method), QString::fromStdString(r.path), dotaz,
                                         QByteArray::fromStdString(r.body),
                                         QByteArray::fromStdString(r.get_header_value("User-Agent"))});
                  // The delay is read under the lock but the wait runs after the lock is released,
                  // so setters and other requests are not held up.
                  zpozdeni = m_zpozdeni;
              }
              if (zpozdeni > 0)
                  m_server.cekat(zpozdeni);
          };
          s.Get(kRest + "/(\\d+)", [this, zaznamenat](const httplib::Request& r, httplib::Response& o) {
              const QString IC = QString::fromStdString(r.matches[1].str());
              zaznamenat(r, IC);
              std::lock_guard z(m_zamek);
              if (const auto it = m_subjekty.constFind(IC); it != m_subjekty.constEnd()) {
                  o.set_content(it->toStdString(), kJson);
              } else {
                  o.status = 404;
                  o.set_content(kNenalezeno, kJson);
              }
          });
          s.Post(kRest + "/vyhledat", [this, zaznamenat](const httplib::Request& r, httplib::Response& o) {
              const QJsonObject dotaz = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
              const QString nazev = dotaz.value(QStringLiteral("obchodniJmeno")).toString();
              zaznamenat(r, nazev);
              // The request is recorded even when rejected. The rfind at position 0 is a prefix
              // test, so a JSON type followed by a charset still passes.
              if (r.get_header_value("Content-Type").rfind(kJson, 0) != 0) {
                  o.status = 415;
                  return;
              }
              std::lock_guard z(m_zamek);
              if (const auto it = m_hledani.constFind(nazev); it != m_hledani.constEnd())
                  o.set_content(it->toStdString(), kJson);
              else
                  o.set_content(R"({"pocetCelkem":0,"ekonomickeSubjekty":[]})", kJson);
          });
          s.Get("/cgi-bin/ares/([a-z_]+\\.cgi)", [this, zaznamenat](const httplib::Request& r, httplib::Response& o) {
              const QString skript = QString::fromStdString(r.matches[1].str());
              // darv_std.cgi is keyed by firm name; every other script by the ico parameter.
              const std::string parametr = skript == u"darv_std.cgi" ? "obchodni_firma" : "ico";
              const QString hodnota = QString::fromStdString(r.get_param_value(parametr.c_str()));
              zaznamenat(r, hodnota);
              std::lock_guard z(m_zamek);
              const auto it = m_xml.constFind(skript + u'?' + hodnota);
              if (it == m_xml.constEnd()) {
                  o.status = 404;
                  return;
              }
              o.set_content(it->toStdString(), "text/xml");
          });
      }) {}

void ServerARES::subjekt(const QString& IC, const QByteArray& json) {
    std::lock_guard z(m_zamek);
    m_subjekty.insert(IC, json);
}

void ServerARES::hledani(const QString& nazev, const QByteArray& json) {
    std::lock_guard z(m_zamek);
    m_hledani.insert(nazev, json);
}

void ServerARES::xml(const QString& skript, const QString& hodnota, const QByteArray& xml) {
    std::lock_guard z(m_zamek);
    // The key is built the same way as in the CGI handler, so registering a script and value here
    // answers exactly that request.
    m_xml.insert(skript + u'?' + hodnota, xml);
}

void ServerARES::zpozdeni(int ms) {
    std::lock_guard z(m_zamek);
    m_zpozdeni = ms;
}

QList<ServerARES::Pozadavek> ServerARES::pozadavky() const {
    std::lock_guard z(m_zamek);
    // Returns a copy taken under the lock, so the caller can read it while the server keeps
    // recording.
    return m_pozadavky;
}

} // namespace kal::test
