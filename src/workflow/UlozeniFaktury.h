#pragma once

// Saving the editor's document: the number check, the questions before saving (a zero total, a bank transfer
// without an account), the record built from the editor's state and written before the lists change, the
// links of settled advance invoices, the files of a replaced number, and the PDF of an outgoing document.

#include "workflow/StavEditoru.h"

#include <QString>

#include <functional>
#include <optional>

namespace kal {

class Tdoklady_firmy;
class Tkontext;
class Tpartneri_firem;
class Uzivatel;

// The editor's document apart from its state: the stored document it edits (none for a new one), the one it
// corrects, the advance invoices it settles, the remembered number format, and how its rows are entered.
struct Tdoklad_editoru {
    Pfaktura upravovana;
    Pfaktura zdrojova;
    Pfaktury zalohy;
    QString format_cisla;
    bool platce = false;
    bool polozky = true;
};

// The document record as saving fills it from the state; `f` is a copy of the stored document or a new one.
void Naplnit_fakturu(Tfaktura& f, const Tkontext& kontext, const Tstav_editoru& stav, const Tdoklad_editoru& doklad);

class Tulozeni_faktury final {
public:
    Tulozeni_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy& doklady);

    // A new account for the document when a bank transfer has none: own (outgoing) or the partner's. Without
    // it the question behaves as if the user cancelled.
    std::function<std::optional<Tucet_editoru>(bool vlastni)> dialog_uctu;

    enum class Vysledek { zastaveno, nezapsano, ulozeno, ulozeno_bez_PDF };
    // Asks, writes and updates the lists. Once written, `doklad.upravovana` is the saved record; the state may
    // gain the account entered on the way. zastaveno: the user stopped (or the number is taken) and nothing was
    // written; nezapsano: the file could not be written; ulozeno_bez_PDF: saved, but the PDF failed.
    Vysledek Ulozit(Tstav_editoru& stav, Tdoklad_editoru& doklad);

private:
    bool Cislo_volne(const Tstav_editoru& stav, const Tdoklad_editoru& doklad);
    bool Otazky(Tstav_editoru& stav, const Tdoklad_editoru& doklad);
    bool Ulozit_partnera(const Tstav_editoru& stav);
    // Writes `cislo` into every advance invoice's link; the failure's text, empty when all were written.
    QString Ulozit_zalohy(const Pfaktury& zalohy, const QString& cislo);
    void Odstranit_stare_cislo(const Tstav_editoru& stav, const QString& stare_cislo, const QString& nove_cislo);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tdoklady_firmy& m_doklady;
};

} // namespace kal
