#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/PokladniDoklad.h"

#include <gtest/gtest.h>

using namespace kal;

namespace {
Money m(std::int64_t jednotky) {
    return Money::fromUnits(jednotky);
}
} // namespace

TEST(Zaznamy, PartnerAssignSharesFirmaAndDropsToken) {
    auto banka = std::make_shared<Tbanka>(Tbanka{QStringLiteral("FIOBCZPP"), QStringLiteral("2010"), {}, {}});
    Tpartner zdroj;
    zdroj.ID = QStringLiteral("Novak");
    zdroj.bankovni_ucet = Tbankovni_ucet{QStringLiteral("123"), QStringLiteral("CZ00"), banka, QStringLiteral("tok")};
    auto obecna = std::make_shared<Tupominka>(Tupominka{QStringLiteral("S"), QStringLiteral("T"), 7, nullptr});
    zdroj.upominky.push_back(
        std::make_shared<Tupominka>(Tupominka{QStringLiteral("a"), QStringLiteral("b"), 7, obecna}));
    zdroj.upominky.push_back(std::make_shared<Tupominka>(Tupominka{QStringLiteral("c"), QStringLiteral("d"), 14, {}}));

    Tpartner kopie;
    kopie.Assign(zdroj);
    kopie.firma->nazev = QStringLiteral("Změněno");
    EXPECT_EQ(zdroj.firma->nazev, QStringLiteral("Změněno"));
    ASSERT_TRUE(kopie.bankovni_ucet);
    EXPECT_EQ(kopie.bankovni_ucet->BAN, QStringLiteral("123"));
    EXPECT_EQ(kopie.bankovni_ucet->banka, banka);
    EXPECT_TRUE(kopie.bankovni_ucet->token.isEmpty());
    ASSERT_EQ(kopie.upominky.size(), 2u);
    EXPECT_NE(kopie.upominky[0], zdroj.upominky[0]);
    EXPECT_EQ(kopie.upominky[0]->pouzit_obecnou, obecna);
    EXPECT_TRUE(kopie.upominky[0]->predmet.isEmpty());
    EXPECT_EQ(kopie.upominky[1]->predmet, QStringLiteral("c"));
}

TEST(Zaznamy, NewPartnerFollowsCompanyDefaults) {
    Tpartner p;
    ASSERT_TRUE(p.firma);
    EXPECT_TRUE(p.odchozi_doklad.pouzit_obecny);
    EXPECT_TRUE(p.doba_splatnosti_obecna);
    EXPECT_TRUE(p.forma_uhrady_obecna);
}

TEST(Zaznamy, FakturaAssignSkipsSubclassFieldsSendFlagAndChangeTime) {
    auto proforma = Vytvorit_fakturu(Ttyp_dokladu::proforma);
    ASSERT_NE(pole_bezna(*proforma), nullptr);
    *pole_bezna(*proforma) = QStringLiteral("2024001");
    proforma->cislo = QStringLiteral("P1");
    proforma->odberatel.nazev = QStringLiteral("Zákazník");
    proforma->automaticky_odeslat = true;
    proforma->datum = 100;
    proforma->Pridat_polozku({QStringLiteral("a"), 1, {}, m(10), m(21), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni});

    Tfaktura cil;
    cil.datum = 5;
    cil.Assign(*proforma);
    EXPECT_EQ(cil.cislo, QStringLiteral("P1"));
    EXPECT_EQ(cil.typ, Ttyp_dokladu::proforma);
    EXPECT_EQ(cil.odberatel.nazev, QStringLiteral("Zákazník"));
    EXPECT_FALSE(cil.automaticky_odeslat);
    EXPECT_EQ(cil.datum, 5);
    EXPECT_EQ(pole_bezna(cil), nullptr);
    ASSERT_EQ(cil.polozky.size(), 1u);
    cil.polozky[0].popis = QStringLiteral("b");
    EXPECT_EQ(proforma->polozky[0].popis, QStringLiteral("a"));
}

TEST(Zaznamy, LineOperations) {
    Tfaktura f;
    f.Pridat_polozku({QStringLiteral("první"), 1, {}, {}, {}, {}, {}}, true);
    ASSERT_EQ(f.polozky.size(), 1u);
    f.Pridat_polozku({QStringLiteral("druhá"), 1, {}, {}, {}, {}, {}}, true);
    EXPECT_EQ(f.polozky.front().popis, QStringLiteral("druhá"));

    Tpokladni_doklad d;
    d.Pridat_DPH(m(21), m(100), m(21));
    d.Pridat_DPH(m(15), m(10), m(1));
    d.Pridat_DPH(m(21), m(200), m(42));
    ASSERT_EQ(d.sazby.size(), 2u);
    EXPECT_EQ(d.sazby[0].procenta, m(21));
    EXPECT_EQ(d.sazby[0].zaklad, m(300));
    EXPECT_EQ(d.sazby[0].DPH, m(63));
}

TEST(Zaznamy, ClassFollowsType) {
    EXPECT_NE(dynamic_cast<Tstorno*>(Vytvorit_fakturu(Ttyp_dokladu::storno).get()), nullptr);
    EXPECT_NE(dynamic_cast<Topravny*>(Vytvorit_fakturu(Ttyp_dokladu::opravny_doklad).get()), nullptr);
    EXPECT_NE(dynamic_cast<Tzalohova*>(Vytvorit_fakturu(Ttyp_dokladu::zalohova).get()), nullptr);
    EXPECT_EQ(typeid(*Vytvorit_fakturu(Ttyp_dokladu::bezna)), typeid(Tfaktura));
}

TEST(Kontext, RemovedPartnerStaysValidForDocumentsThatReferToIt) {
    Tkontext k;
    auto p = std::make_shared<Tpartner>();
    p->ID = QStringLiteral("Novak");
    k.partneri.push_back(p);
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->partner = k.partner(QStringLiteral("Novak"));
    k.faktury.push_back(f);
    p.reset();
    k.partneri.clear();
    ASSERT_TRUE(f->partner);
    EXPECT_EQ(f->partner->ID, QStringLiteral("Novak"));
    EXPECT_EQ(k.partner(QStringLiteral("Novak")), nullptr);
}

TEST(Kontext, LookupsAndSnapshotUpsert) {
    Tkontext k;
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->smer = Tsmer::prichozi;
    f->cislo = QStringLiteral("7");
    k.faktury.push_back(f);
    EXPECT_EQ(k.faktura(Tsmer::prichozi, QStringLiteral("7")), f);
    EXPECT_EQ(k.faktura(Tsmer::odchozi, QStringLiteral("7")), nullptr);

    EXPECT_FALSE(k.zaloha_faktury(Tsmer::prichozi, QStringLiteral("7")));
    k.zalohovat(*f);
    const auto puvodni = otisk_faktury(*f);
    f->popis = QStringLiteral("nový");
    EXPECT_EQ(k.zaloha_faktury(Tsmer::prichozi, QStringLiteral("7")), puvodni);
    EXPECT_FALSE(k.zaloha_faktury(Tsmer::odchozi, QStringLiteral("7")));
    k.zalohovat(*f);
    EXPECT_NE(otisk_faktury(*f), puvodni);
    EXPECT_EQ(k.zaloha_faktury(Tsmer::prichozi, QStringLiteral("7")), otisk_faktury(*f));
}

TEST(Kontext, TextKeysAreEqualOnlyForEqualTexts) {
    QHash<Tklic_textu<QString>, int> tabulka;
    for (int i = 0; i < 5000; ++i)
        tabulka.insert(Tklic_textu(QString::number(i)), i);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(tabulka.value(Tklic_textu(QString::number(i)), -1), i);
    EXPECT_FALSE(tabulka.contains(Tklic_textu(QStringLiteral("5000"))));
    // A hash that agrees is not enough.
    Tklic_textu podvrh(QStringLiteral("x"));
    podvrh.hash = Tklic_textu(QStringLiteral("1")).hash;
    EXPECT_FALSE(tabulka.contains(podvrh));
    const QString cislo = QStringLiteral("2024/17");
    EXPECT_EQ(Tklic_textu(QStringView(cislo)), Tklic_textu(QStringView(u"2024/17")));
}

TEST(Enums, FileWordsRoundTrip) {
    for (int i = 0; i < kPocetTypuDokladu; ++i) {
        const auto t = static_cast<Ttyp_dokladu>(i);
        EXPECT_EQ(typ_ze_slova(slovo_typu(t)), t);
    }
    EXPECT_EQ(slovo_typu(Ttyp_dokladu::zalohova), QStringLiteral("down payment"));
    EXPECT_EQ(forma_uhrady_ze_slova(QStringLiteral("cash")), kFormaUhradyHotovost);
    EXPECT_EQ(forma_uhrady_ze_slova(QStringLiteral("šek")), kFormaUhradyPrevod);
    EXPECT_FALSE(smer_ze_slova(QStringLiteral("Customer")).has_value());
}

TEST(Money, PlainTextIsExact) {
    const struct {
        const char16_t* text;
        std::optional<std::int64_t> raw;
    } pripady[] = {{u"1234,5", 12345000}, {u"-0,0001", -1},           {u"0,01", 100},
                   {u" 12 ", 120000},     {u"1,23456", std::nullopt}, {u"1.5", std::nullopt},
                   {u"", std::nullopt},   {u"-", std::nullopt},       {u"99999999999999999", std::nullopt},
                   {u",5", 5000}};
    for (const auto& p : pripady) {
        const auto m = Money::zTextu(QStringView(p.text));
        ASSERT_EQ(m.has_value(), p.raw.has_value()) << QString::fromUtf16(p.text).toStdString();
        if (m) {
            EXPECT_EQ(m->raw(), *p.raw) << QString::fromUtf16(p.text).toStdString();
        }
    }
    EXPECT_EQ(Money::fromRaw(12345000).naText(), QStringLiteral("1234,50"));
    EXPECT_EQ(Money::fromRaw(12345).naText(), QStringLiteral("1,2345"));
    EXPECT_EQ(Money::fromRaw(-100).naText(), QStringLiteral("-0,01"));
    EXPECT_EQ(Money::fromRaw(50000).naText(0), QStringLiteral("5"));
    EXPECT_EQ(Money::fromRaw(std::numeric_limits<std::int64_t>::min()).naText(0),
              QStringLiteral("-922337203685477,5808"));
}
