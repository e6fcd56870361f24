/*
 * Converts one invoice between its object and its XML file, and ties a read invoice to the open
 * company. faktura_na_xml writes the elements in a fixed order, and the reader walks the same
 * names through kFaktura. Dates and amounts are converted through Prevod, so every element is read
 * before the first conversion failure is returned. Reading needs only the file, so it can run on
 * worker threads; Pridat_prectenou_fakturu then resolves the currency and partner through the
 * rejstrik and records the snapshot. Writing resolves the path first, writes the file with the
 * invoice's `datum` as its time, and updates the snapshot only on success.
 */
#include "FakturaSoubor.h"

#include "Cesty.h"
#include "FirmaXml.h"
#include "PrvkyXml.h"
#include "TextyDokladu.h"
#include "Xml.h"
#include "ZapisDokladu.h"

#include "model/CastkyDokladu.h"
#include "model/Kontext.h"
#include "model/PreteceniCastky.h"
#include "platform/VypisSouboru.h"

#include <QFileInfo>

#include <cmath>

namespace kal {

namespace {

// The comparison is exact and untrimmed: only this payment word makes the writer emit the bank
// elements and the reader read them back, so both sides must change together.
const QString kPrevodem = QStringLiteral("bank transfer");
const QString kAdresaAutoru = QStringLiteral("podpora@kalamarnik.cz");

// The document total that a payment without an amount stands for. An amount out of range has no total.
std::optional<Money> cena_dokladu(const Tfaktura& f) {
    // Cena_dokladu may throw PreteceniCastky; here that becomes no total. The writer then always
    // stores the paid amount, because an empty optional never equals a Money, and the reader
    // without that amount fails the file.
    try {
        return Cena_dokladu(f);
    } catch (const PreteceniCastky&) {
        return std::nullopt;
    }
}

// Reads converted values; the first failure is kept, naming the element.
struct Prevod {
    // Only a reference: a Prevod must not outlive the path it names.
    const QString& soubor;
    std::optional<Tchyba_souboru> chyba;

    // On failure each converter returns a placeholder (0 or an empty amount) so that reading can
    // go on; the caller checks `chyba` once at the end and discards the invoice then.
    TDatum datum(std::string_view text, const char* prvek) {
        if (const auto d = datum_z_textu(text))
            return *d;
        selhal(chyba_prevodu(jako_text(text), "date", prvek));
        return 0;
    }
    Money castka(std::string_view text, const char* prvek) {
        if (const auto m = castka_z_utf8(text))
            return *m;
        selhal(chyba_prevodu(jako_text(text), "money value", prvek));
        return {};
    }
    long double pocet(std::string_view text, const char* prvek) {
        if (const auto x = pocet_z_textu(text))
            return *x;
        selhal(chyba_prevodu(jako_text(text), "floating point value", prvek));
        return 0;
    }
    // Later failures are dropped, so the element reported is the first one in reading order.
    void selhal(const QString& zprava) {
        if (!chyba)
            chyba = Tchyba_souboru{soubor, zprava};
    }
};

// The file word of a price type, compared without making a text of it: items are many.
Ttyp_ceny typ_ceny(std::string_view slovo) {
    // Built once on the first call, which the language guarantees even when several reading
    // threads arrive together. The array order must match the enumerators' values, since the index
    // is cast back to Ttyp_ceny.
    static const QByteArray slova[] = {slovo_typu_ceny(Ttyp_ceny::bez_dane).toUtf8(),
                                       slovo_typu_ceny(Ttyp_ceny::s_dani).toUtf8(),
                                       slovo_typu_ceny(Ttyp_ceny::jen_zaklad).toUtf8()};
    for (int i = 0; i < 3; ++i) {
        if (slovo == std::string_view(slova[i].constData(), static_cast<std::size_t>(slova[i].size())))
            return static_cast<Ttyp_ceny>(i);
    }
    // A missing or unknown word reads as bez_dane rather than failing the file.
    return Ttyp_ceny::bez_dane;
}

} // namespace

// A carriage return separates the message's two sentences.
QString zprava_o_nenactene_fakture(const QString& cislo) {
    return QStringLiteral("Nepodařilo se načíst fakturu s číslem ") + cislo + u'.' + u'\r' +
           QStringLiteral("Kontaktuj, prosím, tvůrce na adrese: ") + kAdresaAutoru;
}

QByteArray faktura_na_xml(const Tfaktura& f) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "invoice");
    pridat_prvek(koren, "type", slovo_typu(f.typ));
    // Only the fields of the first matching subtype are written. Proforma and advance invoices
    // share the standard_invoice element, and the reader tells them apart by `type`.
    if (const auto* p = dynamic_cast<const Tproforma*>(&f))
        pridat_prvek(koren, "standard_invoice", p->bezna);
    else if (const auto* z = dynamic_cast<const Tzalohova*>(&f))
        pridat_prvek(koren, "standard_invoice", z->bezna);
    else if (const auto* s = dynamic_cast<const Tstorno*>(&f))
        pridat_prvek(koren, "cancelled_invoice", s->storno);
    else if (const auto* o = dynamic_cast<const Topravny*>(&f)) {
        pridat_prvek(koren, "correction_of_invoice", o->oprava);
        pridat_prvek(koren, "reason_for_correction", o->duvod_opravy);
    }
    pridat_prvek(koren, "description", f.popis);
    pridat_prvek(koren, "ID", f.cislo);
    pridat_prvek(koren, "ID_format", f.format_cisla);
    if (!f.cislo_objednavky.isEmpty())
        pridat_prvek(koren, "order_number", f.cislo_objednavky);
    pridat_prvek(koren, "form_of_payment", f.forma_uhrady);
    if (f.forma_uhrady == kPrevodem) {
        pridat_prvek(koren, "BAN", f.BAN);
        pridat_prvek(koren, "BC", f.BC);
        if (!f.BIC.isEmpty())
            pridat_prvek(koren, "BIC", f.BIC);
        pridat_prvek(koren, "variable_symbol", f.VS);
        pridat_prvek(koren, "constant_symbol", f.KS);
    }
    zapsat_firmu(pridat_prvek(koren, "supplier"), f.dodavatel);
    zapsat_firmu(pridat_prvek(koren, "customer"), f.odberatel);
    // An invoice without a partner still gets the element, holding an empty identifier.
    pridat_prvek(koren, "partner", f.partner ? f.partner->ID : QString());
    pridat_prvek(koren, "invoice_date", datum_na_text(f.datum_vystaveni));
    const bool platce = f.dodavatel.platce_DPH;
    // Time of supply is written only for a VAT-paying supplier. The reader decides the same way
    // from the supplier it has just read, so the two stay in step.
    if (platce)
        pridat_prvek(koren, "time_of_supply", datum_na_text(f.DUZP));
    pridat_prvek(koren, "due_date", datum_na_text(f.datum_splatnosti));
    // A sent invoice stores its sending date and drops the automatic-send flag; the reader looks
    // only at the flag element's presence, whatever text it holds.
    if (f.odeslana)
        pridat_prvek(koren, "date_of_sending", datum_na_text(f.datum_odeslani));
    else if (f.automaticky_odeslat)
        pridat_prvek(koren, "automatically_send", QStringLiteral("1"));
    if (f.upomenuta)
        pridat_prvek(koren, "date_of_reminder", datum_na_text(f.datum_upomenuti));
    pugi::xml_node zaplacena = pridat_prvek(koren, "paid", f.zaplacena);
    // The amount attribute is stored only when it differs from the document total. For example, a
    // fully paid invoice has no attribute and reads back with the total, while a partial payment
    // keeps its own figure.
    if (!f.zaplacena.isEmpty() && cena_dokladu(f) != f.zaplacena_castka)
        zaplacena.append_attribute("amount") = castka_na_text(f.zaplacena_castka, 2).toUtf8().constData();
    if (!f.poznamka_pred_polozkami.trimmed().isEmpty())
        pridat_prvek(koren, "note_before_items", f.poznamka_pred_polozkami);
    if (!f.poznamka_na_konci.trimmed().isEmpty())
        pridat_prvek(koren, "note_at_the_end", f.poznamka_na_konci);
    // CZK and "cs" are left out; the reader starts the currency at "CZK", so an absent currency
    // element reads back the same.
    if (f.mena && f.mena->kod.trimmed() != u"CZK")
        pridat_prvek(koren, "currency", f.mena->kod);
    if (f.jazyk.trimmed() != u"cs")
        pridat_prvek(koren, "language", f.jazyk);
    // Items, per-rate totals and a single price exclude each other and are tried in that order.
    // The reader follows the same precedence, so an invoice with items loses any rates it also
    // holds.
    if (!f.polozky.empty()) {
        pugi::xml_node polozky = pridat_prvek(koren, "items");
        for (const auto& p : f.polozky) {
            pugi::xml_node polozka = pridat_prvek(polozky, "item");
            if (p.typ_polozky == Ttyp_polozky::odpocet)
                polozka.append_attribute("type") = "deduction";
            pridat_prvek(polozka, "description", p.popis);
            pridat_prvek(polozka, "quantity", pocet_na_text(p.pocet));
            pridat_prvek(polozka, "unit", p.jednotka);
            pridat_prvek(polozka, "price", castka_na_text(p.cena, 2));
            // Price type and VAT rate per item exist only for a VAT payer; without them the reader
            // leaves the item's defaults.
            if (platce) {
                pridat_prvek(polozka, "price_type", slovo_typu_ceny(p.typ_ceny));
                pridat_prvek(polozka, "VAT_rate", castka_na_text(p.DPH, 2));
            }
        }
    } else if (!f.sazby.empty()) {
        pugi::xml_node sazby = pridat_prvek(koren, "VAT_rates");
        for (const auto& s : f.sazby) {
            pugi::xml_node sazba = pridat_prvek(sazby, "VAT_rate");
            pridat_prvek(sazba, "rate", castka_na_text(s.procenta, 2));
            pridat_prvek(sazba, "price", castka_na_text(s.castka, 2));
            pridat_prvek(sazba, "price_type", slovo_typu_ceny(s.typ_ceny));
        }
    } else {
        pridat_prvek(koren, "price", castka_na_text(f.cena, 2));
    }
    // Rounding is stored only above the raw value 100, which is also what the reader sets when the
    // element is absent.
    if (f.zaokrouhleni > Money::fromRaw(100))
        pridat_prvek(koren, "rounding", castka_na_text(f.zaokrouhleni, 2));
    return xml_na_bajty(dokument);
}

namespace {

// The elements read, in the order faktura_na_xml writes them.
struct Faktura;
struct Polozka;
struct Sazba;
constexpr auto kFaktura = jmena_prvku<Faktura>(
    "type", "standard_invoice", "cancelled_invoice", "correction_of_invoice", "reason_for_correction", "description",
    "ID", "ID_format", "order_number", "form_of_payment", "BAN", "BC", "BIC", "variable_symbol", "constant_symbol",
    "supplier", "customer", "partner", "invoice_date", "time_of_supply", "due_date", "date_of_sending",
    "automatically_send", "date_of_reminder", "paid", "note_before_items", "note_at_the_end", "currency", "language",
    "items", "VAT_rates", "price", "rounding");
constexpr auto kPolozka = jmena_prvku<Polozka>("description", "quantity", "unit", "price", "price_type", "VAT_rate");
constexpr auto kSazba = jmena_prvku<Sazba>("rate", "price", "price_type");

// Returns at once on a structural failure (the tree or either firm), while conversion failures are
// collected and returned after everything is read. The file's modification time becomes `datum`
// only when the whole file succeeded.
Vysledek<Tprectena_faktura> precist_fakturu_bez_vyjimek(const QString& cesta, Tsmer smer,
                                                        const Tslozka_souboru* slozka) {
    Tstrom_xml strom;
    TDatum cas_zmeny = 0;
    if (auto chyba = strom.nacist(cesta, &cas_zmeny, slozka))
        return *chyba;
    const TVybrane_prvky koren(strom.koren(), kFaktura);
    Prevod prevod{cesta, std::nullopt};

    // An unknown or missing type reads as a standard invoice.
    const auto typ = typ_ze_slova(koren.text(kFaktura("type"))).value_or(Ttyp_dokladu::bezna);
    Pfaktura f = Vytvorit_fakturu(typ);
    if (auto* p = dynamic_cast<Tproforma*>(f.get()))
        p->bezna = koren.text(kFaktura("standard_invoice"));
    else if (auto* z = dynamic_cast<Tzalohova*>(f.get()))
        z->bezna = koren.text(kFaktura("standard_invoice"));
    else if (auto* s = dynamic_cast<Tstorno*>(f.get()))
        s->storno = koren.text(kFaktura("cancelled_invoice"));
    else if (auto* o = dynamic_cast<Topravny*>(f.get())) {
        o->oprava = koren.text(kFaktura("correction_of_invoice"));
        o->duvod_opravy = koren.text(kFaktura("reason_for_correction"));
    }
    f->smer = smer;
    f->popis = koren.opakovany_text(kFaktura("description"));
    f->cislo = koren.text(kFaktura("ID"));
    f->format_cisla = koren.opakovany_text(kFaktura("ID_format"));
    f->cislo_objednavky = koren.text(kFaktura("order_number"));
    f->forma_uhrady = koren.opakovany_text(kFaktura("form_of_payment"));
    if (f->forma_uhrady == kPrevodem) {
        f->BAN = koren.opakovany_text(kFaktura("BAN"));
        f->BC = koren.opakovany_text(kFaktura("BC"));
        f->BIC = koren.opakovany_text(kFaktura("BIC"));
        f->VS = koren.text(kFaktura("variable_symbol"));
        f->KS = koren.opakovany_text(kFaktura("constant_symbol"));
    }
    auto dodavatel = nacist_firmu(koren[kFaktura("supplier")], cesta);
    if (!dodavatel)
        return dodavatel.chyba();
    f->dodavatel = std::move(*dodavatel);
    auto odberatel = nacist_firmu(koren[kFaktura("customer")], cesta);
    if (!odberatel)
        return odberatel.chyba();
    f->odberatel = std::move(*odberatel);
    const bool platce = f->dodavatel.platce_DPH;
    // Partner and currency stay texts for Pridat_prectenou_fakturu to resolve; the currency
    // default is replaced below only when its element exists.
    Tprectena_faktura precteno{f, {}, cesta, koren.opakovany_text(kFaktura("partner")), QStringLiteral("CZK")};

    f->datum_vystaveni = prevod.datum(koren.utf8(kFaktura("invoice_date")), "invoice_date");
    if (platce)
        f->DUZP = prevod.datum(koren.utf8(kFaktura("time_of_supply")), "time_of_supply");
    f->datum_splatnosti = prevod.datum(koren.utf8(kFaktura("due_date")), "due_date");
    if (const Tuzel_xml odeslani = koren[kFaktura("date_of_sending")]) {
        f->odeslana = true;
        f->datum_odeslani = prevod.datum(odeslani.text(), "date_of_sending");
    } else {
        // The flag is read only for an unsent invoice, matching the writer.
        f->automaticky_odeslat = koren.ma(kFaktura("automatically_send"));
    }
    if (const Tuzel_xml upomenuti = koren[kFaktura("date_of_reminder")]) {
        f->upomenuta = true;
        f->datum_upomenuti = prevod.datum(upomenuti.text(), "date_of_reminder");
    }
    const Tuzel_xml zaplacena = koren[kFaktura("paid")];
    // The paid text is kept as written; an empty text means unpaid and skips the amount below.
    f->zaplacena = jako_text(zaplacena.text());
    f->poznamka_pred_polozkami = koren.text(kFaktura("note_before_items"));
    f->poznamka_na_konci = koren.text(kFaktura("note_at_the_end"));
    if (const Tuzel_xml mena = koren[kFaktura("currency")])
        precteno.mena = sdileny_text(mena.text());
    if (const Tuzel_xml jazyk = koren[kFaktura("language")])
        f->jazyk = sdileny_text(jazyk.text());

    if (const Tuzel_xml polozky = koren[kFaktura("items")]) {
        const auto prvky_polozek = polozky.deti("item");
        // Reserving by the count of item elements means one allocation per invoice.
        f->polozky.reserve(prvky_polozek.size());
        for (const Tuzel_xml p : prvky_polozek) {
            const TVybrane_prvky prvky(p, kPolozka);
            Tpolozka polozka;
            polozka.typ_polozky = p.atribut("type") == "deduction" ? Ttyp_polozky::odpocet : Ttyp_polozky::standardni;
            polozka.popis = prvky.opakovany_text(kPolozka("description"));
            polozka.pocet = prevod.pocet(prvky.utf8(kPolozka("quantity")), "quantity");
            polozka.jednotka = prvky.opakovany_text(kPolozka("unit"));
            polozka.cena = prevod.castka(prvky.utf8(kPolozka("price")), "price");
            if (platce) {
                polozka.typ_ceny = typ_ceny(prvky.utf8(kPolozka("price_type")));
                polozka.DPH = prevod.castka(prvky.utf8(kPolozka("VAT_rate")), "VAT_rate");
            }
            f->polozky.push_back(std::move(polozka));
        }
    } else if (const Tuzel_xml sazby = koren[kFaktura("VAT_rates")]) {
        // Read whatever the supplier's status: the amounts are the document's content.
        for (const Tuzel_xml s : sazby.deti("VAT_rate")) {
            const TVybrane_prvky prvky(s, kSazba);
            TDPH_sazba1 sazba;
            sazba.procenta = prevod.castka(prvky.utf8(kSazba("rate")), "rate");
            sazba.castka = prevod.castka(prvky.utf8(kSazba("price")), "price");
            sazba.typ_ceny = typ_ceny(prvky.utf8(kSazba("price_type")));
            f->sazby.push_back(sazba);
        }
    } else {
        f->cena = castka_z_textu(koren.text(kFaktura("price"))).value_or(Money());
    }
    const Tuzel_xml zaokrouhleni = koren[kFaktura("rounding")];
    // Incoming invoices always take the raw value 100, whatever the file holds.
    if (smer == Tsmer::prichozi || !zaokrouhleni)
        f->zaokrouhleni = Money::fromRaw(100);
    else
        f->zaokrouhleni = castka_z_textu(jako_text(zaokrouhleni.text())).value_or(Money());

    // Runs after the items or rates are in place, since the fallback total is computed from them.
    if (!f->zaplacena.isEmpty()) {
        if (const auto castka = zaplacena.atribut("amount"))
            f->zaplacena_castka = prevod.castka(*castka, "paid amount");
        else if (const auto cena = cena_dokladu(*f))
            f->zaplacena_castka = *cena;
        else
            prevod.selhal(QStringLiteral("The document total is out of range"));
    }
    if (prevod.chyba)
        return *prevod.chyba;
    // The digest is taken from the completed invoice, before its partner and currency are tied to
    // it.
    f->datum = cas_zmeny;
    precteno.otisk = cast_otisku(*f);
    return precteno;
}

} // namespace

Vysledek<Tprectena_faktura> precist_fakturu(const QString& cesta, Tsmer smer, const Tslozka_souboru* slozka) {
    return bez_preteceni(cesta, [&] { return precist_fakturu_bez_vyjimek(cesta, smer, slozka); });
}

Vysledek<Pfaktura> Pridat_prectenou_fakturu(Tkontext& kontext, Vysledek<Tprectena_faktura> precteno,
                                            Trejstrik_dokladu& rejstrik) {
    // A failed read passes its error through unchanged.
    if (!precteno)
        return precteno.chyba();
    Pfaktura f = std::move(precteno->faktura);
    f->mena = rejstrik.mena(precteno->mena);
    // The partner last, so that a file that cannot be read adds no partner.
    f->partner = rejstrik.partner(precteno->partner);
    // A refused invoice is not added to the list, and no snapshot is stored for it.
    if (!f->partner)
        return Tchyba_souboru{precteno->soubor, zprava_o_nenactene_fakture(f->cislo)};
    rejstrik.pridat_fakturu(f);
    // The snapshot completes the reading thread's partial digest with the now resolved partner and
    // currency.
    kontext.vlozit_zalohu(f->smer, f->cislo, dokoncit_otisk(precteno->otisk, *f));
    return f;
}

namespace {

Vysledek_zapisu cesta_faktury(const Tkontext& kontext, const Tfaktura& f, QString& cesta) {
    return cesta_dokladu(kontext, QStringLiteral("Fakturu"), f.cislo,
                         cesty::slozka_faktur(kontext.slozka_firmy, f.smer), cesty::jmeno_faktury(f.cislo), cesta);
}

} // namespace

Vysledek_zapisu Zapsat_fakturu(Tkontext& kontext, const Tfaktura& f) {
    QString cesta;
    if (auto v = cesta_faktury(kontext, f, cesta); !v.ok())
        return v;
    auto v = zapsat_soubor(cesta, faktura_na_xml(f), f.datum);
    // The snapshot follows only a successful write, so after a failed write it still holds the
    // last saved content.
    if (v.ok())
        kontext.zalohovat(f);
    return v;
}

std::vector<Vysledek_zapisu> Zapsat_faktury(Tkontext& kontext, const Pfaktury& faktury) {
    // The last callback gets an invoice's index in `faktury` and updates that invoice's snapshot.
    return zapsat_doklady(
        faktury, [&](const Tfaktura& f, QString& cesta) { return cesta_faktury(kontext, f, cesta); }, faktura_na_xml,
        [&](std::size_t i) { kontext.zalohovat(*faktury[i]); });
}

Vysledek<Pfaktura> Nacist_fakturu_ze_souboru(Tkontext& kontext, Tsmer smer, const QString& nazev) {
    // A fresh rejstrik per call, and the file is read without a held-open folder.
    Trejstrik_dokladu rejstrik(kontext);
    return Pridat_prectenou_fakturu(
        kontext, precist_fakturu(cesty::slozka_faktur(kontext.slozka_firmy, smer) + nazev, smer), rejstrik);
}

} // namespace kal
