/*
 * Implements the pdf command. It picks an outgoing invoice, optionally as its delivery note, or a
 * cash receipt of the given direction. It renders it with the program's PDF functions and takes
 * the path where the program keeps that document, unless --out gives one. It then creates the
 * folder if needed, writes the bytes, and prints the absolute path on out.
 */
#include "PrikazPdf.h"

#include "Prikazy.h"

#include "output/SouboryPDF.h"
#include "platform/Soubory.h"

#include <QDir>
#include <QFileInfo>

namespace kal {

int Vytvorit_PDF_z_prikazu(Tkontext& kontext, Uzivatel& uzivatel, const Tvolby_pdf& v, QTextStream& out,
                           QTextStream& err) {
    std::optional<QByteArray> obsah;
    QString cesta;
    if (v.faktura) {
        // The program prints outgoing invoices only; a supplier's PDF is an attachment, not a rendering.
        const Pfaktura f = kontext.faktura(Tsmer::odchozi, *v.faktura);
        if (!f) {
            err << QStringLiteral("Odchozí faktura %1 ve firmě %2 není.").arg(*v.faktura, kontext.otevrena_firma)
                << u'\n';
            return kSelhalo;
        }
        // The same invoice renders either as the invoice or as its delivery note, and the default
        // path below follows the same choice.
        obsah = PDF_faktury(kontext, uzivatel, *f, v.dodaci_list);
        cesta = v.dodaci_list ? Cesta_dodaciho_listu(kontext, f->cislo)
                              : Cesta_PDF_faktury(kontext, Tsmer::odchozi, f->cislo);
    } else {
        const auto d = kontext.pokladni_doklad(v.smer, *v.doklad);
        if (!d) {
            err << QStringLiteral("Pokladní doklad %1 (%2) ve firmě %3 není.")
                       .arg(*v.doklad, slovo_slozky_pokladniho(v.smer), kontext.otevrena_firma)
                << u'\n';
            return kSelhalo;
        }
        obsah = PDF_pokladniho_dokladu(kontext, uzivatel, *d);
        cesta = Cesta_PDF_pokladniho_dokladu(kontext, *d);
    }
    // No bytes means the renderer could not fit the document's amounts.
    if (!obsah) {
        err << QStringLiteral("PDF nelze vytvořit, částky dokladu jsou mimo rozsah.") << u'\n';
        return kSelhalo;
    }
    // A relative --out is resolved against the current working directory.
    if (!v.vystup.isEmpty())
        cesta = QFileInfo(v.vystup).absoluteFilePath();
    const QString slozka = QFileInfo(cesta).absolutePath();
    // The folder is created only when missing. Failing to create it stops before any write.
    if (!QDir(slozka).exists() && !vytvorit_slozku(slozka)) {
        err << QStringLiteral("Složku %1 nelze vytvořit.").arg(slozka) << u'\n';
        return kSelhalo;
    }
    if (const auto zapis = zapsat_soubor(cesta, *obsah); !zapis.ok()) {
        err << zapis.chyba << u'\n';
        return kSelhalo;
    }
    out << cesta << u'\n';
    return kHotovo;
}

} // namespace kal
