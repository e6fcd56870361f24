/*
 * Runs one ARES lookup as a network job. spustit builds a retrying connection, announces the busy
 * state, runs hledat, then announces the end. hledat turns the input into an IČ, either directly
 * or by a name search, then loads the record and hands it over. nalezeno turns each register state
 * into a message and the failure flag.
 */
#include "ARES.h"

namespace kal {

namespace {
const QString kNeprecteno = QStringLiteral("Odpověď ARESu se nepodařilo přečíst.");
} // namespace

TARES::TARES(Rezim rezim, QString vstup, const Tadresy_sluzeb& sluzby, Uzivatel& uzivatel)
    : TARES(rezim, std::move(vstup), vytvorit_rejstrik_ARES(sluzby), uzivatel) {}

TARES::TARES(Rezim rezim, QString vstup, std::unique_ptr<Trejstrik_ARES> rejstrik, Uzivatel& uzivatel, int spojeni_ms,
             int cteni_ms)
    : TUloha_site(uzivatel), m_rezim(rezim), m_vstup(std::move(vstup)), m_rejstrik(std::move(rejstrik)),
      m_spojeni_ms(spojeni_ms), m_cteni_ms(cteni_ms) {}

void TARES::spustit() {
    // Both register requests go through this one connection, so one retry question and one
    // cancellation cover both.
    TOpakovany_pozadavek spojeni(m_spojeni_ms, m_cteni_ms,
                                 {1, 30000, QStringLiteral("o se načíst údaje z ARESu"), kNazevOkna},
                                 dotaz_na_opakovani(), priznak_zruseni());
    predat([this] {
        if (probiha)
            probiha(m_rezim, true);
    });
    hledat(spojeni);
    // A give-up on the connection counts as failure even when hledat itself set nothing.
    m_selhalo = m_selhalo || spojeni.selhalo();
    // The end is handed over on every path, so the busy state never stays on.
    predat([this] {
        if (probiha)
            probiha(m_rezim, false);
        if (konec)
            konec(m_rezim);
    });
}

void TARES::hledat(TOpakovany_pozadavek& spojeni) {
    const QString text = ares::upravit_vstup(m_vstup);
    if (text.isEmpty())
        return;
    QString IC;
    if (ares::je_cislo(text)) {
        // A numeric input is taken as the IČ, completed by doplnit_IC, with no search request.
        IC = ares::doplnit_IC(text);
    } else {
        const Trejstrik_ARES::Vysledek v = m_rejstrik->najit(text, spojeni);
        if (!nalezeno(v, QStringLiteral("Firma nebyla dle názvu v ARESu nalezena, zadej její IČ.")))
            return;
        IC = v.IC;
    }
    // A name search whose hit carries no IČ ends here.
    if (IC.isEmpty()) {
        zprava(kNazevOkna, QStringLiteral("Firma nebyla v ARESu nalezena."), Uzivatel::Typ::informace);
        return;
    }
    Trejstrik_ARES::Vysledek v = m_rejstrik->nacist(IC, m_rezim == Rezim::moje_firma, spojeni);
    if (!nalezeno(v, QStringLiteral("Dané IČ neexistuje.")))
        return;
    // Stored before the hand-over so vysledek() holds it; the lambda reads this member, not a
    // local.
    m_vysledek = std::move(v.udaje);
    predat([this] {
        if (ziskano)
            ziskano(m_rezim, *m_vysledek);
    });
}

bool TARES::nalezeno(const Trejstrik_ARES::Vysledek& v, const QString& nenalezeno) {
    switch (v.stav) {
    case Trejstrik_ARES::Stav::selhalo:
        return false;
    case Trejstrik_ARES::Stav::necitelne:
        zprava(kNazevOkna, kNeprecteno, Uzivatel::Typ::chyba);
        return false;
    case Trejstrik_ARES::Stav::nenalezeno:
        m_selhalo = true;
        zprava(kNazevOkna, nenalezeno, Uzivatel::Typ::informace);
        return false;
    case Trejstrik_ARES::Stav::nalezeno:
        break;
    }
    return true;
}

} // namespace kal
