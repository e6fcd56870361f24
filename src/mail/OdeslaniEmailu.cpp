#include "OdeslaniEmailu.h"

#include <QThread>

namespace kal {

Todeslani_emailu::Todeslani_emailu(QObject* parent) : QObject(parent) {
    Pripravit_curl();
}

Todeslani_emailu::~Todeslani_emailu() {
    if (m_vlakno) {
        zrusit();
        m_vlakno->wait();
        delete m_vlakno;
    }
}

bool Todeslani_emailu::spustit(Tzasilka zasilka) {
    if (m_vlakno)
        return false;
    m_zruseno = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<const std::atomic<bool>> zruseno = m_zruseno;
    // The result goes back as a queued call on this object: it runs on this object's thread, and not at all
    // once this object is gone (the destructor waits for the thread first).
    m_vlakno = QThread::create([this, zasilka = std::move(zasilka), zruseno] {
        TKlient_SMTP klient(zruseno);
        Tvysledek_odeslani v = klient.Odeslat(zasilka);
        QMetaObject::invokeMethod(
            this, [this, v = std::move(v)]() mutable { prevzit(std::move(v)); }, Qt::QueuedConnection);
    });
    m_vlakno->start();
    return true;
}

void Todeslani_emailu::zrusit() {
    if (m_zruseno)
        m_zruseno->store(true);
}

void Todeslani_emailu::prevzit(Tvysledek_odeslani vysledek) {
    if (m_vlakno) {
        m_vlakno->wait();
        delete m_vlakno;
        m_vlakno = nullptr;
    }
    m_vysledek = std::move(vysledek);
    Q_EMIT dokonceno(m_vysledek);
}

} // namespace kal
