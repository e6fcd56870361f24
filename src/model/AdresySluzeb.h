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
};

} // namespace kal
