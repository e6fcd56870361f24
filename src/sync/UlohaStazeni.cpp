/*
 * The third worker sends the download request built from the run's state and fetches the logo and
 * signature the check chose to fetch. It has records, account settings and pictures taken over on
 * the synchronisation object's thread. It always ends the run as after a download, even when the
 * login fails or the document cannot be read.
 */
#include "UlohaStazeni.h"

#include "Dokumenty.h"
#include "Synchronizace.h"

namespace kal {

// An empty body is treated like a failed request, so no picture is stored and the run is not
// counted as successful.
std::optional<THttp_odpoved> Tstazeni::obrazek(const char* cesta, const TFormular& f) {
    auto odpoved = poslat(cesta, f, kStahnout);
    if (odpoved && odpoved->telo.isEmpty())
        return std::nullopt;
    return odpoved;
}

void Tstazeni::spustit() {
    TFormular f = formular({"email", "heslo", "firma", "pocitac", "pocitac_ID"});
    if (!Prihlaseni(f)) {
        // Even a failed login here ends as after a download, so the end steps still run while
        // closing.
        konec(true);
        return;
    }
    QByteArray pozadavek;
    Takce_obrazku logo = Takce_obrazku::nic;
    Takce_obrazku podpis = Takce_obrazku::nic;
    // The request and the picture decisions are copied out of the state on its own thread, so the
    // network steps below do not read it.
    predat([&] {
        pozadavek = QByteArray::fromStdString(dokumenty::Pozadavek_stazeni(m_s.m_stav).dump());
        logo = m_s.m_stav.logo.akce;
        podpis = m_s.m_stav.podpis.akce;
    });
    f.pridat_text("data", QString::fromUtf8(pozadavek));
    const auto odpoved = poslat("/ex/stazeni.php", f, kStahnout);
    std::optional<Tjson> dokument;
    QString chyba;
    if (odpoved) {
        dokument = json::precist_dokument(odpoved->telo, &chyba);
        if (!dokument)
            chyba = QStringLiteral("Stažení: ") + chyba;
    }
    std::optional<THttp_odpoved> nove_logo;
    std::optional<THttp_odpoved> novy_podpis;
    // Pictures are fetched only when the document was read, since nothing is taken over without
    // it.
    if (dokument && logo == Takce_obrazku::stahnout)
        nove_logo = obrazek("/ex/stazeni_loga.php", f);
    if (dokument && podpis == Takce_obrazku::stahnout)
        novy_podpis = obrazek("/ex/stazeni_podpisu.php", f);
    predat([&] {
        Tstav_synchronizace& stav = m_s.m_stav;
        if (!chyba.isEmpty())
            m_s.m_protokol.push_back(chyba);
        if (!dokument)
            return;
        const Tvysledek_prevzeti v = m_s.m_prevzeti.Prevzit(*dokument, stav);
        m_s.m_prevzeti.Prevzit_nastaveni_uctu(*dokument, stav);
        bool obrazky = false;
        if (nove_logo)
            obrazky |= !m_s.m_prevzeti
                            .Ulozit_obrazek(QStringLiteral("logo"), nove_logo->typ_obsahu, nove_logo->telo,
                                            stav.logo.cas_serveru, stav)
                            .isEmpty();
        if (novy_podpis)
            obrazky |= !m_s.m_prevzeti
                            .Ulozit_obrazek(QStringLiteral("signature"), novy_podpis->typ_obsahu, novy_podpis->telo,
                                            stav.podpis.cas_serveru, stav)
                            .isEmpty();
        // Local removal follows the check's decisions, and the pictures are reported changed even
        // if no file was there.
        if (stav.logo.akce == Takce_obrazku::smazat_mistni || stav.podpis.akce == Takce_obrazku::smazat_mistni) {
            m_s.m_prevzeti.Smazat_obrazky(stav);
            obrazky = true;
        }
        m_s.m_protokol += stav.protokol;
        m_s.m_protokol += v.chyby;
        stav.protokol.clear();
        // Success needs the upload to have gone through, no failed writes, and each picture chosen
        // for fetching to have arrived with a body; a picture refused for its content type still
        // counts.
        m_s.m_uspech = !m_s.m_nahrani_selhalo && v.chyby.isEmpty() && (logo != Takce_obrazku::stahnout || nove_logo) &&
                       (podpis != Takce_obrazku::stahnout || novy_podpis);
        Q_EMIT m_s.prevzato(v);
        if (obrazky)
            Q_EMIT m_s.obrazkyZmeneny();
    });
    konec(true);
}

} // namespace kal
