#pragma once

#include "model/Enums.h"

#include <QString>

namespace kal {

// Where the files of the data folder and of one company folder lie. Folders end with '/'.
namespace cesty {

QString slozka_mych_firem(const QString& slozka_dat);               // "my companies/"
QString slozka_firmy(const QString& slozka_dat, const QString& ID); // "my companies/" + ID + "/"
QString slozka_firem(const QString& slozka_dat);                    // "partners/" of the data folder
QString soubor_firmy(const QString& slozka_dat, const QString& ID_firmy);
QString slozka_partneru(const QString& slozka_firmy); // "partners/" of a company
QString soubor_partnera(const QString& slozka_firmy, const QString& ID_firmy);

QString slozka_faktur(const QString& slozka_firmy, Tsmer smer); // "customer invoices/", ...
// A document number as it stands in a file name. Numbers like "0001/2024" are common, but no file name can hold a
// slash: it becomes the division slash "∕" (a backslash "⧵"). The number itself is read from the file.
QString cislo_v_nazvu(const QString& cislo);
QString jmeno_faktury(const QString& cislo);     // "faktura_" + number + ".xml"
QString jmeno_pdf_faktury(const QString& cislo); // "faktura_" + number + ".pdf"
QString slozka_pokladnich_dokladu(const QString& slozka_firmy, Tpokladni_doklad_smer smer); // "in cash receipts/"
QString jmeno_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo); // "prijmovy_pokladni_doklad_..."
QString jmeno_pdf_pokladniho_dokladu(Tpokladni_doklad_smer smer, const QString& cislo);
QString jmeno_dodaciho_listu(const QString& cislo); // "dodaci_list_" + number + ".pdf"

// Deletion logs.
QString log_faktur(const QString& slozka_firmy, Tsmer smer);
QString log_pokladnich_dokladu(const QString& slozka_firmy, Tpokladni_doklad_smer smer);
QString log_partneru(const QString& slozka_firmy); // "partners/deleted.dat"
QString log_firem(const QString& slozka_firmy);    // "deleted partners.dat"

} // namespace cesty

} // namespace kal
