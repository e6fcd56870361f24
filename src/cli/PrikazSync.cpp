/*
 * Holds the synchronisation commands: sync-json and sync-plan show data without contacting the
 * service, sync runs one real synchronisation, and login stores the account. sync-json fills a
 * Tstav_synchronizace as if every record needed uploading and prints the upload document.
 * sync-plan feeds a saved check answer into Tkontrola_synchronizace in plan-only mode and prints
 * what it decided. sync needs a stored account and reports the console user's messages and the
 * run's log on err. Password reading for login turns off terminal echo.
 */
#include "PrikazSync.h"

#include "KonzolovyUzivatel.h"
#include "Prikazy.h"

#include "model/Kontext.h"
#include "online/AdresySluzeb.h"
#include "platform/Pocitac.h"
#include "storage/GlobalniNastaveni.h"
#include "sync/Dokumenty.h"
#include "sync/KontrolaSynchronizace.h"
#include "sync/Prihlaseni.h"
#include "sync/Synchronizace.h"

#include <QFile>

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace kal {

// Every invoice, cash receipt and partner is queued for upload, and partners with a company record
// also go to the company list. Both kinds of settings are set to upload, which is what a service
// holding nothing would receive.
int Vypsat_json_synchronizace(const Tkontext& kontext, bool surovy, QTextStream& out) {
    Tstav_synchronizace stav;
    stav.nahrat_faktury = kontext.faktury;
    stav.nahrat_pokladni_doklady = kontext.pokladni_doklady;
    for (const auto& p : kontext.partneri) {
        stav.nahrat_partnery.push_back(p);
        if (p->firma)
            stav.nahrat_firmy.push_back(p);
    }
    stav.nastaveni = Takce_nastaveni::nahrat;
    stav.nastaveni_uctu = Takce_nastaveni::nahrat;
    const Tjson dokument = dokumenty::Nahrani(kontext, stav);
    // Raw mode prints json::text_nahrani's exact bytes. Otherwise nlohmann-style dump uses a
    // two-space indent, keeps non-ASCII as is, and replaces invalid UTF-8 instead of throwing.
    if (surovy)
        out << QString::fromUtf8(json::text_nahrani(dokument));
    else
        out << QString::fromStdString(dokument.dump(2, ' ', false, Tjson::error_handler_t::replace));
    out << u'\n';
    return kHotovo;
}

namespace {

// smazat_mistni prints as "smazat", and nic or any unlisted value as "nic".
std::string slovo_akce(Takce_obrazku a) {
    switch (a) {
    case Takce_obrazku::nahrat:
        return "nahrat";
    case Takce_obrazku::stahnout:
        return "stahnout";
    case Takce_obrazku::smazat_mistni:
        return "smazat";
    case Takce_obrazku::nic:
        break;
    }
    return "nic";
}

Tjson texty(const QStringList& seznam) {
    Tjson pole = Tjson::array();
    for (const QString& t : seznam)
        pole.push_back(t.toStdString());
    return pole;
}

} // namespace

// A read or parse error of the check file fails before any processing. nastavit_jen_plan(true)
// must come before Zpracovat so the run only fills the state.
int Vypsat_plan_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka, const QString& kontrola,
                              QTextStream& out, QTextStream& err) {
    QFile soubor(kontrola);
    if (!soubor.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Soubor %1 nelze přečíst: %2").arg(kontrola, soubor.errorString()) << u'\n';
        return kSelhalo;
    }
    QString chyba;
    const auto dokument = json::precist_dokument(soubor.readAll(), &chyba);
    if (!dokument) {
        err << kontrola << QStringLiteral(": ") << chyba << u'\n';
        return kSelhalo;
    }
    Tkontrola_synchronizace k(kontext, uzivatel, slozka);
    k.nastavit_jen_plan(true);
    Tstav_synchronizace stav;
    // On failure the log collected in the state is the only explanation, so it goes to err.
    if (!k.Zpracovat(*dokument, stav)) {
        err << stav.protokol.join(u'\n') << u'\n';
        return kSelhalo;
    }
    // The download request and the upload document are built from the same state Zpracovat filled,
    // so they reflect one consistent plan.
    Tjson plan = Tjson::object();
    plan["stazeni"] = dokumenty::Pozadavek_stazeni(stav);
    plan["smazat_mistne"] = texty(stav.smazano_mistne);
    plan["smazat_firmy"] = texty(stav.smazat_firmy);
    plan["smazat_partnery"] = texty(stav.smazat_partnery);
    plan["logo"] = slovo_akce(stav.logo.akce);
    plan["podpis"] = slovo_akce(stav.podpis.akce);
    plan["nahrani"] = dokumenty::Nahrani(kontext, stav);
    plan["protokol"] = texty(stav.protokol);
    out << QString::fromStdString(plan.dump(2, ' ', false, Tjson::error_handler_t::replace)) << u'\n';
    return kHotovo;
}

// Both the account e-mail and the stored password digest must be present. Otherwise the run stops
// before any network work.
int Synchronizovat_z_prikazu(Tkontext& kontext, TKonzolovy_uzivatel& uzivatel, Tpartneri_firem& partneri,
                             Tslozka_firmy& slozka, const QString& url, QTextStream& out, QTextStream& err) {
    const auto& g = kontext.globalni;
    if (g.ucet_email.isEmpty() || g.ucet_heslo.isEmpty()) {
        err << QStringLiteral("Účet synchronizace není nastaven (kalamarnik-cli login EMAIL).") << u'\n';
        return kSelhalo;
    }
    const Tadresy_sluzeb adresy = nacist_adresy_sluzeb(kontext.slozka_dat);
    TSynchronizace s(kontext, uzivatel, partneri, slozka, nullptr);
    // An empty url keeps the address from the data folder's service settings; the certificate
    // always comes from there.
    s.adresa = url.isEmpty() ? adresy.synchronizace : url;
    s.certifikat = adresy.synchronizace_certifikat;
    s.pocitac = jmeno_pocitace();
    s.pocitac_ID = identifikator_pocitace(nacist_udaje_pocitace());
    // Clearing first keeps only this run's messages. Carriage returns inside a message become line
    // breaks on err.
    uzivatel.vymazat();
    const bool spusteno = s.Synchronizovat(false);
    for (const auto& z : uzivatel.zpravy())
        err << z.nazev_okna << QStringLiteral(": ") << QString(z.text).replace(u'\r', u'\n') << u'\n';
    for (const QString& radek : s.protokol())
        err << radek << u'\n';
    // Synchronizovat can start and still end badly, so both its return value and uspesny_beh must
    // hold for success.
    if (!spusteno || !s.uspesny_beh()) {
        err << QStringLiteral("Synchronizace se nezdařila.") << u'\n';
        return kSelhalo;
    }
    out << QStringLiteral("Synchronizováno s %1.").arg(s.adresa) << u'\n';
    return kHotovo;
}

namespace {

// One line of standard input; a terminal does not echo it.
QString precist_heslo(QTextStream& err) {
    // The prompt is shown only on a terminal. A piped password is read silently.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios puvodni{};
    if (terminal) {
        err << QStringLiteral("Heslo: ") << Qt::flush;
        ::tcgetattr(STDIN_FILENO, &puvodni);
        termios bez_ozveny = puvodni;
        bez_ozveny.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &bez_ozveny);
    }
    // Reads bytes until newline or end of input. A Windows-style trailing CR is removed below.
    std::string radek;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        radek.push_back(static_cast<char>(c));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &puvodni);
        err << u'\n';
    }
    if (!radek.empty() && radek.back() == '\r')
        radek.pop_back();
    return QString::fromStdString(radek);
}

} // namespace

// The e-mail is trimmed before checking and storing. Only a digest of the password is saved, never
// the password itself.
int Prihlasit_z_prikazu(const QString& slozka_dat, const QString& email, QTextStream& out, QTextStream& err) {
    if (email.trimmed().isEmpty()) {
        err << QStringLiteral("Chybí e-mail účtu.") << u'\n';
        return kSpatnePouziti;
    }
    const QString otisk = otisk_hesla_uctu(precist_heslo(err));
    // An empty digest is how a too-short password shows; the message states the six-character
    // minimum.
    if (otisk.isEmpty()) {
        err << QStringLiteral("Heslo musí mít aspoň 6 znaků.") << u'\n';
        return kSelhalo;
    }
    const auto z = ulozit_prihlaseni(slozka_dat, {email.trimmed(), otisk});
    if (!z.ok()) {
        err << z.chyba << u'\n';
        return kSelhalo;
    }
    out << QStringLiteral("Účet %1 uložen.").arg(email.trimmed()) << u'\n';
    return kHotovo;
}

} // namespace kal
