#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace kal {

// Rewrites the program's texts, written in the informal address (ty), into the formal one (vy). The table is
// an ordered list of exact, case-sensitive replacements applied one after another, so its order matters: the
// longer pronoun forms come before the shorter ones they contain, and the verb endings come last.
class TPrepis final {
public:
    using Par = std::pair<QString, QString>; // informal text -> formal text

    TPrepis();

    QString prepsat(const QString& text) const;

    const QList<Par>& tabulka() const { return m_tabulka; }

private:
    QList<Par> m_tabulka;
    QList<Par> m_vyjimky; // placeholder -> protected text
};

// The rewriting for the "Tykání:" setting: none (an empty function) when the user is addressed informally,
// else the formal rewriting.
std::function<QString(const QString&)> funkce_prepisu(bool tykani);

} // namespace kal
