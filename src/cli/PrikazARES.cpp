/*
 * Implements the ares command without a window. It reads its own arguments (one search text,
 * --legacy, --url), runs a TARES lookup in own-company mode with a console user that answers
 * nothing, and prints the found company as indented JSON. Messages the lookup raised are written
 * to err before the result is checked, so they appear on failure as well as on success.
 */
#include "PrikazARES.h"

#include "KonzolovyUzivatel.h"
#include "Prikazy.h"

#include "online/ARES.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace kal {

namespace {

// Keys mirror the program's field names, unlike the English keys of the show command.
QJsonObject json(const Tudaje_ARES& u) {
    const Tfirma& f = u.firma;
    return {
        {QStringLiteral("IC"), f.IC},
        {QStringLiteral("nazev"), f.nazev},
        {QStringLiteral("ulice"), f.ulice},
        {QStringLiteral("cislo_domovni"), f.cislo_domovni},
        {QStringLiteral("cislo_orientacni"), f.cislo_orientacni},
        {QStringLiteral("PSC"), f.PSC},
        {QStringLiteral("obec"), f.obec},
        {QStringLiteral("cast_obce"), f.cast_obce},
        {QStringLiteral("zeme"), f.zeme},
        {QStringLiteral("DIC"), f.DIC},
        {QStringLiteral("platce_DPH"), f.platce_DPH},
        {QStringLiteral("pravnicka_osoba"), u.pravnicka_osoba},
        {QStringLiteral("udaj_o_registraci"), u.udaj_o_registraci},
        {QStringLiteral("doplnit_udaje"), u.doplnit_udaje},
    };
}

} // namespace

bool je_adresa_sluzby(const QString& url) {
    const QUrl u(url);
    return u.isValid() && (u.scheme() == u"http" || u.scheme() == u"https") && !u.host().isEmpty();
}

int Nacist_z_ARESu_z_prikazu(const QStringList& argumenty, QTextStream& out, QTextStream& err) {
    QString text;
    QString url;
    bool ma_text = false;
    bool ma_url = false;
    Tadresy_sluzeb sluzby;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        // --legacy only sets a flag. The --url value is assigned after the loop, so "--url X
        // --legacy" and "--legacy --url X" both replace the XML service address.
        if (a == u"--legacy") {
            sluzby.ARES_XML_rozhrani = true;
        } else if (a == u"--url" || a.startsWith(QStringLiteral("--url="))) {
            if (a == u"--url" && i + 1 >= argumenty.size()) {
                err << QStringLiteral("Volbě --url chybí hodnota.\n");
                return kSpatnePouziti;
            }
            url = a == u"--url" ? argumenty[++i] : a.mid(6);
            ma_url = true;
        } else if (a.startsWith(QStringLiteral("--"))) {
            err << QStringLiteral("Neznámá volba „%1“ příkazu ares.\n").arg(a);
            return kSpatnePouziti;
        } else if (ma_text) {
            err << QStringLiteral("Příkaz ares hledá jedno IČ nebo jeden název (název dej do uvozovek).\n");
            return kSpatnePouziti;
        } else {
            text = a;
            ma_text = true;
        }
    }
    // A text of only spaces counts as missing.
    if (!ma_text || text.trimmed().isEmpty()) {
        err << QStringLiteral("Příkaz ares potřebuje IČ nebo název firmy.\n");
        return kSpatnePouziti;
    }
    if (ma_url) {
        if (!je_adresa_sluzby(url)) {
            err << QStringLiteral("Adresa „%1“ není adresa http:// ani https://.\n").arg(url);
            return kSpatnePouziti;
        }
        (sluzby.ARES_XML_rozhrani ? sluzby.ARES_XML : sluzby.ARES) = url;
    }

    TKonzolovy_uzivatel uzivatel;
    TARES ares(TARES::Rezim::moje_firma, text, sluzby, uzivatel);
    ares.spustit();
    // The collected messages go out before the result check, so a failed lookup still explains
    // itself.
    for (const auto& z : uzivatel.zpravy())
        err << z.text << u'\n';
    // No result means the lookup failed. Its reasons are already on err.
    if (!ares.vysledek())
        return kSelhalo;
    out << QJsonDocument(json(*ares.vysledek())).toJson(QJsonDocument::Indented);
    return kHotovo;
}

} // namespace kal
