/*
 * Builds every path of the data store by plain concatenation onto a folder that must already end
 * with '/', so each folder returned ends with '/' too and can be extended the same way.
 * Company-level names hang off slozka_dat, document and partner names off a company folder, and
 * every document file name passes its number through cislo_v_nazvu.
 */
#include "Cesty.h"

namespace kal::cesty {

QString slozka_mych_firem(const QString& slozka_dat) {
    return slozka_dat + QStringLiteral("my companies/");
}
QString slozka_firmy(const QString& slozka_dat, const QString& ID) {
    return slozka_mych_firem(slozka_dat) + ID + u'/';
}
QString slozka_firem(const QString& slozka_dat) {
    return slozka_dat + QStringLiteral("partners/");
}
// Firms shared by the whole data folder; soubor_partnera uses the same name pattern inside one
// company's own partners folder.
QString soubor_firmy(const QString& slozka_dat, const QString& ID_firmy) {
    return slozka_firem(slozka_dat) + ID_firmy + QStringLiteral(".xml");
}
QString slozka_partneru(const QString& slozka_firmy) {
    return slozka_firmy + QStringLiteral("partners/");
}
QString soubor_partnera(const QString& slozka_firmy, const QString& ID_firmy) {
    return slozka_partneru(slozka_firmy) + ID_firmy + QStringLiteral(".xml");
}

QString slozka_faktur(const QString& slozka_firmy, Tsmer smer) {
    return slozka_firmy + slovo_smeru(smer) + QStringLiteral(" invoices/");
}
// Returns the number untouched when it holds neither separator, sparing a copy in the common case.
QString cislo_v_nazvu(const QString& cislo) {
    if (!cislo.contains(u'/') && !cislo.contains(u'\\'))
        return cislo;
    QString v = cislo;
    v.replace(u'/', QChar(0x2215));
    v.replace(u'\\', QChar(0x29F5));
    return v;
}
QString jmeno_faktury(const QString& cislo) {
    return QStringLiteral("faktura_") + cislo_v_nazvu(cislo) + QStringLiteral(".xml");
}
QString jmeno_pdf_faktury(const QString& cislo) {
    return QStringLiteral("faktura_") + cislo_v_nazvu(cislo) + QStringLiteral(".pdf");
}
// The folder word comes from slovo_slozky_pokladniho while the file names take
// predpona_pokladniho, so the two may differ for the same direction.
QString slozka_pokladnich_dokladu(const QString& slozka_firmy, Tpokladni_doklad_smer smer) {
    return slozka_firmy + slovo_slozky_pokladniho(smer) + QStringLiteral(" cash receipts/");
}
QString jmeno_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo) {
    return predpona_pokladniho(smer) + QStringLiteral("_pokladni_doklad_") + cislo_v_nazvu(cislo) +
           QStringLiteral(".xml");
}
QString jmeno_pdf_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo) {
    return predpona_pokladniho(smer) + QStringLiteral("_pokladni_doklad_") + cislo_v_nazvu(cislo) +
           QStringLiteral(".pdf");
}
QString jmeno_dodaciho_listu(const QString& cislo) {
    return QStringLiteral("dodaci_list_") + cislo_v_nazvu(cislo) + QStringLiteral(".pdf");
}

// Each deletion log lies inside the folder whose files it records.
QString log_faktur(const QString& slozka_firmy, Tsmer smer) {
    return slozka_faktur(slozka_firmy, smer) + QStringLiteral("deleted.dat");
}
QString log_pokladnich_dokladu(const QString& slozka_firmy, Tpokladni_doklad_smer smer) {
    return slozka_pokladnich_dokladu(slozka_firmy, smer) + QStringLiteral("deleted.dat");
}
QString log_partneru(const QString& slozka_firmy) {
    return slozka_partneru(slozka_firmy) + QStringLiteral("deleted.dat");
}
// Unlike log_partneru, this log sits directly in the company folder, not in its partners folder.
QString log_firem(const QString& slozka_firmy) {
    return slozka_firmy + QStringLiteral("deleted partners.dat");
}

} // namespace kal::cesty
