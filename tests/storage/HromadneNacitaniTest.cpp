// Opening a company reads its documents on several threads and ties them to the lists afterwards. Enough files
// here for the threads to start; every record must come out as if each file had been read alone.

#include "DokladyFixture.h"

#include "storage/FakturaSoubor.h"
#include "storage/PokladniDokladSoubor.h"
#include "storage/RejstrikDokladu.h"
#include "storage/SouboryDokladu.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace kal;
using kal::test::DokladyFirmy;

namespace {

Pfaktura faktura(Tsmer smer, int cislo, const QString& partner, const QString& mena) {
    Pfaktura f = Vytvorit_fakturu(cislo % 7 == 0 ? Ttyp_dokladu::proforma : Ttyp_dokladu::bezna);
    f->smer = smer;
    f->popis = QStringLiteral("Služby");
    f->cislo = QString::number(cislo);
    f->format_cisla = QStringLiteral("{PPP}");
    f->forma_uhrady = QStringLiteral("cash");
    f->dodavatel.nazev = QStringLiteral("Já");
    f->dodavatel.platce_DPH = true;
    f->odberatel.nazev = partner;
    f->odberatel.platce_DPH = cislo % 2 == 0;
    auto p = std::make_shared<Tpartner>();
    p->ID = partner;
    f->partner = p;
    auto m = std::make_shared<Tmena>();
    m->kod = mena;
    f->mena = m;
    f->datum_vystaveni = zDatumu(QDate(2024, 1, 1).addDays(cislo));
    f->DUZP = f->datum_vystaveni;
    f->datum_splatnosti = f->datum_vystaveni + 14;
    f->zaokrouhleni = Money::fromRaw(100);
    for (int i = 0; i < cislo % 4; ++i)
        f->Pridat_polozku(Tpolozka{QStringLiteral("Položka %1").arg(i), 1.5L + i, QStringLiteral("ks"),
                                   Money::fromUnits(100 + cislo), Money::fromUnits(21), Ttyp_ceny::bez_dane,
                                   Ttyp_polozky::standardni});
    f->datum = zDatumuCasu(QDateTime(QDate(2024, 5, 1), QTime(8, 0, cislo % 60)));
    return f;
}

QStringList serazene(QStringList jmena) {
    std::sort(jmena.begin(), jmena.end(),
              [](const QString& a, const QString& b) { return a.toCaseFolded() < b.toCaseFolded(); });
    return jmena;
}

} // namespace

TEST(HromadneNacitani, ManyDocumentsLoadInListingOrderWithSharedPartnersCurrenciesAndSnapshots) {
    DokladyFirmy d;
    const QString partneri[] = {QStringLiteral("Alfa s.r.o."), QStringLiteral("Beta"), QStringLiteral("Nikdo")};
    const QString meny[] = {QStringLiteral("CZK"), QStringLiteral("EUR"), QStringLiteral("USD")};
    std::map<QString, QByteArray> zapsane; // file name → bytes, for the readable invoices
    QStringList odchozi, prichozi, vadne;
    for (int i = 1; i <= 180; ++i) {
        const Tsmer smer = i % 5 == 0 ? Tsmer::prichozi : Tsmer::odchozi;
        const QString& partner = partneri[i % 3];
        Pfaktura f = faktura(smer, i, partner, meny[i % 3 == 1 ? 2 : i % 2]);
        const QString jmeno = QStringLiteral("faktura_%1.xml").arg(i);
        QByteArray obsah = faktura_na_xml(*f);
        const QString slozka =
            smer == Tsmer::odchozi ? QStringLiteral("customer invoices/") : QStringLiteral("supplier invoices/");
        if (i % 41 == 0) {
            obsah.truncate(obsah.size() / 2);
            vadne << jmeno;
        } else if (partner == partneri[2]) {
            vadne << jmeno;
        } else {
            zapsane[jmeno] = obsah;
        }
        (smer == Tsmer::odchozi ? odchozi : prichozi) << jmeno;
        d.data.zapsat(d.relativni(slozka + jmeno), obsah);
    }
    // Receipts settling some of the invoices; one partner is not in the partner list.
    std::set<int> s_fakturou;
    for (int i = 1; i <= 70; ++i) {
        auto p = std::make_shared<Tpokladni_doklad>();
        p->smer = Tpokladni_doklad_smer::prijmovy;
        p->cislo = QStringLiteral("PP%1").arg(i);
        if (i % 2 == 0) {
            auto f = std::make_shared<Tfaktura>();
            f->cislo = QString::number(i);
            p->faktura = f;
            // Found when invoice i loaded and is outgoing, the direction an income receipt settles.
            if (i % 5 != 0 && i % 41 != 0 && i % 3 != 2)
                s_fakturou.insert(i);
        }
        p->partner = i % 4 == 0 ? nullptr : d.alfa;
        p->castka = Money::fromUnits(i);
        auto m = std::make_shared<Tmena>();
        m->kod = QStringLiteral("USD");
        p->mena = m;
        p->jazyk = QStringLiteral("cs");
        p->datum_vystaveni = zDatumu(QDate(2024, 2, 1));
        d.data.zapsat(d.relativni(QStringLiteral("in cash receipts/prijmovy_pokladni_doklad_PP%1.xml").arg(i)),
                      pokladni_doklad_na_xml(*p));
    }

    Tsoubory_dokladu doklady;
    Tchyby_souboru chyby;
    doklady.Nacist_doklady(d.kontext, chyby);

    // Outgoing first, then incoming, each in the listing's order; the failed files reported in that order.
    QStringList nactene, ocekavane, nahlasene, ocekavane_chyby;
    for (const auto& f : d.kontext.faktury)
        nactene << QStringLiteral("faktura_%1.xml").arg(f->cislo);
    for (const QString& j : serazene(odchozi) + serazene(prichozi)) {
        (vadne.contains(j) ? ocekavane_chyby : ocekavane) << j;
    }
    EXPECT_EQ(nactene, ocekavane);
    for (const auto& ch : chyby)
        nahlasene << ch.soubor.section(u'/', -1);
    EXPECT_EQ(nahlasene, ocekavane_chyby);

    std::set<const Tpartner*> bety;
    std::set<const Tmena*> dolary;
    for (const auto& f : d.kontext.faktury) {
        SCOPED_TRACE(f->cislo.toStdString());
        // The whole record, written again, is the file it came from.
        EXPECT_EQ(faktura_na_xml(*f), zapsane[QStringLiteral("faktura_%1.xml").arg(f->cislo)]);
        // The digest the reading threads began equals the live record's.
        const auto zaloha = d.kontext.zaloha_faktury(f->smer, f->cislo);
        ASSERT_TRUE(zaloha);
        EXPECT_EQ(*zaloha, otisk_faktury(*f));
        EXPECT_FALSE(faktura_zmenena(*f, zaloha));
        if (f->partner->ID == u"Beta")
            bety.insert(f->partner.get());
        if (f->mena->kod == u"USD")
            dolary.insert(f->mena.get());
    }
    // A firm without a partner becomes one partner for all its invoices; an unknown code one currency.
    EXPECT_EQ(bety.size(), 1u);
    EXPECT_EQ(d.kontext.partneri.size(), 2u);
    EXPECT_EQ(dolary.size(), 1u);
    // A known code is the currency of the currency list.
    const auto v_korunach = std::find_if(d.kontext.faktury.begin(), d.kontext.faktury.end(),
                                         [](const Pfaktura& f) { return f->mena->kod == u"CZK"; });
    ASSERT_NE(v_korunach, d.kontext.faktury.end());
    EXPECT_EQ((*v_korunach)->mena, d.kontext.mena(QStringLiteral("CZK")));

    ASSERT_EQ(d.kontext.pokladni_doklady.size(), 70u);
    for (const auto& p : d.kontext.pokladni_doklady) {
        SCOPED_TRACE(p->cislo.toStdString());
        const int i = p->cislo.mid(2).toInt();
        EXPECT_EQ(p->castka, Money::fromUnits(i));
        EXPECT_EQ(p->partner, i % 4 == 0 ? nullptr : d.alfa);
        if (s_fakturou.count(i)) {
            ASSERT_TRUE(p->faktura);
            EXPECT_EQ(p->faktura, d.kontext.faktura(Tsmer::odchozi, QString::number(i)));
        } else {
            EXPECT_FALSE(p->faktura);
        }
    }
}

TEST(HromadneNacitani, AListingMadeAheadServesOnlyTheReadingThatFollowsForItsOwnCompany) {
    DokladyFirmy d;
    const auto zapsat = [&](const QString& slozka_firmy, int cislo) {
        d.data.zapsat(
            slozka_firmy + QStringLiteral("customer invoices/faktura_%1.xml").arg(cislo),
            faktura_na_xml(*faktura(Tsmer::odchozi, cislo, QStringLiteral("Alfa s.r.o."), QStringLiteral("CZK"))));
    };
    const auto cisla = [&] {
        QStringList c;
        for (const auto& f : d.kontext.faktury)
            c << f->cislo;
        return c;
    };
    zapsat(d.relativni({}), 1);
    zapsat(QStringLiteral("my companies/CZ87654321/"), 99);
    Tsoubory_dokladu doklady;
    Tchyby_souboru chyby;

    // Made for another company: this one is listed anew.
    doklady.Pripravit_nacteni(d.kontext.slozka_dat + QStringLiteral("my companies/CZ87654321/"));
    doklady.Nacist_doklady(d.kontext, chyby);
    EXPECT_EQ(cisla(), QStringList{QStringLiteral("1")});

    doklady.Pripravit_nacteni(d.kontext.slozka_firmy);
    doklady.Nacist_doklady(d.kontext, chyby);
    EXPECT_EQ(cisla(), QStringList{QStringLiteral("1")});

    // A later reading never takes the listing made for the one before.
    zapsat(d.relativni({}), 2);
    doklady.Nacist_doklady(d.kontext, chyby);
    EXPECT_EQ(cisla(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // Asked for early and again when opening (the command line lists while it reads the firms), or for another
    // company first: the company's own files, once each.
    for (const QString& nejdriv :
         {d.kontext.slozka_firmy, d.kontext.slozka_dat + QStringLiteral("my companies/CZ87654321/")}) {
        doklady.Pripravit_nacteni(nejdriv);
        doklady.Pripravit_nacteni(d.kontext.slozka_firmy);
        doklady.Nacist_doklady(d.kontext, chyby);
        EXPECT_EQ(cisla(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }
    EXPECT_TRUE(chyby.empty());
}

TEST(HromadneNacitani, InvoicesByNumberPerDirectionTheFirstOfEqualNumbersWins) {
    DokladyFirmy d;
    const auto pridat = [&](Trejstrik_dokladu& r, Tsmer smer, const QString& cislo, const QString& popis) {
        auto f = std::make_shared<Tfaktura>();
        f->smer = smer;
        f->cislo = cislo;
        f->popis = popis;
        r.pridat_fakturu(f);
        return f;
    };
    // Indexed at the first question, then kept up as invoices are added; or indexed before any is added.
    for (const bool predem : {false, true}) {
        SCOPED_TRACE(predem);
        d.kontext.faktury.clear();
        Trejstrik_dokladu r(d.kontext);
        if (predem)
            r.indexovat_faktury();
        const auto prvni = pridat(r, Tsmer::odchozi, QStringLiteral("7"), QStringLiteral("první"));
        pridat(r, Tsmer::odchozi, QStringLiteral("7"), QStringLiteral("druhá"));
        const auto prichozi = pridat(r, Tsmer::prichozi, QStringLiteral("7"), {});
        EXPECT_EQ(r.faktura(Tsmer::odchozi, QStringLiteral("7")), prvni);
        EXPECT_EQ(r.faktura(Tsmer::prichozi, QStringLiteral("7")), prichozi);
        const auto pozdejsi = pridat(r, Tsmer::odchozi, QStringLiteral("8"), {});
        EXPECT_EQ(r.faktura(Tsmer::odchozi, QStringLiteral("8")), pozdejsi);
        EXPECT_EQ(r.faktura(Tsmer::prichozi, QStringLiteral("8")), nullptr);
        EXPECT_EQ(d.kontext.faktury.size(), 4u);
    }
}

TEST(HromadneNacitani, PartnersByIdentifierTheFirstWinsAndAFirmBecomesOnePartner) {
    DokladyFirmy d;
    auto dvojnik = std::make_shared<Tpartner>();
    dvojnik->ID = QStringLiteral("Alfa s.r.o.");
    d.kontext.partneri.push_back(dvojnik);
    Trejstrik_dokladu r(d.kontext);
    EXPECT_EQ(r.partner(QStringLiteral("Alfa s.r.o.")), d.alfa);
    EXPECT_EQ(r.jen_partner(QStringLiteral("Beta")), nullptr);
    const auto beta = r.partner(QStringLiteral("Beta"));
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->firma, d.kontext.firmy.back());
    EXPECT_EQ(r.partner(QStringLiteral("Beta")), beta);
    EXPECT_EQ(r.jen_partner(QStringLiteral("Beta")), beta);
    EXPECT_EQ(d.kontext.partneri.size(), 3u);
    EXPECT_EQ(r.partner(QStringLiteral("Nikdo")), nullptr);
}
