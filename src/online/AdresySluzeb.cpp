#include "AdresySluzeb.h"

#include "platform/IniSoubor.h"

namespace kal {

Tadresy_sluzeb nacist_adresy_sluzeb(const QString& slozka_dat) {
    Tadresy_sluzeb a;
    TIniSoubor ini(slozka_dat + QStringLiteral("settings.ini"));
    if (!ini.nacist())
        return a;
    const QString sekce = QStringLiteral("Online services");
    a.ARES = ini.cist(sekce, QStringLiteral("ARES"), a.ARES);
    a.ARES_XML = ini.cist(sekce, QStringLiteral("ARES_XML"), a.ARES_XML);
    a.ARES_XML_rozhrani = ini.cist_bool(sekce, QStringLiteral("use_ARES_XML"), a.ARES_XML_rozhrani);
    return a;
}

} // namespace kal
