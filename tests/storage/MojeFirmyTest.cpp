/*
 * Checks reading the list of the user's own companies from my companies. Each folder with a
 * readable my_company.xml becomes a company with its folder name. Empty folders are removed, and
 * unreadable files are reported while their folders stay. It also checks how the country name
 * becomes a code through the language's country list, and how the default company is chosen.
 */
#include "storage/MojeFirmy.h"

#include "TempData.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kal;

namespace {

// Builds a minimal my_company.xml that gives the country by its name, not by its code.
QByteArray moje_firma(const char* zeme, const char* ic, const char* nazev) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<my_company><name>") + nazev +
           "</name><ID>" + ic + "</ID><country>" + zeme + "</country></my_company>\n";
}

// A language whose country list holds only the Czech Republic and Slovakia, enough to map the
// names used here to CZ and SK.
Tjazyk cestina() {
    Tjazyk j;
    j.kod = QStringLiteral("cs");
    j.zeme.pridat(QStringLiteral("CZ"), QStringLiteral("Česká republika"));
    j.zeme.pridat(QStringLiteral("SK"), QStringLiteral("Slovensko"));
    return j;
}

} // namespace

TEST(MojeFirmy, ListsCompaniesRemovesEmptyFoldersAndReportsBadFiles) {
    test::TempData d;
    d.zapsat(QStringLiteral("my companies/SK87654321/my_company.xml"),
             moje_firma("Slovensko", "87654321", "Beta s.r.o."));
    d.zapsat(QStringLiteral("my companies/CZ12345678/my_company.xml"),
             moje_firma("Česká republika", "12345678", "Alfa, spol. s r.o."));
    d.zapsat(QStringLiteral("my companies/CZ11111111/my_company.xml"), "<my_company><name>broken");
    QDir().mkpath(d.soubor(QStringLiteral("my companies/CZ99999999")));

    const Tjazyk cs = cestina();
    const auto seznam = nacist_moje_firmy(d.cesta(), &cs);
    ASSERT_EQ(seznam.firmy.size(), 2u);
    // Folders come out sorted, CZ before SK, though SK was written first. The company list follows
    // the same order.
    EXPECT_EQ(seznam.slozky, QStringList({QStringLiteral("CZ12345678"), QStringLiteral("SK87654321")}));
    EXPECT_EQ(seznam.firmy[0].zeme, QStringLiteral("CZ"));
    EXPECT_EQ(seznam.firmy[0].IC, QStringLiteral("12345678"));
    EXPECT_EQ(seznam.firmy[0].nazev, QStringLiteral("Alfa, spol. s r.o."));
    EXPECT_EQ(seznam.firmy[1].identifikator(), QStringLiteral("SK87654321"));
    // The empty company folder is removed while listing.
    EXPECT_FALSE(QFileInfo::exists(d.soubor(QStringLiteral("my companies/CZ99999999"))));
    ASSERT_EQ(seznam.chyby.size(), 1);
    EXPECT_TRUE(seznam.chyby[0].contains(QStringLiteral("CZ11111111/my_company.xml")));
    // The broken company's folder stays as it is.
    EXPECT_TRUE(QFileInfo::exists(d.soubor(QStringLiteral("my companies/CZ11111111/my_company.xml"))));
}

TEST(MojeFirmy, UnknownCountryNameFallsBackToTheFolderName) {
    test::TempData d;
    d.zapsat(QStringLiteral("my companies/DE12345678/my_company.xml"), moje_firma("Německo", "12345678", "Gamma"));
    const Tjazyk cs = cestina();
    const auto seznam = nacist_moje_firmy(d.cesta(), &cs);
    ASSERT_EQ(seznam.firmy.size(), 1u);
    // The German name is not in the country list, so the code is taken from the folder name
    // DE12345678.
    EXPECT_EQ(seznam.firmy[0].zeme, QStringLiteral("DE"));
}

TEST(MojeFirmy, NoCompaniesFolderGivesAnEmptyList) {
    test::TempData d;
    const auto seznam = nacist_moje_firmy(d.cesta(), nullptr);
    EXPECT_TRUE(seznam.firmy.empty());
    EXPECT_TRUE(seznam.chyby.isEmpty());
    QString vychozi;
    // With no companies the index is -1 and the default name is left empty.
    EXPECT_EQ(vybrat_vychozi_firmu(seznam, vychozi), -1);
    EXPECT_TRUE(vychozi.isEmpty());
}

TEST(MojeFirmy, DefaultCompanyChoice) {
    TSeznam_mojich_firem s;
    s.firmy = {{QStringLiteral("CZ"), QStringLiteral("1"), QStringLiteral("A")},
               {QStringLiteral("CZ"), QStringLiteral("2"), QStringLiteral("B")}};
    s.slozky = {QStringLiteral("CZ1"), QStringLiteral("CZ2")};
    struct Pripad {
        const char16_t* vychozi;
        int index;
        const char16_t* po;
    };
    // A known folder keeps its index and name. An empty or unknown one falls back to the first
    // company, and the name is rewritten to that company's folder.
    for (const auto& p : {Pripad{u"CZ2", 1, u"CZ2"}, Pripad{u"", 0, u"CZ1"}, Pripad{u"CZ7", 0, u"CZ1"}}) {
        QString v = QString::fromUtf16(p.vychozi);
        EXPECT_EQ(vybrat_vychozi_firmu(s, v), p.index);
        EXPECT_EQ(v, QString::fromUtf16(p.po));
    }
}
