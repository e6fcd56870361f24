/*
 * Runs one synchronisation as three workers in a fixed chain: the check logs in and asks the
 * service whether the company may synchronise, the upload sends the local changes with the images,
 * and the download fetches the service's records and images and takes them over. Each worker makes
 * its requests on its own thread and hands reads and changes of the shared TSynchronizace state to
 * predat, which runs them on the user-interface thread; the next worker is started from inside
 * such a hand-over. Requests go through poslat or Prihlaseni, which add the sender's certificates
 * and the run's retry rules. The chain ends in konec: with false when the check or the upload's
 * login fails, with true once the download has started.
 */
#include "UlohySynchronizace.h"

#include "Dokumenty.h"
#include "Prihlaseni.h"
#include "Synchronizace.h"

#include "model/Kontext.h"
#include "storage/GlobalniNastaveni.h"

#include <QFile>
#include <QFileInfo>

namespace kal {

namespace {

const QString kSynchronizace = QStringLiteral("Synchronizace");
const QString kOdeslat = QStringLiteral("o se odeslat data na KalamarnikOnline");
const QString kStahnout = QStringLiteral("o se stáhnout data z KalamarnikOnline");
constexpr int kSpojeni = 500;
constexpr int kCteni = 30000;

// Every request of a run gets the same two numbers; only the retry question's tail and the window
// title differ between calls.
TPravidla_opakovani pravidla(const QString& konec_textu, const QString& nazev_okna) {
    return {4, 500, konec_textu, nazev_okna};
}

} // namespace

// The sender's values are copied once, so all requests of this worker use the same address, login
// and computer even if the user edits them while it runs.
Tuloha_synchronizace::Tuloha_synchronizace(TSynchronizace& s)
    : TUloha_site(s.m_uzivatel), m_s(s), m_kdo(s.odesilatel()) {}

void Tuloha_synchronizace::pridat(TFormular& f, const char* pole) const {
    const QByteArray jmeno(pole);
    // Any name other than the first four falls through to the computer ID, so "pocitac_ID" and a
    // misspelt name both give m_kdo.pocitac_ID.
    f.pridat_text(jmeno, jmeno == "email"     ? m_kdo.email
                         : jmeno == "heslo"   ? m_kdo.heslo
                         : jmeno == "firma"   ? m_kdo.firma
                         : jmeno == "pocitac" ? m_kdo.pocitac
                                              : m_kdo.pocitac_ID);
}

TFormular Tuloha_synchronizace::formular(std::initializer_list<const char*> pole) const {
    TFormular f;
    for (const char* p : pole)
        pridat(f, p);
    return f;
}

std::optional<THttp_odpoved> Tuloha_synchronizace::poslat(const char* cesta, const TFormular& f,
                                                          const QString& konec_textu) {
    // The path is appended to the service address, e.g. adresa + "/ex/kontrola.php"; the
    // connection and read limits are the file's two constants.
    THttp_pozadavek p = f.pozadavek(m_kdo.adresa + QLatin1StringView(cesta));
    p.certifikaty = m_kdo.certifikat;
    TOpakovany_pozadavek opakovany(kSpojeni, kCteni, pravidla(konec_textu, kSynchronizace), dotaz_na_opakovani(),
                                   priznak_zruseni());
    return opakovany.odeslat(p);
}

bool Tuloha_synchronizace::Prihlaseni(const TFormular& f) {
    THttp_pozadavek p = f.pozadavek(m_kdo.adresa + QStringLiteral("/ex/externi_prihlaseni.php"));
    p.certifikaty = m_kdo.certifikat;
    TOpakovany_pozadavek opakovany(kSpojeni, kCteni, pravidla(kOdeslat, QStringLiteral("Přihlášení")),
                                   dotaz_na_opakovani(), priznak_zruseni());
    const auto odpoved = opakovany.odeslat(p);
    // A missing answer is judged as an empty body. The company string is split after its second
    // character, e.g. "AB123" gives "AB" and "123".
    const auto v =
        vyhodnotit_prihlaseni(odpoved ? odpoved->telo : QByteArray(), m_kdo.firma.left(2), m_kdo.firma.mid(2));
    if (v.druh == Todpoved_prihlaseni::Druh::povoleno)
        return true;
    if (const QString text = v.zprava(); !text.isEmpty())
        zprava(kSynchronizace, text, Uzivatel::Typ::chyba);
    // A list of companies (any answer of two or more characters) leaves the password field alone.
    if (odpoved && odpoved->telo.size() >= 2)
        return false;
    // Runs after any message has been shown. The stored password is cleared only when the verdict
    // asks for it, but hesloOdmitnuto is emitted either way with that flag.
    predat([&] {
        if (v.vymazat_heslo()) {
            // No further run starts until the user types the password again.
            auto& g = m_s.m_kontext.globalni;
            g.ucet_heslo.clear();
            const auto z = ulozit_prihlaseni(m_s.m_kontext.slozka_dat, {g.ucet_email, QString()});
            if (!z.ok())
                m_s.m_protokol.push_back(z.chyba);
        }
        Q_EMIT m_s.hesloOdmitnuto(v.vymazat_heslo());
        Q_EMIT m_s.stavZmenen();
    });
    return false;
}

void Tuloha_synchronizace::konec(bool po_stazeni) {
    predat([&] { m_s.ukoncit_beh(po_stazeni ? TSynchronizace::Konec::po_stazeni : TSynchronizace::Konec::po_chybe); });
}

void Tkontrola::spustit() {
    // Marked as running on the user-interface thread before the first request is made.
    predat([&] { m_s.m_bezi = true; });
    const TFormular f = formular({"email", "heslo", "firma", "pocitac_ID"});
    if (!Prihlaseni(f)) {
        konec(false);
        return;
    }
    // An answer body shorter than two characters ends the run here without a message of its own.
    const auto odpoved = poslat("/ex/kontrola.php", f, QStringLiteral("a se synchronizace"));
    if (!odpoved || odpoved->telo.size() < 2) {
        konec(false);
        return;
    }
    QString chyba;
    const auto dokument = json::precist_dokument(odpoved->telo, &chyba);
    bool ok = false;
    // ok is set inside the hand-over and read right after it, so the check's verdict and the moved
    // log lines are in place before the next step is chosen.
    predat([&] {
        if (!dokument) {
            m_s.m_protokol.push_back(QStringLiteral("Kontrola: ") + chyba);
            return;
        }
        ok = m_s.m_kontrola.Zpracovat(*dokument, m_s.m_stav);
        m_s.m_protokol += m_s.m_stav.protokol;
        m_s.m_stav.protokol.clear();
    });
    if (!ok) {
        konec(false);
        return;
    }
    // The upload is started from the user-interface thread; this worker returns after the
    // hand-over.
    predat([&] { m_s.spustit(std::make_shared<Tnahrani>(m_s)); });
}

void Tnahrani::spustit() {
    // pocitac and pocitac_ID are added after the images and the data, so the form's order is
    // email, heslo, firma, images, data, pocitac, pocitac_ID.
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
    // The upload document and the image paths are gathered on the user-interface thread; the files
    // themselves are read afterwards on this worker's thread.
    predat([&] {
        dokument = dokumenty::Nahrani(m_s.m_kontext, m_s.m_stav);
        for (const auto& [pole, o] : {std::pair{"logo", &m_s.m_stav.logo}, std::pair{"podpis", &m_s.m_stav.podpis}}) {
            if (o->akce == Takce_obrazku::nahrat && !o->soubor.isEmpty())
                obrazky.push_back({pole, o->soubor});
        }
    });
    for (const Soubor& s : obrazky) {
        QFile soubor(s.cesta);
        // An image file that cannot be opened is left out of the form without a message.
        if (soubor.open(QIODevice::ReadOnly))
            f.pridat_soubor(s.pole, QFileInfo(s.cesta).fileName(), soubor.readAll());
    }
    f.pridat_text("data", QString::fromUtf8(json::text_nahrani(dokument)));
    pridat(f, "pocitac");
    pridat(f, "pocitac_ID");
    const auto odpoved = poslat("/ex/nahrani.php", f, kOdeslat);
    // A failed upload does not stop the run: the download still starts, and m_nahrani_selhalo
    // keeps the run from counting as a success.
    predat([&] {
        if (odpoved) {
            // Only what the service took may leave the deletion logs.
            m_s.m_protokol += dokumenty::Vyprazdnit_logy(m_s.m_kontext);
        } else {
            m_s.m_nahrani_selhalo = true;
        }
        m_s.spustit(std::make_shared<Tstazeni>(m_s));
    });
}

std::optional<THttp_odpoved> Tstazeni::obrazek(const char* cesta, const TFormular& f) {
    // An answer with an empty body counts as no image, so the run's success check treats that
    // image as not downloaded.
    auto odpoved = poslat(cesta, f, kStahnout);
    if (odpoved && odpoved->telo.isEmpty())
        return std::nullopt;
    return odpoved;
}

void Tstazeni::spustit() {
    TFormular f = formular({"email", "heslo", "firma", "pocitac", "pocitac_ID"});
    if (!Prihlaseni(f)) {
        konec(true);
        return;
    }
    QByteArray pozadavek;
    Takce_obrazku logo = Takce_obrazku::nic;
    Takce_obrazku podpis = Takce_obrazku::nic;
    // The request and both image actions are captured once, so the image requests below and the
    // success check use the values the request was built from.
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
    // The images are fetched only when the main answer parsed as a document.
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
        if (stav.logo.akce == Takce_obrazku::smazat_mistni || stav.podpis.akce == Takce_obrazku::smazat_mistni) {
            m_s.m_prevzeti.Smazat_obrazky(stav);
            obrazky = true;
        }
        m_s.m_protokol += stav.protokol;
        m_s.m_protokol += v.chyby;
        stav.protokol.clear();
        // Success needs a complete upload, no take-over errors and every requested image received;
        // e.g. logo == stahnout with nove_logo empty makes the run fail even with no errors.
        m_s.m_uspech = !m_s.m_nahrani_selhalo && v.chyby.isEmpty() && (logo != Takce_obrazku::stahnout || nove_logo) &&
                       (podpis != Takce_obrazku::stahnout || novy_podpis);
        Q_EMIT m_s.prevzato(v);
        if (obrazky)
            Q_EMIT m_s.obrazkyZmeneny();
    });
    // Called with true even when the download's answer was missing or unreadable; the outcome is
    // carried by m_uspech.
    konec(true);
}

} // namespace kal
