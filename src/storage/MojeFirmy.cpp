/*
 * Finds the own companies of a data folder, where each subfolder of "my companies/" is one company
 * read from its my_company.xml with pugixml. Country names in that file become codes through the
 * Czech language's country list. The folder name settles the country when it disagrees with the
 * file. vybrat_vychozi_firmu then searches the resulting lists by folder name.
 */
#include "MojeFirmy.h"

#include <QDir>
#include <QFile>

#include <pugixml.hpp>

namespace kal {

namespace {

// A missing element gives an empty text, because pugixml returns an empty value for a missing
// child. Surrounding spaces are cut.
QString text_prvku(const pugi::xml_node& koren, const char* nazev) {
    return QString::fromUtf8(koren.child(nazev).child_value()).trimmed();
}

} // namespace

// The first country whose Czech name equals nazev_zeme exactly wins. No language or an empty name
// gives an empty code at once.
QString kod_zeme(const Tjazyk* cestina, const QString& nazev_zeme) {
    if (cestina == nullptr || nazev_zeme.isEmpty())
        return {};
    for (const auto& [kod, nazev] : cestina->zeme.polozky()) {
        if (nazev == nazev_zeme)
            return kod;
    }
    return {};
}

TSeznam_mojich_firem nacist_moje_firmy(const QString& slozka_dat, const Tjazyk* cestina, bool jen_cteni) {
    TSeznam_mojich_firem seznam;
    QDir koren(slozka_dat + kSlozkaMychFirem);
    // With no "my companies/" folder the list is empty and carries no error.
    if (!koren.exists())
        return seznam;
    const QStringList slozky = koren.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& slozka : slozky) {
        const QDir d(koren.filePath(slozka));
        // Hidden and system entries count, so a folder holding only such a file is kept.
        if (d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (!jen_cteni)
                koren.rmdir(slozka);
            continue;
        }
        const QString cesta = d.filePath(kSouborMojeFirma);
        QFile f(cesta);
        if (!f.open(QIODevice::ReadOnly)) {
            seznam.chyby.append(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(cesta, f.errorString()));
            continue;
        }
        const QByteArray data = f.readAll();
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(data.constData(), static_cast<std::size_t>(data.size()));
        if (!r) {
            seznam.chyby.append(QStringLiteral("Soubor %1: %2 (pozice %3)")
                                    .arg(cesta, QString::fromUtf8(r.description()))
                                    .arg(static_cast<qlonglong>(r.offset)));
            continue;
        }
        const pugi::xml_node prvek = doc.document_element();
        Tmoje_firma firma;
        firma.IC = text_prvku(prvek, "ID");
        firma.nazev = text_prvku(prvek, "name");
        const QString zeme = text_prvku(prvek, "country");
        // An unknown country name gives an empty code here, which the folder check may replace.
        // For example, folder "CZ12345678" with IČ "12345678" that differs from
        // firma.identifikator() gives zeme "CZ", the first 10 − 8 = 2 characters.
        firma.zeme = kod_zeme(cestina, zeme);
        // The folder name is the identifier the company is opened by. It tells the code when the country is
        // not in the list, and for a company made under "CZ" whatever its country.
        if (!firma.IC.isEmpty() && slozka != firma.identifikator() && slozka.size() > firma.IC.size() &&
            slozka.endsWith(firma.IC))
            firma.zeme = slozka.left(slozka.size() - firma.IC.size());
        seznam.firmy.push_back(firma);
        seznam.slozky.append(slozka);
    }
    return seznam;
}

QString identifikator_moji_firmy(const Tjazyk* cestina, const Tfirma& firma) {
    const QString kod = kod_zeme(cestina, firma.zeme);
    // An unknown or empty country gives "CZ", so the identifier is still a code followed by the
    // IČ.
    return (kod.isEmpty() ? QStringLiteral("CZ") : kod) + firma.IC;
}

int vybrat_vychozi_firmu(const TSeznam_mojich_firem& seznam, QString& default_company) {
    if (seznam.firmy.empty())
        return -1;
    if (!default_company.isEmpty()) {
        // The match is against folder names, not against firma.identifikator().
        const auto i = seznam.slozky.indexOf(default_company);
        if (i >= 0)
            return static_cast<int>(i);
    }
    default_company = seznam.firmy.front().identifikator();
    return 0;
}

} // namespace kal
