#pragma once

#include <QString>

namespace kal {

// Where the outside services answer: scheme, host and port; each service adds its own paths. Read from the
// data folder's "settings.ini" (section "Online services"), so a test or a user can point a service at another
// server. An http:// address is used as written; the defaults are HTTPS wherever the service offers it.
struct Tadresy_sluzeb {
    QString ARES = QStringLiteral("https://ares.gov.cz");
    // The register's XML services, switched off in 2023; only a server that still answers in that format.
    QString ARES_XML = QStringLiteral("http://wwwinfo.mfcr.cz");
    bool ARES_XML_rozhrani = false;
    // The tax administration's VAT-payer register: its SOAP web service, and the old web form read as pages.
    QString DPH = QStringLiteral("https://adisrws.mfcr.cz");
    QString DPH_web = QStringLiteral("https://adisreg.mfcr.cz");
    bool DPH_web_rozhrani = false;
    // The national bank's daily exchange-rate file.
    QString CNB = QStringLiteral("https://www.cnb.cz");
    // Our own server's two hosts for the version check, the update and the required files; empty = the
    // synchronisation service below (see Tservery_aktualizace).
    QString aktualizace_1;
    QString aktualizace_2;
    // Our synchronisation and usage-report service (kalamarnik-server); scripts/server serves it here.
    QString synchronizace = QStringLiteral("https://127.0.0.1:8443");
    // The service's own certificate (or its authority) when the system does not trust it; empty for the system's.
    QString synchronizace_certifikat;
    // Whether "settings.ini" names our service or update hosts at all. Without one the start-up version check
    // stays away: it would ask about a failure at every start of a program that synchronises with nothing.
    bool sluzba_nastavena = false;
};

} // namespace kal
