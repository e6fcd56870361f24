/*
 * Builds the service addresses by starting from the defaults of Tadresy_sluzeb and overriding each
 * key found in the section "Online services" of the data folder's settings file.
 */
#include "AdresySluzeb.h"

#include "platform/IniSoubor.h"

namespace kal {

Tadresy_sluzeb nacist_adresy_sluzeb(const QString& slozka_dat) {
    Tadresy_sluzeb a;
    // The folder is joined without a separator, so slozka_dat must end with one.
    TIniSoubor ini(slozka_dat + QStringLiteral("settings.ini"));
    // A missing or unreadable file returns the defaults unchanged.
    if (!ini.nacist())
        return a;
    const QString sekce = QStringLiteral("Online services");
    a.ARES = ini.cist(sekce, QStringLiteral("ARES"), a.ARES);
    a.ARES_XML = ini.cist(sekce, QStringLiteral("ARES_XML"), a.ARES_XML);
    a.ARES_XML_rozhrani = ini.cist_bool(sekce, QStringLiteral("use_ARES_XML"), a.ARES_XML_rozhrani);
    a.DPH = ini.cist(sekce, QStringLiteral("VAT_register"), a.DPH);
    a.DPH_web = ini.cist(sekce, QStringLiteral("VAT_register_web"), a.DPH_web);
    a.DPH_web_rozhrani = ini.cist_bool(sekce, QStringLiteral("use_VAT_register_web"), a.DPH_web_rozhrani);
    a.CNB = ini.cist(sekce, QStringLiteral("CNB"), a.CNB);
    a.aktualizace_1 = ini.cist(sekce, QStringLiteral("update_host_1"), a.aktualizace_1);
    a.aktualizace_2 = ini.cist(sekce, QStringLiteral("update_host_2"), a.aktualizace_2);
    a.synchronizace = ini.cist(sekce, QStringLiteral("synchronization"), a.synchronizace);
    a.synchronizace_certifikat = ini.cist(sekce, QStringLiteral("synchronization_CA"), a.synchronizace_certifikat);
    // True when any of these three keys is present, even when its value equals the default; the
    // ARES, VAT and CNB keys do not count.
    a.sluzba_nastavena = ini.ma_klic(sekce, QStringLiteral("synchronization")) ||
                         ini.ma_klic(sekce, QStringLiteral("update_host_1")) ||
                         ini.ma_klic(sekce, QStringLiteral("update_host_2"));
    return a;
}

} // namespace kal
