#pragma once

#include "FiltrDokladu.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace kal {

class Tmeze_castek;

// The filter bar of one document list as the user works it: the rules that tie its fields together (date
// pairs, the price pair with its delay, the paid box's three states, Ctrl+click on the type boxes) and the
// defaults. The widgets show its fields and report what the user did; the list filters by filtr().
class Tfiltry_dokladu final : public QObject {
    Q_OBJECT
public:
    enum class Tpar_dat { vystaveno, splatnost, zaplaceno };

    explicit Tfiltry_dokladu(QDate dnes, QObject* parent = nullptr);

    const Tfiltr_dokladu& filtr() const { return m_filtr; }
    Tmeze_castek& cena() const { return *m_cena; }

    void nastavit_cislo(const QString& text);
    void nastavit_popis(const QString& text);
    void nastavit_partnera(const QString& text);
    // Moving *from* after *to* moves *to* to the same day; moving *to* before *from* moves *from*.
    void nastavit_od(Tpar_dat par, QDate datum);
    void nastavit_do(Tpar_dat par, QDate datum);
    QDate od(Tpar_dat par) const;
    QDate do_(Tpar_dat par) const;

    // The paid box: all → only paid → only unpaid → all. The hint names what the next click does.
    void kliknout_na_zaplaceno();
    QString napoveda_zaplaceno() const;

    // A click on a type box. With Ctrl, checking a box or unchecking one while all are checked leaves only that
    // one; unchecking the last checked box checks all again.
    void kliknout_na_typ(Ttyp_dokladu typ, bool ctrl);
    bool typ_zaskrtnut(Ttyp_dokladu typ) const { return (m_filtr.typy & bit_typu(typ)) != 0; }

    // The defaults of the day (at start and when the date changes).
    void vychozi(QDate dnes);

Q_SIGNALS:
    // The filter in force changed: the list filters again.
    void zmeneno();
    // A field was changed by a rule rather than by the user: the widgets show the fields again.
    void poleZmenena();

private:
    // Sets one text of the filter; zmeneno only when it differs.
    void nastavit_text(QString Tfiltr_dokladu::*pole, const QString& text);
    QDate& pole_od(Tpar_dat par);
    QDate& pole_do(Tpar_dat par);
    // Sets the from (od) or to end of the pair.
    void nastavit_mez(Tpar_dat par, QDate datum, bool od);
    void ceny();

    Tfiltr_dokladu m_filtr;
    Tmeze_castek* m_cena;
};

} // namespace kal
