/*
 * Keeps the append-only deletion logs of a company folder. pripsat_do_logu reads the whole file
 * before appending, because its first bytes choose the encoding of the new line and its last byte
 * tells whether a line break must go first. When the line fits neither encoding in use, the whole
 * file is rewritten in UTF-8. nacist_log splits the lines back into time and text. Nacist_logy
 * rebuilds the four deletion lists of Tkontext from six logs: two invoice directions, two receipt
 * directions, partners and firms.
 */
#include "Logy.h"

#include "Cesty.h"

#include "model/Kontext.h"
#include "platform/Kodovani.h"

#include <QFile>
#include <QFileInfo>

namespace kal {

namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);
const QString kFormatCasu = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A missing file counts as read and empty, so the first record starts a new log. Only a file that
// exists but cannot be opened sets ok to false.
QByteArray precist_soubor(const QString& cesta, bool& ok) {
    QFile soubor(cesta);
    ok = true;
    if (!soubor.exists())
        return {};
    if (!soubor.open(QIODevice::ReadOnly)) {
        ok = false;
        return {};
    }
    return soubor.readAll();
}

} // namespace

// One record is one line, so a text with CR or LF is refused before the folder or the file is
// touched.
Vysledek_zapisu pripsat_do_logu(const QString& cesta, TDatum cas, const QString& text) {
    if (text.contains(u'\n') || text.contains(u'\r'))
        return {QStringLiteral("Do souboru %1 nelze zapsat záznam s koncem řádku.").arg(cesta)};
    if (!vytvorit_slozku(QFileInfo(cesta).path()))
        return {QStringLiteral("Složku souboru %1 nelze vytvořit.").arg(cesta)};
    // The time is cut to whole seconds and written 19 characters wide (10 for the date, 1 space, 8
    // for the time), which is the width nacist_log reads back.
    const QString radek = naDatumCas(oriznoutNaSekundy(cas)).toString(kFormatCasu) + u';' + text;
    bool ok = false;
    const QByteArray dosud = precist_soubor(cesta, ok);
    if (!ok)
        return {QStringLiteral("Soubor %1 nelze přečíst.").arg(cesta)};
    // A crash in the middle of an append leaves a last line without its end; the next record starts on a line
    // of its own, so only the torn one is lost.
    const QByteArray zacatek = !dosud.isEmpty() && !dosud.endsWith('\n') ? QByteArray("\r\n") : QByteArray();
    // A file that starts with kBom is UTF-8 and gets UTF-8 lines. Any other file, a new one
    // included, is treated as Windows-1250.
    const bool utf8 = dosud.startsWith(kBom);
    if (utf8)
        return pripojit_k_souboru(cesta, zacatek + radek.toUtf8() + "\r\n");
    if (lze_v_cp1250(radek))
        return pripojit_k_souboru(cesta, zacatek + do_cp1250(radek) + "\r\n");
    // The only rewrite a log ever gets: its old lines keep their text, now in UTF-8.
    QByteArray novy = utf8_s_bom(z_cp1250(dosud));
    if (!novy.isEmpty() && !novy.endsWith('\n'))
        novy += "\r\n";
    // An empty old file still becomes UTF-8 and starts with kBom alone.
    if (novy.isEmpty())
        novy = kBom;
    return zapsat_soubor(cesta, novy + radek.toUtf8() + "\r\n");
}

std::vector<Tradek_logu> nacist_log(const QString& cesta, Tchyby_souboru& chyby) {
    std::vector<Tradek_logu> vysledek;
    bool ok = false;
    const QByteArray obsah = precist_soubor(cesta, ok);
    if (!ok) {
        chyby.push_back({cesta, QStringLiteral("Soubor nelze přečíst.")});
        return vysledek;
    }
    // Splitting on LF and chopping one trailing CR reads both CRLF and LF lines. Empty lines, such
    // as the one after the final break, are skipped without a report.
    const QStringList radky = dekodovat_text(obsah).split(u'\n');
    for (qsizetype i = 0; i < radky.size(); ++i) {
        QString radek = radky[i];
        if (radek.endsWith(u'\r'))
            radek.chop(1);
        if (radek.isEmpty())
            continue;
        const QDateTime cas = QDateTime::fromString(radek.left(19), kFormatCasu);
        // The text is everything after the first semicolon at or after position 19, so the text
        // may itself contain semicolons.
        const qsizetype strednik = radek.indexOf(u';', 19);
        if (!cas.isValid() || strednik < 0) {
            chyby.push_back({cesta, QStringLiteral("Řádek %1 nemá platný čas: „%2“").arg(i + 1).arg(radek)});
            continue;
        }
        vysledek.push_back({oriznoutNaSekundy(zDatumuCasu(cas)), radek.mid(strednik + 1)});
    }
    return vysledek;
}

void Nacist_logy(Tkontext& kontext, const QString& slozka_firmy, Tchyby_souboru& chyby) {
    // The lists are emptied first so that loading again does not add every record a second time.
    kontext.smazane_faktury.clear();
    kontext.smazane_pokladni_doklady.clear();
    kontext.smazani_partneri.clear();
    kontext.smazane_firmy.clear();
    for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        for (auto& r : nacist_log(cesty::log_faktur(slozka_firmy, smer), chyby))
            kontext.smazane_faktury.push_back({smer, std::move(r.text), r.cas});
    }
    for (const auto smer : {Tpokladni_doklad_smer::prijmovy, Tpokladni_doklad_smer::vydajovy}) {
        for (auto& r : nacist_log(cesty::log_pokladnich_dokladu(slozka_firmy, smer), chyby))
            kontext.smazane_pokladni_doklady.push_back({smer, std::move(r.text), r.cas});
    }
    for (auto& r : nacist_log(cesty::log_partneru(slozka_firmy), chyby))
        kontext.smazani_partneri.push_back({std::move(r.text), r.cas});
    for (auto& r : nacist_log(cesty::log_firem(slozka_firmy), chyby))
        kontext.smazane_firmy.push_back({std::move(r.text), r.cas});
}

} // namespace kal
