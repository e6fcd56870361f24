#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kal {

// One rate of the national bank's daily list: CZK for `mnozstvi` units of the currency.
struct Tkurz {
    QString kod;
    Money kurz;
    int mnozstvi = 1;
};

// One daily list as published: its date and the rates in the order of the file.
struct Tdenni_kurzy {
    QDate datum;
    std::vector<Tkurz> kurzy;
};

// The rate a document converts at, and whether it is the rate valid on the date asked for.
struct Tkurz_ke_dni {
    Money kurz;
    int mnozstvi = 1;
    QDate datum; // the date of the list it comes from; invalid for the current rate of the currency table
    bool ke_dni = false;
};

// Every daily list fetched, kept so that a document converts at the rate of its own date for ever. A list
// dated D is valid from D until the next list; `plati_do` records through which day that is known (a list
// fetched for a Saturday is Friday's, valid through Saturday). Dates between lists not fetched are unknown.
class Thistorie_kurzu final {
public:
    // Adds or replaces the list of its date; the known validity only grows.
    void pridat(const Tdenni_kurzy& kurzy, QDate plati_do);
    // The rate valid on `den`: from the last list dated on or before it, when that list is known to be valid
    // through `den`.
    std::optional<Tkurz_ke_dni> kurz(const QString& kod, QDate den) const;
    // Whether the rates valid on `den` are known.
    bool zna_den(QDate den) const;
    bool prazdna() const { return m_seznamy.empty(); }
    qsizetype pocet_seznamu() const { return static_cast<qsizetype>(m_seznamy.size()); }

    // The history file's lines: "2026-12-04;2026-12-05;EUR;25,125;1" (list date, valid through, code, rate,
    // amount). Unreadable lines are skipped and counted.
    QStringList radky() const;
    static Thistorie_kurzu z_radku(const QStringList& radky, int* vadnych = nullptr);

private:
    struct Tseznam {
        QDate plati_do;
        std::vector<Tkurz> kurzy;
    };
    const Tseznam* seznam_ke_dni(QDate den) const;

    std::map<QDate, Tseznam> m_seznamy;
};

} // namespace kal
