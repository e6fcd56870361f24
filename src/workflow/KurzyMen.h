#pragma once

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "online/UlohaSite.h"

#include <QDate>
#include <QObject>
#include <QSet>

#include <functional>

namespace kal {

// The exchange rates of the open company's program: today's list at every company opened (one download at a
// time, the running flag), and the list valid on a past taxable-supply date the history does not know yet.
class TKurzy_men final : public QObject {
    Q_OBJECT
public:
    TKurzy_men(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent = nullptr);

    // Today's list; nothing while a download runs.
    void Aktualizovat();
    // The list valid on a past day, once per run of the program and day; nothing for today or later, or for a
    // day the history knows.
    void Zajistit_den(QDate den);
    bool probiha() const { return m_probiha; }

    TPracovnici& pracovnici() { return m_pracovnici; }
    std::function<QDate()> dnes = [] { return QDate::currentDate(); };
    // The client's time-outs; tests shorten them.
    int spojeni_ms = 500;

Q_SIGNALS:
    // The currency table or the rate history changed.
    void kurzyZmeneny();

private:
    void spustit(std::optional<QDate> den);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    TPracovnici m_pracovnici;
    bool m_probiha = false;
    QSet<QDate> m_pozadovane;
};

} // namespace kal
