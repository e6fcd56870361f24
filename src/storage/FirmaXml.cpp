#include "FirmaXml.h"

#include "Xml.h"

#include <QFileInfo>

namespace kal {

Vysledek<Tfirma> nacist_firmu(const pugi::xml_node& rodic, const QString& soubor) {
    Tfirma f;
    f.nazev = text_prvku(rodic, "name");
    f.ulice = text_prvku(rodic, "street");
    f.cislo_domovni = text_prvku(rodic, "land_registry_number");
    f.cislo_orientacni = text_prvku(rodic, "house_number");
    f.PSC = text_prvku(rodic, "postal_code");
    f.obec = text_prvku(rodic, "city");
    f.cast_obce = text_prvku(rodic, "city_district");
    f.zeme = text_prvku(rodic, "country");
    f.IC = text_prvku(rodic, "ID");
    f.DIC = text_prvku(rodic, "tax_ID");
    const QString platce = text_prvku(rodic, "VAT_payer");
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
    if (auto chyba = nacist_xml(cesta, dokument))
        return *chyba;
    auto firma = nacist_firmu(dokument.document_element(), cesta);
    if (!firma)
        return firma;
    const QFileInfo info(cesta);
    if (info.fileName().compare(u"my_company.xml", Qt::CaseInsensitive) != 0)
        firma->ID = info.fileName().chopped(4);
    firma->datum = Datum_souboru(cesta);
    return firma;
}

Vysledek_zapisu Zapsat_soubor_firmy(const QString& cesta, const Tfirma& firma) {
    pugi::xml_document dokument;
    zapsat_firmu(novy_dokument(dokument, "company"), firma);
    return zapsat_soubor(cesta, xml_na_bajty(dokument), firma.datum);
}

} // namespace kal
