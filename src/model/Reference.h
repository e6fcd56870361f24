#pragma once

#include "Enums.h"
#include "Money.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace kal {

// One currency of the currency table.
struct Tmena {
    QString kod;
    QString zkratka; // symbol printed with amounts
    std::uint8_t format = 0;
    std::uint8_t format_zaporneho_cisla = 0;
    QChar desetinny_oddelovac = u',';
    QChar tisicinny_oddelovac = u' ';
    Money nejmensi_platidlo;
    Money zaokrouhleni; // rounding unit chosen in the open company
    Money kurz;         // CZK per mnozstvi units; zero when no rate is loaded
    // The national bank quotes some currencies per 100 or 1000 units; conversions divide by this.
    int mnozstvi = 1;
};

// An ordered name=value list; names match case-insensitively.
class TNameValueList final {
public:
    void pridat(const QString& jmeno, const QString& hodnota);
    // Replaces the value of an existing name, else appends.
    void nastavit(const QString& jmeno, const QString& hodnota);
    QString hodnota(const QString& jmeno) const;
    bool obsahuje(const QString& jmeno) const;
    qsizetype pocet() const { return m_polozky.size(); }
    const QList<std::pair<QString, QString>>& polozky() const { return m_polozky; }
    void vymazat();

private:
    QList<std::pair<QString, QString>> m_polozky;
    QHash<QString, qsizetype> m_index; // folded name -> first position
};

// A document language.
struct Tjazyk {
    QString kod;
    QString nazev;
    QString format_data;
    QStringList mesice_kratky_format = QStringList(13); // indexed 1 to 12
    QStringList mesice_dlouhy_format = QStringList(13);
    TNameValueList preklad; // English phrase key -> phrase in this language
    TNameValueList zeme;    // country code -> country name in this language
};

struct Ttip {
    QString text;
    Tstranky stranky = 0;
    bool zobrazen = false;
};

struct Tzaokrouhleni {
    QString mena;
    Money zaokrouhleni;
};

} // namespace kal
