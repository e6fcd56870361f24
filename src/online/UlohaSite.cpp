/*
 * Runs network jobs on worker threads and passes their user-interface work to the TPracovnici
 * object's thread. TPracovnici::spustit points the job's hand-overs at itself and runs the job on
 * a new QThread. predat then blocks the worker until the function has run on that thread.
 * zrusit_vse cancels the jobs and delivers queued hand-overs while it waits, so no worker stays
 * blocked.
 */
#include "UlohaSite.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace kal {

void TUloha_site::predat(const std::function<void()>& f) {
    if (zruseno())
        return;
    QObject* cil = m_cil;
    if (!cil || QThread::currentThread() == cil->thread()) {
        f();
        return;
    }
    // The blocking connection keeps the worker waiting, which is why f can be captured by
    // reference. Cancellation is checked again because it may arrive while the call is queued.
    QMetaObject::invokeMethod(
        cil,
        [this, &f] {
            if (!zruseno())
                f();
        },
        Qt::BlockingQueuedConnection);
}

void TUloha_site::zprava(const QString& nazev_okna, const QString& text, Uzivatel::Typ typ) {
    predat([&] { m_uzivatel.zprava(nazev_okna, text, typ); });
}

bool TUloha_site::otazka(const QString& nazev_okna, const QString& text) {
    bool ano = false;
    predat([&] { ano = m_uzivatel.otazka(nazev_okna, text, Uzivatel::Typ::chyba); });
    return ano;
}

TOpakovany_pozadavek::Dotaz TUloha_site::dotaz_na_opakovani() {
    return [this](const QString& konec_textu, const QString& nazev_okna) {
        bool znovu = false;
        predat([&] { znovu = m_uzivatel.Zeptat_se_na_opakovani(konec_textu, nazev_okna); });
        return znovu;
    };
}

TPracovnici::~TPracovnici() {
    zrusit_vse();
}

void TPracovnici::spustit(std::shared_ptr<TUloha_site> uloha) {
    // Set before the thread starts, or the job's first hand-overs would run on the worker thread
    // itself.
    uloha->m_cil = this;
    QThread* vlakno = QThread::create([uloha] { uloha->spustit(); });
    m_ulohy.push_back({vlakno, std::move(uloha)});
    connect(vlakno, &QThread::finished, this, [this, vlakno] {
        const auto it = std::find_if(m_ulohy.begin(), m_ulohy.end(), [&](const Beh& b) { return b.vlakno == vlakno; });
        // Not found once zrusit_vse has taken the list; the handler then only compares the
        // pointer, since that thread may already be deleted.
        if (it == m_ulohy.end())
            return;
        m_ulohy.erase(it);
        vlakno->deleteLater();
        Q_EMIT dokonceno();
    });
    vlakno->start();
}

void TPracovnici::zrusit_vse() {
    for (const Beh& b : m_ulohy)
        b.uloha->zrusit();
    // Moving the list out first means finished handlers delivered by sendPostedEvents find nothing
    // to erase.
    std::vector<Beh> ulohy = std::move(m_ulohy);
    m_ulohy.clear();
    for (const Beh& b : ulohy) {
        // A worker may be waiting for a hand-over queued to this object: let it through (it does nothing now).
        while (!b.vlakno->wait(20))
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        b.vlakno->disconnect(this);
        delete b.vlakno;
    }
}

} // namespace kal
