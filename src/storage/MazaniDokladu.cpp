/*
 * Deletes an invoice or a cash receipt of the open company in a fixed order. The number is checked
 * to be usable in a file name, the PDF is removed with as many retries as the user allows, and
 * then the XML file is removed. Only after the XML file is gone is the deletion recorded in the
 * context's list and in the deletion log, and the document taken out of the context's lists. A
 * failed log write is only reported; the deletion stands.
 */
#include "MazaniDokladu.h"

#include "Cesty.h"
#include "Logy.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Soubory.h"
#include "platform/VypisSouboru.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kal {

namespace {

// Removes every element equal to prvek. For shared pointers this means every entry pointing to the
// same document, not documents with equal contents.
template <typename C, typename T> void odebrat(C& seznam, const T& prvek) {
    seznam.erase(std::remove(seznam.begin(), seznam.end(), prvek), seznam.end());
}

// Deletes a PDF, asking whether to try again while it cannot be deleted. False when it stayed.
bool smazat_pdf(Uzivatel& uzivatel, const QString& cesta, const QString& dotaz) {
    // Each failed attempt asks the user. The loop ends on success or when the user declines.
    while (!smazat_soubor(cesta).ok()) {
        if (!uzivatel.Zeptat_se_na_opakovani(dotaz, QStringLiteral("Smazání PDF")))
            return false;
    }
    return true;
}

// An empty reason from proc_nelze_jmeno_souboru means the number is acceptable in the form
// cesty::cislo_v_nazvu gives it. Otherwise the reason is shown and false is returned, so nothing
// is deleted.
bool overit_cislo(Uzivatel& uzivatel, const QString& cislo, const QString& nazev_okna) {
    const QString proc = proc_nelze_jmeno_souboru(cesty::cislo_v_nazvu(cislo));
    if (proc.isEmpty())
        return true;
    uzivatel.zprava(nazev_okna, QStringLiteral("Doklad nelze smazat. ") + proc, Uzivatel::Typ::chyba);
    return false;
}

} // namespace

bool Smazat_fakturu(Tkontext& kontext, Uzivatel& uzivatel, const Pfaktura& faktura) {
    const QString nazev_okna = QStringLiteral("Smazání faktury");
    // With no company folder open there is nowhere to delete from, so false is returned before any
    // file is touched.
    if (kontext.slozka_firmy.isEmpty() || !overit_cislo(uzivatel, faktura->cislo, nazev_okna))
        return false;
    const QString slozka = cesty::slozka_faktur(kontext.slozka_firmy, faktura->smer);
    smazat_pdf(uzivatel, slozka + cesty::jmeno_pdf_faktury(faktura->cislo),
               QStringLiteral("o se smazat PDF soubor faktury, nejspíše jej máš otevřen"));
    if (const auto v = smazat_soubor(slozka + cesty::jmeno_faktury(faktura->cislo)); !v.ok()) {
        uzivatel.zprava(nazev_okna, v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    // One time value goes both to the list and to the log line, so the record in memory matches
    // the one written.
    const TDatum cas = ted();
    kontext.smazane_faktury.push_back({faktura->smer, faktura->cislo, cas});
    if (const auto v = pripsat_do_logu(cesty::log_faktur(kontext.slozka_firmy, faktura->smer), cas, faktura->cislo);
        !v.ok())
        uzivatel.zprava(nazev_okna, v.chyba, Uzivatel::Typ::chyba);
    const QString& slozka_pdf = kontext.globalni.PDF_location;
    // The copy in the chosen PDF folder is looked for only when that setting names an existing
    // folder.
    if (!slozka_pdf.isEmpty() && QFileInfo(slozka_pdf).isDir())
        smazat_soubor(QDir(slozka_pdf).filePath(cesty::jmeno_pdf_faktury(faktura->cislo)));
    // The same pointer is removed from all three lists, so none of them keeps the deleted invoice.
    odebrat(kontext.faktury, faktura);
    odebrat(kontext.faktury_k_nahrani, faktura);
    odebrat(kontext.vybrane_faktury, faktura);
    return true;
}

// Follows Smazat_fakturu step by step, with the receipt's direction choosing the folder, the file
// names and the log. No copy in the PDF folder is removed here.
bool Smazat_pokladni_doklad(Tkontext& kontext, Uzivatel& uzivatel, const std::shared_ptr<Tpokladni_doklad>& doklad) {
    const QString nazev_okna = QStringLiteral("Smazání pokladního dokladu");
    if (kontext.slozka_firmy.isEmpty() || !overit_cislo(uzivatel, doklad->cislo, nazev_okna))
        return false;
    const QString slozka = cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, doklad->smer);
    smazat_pdf(uzivatel, slozka + cesty::jmeno_pdf_pokladniho_dokladu(doklad->smer, doklad->cislo),
               QStringLiteral("o se smazat PDF soubor pokladního dokladu, nejspíše jej máš otevřen"));
    if (const auto v = smazat_soubor(slozka + cesty::jmeno_pokladniho_dokladu(doklad->smer, doklad->cislo)); !v.ok()) {
        uzivatel.zprava(nazev_okna, v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    const TDatum cas = ted();
    kontext.smazane_pokladni_doklady.push_back({doklad->smer, doklad->cislo, cas});
    if (const auto v =
            pripsat_do_logu(cesty::log_pokladnich_dokladu(kontext.slozka_firmy, doklad->smer), cas, doklad->cislo);
        !v.ok())
        uzivatel.zprava(nazev_okna, v.chyba, Uzivatel::Typ::chyba);
    odebrat(kontext.pokladni_doklady, doklad);
    odebrat(kontext.pokladni_doklady_k_nahrani, doklad);
    return true;
}

} // namespace kal
