/*
 * Makes sure the program folder holds the reference files and fonts it needs before start.
 * Kontrola_potrebnych_souboru posts the file list to the check address, which answers with one
 * server time per file separated by "|". Each file that is missing, or older than its server time,
 * is downloaded by stahnout, checked by overit_obsah and then written. The Tservery_aktualizace
 * object is shared across the whole run: a failed attempt switches its server, and later requests
 * use whichever server is current at that point.
 */
#include "PotrebneSoubory.h"

#include "Formular.h"
#include "HttpKlient.h"

#include "model/Datum.h"
#include "platform/Kodovani.h"
#include "platform/Soubory.h"
#include "storage/ReferencniData.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>
#include <memory>

#include <pugixml.hpp>

namespace kal {

namespace potrebne_soubory {

// The order matters, because the server's answer gives the times by position in this list.
const QStringList& seznam() {
    static const QStringList s{
        QStringLiteral("banks/CZ.dat"),
        QStringLiteral("banks/SK.dat"),
        QStringLiteral("OpenSans-Regular.ttf"),
        QStringLiteral("OpenSans-Semibold.ttf"),
        QStringLiteral("languages/documents/cs.ini"),
        QStringLiteral("languages/documents/en.ini"),
        QStringLiteral("VAT rates/CZ.dat"),
        QStringLiteral("currencies.dat"),
        QStringLiteral("countries-cs.dat"),
        QStringLiteral("countries-en.dat"),
        QStringLiteral("tips.xml"),
    };
    return s;
}

// Only spaces are encoded. Every other character of the name goes into the path unchanged.
QString cesta_ke_stazeni(const QString& soubor) {
    QString c = soubor;
    c.replace(u' ', QStringLiteral("%20"));
    return kCestaSouboru + c;
}

namespace {

// A leading byte-order mark and trailing CR characters are removed, and lines that are blank after
// trimming are dropped. The shape checks therefore see only lines with content.
QStringList radky_textu(const QByteArray& obsah) {
    QString text = dekodovat_text(obsah);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList radky;
    for (QString r : text.split(u'\n')) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        if (!r.trimmed().isEmpty())
            radky << r;
    }
    return radky;
}

// Every non-empty line matches; at least one line.
bool vsechny_radky(const QStringList& radky, const QRegularExpression& vzor) {
    if (radky.isEmpty())
        return false;
    for (const QString& r : radky)
        if (!vzor.match(r).hasMatch())
            return false;
    return true;
}

} // namespace

// Fonts are tested first because they are binary. Every other file is rejected if it holds a NUL
// byte, then XML is parsed, and the rest is judged line by line by where it lives or how it is
// named.
QString overit_obsah(const QString& soubor, const QByteArray& obsah) {
    const QString nazev = QFileInfo(soubor).fileName();
    if (soubor.endsWith(QStringLiteral(".ttf"))) {
        const QByteArray znacka = obsah.left(4);
        // A font must be at least 12 bytes long and begin with one of three accepted four-byte
        // signatures.
        if (obsah.size() < 12 || (znacka != QByteArray("\x00\x01\x00\x00", 4) && znacka != "true" && znacka != "OTTO"))
            return QStringLiteral("není písmo TrueType.");
        return {};
    }
    if (obsah.contains('\0'))
        return QStringLiteral("není textový soubor.");
    if (soubor.endsWith(QStringLiteral(".xml"))) {
        pugi::xml_document doc;
        const auto r = doc.load_buffer(obsah.constData(), static_cast<size_t>(obsah.size()));
        if (!r)
            return QString::fromUtf8(r.description());
        // The tips file is the only XML file among them.
        if (std::strcmp(doc.document_element().name(), "tips") != 0)
            return QStringLiteral("nemá tvar souboru %1.").arg(nazev);
        return {};
    }
    const QStringList radky = radky_textu(obsah);
    bool ok = false;
    if (soubor.endsWith(QStringLiteral(".ini"))) {
        static const QRegularExpression sekce(QStringLiteral("^\\[.+\\]\\s*$"));
        // Only the first non-empty line is checked, and it must be a bracketed section header.
        ok = !radky.isEmpty() && sekce.match(radky.front()).hasMatch();
    } else if (soubor.startsWith(QStringLiteral("banks/"))) {
        ok = vsechny_radky(radky, QRegularExpression(QStringLiteral("^\\d{4} ")));
    } else if (soubor.startsWith(QStringLiteral("VAT rates/"))) {
        // Each line must be a single number, with an optional comma or dot fraction, such as "21"
        // or "12,5".
        ok = vsechny_radky(radky, QRegularExpression(QStringLiteral("^\\s*\\d+([,.]\\d+)?\\s*$")));
    } else if (nazev.startsWith(QStringLiteral("countries-"))) {
        ok = vsechny_radky(radky, QRegularExpression(QStringLiteral("^[A-Z]{2}=.")));
    } else if (nazev == u"currencies.dat") {
        ok = vsechny_radky(radky, QRegularExpression(QStringLiteral("^[A-Z]{3};[^;]*;\\d+;\\d+;")));
    } else {
        ok = !radky.isEmpty();
    }
    return ok ? QString() : QStringLiteral("nemá tvar souboru %1.").arg(nazev);
}

// Any other layout, or an empty part, gives an invalid time, and the caller treats that as "no
// time known".
QDateTime cas_serveru(const QString& text) {
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// One attempt at one file: the whole of it (as long as the server says it is) and what it claims to be.
bool stahnout(THttp_klient& klient, const Tservery_aktualizace& servery, const QString& soubor, QByteArray& obsah) {
    // Compression is off so that the body length can be compared with the Content-Length the HEAD
    // request reports. An answer without a length fails the attempt, as does an answer whose
    // length differs from the body.
    THttp_pozadavek get;
    get.url = servery.adresa(cesta_ke_stazeni(soubor));
    get.certifikaty = servery.certifikaty();
    get.komprese = false;
    THttp_odpoved o = klient.odeslat(get);
    if (!o.ok(get))
        return false;
    THttp_pozadavek head = get;
    head.metoda = QByteArrayLiteral("HEAD");
    const THttp_odpoved h = klient.odeslat(head);
    if (!h.ok(head) || h.delka < 0 || h.delka != o.telo.size())
        return false;
    if (!overit_obsah(soubor, o.telo).isEmpty())
        return false;
    obsah = std::move(o.telo);
    return true;
}

} // namespace

} // namespace potrebne_soubory

bool Kontrola_potrebnych_souboru(const QString& slozka_programu, Tservery_aktualizace& servery, Uzivatel& uzivatel,
                                 const potrebne_soubory::Tlimity& limity) {
    namespace ps = potrebne_soubory;
    const QStringList& soubory = ps::seznam();
    // The check always starts from the first server.
    servery.nastavit_index(0);

    TFormular formular;
    formular.pridat_text(QByteArrayLiteral("soubory"), soubory.join(u'|'));
    // The URL is filled in anew before each attempt, because prepnout changes the server that
    // servery.adresa uses.
    THttp_pozadavek kontrola = formular.pozadavek(QString());
    kontrola.certifikaty = servery.certifikaty();
    int spojeni = limity.kontrola_ms;
    auto klient = std::make_unique<THttp_klient>(spojeni, spojeni);
    std::optional<QByteArray> casy;
    // Five attempts at most. Example with kontrola_ms 500: the first client uses 500/500, then
    // 1000/2000, 2000/4000, 4000/8000 and 8000/16000, each on the next server.
    for (int pokus = 0;; ++pokus) {
        kontrola.url = servery.adresa(ps::kCestaKontroly);
        const THttp_odpoved o = klient->odeslat(kontrola);
        if (o.ok(kontrola)) {
            casy = o.telo;
            break;
        }
        if (pokus >= 4)
            break;
        servery.prepnout();
        spojeni *= 2;
        klient = std::make_unique<THttp_klient>(spojeni, 2 * spojeni);
    }

    const auto existuje = [&](const QString& s) { return QFileInfo(slozka_programu + s).isFile(); };
    // Without an answer, start is refused only when some required file is absent.
    if (!casy) {
        if (std::all_of(soubory.begin(), soubory.end(), existuje))
            return true;
        uzivatel.zprava(QStringLiteral("Kontrola potřebných souborů"),
                        QStringLiteral("Chybí potřebný soubor. Nepodařilo se jej stáhnout."), Uzivatel::Typ::chyba);
        return false;
    }

    // Parts that are no times, and parts beyond the list, fetch nothing unless the file is missing.
    const QStringList dily = QString::fromUtf8(*casy).split(u'|');
    for (qsizetype i = 0; i < soubory.size(); ++i) {
        const QString& soubor = soubory[i];
        const QString cesta = slozka_programu + soubor;
        // A file beyond the answer's parts gets an invalid time, so it is fetched only if it is
        // missing.
        const QDateTime T = i < dily.size() ? ps::cas_serveru(dily[i]) : QDateTime();
        const QFileInfo info(cesta);
        const bool chybi = !info.isFile();
        // Times are compared in whole seconds. A present file whose modification time is equal to
        // or later than the server's time is kept.
        if (!chybi && (!T.isValid() || info.lastModified().toSecsSinceEpoch() >= T.toSecsSinceEpoch()))
            continue;
        for (;;) {
            bool zapsano = false;
            // The first attempt uses the configured read time-out. Each later attempt switches
            // server and uses a read time-out of 0, which waits as long as the connection stays
            // up.
            auto k = std::make_unique<THttp_klient>(limity.stahovani_spojeni_ms, limity.stahovani_cteni_ms);
            for (int pokus = 0; pokus <= 4 && !zapsano; ++pokus) {
                if (pokus > 0) {
                    servery.prepnout();
                    k = std::make_unique<THttp_klient>(limity.stahovani_spojeni_ms, 0);
                }
                QByteArray obsah;
                if (!ps::stahnout(*k, servery, soubor, obsah))
                    continue;
                // Creates the subfolder, such as "banks", before the write.
                QDir().mkpath(QFileInfo(cesta).absolutePath());
                const auto z =
                    zapsat_soubor(cesta, obsah, T.isValid() ? std::optional<TDatum>(zDatumuCasu(T)) : std::nullopt);
                zapsano = z.ok();
            }
            // An older copy that is still present ends the loop even when the download failed, so
            // only a missing file leads to the question.
            if (zapsano || existuje(soubor))
                break;
            if (!uzivatel.otazka(QStringLiteral("Stahování potřebných souborů"),
                                 QStringLiteral("Nepodařilo se stáhnout potřebný soubor. Přeješ si to zkusit znovu? "
                                                "Jinak program nemůže být spuštěn."),
                                 Uzivatel::Typ::chyba))
                return false;
        }
    }
    return true;
}

} // namespace kal
