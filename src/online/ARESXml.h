#pragma once

#include "RejstrikARES.h"

namespace kal {

// The register's old XML services: "darv_std.cgi" (search by name), "darv_bas.cgi" (basic data) and
// "ares_es.cgi" (VAT register), for a server that still answers in that format.
class TARES_xml final : public Trejstrik_ARES {
public:
    explicit TARES_xml(QString zaklad) : m_zaklad(std::move(zaklad)) {}

    Vysledek najit(const QString& nazev, TOpakovany_pozadavek& spojeni) override;
    Vysledek nacist(const QString& IC, bool moje_firma, TOpakovany_pozadavek& spojeni) override;

    static Vysledek precist_hledani(const QByteArray& odpoved);
    // The basic data. `ma_DIC` tells whether the VAT register must be asked (the answer has "DIC").
    static Vysledek precist_zakladni(const QString& IC, const QByteArray& odpoved, bool moje_firma, bool& ma_DIC);
    // Applies the VAT register's answer to the record; false when it cannot be read.
    static bool precist_DPH(const QByteArray& odpoved, Tfirma& firma);

private:
    QString m_zaklad;
};

} // namespace kal
