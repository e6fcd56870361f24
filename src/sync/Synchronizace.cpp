/*
 * Drives one synchronisation run of the open company and settles what follows it. A start resets
 * the run's state and hands the check worker to the workers. The check chains to the upload, and
 * the upload to the download, each handing its results back to this object's thread. ukoncit_beh
 * then chooses between closing the window, a waiting company switch and the invoice mailing hook.
 * m_probiha spans a whole run and m_bezi is set by the check worker, both cleared at the end;
 * m_zacina marks a usage report sent from inside Synchronizovat.
 */
#include "Synchronizace.h"

#include "UlohaKontroly.h"

#include "model/Kontext.h"
#include "storage/MojeFirmy.h"

namespace kal {

TSynchronizace::TSynchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tslozka_firmy& slozka,
                               TPracovnici* pracovnici, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_slozka(slozka),
      m_pracovnici(pracovnici), m_kontrola(kontext, uzivatel, slozka), m_prevzeti(kontext, uzivatel, partneri, slozka),
      m_statistiky(uzivatel, pracovnici) {
    // The statistics are sent with the same address, account and company the workers use, read
    // afresh for each report.
    m_statistiky.odesilatel = [this] { return odesilatel(); };
    connect(&m_statistiky, &TStatistiky::skonceno, this, &TSynchronizace::konec_statistiky);
}

TSynchronizace::~TSynchronizace() = default;

Todesilatel TSynchronizace::odesilatel() const {
    Todesilatel o;
    o.adresa = adresa;
    // Trailing slashes go, so joining "/ex/..." paths never gives a double slash.
    while (o.adresa.endsWith(u'/'))
        o.adresa.chop(1);
    o.certifikat = certifikat;
    o.email = m_kontext.globalni.ucet_email;
    o.heslo = m_kontext.globalni.ucet_heslo;
    // With no open company the company identifier stays empty.
    if (!m_kontext.otevrena_firma.isEmpty())
        o.firma = identifikator_moji_firmy(m_kontext.jazyk(QStringLiteral("cs")).get(), m_kontext.moje_firma);
    o.pocitac = pocitac;
    o.pocitac_ID = pocitac_ID;
    return o;
}

bool TSynchronizace::muze_synchronizovat() const {
    return !m_probiha && m_statistiky.stav() == TStatistiky::necinny && !m_kontext.globalni.ucet_email.isEmpty() &&
           !m_kontext.globalni.ucet_heslo.isEmpty();
}

void TSynchronizace::spustit(std::shared_ptr<TUloha_site> uloha) {
    if (m_pracovnici)
        m_pracovnici->spustit(std::move(uloha));
    else
        uloha->spustit();
}

bool TSynchronizace::Synchronizovat(bool ukonceni) {
    if (m_kontext.otevrena_firma.isEmpty()) {
        Q_EMIT stavZmenen();
        return false;
    }
    const QString firma = odesilatel().firma;
    // The report goes whether or not there is an account. A report that ends before the run below has started
    // (sent on this thread) leaves the closing to the caller or to the run.
    m_zacina = true;
    // The identifier's first two characters are the country code and the rest the company number.
    // The third argument is false for the last run before closing or a switch.
    m_statistiky.Odeslat_statistiku(firma.left(2), firma.mid(2), !ukonceni);
    m_zacina = false;
    m_kontrola.Kontrola();
    const auto& g = m_kontext.globalni;
    if (g.ucet_email.isEmpty() || g.ucet_heslo.isEmpty()) {
        Q_EMIT stavZmenen();
        return false;
    }
    // While a run is under way a new start only answers true; a waiting company switch lets it
    // begin a fresh run.
    if (m_probiha && !(meni_se_firma && meni_se_firma()))
        return true; // a run is under way; its end sees the closing or the switch
    m_uspech = false;
    m_nahrani_selhalo = false;
    m_protokol.clear();
    // The previous run's outcome, log and decisions are cleared before the check worker reads the
    // state.
    m_stav.vymazat();
    m_probiha = true;
    Q_EMIT zobrazitPrubeh();
    Q_EMIT stavZmenen();
    spustit(std::make_shared<Tkontrola>(*this));
    return true;
}

void TSynchronizace::ukoncit_beh(Konec jak) {
    m_bezi = false;
    const bool zmena = meni_se_firma && meni_se_firma();
    const bool zavirani = zavira_se && zavira_se();
    // When closing, an error or the absence of a switch ends without opening another company; a
    // finished download still gets the end steps. If the usage report is still going,
    // konec_statistiky closes the window later.
    if (zavirani && (jak == Konec::po_chybe || !zmena)) {
        if (jak == Konec::po_stazeni)
            Konec_synchronizace();
        m_probiha = false;
        if (m_statistiky.stav() == TStatistiky::necinny)
            Q_EMIT zavritOkno();
    } else {
        Konec_synchronizace();
        // While a switch waits, Konec_synchronizace has already started the next run, so m_probiha
        // and the progress window are left to it.
        if (!zmena) {
            m_probiha = false;
            Q_EMIT skrytPrubeh();
        }
    }
    Q_EMIT stavZmenen();
}

void TSynchronizace::Konec_synchronizace() {
    Q_EMIT restartovatCasovac();
    // m_probiha is cleared before the call below, so the run for the newly opened company is not
    // taken as one already under way.
    if (meni_se_firma && meni_se_firma()) {
        // The company being left is done: open the chosen one and synchronise it.
        m_probiha = false;
        if (dokoncit_zmenu_firmy)
            dokoncit_zmenu_firmy();
        // When no run starts (no open company or no account), nothing will hide the progress
        // window later, so it is hidden here.
        if (!Synchronizovat(false))
            Q_EMIT skrytPrubeh();
        return;
    }
    Q_EMIT stavZmenen();
    if (Rozeslani_faktur)
        Rozeslani_faktur();
}

void TSynchronizace::konec_statistiky() {
    Q_EMIT stavZmenen();
    // A report ending inside Synchronizovat, during a run or with the worker still marked active
    // leaves the closing to ukoncit_beh.
    if (!m_zacina && !m_probiha && !m_bezi && zavira_se && zavira_se())
        Q_EMIT zavritOkno();
}

} // namespace kal
