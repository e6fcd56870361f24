#pragma once

#include "OpakovanyPozadavek.h"

#include "model/Uzivatel.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace kal {

class TPracovnici;

// One network job. Its work runs on a worker thread of its own; whatever touches the user interface or the
// program's lists is handed over to the user-interface thread, and the worker waits until it has run. Messages
// and the retry question are hand-overs too. Run without TPracovnici (a command-line run), the hand-overs run
// at once on the calling thread.
class TUloha_site {
public:
    explicit TUloha_site(Uzivatel& uzivatel) : m_uzivatel(uzivatel) {}
    virtual ~TUloha_site() = default;
    TUloha_site(const TUloha_site&) = delete;
    TUloha_site& operator=(const TUloha_site&) = delete;

    // The job's work, on the thread that runs it.
    virtual void spustit() = 0;

    // Ends the job as soon as possible: a running transfer is aborted and no hand-over runs any more.
    void zrusit() { m_zruseno = true; }
    bool zruseno() const { return m_zruseno.load(); }
    const std::atomic_bool* priznak_zruseni() const { return &m_zruseno; }

protected:
    // Runs f on the user-interface thread and waits for it; skipped once the job is cancelled.
    void predat(const std::function<void()>& f);
    void zprava(const QString& nazev_okna, const QString& text, Uzivatel::Typ typ);
    // A Yes/No question with the error icon, asked on the user-interface thread; No once the job is cancelled.
    bool otazka(const QString& nazev_okna, const QString& text);
    // The retry question of the job's request procedure, asked on the user-interface thread.
    TOpakovany_pozadavek::Dotaz dotaz_na_opakovani();

private:
    friend class TPracovnici;
    Uzivatel& m_uzivatel;
    QObject* m_cil = nullptr;
    std::atomic_bool m_zruseno{false};
};

// Starts network jobs, each on its own thread, and is the user-interface side of their hand-overs. Destroying
// it cancels the jobs still running and waits for them, so a job never outlives the objects it hands over to.
class TPracovnici final : public QObject {
    Q_OBJECT
public:
    explicit TPracovnici(QObject* parent = nullptr) : QObject(parent) {}
    ~TPracovnici() override;

    void spustit(std::shared_ptr<TUloha_site> uloha);
    int bezi() const { return static_cast<int>(m_ulohy.size()); }
    // Cancels every running job and waits until they have ended.
    void zrusit_vse();

Q_SIGNALS:
    // A job's thread has ended.
    void dokonceno();

private:
    struct Beh {
        QThread* vlakno;
        std::shared_ptr<TUloha_site> uloha;
    };
    std::vector<Beh> m_ulohy;
};

} // namespace kal
