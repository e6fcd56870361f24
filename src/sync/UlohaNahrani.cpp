/*
 * The second worker builds the upload document and picks the pictures on the synchronisation
 * object's thread. It then posts everything as one form and starts the download whether or not the
 * upload went through.
 */
#include "UlohaNahrani.h"

#include "Dokumenty.h"
#include "Synchronizace.h"
#include "UlohaStazeni.h"

#include <QFile>
#include <QFileInfo>

namespace kal {

void Tnahrani::spustit() {
    TFormular f = formular({"email", "heslo", "firma"});
    if (!Prihlaseni(f)) {
        konec(false);
        return;
    }
    Tjson dokument;
    struct Soubor {
        const char* pole;
        QString cesta;
    };
    std::vector<Soubor> obrazky;
    predat([&] {
        dokument = dokumenty::Nahrani(m_s.m_kontext, m_s.m_stav);
        // A picture goes only when the check chose to send it and it has a local path.
        for (const auto& [pole, o] : {std::pair{"logo", &m_s.m_stav.logo}, std::pair{"podpis", &m_s.m_stav.podpis}}) {
            if (o->akce == Takce_obrazku::nahrat && !o->soubor.isEmpty())
                obrazky.push_back({pole, o->soubor});
        }
    });
    for (const Soubor& s : obrazky) {
        QFile soubor(s.cesta);
        // A picture file that cannot be opened is left out of the form without a log entry.
        if (soubor.open(QIODevice::ReadOnly))
            f.pridat_soubor(s.pole, QFileInfo(s.cesta).fileName(), soubor.readAll());
    }
    f.pridat_text("data", QString::fromUtf8(json::text_nahrani(dokument)));
    pridat(f, "pocitac");
    pridat(f, "pocitac_ID");
    const auto odpoved = poslat("/ex/nahrani.php", f, kOdeslat);
    predat([&] {
        if (odpoved) {
            // Only what the service took may leave the deletion logs.
            m_s.m_protokol += dokumenty::Vyprazdnit_logy(m_s.m_kontext);
        } else {
            // The download still runs, but the run cannot count as successful.
            m_s.m_nahrani_selhalo = true;
        }
        m_s.spustit(std::make_shared<Tstazeni>(m_s));
    });
}

} // namespace kal
