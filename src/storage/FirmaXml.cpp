/*
 * Converts a firm between the Tfirma record and XML elements, in both directions. Reading gathers
 * the kFirma elements under a parent, decodes the ten text fields in one sdilene_texty call, and
 * parses "VAT_payer" on its own, returning a Tchyba_souboru that names the file when it is not a
 * boolean. Writing appends the same eleven elements in the same order. The file-level functions
 * wrap these two. Loading takes the identifier from the file name and the date from the file's
 * modification time. Saving builds a "company" document and writes its bytes with the firm's date.
 */
#include "FirmaXml.h"

#include "PrvkyXml.h"
#include "Xml.h"

#include <QFileInfo>

namespace kal {

namespace {

// In the order zapsat_firmu writes them.
struct Firma;
constexpr auto kFirma = jmena_prvku<Firma>("name", "street", "land_registry_number", "house_number", "postal_code",
                                           "city", "city_district", "country", "ID", "tax_ID", "VAT_payer");

} // namespace

Vysledek<Tfirma> nacist_firmu(Tuzel_xml rodic, const QString& soubor) {
    const TVybrane_prvky prvky(rodic, kFirma);
    Tfirma f;
    // pole and texty pair up by position: pole[i] receives the decoded texty[i], so both arrays
    // must list the fields in the same order. The static_assert checks only that their lengths
    // match.
    QString* const pole[] = {&f.nazev, &f.ulice, &f.cislo_domovni, &f.cislo_orientacni,
                             &f.PSC,   &f.obec,  &f.cast_obce,     &f.zeme,
                             &f.IC,    &f.DIC};
    const std::string_view texty[] = {prvky.utf8(kFirma("name")),
                                      prvky.utf8(kFirma("street")),
                                      prvky.utf8(kFirma("land_registry_number")),
                                      prvky.utf8(kFirma("house_number")),
                                      prvky.utf8(kFirma("postal_code")),
                                      prvky.utf8(kFirma("city")),
                                      prvky.utf8(kFirma("city_district")),
                                      prvky.utf8(kFirma("country")),
                                      prvky.utf8(kFirma("ID")),
                                      prvky.utf8(kFirma("tax_ID"))};
    static_assert(std::size(pole) == std::size(texty));
    sdilene_texty(texty, pole, std::size(texty));
    // "1" or "0" as the program writes it; anything else through the general reading.
    const std::string_view platce_utf8 = prvky.utf8(kFirma("VAT_payer"));
    // The two spellings zapsat_firmu produces are decided straight from the UTF-8 view, without
    // building a QString.
    if (platce_utf8 == "1" || platce_utf8 == "0") {
        f.platce_DPH = platce_utf8 == "1";
        return f;
    }
    // Any other text, an empty one included, goes through precist_bool. On failure the error names
    // the file soubor and quotes the text.
    const QString platce = sdileny_text(platce_utf8);
    const auto b = precist_bool(platce);
    if (!b)
        return Tchyba_souboru{soubor, QStringLiteral("'%1' is not a valid boolean value (VAT_payer)").arg(platce)};
    f.platce_DPH = *b;
    return f;
}

void zapsat_firmu(pugi::xml_node rodic, const Tfirma& f) {
    pridat_prvek(rodic, "name", f.nazev);
    pridat_prvek(rodic, "street", f.ulice);
    pridat_prvek(rodic, "land_registry_number", f.cislo_domovni);
    pridat_prvek(rodic, "house_number", f.cislo_orientacni);
    pridat_prvek(rodic, "postal_code", f.PSC);
    pridat_prvek(rodic, "city", f.obec);
    pridat_prvek(rodic, "city_district", f.cast_obce);
    pridat_prvek(rodic, "country", f.zeme);
    pridat_prvek(rodic, "ID", f.IC);
    pridat_prvek(rodic, "tax_ID", f.DIC);
    pridat_prvek(rodic, "VAT_payer", f.platce_DPH ? QStringLiteral("1") : QStringLiteral("0"));
}

Vysledek<Tfirma> Nacist_firmu_ze_souboru(const QString& cesta) {
    Tstrom_xml strom;
    TDatum cas_zmeny = 0;
    if (auto chyba = strom.nacist(cesta, &cas_zmeny))
        return *chyba;
    auto firma = nacist_firmu(strom.koren(), cesta);
    if (!firma)
        return firma;
    const QFileInfo info(cesta);
    // Only "my_company.xml", compared case-insensitively, leaves ID as nacist_firmu left it. Any
    // other file gets its name minus the last four characters, e.g. "Alfa, Brno.xml" gives "Alfa,
    // Brno".
    if (info.fileName().compare(u"my_company.xml", Qt::CaseInsensitive) != 0)
        firma->ID = info.fileName().chopped(4);
    firma->datum = cas_zmeny;
    return firma;
}

Vysledek_zapisu Zapsat_soubor_firmy(const QString& cesta, const Tfirma& firma) {
    // Passing firma.datum makes zapsat_soubor set the file's modification time, which
    // Nacist_firmu_ze_souboru reads back into datum.
    return zapsat_soubor(cesta, firma_na_xml(firma), firma.datum);
}

QByteArray firma_na_xml(const Tfirma& firma) {
    pugi::xml_document dokument;
    zapsat_firmu(novy_dokument(dokument, "company"), firma);
    return xml_na_bajty(dokument);
}

} // namespace kal
