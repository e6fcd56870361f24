#pragma once

#include "KontrolaSynchronizace.h"
#include "PrevzetiSynchronizace.h"
#include "StavSynchronizace.h"

#include "online/Statistiky.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kal {

class TPracovnici;
class TUloha_site;
class Tkontext;
class Tpartneri_firem;
class Tslozka_firmy;
class Uzivatel;

// Synchronisation runs of the open company on the user-interface side: starting a run, the three workers it
// chains (check, upload, download), the end of a run, and the usage reports that go with every start. The
// workers do their network requests on their own threads and hand everything else over to this object's
// thread.
class TSynchronizace final : public QObject {
    Q_OBJECT
public:
    // Without pracovnici (a command-line run) the workers run one after another on the calling thread.
    TSynchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tslozka_firmy& slozka,
                   TPracovnici* pracovnici, QObject* parent = nullptr);
    ~TSynchronizace() override;

    // Where the service answers and what this computer is; the account comes from the global settings.
    QString adresa;
    QString certifikat;
    QString pocitac;
    QString pocitac_ID;

    // Hooks of the program around a run. zavira_se: the user is closing the program. meni_se_firma: a company
    // switch waits for this run; dokoncit_zmenu_firmy opens the chosen company. Rozeslani_faktur sends the
    // invoices queued for automatic e-mailing. Unset hooks mean: not closing, no switch, nothing to send.
    std::function<bool()> zavira_se;
    std::function<bool()> meni_se_firma;
    std::function<void()> dokoncit_zmenu_firmy;
    std::function<void()> Rozeslani_faktur;

    // Starts a run (ukonceni: the last one before the program closes or the company changes). True when a run
    // is under way afterwards, so its end will go on with the switch or the closing.
    bool Synchronizovat(bool ukonceni);
    // The end of a run.
    void Konec_synchronizace();

    // The progress window shows from the start of a run to its end.
    bool probiha() const { return m_probiha; }
    bool bezi() const { return m_bezi; }
    // Neither a run nor a usage report is under way: the program may close.
    bool muze_zavrit() const { return !m_probiha && !m_bezi && m_statistiky.stav() == TStatistiky::necinny; }
    // The account is complete and nothing is under way: "Synchronizovat" may be pressed.
    bool muze_synchronizovat() const;

    // How the last run went: true when it logged in, checked, sent and took over the download.
    bool uspesny_beh() const { return m_uspech; }
    // The records the last run skipped, with the reasons.
    const QStringList& protokol() const { return m_protokol; }

    TStatistiky& statistiky() { return m_statistiky; }
    const Tstav_synchronizace& stav() const { return m_stav; }
    Todesilatel odesilatel() const;

Q_SIGNALS:
    void zobrazitPrubeh();
    void skrytPrubeh();
    // The 180 000 ms synchronisation timer counts from now.
    void restartovatCasovac();
    // Whether "Synchronizovat" may be pressed may have changed.
    void stavZmenen();
    // The run and the report have ended while the program closes: close the window.
    void zavritOkno();
    // A failed login, and every failed attempt of its request, empties the "Heslo:" field; the stored digest
    // went too when vymazano holds.
    void hesloOdmitnuto(bool vymazano);
    // The download has been taken over: lists and pages show the new records.
    void prevzato(const Tvysledek_prevzeti& vysledek);
    // A logo or signature was fetched or removed.
    void obrazkyZmeneny();

private:
    friend class Tuloha_synchronizace;
    friend class Tkontrola;
    friend class Tnahrani;
    friend class Tstazeni;

    enum class Konec { po_stazeni, po_chybe };
    void spustit(std::shared_ptr<TUloha_site> uloha);
    // The end hand-over of every run.
    void ukoncit_beh(Konec jak);
    void konec_statistiky();

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tslozka_firmy& m_slozka;
    TPracovnici* m_pracovnici;
    Tkontrola_synchronizace m_kontrola;
    Tprevzeti_synchronizace m_prevzeti;
    TStatistiky m_statistiky;
    Tstav_synchronizace m_stav;
    bool m_probiha = false;
    bool m_bezi = false;
    bool m_uspech = false;
    bool m_nahrani_selhalo = false;
    bool m_zacina = false;
    QStringList m_protokol;
};

} // namespace kal
