/*
 * Runs the version check and the download as tasks on `m_pracovnici`, and keeps what the last
 * check found (state, new version, server index) for the About dialog. A finished check stores its
 * result, emits `stavZmenen` and starts the download itself when `lze_aktualizovat` allows it. The
 * download starts from the server index the check reported. `m_kontroluje` and `m_stahuje` keep a
 * second check or download from starting while one runs, and the application's
 * `aktualizace_stazena` prevents a second download once one has succeeded.
 */
#include "SpravaVerzi.h"

namespace kal {

TSprava_verzi::TSprava_verzi(Tkontext& kontext, Uzivatel& uzivatel, TAplikace& aplikace, QString verze,
                             QString spustitelny, QString cil, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_aplikace(aplikace), m_verze(std::move(verze)),
      m_spustitelny(std::move(spustitelny)), m_cil(std::move(cil)) {}

// A newer version gets a different text when the system's package manager keeps the executable,
// because such a program is not downloaded here; `nezjisteno` falls through to the empty string.
QString TSprava_verzi::text_stavu() const {
    switch (m_stav) {
    case Tkontrola_verze::Stav::novejsi:
        return aktualizace::spravovano_systemem(m_spustitelny)
                   ? QStringLiteral("Je k dispozici nová verze, nainstaluj ji správcem balíčků systému.")
                   : QStringLiteral("Verze není aktuální.");
    case Tkontrola_verze::Stav::aktualni:
        return QStringLiteral("Verze je aktuální.");
    case Tkontrola_verze::Stav::selhalo:
        return QStringLiteral("Nepodařilo se zjistit aktuální verzi.");
    case Tkontrola_verze::Stav::nezjisteno:
        break;
    }
    return {};
}

bool TSprava_verzi::lze_aktualizovat() const {
    // Without the hash of the new program nothing downloaded could be told from a foreign one.
    return m_stav == Tkontrola_verze::Stav::novejsi && m_nova && !m_nova->sha256.isEmpty() &&
           !aktualizace::spravovano_systemem(m_spustitelny);
}

void TSprava_verzi::Zjistit_novou_verzi() {
    if (m_kontroluje)
        return;
    // This is set and signalled before the task starts, so the dialog can show a running check;
    // the completion callback clears it.
    m_kontroluje = true;
    Q_EMIT stavZmenen();
    auto uloha =
        std::make_shared<Tkontrola_verze>(m_verze, Tservery_aktualizace(m_kontext.sluzby), m_uzivatel, spojeni_ms);
    uloha->hotovo = [this](Tkontrola_verze::Stav stav, const std::optional<Tnova_verze>& nova, int index) {
        m_kontroluje = false;
        m_stav = stav;
        m_nova = nova;
        m_index = index;
        Q_EMIT stavZmenen();
        // A check that finds a downloadable version goes straight on to the download, with no
        // further call needed.
        if (lze_aktualizovat())
            Aktualizovat_program();
    };
    m_pracovnici.spustit(std::move(uloha));
}

void TSprava_verzi::Aktualizovat_program() {
    if (!lze_aktualizovat() || m_stahuje || m_aplikace.aktualizace_stazena)
        return;
    m_stahuje = true;
    // This is marked as wanted before the download. A failed download clears it again in the
    // callback; a successful one leaves it set together with `aktualizace_stazena`.
    m_aplikace.aktualizace_chtena = true;
    Tservery_aktualizace servery(m_kontext.sluzby);
    // The download begins at the server index the check answered from (`m_index`).
    servery.nastavit_index(m_index);
    auto uloha = std::make_shared<Taktualizace>(*m_nova, servery, m_cil, m_uzivatel, limity_stahovani);
    uloha->titulek = [this](const QString& t) { Q_EMIT titulekZmenen(t); };
    // The task can ask through this whether the application is closing.
    uloha->konci = [this] { return m_aplikace.zavira_se(); };
    uloha->hotovo = [this](bool stazeno) {
        m_stahuje = false;
        m_aplikace.aktualizace_stazena = stazeno;
        if (!stazeno)
            m_aplikace.aktualizace_chtena = false;
        Q_EMIT stavZmenen();
    };
    m_pracovnici.spustit(std::move(uloha));
}

} // namespace kal
