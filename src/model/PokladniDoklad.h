#pragma once

#include "Datum.h"
#include "Enums.h"
#include "Faktura.h"
#include "Firma.h"
#include "Money.h"
#include "Partner.h"
#include "Reference.h"

#include <QString>

#include <memory>
#include <vector>

namespace kal {

// One VAT line of a cash receipt.
struct TDPH_sazba {
    Money procenta;
    Money zaklad;
    Money DPH;
};

struct Tpokladni_doklad {
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
    QString format_cisla;
    std::shared_ptr<Tfaktura> faktura; // the invoice it settles, may be absent
    // The invoice's number as the receipt's file names it; the link that is written when the invoice is not
    // in the lists (its file failed to load), so writing the receipt again never drops it.
    QString cislo_faktury;
    QString ucel_platby;
    Tfirma moje_firma;
    Tfirma partnerova_firma;
    std::shared_ptr<Tpartner> partner;
    TDatum datum_vystaveni = 0;
    std::shared_ptr<Tmena> mena;
    QString jazyk;
    std::vector<TDPH_sazba> sazby;
    Money castka; // the amount when there are no VAT lines
    TDatum datum = 0;

    // Adds to the line of exactly the same rate, else appends; lines keep their first order.
    void Pridat_DPH(Money procenta, Money zaklad, Money DPH);
};
using Tpokladni_doklady = std::vector<std::shared_ptr<Tpokladni_doklad>>;

} // namespace kal
