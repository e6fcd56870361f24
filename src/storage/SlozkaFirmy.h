#pragma once

#include "ChybaSouboru.h"

#include <QSet>
#include <QString>

namespace kal {

class Tkontext;
class Tdoklady_firmy;
class Tpartneri_firem;
class Uzivatel;

// The open company's folder: opening a company into the context, saving its settings files, the
// pending-changes pass, and removing the logo or signature picture.
class Tslozka_firmy final {
public:
    // `doklady` may be null while no document storage is attached; the document lists then stay empty.
    Tslozka_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy* doklady = nullptr);

    void nastavit_doklady(Tdoklady_firmy* doklady) { m_doklady = doklady; }
    // Opening only reads: a missing folder is not created and the identifiers are not corrected on disk (for
    // checking a data folder, which must leave every file as it found it).
    void nastavit_jen_cteni(bool jen_cteni) { m_jen_cteni = jen_cteni; }

    // Opens the company with that identifier (country code + IČ). A file that cannot be read is skipped and
    // left alone, and the user is told which one and why; the rest loads. For a company that has no
    // "settings.ini" yet, the registration statement is `novy_udaj_o_registraci` (what a register lookup has
    // just found, or nothing). Returns the files that failed.
    Tchyby_souboru Nacist_moji_firmu(const QString& ID, const QString& novy_udaj_o_registraci = {});

    // Writes "my_company.xml" (when the identity changed), "bank_accounts.xml", "settings.ini",
    // "documents_appearance.xml", "mail_settings.xml" and "rounding.dat", and refreshes the snapshot. A file
    // that failed to load is not overwritten. False (and the user told) when anything failed.
    bool Ulozit_nastaveni_moji_firmy();

    // Before every synchronisation: changed invoices, changed partners, and the company settings when they
    // differ from the snapshot (the settings change time becomes now).
    void Ulozit_zmeny();

    // Whether the identity or the settings differ from what was last loaded or saved.
    bool moje_firma_zmenena() const;
    bool nastaveni_zmenena() const;

    // "Odebrat" under the logo or signature: the picture becomes "logo.del" / "signature.del" (never over an
    // existing marker), stamped with the current time. False (and the user told) when that fails.
    bool Odebrat_logo();
    bool Odebrat_podpis();

private:
    bool odebrat_obrazek(QString& obrazek, const QString& zaklad, QString& cesta_v_nastaveni);
    bool smi_prepsat(const QString& jmeno, Tchyby_souboru& chyby) const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tdoklady_firmy* m_doklady;
    bool m_jen_cteni = false;
    // Files of the open company that could not be read: saving leaves them as they are.
    QSet<QString> m_nenactene;
};

} // namespace kal
