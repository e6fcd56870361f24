/*
 * Loads what the desktop program loads before it opens a company: reference data, global settings,
 * the own companies and the partner firms. It can then open companies one at a time and collect
 * what failed to read. The Prostredi constructor fills kontext and chyby_startu, and it prepares
 * the document folders of the first company. otevrit clears the console user's messages before
 * each load, so the messages it gathers come from that load. zkontrolovat prints the start-up
 * errors, then opens every listed company in turn and counts each error line towards the exit
 * code.
 */
#include "Prostredi.h"

#include "Prikazy.h"

#include "platform/Slozky.h"
#include "platform/VypisSouboru.h"
#include "storage/Cesty.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/ReferencniData.h"

#include <QDir>
#include <QFileInfo>

namespace kal {

std::optional<QString> slozka_dat_prikazu(const QString& zadana, QTextStream& err) {
    // An empty argument falls back to the folder the program itself would use. That folder is
    // derived from the executable's folder, XDG_DATA_HOME and HOME, with the home path used when
    // HOME is unset.
    const QString slozka = zadana.isEmpty()
                               ? urcit_slozku_dat(slozka_spustitelneho(), qEnvironmentVariable("XDG_DATA_HOME"),
                                                  qEnvironmentVariable("HOME", QDir::homePath()))
                               : zadana;
    if (!QFileInfo(slozka).isDir()) {
        err << QStringLiteral("Datová složka %1 neexistuje.").arg(slozka) << u'\n';
        return std::nullopt;
    }
    // An absolute path with a '/' appended lets callers add file names directly; for example,
    // "data" given in /home/u becomes "/home/u/data/".
    return QDir(slozka).absolutePath() + u'/';
}

QString jeden_radek(QString text) {
    // "\r\n" is replaced first so a Windows line break becomes one space, not two: "a\r\nb" gives
    // "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

Prostredi::Prostredi(const QString& slozka_dat, const QString& firma) {
    kontext.slozka_programu = urcit_slozku_programu(slozka_spustitelneho());
    kontext.slozka_dat = slozka_dat;
    // Plain assignment, because reference data is the first source of start-up errors; every later
    // source appends.
    chyby_startu = nacist_referencni_data(kontext);
    // The user's name and the other global settings appear on documents as in the program.
    chyby_startu += nacist_globalni_nastaveni(slozka_dat, kontext.globalni);
    // The own companies before the firms, in the desktop program's order.
    const Tjazyk* cestina = kontext.jazyk(QStringLiteral("cs")).get();
    seznam = nacist_moje_firmy(slozka_dat, cestina, true);
    chyby_startu += seznam.chyby;
    kontext.moje_firmy = seznam.firmy;
    // The document folders of the company opened first are listed while the firms are read: a company of
    // ten years holds tens of thousands of documents.
    const QString prvni = firma.isEmpty() ? seznam.slozky.value(0) : firma;
    // Only a listed company whose ID is usable as a file name gets its folder prepared; an unknown
    // or malformed ID from the command line is skipped here.
    if (seznam.slozky.contains(prvni) && proc_nelze_jmeno_souboru(prvni).isEmpty())
        doklady.Pripravit_nacteni(cesty::slozka_firmy(slozka_dat, prvni));
    Tchyby_souboru chyby;
    partneri.Nacist_firmy(chyby);
    for (const auto& c : chyby)
        chyby_startu.push_back(c.text());
    // Set after all start-up loading, so every later otevrit opens companies read-only.
    slozka.nastavit_jen_cteni(true);
}

QStringList Prostredi::otevrit(const QString& ID) {
    // Drops the messages left by the previous company, so each call reports only its own.
    uzivatel.vymazat();
    const Tchyby_souboru chyby = slozka.Nacist_moji_firmu(ID);
    QStringList vysledek;
    for (const auto& c : chyby)
        vysledek.push_back(jeden_radek(c.text()));
    for (const auto& z : uzivatel.zpravy()) {
        // The summary of the failed files repeats them.
        if (z.typ == Uzivatel::Typ::chyba && z.nazev_okna != u"Načítání firmy")
            vysledek.push_back(jeden_radek(z.nazev_okna + QStringLiteral(": ") + z.text));
    }
    return vysledek;
}

int zkontrolovat(Prostredi& p, QTextStream& out) {
    int vadnych = 0;
    for (const QString& chyba : p.chyby_startu) {
        out << QStringLiteral("CHYBA ") << jeden_radek(chyba) << u'\n';
        ++vadnych;
    }
    // Each company is opened into the same kontext, so the counts printed right after otevrit
    // belong to the company just opened.
    for (const QString& ID : p.seznam.slozky) {
        const QStringList chyby = p.otevrit(ID);
        out << QStringLiteral("%1: %2 faktur, %3 pokladních dokladů, %4 partnerů")
                   .arg(ID)
                   .arg(p.kontext.faktury.size())
                   .arg(p.kontext.pokladni_doklady.size())
                   .arg(p.kontext.partneri.size())
            << u'\n';
        for (const QString& chyba : chyby)
            out << QStringLiteral("CHYBA ") << chyba << u'\n';
        // Every error line adds one: two start-up errors and three failed files give "Chyb: 5" and
        // kSelhalo.
        vadnych += static_cast<int>(chyby.size());
    }
    if (vadnych == 0) {
        out << QStringLiteral("Vše v pořádku.") << u'\n';
        return kHotovo;
    }
    out << QStringLiteral("Chyb: %1").arg(vadnych) << u'\n';
    return kSelhalo;
}

} // namespace kal
