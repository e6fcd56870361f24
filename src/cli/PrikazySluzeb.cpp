/*
 * Runs the online service commands. payer asks the VAT payer registry about one tax number, and
 * rates downloads exchange rates from the Czech National Bank. Both first read their options with
 * precist, which sends the reason for any refusal to err and yields nothing. rates then builds a
 * minimal context: it needs the currency table from the program folder and the stored rates and
 * rate history from the data folder. The downloaded list is merged in through kurzy::prevzit, and
 * only then is what was stored printed.
 */
#include "PrikazySluzeb.h"

#include "KonzolovyUzivatel.h"
#include "PrikazARES.h"
#include "Prikazy.h"

#include "model/Kontext.h"
#include "model/TextCastky.h"
#include "online/AdresySluzeb.h"
#include "online/Kurzy.h"
#include "online/RegistrDPH.h"
#include "platform/Slozky.h"
#include "storage/ReferencniData.h"
#include "storage/SouboryKurzu.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <optional>

namespace kal {

namespace {

// Options of one command: switches and options with a value (from the next argument or after "="), and at
// most `volnych` free arguments. nullopt after the reason went to err.
struct Argumenty {
    QMap<QString, QString> volby;
    QStringList volne;
};

// "--name=value" is split at the first '='. A switch counts only without '='. Otherwise the value
// comes from the next argument, whatever it is, so "--url --legacy" gives --url the value
// "--legacy", which the address check then refuses. A repeated option keeps its last value.
std::optional<Argumenty> precist(const QString& prikaz, const QStringList& argumenty, const QStringList& s_hodnotou,
                                 const QStringList& prepinace, int volnych, QTextStream& err) {
    Argumenty a;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        QString jmeno = argumenty[i];
        if (!jmeno.startsWith(QStringLiteral("--"))) {
            if (a.volne.size() >= volnych) {
                err << QStringLiteral("Příkaz %1 nebere argument „%2“.\n").arg(prikaz, jmeno);
                return std::nullopt;
            }
            a.volne << jmeno;
            continue;
        }
        QString hodnota;
        const qsizetype rovna = jmeno.indexOf(u'=');
        if (rovna > 0) {
            hodnota = jmeno.mid(rovna + 1);
            jmeno.truncate(rovna);
        }
        if (prepinace.contains(jmeno) && rovna < 0) {
            a.volby.insert(jmeno, QString());
            continue;
        }
        if (!s_hodnotou.contains(jmeno)) {
            err << QStringLiteral("Neznámá volba „%1“ příkazu %2.\n").arg(jmeno, prikaz);
            return std::nullopt;
        }
        if (rovna < 0) {
            if (i + 1 >= argumenty.size()) {
                err << QStringLiteral("Volbě %1 chybí hodnota.\n").arg(jmeno);
                return std::nullopt;
            }
            hodnota = argumenty[++i];
        }
        a.volby.insert(jmeno, hodnota);
    }
    // The address is checked here for every command, whichever option list it was given.
    if (a.volby.contains(QStringLiteral("--url")) && !je_adresa_sluzby(a.volby.value(QStringLiteral("--url")))) {
        err << QStringLiteral("Adresa „%1“ není adresa http:// ani https://.\n")
                   .arg(a.volby.value(QStringLiteral("--url")));
        return std::nullopt;
    }
    return a;
}

} // namespace

int Zjistit_platce_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err) {
    const auto a =
        precist(QStringLiteral("payer"), argumenty, {QStringLiteral("--url")}, {QStringLiteral("--legacy")}, 1, err);
    if (!a)
        return kSpatnePouziti;
    // The trimmed tax number must have at least three characters; any shorter one is refused
    // before any request is made.
    if (a->volne.isEmpty() || a->volne.front().trimmed().size() < 3) {
        err << QStringLiteral("Příkaz payer potřebuje DIČ, například CZ12345678.\n");
        return kSpatnePouziti;
    }
    Tadresy_sluzeb sluzby;
    // --legacy chooses the web interface, and --url replaces the address of whichever interface
    // was chosen.
    sluzby.DPH_web_rozhrani = a->volby.contains(QStringLiteral("--legacy"));
    if (a->volby.contains(QStringLiteral("--url")))
        (sluzby.DPH_web_rozhrani ? sluzby.DPH_web : sluzby.DPH) = a->volby.value(QStringLiteral("--url"));
    const Tstav_platce stav = registr_DPH::zjistit(a->volne.front().trimmed(), sluzby);
    // nezjisteno alone counts as a failure; every other state is a valid answer and is printed.
    if (stav == Tstav_platce::nezjisteno) {
        err << QStringLiteral("Registr plátců DPH se nepodařilo zeptat.\n");
        return kSelhalo;
    }
    out << text_stavu_platce(stav) << u'\n';
    return kHotovo;
}

int Stahnout_kurzy_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err) {
    const auto a = precist(QStringLiteral("rates"), argumenty,
                           {QStringLiteral("--date"), QStringLiteral("--url"), QStringLiteral("--data")}, {}, 0, err);
    if (!a)
        return kSpatnePouziti;
    std::optional<QDate> den;
    if (a->volby.contains(QStringLiteral("--date"))) {
        // Only the dashed form is read here. "20260305" is refused.
        den = QDate::fromString(a->volby.value(QStringLiteral("--date")), QStringLiteral("yyyy-MM-dd"));
        if (!den->isValid()) {
            err << QStringLiteral("Datum „%1“ není ve tvaru RRRR-MM-DD.\n")
                       .arg(a->volby.value(QStringLiteral("--date")));
            return kSpatnePouziti;
        }
    }
    // Without --data, the folder is derived from the executable's location, XDG_DATA_HOME and
    // HOME, with the home path used when HOME is unset.
    QString slozka = a->volby.value(QStringLiteral("--data"));
    if (slozka.isEmpty())
        slozka = urcit_slozku_dat(slozka_spustitelneho(), qEnvironmentVariable("XDG_DATA_HOME"),
                                  qEnvironmentVariable("HOME", QDir::homePath()));
    if (!QFileInfo(slozka).isDir()) {
        err << QStringLiteral("Datová složka %1 neexistuje.\n").arg(slozka);
        return kSpatnePouziti;
    }
    Tkontext k;
    k.slozka_programu = urcit_slozku_programu(slozka_spustitelneho());
    // The folder is stored absolute and ending in '/'.
    k.slozka_dat = QDir(slozka).absolutePath() + u'/';
    // Errors from the currency table and from the stored rates are gathered together, so both are
    // reported before the command stops.
    QStringList chyby = nacist_meny(k.slozka_programu, k.meny);
    chyby << nacist_kurzy(k.slozka_dat, k.meny);
    if (!chyby.isEmpty()) {
        for (const QString& c : chyby)
            err << c << u'\n';
        return kSelhalo;
    }
    nacist_historii_kurzu(k.slozka_dat, k.historie_kurzu);
    const Tadresy_sluzeb sluzby = nacist_adresy_sluzeb(k.slozka_dat);
    // --url takes precedence over the CNB address stored in the data folder.
    const QString zaklad = a->volby.value(QStringLiteral("--url"), sluzby.CNB);

    TKonzolovy_uzivatel uzivatel;
    Tkurzy job(zaklad, den, uzivatel);
    job.spustit();
    if (!job.vysledek()) {
        err << QStringLiteral("Kurzy z ČNB se nepodařilo stáhnout.\n");
        return kSelhalo;
    }
    const Tdenni_kurzy& kurzy = *job.vysledek();
    const QDate dnes = QDate::currentDate();
    chyby = kurzy::prevzit(k, kurzy, den, dnes);
    for (const QString& c : chyby)
        err << c << u'\n';
    if (!chyby.isEmpty())
        return kSelhalo;
    // What was stored: today's list into the currency table, a dated one into the history.
    out << QStringLiteral("ČNB %1\n")
               .arg(kurzy.datum.isValid() ? kurzy.datum.toString(Qt::ISODate) : QStringLiteral("?"));
    // A request with no date, or with today's date or a later one, counts as today's list.
    const bool dnesni = !den || *den >= dnes;
    for (const Tkurz& kurz : kurzy.kurzy) {
        // Today's list prints only currencies known to the currency table. A dated list prints
        // every rate, but only when the list carries a valid date.
        if (dnesni ? !k.mena(kurz.kod) : !kurzy.datum.isValid())
            continue;
        out << kurz.kod << u' ' << Cislo_jako_text(kurz.kurz);
        // A rate quoted per several units is followed by " / " and that quantity, e.g. " / 100".
        if (kurz.mnozstvi != 1)
            out << QStringLiteral(" / ") << kurz.mnozstvi;
        out << u'\n';
    }
    return kHotovo;
}

} // namespace kal
