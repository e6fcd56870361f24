/*
 * Writes a whole company to disk in the program's own file formats, for the benchmarks that open,
 * check or synchronise it. generovat_firmu makes the folder tree and then writes the own company,
 * each partner's firm and partner file, the invoices and the cash receipts. Item lines and firms
 * come from one TGenerator_dat, so the same sizes give the same files. slozka_vygenerovane_firmy
 * generates such a company, or reuses one, once per process.
 */
#include "GeneratorFirmy.h"

#include "GeneratorDat.h"

#include "model/Faktura.h"
#include "model/PokladniDoklad.h"
#include "storage/Cesty.h"
#include "storage/FakturaSoubor.h"
#include "storage/FirmaXml.h"
#include "storage/PokladniDokladSoubor.h"
#include "storage/Xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace kal::bench {

namespace {

// A failure to open the file, or to write all of its content, ends the process through qFatal, so
// no benchmark runs on a half-written company.
void zapsat(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(obsah) != obsah.size())
        qFatal("Nelze zapsat %s", qPrintable(cesta));
}

} // namespace

void generovat_firmu(const QString& slozka_dat, const Velikost_firmy& v) {
    TGenerator_dat generator;
    const QString slozka = cesty::slozka_firmy(slozka_dat, kIDFirmy);
    // All folders are made up front, so the writes below only create files.
    for (const QString& s :
         {cesty::slozka_firem(slozka_dat), cesty::slozka_partneru(slozka), cesty::slozka_faktur(slozka, Tsmer::odchozi),
          cesty::slozka_faktur(slozka, Tsmer::prichozi),
          cesty::slozka_pokladnich_dokladu(slozka, Tpokladni_doklad_smer::prijmovy),
          cesty::slozka_pokladnich_dokladu(slozka, Tpokladni_doklad_smer::vydajovy)})
        QDir().mkpath(s);

    // The own company keeps the generator's other fields but gets the fixed identity whose tax
    // number equals kIDFirmy, and its ID is cleared.
    Tfirma ja = generator.firma(0, true);
    ja.nazev = QStringLiteral("Kalamář s.r.o.");
    ja.ID.clear();
    ja.IC = QStringLiteral("12345678");
    ja.DIC = QStringLiteral("CZ12345678");
    {
        pugi::xml_document d;
        zapsat_firmu(novy_dokument(d, "company"), ja);
        zapsat(slozka + QStringLiteral("my_company.xml"), xml_na_bajty(d));
    }

    std::vector<std::shared_ptr<Tpartner>> partneri;
    for (int i = 1; i <= v.partneru; ++i) {
        auto p = generator.partner(i);
        // On disk a firm is known by its name, as the program names it; any other identifier is renamed on opening.
        p->firma->ID = p->firma->nazev;
        p->ID = p->firma->ID;
        pugi::xml_document d;
        zapsat_firmu(novy_dokument(d, "company"), *p->firma);
        zapsat(cesty::soubor_firmy(slozka_dat, p->ID), xml_na_bajty(d));
        pugi::xml_document pd;
        pugi::xml_node koren = novy_dokument(pd, "partner");
        pridat_prvek(koren, "ID", p->ID);
        pridat_prvek(koren, "email", p->email);
        pridat_prvek(koren, "documents_appearance");
        zapsat(cesty::soubor_partnera(slozka, p->ID), xml_na_bajty(pd));
        partneri.push_back(p);
    }

    auto czk = std::make_shared<Tmena>();
    czk->kod = QStringLiteral("CZK");
    for (int i = 0; i < v.faktur; ++i) {
        Tfaktura f;
        // Every fifth invoice (i = 4, 9, 14, …) is incoming, and supplier and customer swap below
        // to match.
        f.smer = i % 5 == 4 ? Tsmer::prichozi : Tsmer::odchozi;
        // The number is "2024" followed by i in five zero-padded digits, so i = 37 gives
        // "202400037"; the variable symbol reuses it.
        f.cislo = QStringLiteral("2024%1").arg(i, 5, 10, QLatin1Char('0'));
        f.format_cisla = QStringLiteral("{R}{PPPPP}");
        f.popis = QStringLiteral("Dodávka zboží a služeb");
        f.forma_uhrady = QStringLiteral("bank transfer");
        f.BAN = QStringLiteral("19-2000145399");
        f.BC = QStringLiteral("0800");
        f.VS = f.cislo;
        // Partners are used in turn: invoice i goes to partner i modulo their count.
        const auto& p = partneri[static_cast<std::size_t>(i % v.partneru)];
        f.partner = p;
        f.dodavatel = f.smer == Tsmer::odchozi ? ja : *p->firma;
        f.odberatel = f.smer == Tsmer::odchozi ? *p->firma : ja;
        // Issue dates advance one day per invoice and repeat after 365. The supply date is the
        // same, and payment falls due 14 later.
        f.datum_vystaveni = zDatumu(QDate(2024, 1, 1).addDays(i % 365));
        f.DUZP = f.datum_vystaveni;
        f.datum_splatnosti = f.datum_vystaveni + 14;
        f.zaokrouhleni = Money::fromUnits(1);
        f.mena = czk;
        // Invoices with even i are marked paid.
        if (i % 2 == 0)
            f.zaplacena = QStringLiteral("20240301");
        for (int j = 0; j < v.polozek; ++j)
            f.Pridat_polozku(generator.polozka());
        zapsat(cesty::slozka_faktur(slozka, f.smer) + cesty::jmeno_faktury(f.cislo), faktura_na_xml(f));
    }

    for (int i = 0; i < v.pokladnich_dokladu; ++i) {
        Tpokladni_doklad d;
        d.smer = i % 5 == 4 ? Tpokladni_doklad_smer::vydajovy : Tpokladni_doklad_smer::prijmovy;
        d.cislo = QStringLiteral("PP%1").arg(i, 5, 10, QLatin1Char('0'));
        d.format_cisla = QStringLiteral("PP{PPPPP}");
        auto faktura = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        // Receipt i names invoice number 4·i, so receipt 3 names "202400012". With the default
        // 5000 receipts the highest is 19996, which stays below the 20000 invoices.
        faktura->cislo = QStringLiteral("2024%1").arg(i * 4, 5, 10, QLatin1Char('0'));
        d.faktura = faktura;
        d.ucel_platby = QStringLiteral("Úhrada faktury ") + faktura->cislo;
        d.moje_firma = ja;
        const auto& p = partneri[static_cast<std::size_t>(i % v.partneru)];
        d.partnerova_firma = *p->firma;
        d.partner = p;
        d.datum_vystaveni = zDatumu(QDate(2024, 3, 1));
        d.mena = czk;
        // Each receipt carries the same single VAT line at rate 21.
        d.Pridat_DPH(Money::fromUnits(21), Money::fromRaw(999900), Money::fromRaw(210100));
        zapsat(cesty::slozka_pokladnich_dokladu(slozka, d.smer) + cesty::jmeno_pokladniho_dokladu(d.smer, d.cislo),
               pokladni_doklad_na_xml(d));
    }
}

const QString& slozka_vygenerovane_firmy() {
    // The temporary folder is static, so it lives, with the generated files, until the process
    // ends.
    static QTemporaryDir docasna;
    // The lambda runs once, on the first call, and later calls return the same path.
    static const QString cesta = [] {
        const QString zvolena = qEnvironmentVariable("KALAMARNIK_BENCH_DATA");
        const QString slozka = (zvolena.isEmpty() ? docasna.path() : zvolena) + u'/';
        // A named folder that already exists is reused as it is. Only a missing named folder, or
        // the temporary folder, is generated.
        if (zvolena.isEmpty() || !QDir(slozka).exists())
            generovat_firmu(slozka, Velikost_firmy{});
        return slozka;
    }();
    return cesta;
}

} // namespace kal::bench
