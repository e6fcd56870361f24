/*
 * The first worker. It logs in, posts the account, company and computer identifier to the check
 * endpoint, and has the answer processed on the synchronisation object's thread into the run's
 * state. Success hands over to the upload worker, and every failure ends the run as after an
 * error.
 */
#include "UlohaKontroly.h"

#include "Synchronizace.h"
#include "UlohaNahrani.h"

#include "JsonHodnoty.h"

namespace kal {

void Tkontrola::spustit() {
    // From here until the end hand-over, konec_statistiky will not close the window.
    predat([&] { m_s.m_bezi = true; });
    const TFormular f = formular({"email", "heslo", "firma", "pocitac_ID"});
    if (!Prihlaseni(f)) {
        konec(false);
        return;
    }
    const auto odpoved = poslat("/ex/kontrola.php", f, QStringLiteral("a se synchronizace"));
    // An answer shorter than two bytes cannot be the check document and ends the run.
    if (!odpoved || odpoved->telo.size() < 2) {
        konec(false);
        return;
    }
    QString chyba;
    const auto dokument = json::precist_dokument(odpoved->telo, &chyba);
    bool ok = false;
    predat([&] {
        if (!dokument) {
            m_s.m_protokol.push_back(QStringLiteral("Kontrola: ") + chyba);
            return;
        }
        ok = m_s.m_kontrola.Zpracovat(*dokument, m_s.m_stav);
        // The skipped records are moved into the run's log, so the state's log starts empty for
        // the later steps.
        m_s.m_protokol += m_s.m_stav.protokol;
        m_s.m_stav.protokol.clear();
    });
    if (!ok) {
        konec(false);
        return;
    }
    predat([&] { m_s.spustit(std::make_shared<Tnahrani>(m_s)); });
}

} // namespace kal
