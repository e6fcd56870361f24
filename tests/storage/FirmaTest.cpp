/*
 * Tests opening a company through the DatovaSlozka fixture. The fixture bundles the data folder
 * (data), the storage object (slozka), the context that loading fills (kontext), a message
 * recorder (uzivatel), and partner and document storage. Each test builds a fresh fixture and
 * calls Nacist_moji_firmu with a company ID. It then checks the context, the returned file errors,
 * the recorded messages and the files on disk. Partner tests also write partners back with
 * Zapsat_partnera or Zapsat_partnery. They read them again with Nacist_partnera_ze_souboru and
 * Nacist_firmu_ze_souboru and compare fields, file bytes and modification times.
 */
#include "DatovaSlozka.h"

#include "storage/FirmaXml.h"
#include "storage/PartnerXml.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {
// ID of the company whose folder "my companies/CZ12345678" the fixture data holds; every company
// path below is built on it.
const QString kFirma = QStringLiteral("CZ12345678");
}

// The partner folder holds two readable partners, one malformed XML file and one partner whose
// firm is unknown; only the two readable ones may reach kontext.partneri.
TEST(OtevreniFirmy, BrokenPartnerFilesAreReportedAndSkippedWhileTheCompanyOpens) {
    DatovaSlozka d;
    // The malformed file's bytes are captured before loading, so the test can prove afterwards
    // that opening the company neither rewrote nor removed it.
    const QByteArray rozbity = d.data.cist(QStringLiteral("my companies/CZ12345678/partners/Rozbitý.xml"));
    const Tchyby_souboru chyby = d.slozka.Nacist_moji_firmu(kFirma);

    ASSERT_EQ(d.kontext.partneri.size(), 2u);
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Jan Novák")));
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("ACME s.r.o.")));
    // The malformed file: named with the parser's own message, left as it was.
    ASSERT_EQ(chyby.size(), 1u);
    EXPECT_TRUE(chyby[0].soubor.endsWith(QStringLiteral("partners/Rozbitý.xml")));
    // The parser's message must mention a line ("řádek"); on failure the whole message is printed
    // to help diagnosis.
    EXPECT_TRUE(chyby[0].zprava.contains(QStringLiteral("řádek"))) << chyby[0].zprava.toStdString();
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/partners/Rozbitý.xml")), rozbity);
    // The partner whose firm is unknown: the message of the partner loading.
    const auto& zpravy = d.uzivatel.zpravy();
    // Exactly two messages are expected: first the one for the partner with an unknown firm, then
    // one naming the malformed file.
    ASSERT_EQ(zpravy.size(), 2);
    EXPECT_EQ(zpravy[0].nazev_okna, QStringLiteral("Načítání partnerů"));
    EXPECT_TRUE(zpravy[0].text.startsWith(QStringLiteral("Nepodařilo se načíst partnera Neznámá firma.\rKontaktuj, "
                                                         "prosím, tvůrce na adrese: ")));
    EXPECT_EQ(zpravy[0].typ, Uzivatel::Typ::chyba);
    EXPECT_TRUE(zpravy[1].text.contains(QStringLiteral("Rozbitý.xml")));
    // Documents come after the partners, then the deletion logs.
    EXPECT_EQ(d.doklady.cteni, 1);
    ASSERT_EQ(d.kontext.smazane_faktury.size(), 2u);
    EXPECT_EQ(d.kontext.smazane_faktury[0].cislo, QStringLiteral("2024001"));
    // Both sides go through naDatumCas, so the deletion time from the log must match to the
    // second.
    EXPECT_EQ(naDatumCas(d.kontext.smazane_faktury[0].datum_smazani), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
}

// Checks that each detail stored in a partner file reaches the loaded Tpartner, and that a partner
// without its own values keeps the general flags set.
TEST(OtevreniFirmy, PartnerFileGivesEveryDetail) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    const auto p = d.kontext.partner(QStringLiteral("Jan Novák"));
    ASSERT_TRUE(p);
    // Pointer comparison: the partner's firm must be the very object held in the context's firm
    // list.
    EXPECT_EQ(p->firma, d.kontext.firma(QStringLiteral("Jan Novák"))); // shared with the firm list
    EXPECT_EQ(p->email, QStringLiteral("jan@novak.cz"));
    ASSERT_TRUE(p->bankovni_ucet);
    EXPECT_EQ(p->bankovni_ucet->IBAN, QStringLiteral("CZ6508000000192000145399"));
    EXPECT_FALSE(p->odchozi_doklad.pouzit_obecny);
    EXPECT_EQ(p->odchozi_doklad.telo, QStringLiteral("Dobrý den,\nposílám fakturu."));
    ASSERT_EQ(p->upominky.size(), 2u);
    EXPECT_EQ(p->upominky[0]->pouzit_obecnou, d.kontext.nastaveni.upominky[0]); // linked by its 7 days
    EXPECT_EQ(p->upominky[1]->predmet, QStringLiteral("Pozor"));
    EXPECT_FALSE(p->doba_splatnosti_obecna);
    EXPECT_EQ(p->doba_splatnosti, 30);
    EXPECT_FALSE(p->forma_uhrady_obecna);
    EXPECT_EQ(p->forma_uhrady, kFormaUhradyHotovost);
    // The loaded partner date must equal the modification time of the partner file.
    EXPECT_EQ(naDatumCas(p->datum), naDatumCas(*cas_zmeny_souboru(d.firma(QStringLiteral("partners/Jan Novák.xml")))));

    const auto acme = d.kontext.partner(QStringLiteral("ACME s.r.o."));
    ASSERT_TRUE(acme);
    EXPECT_TRUE(acme->odchozi_doklad.pouzit_obecny);
    EXPECT_TRUE(acme->doba_splatnosti_obecna);
    EXPECT_TRUE(acme->forma_uhrady_obecna);
    EXPECT_FALSE(acme->bankovni_ucet);
    // The second partner's firm is loaded as a VAT payer.
    EXPECT_TRUE(acme->firma->platce_DPH);
}

// Round trip: a changed partner is written, then read back both as a partner and as a firm from
// the same file.
TEST(OtevreniFirmy, WrittenPartnerAndFirmReadBackEqual) {
    DatovaSlozka d;
    d.slozka.Nacist_moji_firmu(kFirma);
    const auto p = d.kontext.partner(QStringLiteral("Jan Novák"));
    // A fixed date is put on both the partner and its firm, so the date read back can be compared
    // exactly.
    p->datum = zDatumuCasu(QDateTime(QDate(2023, 7, 8), QTime(9, 10, 11)));
    p->firma->datum = p->datum;
    p->firma->platce_DPH = true;
    ASSERT_TRUE(d.partneri.Zapsat_partnera(*p).ok());
    const QString soubor = d.firma(QStringLiteral("partners/Jan Novák.xml"));
    const auto zpet =
        Nacist_partnera_ze_souboru(soubor, d.kontext, [&](const QString& ID) { return d.kontext.firma(ID); });
    ASSERT_TRUE(zpet);
    // The result is nested: the outer value means the file was read, the inner pointer holds the
    // partner; both must be set.
    ASSERT_TRUE(*zpet);
    const Tpartner& q = **zpet;
    EXPECT_EQ(q.ID, p->ID);
    EXPECT_EQ(q.bankovni_ucet->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(q.upominky[0]->pouzit_obecnou, p->upominky[0]->pouzit_obecnou);
    EXPECT_EQ(q.upominky[1]->telo, QStringLiteral("Zaplať"));
    EXPECT_EQ(q.doba_splatnosti, 30);
    EXPECT_EQ(naDatumCas(q.datum), naDatumCas(p->datum));
    const QString xml =
        QString::fromUtf8(d.data.cist(QStringLiteral("my companies/CZ12345678/partners/Jan Novák.xml")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")));
    // The writer keeps element order: maturity_period must come before form_of_payment in the
    // saved XML.
    EXPECT_LT(xml.indexOf(QStringLiteral("<maturity_period>")), xml.indexOf(QStringLiteral("<form_of_payment>")));

    // The partner file also parses as a firm, so the firm's address, VAT flag and date are stored
    // inside it.
    const auto firma = Nacist_firmu_ze_souboru(d.cesta(QStringLiteral("partners/Jan Novák.xml")));
    ASSERT_TRUE(firma);
    EXPECT_EQ(firma->ID, QStringLiteral("Jan Novák"));
    EXPECT_TRUE(firma->platce_DPH);
    EXPECT_EQ(firma->PSC, QStringLiteral("110 00"));
    EXPECT_EQ(naDatumCas(firma->datum), naDatumCas(p->datum));
}

// Cases for VAT_payer: any number parses, with nonzero meaning true (so "-5" gives true); TRUE and
// False match in any case; an empty value or "ano" makes the firm fail to load.
TEST(OtevreniFirmy, VatPayerFlagAcceptsNumbersAndWords) {
    const struct {
        const char* text;
        bool ok;
        bool hodnota;
    } pripady[] = {{"0", true, false},     {"1", true, true},  {"-5", true, true},   {"TRUE", true, true},
                   {"False", true, false}, {"", false, false}, {"ano", false, false}};
    for (const auto& p : pripady) {
        Tstrom_xml doc;
        // ASSERT_FALSE here requires that nacist_text reports no error, so every case gets past
        // XML parsing and only the firm reader judges the value.
        ASSERT_FALSE(doc.nacist_text("<company><VAT_payer>" + QByteArray(p.text) + "</VAT_payer></company>",
                                     QStringLiteral("f.xml")));
        const auto f = nacist_firmu(doc.koren(), QStringLiteral("f.xml"));
        EXPECT_EQ(f.ok(), p.ok) << p.text;
        if (f.ok()) {
            EXPECT_EQ(f->platce_DPH, p.hodnota) << p.text;
        }
    }
}

// Logo and signature files are found whatever the letter case of their names.
TEST(OtevreniFirmy, LogoAndSignatureMatchInAnyLetterCase) {
    DatovaSlozka d;
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/LOGO.PNG"), "png");
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/Signature.jpg"), "jpg");
    d.slozka.Nacist_moji_firmu(kFirma);
    EXPECT_EQ(d.kontext.logo, d.firma(QStringLiteral("LOGO.PNG")));
    EXPECT_EQ(d.kontext.podpis, d.firma(QStringLiteral("Signature.jpg")));

    // Once a logo.del marker lies beside LOGO.PNG, the next load leaves the logo empty.
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/logo.del"), "");
    d.slozka.Nacist_moji_firmu(kFirma);
    EXPECT_TRUE(d.kontext.logo.isEmpty()); // the marker is listed first
}

// Removing the logo renames its file to logo.del, keeping its content "png", and clears the path
// in both the context and the settings. Removing the signature while a marker already exists is
// refused.
TEST(OtevreniFirmy, RemovingAPictureLeavesAMarkerButNeverReplacesOne) {
    DatovaSlozka d;
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/logo.png"), "png");
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/signature.png"), "sig");
    d.slozka.Nacist_moji_firmu(kFirma);
    d.kontext.nastaveni.logo_cesta = QStringLiteral("/home/u/logo.png");
    // Time taken before the removal; the marker's modification time must be no earlier than this.
    const TDatum pred = ted();
    ASSERT_TRUE(d.slozka.Odebrat_logo());
    EXPECT_FALSE(d.existuje(QStringLiteral("my companies/CZ12345678/logo.png")));
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/logo.del")), QByteArray("png"));
    EXPECT_GE(*cas_zmeny_souboru(d.firma(QStringLiteral("logo.del"))), pred);
    EXPECT_TRUE(d.kontext.logo.isEmpty());
    EXPECT_TRUE(d.kontext.nastaveni.logo_cesta.isEmpty());

    // A signature marker already exists under another case, so removal must fail and leave both
    // files and the context path untouched.
    d.data.zapsat(QStringLiteral("my companies/CZ12345678/Signature.DEL"), "old marker");
    // Old messages are cleared, so the count below covers only the message from the refused
    // removal.
    d.uzivatel.vymazat();
    EXPECT_FALSE(d.slozka.Odebrat_podpis());
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/signature.png")), QByteArray("sig"));
    EXPECT_EQ(d.data.cist(QStringLiteral("my companies/CZ12345678/Signature.DEL")), QByteArray("old marker"));
    EXPECT_FALSE(d.kontext.podpis.isEmpty());
    EXPECT_EQ(d.uzivatel.zpravy().size(), 1);
}

// IDs that could leave the companies folder (a parent reference or an embedded slash) or are empty
// must each give one error and leave no company folder in the context.
TEST(OtevreniFirmy, UnsafeCompanyIdentifierIsRefused) {
    DatovaSlozka d;
    for (const QString& ID : {QStringLiteral(".."), QStringLiteral("CZ/../x"), QString()}) {
        const auto chyby = d.slozka.Nacist_moji_firmu(ID);
        EXPECT_EQ(chyby.size(), 1u);
        EXPECT_TRUE(d.kontext.slozka_firmy.isEmpty());
    }
    // Nothing may be created at the place "CZ/../x" would reach.
    EXPECT_FALSE(QFileInfo::exists(d.cesta(QStringLiteral("x"))));
}

// Two identical fixtures: one writes its partners one at a time, the other in a single
// Zapsat_partnery call with an extra partner that has no firm. The resulting files must be the
// same.
TEST(OtevreniFirmy, PartnersWrittenAtOnceMatchThoseWrittenOneByOne) {
    DatovaSlozka jednotlive, naraz;
    jednotlive.slozka.Nacist_moji_firmu(kFirma);
    naraz.slozka.Nacist_moji_firmu(kFirma);
    ASSERT_GE(naraz.kontext.partneri.size(), 2U);
    const auto zmenit = [](Tkontext& k) {
        int i = 0;
        for (const auto& p : k.partneri) {
            // Each partner gets a time one second after the previous (04:05:07, 04:05:08, …), plus
            // its own street and maturity, so every file differs from the loaded one.
            p->datum = zDatumuCasu(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)).addSecs(++i));
            p->firma->datum = p->datum;
            p->firma->ulice = QStringLiteral("Nová %1").arg(i);
            p->doba_splatnosti = 10 + i;
            p->doba_splatnosti_obecna = false;
        }
    };
    zmenit(jednotlive.kontext);
    zmenit(naraz.kontext);
    for (const auto& p : jednotlive.kontext.partneri)
        ASSERT_TRUE(jednotlive.partneri.Zapsat_partnera(*p).ok());
    auto partneri = naraz.kontext.partneri;
    partneri.push_back(std::make_shared<Tpartner>()); // no firm: fails alone
    partneri.back()->ID = QStringLiteral("Bez firmy");
    const auto vysledky = naraz.partneri.Zapsat_partnery(partneri);
    // One result comes back per partner, in input order; the failing last partner does not stop
    // the others being written.
    ASSERT_EQ(vysledky.size(), partneri.size());
    EXPECT_FALSE(vysledky.back().ok());
    for (std::size_t i = 0; i + 1 < partneri.size(); ++i) {
        const Tpartner& p = *partneri[i];
        SCOPED_TRACE(p.ID.toStdString());
        ASSERT_TRUE(vysledky[i].ok()) << vysledky[i].chyba.toStdString();
        // After a successful batch write the partner no longer counts as changed.
        EXPECT_FALSE(naraz.partneri.partner_zmenen(p));
        for (const QString& soubor :
             {QStringLiteral("my companies/CZ12345678/partners/"), QStringLiteral("partners/")}) {
            const QString jmeno = soubor + p.firma->ID + QStringLiteral(".xml");
            EXPECT_EQ(naraz.data.cist(jmeno), jednotlive.data.cist(jmeno));
            EXPECT_EQ(naDatumCas(*cas_zmeny_souboru(naraz.data.soubor(jmeno))), naDatumCas(p.datum));
        }
    }
}
