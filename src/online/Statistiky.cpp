/*
 * Sends the queued usage entries to the service's statistics page from a network job.
 * Odeslat_statistiku appends an entry and starts a job only when none is running; otherwise it
 * marks the state so that the running job starts the next report when it ends. The job copies the
 * queue on the user-interface thread and posts it as one form. When the post succeeds it removes
 * the sent entries from the live queue, so entries added in the meantime wait for the next report.
 */
#include "Statistiky.h"

#include "Formular.h"
#include "UlohaSite.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace kal {

namespace {

QByteArray json_text(const QString& s) {
    // Serialising a one-element array and cutting off the brackets leaves the string as a quoted,
    // escaped JSON literal: a"b gives "a\"b".
    const QByteArray pole = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return pole.mid(1, pole.size() - 2);
}

// Retries after the first failure; no question is asked, the entries simply wait for the next report.
constexpr int kOpakovani = 4;

} // namespace

class TStatistiky::Uloha final : public TUloha_site {
public:
    Uloha(TStatistiky& s, Uzivatel& u) : TUloha_site(u), m_s(s) {}

    void spustit() override {
        std::vector<Tstatistika_k_odeslani> odeslane;
        Todesilatel kdo;
        predat([&] {
            m_s.m_stav = odesila;
            odeslane = m_s.m_fronta; // a copy: entries may be appended while this report is sent
            if (m_s.odesilatel)
                kdo = m_s.odesilatel();
        });
        if (!odeslane.empty() && odeslat(kdo, odeslane)) {
            predat([&] {
                for (const auto& o : odeslane) {
                    auto& f = m_s.m_fronta;
                    // Each sent entry removes only the first queued entry with the same country
                    // and IČ; later arrivals sit behind it, so a duplicate appended during the
                    // send stays for the next report.
                    const auto it = std::find_if(f.begin(), f.end(),
                                                 [&](const auto& z) { return z.zeme == o.zeme && z.IC == o.IC; });
                    if (it != f.end())
                        f.erase(it);
                }
            });
        }
        predat([&] {
            // Entries arrived while this report was in flight, so a new job starts instead of
            // going idle. After a failed report the entries stay queued, and nothing is sent until
            // the next entry arrives.
            if (m_s.m_stav == odesila_a_ceka) {
                m_s.spustit();
                return;
            }
            m_s.m_stav = necinny;
            Q_EMIT m_s.skonceno();
        });
    }

private:
    bool odeslat(const Todesilatel& kdo, const std::vector<Tstatistika_k_odeslani>& zaznamy) {
        TFormular f;
        f.pridat_text("email", kdo.email);
        f.pridat_text("heslo", kdo.heslo);
        f.pridat_text("firma", kdo.firma);
        f.pridat_text("pocitac", kdo.pocitac);
        f.pridat_text("pocitac_ID", kdo.pocitac_ID);
        f.pridat_text("data", QString::fromUtf8(data(zaznamy)));
        THttp_pozadavek p = f.pozadavek(kdo.adresa + QStringLiteral("/ex/statistika_z_programu.php"));
        p.certifikaty = kdo.certifikat;
        int cteni = 10000;
        // pokus runs from 0 to kOpakovani, so there are at most five attempts; only the first
        // passes 10000 as cteni, and cancellation stops further attempts.
        for (int pokus = 0; pokus <= kOpakovani && !zruseno(); ++pokus) {
            THttp_klient klient(5000, cteni, priznak_zruseni());
            if (klient.odeslat(p).ok(p))
                return true;
            // The retries wait for the answer as long as it takes.
            cteni = std::numeric_limits<int>::max() / 2;
        }
        return false;
    }

    TStatistiky& m_s;
};

TStatistiky::TStatistiky(Uzivatel& uzivatel, TPracovnici* pracovnici, QObject* parent)
    : QObject(parent), m_uzivatel(uzivatel), m_pracovnici(pracovnici) {}

QByteArray TStatistiky::data(const std::vector<Tstatistika_k_odeslani>& zaznamy) {
    QByteArray d = "{\"statistika\":[";
    for (std::size_t i = 0; i < zaznamy.size(); ++i) {
        const auto& z = zaznamy[i];
        if (i)
            d += ',';
        // An entry serialises as {"zeme":"CZ","IC":"12345678","bezi":"1"}; bezi is the string "1"
        // or "0", not a JSON boolean.
        d += "{\"zeme\":" + json_text(z.zeme) + ",\"IC\":" + json_text(z.IC) + ",\"bezi\":\"" + (z.bezi ? "1" : "0") +
             "\"}";
    }
    return d + "]}";
}

void TStatistiky::Odeslat_statistiku(const QString& zeme, const QString& IC, bool bezi) {
    // Only an idle object starts a job; a busy one is marked odesila_a_ceka, and the running job's
    // last hand-over then starts the next.
    const int predtim = m_stav;
    m_stav = odesila;
    m_fronta.push_back({zeme, IC, bezi});
    if (predtim == necinny)
        spustit();
    else
        m_stav = odesila_a_ceka;
}

void TStatistiky::spustit() {
    // Without pracovnici the job runs to its end here, and its hand-overs run inline because m_cil
    // stays null.
    auto uloha = std::make_shared<Uloha>(*this, m_uzivatel);
    if (m_pracovnici)
        m_pracovnici->spustit(uloha);
    else
        uloha->spustit();
}

} // namespace kal
