#pragma once

#include "KlientSMTP.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace kal {

// One send in the background: a worker thread with its own curl handle runs TKlient_SMTP and hands the result
// over to the thread this object lives on (the UI thread), where `dokonceno` is emitted. Only values cross.
class Todeslani_emailu final : public QObject {
    Q_OBJECT
public:
    explicit Todeslani_emailu(QObject* parent = nullptr);
    // Cancels a send still running and waits for its thread.
    ~Todeslani_emailu() override;

    // Starts the send; false when one is already running.
    bool spustit(Tzasilka zasilka);
    bool bezi() const { return m_vlakno != nullptr; }
    // Asks the running send to stop at its next chance.
    void zrusit();
    // The result of the last finished send.
    const Tvysledek_odeslani& vysledek() const { return m_vysledek; }

Q_SIGNALS:
    void dokonceno(const kal::Tvysledek_odeslani& vysledek);

private:
    void prevzit(Tvysledek_odeslani vysledek);

    QThread* m_vlakno = nullptr;
    std::shared_ptr<std::atomic<bool>> m_zruseno;
    Tvysledek_odeslani m_vysledek;
};

} // namespace kal
