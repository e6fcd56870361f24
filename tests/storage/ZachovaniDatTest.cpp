// Scenarios on a scratch data folder in which firms, partners or settings used to be lost or overwritten.
#include "DatovaSlozka.h"

#include "storage/Logy.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kal;
using kal::test::DatovaSlozka;

namespace {

QByteArray firma_xml(const QString& nazev, const QString& obec) {
    return (QStringLiteral("<company><name>%1</name><street>Dlouhá</street><land_registry_number>1"
                           "</land_registry_number><postal_code>11000</postal_code><city>%2</city>"
                           "<country>Česká republika</country><ID/><VAT_payer>0</VAT_payer></company>")
                .arg(nazev, obec))
        .toUtf8();
}

QByteArray partner_xml(const QString& ID, const QString& email) {
    return (QStringLiteral("<partner><ID>%1</ID><email>%2</email><documents_appearance/></partner>").arg(ID, email))
        .toUtf8();
}

void moje_firma(DatovaSlozka& d, const QString& IC) {
    d.data.zapsat(QStringLiteral("my companies/CZ%1/my_company.xml").arg(IC),
                  QStringLiteral("<company><name>Firma %1</name><country>Česká republika</country><ID>%1</ID>"
                                 "<VAT_payer>0</VAT_payer></company>")
                      .arg(IC)
                      .toUtf8());
    d.pridat_moji_firmu(QStringLiteral("CZ"), IC);
}

// The program's start as far as storage goes: the firm list, then the default company.
void spustit(DatovaSlozka& d, const QString& firma = QStringLiteral("CZ12345678")) {
    Tchyby_souboru chyby;
    d.partneri.Nacist_firmy(chyby);
    EXPECT_TRUE(chyby.empty());
    d.slozka.Nacist_moji_firmu(firma);
}

QString text_rozdilu(const QStringList& r) {
    return r.join(u'\n');
}

} // namespace

TEST(ZachovaniDat, RestartWithTwoFirmsOfOneNameLeavesLogsAndTimesAlone) {
    DatovaSlozka d(false);
    for (const QString& IC : {QStringLiteral("12345678"), QStringLiteral("87654321")}) {
        moje_firma(d, IC);
        for (const QString& obec : {QStringLiteral("Praha"), QStringLiteral("Brno")}) {
            const QString ID = QStringLiteral("Jan Novák, ") + obec;
            d.data.zapsat(QStringLiteral("my companies/CZ%1/partners/%2.xml").arg(IC, ID),
                          partner_xml(ID, QStringLiteral("jan@") + obec + QStringLiteral(".cz")));
        }
    }
    for (const QString& obec : {QStringLiteral("Praha"), QStringLiteral("Brno")})
        d.data.zapsat(QStringLiteral("partners/Jan Novák, %1.xml").arg(obec),
                      firma_xml(QStringLiteral("Jan Novák"), obec));
    d.data.zestarit();
    const auto pred = d.data.snimek();

    spustit(d);
    EXPECT_TRUE(d.uzivatel.zpravy().empty()) << d.uzivatel.posledni_text().toStdString();
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Jan Novák, Praha")));
    EXPECT_TRUE(d.kontext.partner(QStringLiteral("Jan Novák, Brno")));
    EXPECT_TRUE(d.kontext.smazani_partneri.empty());
    EXPECT_TRUE(d.kontext.smazane_firmy.empty());
    const QStringList zmeny = kal::test::rozdily(pred, d.data.snimek());
    EXPECT_TRUE(zmeny.isEmpty()) << text_rozdilu(zmeny).toStdString();
}
