/*
 * Saves the editor's invoice. Ulozit checks the number, asks its questions and registers the
 * partner, then builds the record on a copy of the stored one (or on a new one) through
 * Naplnit_fakturu and writes it while the in-memory lists are still untouched. The links of the
 * settled advance invoices are then written all or none; if they fail, the invoice's file is put
 * back or deleted. Only after both writes succeed does the stored record take the new values. The
 * old number's files then go, and an outgoing invoice gets its PDF.
 */
#include "UlozeniFaktury.h"

#include "RadkyFaktury.h"
#include "ZadaneHodnoty.h"
#include "ZmenyDokladu.h"

#include "model/Cislovani.h"
#include "model/Kontext.h"
#include "model/PravidlaDokladu.h"
#include "model/Uzivatel.h"
#include "output/SouboryPDF.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"
#include "storage/DokladyFirmy.h"
#include "storage/MazaniDokladu.h"
#include "storage/PartneriFirem.h"

#include <algorithm>

namespace kal {

namespace {

const QString kNazev = QStringLiteral("Uložení faktury");

// The subclass fields Assign leaves alone.
void kopirovat_odkazy(Tfaktura& cil, const Tfaktura& z) {
    // pole_bezna gives the field only for the types that have it, so the value is copied only when
    // both records have the field.
    if (QString* b = pole_bezna(cil); b && pole_bezna(z))
        *b = *pole_bezna(z);
    if (auto* s = dynamic_cast<Tstorno*>(&cil); s && dynamic_cast<const Tstorno*>(&z))
        s->storno = dynamic_cast<const Tstorno&>(z).storno;
    if (auto* o = dynamic_cast<Topravny*>(&cil); o && dynamic_cast<const Topravny*>(&z)) {
        o->oprava = dynamic_cast<const Topravny&>(z).oprava;
        o->duvod_opravy = dynamic_cast<const Topravny&>(z).duvod_opravy;
    }
}

// A fresh object of the same type, so the stored record stays unchanged until the write has
// succeeded; automaticky_odeslat and datum are set after Assign and the link fields.
Pfaktura kopie(const Tfaktura& z) {
    Pfaktura f = Vytvorit_fakturu(z.typ);
    f->Assign(z);
    kopirovat_odkazy(*f, z);
    f->automaticky_odeslat = z.automaticky_odeslat;
    f->datum = z.datum;
    return f;
}

} // namespace

void Naplnit_fakturu(Tfaktura& f, const Tkontext& kontext, const Tstav_editoru& s, const Tdoklad_editoru& d) {
    if (auto* o = dynamic_cast<Topravny*>(&f))
        o->duvod_opravy = s.duvod_opravy;
    f.smer = s.smer;
    f.popis = s.popis;
    f.cislo = s.cislo;
    f.format_cisla = d.format_cisla;
    f.cislo_objednavky = s.cislo_objednavky;
    // A partner without a firm fills its side with an empty Tfirma.
    const Tfirma partnerova = s.partner && s.partner->firma ? *s.partner->firma : Tfirma{};
    // An edited document keeps its own side as stored: the supplier of an outgoing one, the
    // customer of an incoming one. Only a new document takes the current kontext.moje_firma.
    // Outgoing example: dodavatel = moje, odberatel = the partner's firm.
    const Tfirma moje = d.upravovana ? (s.smer == Tsmer::odchozi ? d.upravovana->dodavatel : d.upravovana->odberatel)
                                     : kontext.moje_firma;
    f.dodavatel.Assign(s.smer == Tsmer::odchozi ? moje : partnerova);
    f.odberatel.Assign(s.smer == Tsmer::odchozi ? partnerova : moje);
    f.partner = s.partner;
    f.forma_uhrady = slovo_formy_uhrady(s.forma_uhrady);
    f.jazyk = s.jazyk;

    // Only a bank transfer carries the selected account and a variable symbol derived from the
    // number; any other form clears VS.
    if (s.forma_uhrady == kFormaUhradyPrevod) {
        if (const Tucet_editoru* u = s.vybrany()) {
            f.BAN = u->BAN;
            f.BC = u->BC;
            // The record's current BIC is passed in alongside the account, the language and both
            // firms.
            f.BIC = BIC_platby(kontext, *u, s.jazyk, f.dodavatel, f.odberatel, f.BIC);
        }
        f.VS = VS_z_cisla(s.cislo);
    } else {
        f.VS.clear();
    }
    f.KS = s.KS;
    f.datum_vystaveni = s.datum_vystaveni;
    // Without VAT the DUZP field is left as the copied or new record has it.
    if (d.platce)
        f.DUZP = s.DUZP;
    f.datum_splatnosti = s.datum_splatnosti;
    f.poznamka_pred_polozkami = Porovnatelna_poznamka(s.poznamka_pred_polozkami);
    f.poznamka_na_konci = Porovnatelna_poznamka(s.poznamka_na_konci);
    f.mena = s.mena;
    f.zaokrouhleni = s.zaokrouhleni;

    // The rows are rebuilt from scratch in one of three ways: items, VAT rate rows for a payer
    // without items, or one typed price for a non-payer without items.
    f.polozky.clear();
    f.sazby.clear();
    if (d.polozky) {
        for (const Tzobrazena_polozka& r : s.polozky)
            f.Pridat_polozku(Ulozena_polozka(r, d.platce));
    } else if (d.platce) {
        for (const Tzobrazena_sazba& r : s.sazby)
            if (const auto sazba = Ulozena_sazba(r))
                f.Pridat_sazbu(*sazba);
    } else {
        // A price that does not parse is saved as zero.
        f.cena = Precist_zadanou_castku(s.cena_dokladu).value_or(Money());
    }
}

Tulozeni_faktury::Tulozeni_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                   Tdoklady_firmy& doklady)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_doklady(doklady) {}

// Every invoice of the same direction is compared; the edited record is skipped, so saving again
// under its own number passes.
bool Tulozeni_faktury::Cislo_volne(const Tstav_editoru& s, const Tdoklad_editoru& d) {
    // The number field's own check may not have run (a save started from inside it), so the number is checked
    // again here: another document's file must never be overwritten.
    for (const Pfaktura& f : m_kontext.faktury)
        if (f && f != d.upravovana && f->smer == s.smer && f->cislo == s.cislo) {
            m_uzivatel.zprava(kNazev, QStringLiteral("Číslo faktury ") + s.cislo + QStringLiteral(" je již použito."),
                              Uzivatel::Typ::chyba);
            return false;
        }
    return true;
}

bool Tulozeni_faktury::Otazky(Tstav_editoru& s, const Tdoklad_editoru& d) {
    // The zero-total question is asked only when no advance invoices are settled.
    if (s.drzena_cena.isZero() && d.zalohy.empty() &&
        !m_uzivatel.otazka(kNazev, QStringLiteral("Faktura má nulovou cenu, chceš ji přesto uložit?"),
                           Uzivatel::Typ::varovani))
        return false;
    // Nothing more is asked unless the form is a transfer and the document has no account at all.
    if (s.forma_uhrady != kFormaUhradyPrevod || !s.ucty.empty())
        return true;
    if (!m_uzivatel.otazka(kNazev,
                           QStringLiteral("Forma úhrady je bankovní převod, ale není zadán bankovní účet. "
                                          "Přeješ si jej zadat?"),
                           Uzivatel::Typ::chyba))
        return false;
    // Without a dialog_uctu callback the result is nullopt, which stops saving like a cancel.
    const std::optional<Tucet_editoru> ucet = dialog_uctu ? dialog_uctu(s.smer == Tsmer::odchozi) : std::nullopt;
    if (!ucet)
        return false;
    // The new account may be listed already: the editor follows the company's accounts as they change.
    s.vybrany_ucet = Vyber_po_obnoveni(s.ucty, &*ucet);
    // The account is appended and selected when the lookup finds nothing (index below 0) or finds
    // a different account.
    if (s.vybrany_ucet < 0 || !s.ucty[static_cast<std::size_t>(s.vybrany_ucet)].stejny(*ucet)) {
        s.ucty.push_back(*ucet);
        s.vybrany_ucet = static_cast<int>(s.ucty.size()) - 1;
    }
    return true;
}

// Returns false without a partner or its firm, which stops Ulozit before anything is written.
// Ulozit calls it again after the lists change and ignores that result.
bool Tulozeni_faktury::Ulozit_partnera(const Tstav_editoru& s) {
    const std::shared_ptr<Tpartner> p = s.partner;
    // Partner and firm are added to the context lists only when their IDs are not there yet, so
    // repeated calls add no duplicates.
    if (!p || !p->firma)
        return false;
    if (!m_kontext.partner(p->ID))
        m_kontext.partneri.push_back(p);
    if (!m_kontext.firma(p->firma->ID))
        m_kontext.firmy.push_back(p->firma);
    p->firma->datum = ted();
    return m_partneri.Partner_k_ulozeni(p);
}

QString Tulozeni_faktury::Ulozit_zalohy(const Pfaktury& zalohy, const QString& cislo) {
    // All or none: an advance invoice whose link could not be written puts back the ones written before it.
    struct Tzapsana {
        Pfaktura zaloha;
        QString predtim;
        TDatum cas;
    };
    // Each entry keeps the link and date the advance invoice had before, for the rollback.
    std::vector<Tzapsana> zapsane;
    const TDatum cas = ted();
    for (const Pfaktura& z : zalohy) {
        QString* b = pole_bezna(*z);
        // One deleted meanwhile stays deleted: writing its link would bring its file back.
        if (!b || *b == cislo || m_kontext.faktura(z->smer, z->cislo) != z)
            continue;
        zapsane.push_back({z, *b, z->datum});
        *b = cislo;
        z->datum = cas;
        if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *z); !v.ok()) {
            // Undoes in reverse order. The entry that failed (rbegin) is restored only in memory
            // because its file was not written; the earlier ones are also rewritten. Example: A
            // and B written, C fails: C is reset, B and A are reset and saved again.
            for (auto it = zapsane.rbegin(); it != zapsane.rend(); ++it) {
                *pole_bezna(*it->zaloha) = it->predtim;
                it->zaloha->datum = it->cas;
                if (it != zapsane.rbegin())
                    m_doklady.Ulozit_fakturu(m_kontext, *it->zaloha);
            }
            return v.chyba;
        }
    }
    return {};
}

void Tulozeni_faktury::Odstranit_stare_cislo(const Tstav_editoru& s, const QString& stare, const QString& nove) {
    // The new number leaves the deleted-invoices log first, since it is in use again, even when it
    // has not changed.
    auto& smazane = m_kontext.smazane_faktury;
    smazane.erase(std::remove_if(smazane.begin(), smazane.end(),
                                 [&](const Tsmazana_faktura& z) { return z.smer == s.smer && z.cislo == nove; }),
                  smazane.end());
    if (stare.isEmpty() || stare == nove)
        return;
    // The files of the old number go and the number is logged as deleted; the record itself stays.
    Pfaktura stara = Vytvorit_fakturu(s.typ);
    stara->smer = s.smer;
    stara->cislo = stare;
    Smazat_fakturu(m_kontext, m_uzivatel, stara);
}

Tulozeni_faktury::Vysledek Tulozeni_faktury::Ulozit(Tstav_editoru& s, Tdoklad_editoru& d) {
    if (!Cislo_volne(s, d) || !Otazky(s, d) || !Ulozit_partnera(s))
        return Vysledek::zastaveno;

    // The record is built aside and written first; the lists change only after the file is on disk.
    const QString stare_cislo = d.upravovana ? d.upravovana->cislo : QString();
    Pfaktura nova;
    if (d.upravovana) {
        nova = kopie(*d.upravovana);
    } else {
        nova = Vytvorit_fakturu(s.typ);
        // A corrected invoice deleted meanwhile is not linked: a later invoice of its number would inherit it.
        if (auto* o = dynamic_cast<Topravny*>(nova.get());
            o && d.zdrojova && m_kontext.faktura(d.zdrojova->smer, d.zdrojova->cislo) == d.zdrojova)
            o->oprava = d.zdrojova->cislo;
    }
    Naplnit_fakturu(*nova, m_kontext, s, d);
    // Stamped after filling, so the file and the record later copied into the list carry the same
    // time.
    nova->datum = ted();

    if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *nova); !v.ok()) {
        m_uzivatel.zprava(kNazev, QStringLiteral("Fakturu se nepodařilo uložit.\n") + v.chyba, Uzivatel::Typ::chyba);
        return Vysledek::nezapsano;
    }
    // A settlement is saved with the links of its advance invoices or not at all: the invoice's file goes back.
    if (const QString chyba = Ulozit_zalohy(d.zalohy, nova->cislo); !chyba.isEmpty()) {
        // With the number unchanged, the stored record is written back over the new file; with a
        // new number, the new number's file is deleted and the old file was never touched.
        if (d.upravovana && d.upravovana->cislo == nova->cislo)
            m_doklady.Ulozit_fakturu(m_kontext, *d.upravovana);
        else
            smazat_soubor(cesty::slozka_faktur(m_kontext.slozka_firmy, nova->smer) + cesty::jmeno_faktury(nova->cislo));
        m_uzivatel.zprava(kNazev, QStringLiteral("Fakturu se nepodařilo uložit.\n") + chyba, Uzivatel::Typ::chyba);
        return Vysledek::nezapsano;
    }
    if (d.upravovana) {
        // The same three steps as kopie, now in the opposite direction, so the stored object keeps
        // its identity for the lists and the editor.
        d.upravovana->Assign(*nova);
        kopirovat_odkazy(*d.upravovana, *nova);
        d.upravovana->datum = nova->datum;
    } else {
        m_kontext.faktury.push_back(nova);
        // The new record becomes the edited one, so the next save updates it instead of adding
        // another.
        d.upravovana = nova;
    }
    Ulozit_partnera(s);
    // Runs after the record holds the new number, with the number captured before the update.
    Odstranit_stare_cislo(s, stare_cislo, d.upravovana->cislo);
    // A PDF is made only for outgoing documents; if it fails, the document stays saved and the
    // result says so.
    if (s.smer == Tsmer::odchozi && !Vytvorit_PDF(m_kontext, m_uzivatel, d.upravovana->cislo, true, false, false))
        return Vysledek::ulozeno_bez_PDF;
    return Vysledek::ulozeno;
}

} // namespace kal
