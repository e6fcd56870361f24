/*
 * Plain record types with no behaviour: deleted invoices, cash documents, partners and companies
 * with their deletion date; download requests keyed by direction and number; and company
 * identifiers by country and IČ.
 */
#pragma once

#include "Datum.h"
#include "Enums.h"

#include <QString>

namespace kal {

// Deletion-log entries.
struct Tsmazana_faktura {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
    TDatum datum_smazani = 0;
};
struct Tsmazany_pokladni_doklad {
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
    TDatum datum_smazani = 0;
};
struct Tsmazany_partner {
    QString ID;
    TDatum datum_smazani = 0;
};
struct Tsmazana_firma {
    QString ID;
    TDatum datum_smazani = 0;
};

// Download requests of synchronisation.
struct Tstahnout_fakturu {
    Tsmer smer = Tsmer::odchozi;
    QString cislo;
};
struct Tstahnout_pokladni_doklad {
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    QString cislo;
};

// Own companies for usage statistics.
struct Tstatistika_k_odeslani {
    QString zeme;
    QString IC;
    bool bezi = false;
};
// The same key as Tstatistika_k_odeslani, without the bezi flag.
struct TID_firmy {
    QString zeme;
    QString IC;
};

} // namespace kal
