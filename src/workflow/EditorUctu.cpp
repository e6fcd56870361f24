/*
 * Holds the whole state of the bank account dialog and keeps it consistent as the user edits it.
 * Activation clears it, choosing a country refills the bank list from the context's bank table,
 * and number input is filtered and can choose a bank from a typed code. Pridat stores either a new
 * own account in the settings or the partner's account. The chosen bank is an index into m_banky,
 * so it is reset whenever that list is refilled, and each change that alters the shown state ends
 * in zmeneno.
 */
#include "EditorUctu.h"

#include "BankovniUcty.h"

#include "model/IBAN.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "workflow/ZadaneHodnoty.h"

#include <array>
#include <utility>

namespace kal {

namespace {
// The countries whose account numbers the dialog converts to IBAN.
const std::array<std::pair<QString, QString>, 2> kZeme = {{
    {QStringLiteral("Česká republika"), QStringLiteral("CZ")},
    {QStringLiteral("Slovenská republika"), QStringLiteral("SK")},
}};
} // namespace

Teditor_uctu::Teditor_uctu(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel) {}

void Teditor_uctu::vymazat() {
    m_cislo.clear();
    m_lomitko = false;
    m_kod.clear();
    m_token.clear();
    // Setting -1 before zvolit_zemi(0) makes the index differ from 0, so zvolit_zemi skips its
    // early return and refills the bank list even when the first country was already chosen.
    m_zeme = -1;
    zvolit_zemi(0);
}

void Teditor_uctu::Aktivovat_vlastni() {
    m_partner.reset();
    vymazat();
    Q_EMIT zmeneno();
}

void Teditor_uctu::Aktivovat_partnera(const std::shared_ptr<Tpartner>& partner) {
    m_partner = partner;
    vymazat();
    Q_EMIT zmeneno();
}

QString Teditor_uctu::titulek() const {
    // With a partner the title is "Nastavení bankovního účtu", otherwise "Přidání bankovního
    // účtu".
    return (m_partner ? QStringLiteral("Nastavení") : QStringLiteral("Přidání")) + QStringLiteral(" bankovního účtu");
}

QStringList Teditor_uctu::zeme() const {
    QStringList nazvy;
    for (const auto& [nazev, kod] : kZeme)
        nazvy << nazev;
    return nazvy;
}

QString Teditor_uctu::kod_zeme() const {
    // An index outside the country table gives an empty code.
    return m_zeme >= 0 && m_zeme < static_cast<int>(kZeme.size()) ? kZeme[static_cast<std::size_t>(m_zeme)].second
                                                                  : QString();
}

void Teditor_uctu::zvolit_zemi(int index) {
    if (index == m_zeme)
        return;
    m_zeme = index;
    m_banky.clear();
    const QString kod = kod_zeme();
    // Null entries of the bank table are skipped; the kept banks stay in table order.
    for (const auto& b : m_kontext.banky)
        if (b && b->zeme == kod)
            m_banky.push_back(b);
    // The old index pointed into the previous list, so no bank is chosen after a country change.
    m_banka = -1;
    Q_EMIT zmeneno();
}

QStringList Teditor_uctu::banky() const {
    QStringList texty;
    for (const auto& b : m_banky)
        texty << b->BC + QStringLiteral(" - ") + b->nazev_banky;
    return texty;
}

void Teditor_uctu::zvolit_banku(int index) {
    // Any index outside the list, including values below -1, is taken as -1, no bank.
    if (index < -1 || index >= static_cast<int>(m_banky.size()))
        index = -1;
    if (index == m_banka)
        return;
    m_banka = index;
    Q_EMIT zmeneno();
}

std::shared_ptr<Tbanka> Teditor_uctu::banka() const {
    return m_banka >= 0 ? m_banky[static_cast<std::size_t>(m_banka)] : nullptr;
}

void Teditor_uctu::nastavit_cislo(const QString& text) {
    // For the header's example "19-2000145399/0800" the parts are "19-2000145399" and "0800", and
    // lomitko is true.
    const Tcislo_a_kod casti = Rozdelit_cislo_uctu(text);
    const bool lomitko = text.contains(u'/');
    const QString kod = casti.kod_banky.left(4);
    QString cislo;
    bool pomlcka = false;
    // Example: "12a-3-4" keeps 1 and 2, drops "a", keeps the first "-", then 3, drops the second
    // "-", keeps 4, giving "12-34".
    for (QChar c : casti.cislo) {
        if (c >= u'0' && c <= u'9')
            cislo += c;
        else if (c == u'-' && !pomlcka) {
            cislo += c;
            pomlcka = true;
        }
    }
    // The limit is applied after filtering, so dropped characters do not count toward the 17.
    cislo.truncate(kMaxDelkaCisla);
    // An input that filters to the same state emits nothing.
    if (cislo == m_cislo && lomitko == m_lomitko && kod == m_kod)
        return;
    m_cislo = cislo;
    m_lomitko = lomitko;
    m_kod = kod;
    // The bank is chosen only for a four-character code that matches a bank of the current
    // country; when none matches, the earlier choice stays. The index is set directly, and the
    // zmeneno below reports it.
    if (m_kod.size() == 4)
        for (std::size_t i = 0; i < m_banky.size(); ++i)
            if (m_banky[i]->BC == m_kod) {
                m_banka = static_cast<int>(i);
                break;
            }
    Q_EMIT zmeneno();
}

void Teditor_uctu::nastavit_token(const QString& text) {
    // Spaces at either end are removed before the cut to 64 characters.
    const QString token = text.trimmed().left(kMaxDelkaTokenu);
    if (token == m_token)
        return;
    m_token = token;
    Q_EMIT zmeneno();
}

bool Teditor_uctu::token_viditelny() const {
    const auto b = banka();
    return b && b->BIC.startsWith(QStringLiteral("FIO"));
}

bool Teditor_uctu::Pridat_povoleno() const {
    const auto b = banka();
    // A number such as "123456-" passes the length rule but has no IBAN; storing it would put a broken
    // account on documents and into the payment QR code.
    return m_cislo.size() >= kMinDelkaCisla && b && Vypocitat_IBAN(m_cislo, b->BC, b->zeme).has_value();
}

bool Teditor_uctu::Pridat() {
    if (!Pridat_povoleno())
        return false;
    const auto b = banka();
    // A token typed while the field was visible is dropped when the chosen bank no longer shows
    // it.
    const QString token = token_viditelny() ? m_token : QString();
    if (!m_partner) {
        // A result of 0 or more means the account is already stored; the user is told, and false
        // keeps the dialog open.
        if (bankovni_ucty::Existuje_bankovni_ucet(m_kontext.nastaveni, m_cislo, b) >= 0) {
            m_uzivatel.zprava(QStringLiteral("Přidání bankovního účtu"),
                              QStringLiteral("Tento bankovní účet je již zadaný."), Uzivatel::Typ::chyba);
            return false;
        }
        const auto ucet = bankovni_ucty::Pridat_bankovni_ucet(m_kontext.nastaveni, m_cislo, b, token);
        Q_EMIT pridan_vlastni_ucet(ucet);
        return true;
    }
    // A partner's account carries no token; its IBAN is computed now so that documents made before the
    // partner file is read again already have it.
    m_partner->bankovni_ucet = bankovni_ucty::vytvorit(m_cislo, b);
    Q_EMIT nastaven_ucet_partnera(m_partner);
    return true;
}

} // namespace kal
