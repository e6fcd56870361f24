/*
 * Builds a fixed test world for the editor and sending tests. pripravit_kontext fills a Tkontext
 * with one own company, two currencies, one language, two VAT rates, two banks, a number format
 * per document type, a selected bank account and one partner with its firm. nova_faktura then
 * builds an invoice from that context's first partner and first currency, so pripravit_kontext, or
 * something filling k.partneri and k.meny, must run first. TDoklady_v_pameti::Ulozit_fakturu
 * writes one small file per invoice number under the firm folder and keeps a copy in memory, keyed
 * by direction and number.
 */
#include "EditorTestData.h"

#include "model/Cislovani.h"
#include "model/Datum.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"

using namespace Qt::StringLiterals;

namespace kal::test {

// Dates derive from vystaveno: an issue day of 100 gives DUZP 100 and a due day of 114. The item
// list is replaced by the single row built here. f->datum comes from ted(), so two calls with
// equal arguments still differ there.
Pfaktura nova_faktura(const Tkontext& k, Ttyp_dokladu typ, const QString& cislo, TDatum vystaveno, Money cena) {
    Pfaktura f = Vytvorit_fakturu(typ);
    f->cislo = cislo;
    f->format_cisla = u"{PPPP}"_s;
    f->dodavatel.Assign(k.moje_firma);
    // k.partneri.front() must exist and hold a set firma pointer; both odberatel and partner come
    // from that first partner.
    f->odberatel.Assign(*k.partneri.front()->firma);
    f->partner = k.partneri.front();
    f->forma_uhrady = u"bank transfer"_s;
    f->datum_vystaveni = vystaveno;
    f->DUZP = vystaveno;
    f->datum_splatnosti = vystaveno + 14;
    f->mena = k.meny.front();
    f->zaokrouhleni = Money::fromUnits(1);
    Tpolozka p;
    p.popis = u"Práce"_s;
    p.pocet = 1;
    p.cena = cena;
    p.DPH = Money::fromUnits(21);
    f->polozky = {p};
    f->datum = ted();
    return f;
}

// slozka_dat is joined to the firm path without adding a separator, so it must already end with
// one. The program folder gets its '/' here instead.
void pripravit_kontext(Tkontext& k, const QString& slozka_dat) {
    k.slozka_dat = slozka_dat;
    k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA) + u'/';
    k.otevrena_firma = u"CZ12345678"_s;
    k.slozka_firmy = slozka_dat + u"my companies/CZ12345678/"_s;
    k.moje_firma.ID = u"CZ12345678"_s;
    k.moje_firma.nazev = u"Moje firma s.r.o."_s;
    k.moje_firma.ulice = u"Dlouhá"_s;
    k.moje_firma.cislo_domovni = u"12"_s;
    k.moje_firma.PSC = u"110 00"_s;
    k.moje_firma.obec = u"Praha"_s;
    k.moje_firma.zeme = u"Česká republika"_s;
    k.moje_firma.IC = u"12345678"_s;
    k.moje_firma.DIC = u"CZ12345678"_s;
    k.moje_firma.platce_DPH = true;

    auto czk = std::make_shared<Tmena>();
    czk->kod = u"CZK"_s;
    czk->zkratka = u"Kč"_s;
    czk->format = 3;
    czk->format_zaporneho_cisla = 8;
    czk->nejmensi_platidlo = Money::fromUnits(1);
    czk->zaokrouhleni = Money::fromUnits(1);
    auto eur = std::make_shared<Tmena>();
    eur->kod = u"EUR"_s;
    eur->zkratka = u"€"_s;
    eur->format = 3;
    eur->format_zaporneho_cisla = 8;
    eur->nejmensi_platidlo = Money::fromRaw(100);
    eur->zaokrouhleni = Money::fromRaw(100);
    k.meny = {czk, eur};

    auto cs = std::make_shared<Tjazyk>();
    cs->kod = u"cs"_s;
    cs->nazev = u"čeština"_s;
    cs->zeme.pridat(u"CZ"_s, u"Česká republika"_s);
    cs->zeme.pridat(u"SK"_s, u"Slovensko"_s);
    k.jazyky = {cs};
    k.sazby_DPH = {u"12"_s, u"21"_s};

    auto fio = std::make_shared<Tbanka>(Tbanka{u"GIBACZPX"_s, u"0800"_s, u"Česká spořitelna"_s, u"CZ"_s});
    auto kb = std::make_shared<Tbanka>(Tbanka{u"KOMBCZPP"_s, u"0100"_s, u"Komerční banka"_s, u"CZ"_s});
    k.banky = {fio, kb};

    // The loop casts each integer from 0 through vydajovy_pokladni back to Ttyp_dokladu, and each
    // case stores Vychozi_format_cisla in its own setting. A type numbered outside that range gets
    // no format.
    for (int t = 0; t <= static_cast<int>(Ttyp_dokladu::vydajovy_pokladni); ++t) {
        const auto typ = static_cast<Ttyp_dokladu>(t);
        const QString f = Vychozi_format_cisla(typ);
        switch (typ) {
        case Ttyp_dokladu::bezna:
            k.nastaveni.format_cisla_bezne_faktury = f;
            break;
        case Ttyp_dokladu::proforma:
            k.nastaveni.format_cisla_proforma_faktury = f;
            break;
        case Ttyp_dokladu::zalohova:
            k.nastaveni.format_cisla_zalohove_faktury = f;
            break;
        case Ttyp_dokladu::storno:
            k.nastaveni.format_cisla_storno_faktury = f;
            break;
        case Ttyp_dokladu::opravny_doklad:
            k.nastaveni.format_cisla_opravne_faktury = f;
            break;
        case Ttyp_dokladu::prijmovy_pokladni:
            k.nastaveni.format_cisla_prijmoveho_pokladniho_dokladu = f;
            break;
        case Ttyp_dokladu::vydajovy_pokladni:
            k.nastaveni.format_cisla_vydajoveho_pokladniho_dokladu = f;
            break;
        }
    }
    k.nastaveni.doba_splatnosti = 14;
    // The same shared account goes into the list and becomes the selected one, so both refer to
    // one object.
    auto ucet = std::make_shared<Tbankovni_ucet>(Tbankovni_ucet{u"19-2000145399"_s, {}, fio, {}});
    k.nastaveni.bankovni_ucty = {ucet};
    k.nastaveni.bankovni_ucet = ucet;

    auto firma = std::make_shared<Tfirma>();
    firma->ID = u"Odberatel_a_s"_s;
    firma->nazev = u"Odběratel a.s."_s;
    firma->ulice = u"Nová"_s;
    firma->cislo_domovni = u"5"_s;
    firma->PSC = u"602 00"_s;
    firma->obec = u"Brno"_s;
    firma->zeme = u"Česká republika"_s;
    firma->IC = u"27074358"_s;
    firma->DIC = u"CZ27074358"_s;
    firma->platce_DPH = true;
    k.firmy = {firma};
    auto partner = std::make_shared<Tpartner>();
    // The partner takes the firm's ID. Its own account uses the second bank, not the own
    // company's.
    partner->ID = firma->ID;
    partner->firma = firma;
    partner->bankovni_ucet = Tbankovni_ucet{u"123456789"_s, {}, kb, {}};
    k.partneri = {partner};
}

// With selhat set, an error message built from the target path is returned before any folder is
// made or copy kept, so zapsane stays unchanged.
Vysledek_zapisu TDoklady_v_pameti::Ulozit_fakturu(Tkontext& kontext, const Tfaktura& faktura) {
    const QString slozka = cesty::slozka_faktur(kontext.slozka_firmy, faktura.smer);
    if (selhat)
        return {slozka + cesty::jmeno_faktury(faktura.cislo) + QStringLiteral(": disk je plný")};
    // A placeholder file, so that what happens to the files of a number can be seen.
    vytvorit_slozku(slozka);
    // The file holds only the number in UTF-8. A write error is passed back before anything is
    // kept in memory or backed up.
    if (const Vysledek_zapisu v = zapsat_soubor(slozka + cesty::jmeno_faktury(faktura.cislo), faktura.cislo.toUtf8());
        !v.ok())
        return v;
    // The copy is a fresh invoice of the same type filled by Assign. Then, when pole_bezna gives a
    // field on the copy, that field takes the source's value.
    Pfaktura kopie = Vytvorit_fakturu(faktura.typ);
    kopie->Assign(faktura);
    if (QString* b = pole_bezna(*kopie))
        *b = *pole_bezna(faktura);
    // Saving a number again in the same direction replaces the earlier copy. kontext.zalohovat
    // runs only after the write succeeded.
    zapsane.insert(klic(faktura.smer, faktura.cislo), kopie);
    kontext.zalohovat(faktura);
    return {};
}

} // namespace kal::test
