/*
 * The shared base of the three workers. It holds the sender taken when the worker is made, builds
 * forms from it and posts requests with retries and cancellation. It also does the login each
 * worker performs first and the end hand-over to the synchronisation object. Results and signals
 * reach that object through predat.
 */
#include "UlohaSynchronizace.h"

#include "Prihlaseni.h"
#include "Synchronizace.h"

#include "model/Kontext.h"
#include "storage/GlobalniNastaveni.h"

namespace kal {

namespace {

const QString kSynchronizace = QStringLiteral("Synchronizace");
constexpr int kSpojeni = 500;
constexpr int kCteni = 30000;

TPravidla_opakovani pravidla(const QString& konec_textu, const QString& nazev_okna) {
    // Every request shares these retry rules; only the end of the retry text and the window title
    // differ.
    return {4, 500, konec_textu, nazev_okna};
}

} // namespace

const QString Tuloha_synchronizace::kOdeslat = QStringLiteral("o se odeslat data na KalamarnikOnline");
const QString Tuloha_synchronizace::kStahnout = QStringLiteral("o se stáhnout data z KalamarnikOnline");

Tuloha_synchronizace::Tuloha_synchronizace(TSynchronizace& s)
    : TUloha_site(s.m_uzivatel), m_s(s), m_kdo(s.odesilatel()) {}

void Tuloha_synchronizace::pridat(TFormular& f, const char* pole) const {
    const QByteArray jmeno(pole);
    // Any name other than the first four sends the computer identifier.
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
    // A failed attempt reads as an empty answer: the password field is emptied before the next attempt.
    opakovany.po_nezdaru = [this] { predat([this] { Q_EMIT m_s.hesloOdmitnuto(false); }); };
    const auto odpoved = opakovany.odeslat(p);
    const auto v =
        vyhodnotit_prihlaseni(odpoved ? odpoved->telo : QByteArray(), m_kdo.firma.left(2), m_kdo.firma.mid(2));
    if (v.druh == Todpoved_prihlaseni::Druh::povoleno)
        return true;
    if (const QString text = v.zprava(); !text.isEmpty())
        zprava(kSynchronizace, text, Uzivatel::Typ::chyba);
    // A list of companies (any answer of two or more characters) leaves the password field alone.
    if (odpoved && odpoved->telo.size() >= 2)
        return false;
    predat([&] {
        // Only a wrong password or used-up attempts clear the password, both in memory and in the
        // saved login, which keeps the email; a failed save is put in the run's log.
        if (v.vymazat_heslo()) {
            // No further run starts until the user types the password again.
            auto& g = m_s.m_kontext.globalni;
            g.ucet_heslo.clear();
            const auto z = ulozit_prihlaseni(m_s.m_kontext.slozka_dat, {g.ucet_email, QString()});
            if (!z.ok())
                m_s.m_protokol.push_back(z.chyba);
        }
        // The field is emptied in every case that reaches here, and the argument tells whether the
        // stored password went too.
        Q_EMIT m_s.hesloOdmitnuto(v.vymazat_heslo());
        Q_EMIT m_s.stavZmenen();
    });
    return false;
}

void Tuloha_synchronizace::konec(bool po_stazeni) {
    // po_stazeni picks the end after a download, which still runs the end steps when closing;
    // false ends as after an error.
    predat([&] { m_s.ukoncit_beh(po_stazeni ? TSynchronizace::Konec::po_stazeni : TSynchronizace::Konec::po_chybe); });
}

} // namespace kal
