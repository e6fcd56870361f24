/*
 * Tests sending e-mail through Todeslani_emailu against local test SMTP servers that use generated
 * certificates. The cases cover implicit TLS, STARTTLS, rejected certificates, a refused login, a
 * server without STARTTLS, a connection dropped after the data, and the retries against a port
 * that refuses every connection. Redirect entries send connections for the standard ports 465 and
 * 587 on localhost to the test server's own port. The server records the parsed messages and its
 * protocol events as JSON objects, which the tests inspect.
 */
#include "SmtpServer.h"

#include "mail/OdeslaniEmailu.h"
#include "mail/ZpravaEmailu.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::Odmitajici_port;
using kal::test::TestovaciCertifikaty;
using kal::test::TestovaciSMTP;

namespace {

// The test server is configured to accept exactly these credentials, and zasilka sends them too.
const QString kLogin = QStringLiteral("ucetni@firma.cz");
const QString kHeslo = QStringLiteral("tajné heslo");

// Runs the asynchronous send in a local event loop that ends on dokonceno or after 120 000 ms. The
// signal is connected before spustit so the finish cannot be missed, and bezi is checked
// afterwards to show that the send has actually ended.
Tvysledek_odeslani poslat(const Tzasilka& z) {
    Todeslani_emailu o;
    QEventLoop smycka;
    QObject::connect(&o, &Todeslani_emailu::dokonceno, &smycka, &QEventLoop::quit);
    EXPECT_TRUE(o.spustit(z));
    QTimer::singleShot(120000, &smycka, &QEventLoop::quit);
    smycka.exec();
    EXPECT_FALSE(o.bezi());
    return o.vysledek();
}

// "localhost" on the port the address names goes to the test server's port; the certificate is still checked
// against "localhost".
QString presmerovat(int port_adresy, int port) {
    return QStringLiteral("localhost:%1:127.0.0.1:%2").arg(port_adresy).arg(port);
}

// The certificates are created once for the whole suite and shared by every test, and each test
// first asserts that they are valid.
class Smtp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certifikaty = new TestovaciCertifikaty; }
    static void TearDownTestSuite() {
        delete certifikaty;
        certifikaty = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(certifikaty->platne()); }

    // The mode string chooses how the server handles encryption, as seen in the tests: tls,
    // starttls or plain.
    static TestovaciSMTP::Volby volby(const char* rezim) {
        TestovaciSMTP::Volby v;
        v.rezim = QString::fromLatin1(rezim);
        v.certifikat = certifikaty->certifikat();
        v.klic = certifikaty->klic();
        v.login = kLogin;
        v.heslo = kHeslo;
        return v;
    }

    // 37 is odd, so the attachment pattern (i * 37) & 0xff runs through all 256 byte values, and
    // 70 000 bytes is large enough to span many encoded lines.
    static Tzprava_emailu zprava() {
        Tzprava_emailu z;
        z.od = kLogin;
        z.komu = {QStringLiteral("jana@odberatel.cz"), QStringLiteral("petr@odberatel.online")};
        z.predmet = QStringLiteral("Faktura č. 2024007 – žluťoučký kůň");
        z.telo = QStringLiteral("Dobrý den,\nv příloze posíláme fakturu.\n\nS pozdravem\nŽofie Dvořáková");
        z.nazev_prilohy = QStringLiteral("faktura_2024007.pdf");
        for (int i = 0; i < 70000; ++i)
            z.priloha.append(static_cast<char>((i * 37) & 0xff));
        return z;
    }

    // The envelope lists a third recipient that is absent from the message's visible recipients,
    // so it must reach the server without appearing in any header.
    static Tzasilka zasilka(const QString& adresa, const QStringList& presmerovani) {
        Tzasilka z;
        z.adresa_serveru = adresa;
        z.uzivatel = kLogin;
        z.heslo = kHeslo;
        z.soubor_CA = certifikaty->ca();
        z.prijemci = {QStringLiteral("jana@odberatel.cz"), QStringLiteral("petr@odberatel.online"),
                      QStringLiteral("archiv@firma.cz")};
        z.zprava = Sestavit_zpravu(zprava());
        z.presmerovani = presmerovani;
        return z;
    }

    // Counts recorded events whose "event" field equals the given name.
    static int pocet(const QList<QJsonObject>& udalosti, const char* udalost) {
        int n = 0;
        for (const auto& u : udalosti)
            n += u.value(QStringLiteral("event")).toString() == QLatin1StringView(udalost) ? 1 : 0;
        return n;
    }

    // A single inline static, so every test sees the same certificates for the lifetime of the
    // suite.
    static inline TestovaciCertifikaty* certifikaty = nullptr;
};

// Checks the received message: subject, sender, all three envelope recipients, a login made over
// TLS, no parse defects, and neither a bcc header nor the hidden recipient anywhere in the
// headers.
void zkontrolovat_prijatou(const QJsonObject& m, const Tzprava_emailu& z) {
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), z.predmet);
    EXPECT_EQ(m.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
    EXPECT_EQ(m.value(QStringLiteral("mail_from")).toString(), kLogin);
    EXPECT_EQ(m.value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("jana@odberatel.cz"), QStringLiteral("petr@odberatel.online"),
                          QStringLiteral("archiv@firma.cz")}));
    EXPECT_TRUE(m.value(QStringLiteral("authenticated")).toBool());
    EXPECT_TRUE(m.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(m.value(QStringLiteral("defects")).toArray().isEmpty());
    const QJsonObject h = m.value(QStringLiteral("headers")).toObject();
    EXPECT_FALSE(h.contains(QStringLiteral("bcc")));
    EXPECT_FALSE(QJsonDocument(h).toJson().contains("archiv@firma.cz"));
    EXPECT_EQ(h.value(QStringLiteral("to")).toArray(),
              QJsonArray({QStringLiteral("jana@odberatel.cz, petr@odberatel.online")}));
    EXPECT_EQ(h.value(QStringLiteral("from")).toArray(), QJsonArray({kLogin}));
    EXPECT_EQ(h.value(QStringLiteral("date")).toArray().size(), 1);
    // The message-id is expected to end with the domain of the sender's address.
    EXPECT_TRUE(
        h.value(QStringLiteral("message-id")).toArray().at(0).toString().endsWith(QStringLiteral("@firma.cz>")));
    const QJsonArray casti = m.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(casti.size(), 2);
    const QJsonObject text = casti[0].toObject();
    EXPECT_EQ(text.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(text.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    QString telo = text.value(QStringLiteral("text")).toString();
    // The received text arrives with CRLF line ends, so they are turned into LF before being
    // compared with the original body.
    telo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(telo, z.telo);
    const QJsonObject pdf = casti[1].toObject();
    EXPECT_EQ(pdf.value(QStringLiteral("content_type")).toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(pdf.value(QStringLiteral("disposition")).toString(), QStringLiteral("attachment"));
    EXPECT_EQ(pdf.value(QStringLiteral("filename")).toString(), z.nazev_prilohy);
    // The attachment is decoded from base64 and must match the 70 000 original bytes exactly.
    EXPECT_EQ(QByteArray::fromBase64(pdf.value(QStringLiteral("data")).toString().toLatin1()), z.priloha);
}

} // namespace

TEST_F(Smtp, ImplicitTlsOnTheDefaultPortDeliversTheWholeMessage) {
    TestovaciSMTP server(volby("tls"));
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    // With no port in the address, the first attempt goes to 465 with implicit TLS, and a single
    // attempt is expected.
    const auto v = poslat(zasilka(QStringLiteral("localhost"), {presmerovat(465, server.port())}));
    EXPECT_TRUE(v.ok()) << v.duvod.toStdString();
    EXPECT_EQ(v.pokusy.size(), 1U);
    const auto zpravy = server.zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    zkontrolovat_prijatou(zpravy[0], zprava());
}

TEST_F(Smtp, StartTlsOnPort587DeliversTheWholeMessage) {
    TestovaciSMTP server(volby("starttls"));
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    const auto v = poslat(zasilka(QStringLiteral("localhost:587"), {presmerovat(587, server.port())}));
    EXPECT_TRUE(v.ok()) << v.duvod.toStdString();
    const auto zpravy = server.zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    zkontrolovat_prijatou(zpravy[0], zprava());
    // Nothing but the greeting before the encryption started.
    for (const auto& u : server.udalosti()) {
        if (u.value(QStringLiteral("event")).toString() != QStringLiteral("ehlo")) {
            EXPECT_TRUE(u.value(QStringLiteral("tls")).toBool(true)) << QJsonDocument(u).toJson().constData();
        }
    }
}

TEST_F(Smtp, UntrustedCertificateIsReportedAndNothingIsSent) {
    struct Pripad {
        const char* nazev;
        QString certifikat;
        QString klic;
        bool s_CA;
    };
    // The three cases are a self-signed certificate, a certificate for a different host name, and
    // a certificate whose authority is not given to the client.
    const Pripad pripady[] = {
        {"self-signed", certifikaty->vlastni_certifikat(), certifikaty->vlastni_klic(), true},
        {"other host name", certifikaty->cizi_certifikat(), certifikaty->cizi_klic(), true},
        {"authority not trusted", certifikaty->certifikat(), certifikaty->klic(), false},
    };
    for (const auto& p : pripady) {
        auto v = volby("tls");
        v.certifikat = p.certifikat;
        v.klic = p.klic;
        TestovaciSMTP server(v);
        ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
        Tzasilka z = zasilka(QStringLiteral("localhost"), {presmerovat(465, server.port())});
        if (!p.s_CA)
            z.soubor_CA.clear();
        // Each case expects one attempt with no retry, a stated reason, no login and no message.
        const auto r = poslat(z);
        EXPECT_EQ(r.stav, Tvysledek_odeslani::Stav::neduveryhodny_certifikat) << p.nazev << r.duvod.toStdString();
        EXPECT_FALSE(r.duvod.isEmpty()) << p.nazev;
        EXPECT_EQ(r.pokusy.size(), 1U) << p.nazev;
        EXPECT_TRUE(server.zpravy().isEmpty()) << p.nazev;
        EXPECT_EQ(pocet(server.udalosti(), "auth"), 0) << p.nazev;
    }
}

TEST_F(Smtp, RefusedLoginFailsWithoutRepeatingThePassword) {
    auto v = volby("tls");
    v.heslo = QStringLiteral("jiné heslo");
    // The server expects a different password from the one zasilka sends, so the login is refused.
    TestovaciSMTP server(v);
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    const auto r = poslat(zasilka(QStringLiteral("localhost"), {presmerovat(465, server.port())}));
    EXPECT_EQ(r.stav, Tvysledek_odeslani::Stav::selhalo);
    EXPECT_EQ(r.pokusy.size(), 1U) << r.duvod.toStdString();
    EXPECT_TRUE(r.prihlaseni_odmitnuto);
    EXPECT_TRUE(server.zpravy().isEmpty());
    // Exactly one auth event and one attempt show that the password was not sent again.
    EXPECT_EQ(pocet(server.udalosti(), "auth"), 1);
}

TEST_F(Smtp, ServerWithoutStartTlsGetsNothingInPlainText) {
    TestovaciSMTP server(volby("plain"));
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    // The plain server offers no STARTTLS. The send must fail, naming STARTTLS, before the login,
    // sender or recipients are sent.
    const auto r = poslat(zasilka(QStringLiteral("localhost:587"), {presmerovat(587, server.port())}));
    EXPECT_EQ(r.stav, Tvysledek_odeslani::Stav::selhalo);
    EXPECT_TRUE(r.duvod.contains(QStringLiteral("STARTTLS"))) << r.duvod.toStdString();
    EXPECT_TRUE(server.zpravy().isEmpty());
    const auto udalosti = server.udalosti();
    EXPECT_EQ(pocet(udalosti, "auth") + pocet(udalosti, "mail") + pocet(udalosti, "rcpt"), 0);
}

TEST_F(Smtp, ConnectionDroppedAfterTheDataWasAcceptedCountsAsSentOnce) {
    auto v = volby("tls");
    // The server accepts the data and then drops the connection without a clean end.
    v.odpojit_po_datech = true;
    TestovaciSMTP server(v);
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    const auto r = poslat(zasilka(QStringLiteral("localhost"), {presmerovat(465, server.port())}));
    EXPECT_TRUE(r.ok()) << r.duvod.toStdString();
    // One attempt and one stored message: the send is not repeated after the data was accepted.
    EXPECT_EQ(r.pokusy.size(), 1U);
    EXPECT_EQ(server.zpravy().size(), 1);
}

// Every connection is closed at once: five attempts on 465, then five on 587, then the failure.
TEST_F(Smtp, ServerRefusingEveryConnectionGetsFiveAttemptsOnEachPort) {
    // Two ports that close every connection at once, one standing in for 465 and one for 587.
    Odmitajici_port s465;
    Odmitajici_port s587;
    ASSERT_NE(s465.port(), 0);
    ASSERT_NE(s587.port(), 0);
    const auto r =
        poslat(zasilka(QStringLiteral("localhost"), {presmerovat(465, s465.port()), presmerovat(587, s587.port())}));
    EXPECT_EQ(r.stav, Tvysledek_odeslani::Stav::selhalo);
    ASSERT_EQ(r.pokusy.size(), 10U);
    for (std::size_t i = 0; i < r.pokusy.size(); ++i) {
        // The first five attempts use 465 with implicit TLS and the next five use 587 with
        // STARTTLS, so the ports are tried in order and not alternated.
        EXPECT_EQ(r.pokusy[i].port, i < 5 ? 465 : 587);
        EXPECT_EQ(r.pokusy[i].sifrovani, i < 5 ? Tcil_SMTP::Sifrovani::implicitni_TLS : Tcil_SMTP::Sifrovani::STARTTLS);
    }
    EXPECT_EQ(s465.spojeni(), 5);
    EXPECT_EQ(s587.spojeni(), 5);
}
