#pragma once

#include "HttpKlient.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kal {

// How one job retries: N silent retries, the time-out a fresh start after the user's Yes gets, and the retry
// question's text tail and caption.
struct TPravidla_opakovani {
    int tiche_pokusy = 1;
    int reset_ms = 30000;
    QString konec_textu; // "Nepodařil" + this + ". Přeješ si to zkusit znovu?"
    QString nazev_okna;
};

// The retrying request procedure that wraps every request of a job. A failed request (no connection, a
// time-out, an error status) is sent again on a fresh client whose time-outs are both twice the failed
// client's connect time-out, up to N times; then the user is asked. Yes starts again on a fresh client with
// both time-outs at the reset value, No sets the job's failure flag.
class TOpakovany_pozadavek final {
public:
    // Asks the retry question (the text tail and the caption) and returns true for Yes. A job on a worker
    // thread passes a question that runs on the user-interface thread.
    using Dotaz = std::function<bool(const QString& konec_textu, const QString& nazev_okna)>;

    // One attempt as it went: the time-outs of the client that sent it and the outcome.
    struct Pokus {
        int spojeni_ms;
        int cteni_ms;
        int stav;
        QString chyba;
    };

    TOpakovany_pozadavek(int spojeni_ms, int cteni_ms, TPravidla_opakovani pravidla, Dotaz dotaz,
                         const std::atomic_bool* zrusit = nullptr);

    // Sends the request until it succeeds or the user gives up; nullopt then, with selhalo() set. Once the
    // flag is set (or the job cancelled) nothing more is sent.
    std::optional<THttp_odpoved> odeslat(const THttp_pozadavek& pozadavek);

    // Runs after every failed attempt, before the next one (or the question); a job that reads a failed
    // attempt as an answer of its own acts on it here.
    std::function<void()> po_nezdaru;

    bool selhalo() const { return m_selhalo; }
    const std::vector<Pokus>& pokusy() const { return m_pokusy; }
    const THttp_klient& klient() const { return *m_klient; }

private:
    void novy_klient(int spojeni_ms, int cteni_ms);

    TPravidla_opakovani m_pravidla;
    Dotaz m_dotaz;
    const std::atomic_bool* m_zrusit;
    std::unique_ptr<THttp_klient> m_klient;
    int m_citac = 0;
    bool m_selhalo = false;
    std::vector<Pokus> m_pokusy;
};

} // namespace kal
