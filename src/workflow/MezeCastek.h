#pragma once

#include "model/Money.h"

#include <QObject>
#include <QString>

#include <optional>

class QTimer;

namespace kal {

// A from/to pair of amount fields of a list filter. A bound is applied when it is a number above zero. A *from*
// above *to* is copied into *to* at once; a *to* below *from* is copied into *from*, and the pair applied, only
// 2 seconds after the last change of *to*, so that typing "1500" does not stop at "1".
class Tmeze_castek final : public QObject {
    Q_OBJECT
public:
    static constexpr int kOdkladMs = 2000;

    explicit Tmeze_castek(QObject* parent = nullptr);

    const QString& od_text() const { return m_od; }
    const QString& do_text() const { return m_do; }
    // The bounds in force (the *to* typed last is not in force until the delay has passed).
    std::optional<Money> od() const { return m_plati_od; }
    std::optional<Money> do_() const { return m_plati_do; }

    void nastavit_od(const QString& text);
    void nastavit_do(const QString& text);
    void vymazat();
    // Runs the delayed step now, when one waits.
    void dokoncit();
    bool ceka() const;

Q_SIGNALS:
    // The bounds in force changed.
    void zmeneno();
    // A field's text was changed by the rules (the widgets show it).
    void textyZmeneny();

private:
    void pouzit();

    QString m_od;
    QString m_do;
    std::optional<Money> m_plati_od;
    std::optional<Money> m_plati_do;
    QTimer* m_odklad;
};

} // namespace kal
