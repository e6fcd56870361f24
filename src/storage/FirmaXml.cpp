#include "FirmaXml.h"

#include "PrvkyXml.h"
#include "Xml.h"

#include <QFileInfo>

namespace kal {

Vysledek<Tfirma> nacist_firmu(const pugi::xml_node& rodic, const QString& soubor) {
    TPrvky_xml prvky(rodic);
    Tfirma f;
    f.nazev = prvky.opakovany_text("name");
    f.ulice = prvky.opakovany_text("street");
    f.cislo_domovni = prvky.opakovany_text("land_registry_number");
    f.cislo_orientacni = prvky.opakovany_text("house_number");
    f.PSC = prvky.opakovany_text("postal_code");
    f.obec = prvky.opakovany_text("city");
    f.cast_obce = prvky.opakovany_text("city_district");
    f.zeme = prvky.opakovany_text("country");
    f.IC = prvky.opakovany_text("ID");
    f.DIC = prvky.opakovany_text("tax_ID");
    // "1" or "0" as the program writes it; anything else through the general reading.
    const std::string_view platce_utf8 = prvky.utf8("VAT_payer");
    if (platce_utf8 == "1" || platce_utf8 == "0") {
        f.platce_DPH = platce_utf8 == "1";
        return f;
    }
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
    pugi::xml_document dokument;
    TDatum cas_zmeny = 0;
    if (auto chyba = nacist_xml(cesta, dokument, &cas_zmeny))
        return *chyba;
    auto firma = nacist_firmu(dokument.document_element(), cesta);
    if (!firma)
        return firma;
    const QFileInfo info(cesta);
    if (info.fileName().compare(u"my_company.xml", Qt::CaseInsensitive) != 0)
        firma->ID = info.fileName().chopped(4);
    firma->datum = cas_zmeny;
    return firma;
}

Vysledek_zapisu Zapsat_soubor_firmy(const QString& cesta, const Tfirma& firma) {
    pugi::xml_document dokument;
    zapsat_firmu(novy_dokument(dokument, "company"), firma);
    return zapsat_soubor(cesta, xml_na_bajty(dokument), firma.datum);
}

} // namespace kal
