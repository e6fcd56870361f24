#pragma once

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "model/Kontext.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "sync/KontrolaSynchronizace.h"
#include "sync/PrevzetiSynchronizace.h"

#include <QString>

namespace kal::test {

// A scratch data folder made from the command-line fixture (company CZ12345678 with invoice 2024001, incoming
// invoice P-7, receipt PP1 and partner "Alfa s.r.o."), the program's reference data, and the company opened as
// the program opens it, with the synchronisation objects over it.
class SlozkaSynchronizace {
public:
    SlozkaSynchronizace();

    // Lists the own companies again (after a test adds one) and opens the company.
    void otevrit(const QString& ID = QStringLiteral("CZ12345678"));
    QString firma(const QString& relativni) const {
        return data.soubor(QStringLiteral("my companies/CZ12345678/") + relativni);
    }

    TempData data;
    Tkontext kontext;
    ScriptedUzivatel uzivatel;
    Tsoubory_dokladu doklady;
    Tpartneri_firem partneri{kontext, uzivatel, &doklady};
    Tslozka_firmy slozka{kontext, uzivatel, partneri, &doklady};
    Tkontrola_synchronizace kontrola{kontext, uzivatel, slozka};
    Tprevzeti_synchronizace prevzeti{kontext, uzivatel, partneri, slozka};
    Tstav_synchronizace stav;
};

} // namespace kal::test
