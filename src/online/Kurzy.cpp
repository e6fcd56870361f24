/*
 * Fetches the national bank's daily exchange-rate file, parses it into a list of rates, and takes
 * that list into the program. Tkurzy::spustit builds the URL with adresa, sends it through a
 * TOpakovany_pozadavek that allows four silent retries, and hands the parsed list to the
 * user-interface thread. kurzy::prevzit then writes today's rates into the currency table and
 * files every dated list into the rate history, using plati_do to decide how long that list stays
 * valid.
 */
#include "Kurzy.h"

#include "RejstrikARES.h"

#include "storage/SouboryKurzu.h"

#include <QUrl>
#include <QUrlQuery>

namespace kal {

Tkurzy::Tkurzy(QString zaklad, std::optional<QDate> den, Uzivatel& uzivatel, int spojeni_ms, int cteni_ms)
    : TUloha_site(uzivatel), m_zaklad(std::move(zaklad)), m_den(den), m_spojeni_ms(spojeni_ms), m_cteni_ms(cteni_ms) {}

QString Tkurzy::adresa(const QString& zaklad, std::optional<QDate> den) {
    QString url = ares::zaklad_adresy(zaklad) + kCesta;
    if (den)
        url += QStringLiteral("?date=") + den->toString(QStringLiteral("dd.MM.yyyy"));
    return url;
}

void Tkurzy::spustit() {
    predat([&] {
        if (probiha)
            probiha(true);
    });
    // The job allows four silent retries and a 500 ms reset after the user's Yes. `probiha(false)`
    // is handed over on both the failure path and the success path, so the running flag is always
    // cleared.
    TPravidla_opakovani pravidla{4, 500, kKonecTextu, kNazevOkna};
    TOpakovany_pozadavek spojeni(m_spojeni_ms, m_cteni_ms, pravidla, dotaz_na_opakovani(), priznak_zruseni());
    THttp_pozadavek p;
    p.url = adresa(m_zaklad, m_den);
    const auto odpoved = spojeni.odeslat(p);
    if (!odpoved) {
        m_selhalo = true;
    } else {
        m_vysledek = kurzy::precist(odpoved->telo);
        predat([&] {
            if (ziskano)
                ziskano(*m_vysledek, m_den);
        });
    }
    predat([&] {
        if (probiha)
            probiha(false);
    });
}

namespace kurzy {

Tdenni_kurzy precist(const QByteArray& odpoved) {
    Tdenni_kurzy vysledek;
    QString text = QString::fromUtf8(odpoved);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList kusy;
    for (const QString& radek : text.split(u'\n'))
        kusy += radek.split(u' ');
    // With fewer than four pieces there is no piece beyond the three that are skipped, so the
    // result is empty and its date is invalid.
    if (kusy.size() < 4)
        return vysledek;
    vysledek.datum = QDate::fromString(kusy[0].trimmed(), QStringLiteral("dd.MM.yyyy"));
    // Example: in the piece "dolar|1|USD|22,5", pred_kurzem is 11 and pred_kodem is 7. The code is
    // "USD", pred_mnozstvim is 5, and the amount field mid(6, 1) gives "1".
    for (qsizetype i = 3; i < kusy.size(); ++i) {
        const QString& kus = kusy[i];
        const qsizetype pred_kurzem = kus.lastIndexOf(u'|');
        if (pred_kurzem <= 0)
            continue;
        const qsizetype pred_kodem = kus.lastIndexOf(u'|', pred_kurzem - 1);
        if (pred_kodem < 0)
            continue;
        const QString kod = kus.mid(pred_kodem + 1, 3);
        // The field between the two bars must be exactly three characters long, not merely start
        // with three.
        if (kod.size() != 3 || pred_kurzem - pred_kodem - 1 != 3)
            continue;
        const auto kurz = Money::zTextu(kus.mid(pred_kurzem + 1).trimmed());
        if (!kurz || kurz->raw() <= 0)
            continue;
        // The amount is the field before the code; a piece that starts inside it (a country name with a space
        // cut off) still has the whole field after its "|".
        const qsizetype pred_mnozstvim = kus.lastIndexOf(u'|', pred_kodem - 1);
        bool ok = false;
        const int mnozstvi = kus.mid(pred_mnozstvim + 1, pred_kodem - pred_mnozstvim - 1).trimmed().toInt(&ok);
        // A piece with only two bars gives pred_mnozstvim -1 and is skipped here.
        if (pred_mnozstvim < 0 || !ok || mnozstvi <= 0)
            continue;
        vysledek.kurzy.push_back({kod, *kurz, mnozstvi});
    }
    return vysledek;
}

QDate plati_do(const Tdenni_kurzy& kurzy, std::optional<QDate> den, QDate dnes) {
    // Saturday and Sunday have dayOfWeek 6 and 7. On those days the list is valid through today;
    // on weekdays only through yesterday.
    const QDate posledni = dnes.dayOfWeek() >= Qt::Saturday ? dnes : dnes.addDays(-1);
    // Example: on a Wednesday with no day given, do_ is Tuesday. A list dated that Wednesday then
    // raises the result to Wednesday.
    const QDate do_ = den && *den < dnes ? *den : posledni;
    return std::max(kurzy.datum, do_);
}

QStringList prevzit(Tkontext& kontext, const Tdenni_kurzy& kurzy, std::optional<QDate> den, QDate dnes) {
    QStringList chyby;
    // Only a list for no day, today or a later day touches the currencies. A list for a past day
    // goes into the history alone.
    if (!den || *den >= dnes) {
        for (const Tkurz& k : kurzy.kurzy) {
            for (const auto& m : kontext.meny) {
                if (m->kod == k.kod) {
                    m->kurz = k.kurz;
                    m->mnozstvi = k.mnozstvi;
                }
            }
        }
        // Rewritten even when the bank named no currency of the table.
        if (const auto z = zapsat_kurzy(kontext.slozka_dat, kontext.meny); !z.ok())
            chyby << z.chyba;
    }
    // A list from the future or before the bank's first list is no list.
    if (kurzy.datum.isValid() && kurzy.datum <= dnes && !kurzy.kurzy.empty()) {
        kontext.historie_kurzu.pridat(kurzy, plati_do(kurzy, den, dnes));
        if (const auto z = zapsat_historii_kurzu(kontext.slozka_dat, kontext.historie_kurzu); !z.ok())
            chyby << z.chyba;
    }
    return chyby;
}

} // namespace kurzy

} // namespace kal
