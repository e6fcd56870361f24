#pragma once

#include "TempData.h"

#include "model/Kontext.h"

#include <QString>

#include <memory>

namespace kal::test {

// An open company in a scratch data folder: the firm list, one partner and the currencies CZK and EUR.
struct DokladyFirmy {
    TempData data;
    Tkontext kontext;
    std::shared_ptr<Tpartner> alfa;

    DokladyFirmy() {
        kontext.slozka_dat = data.cesta();
        kontext.slozka_firmy = data.cesta() + QStringLiteral("my companies/CZ12345678/");
        kontext.otevrena_firma = QStringLiteral("CZ12345678");
        for (const char* kod : {"CZK", "EUR"}) {
            auto m = std::make_shared<Tmena>();
            m->kod = QString::fromLatin1(kod);
            kontext.meny.push_back(m);
        }
        alfa = pridat_partnera(QStringLiteral("Alfa s.r.o."));
        auto beta = std::make_shared<Tfirma>(); // a firm without a partner in this company
        beta->ID = QStringLiteral("Beta");
        beta->nazev = QStringLiteral("Beta");
        kontext.firmy.push_back(beta);
    }

    std::shared_ptr<Tpartner> pridat_partnera(const QString& ID) {
        auto firma = std::make_shared<Tfirma>();
        firma->ID = ID;
        firma->nazev = ID;
        kontext.firmy.push_back(firma);
        auto p = std::make_shared<Tpartner>();
        p->ID = ID;
        p->firma = firma;
        kontext.partneri.push_back(p);
        return p;
    }

    QString slozka(const QString& relativni) const { return kontext.slozka_firmy + relativni; }
    QString relativni(const QString& vFirme) const { return QStringLiteral("my companies/CZ12345678/") + vFirme; }
};

} // namespace kal::test
