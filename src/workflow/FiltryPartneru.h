#pragma once

#include "SeznamPartneru.h"

#include <QObject>
#include <QString>

namespace kal {

class Tmeze_castek;

// The partner list's filter bar: one text for IČ or name and the debt and received pairs, whose *to* fields
// wait 2 seconds like the price pair of the document lists.
class Tfiltry_partneru final : public QObject {
    Q_OBJECT
public:
    explicit Tfiltry_partneru(QObject* parent = nullptr);

    const Tfiltr_partneru& filtr() const { return m_filtr; }
    Tmeze_castek& dluh() const { return *m_dluh; }
    Tmeze_castek& prijato() const { return *m_prijato; }
    void nastavit_IC_nazev(const QString& text);

Q_SIGNALS:
    void zmeneno();
    void poleZmenena();

private:
    void meze();

    Tfiltr_partneru m_filtr;
    Tmeze_castek* m_dluh;
    Tmeze_castek* m_prijato;
};

} // namespace kal
