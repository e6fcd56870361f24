/*
 * Checks the zaznamy and json conversions between the program's records and the service's JSON. It
 * covers keys in a fixed order, keys left out when empty or at their default, and how money,
 * quantities, dates and unknown words are read. Records come from firma() and the fixture's
 * faktura(). Each round trip writes a record, reads it back with a precist_ function against the
 * fixture's context and writes it again to compare. The last tests cover how taken-over settings
 * relink partners' reminders and which bad values throw Chyba_zaznamu.
 */
#include "DatovaSlozka.h"

#include "sync/Zaznamy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {

// Lists keys in Tjson's iteration order; the expected lists are not alphabetical, so these checks
// rely on Tjson keeping the order the keys were written in.
std::vector<std::string> klice(const Tjson& o) {
    std::vector<std::string> v;
    for (auto it = o.begin(); it != o.end(); ++it)
        v.push_back(it.key());
    return v;
}

// Appends the eleven company keys with the prefix, then po: "dodavatel_" gives "dodavatel_nazev"
// through "dodavatel_platce_DPH". Unlike the firm record, the block has no "ID" or "datum".
std::vector<std::string> s_blokem(std::vector<std::string> pred, const std::string& predpona,
                                  const std::vector<std::string>& po) {
    for (const char* k : {"nazev", "ulice", "cislo_domovni", "cislo_orientacni", "PSC", "obec", "cast_obce", "zeme",
                          "IC", "DIC", "platce_DPH"})
        pred.push_back(predpona + k);
    pred.insert(pred.end(), po.begin(), po.end());
    return pred;
}

// Dereferences without a check, so it takes only valid literals.
TDatum cas(const char* t) {
    return *json::cas_z_textu(QString::fromLatin1(t));
}

// ID equals nazev; platce sets platce_DPH, which decides which VAT keys an invoice built on this
// supplier carries.
Tfirma firma(bool platce) {
    Tfirma f;
    f.ID = QStringLiteral("ACME s.r.o.");
    f.nazev = QStringLiteral("ACME s.r.o.");
    f.ulice = QStringLiteral("Krátká");
    f.cislo_domovni = QStringLiteral("5");
    f.cislo_orientacni = QStringLiteral("7a");
    f.PSC = QStringLiteral("602 00");
    f.obec = QStringLiteral("Brno");
    f.cast_obce = QStringLiteral("Střed");
    f.zeme = QStringLiteral("Česká republika");
    f.IC = QStringLiteral("22222222");
    f.DIC = QStringLiteral("CZ22222222");
    f.platce_DPH = platce;
    f.datum = cas("2024-03-05 10:11:12");
    return f;
}

struct Zaznamy : ::testing::Test {
    DatovaSlozka d{false};
    // A raw unit is a ten-thousandth, since raw 12345000 prints as "1234.5", so raw 100 is 0.01.
    // That is the rounding an invoice leaves out, so read-back invoices match their originals.
    Zaznamy() {
        for (const auto& m : d.kontext.meny)
            m->zaokrouhleni = Money::fromRaw(100);
    }

    // Both items are the same line, the second marked odpocet, which travels as "deduction". Raw
    // 8230000 is 823 and raw 12345000 is 1234.5.
    Pfaktura faktura(bool platce, Ttyp_dokladu typ = Ttyp_dokladu::bezna) {
        Pfaktura f = Vytvorit_fakturu(typ);
        f->cislo = QStringLiteral("2024/0001");
        f->format_cisla = QStringLiteral("{R}/{PPPP}");
        f->popis = QStringLiteral("Práce");
        f->forma_uhrady = QStringLiteral("bank transfer");
        f->BAN = QStringLiteral("123456789");
        f->BC = QStringLiteral("0800");
        f->VS = QStringLiteral("20240001");
        f->dodavatel = firma(platce);
        f->odberatel = firma(false);
        f->datum_vystaveni = zDatumu(QDate(2024, 3, 1));
        f->DUZP = zDatumu(QDate(2024, 3, 2));
        f->datum_splatnosti = zDatumu(QDate(2024, 3, 15));
        f->odeslana = true;
        f->datum_odeslani = zDatumu(QDate(2024, 3, 3));
        f->zaplacena = QStringLiteral("20240310");
        f->zaplacena_castka = Money::fromRaw(12345000);
        f->zaokrouhleni = Money::fromRaw(100);
        // The CRLF here is expected as LF in the JSON.
        f->poznamka_na_konci = QStringLiteral("Díky\r\nza spolupráci");
        f->mena = d.kontext.mena(QStringLiteral("EUR"));
        f->jazyk = QStringLiteral("en");
        f->datum = cas("2024-03-05 10:11:12");
        Tpolozka p;
        p.popis = QStringLiteral("Řádek 1\nŘádek 2");
        p.pocet = 1.5L;
        p.jednotka = QStringLiteral("h");
        p.cena = Money::fromRaw(8230000);
        p.DPH = Money::fromUnits(21);
        p.typ_ceny = Ttyp_ceny::s_dani;
        f->Pridat_polozku(p);
        p.typ_polozky = Ttyp_polozky::odpocet;
        f->Pridat_polozku(p);
        return f;
    }
};

} // namespace

TEST_F(Zaznamy, FirmRoundTripsWithKeysInOrder) {
    const Tjson j = zaznamy::firma(firma(true));
    EXPECT_EQ(klice(j), (std::vector<std::string>{"ID", "nazev", "ulice", "cislo_domovni", "cislo_orientacni", "PSC",
                                                  "obec", "cast_obce", "zeme", "IC", "DIC", "platce_DPH", "datum"}));
    // The payer flag travels as the text "1", and times as "YYYY-MM-DD HH:MM:SS".
    EXPECT_EQ(j["platce_DPH"], "1");
    EXPECT_EQ(j["datum"], "2024-03-05 10:11:12");
    const Tfirma f = zaznamy::precist_firmu(j);
    // Writing the read-back company gives the same JSON, so no field is lost on the way.
    EXPECT_EQ(zaznamy::firma(f), j);
    EXPECT_EQ(f.datum, firma(true).datum);
    // The own company travels without its country and IČ, and reading it leaves them alone.
    const Tjson moje = zaznamy::firma(firma(false), true);
    EXPECT_FALSE(moje.contains("zeme"));
    EXPECT_FALSE(moje.contains("IC"));
    EXPECT_TRUE(zaznamy::precist_firmu(moje, true).IC.isEmpty());
}

TEST_F(Zaznamy, PartnerRoundTripsWithAccountRemindersAndKeyOrder) {
    auto obecna = std::make_shared<Tupominka>();
    obecna->pocet_dni = 7;
    obecna->predmet = QStringLiteral("Obecná");
    // The general reminder is registered in the settings, so that pouzit_obecnou can be resolved
    // back to this very object on reading.
    d.kontext.nastaveni.upominky.push_back(obecna);
    Tpartner p;
    p.ID = QStringLiteral("ACME s.r.o.");
    p.email = QStringLiteral("a@acme.cz");
    p.bankovni_ucet = Tbankovni_ucet{
        QStringLiteral("19-2000145399"), {}, d.kontext.banka(QStringLiteral("0800"), QStringLiteral("CZ")), {}};
    p.odchozi_doklad = {QStringLiteral("Faktura"), QStringLiteral("Dobrý den,\r\nposílám.\r\n"), false};
    auto vlastni = std::make_shared<Tupominka>();
    vlastni->pocet_dni = 3;
    vlastni->predmet = QStringLiteral("Upomínka");
    vlastni->telo = QStringLiteral("Zaplať\nprosím");
    auto spojena = std::make_shared<Tupominka>();
    spojena->pocet_dni = 7;
    spojena->pouzit_obecnou = obecna;
    p.upominky = {vlastni, spojena};
    p.doba_splatnosti = 30;
    p.doba_splatnosti_obecna = false;
    p.forma_uhrady = kFormaUhradyHotovost;
    p.forma_uhrady_obecna = false;
    p.datum = cas("2024-01-02 03:04:05");

    const Tjson j = zaznamy::partner(p);
    EXPECT_EQ(klice(j), (std::vector<std::string>{"ID", "email", "BAN", "BC", "zeme_banky", "odchozi_doklad_predmet",
                                                  "odchozi_doklad_telo", "odchozi_doklad_pouzit_obecny", "upominky",
                                                  "doba_splatnosti", "doba_splatnosti_obecna", "forma_uhrady",
                                                  "forma_uhrady_obecna", "datum"}));
    EXPECT_EQ(klice(j["upominky"][0]), (std::vector<std::string>{"predmet", "telo", "pocet_dni", "pouzit_obecnou"}));
    // Line ends are written as LF only.
    EXPECT_EQ(j["odchozi_doklad_telo"], "Dobrý den,\nposílám.\n");
    // kFormaUhradyHotovost travels as "cash".
    EXPECT_EQ(j["forma_uhrady"], "cash");
    const auto zpet = zaznamy::precist_partnera(j, d.kontext);
    EXPECT_EQ(zaznamy::partner(*zpet), j);
    ASSERT_TRUE(zpet->bankovni_ucet);
    // The IBAN is derived on reading: CZ, two check digits, the bank code 0800, the prefix padded
    // to 000019 and the number 2000145399.
    EXPECT_EQ(zpet->bankovni_ucet->IBAN, QStringLiteral("CZ6508000000192000145399"));
    // The linked reminder is the same shared object as in the settings, not a copy.
    EXPECT_EQ(zpet->upominky[1]->pouzit_obecnou, obecna);
    EXPECT_EQ(zpet->upominky[0]->telo, QStringLiteral("Zaplať\nprosím"));

    // Without an account no account keys; "BAN" null reads as no account.
    p.bankovni_ucet.reset();
    p.upominky.clear();
    const Tjson bez = zaznamy::partner(p);
    EXPECT_FALSE(bez.contains("BAN") || bez.contains("BC") || bez.contains("zeme_banky") || bez.contains("upominky"));
    Tjson s_null = j;
    s_null["BAN"] = nullptr;
    EXPECT_FALSE(zaznamy::precist_partnera(s_null, d.kontext)->bankovni_ucet);
}

TEST_F(Zaznamy, InvoiceOfAPayerRoundTripsWithKeysInOrder) {
    const Pfaktura f = faktura(true);
    const Tjson j = zaznamy::faktura(*f);
    // The supplier and customer blocks sit between "VS" and "partner". Keys such as
    // cislo_objednavky and poznamka_pred_polozkami are written even though this invoice leaves
    // them empty.
    auto ocekavane = s_blokem(
        {"smer", "typ", "popis", "cislo", "format_cisla", "cislo_objednavky", "forma_uhrady", "BAN", "BC", "VS"},
        "dodavatel_", {});
    ocekavane = s_blokem(ocekavane, "odberatel_",
                         {"partner", "datum_vystaveni", "DUZP", "datum_splatnosti", "datum_odeslani", "zaplacena",
                          "zaplacena_castka", "poznamka_pred_polozkami", "poznamka_na_konci", "mena", "jazyk", "datum",
                          "polozky"});
    EXPECT_EQ(klice(j), ocekavane);
    EXPECT_EQ(klice(j["polozky"][0]), (std::vector<std::string>{"popis", "pocet", "jednotka", "jednotkova_cena",
                                                                "typ_ceny", "sazba_DPH", "typ_polozky"}));
    // Quantities drop trailing zeros, so 1.5 is "1.5".
    EXPECT_EQ(j["polozky"][0]["pocet"], "1.5");
    EXPECT_EQ(j["polozky"][1]["typ_polozky"], "deduction");
    EXPECT_EQ(j["poznamka_na_konci"], "Díky\nza spolupráci");
    EXPECT_EQ(j["smer"], "customer");

    Tjson s_klicem = j;
    // The unknown key is ignored. automaticky_odeslat is read even though faktura does not write
    // it, so the rewritten JSON still equals j.
    s_klicem["automaticky_odeslat"] = "1";
    s_klicem["neznamy_klic"] = "cokoli";
    const auto zpet = zaznamy::precist_fakturu(s_klicem, d.kontext);
    EXPECT_EQ(zaznamy::faktura(*zpet.faktura), j);
    EXPECT_TRUE(zpet.faktura->automaticky_odeslat);
    EXPECT_TRUE(zpet.faktura->odeslana);
    EXPECT_FALSE(zpet.faktura->upomenuta);
    // The currency resolves to the context's own object, and the rounding missing from the JSON
    // reads as 0.01.
    EXPECT_EQ(zpet.faktura->mena, d.kontext.mena(QStringLiteral("EUR")));
    EXPECT_EQ(zpet.faktura->zaokrouhleni, Money::fromRaw(100));
}

// Each subtype writes its own keys right after "smer" and "typ" and before "popis"; a plain
// invoice writes none, so "popis" is its third key.
TEST_F(Zaznamy, SubclassFieldsTravelOnlyWithTheirTypes) {
    const struct {
        Ttyp_dokladu typ;
        std::vector<std::string> klice;
    } pripady[] = {
        {Ttyp_dokladu::proforma, {"bezna_faktura"}},
        {Ttyp_dokladu::zalohova, {"bezna_faktura"}},
        {Ttyp_dokladu::storno, {"stornovana_faktura"}},
        {Ttyp_dokladu::opravny_doklad, {"oprava_faktury", "duvod_opravy"}},
        {Ttyp_dokladu::bezna, {}},
    };
    for (const auto& p : pripady) {
        Pfaktura f = faktura(true, p.typ);
        // pole_bezna returns a field only for types that carry bezna_faktura.
        if (QString* b = pole_bezna(*f))
            *b = QStringLiteral("2024/0002");
        if (auto* s = dynamic_cast<Tstorno*>(f.get()))
            s->storno = QStringLiteral("2024/0003");
        if (auto* o = dynamic_cast<Topravny*>(f.get())) {
            o->oprava = QStringLiteral("2024/0004");
            o->duvod_opravy = QStringLiteral("Chyba");
        }
        const Tjson j = zaznamy::faktura(*f);
        auto k = klice(j);
        // Takes as many keys from index 2 as the row lists; for opravny_doklad that is indexes 2
        // and 3, with "popis" at 4.
        EXPECT_EQ(std::vector<std::string>(k.begin() + 2, k.begin() + 2 + static_cast<long>(p.klice.size())), p.klice);
        EXPECT_EQ(k[2 + p.klice.size()], "popis");
        const auto zpet = zaznamy::precist_fakturu(j, d.kontext);
        EXPECT_EQ(zpet.faktura->typ, p.typ);
        EXPECT_EQ(zaznamy::faktura(*zpet.faktura), j);
    }
}

TEST_F(Zaznamy, NonPayerInvoiceOmitsVatKeysAndReadsItemsWithoutVat) {
    const Pfaktura f = faktura(false);
    Tjson j = zaznamy::faktura(*f);
    // A non-payer's invoice writes neither DUZP nor the item VAT keys.
    EXPECT_FALSE(j.contains("DUZP"));
    EXPECT_FALSE(j["polozky"][0].contains("typ_ceny"));
    EXPECT_FALSE(j["polozky"][0].contains("sazba_DPH"));
    // Even when a service sends them, they are not read for a supplier who is no payer.
    j["polozky"][0]["typ_ceny"] = "with VAT";
    j["polozky"][0]["sazba_DPH"] = "21";
    j["DUZP"] = "2024-03-02";
    const auto zpet = zaznamy::precist_fakturu(j, d.kontext);
    // Every item reads as bez_dane with zero DPH, and DUZP reads as 0.
    for (const Tpolozka& p : zpet.faktura->polozky) {
        EXPECT_EQ(p.typ_ceny, Ttyp_ceny::bez_dane);
        EXPECT_EQ(p.DPH, Money());
    }
    EXPECT_EQ(zpet.faktura->DUZP, 0);
}

TEST_F(Zaznamy, RoundingUnitOfOneHundredthIsLeftOutAndReadBack) {
    const struct {
        Money jednotka;
        bool zapsana;
    } pripady[] = {{Money::fromRaw(100), false}, {Money::fromUnits(1), true}, {Money::fromRaw(5000), true}};
    for (const auto& p : pripady) {
        Pfaktura f = faktura(true);
        f->zaokrouhleni = p.jednotka;
        const Tjson j = zaznamy::faktura(*f);
        EXPECT_EQ(j.contains("zaokrouhleni"), p.zapsana);
        EXPECT_EQ(zaznamy::precist_fakturu(j, d.kontext).faktura->zaokrouhleni, p.jednotka);
    }
    // The key is absent, so value() returns the given default "".
    EXPECT_EQ(zaznamy::faktura(*faktura(true)).value("zaokrouhleni", std::string()), "");
    Pfaktura f = faktura(true);
    f->zaokrouhleni = Money::fromUnits(1);
    EXPECT_EQ(zaznamy::faktura(*f)["zaokrouhleni"], "1");
}

TEST_F(Zaznamy, MoneyTextsFollowTheServiceConvention) {
    // Amounts are written with up to four decimals and trailing zeros dropped: raw 12345000 is
    // "1234.5" and raw 1 is "0.0001".
    EXPECT_EQ(json::castka(Money::fromRaw(12345000)), "1234.5");
    EXPECT_EQ(json::castka(Money::fromUnits(100)), "100");
    EXPECT_EQ(json::castka(Money::fromRaw(1)), "0.0001");
    EXPECT_EQ(json::castka(Money::fromRaw(-12345000)), "-1234.5");
    const struct {
        Tjson hodnota;
        Money castka;
    } pripady[] = {
        {"1234.50", Money::fromRaw(12345000)},
        {"1 234.5", Money::fromRaw(12345000)},
        {"abc", Money()},
        {"", Money()},
        {nullptr, Money()},
        {1234.5, Money::fromRaw(12345000)},
        {"-0.0001", Money::fromRaw(-1)},
        {"1.23456", Money::fromRaw(12346)},
    };
    // Reading skips a space inside the digits and takes plain numbers. Bad text, empty text and
    // null become zero, and values round to four decimals: "1.23456" gives raw 12346.
    for (const auto& p : pripady) {
        Tjson o = {{"x", p.hodnota}};
        EXPECT_EQ(json::castka(o, "x"), p.castka) << o.dump();
    }
}

TEST_F(Zaznamy, DatesAndTimesAreRealOnesInTheServicesForm) {
    // 13:05:09 is added as a fraction of a day, which is not exact, so the read-back time is
    // compared with t cut to whole seconds.
    const TDatum t = zDatumu(QDate(2024, 2, 29)) + (13 * 3600 + 5 * 60 + 9) / 86400.0;
    EXPECT_EQ(json::cas(t), "2024-02-29 13:05:09");
    EXPECT_EQ(json::datum(t), "2024-02-29");
    EXPECT_EQ(json::cas_z_textu(QStringLiteral("2024-02-29 13:05:09")), oriznoutNaSekundy(t));
    // Rejected: impossible dates and times, a one-digit month, a leading space, a "T" separator, a
    // date alone, trailing text and full-width digits.
    for (const char* spatny : {"2023-02-29 00:00:00", "2024-01-01 24:00:00", "2024-01-01 10:60:00",
                               "2024-1-01 10:00:00", " 2024-01-01 10:00:00", "2024-01-01T10:00:00", "2024-01-01",
                               "2024-01-01 10:00:00x", "０２０２-01-01 10:00:00"})
        EXPECT_FALSE(json::cas_z_textu(QString::fromUtf8(spatny))) << spatny;
    EXPECT_EQ(json::datum(Tjson{{"d", "2024-02-29"}}, "d"), zDatumu(QDate(2024, 2, 29)));
    // json::datum takes a real "YYYY-MM-DD" date and throws Chyba_zaznamu for these, a full time
    // included.
    for (const char* spatny : {"2023-02-29", "2024-00-10", "2024-02-29 00:00:00", "20240229"})
        EXPECT_THROW(json::datum(Tjson{{"d", spatny}}, "d"), Chyba_zaznamu) << spatny;
    // null reads as no date instead of throwing.
    EXPECT_FALSE(json::datum_nebo_null(Tjson{{"d", nullptr}}, "d"));
}

TEST_F(Zaznamy, QuantitiesKeepFourDecimals) {
    EXPECT_EQ(json::pocet(2.5L), "2.5");
    const struct {
        Tjson hodnota;
        long double pocet;
    } pripady[] = {{"1.5", 1.5L}, {"1.23456", 1.2346L}, {"2e3", 2000}, {"abc", 0}, {"", 0}, {nullptr, 0}, {3, 3}};
    for (const auto& p : pripady) {
        Tjson o = {{"x", p.hodnota}};
        EXPECT_DOUBLE_EQ(static_cast<double>(json::pocet(o, "x")), static_cast<double>(p.pocet)) << o.dump();
    }
    // Too large values throw: "1e13" does, as does "1e99999", which does not fit at all, while
    // "2e3" is accepted.
    EXPECT_THROW(json::pocet(Tjson{{"x", "1e13"}}, "x"), Chyba_zaznamu);
    EXPECT_THROW(json::pocet(Tjson{{"x", "1e99999"}}, "x"), Chyba_zaznamu);
}

TEST_F(Zaznamy, CashReceiptWithVatLinesTravelsAsRates) {
    // The local d hides the fixture's member, so the context is reached as this->d.
    Tpokladni_doklad d;
    d.smer = Tpokladni_doklad_smer::vydajovy;
    d.cislo = QStringLiteral("VP0001");
    d.moje_firma = firma(true);
    d.partnerova_firma = firma(false);
    d.mena = this->d.kontext.mena(QStringLiteral("CZK"));
    d.jazyk = QStringLiteral("cs");
    d.datum_vystaveni = zDatumu(QDate(2024, 2, 1));
    d.datum = cas("2024-02-01 08:00:00");
    // Each rate line is consistent: 21 % of 100 is 21, and 12 % of 50 is 6.
    d.Pridat_DPH(Money::fromUnits(21), Money::fromUnits(100), Money::fromUnits(21));
    d.Pridat_DPH(Money::fromUnits(12), Money::fromUnits(50), Money::fromUnits(6));
    const Tjson j = zaznamy::pokladni_doklad(d);
    // "faktura" and "ucel_platby" are written even while empty, and with rate lines present
    // "castka" is not.
    auto ocekavane = s_blokem({"smer", "cislo", "format_cisla", "faktura", "ucel_platby"}, "moje_firma_", {});
    ocekavane =
        s_blokem(ocekavane, "partnerova_firma_", {"partner", "mena", "jazyk", "datum_vystaveni", "datum", "sazby"});
    EXPECT_EQ(klice(j), ocekavane);
    // The vydajovy direction travels as "ex".
    EXPECT_EQ(j["smer"], "ex");
    EXPECT_EQ(klice(j["sazby"][0]), (std::vector<std::string>{"sazba", "zaklad", "DPH"}));
    const auto zpet = zaznamy::precist_pokladni_doklad(j, this->d.kontext);
    EXPECT_EQ(zaznamy::pokladni_doklad(*zpet.doklad), j);
    // The settled invoice's number travels even while that invoice is not loaded here.
    d.cislo_faktury = QStringLiteral("2024/0001");
    const Tjson s_fakturou = zaznamy::pokladni_doklad(d);
    EXPECT_EQ(s_fakturou["faktura"], "2024/0001");
    EXPECT_EQ(zaznamy::precist_pokladni_doklad(s_fakturou, this->d.kontext).doklad->cislo_faktury,
              QStringLiteral("2024/0001"));

    // Without rate lines the receipt carries a plain "castka" instead of "sazby".
    d.sazby.clear();
    d.castka = Money::fromUnits(500);
    const Tjson bez = zaznamy::pokladni_doklad(d);
    EXPECT_EQ(bez["castka"], "500");
    EXPECT_FALSE(bez.contains("sazby"));
    EXPECT_EQ(zaznamy::precist_pokladni_doklad(bez, this->d.kontext).doklad->castka, Money::fromUnits(500));
}

TEST_F(Zaznamy, SettingsKeepMultiLineBodiesAndRoundTrip) {
    Tkontext& k = d.kontext;
    k.moje_firma = firma(true);
    k.nastaveni.doba_splatnosti = 21;
    k.nastaveni.odchozi_doklad.predmet = QStringLiteral("Faktura {cislo}");
    k.nastaveni.odchozi_doklad.telo = QStringLiteral("Dobrý den,\r\n\r\nposílám fakturu.\r\nS pozdravem");
    auto u = std::make_shared<Tbankovni_ucet>();
    u->BAN = QStringLiteral("2000145399");
    u->banka = k.banka(QStringLiteral("0800"), QStringLiteral("CZ"));
    u->token = QStringLiteral("tok");
    k.nastaveni.bankovni_ucty = {u};
    k.nastaveni.bankovni_ucet = u;
    auto r = std::make_shared<Tupominka>();
    r->pocet_dni = 5;
    r->telo = QStringLiteral("A\nB");
    k.nastaveni.upominky = {r};
    // The rounding list follows the order of k.meny, so its first entry belongs to k.meny[0],
    // which the check after the round trip relies on.
    for (const auto& m : k.meny)
        k.nastaveni.zaokrouhleni.push_back({m->kod, Money::fromRaw(100)});
    k.nastaveni.zaokrouhleni[0].zaokrouhleni = Money::fromUnits(1);
    k.nastaveni.datum = cas("2024-04-04 04:04:04");

    const Tjson j = zaznamy::nastaveni(k);
    EXPECT_EQ(klice(j).front(), "BAN");
    EXPECT_EQ(klice(j).back(), "datum");
    EXPECT_EQ(j["odchozi_doklad_telo"], "Dobrý den,\n\nposílám fakturu.\nS pozdravem");
    EXPECT_EQ(j["zaokrouhleni"][0]["zaokrouhleni"], "1");
    // The upload text carries the line ends as backslash and n only.
    const QByteArray text = json::text_nahrani(Tjson{{"nastaveni", j}});
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains("Dobrý den,\\n\\nposílám"));

    // The upload text is parsed back, read against k and taken over, after which writing the
    // settings again gives the same JSON.
    const auto v = zaznamy::precist_nastaveni((*json::precist_dokument(text))["nastaveni"], k);
    zaznamy::prevzit_nastaveni(k, v);
    EXPECT_EQ(zaznamy::nastaveni(k), j);
    EXPECT_EQ(k.nastaveni.odchozi_doklad.telo.split(u'\n'),
              QStringList({QStringLiteral("Dobrý den,"), QString(), QStringLiteral("posílám fakturu."),
                           QStringLiteral("S pozdravem")}));
    EXPECT_EQ(k.meny[0]->zaokrouhleni, Money::fromUnits(1));
    EXPECT_EQ(k.nastaveni.datum, cas("2024-04-04 04:04:04"));

    // nastaveni_uctu holds only tykani and datum.
    const Tjson ucet = zaznamy::nastaveni_uctu(true, cas("2024-01-01 00:00:01"));
    EXPECT_EQ(klice(ucet), (std::vector<std::string>{"tykani", "datum"}));
    EXPECT_TRUE(zaznamy::precist_nastaveni_uctu(ucet).tykani);
}

TEST_F(Zaznamy, PartnerRemindersFollowTheTakenOverCompanyRemindersOrKeepTheirTexts) {
    Tkontext& k = d.kontext;
    const auto upominka = [](int dni, const char* predmet, const char* telo) {
        auto u = std::make_shared<Tupominka>();
        u->pocet_dni = dni;
        u->predmet = QString::fromUtf8(predmet);
        u->telo = QString::fromUtf8(telo);
        return u;
    };
    k.nastaveni.upominky = {upominka(5, "Pět", "Zaplať"), upominka(9, "Devět", "Zaplať už")};
    auto p = std::make_shared<Tpartner>();
    p->ID = QStringLiteral("ACME s.r.o.");
    // Each partner reminder first follows a general reminder with the same number of days.
    for (const auto& obecna : k.nastaveni.upominky) {
        auto u = std::make_shared<Tupominka>();
        u->pocet_dni = obecna->pocet_dni;
        u->pouzit_obecnou = obecna;
        p->upominky.push_back(u);
    }
    auto vlastni = upominka(12, "Vlastní", "Text");
    p->upominky.push_back(vlastni);
    k.partneri.push_back(p);

    // The other computer changed the five-day reminder and removed the nine-day one.
    Tjson j = zaznamy::nastaveni(k);
    // The list is replaced by a single five-day reminder with new texts.
    j["upominky"] = {{{"predmet", "Pět nově"}, {"telo", "Zaplať, prosím"}, {"pocet_dni", "5"}}};
    zaznamy::prevzit_nastaveni(k, zaznamy::precist_nastaveni(j, k));
    ASSERT_EQ(k.nastaveni.upominky.size(), 1U);
    // After the take-over, the linked five-day reminder points at the new general object. The
    // nine-day one, whose general reminder is gone, is unlinked and keeps that reminder's subject
    // and text as its own. The partner's own reminder is untouched.
    EXPECT_EQ(p->upominky[0]->pouzit_obecnou, k.nastaveni.upominky[0]);
    EXPECT_FALSE(p->upominky[1]->pouzit_obecnou);
    EXPECT_EQ(p->upominky[1]->predmet, QStringLiteral("Devět"));
    EXPECT_EQ(p->upominky[1]->telo, QStringLiteral("Zaplať už"));
    EXPECT_EQ(p->upominky[2], vlastni);
    EXPECT_FALSE(vlastni->pouzit_obecnou);
    EXPECT_EQ(vlastni->predmet, QStringLiteral("Vlastní"));
}

// A bad typ, smer, cislo, date or amount, or a popis that is not text, throws Chyba_zaznamu. An
// unknown forma_uhrady and a null datum_odeslani do not.
TEST_F(Zaznamy, UnknownWordsSkipOrDefaultAsDecided) {
    const Tjson j = zaznamy::faktura(*faktura(true));
    const struct {
        const char* klic;
        Tjson hodnota;
        bool chyba;
    } pripady[] = {
        {"typ", "neznamy", true},
        {"smer", "sideways", true},
        {"forma_uhrady", "barter", false},
        {"cislo", "..", true},
        {"cislo", "", true},
        {"datum", "2024-13-01 00:00:00", true},
        {"datum_vystaveni", "1.3.2024", true},
        {"zaplacena_castka", "1e300", true},
        {"popis", true, true},
        {"datum_odeslani", nullptr, false},
    };
    for (const auto& p : pripady) {
        Tjson zmenena = j;
        zmenena[p.klic] = p.hodnota;
        if (p.chyba) {
            EXPECT_THROW(zaznamy::precist_fakturu(zmenena, d.kontext), Chyba_zaznamu) << p.klic;
        } else {
            EXPECT_NO_THROW(zaznamy::precist_fakturu(zmenena, d.kontext)) << p.klic;
        }
    }
    Tjson zmenena = j;
    zmenena["forma_uhrady"] = "barter";
    zmenena["polozky"][0]["typ_ceny"] = "weird";
    // An unknown forma_uhrady reads as "bank transfer", and an unknown typ_ceny as bez_dane.
    const auto f = zaznamy::precist_fakturu(zmenena, d.kontext).faktura;
    EXPECT_EQ(f->forma_uhrady, QStringLiteral("bank transfer"));
    EXPECT_EQ(f->polozky[0].typ_ceny, Ttyp_ceny::bez_dane);
    Tjson bez = j;
    // Without "datum" the invoice cannot be read.
    bez.erase("datum");
    EXPECT_THROW(zaznamy::precist_fakturu(bez, d.kontext), Chyba_zaznamu);
}
