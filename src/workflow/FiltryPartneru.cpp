/*
 * Keeps the partner list filter: the IČ or name text is set directly, and the debt and received
 * bounds are copied from two Tmeze_castek children whenever either reports a change in its bounds
 * in force. Texts rewritten by their rules are passed on as poleZmenena.
 */
#include "FiltryPartneru.h"

#include "MezeCastek.h"

namespace kal {

Tfiltry_partneru::Tfiltry_partneru(QObject* parent)
    : QObject(parent), m_dluh(new Tmeze_castek(this)), m_prijato(new Tmeze_castek(this)) {
    for (Tmeze_castek* m : {m_dluh, m_prijato}) {
        connect(m, &Tmeze_castek::zmeneno, this, &Tfiltry_partneru::meze);
        connect(m, &Tmeze_castek::textyZmeneny, this, &Tfiltry_partneru::poleZmenena);
    }
}

void Tfiltry_partneru::nastavit_IC_nazev(const QString& text) {
    if (m_filtr.IC_nazev == text)
        return;
    m_filtr.IC_nazev = text;
    Q_EMIT zmeneno();
}

void Tfiltry_partneru::meze() {
    // Both pairs are copied, whichever child changed.
    m_filtr.dluh_od = m_dluh->od();
    m_filtr.dluh_do = m_dluh->do_();
    m_filtr.prijato_od = m_prijato->od();
    m_filtr.prijato_do = m_prijato->do_();
    Q_EMIT zmeneno();
}

} // namespace kal
