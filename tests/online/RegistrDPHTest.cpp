/*
 * Checks how the program learns whether a VAT payer is unreliable, both through the register's
 * SOAP service and through its older two-page web form. Each is played by a local server that
 * records every request under a mutex. Lookups go through registr::zjistit, with a Tadresy_sluzeb
 * naming the service to use, and the parsers for each kind of answer are also fed raw text
 * directly. The check object must report only definite verdicts, together with the DIČ it was
 * given, and stay silent when no server answers.
 */
#include "ScriptedUzivatel.h"
#include "TestovaciServer.h"

#include "online/KontrolaSpolehlivosti.h"
#include "online/RegistrDPH.h"

#include <QStringList>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::Tadresy_sluzeb;
using kal::Tkontrola_spolehlivosti_platce_DPH;
using kal::Tstav_platce;
using kal::test::ScriptedUzivatel;
using kal::test::TestovaciServer;
namespace registr = kal::registr_DPH;

namespace {

// Wraps a verdict in a reply whose status code is 0; only dic and nespolehlivyPlatce vary, and the
// rest of the envelope is fixed.
std::string odpoved_SOAP(const std::string& dic, const std::string& stav) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<StatusNespolehlivyPlatceResponse xmlns=\"http://adis.mfcr.cz/rozhraniCRPDPH/\">"
           "<status odpovedGenerovana=\"2026-12-11\" statusCode=\"0\" statusText=\"OK\"/>"
           "<statusPlatceDPH dic=\"" +
           dic + "\" nespolehlivyPlatce=\"" + stav +
           "\"><zverejneneUcty><ucet datumZverejneni=\"2013-04-01\"><standardniUcet cislo=\"1041150202\" "
           "kodBanky=\"5500\"/></ucet></zverejneneUcty></statusPlatceDPH>"
           "</StatusNespolehlivyPlatceResponse></soapenv:Body></soapenv:Envelope>";
}

// The register's SOAP service: 27169278 unreliable, 26168685 reliable, anything else not found. It records
// the DIČ of every request and its SOAPAction.
struct SluzbaSOAP {
    // Guards dotazy, which the handler fills on the server's thread and the test reads afterwards.
    std::mutex zamek;
    QStringList dotazy;
    TestovaciServer server{[this](httplib::Server& s) {
        s.Post(registr::kCestaSOAP.toStdString(), [this](const httplib::Request& r, httplib::Response& o) {
            const auto od = r.body.find("<dic>"), po = r.body.find("</dic>");
            // od + 5 skips the five characters of "<dic>"; a body without that tag is recorded
            // with an empty number.
            const std::string dic = od == std::string::npos ? std::string() : r.body.substr(od + 5, po - od - 5);
            {
                std::lock_guard z(zamek);
                // Stored as "number|SOAPAction", with the header value as sent, quotes included.
                dotazy << QString::fromStdString(dic + "|" + r.get_header_value("SOAPAction"));
            }
            const std::string stav = dic == "27169278" ? "ANO" : dic == "26168685" ? "NE" : "NENALEZEN";
            o.set_content(odpoved_SOAP(dic, stav), "text/xml; charset=UTF-8");
        });
    }};
    // Only the SOAP address is filled in, so lookups through this fixture go to the SOAP handler.
    Tadresy_sluzeb sluzby() const {
        Tadresy_sluzeb s;
        s.DPH = server.adresa();
        return s;
    }
};

TEST(RegistrDPH, SoapServiceAnswersUnreliableReliableAndNotFound) {
    SluzbaSOAP sluzba;
    // Each case pairs a DIČ with the state the lookup must give and the text that
    // text_stavu_platce shows for that state.
    const struct {
        const char* DIC;
        Tstav_platce stav;
        const char* text;
    } pripady[] = {
        {"CZ27169278", Tstav_platce::nespolehlivy, "ANO"},
        {"CZ26168685", Tstav_platce::spolehlivy, "NE"},
        {"CZ12345678", Tstav_platce::nenalezen, "nenalezen"},
    };
    for (const auto& p : pripady) {
        const Tstav_platce stav = registr::zjistit(QString::fromLatin1(p.DIC), sluzba.sluzby());
        EXPECT_EQ(stav, p.stav) << p.DIC;
        EXPECT_EQ(kal::text_stavu_platce(stav), QString::fromLatin1(p.text));
    }
    // The register is asked for the number without the country prefix, with the operation's SOAP action.
    ASSERT_EQ(sluzba.dotazy.size(), 3);
    EXPECT_EQ(sluzba.dotazy[0],
              QStringLiteral("27169278|\"http://adis.mfcr.cz/rozhraniCRPDPH/getStatusNespolehlivyPlatce\""));
}

TEST(RegistrDPH, SoapAnswerThatCannotBeReadIsNoAnswer) {
    // Each body must give nezjisteno: text that is not XML, a non-zero status code, a status with
    // no payer element, and an unknown verdict word.
    const QByteArray odpovedi[] = {
        QByteArrayLiteral("<html>Service Unavailable</html"),
        QByteArrayLiteral("<Envelope><Body><status statusCode=\"1\" statusText=\"chyba\"/>"
                          "<statusPlatceDPH dic=\"1\" nespolehlivyPlatce=\"NE\"/></Body></Envelope>"),
        QByteArrayLiteral("<Envelope><Body><status statusCode=\"0\"/></Body></Envelope>"),
        QByteArrayLiteral("<Envelope><Body><status statusCode=\"0\"/>"
                          "<statusPlatceDPH dic=\"1\" nespolehlivyPlatce=\"snad\"/></Body></Envelope>"),
    };
    for (const QByteArray& o : odpovedi)
        EXPECT_EQ(registr::precist_SOAP(o), Tstav_platce::nezjisteno) << o.constData();
}

TEST(RegistrDPH, SoapRequestEscapesTheNumber) {
    // Markup in the number comes out as entities, so it stays the text of one dic element instead
    // of closing it.
    const QByteArray z = registr::zadost_SOAP(QStringLiteral("1</dic><x>"));
    EXPECT_TRUE(z.contains("<dic>1&lt;/dic&gt;&lt;x&gt;</dic>")) << z.constData();
}

// The old web form: a first page carrying the send time and its hash, and a second page per DIČ.
struct Formular {
    std::mutex zamek;
    QStringList dotazy;
    // When false, the first page lacks the hidden send_time and send_time_hash fields.
    bool s_casem = true;
    // The word the second page shows after the marker.
    std::string verdikt = "ANO";
    TestovaciServer server{[this](httplib::Server& s) {
        s.Get(registr::kCestaFormulare.toStdString(), [this](const httplib::Request& r, httplib::Response& o) {
            {
                std::lock_guard z(zamek);
                dotazy << QString::fromStdString(r.target);
            }
            // A request without id gets the empty form; any request with id gets the verdict page.
            if (!r.has_param("id")) {
                std::string stranka = "<html><form><INPUT TYPE=\"text\" NAME=\"dic\" VALUE=\"\">";
                if (s_casem)
                    stranka += "<INPUT TYPE=\"hidden\" VALUE=\"1765450000123\" NAME=\"send_time\">"
                               "<INPUT TYPE=\"hidden\" VALUE=\"0123456789abcdef0123456789abcdef\" "
                               "NAME=\"send_time_hash\">";
                o.set_content(stranka + "</form></html>", "text/html");
                return;
            }
            // Matches the reading rule tested below: after "tce:" come "\r" as the one character,
            // "\n   " as white space and "<b>" as the three other characters, then the verdict.
            o.set_content("<p>Nespolehliv&yacute; pl&aacute;tce:\r\n   <b>" + verdikt + "</b></p>", "text/html");
        });
    }};
    Tadresy_sluzeb sluzby() const {
        Tadresy_sluzeb s;
        s.DPH_web = server.adresa();
        // Selects the web form instead of the SOAP service.
        s.DPH_web_rozhrani = true;
        return s;
    }
};

// The first request fetches the form with an empty dic. The second sends id=1, the number without
// CZ, and the send time and its hash copied from the first page.
TEST(RegistrDPH, WebFormReadsAnoAndNeAfterSendingTheSendTimeBack) {
    for (const std::string verdikt : {"ANO", "NE"}) {
        Formular f;
        f.verdikt = verdikt;
        const Tstav_platce stav = registr::zjistit(QStringLiteral("CZ27169278"), f.sluzby(), nullptr, 0);
        EXPECT_EQ(stav, verdikt == "ANO" ? Tstav_platce::nespolehlivy : Tstav_platce::spolehlivy);
        ASSERT_EQ(f.dotazy.size(), 2);
        EXPECT_EQ(f.dotazy[0], QStringLiteral("/adistc/DphReg?ZPRAC=RDPHI1&pocet=1&dic="));
        EXPECT_EQ(f.dotazy[1], QStringLiteral("/adistc/DphReg?ZPRAC=RDPHI1&id=1&pocet=1&dic=27169278&send_time="
                                              "1765450000123&send_time_hash=0123456789abcdef0123456789abcdef"));
    }
}

TEST(RegistrDPH, WebFormWithoutSendTimeFieldsEndsWithoutSecondRequest) {
    Formular f;
    f.s_casem = false;
    // Without the hidden fields there is nothing to send back, so the lookup stops after the first
    // page with nezjisteno.
    EXPECT_EQ(registr::zjistit(QStringLiteral("CZ27169278"), f.sluzby(), nullptr, 0), Tstav_platce::nezjisteno);
    EXPECT_EQ(f.dotazy.size(), 1);
}

TEST(RegistrDPH, WebFormVerdictReadAsWritten) {
    // After the marker: one character, white space, three other characters, then the verdict.
    EXPECT_EQ(registr::precist_formular("Nespolehliv&yacute; pl&aacute;tce:<\n\t  td>ANO<"),
              Tstav_platce::nespolehlivy);
    EXPECT_EQ(registr::precist_formular("Nespolehliv&yacute; pl&aacute;tce:< td>NE<"), Tstav_platce::spolehlivy);
    // No marker gives nenalezen, unlike an unreadable SOAP answer, which gives nezjisteno.
    EXPECT_EQ(registr::precist_formular("<html>nic</html>"), Tstav_platce::nenalezen);
    // A bare country prefix leaves no number.
    EXPECT_EQ(registr::cislo_DIC(QStringLiteral("CZ")), QString());
}

TEST(RegistrDPH, NoServerNothingShownNothingAsked) {
    int port = 0;
    {
        // The server is destroyed at the end of this block, so nothing listens on its port
        // afterwards.
        TestovaciServer zavreny([](httplib::Server&) {});
        port = zavreny.port();
    }
    // Both the SOAP service and the web form are tried, each against the closed port.
    for (const bool web : {false, true}) {
        Tadresy_sluzeb s;
        s.DPH = s.DPH_web = QStringLiteral("http://127.0.0.1:%1").arg(port);
        s.DPH_web_rozhrani = web;
        ScriptedUzivatel uzivatel;
        Tkontrola_spolehlivosti_platce_DPH k(QStringLiteral("CZ27169278"), s, uzivatel, 0);
        bool predano = false;
        k.zjisteno = [&](const QString&, bool) { predano = true; };
        k.spustit();
        EXPECT_FALSE(predano);
        EXPECT_EQ(k.stav(), Tstav_platce::nezjisteno);
        // A failed connection shows the user nothing.
        EXPECT_TRUE(uzivatel.zpravy().isEmpty());
    }
}

TEST(RegistrDPH, CheckHandsOverTheVerdictWithItsDic) {
    SluzbaSOAP sluzba;
    ScriptedUzivatel uzivatel;
    QStringList predano;
    for (const char* dic : {"CZ27169278", "CZ26168685", "CZ12345678"}) {
        Tkontrola_spolehlivosti_platce_DPH k(QString::fromLatin1(dic), sluzba.sluzby(), uzivatel);
        // '!' marks an unreliable payer and '.' a reliable one; the third DIČ is not found and
        // adds nothing.
        k.zjisteno = [&](const QString& d, bool nespolehlivy) { predano << d + (nespolehlivy ? u'!' : u'.'); };
        k.spustit();
    }
    // Not found leaves the label alone.
    EXPECT_EQ(predano, (QStringList{QStringLiteral("CZ27169278!"), QStringLiteral("CZ26168685.")}));
}

} // namespace
