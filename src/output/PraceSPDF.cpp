/*
 * Manages what the user does with invoice PDFs: showing one, sending several to the configured
 * printer, and attaching a chosen file as an invoice's PDF. Outgoing invoices are rendered through
 * Vytvorit_PDF when their file is needed. Incoming invoices are only ever read from the path
 * Cesta_PDF_faktury gives. Every outcome is reported to the user through Uzivatel, under one of
 * the two message titles below.
 */
#include "PraceSPDF.h"

#include "SouboryPDF.h"

#include "platform/Soubory.h"
#include "platform/TiskovaSluzba.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kal {

namespace {
// Title of every message shown while printing.
const QString kTisk = QStringLiteral("Tisk faktury");
// Title of every message shown while attaching a file.
const QString kPripojeni = QStringLiteral("Připojení PDF");
} // namespace

// The result is whatever QDesktopServices reports for the local file URL.
bool Otevrit_v_prohlizeci(const QString& cesta) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(cesta));
}

// An empty or short array fails the prefix test, so an empty file is never accepted as a PDF.
bool Je_PDF(const QByteArray& obsah) {
    return obsah.startsWith("%PDF-");
}

// Incoming invoices are never rendered here. Vytvorit_PDF gets hromadne = true, so a failed save
// names the invoice number in its retry question.
void Zobrazit_PDF(Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura, bool prepsat,
                  const Totevirac& otevrit) {
    const QString cesta = Cesta_PDF_faktury(kontext, faktura.smer, faktura.cislo);
    if (faktura.smer == Tsmer::odchozi && (prepsat || !QFileInfo::exists(cesta)))
        Vytvorit_PDF(kontext, uzivatel, faktura.cislo, true, false, false);
    // An empty opener skips opening, leaving only the rendering step.
    if (QFileInfo::exists(cesta) && otevrit)
        otevrit(cesta);
}

// Both preconditions are checked before any rendering, so nothing is written when printing cannot
// happen.
int Vytisknout_fakturu(Tkontext& kontext, Uzivatel& uzivatel, const Pfaktury& faktury) {
    const QString tiskarna = kontext.globalni.printer;
    if (tiskarna.isEmpty()) {
        uzivatel.zprava(kTisk, QStringLiteral("Není nastavena tiskárna."), Uzivatel::Typ::chyba);
        return 0;
    }
    if (!Je_tiskova_sluzba()) {
        uzivatel.zprava(kTisk, QStringLiteral("S formátem PDF není asociovaný program, přes který by se tisklo."),
                        Uzivatel::Typ::chyba);
        return 0;
    }
    int uloh = 0;
    QStringList bez_PDF;
    QStringList odmitnute;
    for (const Pfaktura& f : faktury) {
        // Null entries are skipped without being counted or reported.
        if (!f)
            continue;
        const QString cesta = Cesta_PDF_faktury(kontext, f->smer, f->cislo);
        if (f->smer == Tsmer::odchozi) {
            // With prepsat false, an existing PDF is kept and only a missing one is rendered. The
            // existence check still guards against a true result without a file at this path.
            if (!Vytvorit_PDF(kontext, uzivatel, f->cislo, false, true, false, Tsmer::odchozi) ||
                !QFileInfo::exists(cesta)) {
                bez_PDF << f->cislo;
                continue;
            }
        } else if (!QFileInfo::exists(cesta)) {
            bez_PDF << f->cislo;
            continue;
        }
        // Each invoice becomes one job, named after its number.
        const Vysledek_tisku v = Vytisknout_soubor(tiskarna, cesta, QStringLiteral("faktura ") + f->cislo);
        if (v.ok())
            ++uloh;
        else
            odmitnute << f->cislo + QStringLiteral(" (") + v.chyba + u')';
    }

    // When no job was sent and nothing was skipped (for example an empty or all-null list), no
    // message is shown at all. Any skipped invoice turns the message into a warning.
    QStringList text;
    if (uloh == 1)
        text << QStringLiteral("Tiskový úkol byl odeslán na tiskárnu ") + tiskarna + u'.';
    else if (uloh > 1)
        text << QStringLiteral("Tiskové úkoly byly odeslány na tiskárnu ") + tiskarna + u'.';
    if (!bez_PDF.isEmpty())
        text << QStringLiteral("Bez PDF nebyly vytištěny faktury: ") + bez_PDF.join(QStringLiteral(", ")) + u'.';
    if (!odmitnute.isEmpty())
        text << QStringLiteral("Tisková služba odmítla faktury: ") + odmitnute.join(QStringLiteral(", ")) + u'.';
    if (!text.isEmpty())
        uzivatel.zprava(kTisk, text.join(u'\n'),
                        bez_PDF.isEmpty() && odmitnute.isEmpty() ? Uzivatel::Typ::informace : Uzivatel::Typ::varovani);
    return uloh;
}

bool Pripojit_PDF(const Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura) {
    const QString zdroj = uzivatel.vybrat_soubor(QStringLiteral("Připojit PDF"), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the user cancelled, and nothing is reported.
    if (zdroj.isEmpty())
        return false;
    QFile soubor(zdroj);
    if (!soubor.open(QIODevice::ReadOnly)) {
        uzivatel.zprava(kPripojeni, QStringLiteral("Soubor ") + zdroj + QStringLiteral(" nelze přečíst."),
                        Uzivatel::Typ::chyba);
        return false;
    }
    const QByteArray obsah = soubor.readAll();
    const QString cil = Cesta_PDF_faktury(kontext, faktura.smer, faktura.cislo);
    // The check happens before the target is touched, so a rejected file leaves an existing
    // attachment in place, and the message says so.
    if (!Je_PDF(obsah)) {
        uzivatel.zprava(kPripojeni,
                        QStringLiteral("Soubor ") + zdroj + QStringLiteral(" není PDF, proto nebyl připojen.") +
                            (QFileInfo::exists(cil) ? QStringLiteral(" Původní příloha faktury zůstává.") : QString()),
                        Uzivatel::Typ::chyba);
        return false;
    }
    const QString slozka = QFileInfo(cil).absolutePath();
    Vysledek_zapisu v;
    // The folder is created only when missing. A failure is stored in the same result shape, so
    // both failure paths share one message.
    if (!QDir(slozka).exists() && !vytvorit_slozku(slozka))
        v.chyba = QStringLiteral("Složku ") + slozka + QStringLiteral(" nelze vytvořit.");
    else
        v = zapsat_soubor(cil, obsah);
    if (!v.ok()) {
        uzivatel.zprava(kPripojeni, QStringLiteral("PDF se nepodařilo připojit.\n") + v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    return true;
}

} // namespace kal
