#pragma once

#include "model/Uzivatel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace kal::test {

// Answers questions from a script and records every message, so question paths run headless.
class ScriptedUzivatel final : public Uzivatel {
public:
    struct Zprava {
        QString nazev_okna;
        QString text;
        Typ typ;
        QStringList tlacitka;
        int vychozi;
        int odpoved;
    };

    // Queues the index of the button the next question presses. Without a queued answer the default
    // (cancel) button is taken.
    void odpovedet(int index) { m_odpovedi.push_back(index); }
    // Queues an answer by button caption ("Ano", "Ne", ...).
    void odpovedet(const QString& tlacitko) { m_odpovedi_texty.push_back(tlacitko); }
    void vybrat(const QString& cesta) { m_cesty.push_back(cesta); }

    const QList<Zprava>& zpravy() const { return m_zpravy; }
    QString posledni_text() const { return m_zpravy.isEmpty() ? QString() : m_zpravy.back().text; }
    void vymazat() { m_zpravy.clear(); }

    QString vybrat_soubor(const QString& nazev_okna, const QString& filtr) override;
    QString vybrat_slozku(const QString& nazev_okna, const QString& vychozi) override;

protected:
    int zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList& tlacitka,
                 int vychozi_zruseni) override;

private:
    std::deque<int> m_odpovedi;
    std::deque<QString> m_odpovedi_texty;
    std::deque<QString> m_cesty;
    QList<Zprava> m_zpravy;
};

} // namespace kal::test
