/*
 * Starts business-register lookups and routes what they find. Nacist marks a mode busy, builds a
 * TARES job whose callbacks (busy state, result, end) call back into this object, and hands it to
 * the workers. A result goes either to the caller's receiver or through ziskano, which passes
 * complete records to Udaje_ziskany and incomplete ones to the doplnit_udaje hook. For an own
 * company, the registration statement found is parked in the company manager while the record is
 * being saved.
 */
#include "NacitaniARES.h"

#include "SpravaFiremProgramu.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "storage/PartneriFirem.h"

namespace kal {

Tnacitani_ARES::Tnacitani_ARES(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                               Tsprava_firem_programu& sprava, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_sprava(sprava) {}

// The jobs' callbacks capture this, so the workers are dealt with while the object is still whole.
Tnacitani_ARES::~Tnacitani_ARES() {
    m_pracovnici.zrusit_vse();
}

bool Tnacitani_ARES::Nacist(Rezim rezim, const QString& text, std::function<void(const Tudaje_ARES&)> prijemce) {
    // A busy mode, or a text that normalises to nothing, returns false before any state or signal
    // changes.
    if (probiha(rezim) || ares::upravit_vstup(text).isEmpty())
        return false;
    // Busy from the press on, so a second press cannot start a second lookup before the worker runs.
    m_probiha[index(rezim)] = true;
    Q_EMIT probihaZmeneno(rezim, true);
    auto uloha = std::make_shared<TARES>(rezim, text, m_kontext.sluzby, m_uzivatel);
    uloha->probiha = [this](Rezim r, bool b) {
        // Skips the signal when the job reports a state already set, such as the true set on the
        // press above.
        if (m_probiha[index(r)] == b)
            return;
        m_probiha[index(r)] = b;
        Q_EMIT probihaZmeneno(r, b);
    };
    if (prijemce)
        uloha->ziskano = [this, prijemce](Rezim r, const Tudaje_ARES& udaje) {
            // In own-company mode the statement is parked before the receiver runs, so a save that
            // the receiver triggers can pick it up.
            if (r == Rezim::moje_firma)
                m_sprava.ocekavat_udaj_o_registraci(udaje.firma.IC, udaje.udaj_o_registraci);
            prijemce(udaje);
        };
    else
        uloha->ziskano = [this](Rezim r, const Tudaje_ARES& udaje) { ziskano(r, udaje); };
    uloha->konec = [this](Rezim r) { Q_EMIT dokonceno(r); };
    m_pracovnici.spustit(std::move(uloha));
    return true;
}

bool Tnacitani_ARES::Nacist_povoleno(const QString& text) const {
    const QString t = ares::upravit_vstup(text);
    if (t.isEmpty())
        return false;
    // A non-numeric text (a name search) is always allowed. A number is completed to a full IČ and
    // refused only when an own company with that IČ is already registered.
    if (!ares::je_cislo(t))
        return true;
    return !m_kontext.Mam_firmu(QStringLiteral("CZ"), ares::doplnit_IC(t));
}

void Tnacitani_ARES::ziskano(Rezim rezim, const Tudaje_ARES& udaje) {
    Q_EMIT vymazatVstup(rezim);
    if (!udaje.doplnit_udaje) {
        Udaje_ziskany(udaje, rezim, true);
        return;
    }
    // With no company editor hooked, an incomplete record is dropped.
    if (!doplnit_udaje)
        return;
    // Saving the completed company goes the way of a company entered by hand; the statement found waits for it.
    if (rezim == Rezim::moje_firma)
        m_sprava.ocekavat_udaj_o_registraci(udaje.firma.IC, udaje.udaj_o_registraci);
    const bool ulozeno = doplnit_udaje(udaje.firma, rezim);
    // Cleared as soon as the editor returns, saved or not, so the statement never attaches to a
    // later save.
    m_sprava.ocekavat_udaj_o_registraci({}, {});
    if (ulozeno && rezim == Rezim::moje_firma)
        prevzit_jmeno(udaje);
}

void Tnacitani_ARES::prevzit_jmeno(const Tudaje_ARES& udaje) {
    if (udaje.pravnicka_osoba || !m_kontext.globalni.name.isEmpty())
        return;
    m_kontext.globalni.name = udaje.firma.nazev;
    Q_EMIT jmenoZmeneno();
}

void Tnacitani_ARES::Udaje_ziskany(const Tudaje_ARES& udaje, Rezim rezim, bool pridat_firmu) {
    if (rezim == Rezim::partner) {
        // A shared copy, so the firm list and the invoice editor hold the same object. With
        // pridat_firmu false it only gets its identifier and is shown.
        auto firma = std::make_shared<Tfirma>(udaje.firma);
        if (pridat_firmu)
            m_kontext.firmy.push_back(firma);
        m_partneri.ID_firmy(*firma);
        if (zobrazit_firmu)
            zobrazit_firmu(firma);
        return;
    }
    // A name search may lead to a company already registered; a second entry would share its folder.
    if (m_kontext.Mam_firmu(QStringLiteral("CZ"), udaje.firma.IC)) {
        m_uzivatel.zprava(TARES::kNazevOkna, QStringLiteral("Tato firma je již v evidenci."), Uzivatel::Typ::informace);
        return;
    }
    Tfirma firma = udaje.firma;
    // The new own company is stamped with the current time, cut to whole seconds.
    firma.datum = oriznoutNaSekundy(ted());
    prevzit_jmeno(udaje);
    m_sprava.Pridat_moji_firmu(firma, udaje.udaj_o_registraci);
}

} // namespace kal
