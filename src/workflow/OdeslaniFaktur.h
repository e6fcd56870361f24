#pragma once

#include "mail/KlientSMTP.h"
#include "mail/Sablony.h"
#include "model/Datum.h"
#include "model/Faktura.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kal {

class Tdoklady_firmy;
class Tkontext;
class Teditor_faktury;
class Todeslani_emailu;
class Uzivatel;

// What the send dialog shows and the user may change.
struct Tformular_odeslani {
    QString nazev_okna;
    QString email;
    QString predmet;
    QString telo;
    // A manual reminder only: the templates to choose from (texts with the placeholders already replaced) and
    // the one shown first. Empty otherwise, and the dialog then has no template field.
    std::vector<Tsablona_upominky> sablony;
    int vybrana_sablona = 0;
};

// "Odeslat" is enabled while the recipient list is valid, address by address, and the subject is not empty.
bool Lze_odeslat(const QString& email, const QString& predmet);

// The windows of sending: the password prompt, the send dialog and the progress window. The program shows
// its own; tests and the command line script them.
class Tokna_odeslani {
public:
    virtual ~Tokna_odeslani() = default;
    // "Heslo na SMTP": the typed password, nothing when cancelled (or confirmed empty).
    virtual std::optional<QString> Zadat_heslo() = 0;
    // The send dialog: true when "Odeslat" was pressed (the form then holds what the user typed), false when it
    // was closed without sending.
    virtual bool Upravit(Tformular_odeslani& formular) = 0;
    // Shows the progress while the send runs; returns once it has reported. Without a window: waits in a
    // local event loop.
    virtual void Cekat(Todeslani_emailu& odeslani);
};

// Sending an invoice, or a reminder for it, to the partner: the checks before the dialog, the message with
// the invoice's PDF, the send on its worker thread, and the invoice's sent or reminded state, which changes
// only when the server took the message. Also the two automatic runs.
class Todeslani_faktur final : public QObject {
    Q_OBJECT
public:
    enum class Rezim { faktura, upominka };

    // `doklady` writes the invoice once its state has changed; without it the pending-changes pass does.
    Todeslani_faktur(Tkontext& kontext, Uzivatel& uzivatel, Tokna_odeslani& okna, Tdoklady_firmy* doklady,
                     QObject* parent = nullptr);

    // The invoice in invoice mode; false means stop (a batch ends).
    bool Odeslat_fakturu(const Pfaktura& faktura);
    // "Uložit a odeslat" / "Odeslat" in the editor: a new or changed invoice is saved first; nothing is sent when
    // that fails.
    bool Ulozit_a_odeslat(Teditor_faktury& editor);
    // Prepares and shows the send dialog. False when no server is set or the password prompt was cancelled;
    // true otherwise, also when the dialog was closed without sending or the send failed. `upominka` is the
    // reminder of an automatic run; a manual reminder passes none and the dialog offers the templates.
    bool Aktivovat(const Pfaktura& faktura, Rezim rezim, const Tupominka* upominka = nullptr);
    // Every reminder due today, in list order; at most one per invoice. False when a dialog ended the run.
    bool Rozeslani_upominek(TDatum dnes);
    // Every invoice marked for automatic sending; one already sent just loses the mark.
    bool Rozeslani_faktur();

    // The password typed into the prompt during this run of the program.
    void zapomenout_heslo() { m_heslo.clear(); }
    // Connections sent elsewhere (Tzasilka::presmerovani).
    QStringList presmerovani;
    // The result of the last send that was started.
    const std::optional<Tvysledek_odeslani>& posledni_vysledek() const { return m_posledni; }

Q_SIGNALS:
    // The invoice's sent or reminded state changed (and has been written when it could be).
    void fakturaOdeslana(const kal::Pfaktura& faktura);

private:
    QString zapamatovane_heslo() const;
    bool odeslat(const Pfaktura& f, Rezim rezim, const Tformular_odeslani& formular);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tokna_odeslani& m_okna;
    Tdoklady_firmy* m_doklady;
    QString m_heslo;
    std::optional<Tvysledek_odeslani> m_posledni;
};

} // namespace kal
