#pragma once

#include "UlohaSite.h"

#include "model/HistorieKurzu.h"
#include "model/Kontext.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace kal {

// The exchange-rate job (`Tkurzy`): fetches the national bank's daily rate list, today's or the one valid on
// a given day, and hands it to the user-interface thread. The running flag is set and cleared by hand-overs.
class Tkurzy final : public TUloha_site {
public:
    static inline const QString kCesta =
        QStringLiteral("/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt");
    static inline const QString kNazevOkna = QStringLiteral("Aktualizace měnových kurzů");
    static inline const QString kKonecTextu = QStringLiteral("o se aktualizovat měnové kurzy z ČNB");
    static constexpr int kSpojeniMs = 500;
    static constexpr int kCteniMs = 30000;

    // `den`: the list valid on that day (the bank answers with the last list published on or before it);
    // without it today's list.
    Tkurzy(QString zaklad, std::optional<QDate> den, Uzivatel& uzivatel, int spojeni_ms = kSpojeniMs,
           int cteni_ms = kCteniMs);

    // The URL asked: scheme, host and port of `zaklad` with the bank's own path.
    static QString adresa(const QString& zaklad, std::optional<QDate> den);

    std::function<void(bool probiha)> probiha;
    std::function<void(const Tdenni_kurzy& kurzy, std::optional<QDate> den)> ziskano;

    void spustit() override;

    bool selhalo() const { return m_selhalo; }
    const std::optional<Tdenni_kurzy>& vysledek() const { return m_vysledek; }
    const std::optional<QDate>& den() const { return m_den; }

private:
    QString m_zaklad;
    std::optional<QDate> m_den;
    int m_spojeni_ms;
    int m_cteni_ms;
    bool m_selhalo = false;
    std::optional<Tdenni_kurzy> m_vysledek;
};

namespace kurzy {

// Reads the bank's daily file: CR LF turned into LF, pieces cut at line feeds and spaces, the first three
// (date, sequence mark, header) skipped. In every further piece the rate follows the last "|", the code is the
// three characters after the "|" before it, and the amount the field before the code. Pieces without a code
// (the first word of a country name with a space) and rates that are no number are skipped. The date is the
// first piece's, invalid when it is none.
Tdenni_kurzy precist(const QByteArray& odpoved);

// Through which day a list is known to be valid. A list fetched for a past day is valid through that day;
// today's list (or one for today or later) through yesterday at least, and through its own date. On a Saturday
// or Sunday through today: the bank publishes no list then, so the last one is the rate of the day.
QDate plati_do(const Tdenni_kurzy& kurzy, std::optional<QDate> den, QDate dnes);

// Takes a fetched list into the program: today's list sets `kurz` (and the amount) of the currencies of the
// table it names, and rewrites the rate file; every dated list goes into the rate history, which is written
// too. Returns the write failures, each naming the file.
QStringList prevzit(Tkontext& kontext, const Tdenni_kurzy& kurzy, std::optional<QDate> den, QDate dnes);

} // namespace kurzy

} // namespace kal
