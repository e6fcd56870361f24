/*
 * Exercises the take-over step, in which prevzeti.Prevzit applies a server document of firms,
 * partners, invoices and cash receipts to kontext and writes them to the data folder. It reports
 * the records it took in a Tvysledek_prevzeti and any problems in stav.protokol. The helpers build
 * server records from the fixture's own records through the zaznamy serializers, changing only
 * their identifiers. Other tests cover pictures (Ulozit_obrazek, Smazat_obrazky), settings that
 * are taken only when stav asks for them, and deletions that kontrola.Zpracovat queues in stav and
 * Prevzit then carries out. Reopening with otevrit, or running the command-line check, confirms
 * that what was written reads back.
 */
#include "SlozkaSynchronizace.h"

#include "storage/MazaniDokladu.h"
#include "sync/Dokumenty.h"
#include "sync/Zaznamy.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::SlozkaSynchronizace;

namespace {

// Every section is always present, so a test fills only the sections it needs and passes prazdne
// for the rest.
Tjson dokument(Tjson firmy, Tjson partneri, Tjson faktury, Tjson doklady) {
    return {{"firmy", std::move(firmy)},
            {"partneri", std::move(partneri)},
            {"faktury", std::move(faktury)},
            {"pokladni_doklady", std::move(doklady)}};
}
const Tjson prazdne = Tjson::array();

struct Prevzeti : ::testing::Test, SlozkaSynchronizace {
    // The records of the fixture as the service would send them, under other numbers and identifiers.
    Tjson faktura(const char* cislo) {
        // Serializes the fixture's outgoing invoice 2024001, so a new number yields a new invoice
        // whose content is otherwise known.
        Tjson j = zaznamy::faktura(*kontext.faktura(Tsmer::odchozi, QStringLiteral("2024001")));
        j["cislo"] = cislo;
        return j;
    }
    Tjson doklad(const char* cislo) {
        // The fixture's first cash receipt is an incoming one; after the take-over it is looked up
        // as such.
        Tjson j = zaznamy::pokladni_doklad(*kontext.pokladni_doklady.front());
        j["cislo"] = cislo;
        return j;
    }
    Tjson partner(const char* ID) {
        // A partner record carries its firm's identifier in "ID", so changing it points the
        // partner at another firm; a name that matches no firm is refused, as the "partner without
        // a company" case shows.
        Tjson j = zaznamy::partner(*kontext.partneri.front());
        j["ID"] = ID;
        return j;
    }
    Tjson json_firmy(const char* ID) {
        // A copy of Alfa's firm under a new identifier and the name Gama s.r.o., so that it does
        // not collide with Alfa.
        Tfirma f = *kontext.partneri.front()->firma;
        f.ID = QString::fromUtf8(ID);
        f.nazev = QStringLiteral("Gama s.r.o.");
        return zaznamy::firma(f);
    }
};

} // namespace

TEST_F(Prevzeti, RecordsAreTakenOverAndWrittenInTheHandOverOrder) {
    // The existing partner Alfa comes back with a new e-mail, next to a new partner Gama whose
    // firm is sent in the same document, so firms must be taken before partners.
    Tjson alfa = partner("Alfa s.r.o.");
    alfa["email"] = "nova@alfa.cz";
    Tjson f = faktura("2024002");
    f["automaticky_odeslat"] = "1";
    // The receipt names invoice 2024002 from this same document; its link resolving to the new
    // invoice shows that invoices are taken before receipts.
    Tjson d = doklad("PP2");
    d["faktura"] = "2024002";
    const Tvysledek_prevzeti v = prevzeti.Prevzit(
        dokument(Tjson::array({json_firmy("Gama s.r.o.")}), {alfa, partner("Gama s.r.o.")}, {f}, {d}), stav);
    EXPECT_TRUE(stav.protokol.isEmpty()) << stav.protokol.join(u'\n').toStdString();
    EXPECT_TRUE(v.chyby.isEmpty()) << v.chyby.join(u'\n').toStdString();
    EXPECT_EQ(v.faktury.size(), 1U);
    EXPECT_EQ(v.partneri.size(), 2U);
    const auto nova = kontext.faktura(Tsmer::odchozi, QStringLiteral("2024002"));
    ASSERT_TRUE(nova);
    EXPECT_TRUE(nova->automaticky_odeslat);
    EXPECT_EQ(kontext.pokladni_doklad(Tpokladni_doklad_smer::prijmovy, QStringLiteral("PP2"))->faktura, nova);
    // Company-level records are written under the company folder, while firm files go to the
    // shared partners folder at the data root, as checked below.
    EXPECT_TRUE(QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("customer invoices/faktura_2024002.xml"))));
    EXPECT_TRUE(QFileInfo::exists(
        SlozkaSynchronizace::firma(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_PP2.xml"))));
    EXPECT_TRUE(data.cist(QStringLiteral("my companies/CZ12345678/partners/Alfa s.r.o..xml")).contains("nova@alfa.cz"));
    EXPECT_TRUE(QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("partners/Gama s.r.o..xml"))));
    EXPECT_TRUE(QFileInfo::exists(data.soubor(QStringLiteral("partners/Gama s.r.o..xml"))));

    // What was written opens again as the program opens it.
    otevrit();
    // Two fixture invoices plus 2024002, and the partners Alfa and Gama.
    EXPECT_EQ(kontext.faktury.size(), 3U);
    EXPECT_EQ(kontext.partneri.size(), 2U);
}

TEST_F(Prevzeti, NewCompanyMatchingAKnownFirmTakesItsPlaceInTheOtherCompanies) {
    // A second company, CZ87654321, whose partner file points at the shared firm file "Beta a.s.".
    // The firm is therefore known to kontext without being a partner of this company.
    data.zapsat(QStringLiteral("my companies/CZ87654321/my_company.xml"),
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<company><name>Druhá s.r.o.</name><street/><land_registry_number/><house_number/><postal_code/><city>Brno</city><city_district/><country>Česká republika</country><ID>87654321</ID><tax_ID/><VAT_payer>0</VAT_payer></company>)");
    const QByteArray beta = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<company><name>Beta a.s.</name><street>Nová</street><land_registry_number>3</land_registry_number><house_number/><postal_code>60200</postal_code><city>Brno</city><city_district/><country>Česká republika</country><ID>11111111</ID><tax_ID/><VAT_payer>0</VAT_payer></company>)";
    data.zapsat(QStringLiteral("partners/Beta a.s..xml"), beta);
    data.zapsat(QStringLiteral("my companies/CZ87654321/partners/Beta a.s..xml"),
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<partner><ID>Beta a.s.</ID><email>b@beta.cz</email><documents_appearance/></partner>)");
    otevrit();
    const auto stara = kontext.firma(QStringLiteral("Beta a.s."));
    ASSERT_TRUE(stara);
    ASSERT_FALSE(kontext.partner(QStringLiteral("Beta a.s.")));

    // The server sends a firm with the same identifier, "Beta a.s.", and a new change time, plus a
    // partner for it.
    Tfirma f = *stara;
    f.ID = QStringLiteral("Beta a.s.");
    f.datum = ted();
    Tpartner p;
    p.ID = QStringLiteral("Beta a.s.");
    p.email = QStringLiteral("fakturace@beta.cz");
    p.datum = ted();
    prevzeti.Prevzit(dokument({zaznamy::firma(f)}, {zaznamy::partner(p)}, prazdne, prazdne), stav);
    EXPECT_TRUE(stav.protokol.isEmpty()) << stav.protokol.join(u'\n').toStdString();

    const auto partner = kontext.partner(QStringLiteral("Beta a.s."));
    ASSERT_TRUE(partner);
    // The taken firm gets a fresh identifier instead of its name, while its name stays Beta a.s.
    const QString nove_ID = partner->firma->ID;
    EXPECT_NE(nove_ID, QStringLiteral("Beta a.s."));
    EXPECT_EQ(partner->firma->nazev, QStringLiteral("Beta a.s."));
    // The old firm left the list, and the other company's partner file follows the new identifier.
    EXPECT_EQ(std::count(kontext.firmy.begin(), kontext.firmy.end(), stara), 0);
    EXPECT_FALSE(QFileInfo::exists(data.soubor(QStringLiteral("my companies/CZ87654321/partners/Beta a.s..xml"))));
    EXPECT_TRUE(QFileInfo::exists(
        data.soubor(QStringLiteral("my companies/CZ87654321/partners/") + nove_ID + QStringLiteral(".xml"))));
    EXPECT_TRUE(
        QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("partners/") + nove_ID + QStringLiteral(".xml"))));

    // The whole data folder still reads without a fault.
    QProcess cli;
    // HOME and XDG_DATA_HOME point inside the test data folder, so the child process resolves
    // those locations there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), data.soubor(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.soubor(QStringLiteral("xdg")));
    cli.setProcessEnvironment(env);
    // KAL_CLI names the command-line program, and "check --data" reads the given folder. If the
    // program has not finished within 60 000 ms, waitForFinished returns false and the test stops.
    cli.start(QStringLiteral(KAL_CLI), {QStringLiteral("check"), QStringLiteral("--data"), data.cesta()});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString vystup = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << vystup.toStdString();
    // After the rename, the other company must still count exactly one partner.
    EXPECT_TRUE(vystup.contains(QStringLiteral("CZ87654321: 0 faktur, 0 pokladních dokladů, 1 partnerů")))
        << vystup.toStdString();
}

TEST_F(Prevzeti, MalformedRecordsAreSkippedNamedAndLeaveTheDiskAlone) {
    // s returns a copy of a record with one key replaced.
    const auto s = [](Tjson j, const char* klic, Tjson hodnota) {
        j[klic] = std::move(hodnota);
        return j;
    };
    // An invoice record that lacks its change time.
    const Tjson bez_data = [&] {
        Tjson j = faktura("2024010");
        j.erase("datum");
        return j;
    }();
    const struct {
        const char* pripad;
        Tjson dokument;
    } pripady[] = {
        {"invoice number that is no file name", dokument(prazdne, prazdne, {faktura("..")}, prazdne)},
        {"invoice number with a control character", dokument(prazdne, prazdne, {faktura("a\x01z")}, prazdne)},
        {"amount out of range",
         dokument(prazdne, prazdne, {s(faktura("2024011"), "zaplacena_castka", "1e300")}, prazdne)},
        {"amount beyond money",
         dokument(prazdne, prazdne, {s(faktura("2024012"), "cena", "99999999999999999999")}, prazdne)},
        {"no such date", dokument(prazdne, prazdne, {s(faktura("2024013"), "datum_vystaveni", "2024-02-30")}, prazdne)},
        {"malformed change time", dokument(prazdne, prazdne, {s(faktura("2024014"), "datum", "včera")}, prazdne)},
        {"unknown document type", dokument(prazdne, prazdne, {s(faktura("2024015"), "typ", "dobropis")}, prazdne)},
        {"unknown direction", dokument(prazdne, prazdne, {s(faktura("2024016"), "smer", "sideways")}, prazdne)},
        {"unknown partner", dokument(prazdne, prazdne, {s(faktura("2024017"), "partner", "Nikdo")}, prazdne)},
        {"missing key", dokument(prazdne, prazdne, {bez_data}, prazdne)},
        {"a Boolean instead of a text", dokument(prazdne, prazdne, {s(faktura("2024018"), "popis", true)}, prazdne)},
        {"receipt number that is no file name", dokument(prazdne, prazdne, prazdne, {doklad("..")})},
        {"receipt direction", dokument(prazdne, prazdne, prazdne, {s(doklad("PP3"), "smer", "both")})},
        {"receipt amount beyond money", dokument(prazdne, prazdne, prazdne, {s(doklad("PP4"), "castka", "-1e20")})},
        {"partner identifier with a slash", dokument(prazdne, {partner("a/b")}, prazdne, prazdne)},
        {"partner without a company", dokument(prazdne, {partner("Delta")}, prazdne, prazdne)},
        {"company identifier that is no file name", dokument({json_firmy("..")}, prazdne, prazdne, prazdne)},
        {"company with a malformed time",
         dokument({s(json_firmy("Eta"), "datum", "2024-01-01")}, prazdne, prazdne, prazdne)},
    };
    // For each case, the take-over must write exactly one protocol line, change no file in the
    // snapshot, keep the record counts and report nothing as taken. stav.vymazat() first clears
    // the previous case's protocol, so the count of one holds per case.
    for (const auto& p : pripady) {
        const auto pred = data.snimek();
        const auto faktur = kontext.faktury.size();
        const auto partneru = kontext.partneri.size();
        const auto firem = kontext.firmy.size();
        stav.vymazat();
        const Tvysledek_prevzeti v = prevzeti.Prevzit(p.dokument, stav);
        EXPECT_EQ(stav.protokol.size(), 1) << p.pripad << ": " << stav.protokol.join(u'\n').toStdString();
        EXPECT_TRUE(test::rozdily(pred, data.snimek()).isEmpty())
            << p.pripad << ": " << test::rozdily(pred, data.snimek()).join(u'\n').toStdString();
        EXPECT_EQ(kontext.faktury.size(), faktur) << p.pripad;
        EXPECT_EQ(kontext.partneri.size(), partneru) << p.pripad;
        EXPECT_EQ(kontext.firmy.size(), firem) << p.pripad;
        EXPECT_TRUE(v.faktury.empty() && v.partneri.empty()) << p.pripad;
    }
}

TEST_F(Prevzeti, PicturesAreStoredOnlyUnderAKnownExtension) {
    // Each MIME type either maps to a file extension or is refused. Matching ignores case and
    // parameters, as "IMAGE/GIF; x=y" giving logo.gif shows.
    const struct {
        QByteArray typ;
        QString soubor; // empty: refused
    } pripady[] = {
        {"image/png", QStringLiteral("logo.png")},
        {"image/jpeg", QStringLiteral("logo.jpg")},
        {"IMAGE/GIF; x=y", QStringLiteral("logo.gif")},
        {"image/bmp", QStringLiteral("logo.bmp")},
        {"text/html", {}},
        {"image/svg+xml", {}},
        {"image/../../x", {}},
        {"", {}},
    };
    const TDatum cas = *json::cas_z_textu(QStringLiteral("2024-05-05 12:00:00"));
    for (const auto& p : pripady) {
        const auto pred = data.snimek();
        stav.vymazat();
        // The picture is named after its kind, "logo", plus the extension chosen from the type.
        const QString cesta = prevzeti.Ulozit_obrazek(QStringLiteral("logo"), p.typ, "obsah", cas, stav);
        if (p.soubor.isEmpty()) {
            EXPECT_TRUE(cesta.isEmpty()) << p.typ.constData();
            EXPECT_EQ(stav.protokol.size(), 1);
            EXPECT_TRUE(test::rozdily(pred, data.snimek()).isEmpty()) << p.typ.constData();
            continue;
        }
        EXPECT_EQ(cesta, firma(p.soubor));
        EXPECT_EQ(kontext.logo, cesta);
        EXPECT_EQ(cas_zmeny_souboru(cesta), cas);
        // The previous picture does not stay beside it.
        EXPECT_EQ(najit_obrazek(kontext.slozka_firmy, QStringLiteral("logo")), cesta);
        // When the snapshot holds no "logo." file, there is one difference: the new file.
        // Otherwise there are two, the new file written and the old one removed; for example,
        // logo.jpg replaces logo.png from the previous case.
        EXPECT_EQ(test::rozdily(pred, data.snimek()).size(),
                  pred.obsah.keys().filter(QStringLiteral("logo.")).isEmpty() ? 1 : 2);
    }
}

TEST_F(Prevzeti, PartnerAndCompanyDeletedOnTheServerGoAtTheTakeOver) {
    const auto alfa = kontext.partneri.front();
    // The server record changed a day before Alfa's local change and was deleted a day after it,
    // since ±1 is a whole day in TDatum. The same record serves as both partner and firm because
    // both use the ID Alfa s.r.o.
    const Tjson smazany = {{"ID", "Alfa s.r.o."},
                           {"datum", json::cas(alfa->datum - 1)},
                           {"datum_synchronizace", nullptr},
                           {"smazan", json::cas(alfa->datum + 1)}};
    ASSERT_TRUE(kontrola.Zpracovat({{"partneri", {smazany}}, {"firmy", {smazany}}}, stav));
    EXPECT_EQ(stav.smazat_partnery, QStringList{QStringLiteral("Alfa s.r.o.")});
    EXPECT_EQ(stav.smazat_firmy, QStringList{QStringLiteral("Alfa s.r.o.")});
    // Nothing is sent for them, and they are still here until the take-over.
    EXPECT_TRUE(stav.nahrat_partnery.empty());
    EXPECT_TRUE(stav.nahrat_firmy.empty());
    EXPECT_TRUE(kontext.partner(QStringLiteral("Alfa s.r.o.")));

    // An empty document is enough: Prevzit carries out the deletions queued in stav, removes the
    // records and their files from the company and shared partners folders, and empties both
    // lists.
    prevzeti.Prevzit(dokument(prazdne, prazdne, prazdne, prazdne), stav);
    EXPECT_FALSE(kontext.partner(QStringLiteral("Alfa s.r.o.")));
    EXPECT_FALSE(kontext.firma(QStringLiteral("Alfa s.r.o.")));
    EXPECT_FALSE(QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("partners/Alfa s.r.o..xml"))));
    EXPECT_FALSE(QFileInfo::exists(data.soubor(QStringLiteral("partners/Alfa s.r.o..xml"))));
    EXPECT_TRUE(stav.smazat_partnery.isEmpty() && stav.smazat_firmy.isEmpty());
}

TEST_F(Prevzeti, SettingsAndAccountSettingsAreTakenOverWithTheServersTimes) {
    // Starts from the local settings as serialized, then changes the phone number, the reminders
    // and the change time.
    Tjson n = zaznamy::nastaveni(kontext);
    const TDatum cas = *json::cas_z_textu(QStringLiteral("2025-01-02 03:04:05"));
    n["telefon"] = "777 111 222";
    // The reminder body carries its line break as a backslash followed by n; the take-over turns
    // it into a real newline.
    n["upominky"] = {{{"predmet", "Upomínka"}, {"telo", "Zaplať\\nprosím"}, {"pocet_dni", "10"}}};
    n["datum"] = json::cas(cas);
    Tjson d = dokument(prazdne, prazdne, prazdne, prazdne);
    d["nastaveni"] = n;
    d["nastaveni_uctu"] = zaznamy::nastaveni_uctu(true, cas);
    // Settings that were not asked for are not taken.
    EXPECT_FALSE(prevzeti.Prevzit(d, stav).nastaveni);
    EXPECT_FALSE(prevzeti.Prevzit_nastaveni_uctu(d, stav));

    // Only once stav asks to fetch them are the company and account settings taken.
    stav.nastaveni = Takce_nastaveni::stahnout;
    stav.nastaveni_uctu = Takce_nastaveni::stahnout;
    EXPECT_TRUE(prevzeti.Prevzit(d, stav).nastaveni);
    EXPECT_TRUE(prevzeti.Prevzit_nastaveni_uctu(d, stav));
    EXPECT_EQ(kontext.nastaveni.telefon, QStringLiteral("777 111 222"));
    ASSERT_EQ(kontext.nastaveni.upominky.size(), 1U);
    EXPECT_EQ(kontext.nastaveni.upominky[0]->telo, QStringLiteral("Zaplať\nprosím"));
    // Both settings files take the server's change time as their file time.
    EXPECT_EQ(cas_zmeny_souboru(SlozkaSynchronizace::firma(QStringLiteral("settings.ini"))), cas);
    EXPECT_TRUE(kontext.globalni.tykani);
    EXPECT_EQ(cas_zmeny_souboru(data.soubor(QStringLiteral("account settings.ini"))), cas);
    // Saved whole: the company opens with them.
    otevrit();
    EXPECT_EQ(kontext.nastaveni.telefon, QStringLiteral("777 111 222"));
    // After reopening, the settings' change time equals the server's time, read back from what was
    // saved.
    EXPECT_EQ(kontext.nastaveni.datum, cas);
}

TEST_F(Prevzeti, TheUploadEmptiesTheDeletionLogsAndTheServersRemovalRemovesThePicture) {
    kontrola.Zpracovat(Tjson::object(), stav);
    // Deleting the invoice logs it in customer invoices/deleted.dat.
    ASSERT_TRUE(Smazat_fakturu(kontext, uzivatel, kontext.faktury.front()));
    ASSERT_TRUE(QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("customer invoices/deleted.dat"))));
    // Vyprazdnit_logy returns an empty list here, clears the in-memory log and removes
    // deleted.dat.
    EXPECT_TRUE(dokumenty::Vyprazdnit_logy(kontext).isEmpty());
    EXPECT_TRUE(kontext.smazane_faktury.empty());
    EXPECT_FALSE(QFileInfo::exists(SlozkaSynchronizace::firma(QStringLiteral("customer invoices/deleted.dat"))));

    // A logo dated one day before now is stored first, so there is something to remove.
    ASSERT_FALSE(prevzeti.Ulozit_obrazek(QStringLiteral("logo"), "image/png", "png", ted() - 1, stav).isEmpty());
    // smazat_mistni has Smazat_obrazky remove the local picture. Afterwards kontext.logo is empty,
    // no picture file remains, and a removal marker is left in the company folder.
    stav.logo.akce = Takce_obrazku::smazat_mistni;
    prevzeti.Smazat_obrazky(stav);
    EXPECT_TRUE(kontext.logo.isEmpty());
    EXPECT_TRUE(najit_obrazek(kontext.slozka_firmy, QStringLiteral("logo")).isEmpty());
    EXPECT_FALSE(najit_znacku(kontext.slozka_firmy, QStringLiteral("logo")).isEmpty());
}

TEST_F(Prevzeti, AnInvoiceWhoseTypeChangedTakesTheOldOnesPlace) {
    const Pfaktura stara = kontext.faktura(Tsmer::odchozi, QStringLiteral("2024001"));
    const auto doklad = kontext.pokladni_doklady.front();
    // The receipt is linked to the old invoice, so the link can be seen to move.
    doklad->faktura = stara;
    // Same number and direction, but the server now sends it as a proforma pointing at regular
    // invoice 2024005.
    Tjson f = faktura("2024001");
    f["typ"] = "proforma";
    f["bezna_faktura"] = "2024005";
    prevzeti.Prevzit(dokument(prazdne, prazdne, {f}, prazdne), stav);
    // The changed type yields a new Tproforma object. The old one leaves kontext.faktury, the
    // receipt is relinked to the replacement, and the file under the same name is rewritten with
    // the new type.
    const Pfaktura nova = kontext.faktura(Tsmer::odchozi, QStringLiteral("2024001"));
    ASSERT_TRUE(dynamic_cast<Tproforma*>(nova.get()));
    EXPECT_EQ(*pole_bezna(*nova), QStringLiteral("2024005"));
    EXPECT_EQ(std::count(kontext.faktury.begin(), kontext.faktury.end(), stara), 0);
    EXPECT_EQ(doklad->faktura, nova);
    EXPECT_TRUE(data.cist(QStringLiteral("my companies/CZ12345678/customer invoices/faktura_2024001.xml"))
                    .contains("<type>proforma</type>"));
}
