#include "ScriptedUzivatel.h"
#include "ServerARES.h"
#include "TempData.h"

#include "online/ARES.h"
#include "online/ARESJson.h"
#include "online/ARESXml.h"
#include "online/AdresySluzeb.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <httplib.h>

using kal::Tadresy_sluzeb;
using kal::TARES;
using kal::Tudaje_ARES;
using kal::test::ScriptedUzivatel;
using kal::test::ServerARES;
namespace ares = kal::ares;

namespace {

const QString kJson = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/");

// The register with every hand-made answer loaded, for both back-ends.
struct Rejstrik {
    ServerARES server;
    Rejstrik() {
        server.subjekt(QStringLiteral("25596641"), ServerARES::soubor(QStringLiteral("subjekt_sro.json")));
        server.subjekt(QStringLiteral("12345678"), ServerARES::soubor(QStringLiteral("subjekt_osvc.json")));
        server.subjekt(QStringLiteral("45274649"), ServerARES::soubor(QStringLiteral("subjekt_as_praha.json")));
        server.subjekt(QStringLiteral("00000123"), ServerARES::soubor(QStringLiteral("subjekt_bez_cp.json")));
        server.hledani(QStringLiteral("Inkoust & Pero"), ServerARES::soubor(QStringLiteral("hledani_sro.json")));
        server.hledani(QStringLiteral("Šťastný kůň #1"), ServerARES::soubor(QStringLiteral("hledani_as_praha.json")));
        server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("25596641"),
                   ServerARES::soubor(QStringLiteral("darv_bas_sro.xml")));
        server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("12345678"),
                   ServerARES::soubor(QStringLiteral("darv_bas_osvc.xml")));
        server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("99999999"),
                   ServerARES::soubor(QStringLiteral("darv_bas_neexistuje.xml")));
        server.xml(QStringLiteral("ares_es.cgi"), QStringLiteral("25596641"),
                   ServerARES::soubor(QStringLiteral("ares_es_platce.xml")));
        server.xml(QStringLiteral("darv_std.cgi"), QStringLiteral("Inkoust & Pero"),
                   ServerARES::soubor(QStringLiteral("darv_std_sro.xml")));
        server.xml(QStringLiteral("darv_std.cgi"), QStringLiteral("Nikdo takový"),
                   ServerARES::soubor(QStringLiteral("darv_std_nic.xml")));
    }
    Tadresy_sluzeb sluzby(bool xml) const {
        Tadresy_sluzeb s;
        s.ARES = server.adresa();
        s.ARES_XML = server.adresa();
        s.ARES_XML_rozhrani = xml;
        return s;
    }
};

// One lookup run on the calling thread, with every hand-over recorded in order.
struct Vyhledani {
    ScriptedUzivatel uzivatel;
    QStringList predani;
    std::optional<Tudaje_ARES> ziskano;
    bool selhalo = false;

    void spustit(const Rejstrik& r, bool xml, const QString& vstup, TARES::Rezim rezim = TARES::Rezim::moje_firma) {
        TARES a(rezim, vstup, r.sluzby(xml), uzivatel);
        a.probiha = [this](TARES::Rezim, bool b) { predani << (b ? QStringLiteral("busy") : QStringLiteral("idle")); };
        a.ziskano = [this](TARES::Rezim, const Tudaje_ARES& u) {
            predani << QStringLiteral("ziskano");
            ziskano = u;
        };
        a.konec = [this](TARES::Rezim) { predani << QStringLiteral("konec"); };
        a.spustit();
        selhalo = a.selhalo();
    }
};

class ObaRejstriky : public ::testing::TestWithParam<bool> {
protected:
    Rejstrik r;
    bool xml() const { return GetParam(); }
};

} // namespace

TEST(ARESPravidla, InputTextIsTrimmedAndEightDigitsWithSpacesClosedUp) {
    const std::pair<const char*, const char*> pripady[] = {
        {"1234 5678", "12345678"},
        {" \t1 2 3 4 5 6 7 8\n", "12345678"},
        {"123", "123"},
        {"12 34 5678", "12345678"},
        {"12  345678", "12  345678"},
        {"1 2 3 4 5 6 7 8 9", "1 2 3 4 5 6 7 8 9"},
        {"Inkoust  & Pero ", "Inkoust  & Pero"},
        {"", ""},
    };
    for (const auto& [vstup, vystup] : pripady)
        EXPECT_EQ(ares::upravit_vstup(QString::fromUtf8(vstup)), QString::fromUtf8(vystup)) << vstup;
    EXPECT_EQ(ares::doplnit_IC(QStringLiteral("123")), QStringLiteral("00000123"));
    EXPECT_EQ(ares::doplnit_IC(QStringLiteral("0012345678")), QStringLiteral("12345678"));
    EXPECT_TRUE(ares::je_cislo(QStringLiteral("00000123")));
    EXPECT_FALSE(ares::je_cislo(QStringLiteral("12  345678")));
}

TEST(ARESPravidla, CourtNameTurnsIntoTheInstrumentalCase) {
    const std::pair<const char16_t*, const char16_t*> pripady[] = {
        {u"Krajský soud v Brně", u"krajským soudem v Brně"},
        {u"Městský soud v Praze", u"městským soudem v Praze"},
        {u"Krajský soud v Ústí nad Labem", u"krajským soudem v Ústí nad Labem"},
    };
    for (const auto& [soud, vysledek] : pripady)
        EXPECT_EQ(ares::soud_v_7_pade(QString::fromUtf16(soud)), QString::fromUtf16(vysledek));
    EXPECT_EQ(ares::udaj_o_registraci(true, QStringLiteral("Krajský soud v Brně"), QStringLiteral("C"),
                                      QStringLiteral("12345")),
              QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. C, "
                             "vložce 12345."));
    EXPECT_EQ(ares::udaj_o_registraci(false, {}, {}, {}),
              QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."));
}

TEST(ARESPravidla, BaseAddressKeepsSchemeHostAndPortOnly) {
    EXPECT_EQ(ares::zaklad_adresy(QStringLiteral("http://127.0.0.1:8080/cokoli/jineho?x=1")),
              QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(ares::zaklad_adresy(QStringLiteral("https://ares.gov.cz")), QStringLiteral("https://ares.gov.cz"));
}

TEST(ARESPravidla, CurrentServiceIsTheDefaultOverHttps) {
    const Tadresy_sluzeb vychozi;
    EXPECT_FALSE(vychozi.ARES_XML_rozhrani);
    EXPECT_TRUE(vychozi.ARES.startsWith(QStringLiteral("https://")));
}

TEST(ARESPravidla, ServiceAddressesComeFromTheSettingsFile) {
    kal::test::TempData data;
    data.zapsat(QStringLiteral("settings.ini"),
                "[Basic data]\r\nname=X\r\n[Online services]\r\nARES=http://127.0.0.1:1234\r\nuse_ARES_XML=1\r\n");
    const Tadresy_sluzeb s = kal::nacist_adresy_sluzeb(data.cesta());
    EXPECT_EQ(s.ARES, QStringLiteral("http://127.0.0.1:1234"));
    EXPECT_TRUE(s.ARES_XML_rozhrani);
    EXPECT_EQ(s.ARES_XML, Tadresy_sluzeb().ARES_XML);
    EXPECT_FALSE(s.sluzba_nastavena); // no service named: the start-up version check stays away
    data.zapsat(QStringLiteral("settings.ini"), "[Online services]\r\nsynchronization=https://sync.example\r\n");
    EXPECT_TRUE(kal::nacist_adresy_sluzeb(data.cesta()).sluzba_nastavena);
}

TEST_P(ObaRejstriky, CompanyByIcFillsEveryFieldAndTheRegistrationStatement) {
    Vyhledani v;
    v.spustit(r, xml(), QStringLiteral("2559 6641"));
    ASSERT_TRUE(v.ziskano.has_value());
    EXPECT_EQ(v.predani, (QStringList{QStringLiteral("busy"), QStringLiteral("ziskano"), QStringLiteral("idle"),
                                      QStringLiteral("konec")}));
    const kal::Tfirma& f = v.ziskano->firma;
    EXPECT_EQ(f.IC, QStringLiteral("25596641"));
    EXPECT_EQ(f.nazev, QStringLiteral("Inkoust & Pero s.r.o."));
    EXPECT_EQ(f.ulice, QStringLiteral("Kounicova"));
    EXPECT_EQ(f.cislo_domovni, QStringLiteral("966"));
    EXPECT_EQ(f.cislo_orientacni, QStringLiteral("12a"));
    EXPECT_EQ(f.PSC, QStringLiteral("60200"));
    EXPECT_EQ(f.obec, QStringLiteral("Brno"));
    EXPECT_EQ(f.cast_obce, QStringLiteral("Veveří"));
    EXPECT_EQ(f.zeme, QStringLiteral("Česká republika"));
    EXPECT_EQ(f.DIC, QStringLiteral("CZ25596641"));
    EXPECT_TRUE(f.platce_DPH);
    EXPECT_TRUE(v.ziskano->pravnicka_osoba);
    EXPECT_FALSE(v.ziskano->doplnit_udaje);
    EXPECT_EQ(v.ziskano->udaj_o_registraci,
              QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném krajským soudem v Brně v odd. C, "
                             "vložce 12345."));
    EXPECT_TRUE(v.uzivatel.zpravy().isEmpty());
    for (const auto& p : r.server.pozadavky())
        EXPECT_EQ(p.agent, "Mozilla/5.0 (Windows NT 6.2; WOW64; rv:26.0) Gecko/20100101 Firefox/26.0");
}

TEST_P(ObaRejstriky, NaturalPersonWithoutDicStreetOrSeparatePartOfTown) {
    Vyhledani v;
    v.spustit(r, xml(), QStringLiteral("12345678"));
    ASSERT_TRUE(v.ziskano.has_value());
    const kal::Tfirma& f = v.ziskano->firma;
    EXPECT_EQ(f.nazev, QStringLiteral("Jan Novák"));
    EXPECT_TRUE(f.ulice.isEmpty());
    EXPECT_TRUE(f.cislo_orientacni.isEmpty());
    EXPECT_TRUE(f.cast_obce.isEmpty());
    EXPECT_EQ(f.obec, QStringLiteral("Lhota"));
    EXPECT_TRUE(f.DIC.isEmpty());
    EXPECT_FALSE(f.platce_DPH);
    EXPECT_FALSE(v.ziskano->pravnicka_osoba);
    EXPECT_EQ(v.ziskano->udaj_o_registraci, QStringLiteral("Podnikatel je zapsán v živnostenském rejstříku."));
    // Without a DIČ the VAT register is not asked.
    for (const auto& p : r.server.pozadavky())
        EXPECT_FALSE(p.cesta.contains(QStringLiteral("ares_es"))) << p.cesta.toStdString();
}

TEST_P(ObaRejstriky, NameSearchWithAmpersandHashAndCzechLettersFindsTheCompany) {
    if (xml())
        r.server.xml(QStringLiteral("darv_std.cgi"), QStringLiteral("Šťastný kůň #1"),
                     ServerARES::soubor(QStringLiteral("darv_std_sro.xml")));
    for (const QString& nazev : {QStringLiteral("Inkoust & Pero"), QStringLiteral("Šťastný kůň #1")}) {
        const auto pred = r.server.pozadavky().size();
        Vyhledani v;
        v.spustit(r, xml(), u' ' + nazev + u' ');
        ASSERT_TRUE(v.ziskano.has_value()) << nazev.toStdString();
        EXPECT_FALSE(v.ziskano->firma.nazev.isEmpty());
        EXPECT_EQ(r.server.pozadavky().at(pred).dotaz, nazev);
    }
}

TEST_P(ObaRejstriky, NameWithoutMatchTellsTheUserAndChangesNothing) {
    Vyhledani v;
    v.spustit(r, xml(), QStringLiteral("Nikdo takový"));
    EXPECT_FALSE(v.ziskano.has_value());
    EXPECT_TRUE(v.selhalo);
    ASSERT_EQ(v.uzivatel.zpravy().size(), 1);
    EXPECT_EQ(v.uzivatel.posledni_text(), QStringLiteral("Firma nebyla dle názvu v ARESu nalezena, zadej její IČ."));
    EXPECT_EQ(v.uzivatel.zpravy().front().nazev_okna, QStringLiteral("ARES"));
    EXPECT_EQ(v.predani, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"), QStringLiteral("konec")}));
}

TEST_P(ObaRejstriky, UnknownIcIsReported) {
    Vyhledani v;
    v.spustit(r, xml(), QStringLiteral("99999999"));
    EXPECT_FALSE(v.ziskano.has_value());
    EXPECT_EQ(v.uzivatel.posledni_text(), QStringLiteral("Dané IČ neexistuje."));
    EXPECT_EQ(v.predani.back(), QStringLiteral("konec"));
}

INSTANTIATE_TEST_SUITE_P(ARES, ObaRejstriky, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xml" : "Json"; });

TEST(ARESJson, ShortIcIsPaddedAndAnIncompleteAddressIsMarkedForTheEditor) {
    Rejstrik r;
    Vyhledani v;
    v.spustit(r, false, QStringLiteral("123"), TARES::Rezim::partner);
    ASSERT_TRUE(v.ziskano.has_value());
    EXPECT_EQ(r.server.pozadavky().front().cesta, kJson + QStringLiteral("00000123"));
    EXPECT_TRUE(v.ziskano->doplnit_udaje);
    EXPECT_TRUE(v.ziskano->firma.cislo_domovni.isEmpty());
    EXPECT_EQ(v.ziskano->firma.ulice, QStringLiteral("Horní náměstí"));
    // The statement belongs to an own company only.
    EXPECT_TRUE(v.ziskano->udaj_o_registraci.isEmpty());
}

TEST(ARESJson, SearchIsAJsonPostAndTakesTheFirstMatch) {
    Rejstrik r;
    Vyhledani v;
    v.spustit(r, false, QStringLiteral("Šťastný kůň #1"));
    ASSERT_TRUE(v.ziskano.has_value());
    const auto p = r.server.pozadavky();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].metoda, QStringLiteral("POST"));
    EXPECT_EQ(p[0].cesta, kJson + QStringLiteral("vyhledat"));
    EXPECT_EQ(p[1].cesta, kJson + QStringLiteral("45274649"));
    EXPECT_EQ(v.ziskano->udaj_o_registraci,
              QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném městským soudem v Praze v odd. B, "
                             "vložce 1234."));
    EXPECT_EQ(v.ziskano->firma.cislo_orientacni, QStringLiteral("230"));
}

TEST(ARESJson, LegalForm110IsANaturalPersonAnd111ACompany) {
    const QByteArray zaklad = ServerARES::soubor(QStringLiteral("subjekt_sro.json"));
    for (const auto& [forma, pravnicka, zacatek] :
         {std::tuple{"110", false, "Podnikatel je zapsán v "}, std::tuple{"111", true, "Společnost je zapsána v "}}) {
        QByteArray json = zaklad;
        json.replace("\"pravniForma\": \"112\"", QByteArray("\"pravniForma\": \"") + forma + '"');
        const auto v = kal::TARES_json::precist_subjekt(QStringLiteral("25596641"), json, true);
        ASSERT_EQ(v.stav, kal::Trejstrik_ARES::Stav::nalezeno) << forma;
        EXPECT_EQ(v.udaje.pravnicka_osoba, pravnicka) << forma;
        EXPECT_TRUE(v.udaje.udaj_o_registraci.startsWith(QString::fromUtf8(zacatek))) << forma;
    }
}

TEST(ARESJson, PayerOnlyWithAWellFormedDicAndAnActiveVatRegistration) {
    const QByteArray zaklad = ServerARES::soubor(QStringLiteral("subjekt_sro.json"));
    struct Pripad {
        QByteArray z, na, DIC;
        bool platce;
    };
    const Pripad pripady[] = {
        {"", "", "CZ25596641", true},
        {"\"stavZdrojeDph\": \"AKTIVNI\"", "\"stavZdrojeDph\": \"ZANIKLY\"", "CZ25596641", false},
        {"\"dic\": \"CZ25596641\"", "\"dic\": \"25596641\"", "", false},
        {"\"dic\": \"CZ25596641\",", "", "", false},
    };
    for (const auto& p : pripady) {
        QByteArray json = zaklad;
        if (!p.z.isEmpty())
            json.replace(p.z, p.na);
        const auto v = kal::TARES_json::precist_subjekt(QStringLiteral("25596641"), json, false);
        ASSERT_EQ(v.stav, kal::Trejstrik_ARES::Stav::nalezeno) << p.na.toStdString();
        EXPECT_EQ(v.udaje.firma.DIC, QString::fromLatin1(p.DIC)) << p.na.toStdString();
        EXPECT_EQ(v.udaje.firma.platce_DPH, p.platce) << p.na.toStdString();
    }
}

TEST(ARESJson, AnswerThatCannotBeReadOrLacksTheLegalFormEndsWithAMessage) {
    const QByteArray bez_formy = ServerARES::soubor(QStringLiteral("subjekt_sro.json"))
                                     .replace("\"pravniForma\": \"112\",", "")
                                     .replace("\"pravniForma\": \"112\"", "\"x\": 1");
    for (const QByteArray& telo : {QByteArray("<html>Údržba</html>"), QByteArray("[1,2]"), bez_formy}) {
        Rejstrik r;
        r.server.subjekt(QStringLiteral("11111111"), telo);
        Vyhledani v;
        v.spustit(r, false, QStringLiteral("11111111"));
        EXPECT_FALSE(v.ziskano.has_value()) << telo.left(30).toStdString();
        EXPECT_EQ(v.uzivatel.posledni_text(), QStringLiteral("Odpověď ARESu se nepodařilo přečíst."));
        EXPECT_EQ(v.predani, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"), QStringLiteral("konec")}));
    }
}

TEST(ARESXml, MalformedDicIsRebuiltFromTheVatRegisterOrCleared) {
    const QByteArray zakladni =
        ServerARES::soubor(QStringLiteral("darv_bas_sro.xml")).replace(">CZ25596641</D:DIC>", ">25596641</D:DIC>");
    struct Pripad {
        const char* DPH;
        const char* DIC;
        bool platce;
    };
    for (const auto& p :
         {Pripad{"ares_es_platce.xml", "CZ25596641", true}, Pripad{"ares_es_neplatce.xml", "", false}}) {
        Rejstrik r;
        r.server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("25596641"), zakladni);
        r.server.xml(QStringLiteral("ares_es.cgi"), QStringLiteral("25596641"),
                     ServerARES::soubor(QString::fromLatin1(p.DPH)));
        Vyhledani v;
        v.spustit(r, true, QStringLiteral("25596641"), TARES::Rezim::partner);
        ASSERT_TRUE(v.ziskano.has_value()) << p.DPH;
        EXPECT_EQ(v.ziskano->firma.DIC, QString::fromLatin1(p.DIC)) << p.DPH;
        EXPECT_EQ(v.ziskano->firma.platce_DPH, p.platce) << p.DPH;
    }
}

TEST(ARESXml, WellFormedDicIsKeptAndTheCourtIsTurned) {
    QByteArray xml = ServerARES::soubor(QStringLiteral("darv_bas_sro.xml"));
    xml.replace("Krajský soud v Brně", "Městský soud v Praze").replace("<D:KPF>112</D:KPF>", "<D:KPF>110</D:KPF>");
    bool ma_DIC = false;
    auto v = kal::TARES_xml::precist_zakladni(QStringLiteral("25596641"), xml, true, ma_DIC);
    ASSERT_EQ(v.stav, kal::Trejstrik_ARES::Stav::nalezeno);
    EXPECT_TRUE(ma_DIC);
    EXPECT_EQ(v.udaje.firma.DIC, QStringLiteral("CZ25596641"));
    EXPECT_FALSE(v.udaje.pravnicka_osoba);
    EXPECT_EQ(v.udaje.udaj_o_registraci,
              QStringLiteral("Podnikatel je zapsán v obchodním rejstříku vedeném městským soudem v Praze v odd. C, "
                             "vložce 12345."));
    // A VAT answer without p_dph leaves a well-formed DIČ as it is, but no payer.
    ASSERT_TRUE(kal::TARES_xml::precist_DPH(ServerARES::soubor(QStringLiteral("ares_es_neplatce.xml")), v.udaje.firma));
    EXPECT_EQ(v.udaje.firma.DIC, QStringLiteral("CZ25596641"));
    EXPECT_FALSE(v.udaje.firma.platce_DPH);
}

TEST(ARESXml, ShortIcIsPaddedInTheQueryAndMissingHouseNumberOpensTheEditor) {
    Rejstrik r;
    QByteArray xml = ServerARES::soubor(QStringLiteral("darv_bas_osvc.xml"));
    xml.replace("<D:CD>15</D:CD>", "");
    r.server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("00000123"), xml);
    Vyhledani v;
    v.spustit(r, true, QStringLiteral("123"), TARES::Rezim::partner);
    ASSERT_TRUE(v.ziskano.has_value());
    EXPECT_EQ(r.server.pozadavky().front().dotaz, QStringLiteral("00000123"));
    EXPECT_TRUE(v.ziskano->doplnit_udaje);
}

TEST(ARESXml, AnswerWithoutLegalFormEndsWithAMessage) {
    Rejstrik r;
    QByteArray xml = ServerARES::soubor(QStringLiteral("darv_bas_osvc.xml"));
    xml.replace("<D:KPF>101</D:KPF>", "");
    r.server.xml(QStringLiteral("darv_bas.cgi"), QStringLiteral("12345678"), xml);
    Vyhledani v;
    v.spustit(r, true, QStringLiteral("12345678"));
    EXPECT_FALSE(v.ziskano.has_value());
    EXPECT_EQ(v.uzivatel.posledni_text(), QStringLiteral("Odpověď ARESu se nepodařilo přečíst."));
    EXPECT_EQ(v.predani.back(), QStringLiteral("konec"));
}

TEST(ARESJson, FailedRequestAsksOnceAndNoEndsWithoutResultOrMessage) {
    kal::test::TestovaciServer vadny([](httplib::Server& s) {
        s.Post(".*", [](const httplib::Request&, httplib::Response& o) { o.status = 503; });
    });
    Tadresy_sluzeb s;
    s.ARES = vadny.adresa();
    ScriptedUzivatel u;
    u.odpovedet(QStringLiteral("Ne"));
    TARES a(TARES::Rezim::partner, QStringLiteral("Inkoust"), s, u);
    bool konec = false;
    a.konec = [&](TARES::Rezim) { konec = true; };
    a.spustit();
    EXPECT_TRUE(konec);
    EXPECT_TRUE(a.selhalo());
    ASSERT_EQ(u.zpravy().size(), 1);
    EXPECT_EQ(u.posledni_text(), QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přeješ si to zkusit znovu?"));
    EXPECT_EQ(u.zpravy().front().typ, kal::Uzivatel::Typ::chyba);
}
