#pragma once

#include "online/ARES.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace kal {

class Tkontext;
class Tpartneri_firem;
class Tsprava_firem_programu;
class Uzivatel;

// Business-register lookups of the main window: starts a `TARES` job per lookup, keeps the busy state of each
// mode, and takes what a lookup found into the program (`Udaje_ziskany`) or hands an incomplete record to the
// company editor. Runs on the user-interface thread; the lookups run on their own threads.
class Tnacitani_ARES final : public QObject {
    Q_OBJECT
public:
    using Rezim = TARES::Rezim;

    Tnacitani_ARES(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tsprava_firem_programu& sprava,
                   QObject* parent = nullptr);
    ~Tnacitani_ARES() override;

    // Starts a lookup of the text in that mode. False (nothing started) for an empty text or while a lookup of
    // that mode runs. With `prijemce` (the company editor's own "Načíst") the record goes there instead of into
    // the program.
    bool Nacist(Rezim rezim, const QString& text, std::function<void(const Tudaje_ARES&)> prijemce = {});
    bool probiha(Rezim rezim) const { return m_probiha[index(rezim)]; }
    // "Načíst" on the settings page: a text that is not the IČ of an own company already registered.
    bool Nacist_povoleno(const QString& text) const;

    // Takes a complete company record into the program. Partner mode: a copy joins the firm list (when
    // pridat_firmu) with its identifier and becomes the invoice's customer. Own-company mode: it becomes a new
    // own company, registered, opened and saved with the registration statement.
    void Udaje_ziskany(const Tudaje_ARES& udaje, Rezim rezim, bool pridat_firmu);

    // Hooks on the user-interface side: the invoice editor shows a firm as the customer; the company editor opens
    // pre-filled with an incomplete record in the lookup's mode and tells whether the user saved it.
    std::function<void(const std::shared_ptr<Tfirma>&)> zobrazit_firmu;
    std::function<bool(const Tfirma&, Rezim)> doplnit_udaje;

    // Waits until every lookup has ended (tests, the end of the program).
    TPracovnici& pracovnici() { return m_pracovnici; }

Q_SIGNALS:
    // The busy state of a mode (`Probiha_nacitani_z_ARESu`).
    void probihaZmeneno(Tnacitani_ARES::Rezim rezim, bool probiha);
    // The input field of that mode is cleared after a result was handed over.
    void vymazatVstup(Tnacitani_ARES::Rezim rezim);
    // A lookup has ended, with or without a result (partner mode re-evaluates saving and moves the focus).
    void dokonceno(Tnacitani_ARES::Rezim rezim);
    // "Moje jméno:" was filled from a natural person's company name.
    void jmenoZmeneno();

private:
    static int index(Rezim r) { return r == Rezim::partner ? 0 : 1; }
    void ziskano(Rezim rezim, const Tudaje_ARES& udaje);
    // "Moje jméno:" takes a natural person's company name while it is empty.
    void prevzit_jmeno(const Tudaje_ARES& udaje);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tsprava_firem_programu& m_sprava;
    std::array<bool, 2> m_probiha{};
    TPracovnici m_pracovnici;
};

} // namespace kal
