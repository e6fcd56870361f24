/*
 * Starts exchange rate downloads on the worker pool, today's list through Aktualizovat and one
 * past day's list through Zajistit_den. Each result is merged into the context by kurzy::prevzit,
 * any errors are shown to the user in one message, and kurzyZmeneny follows.
 */
#include "KurzyMen.h"

#include "online/Kurzy.h"

namespace kal {

TKurzy_men::TKurzy_men(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel) {}

void TKurzy_men::Aktualizovat() {
    if (m_probiha)
        return;
    spustit(std::nullopt);
}

void TKurzy_men::Zajistit_den(QDate den) {
    // A day is recorded as requested before its download starts and is never removed, so a failed
    // download for that day is not tried again in this run.
    if (!den.isValid() || den >= dnes() || m_kontext.historie_kurzu.zna_den(den) || m_pozadovane.contains(den))
        return;
    m_pozadovane.insert(den);
    spustit(den);
}

void TKurzy_men::spustit(std::optional<QDate> den) {
    auto uloha = std::make_shared<Tkurzy>(m_kontext.sluzby.CNB, den, m_uzivatel, spojeni_ms);
    // Only today's download reports its running state, so m_probiha limits Aktualizovat alone;
    // past-day downloads can run beside it.
    if (!den)
        uloha->probiha = [this](bool probiha) { m_probiha = probiha; };
    uloha->ziskano = [this](const Tdenni_kurzy& kurzy, std::optional<QDate> d) {
        const QStringList chyby = kurzy::prevzit(m_kontext, kurzy, d, dnes());
        if (!chyby.isEmpty())
            m_uzivatel.zprava(Tkurzy::kNazevOkna, chyby.join(u'\n'), Uzivatel::Typ::chyba);
        Q_EMIT kurzyZmeneny();
    };
    m_pracovnici.spustit(std::move(uloha));
}

} // namespace kal
