#pragma once

#include "Aplikace.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "online/Aktualizace.h"
#include "online/UlohaSite.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kal {

// The version check and the update of the program: the version state the About dialog shows, the download of a
// newer version and its progress in the window caption. A program the package manager keeps is only told that
// a newer version exists.
class TSprava_verzi final : public QObject {
    Q_OBJECT
public:
    // `cil`: where the downloaded program waits for the swap at exit.
    TSprava_verzi(Tkontext& kontext, Uzivatel& uzivatel, TAplikace& aplikace, QString verze, QString spustitelny,
                  QString cil, QObject* parent = nullptr);

    // The check; nothing while one runs. A newer version starts the download at once.
    void Zjistit_novou_verzi();
    // The download of the version found (`Aktualizovat_program`).
    void Aktualizovat_program();

    Tkontrola_verze::Stav stav() const { return m_stav; }
    // The About dialog's label for the state; empty before the first check.
    QString text_stavu() const;
    // The About dialog's button updates (rather than checks) in this state.
    bool lze_aktualizovat() const;
    bool kontroluje() const { return m_kontroluje; }

    TPracovnici& pracovnici() { return m_pracovnici; }
    // The client's connect time-out of the check; tests shorten it.
    int spojeni_ms = 500;
    Taktualizace::Tlimity limity_stahovani;

Q_SIGNALS:
    void stavZmenen();
    void titulekZmenen(const QString& titulek);

private:
    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    TAplikace& m_aplikace;
    QString m_verze;
    QString m_spustitelny;
    QString m_cil;
    TPracovnici m_pracovnici;
    Tkontrola_verze::Stav m_stav = Tkontrola_verze::Stav::nezjisteno;
    std::optional<Tnova_verze> m_nova;
    int m_index = 0;
    bool m_kontroluje = false;
    bool m_stahuje = false;
};

} // namespace kal
