/*
 * Keeps one Tfiltr_dokladu and changes it field by field as the widgets report user actions. Each
 * change to the filter in force emits zmeneno, and a rule that rewrites another field also emits
 * poleZmenena so the widgets reread it. The price pair lives in a Tmeze_castek child, whose bounds
 * in force are copied into the filter whenever it reports a change. All date fields are reached
 * through one switch that returns a reference, shared by the readers and the setters.
 */
#include "FiltryDokladu.h"

#include "MezeCastek.h"

namespace kal {

Tfiltry_dokladu::Tfiltry_dokladu(QDate dnes, QObject* parent)
    : QObject(parent), m_filtr(Tfiltr_dokladu::vychozi(dnes)), m_cena(new Tmeze_castek(this)) {
    // Price bounds reach the filter only through this connection; the filter's price fields are
    // not set elsewhere except by vychozi.
    connect(m_cena, &Tmeze_castek::zmeneno, this, &Tfiltry_dokladu::ceny);
    connect(m_cena, &Tmeze_castek::textyZmeneny, this, &Tfiltry_dokladu::poleZmenena);
}

void Tfiltry_dokladu::ceny() {
    m_filtr.cena_od = m_cena->od();
    m_filtr.cena_do = m_cena->do_();
    Q_EMIT zmeneno();
}

void Tfiltry_dokladu::nastavit_text(QString Tfiltr_dokladu::*pole, const QString& text) {
    if (m_filtr.*pole == text)
        return;
    m_filtr.*pole = text;
    Q_EMIT zmeneno();
}

void Tfiltry_dokladu::nastavit_cislo(const QString& text) {
    nastavit_text(&Tfiltr_dokladu::cislo, text);
}

void Tfiltry_dokladu::nastavit_popis(const QString& text) {
    nastavit_text(&Tfiltr_dokladu::popis, text);
}

void Tfiltry_dokladu::nastavit_partnera(const QString& text) {
    nastavit_text(&Tfiltr_dokladu::partner, text);
}

namespace {

// The from/to fields of a date pair, for the const and the changing side alike.
template <typename F> auto& pole_dat(F& f, Tfiltry_dokladu::Tpar_dat par, bool od) {
    switch (par) {
    case Tfiltry_dokladu::Tpar_dat::vystaveno:
        return od ? f.vystaveno_od : f.vystaveno_do;
    case Tfiltry_dokladu::Tpar_dat::splatnost:
        return od ? f.splatnost_od : f.splatnost_do;
    case Tfiltry_dokladu::Tpar_dat::zaplaceno:
        break;
    }
    return od ? f.zaplaceno_od : f.zaplaceno_do;
}

} // namespace

QDate& Tfiltry_dokladu::pole_od(Tpar_dat par) {
    return pole_dat(m_filtr, par, true);
}

QDate& Tfiltry_dokladu::pole_do(Tpar_dat par) {
    return pole_dat(m_filtr, par, false);
}

QDate Tfiltry_dokladu::od(Tpar_dat par) const {
    return pole_dat(m_filtr, par, true);
}

QDate Tfiltry_dokladu::do_(Tpar_dat par) const {
    return pole_dat(m_filtr, par, false);
}

void Tfiltry_dokladu::nastavit_mez(Tpar_dat par, QDate datum, bool od) {
    QDate& tato = od ? pole_od(par) : pole_do(par);
    QDate& druha = od ? pole_do(par) : pole_od(par);
    if (tato == datum)
        return;
    tato = datum;
    // The other end follows, so that the range never turns inside out.
    if (datum.isValid() && druha.isValid() && (od ? datum > druha : datum < druha)) {
        druha = datum;
        Q_EMIT poleZmenena();
    }
    Q_EMIT zmeneno();
}

void Tfiltry_dokladu::nastavit_od(Tpar_dat par, QDate datum) {
    nastavit_mez(par, datum, true);
}

void Tfiltry_dokladu::nastavit_do(Tpar_dat par, QDate datum) {
    nastavit_mez(par, datum, false);
}

void Tfiltry_dokladu::kliknout_na_zaplaceno() {
    switch (m_filtr.zaplaceni) {
    case Tstav_zaplaceni::vse:
        m_filtr.zaplaceni = Tstav_zaplaceni::jen_zaplacene;
        break;
    case Tstav_zaplaceni::jen_zaplacene:
        m_filtr.zaplaceni = Tstav_zaplaceni::jen_nezaplacene;
        break;
    case Tstav_zaplaceni::jen_nezaplacene:
        m_filtr.zaplaceni = Tstav_zaplaceni::vse;
        break;
    }
    Q_EMIT poleZmenena();
    Q_EMIT zmeneno();
}

QString Tfiltry_dokladu::napoveda_zaplaceno() const {
    switch (m_filtr.zaplaceni) {
    case Tstav_zaplaceni::vse:
        return QStringLiteral("Zobrazí pouze zaplacené");
    case Tstav_zaplaceni::jen_zaplacene:
        return QStringLiteral("Zobrazí pouze nezaplacené");
    case Tstav_zaplaceni::jen_nezaplacene:
        break;
    }
    return QStringLiteral("Zobrazí zaplacené i nezaplacené");
}

void Tfiltry_dokladu::kliknout_na_typ(Ttyp_dokladu typ, bool ctrl) {
    const Ttypy_dokladu bit = bit_typu(typ);
    // A type whose bit lies outside the five list types is ignored, and the mask stays unchanged.
    if (bit & ~kVsechnyTypy)
        return;
    Ttypy_dokladu& typy = m_filtr.typy;
    const bool zaskrtnout = !(typy & bit);
    // Ctrl cases: with all five checked, Ctrl+click on one leaves only it; with only that one
    // checked, Ctrl+click checks all again; with some others checked, Ctrl+click on a checked box
    // unchecks just it.
    if (!ctrl)
        typy = zaskrtnout ? (typy | bit) : (typy & ~bit);
    else if (zaskrtnout || typy == kVsechnyTypy)
        typy = bit;
    else if (typy == bit)
        typy = kVsechnyTypy;
    else
        typy = typy & ~bit;
    Q_EMIT poleZmenena();
    Q_EMIT zmeneno();
}

void Tfiltry_dokladu::vychozi(QDate dnes) {
    m_filtr = Tfiltr_dokladu::vychozi(dnes);
    // The blocker stops the child's signals during clearing; the filter was just reset without
    // price bounds, so the single zmeneno below covers everything.
    const QSignalBlocker ticho(m_cena);
    m_cena->vymazat();
    Q_EMIT poleZmenena();
    Q_EMIT zmeneno();
}

} // namespace kal
