#include "PrikazSync.h"

#include "Prikazy.h"

#include "model/Kontext.h"
#include "sync/Dokumenty.h"

namespace kal {

int Vypsat_json_synchronizace(const Tkontext& kontext, bool surovy, QTextStream& out) {
    Tstav_synchronizace stav;
    stav.nahrat_faktury = kontext.faktury;
    stav.nahrat_pokladni_doklady = kontext.pokladni_doklady;
    for (const auto& p : kontext.partneri) {
        stav.nahrat_partnery.push_back(p);
        if (p->firma)
            stav.nahrat_firmy.push_back(p);
    }
    stav.nastaveni = Takce_nastaveni::nahrat;
    stav.nastaveni_uctu = Takce_nastaveni::nahrat;
    const Tjson dokument = dokumenty::Nahrani(kontext, stav);
    if (surovy)
        out << QString::fromUtf8(json::text_nahrani(dokument));
    else
        out << QString::fromStdString(dokument.dump(2, ' ', false, Tjson::error_handler_t::replace));
    out << u'\n';
    return kHotovo;
}

} // namespace kal
