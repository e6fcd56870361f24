/*
 * Serves the shown partner `m_partner`: it reads display texts and payment defaults from it and
 * writes user edits straight into that partner object. Each setter that changes something emits
 * `zmenen` through `oznamit`. Removal instead asks the partner store, forgets the partner and
 * emits `odebran`. With no partner shown, the getters return empty texts, false or the company
 * settings. The payment period and payment form also fall back to the company settings whenever
 * the partner's matching `_obecna` flag is set.
 */
#include "UdajePartnera.h"

#include "BankovniUcty.h"

#include "model/Enums.h"
#include "model/Jazyk.h"
#include "model/Kontext.h"
#include "platform/Vzory.h"
#include "storage/PartneriFirem.h"

#include <algorithm>

namespace kal {

Tudaje_partnera::Tudaje_partnera(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri) {}

void Tudaje_partnera::oznamit() {
    Q_EMIT zmenen(m_partner);
}

QString Tudaje_partnera::nadpis() const {
    return m_partner && m_partner->firma ? m_partner->firma->nazev : QString();
}

QString Tudaje_partnera::adresa() const {
    if (!m_partner || !m_partner->firma)
        return {};
    // Without a Czech language in the context, an empty `Tjazyk` is passed, so `adresa_firmy`
    // always gets a language object. Carriage returns in the result become line feeds.
    const auto cs = m_kontext.jazyk(QStringLiteral("cs"));
    const Tjazyk bez_jazyka;
    const Tjazyk& cestina = cs ? *cs : bez_jazyka;
    QString text = adresa_firmy(*m_partner->firma, true, cestina, cestina);
    text.replace(u'\r', u'\n');
    return text;
}

// The label and value texts line up row by row: IČ alone, or IČ and DIČ on a second line. With no
// IČ, both are empty even when a DIČ exists.
QString Tudaje_partnera::popisky_IC() const {
    if (!m_partner || !m_partner->firma || m_partner->firma->IC.isEmpty())
        return {};
    return m_partner->firma->DIC.isEmpty() ? QStringLiteral("IČ:") : QStringLiteral("IČ:\nDIČ:");
}

QString Tudaje_partnera::hodnoty_IC() const {
    if (!m_partner || !m_partner->firma || m_partner->firma->IC.isEmpty())
        return {};
    const Tfirma& f = *m_partner->firma;
    return f.DIC.isEmpty() ? f.IC : f.IC + u'\n' + f.DIC;
}

bool Tudaje_partnera::lze_odebrat() const {
    if (!m_partner)
        return false;
    const QString& ID = m_partner->ID;
    const auto odkazuje = [&](const auto& doklad) { return doklad->partner && doklad->partner->ID == ID; };
    // A partner cannot be removed while any invoice or cash document refers to it, or while the
    // invoice editor holds it through the `partner_editoru` hook. Matching is by ID, not by
    // pointer.
    if (std::any_of(m_kontext.faktury.begin(), m_kontext.faktury.end(), odkazuje) ||
        std::any_of(m_kontext.pokladni_doklady.begin(), m_kontext.pokladni_doklady.end(), odkazuje))
        return false;
    const auto v_editoru = partner_editoru ? partner_editoru() : nullptr;
    return !v_editoru || v_editoru->ID != ID;
}

Tudaje_partnera::Stav_emailu Tudaje_partnera::stav_emailu(const QString& text) {
    if (text.isEmpty())
        return Stav_emailu::zadny;
    return vzory().email(text) ? Stav_emailu::validni : Stav_emailu::nevalidni;
}

QString Tudaje_partnera::text_stavu(Stav_emailu stav) {
    switch (stav) {
    case Stav_emailu::validni:
        return QStringLiteral("Je validní");
    case Stav_emailu::nevalidni:
        return QStringLiteral("Není validní");
    case Stav_emailu::zadny:
        break;
    }
    return {};
}

Tudaje_partnera::Stav_emailu Tudaje_partnera::Zmenit_email(const QString& text) {
    const Stav_emailu stav = stav_emailu(text);
    // An invalid address is reported but not stored. An empty text clears the email, and an
    // unchanged text emits nothing.
    if (m_partner && stav != Stav_emailu::nevalidni && m_partner->email != text) {
        m_partner->email = text;
        oznamit();
    }
    return stav;
}

int Tudaje_partnera::doba_splatnosti() const {
    if (!m_partner || m_partner->doba_splatnosti_obecna)
        return m_kontext.nastaveni.doba_splatnosti;
    return m_partner->doba_splatnosti;
}

bool Tudaje_partnera::doba_splatnosti_obecna() const {
    return !m_partner || m_partner->doba_splatnosti_obecna;
}

int Tudaje_partnera::forma_uhrady() const {
    if (!m_partner || m_partner->forma_uhrady_obecna)
        return m_kontext.nastaveni.forma_uhrady;
    return m_partner->forma_uhrady;
}

bool Tudaje_partnera::forma_uhrady_obecna() const {
    return !m_partner || m_partner->forma_uhrady_obecna;
}

void Tudaje_partnera::Zmenit_dobu_splatnosti(int dni) {
    if (!m_partner)
        return;
    // The value is clamped to the allowed range, and setting it turns off the company default.
    m_partner->doba_splatnosti = std::clamp(dni, kMinDobaSplatnosti, kMaxDobaSplatnosti);
    m_partner->doba_splatnosti_obecna = false;
    oznamit();
}

void Tudaje_partnera::Pouzit_obecnou_dobu(bool pouzit) {
    if (!m_partner)
        return;
    m_partner->doba_splatnosti_obecna = pouzit;
    oznamit();
}

void Tudaje_partnera::Zmenit_formu_uhrady(int forma) {
    // Only the transfer and cash forms are accepted; any other value is ignored without a signal.
    if (!m_partner || (forma != kFormaUhradyPrevod && forma != kFormaUhradyHotovost))
        return;
    m_partner->forma_uhrady = forma;
    m_partner->forma_uhrady_obecna = false;
    oznamit();
}

void Tudaje_partnera::Pouzit_obecnou_formu(bool pouzit) {
    if (!m_partner)
        return;
    m_partner->forma_uhrady_obecna = pouzit;
    oznamit();
}

bool Tudaje_partnera::ma_ucet() const {
    return m_partner && m_partner->bankovni_ucet.has_value();
}

QString Tudaje_partnera::text_uctu() const {
    if (!ma_ucet())
        return {};
    const Tbankovni_ucet& u = *m_partner->bankovni_ucet;
    QString text = bankovni_ucty::text_uctu(u);
    // The IBAN and BIC lines are added only when the account's bank has a BIC.
    if (u.banka && !u.banka->BIC.isEmpty())
        text += QStringLiteral("\nIBAN: ") + u.IBAN + QStringLiteral("\nBIC: ") + u.banka->BIC;
    return text;
}

void Tudaje_partnera::Smazat_ucet() {
    if (!ma_ucet())
        return;
    m_partner->bankovni_ucet.reset();
    oznamit();
}

bool Tudaje_partnera::Odebrat_partnera() {
    if (!lze_odebrat())
        return false;
    // A copy is kept so the signal can still carry the partner after `m_partner` is reset. If the
    // store refuses, the partner stays shown.
    const auto partner = m_partner;
    if (!m_partneri.Odebrani_partnera(partner))
        return false;
    m_partner.reset();
    Q_EMIT odebran(partner);
    return true;
}

} // namespace kal
