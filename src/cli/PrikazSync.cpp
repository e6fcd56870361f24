#include "PrikazSync.h"

#include "Prikazy.h"

#include "model/Kontext.h"
#include "sync/Dokumenty.h"
#include "sync/KontrolaSynchronizace.h"

#include <QFile>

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

namespace {

std::string slovo_akce(Takce_obrazku a) {
    switch (a) {
    case Takce_obrazku::nahrat:
        return "nahrat";
    case Takce_obrazku::stahnout:
        return "stahnout";
    case Takce_obrazku::smazat_mistni:
        return "smazat";
    case Takce_obrazku::nic:
        break;
    }
    return "nic";
}

Tjson texty(const QStringList& seznam) {
    Tjson pole = Tjson::array();
    for (const QString& t : seznam)
        pole.push_back(t.toStdString());
    return pole;
}

} // namespace

int Vypsat_plan_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka, const QString& kontrola,
                              QTextStream& out, QTextStream& err) {
    QFile soubor(kontrola);
    if (!soubor.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Soubor %1 nelze přečíst: %2").arg(kontrola, soubor.errorString()) << u'\n';
        return kSelhalo;
    }
    QString chyba;
    const auto dokument = json::precist_dokument(soubor.readAll(), &chyba);
    if (!dokument) {
        err << kontrola << QStringLiteral(": ") << chyba << u'\n';
        return kSelhalo;
    }
    Tkontrola_synchronizace k(kontext, uzivatel, slozka);
    k.nastavit_jen_plan(true);
    Tstav_synchronizace stav;
    if (!k.Zpracovat(*dokument, stav)) {
        err << stav.protokol.join(u'\n') << u'\n';
        return kSelhalo;
    }
    Tjson plan = Tjson::object();
    plan["stazeni"] = dokumenty::Pozadavek_stazeni(stav);
    plan["smazat_mistne"] = texty(stav.smazano_mistne);
    plan["smazat_firmy"] = texty(stav.smazat_firmy);
    plan["smazat_partnery"] = texty(stav.smazat_partnery);
    plan["logo"] = slovo_akce(stav.logo.akce);
    plan["podpis"] = slovo_akce(stav.podpis.akce);
    plan["nahrani"] = dokumenty::Nahrani(kontext, stav);
    plan["protokol"] = texty(stav.protokol);
    out << QString::fromStdString(plan.dump(2, ' ', false, Tjson::error_handler_t::replace)) << u'\n';
    return kHotovo;
}

} // namespace kal
