/*
 * Prepares the values of the payment dialog and stores them through Tzivotni_cyklus. The
 * constructor derives the initial date and amount text from the clicked document, and the setters
 * take what the user edits. Potvrdit validates these values and then calls Zaplaceni_faktury for
 * one document or Zaplatit_vice for the marked ones.
 */
#include "PlatbaFaktury.h"

#include "ZadaneHodnoty.h"
#include "ZivotniCyklus.h"

#include "model/CastkyDokladu.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"
#include "model/Uzivatel.h"

namespace kal {

namespace {

const QString kNazev = QStringLiteral("Zaplaceno");

} // namespace

Tplatba_faktury::Tplatba_faktury(Pfaktura faktura, Pfaktury oznacene)
    : m_faktura(std::move(faktura)), m_oznacene(std::move(oznacene)) {
    // m_jedna lets doklady return a list even when nothing is marked.
    if (m_faktura)
        m_jedna = {m_faktura};
    const QString& z = m_faktura ? m_faktura->zaplacena : QString();
    // The stored paid date is used only when it has eight characters, parses as yyyyMMdd and is
    // not after today. Any other text, an impossible day or a future day falls back to today.
    const QDate d = z.size() == 8 ? QDate::fromString(z, QStringLiteral("yyyyMMdd")) : QDate();
    m_datum = d.isValid() && d <= nejzazsi_datum() ? d : QDate::currentDate();
    if (!m_faktura)
        return;
    Money castka = m_faktura->zaplacena_castka;
    // With no payment record the amount starts as the document total. A total that overflows shows
    // as a zero amount.
    if (m_faktura->zaplacena.isEmpty()) {
        try {
            castka = Cena_dokladu(*m_faktura);
        } catch (const PreteceniCastky&) {
            castka = Money();
        }
    }
    m_castka = Formatovat_castku(castka, m_faktura->mena.get());
}

QDate Tplatba_faktury::nejzazsi_datum() const {
    return QDate::currentDate();
}

const Pfaktury& Tplatba_faktury::doklady() const {
    return m_oznacene.empty() ? m_jedna : m_oznacene;
}

void Tplatba_faktury::nastavit_datum(QDate datum) {
    m_datum = datum;
}

bool Tplatba_faktury::Potvrdit(Tzivotni_cyklus& cyklus, Uzivatel& uzivatel) {
    if (!m_faktura)
        return false;
    // The date is checked again here because nastavit_datum accepts any value.
    if (!m_datum.isValid() || m_datum > nejzazsi_datum()) {
        uzivatel.zprava(kNazev, QStringLiteral("Datum zaplacení nesmí být pozdější než dnešní."), Uzivatel::Typ::chyba);
        return false;
    }
    const QString zaplacena = m_datum.toString(QStringLiteral("yyyyMMdd"));
    // Marked documents are paid with their own totals, so the amount text is ignored.
    if (!m_oznacene.empty()) {
        cyklus.Zaplatit_vice(m_oznacene, zaplacena);
        return true;
    }
    // Nothing typed means the whole total; anything else must read as an amount, or nothing is stored.
    std::optional<Money> castka;
    // An overflowing total leaves castka empty, so the user sees the amount error instead.
    if (m_castka.trimmed().isEmpty()) {
        try {
            castka = Cena_dokladu(*m_faktura);
        } catch (const PreteceniCastky&) {
        }
    } else {
        castka = Precist_zadanou_castku(m_castka);
    }
    if (!castka) {
        uzivatel.zprava(kNazev, Chyba_castky(m_castka), Uzivatel::Typ::chyba);
        return false;
    }
    cyklus.Zaplaceni_faktury(m_faktura, zaplacena, *castka);
    return true;
}

} // namespace kal
