#pragma once

#include "model/Faktura.h"
#include "model/KlicTextu.h"
#include "model/Kontext.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace kal {

// Lookups that reading documents needs, keyed, so that opening a company with tens of thousands of documents
// does not search the lists once per file. Built from the context's lists when made; documents and partners
// added through it are added to the context's lists as well.
class Trejstrik_dokladu final {
public:
    explicit Trejstrik_dokladu(Tkontext& kontext);

    Tkontext& kontext() { return m_kontext; }

    // The partner with that identifier. When there is none but a firm of the firm list has that identifier, a
    // new partner (company defaults) with that identifier and firm is appended to the partner list. Null when
    // neither exists.
    std::shared_ptr<Tpartner> partner(const QString& ID);
    // Only an existing partner.
    std::shared_ptr<Tpartner> jen_partner(const QString& ID) const {
        return m_partneri.value(Tklic_textu(QStringView(ID)));
    }

    // The currency with that code. A code missing from the currency table gets a currency of its own that
    // carries just the code, so that writing the document again keeps it.
    std::shared_ptr<Tmena> mena(const QString& kod);

    Pfaktura faktura(Tsmer smer, const QString& cislo);
    // Keeps the invoices by number from now on, for a reader that will ask for many: each invoice added is then
    // indexed while it is at hand, not all of them at the first question.
    void indexovat_faktury();
    void pridat_fakturu(const Pfaktura& f);
    // Room for that many more invoices of one direction in the context's list and snapshots.
    void rezervovat_faktury(Tsmer smer, qsizetype pocet);

private:
    static std::size_t index(Tsmer smer) { return smer == Tsmer::odchozi ? 0 : 1; }
    void zapsat(std::size_t i);

    Tkontext& m_kontext;
    // Keyed by views of the identifiers of the partners they map to, which the entries keep alive.
    QHash<Tklic_textu<QStringView>, std::shared_ptr<Tpartner>> m_partneri;
    QHash<QString, std::shared_ptr<Tfirma>> m_firmy;
    // Invoices by number, one table a direction: positions in the context's list, keyed by views of the numbers
    // the listed invoices hold. A pass that reads documents only appends to that list.
    std::optional<std::array<QHash<Tklic_textu<QStringView>, std::size_t>, 2>> m_faktury;
    QHash<QString, std::shared_ptr<Tmena>> m_meny;
    QString m_posledni_kod;
    std::shared_ptr<Tmena> m_posledni_mena; // the entry of m_meny for m_posledni_kod
};

} // namespace kal
