#pragma once

#include "model/Uzivatel.h"

#include <QString>
#include <QStringList>

namespace kal {

// The user of a program without windows: nobody answers, so every question takes its default (cancelling)
// button, and messages are kept for the command to report.
class TKonzolovy_uzivatel final : public Uzivatel {
public:
    struct Zprava {
        QString nazev_okna;
        QString text;
        Typ typ;
    };

    const QList<Zprava>& zpravy() const { return m_zpravy; }
    void vymazat() { m_zpravy.clear(); }

    QString vybrat_soubor(const QString&, const QString&) override { return {}; }
    QString vybrat_slozku(const QString&, const QString&) override { return {}; }

protected:
    int zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList&,
                 int vychozi_zruseni) override {
        m_zpravy.push_back({nazev_okna, text, typ});
        return vychozi_zruseni;
    }

private:
    QList<Zprava> m_zpravy;
};

} // namespace kal
