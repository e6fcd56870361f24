#pragma once

#include "RejstrikARES.h"

namespace kal {

// The register's current JSON service under "/ekonomicke-subjekty-v-be/rest": the economic subject by IČ, the
// search by name, the VAT registration from the subject's registration states and the file mark of its
// public-register entry.
class TARES_json final : public Trejstrik_ARES {
public:
    // `zaklad` is scheme, host and port.
    explicit TARES_json(QString zaklad) : m_zaklad(std::move(zaklad)) {}

    Vysledek najit(const QString& nazev, TOpakovany_pozadavek& spojeni) override;
    Vysledek nacist(const QString& IC, bool moje_firma, TOpakovany_pozadavek& spojeni) override;

    // Reading the answers, apart from the transfer.
    static Vysledek precist_hledani(const QByteArray& odpoved);
    static Vysledek precist_subjekt(const QString& IC, const QByteArray& odpoved, bool moje_firma);
    // The registry court a file mark names by its code ("KSBR" gives "Krajský soud v Brně"); empty when unknown.
    static QString nazev_soudu(const QString& kod);

private:
    QString m_zaklad;
};

} // namespace kal
