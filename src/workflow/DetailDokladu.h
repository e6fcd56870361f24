#pragma once

#include "model/Faktura.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kal {

// What the detail panel of a document list shows for one document, as texts.
struct Tdetail_dokladu {
    QString cislo;
    QString typ;                                    // "běžná faktura", ...
    QString popis;                                  // the first line
    QString popis_cely;                             // the hint
    QStringList partner;                            // name and address lines
    QString partner_cely;                           // the hint
    QString IC;                                     // "IČ: ..." ("   DIČ: ..." added when there is one)
    std::vector<std::pair<QString, QString>> udaje; // caption, value
    bool platce = false;                            // the supplier is a VAT payer
    // Items ("Popis", "Množství", "Jedn. cena", "Typ ceny", "DPH %", "Základ DPH", "Cena"), or for a document
    // stored by rates ("DPH %", "Základ DPH", "DPH", "Cena").
    bool sazby = false;
    QStringList hlavicky;
    std::vector<QStringList> radky;
    QString zaklad; // "Základ DPH:" (payer only)
    QString DPH;    // "DPH:" (payer only)
    QString cena;   // "Cena:"
};

// "běžná faktura", "proforma faktura", "zálohová faktura", "stornovací doklad", "opravný doklad".
QString Nazev_typu_v_detailu(Ttyp_dokladu typ);

Tdetail_dokladu Detail_dokladu(const Tfaktura& faktura);

} // namespace kal
