/*
 * Renders invoices, delivery notes and cash receipts into in-memory PDFs and stores them under the
 * company folder. Rendering goes through vykreslit, which turns an amount overflow into a user
 * message and an empty result. Saving goes through Ulozit_PDF, which keeps asking to retry until
 * the write succeeds or the user gives up. Path helpers all start from Slozka_firmy, so one
 * context setting moves every file.
 */
#include "SouboryPDF.h"

#include "PdfFaktury.h"
#include "PdfPokladnihoDokladu.h"
#include "Pisma.h"

#include "model/PreteceniCastky.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

#include <optional>

namespace kal {

namespace {

// The rendered file, or nothing when the document's amounts cannot be computed (the user is told).
template <typename F> std::optional<QByteArray> vykreslit(Uzivatel& uzivatel, const QString& doklad, F kresleni) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        // The writer lives only inside the try block, so it is destroyed before the buffer's bytes
        // are returned. On an overflow the partial bytes are dropped.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Kalamarnik"));
        kresleni(pdf);
    } catch (const PreteceniCastky&) {
        uzivatel.zprava(QStringLiteral("Vytvoření PDF"),
                        QStringLiteral("PDF dokladu ") + doklad +
                            QStringLiteral(" nelze vytvořit, protože jeho částky jsou mimo rozsah. Oprav je."),
                        Uzivatel::Typ::chyba);
        return std::nullopt;
    }
    return buffer.data();
}

// Fallback order: the document's language, then "cs", then the first configured language. With no
// languages at all, a static empty language is returned, so the reference stays valid.
const Tjazyk& jazyk_dokladu(const Tkontext& kontext, const QString& kod) {
    static const Tjazyk prazdny;
    if (auto j = kontext.jazyk(kod))
        return *j;
    if (auto cs = kontext.jazyk(QStringLiteral("cs")))
        return *cs;
    return kontext.jazyky.empty() ? prazdny : *kontext.jazyky.front();
}

} // namespace

QString Slozka_firmy(const Tkontext& kontext) {
    // An explicitly set company folder wins over the one derived from the data folder and the open
    // company.
    return kontext.slozka_firmy.isEmpty() ? cesty::slozka_firmy(kontext.slozka_dat, kontext.otevrena_firma)
                                          : kontext.slozka_firmy;
}

QString Cesta_PDF_faktury(const Tkontext& kontext, Tsmer smer, const QString& cislo) {
    return cesty::slozka_faktur(Slozka_firmy(kontext), smer) + cesty::jmeno_pdf_faktury(cislo);
}

QString Cesta_dodaciho_listu(const Tkontext& kontext, const QString& cislo) {
    return Slozka_firmy(kontext) + QStringLiteral("delivery notes/") + cesty::jmeno_dodaciho_listu(cislo);
}

QString Cesta_PDF_pokladniho_dokladu(const Tkontext& kontext, const Tpokladni_doklad& d) {
    return cesty::slozka_pokladnich_dokladu(Slozka_firmy(kontext), d.smer) +
           cesty::jmeno_pdf_pokladniho_dokladu(d.smer, d.cislo);
}

bool Ulozit_PDF(Uzivatel& uzivatel, const QString& cesta, const QByteArray& obsah, const QString& cislo_v_davce) {
    for (;;) {
        const QString slozka = QFileInfo(cesta).absolutePath();
        // An empty buffer counts as a failed write, so it also leads to the retry question.
        const bool ok =
            !obsah.isEmpty() && (QDir(slozka).exists() || vytvorit_slozku(slozka)) && zapsat_soubor(cesta, obsah).ok();
        if (ok)
            return true;
        // In a batch the invoice number is included, so the user knows which invoice failed.
        const QString text = QStringLiteral("Nepodařilo se uložit PDF") +
                             (cislo_v_davce.isEmpty() ? QString() : QStringLiteral(" faktury číslo ") + cislo_v_davce) +
                             QStringLiteral(", chybou může být, že máš otevřenu starší verzi. Přeješ si zkusit "
                                            "uložení znovu?");
        if (!uzivatel.otazka(QStringLiteral("Uložení PDF"), text, Uzivatel::Typ::chyba))
            return false;
    }
}

std::optional<QByteArray> PDF_faktury(const Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura,
                                      bool dodaci_list) {
    Nacist_pisma(kontext.slozka_programu);
    // The invoice data is prepared outside the rendering lambda. Only the drawing runs inside the
    // overflow handler.
    const Tpodklady_faktury podklady = Pripravit_podklady_faktury(kontext, faktura, dodaci_list);
    return vykreslit(uzivatel, faktura.cislo, [&](QPdfWriter& pdf) { Vykreslit_fakturu(pdf, podklady); });
}

std::optional<QByteArray> PDF_pokladniho_dokladu(const Tkontext& kontext, Uzivatel& uzivatel,
                                                 const Tpokladni_doklad& doklad) {
    Nacist_pisma(kontext.slozka_programu);
    const Tjazyk& jazyk = jazyk_dokladu(kontext, doklad.jazyk);
    return vykreslit(uzivatel, doklad.cislo, [&](QPdfWriter& pdf) {
        Vykreslit_pokladni_doklad(pdf, doklad, jazyk, kontext.nastaveni, kontext.moje_firma.platce_DPH);
    });
}

bool Vytvorit_PDF(Tkontext& kontext, Uzivatel& uzivatel, const QString& cislo, bool prepsat, bool hromadne,
                  bool dodaci_list, Tsmer strana) {
    const Pfaktura f = kontext.faktura(Tsmer::odchozi, cislo);
    // An existing file is kept before the invoice is even looked up, so this returns true for a
    // number with no outgoing invoice when the file is there.
    if (!prepsat && QFile::exists(Cesta_PDF_faktury(kontext, strana, cislo)))
        return true;
    if (!f)
        return false;
    const auto obsah = PDF_faktury(kontext, uzivatel, *f, dodaci_list);
    const QString cesta =
        dodaci_list ? Cesta_dodaciho_listu(kontext, cislo) : Cesta_PDF_faktury(kontext, Tsmer::odchozi, cislo);
    // A false result covers both a failed rendering and a declined retry.
    const bool ok = obsah && Ulozit_PDF(uzivatel, cesta, *obsah, hromadne ? cislo : QString());
    // The copy reads the invoice file from disk rather than the rendered bytes, and it is
    // attempted after the save attempt in every case that reaches here.
    Zkopirovat_PDF_do_zvoleneho_umisteni(kontext, *f);
    return ok;
}

bool Vytvorit_PDF_pokladniho_dokladu(Tkontext& kontext, Uzivatel& uzivatel, const Tpokladni_doklad& doklad,
                                     const std::function<void(const QString&)>& otevrit) {
    const auto obsah = PDF_pokladniho_dokladu(kontext, uzivatel, doklad);
    const QString cesta = Cesta_PDF_pokladniho_dokladu(kontext, doklad);
    // The opener is called only after a successful save.
    if (!obsah || !Ulozit_PDF(uzivatel, cesta, *obsah))
        return false;
    if (otevrit)
        otevrit(cesta);
    return true;
}

void Zkopirovat_PDF_do_zvoleneho_umisteni(const Tkontext& kontext, const Tfaktura& faktura) {
    const TGlobalni_nastaveni& g = kontext.globalni;
    // Nothing happens when automatic copying is off, no folder is set, or the folder does not
    // exist.
    if (!g.automatically_save_PDF_to_the_selected_location || g.PDF_location.isEmpty() ||
        !QDir(g.PDF_location).exists())
        return;
    const QString cil = QDir(g.PDF_location).filePath(cesty::jmeno_pdf_faktury(faktura.cislo));
    // An existing copy is never overwritten.
    if (QFileInfo::exists(cil))
        return;
    QFile zdroj(Cesta_PDF_faktury(kontext, Tsmer::odchozi, faktura.cislo));
    if (!zdroj.open(QIODevice::ReadOnly))
        return;
    zapsat_soubor(cil, zdroj.readAll());
}

} // namespace kal
