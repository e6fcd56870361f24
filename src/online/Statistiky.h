#pragma once

#include "model/Zaznamy.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace kal {

class TPracovnici;
class Uzivatel;

// Who a report or a synchronisation request comes from, and where it goes.
struct Todesilatel {
    QString adresa;     // the service's scheme, host and port
    QString certifikat; // trusted instead of the system's authorities, when set
    QString email;
    QString heslo; // the password digest
    QString firma; // the open company's identifier
    QString pocitac;
    QString pocitac_ID;
};

// Usage reports: which own company is in use on this computer and whether the program keeps running. Entries
// queue in memory; one report carries every entry queued, and an entry leaves the queue only when a report that
// carried it went through, so failed reports travel with the next one. At most one report is sent at a time.
class TStatistiky final : public QObject {
    Q_OBJECT
public:
    enum Stav { necinny = 0, odesila = 1, odesila_a_ceka = 2 };

    // Without pracovnici (a command-line run) a report is sent at once on the calling thread.
    TStatistiky(Uzivatel& uzivatel, TPracovnici* pracovnici, QObject* parent = nullptr);

    // The sender's current values; asked on the user-interface thread when a report starts.
    std::function<Todesilatel()> odesilatel;

    // Queues an entry for the company and sends, or leaves it for the report that is being sent to pass on.
    void Odeslat_statistiku(const QString& zeme, const QString& IC, bool bezi);

    int stav() const { return m_stav; }
    const std::vector<Tstatistika_k_odeslani>& fronta() const { return m_fronta; }

    // The text of "data" for the entries.
    static QByteArray data(const std::vector<Tstatistika_k_odeslani>& zaznamy);

Q_SIGNALS:
    // The last report has ended and none is waiting.
    void skonceno();

private:
    class Uloha;
    void spustit();

    Uzivatel& m_uzivatel;
    TPracovnici* m_pracovnici;
    int m_stav = necinny;
    std::vector<Tstatistika_k_odeslani> m_fronta;
};

} // namespace kal
