#include "platform/Soubory.h"

#include "TempData.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;

TEST(Soubory, WriteReplacesWholeFileAndSetsModificationTime) {
    test::TempData d;
    const QString c = d.zapsat(QStringLiteral("x.txt"), "old content that is longer");
    const TDatum cas = zDatumuCasu(QDateTime(QDate(2023, 3, 25), QTime(14, 30, 15)));
    ASSERT_TRUE(zapsat_soubor(c, "new", cas).ok());
    EXPECT_EQ(d.cist(QStringLiteral("x.txt")), QByteArray("new"));
    const auto zpet = cas_zmeny_souboru(c);
    ASSERT_TRUE(zpet);
    EXPECT_EQ(naDatumCas(*zpet), naDatumCas(oriznoutNaSekundy(cas)));
}

TEST(Soubory, SecretFilesAreOwnerOnly) {
    test::TempData d;
    const QString c = d.soubor(QStringLiteral("password.txt"));
    ASSERT_TRUE(zapsat_soubor(c, "x", std::nullopt, true).ok());
    EXPECT_EQ(QFileInfo(c).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(Soubory, FailedWriteReportsTheFile) {
    const auto v = zapsat_soubor(QStringLiteral("/nonexistent-folder/x.txt"), "x");
    EXPECT_FALSE(v.ok());
    EXPECT_TRUE(v.chyba.contains(QStringLiteral("/nonexistent-folder/x.txt")));
}
