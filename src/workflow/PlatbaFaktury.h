#pragma once

// The payment dialog "Zaplaceno" without its widgets: what it shows for the clicked row of a list and what OK
// stores, on that row or on every marked row.

#include "model/Faktura.h"

#include <QDate>
#include <QString>

namespace kal {

class Tzivotni_cyklus;
class Uzivatel;

class Tplatba_faktury final {
public:
    // `faktura` is the clicked row's document; `oznacene` the marked rows when the clicked row is one of them
    // (then each is paid with its own total and there is no amount to type), else empty.
    Tplatba_faktury(Pfaktura faktura, Pfaktury oznacene);

    // The paid date when the document holds one, else today; never after today.
    QDate datum() const { return m_datum; }
    QDate nejzazsi_datum() const;
    // The amount field: shown only for one document. Its text: the amount already paid when the document has a
    // payment record, else its total.
    bool zobrazit_castku() const { return m_oznacene.empty(); }
    const QString& castka() const { return m_castka; }
    const Pfaktury& doklady() const;

    void nastavit_datum(QDate datum);
    void nastavit_castku(const QString& text) { m_castka = text; }

    // OK: stores the payment. False when the amount cannot be read or the date is after today (the user has
    // been told; the dialog stays open). An empty amount means the whole total.
    bool Potvrdit(Tzivotni_cyklus& cyklus, Uzivatel& uzivatel);

private:
    Pfaktura m_faktura;
    Pfaktury m_oznacene;
    Pfaktury m_jedna;
    QDate m_datum;
    QString m_castka;
};

} // namespace kal
