/*
 * Converts one cash receipt to and from its XML file, and writes receipts or loads them into the
 * open company. pokladni_doklad_na_xml writes the elements in a fixed order. precist_bez_vyjimek
 * reads them back through the name lists kDoklad and kSazba, but keeps the invoice number, partner
 * identifier and currency code as plain text in a Tprecteny_pokladni_doklad.
 * Pridat_precteny_pokladni_doklad then resolves those texts through a Trejstrik_dokladu and
 * appends the receipt to the context, so reading needs only the file. Writing goes through
 * cesta_pokladniho_dokladu, which builds and checks the path before any bytes are written.
 */
#include "PokladniDokladSoubor.h"

#include "Cesty.h"
#include "FirmaXml.h"
#include "PrvkyXml.h"
#include "TextyDokladu.h"
#include "Xml.h"
#include "ZapisDokladu.h"

#include "model/Kontext.h"
#include "platform/VypisSouboru.h"

#include <utility>

namespace kal {

// Elements are written in kDoklad's order, so TVybrane_prvky usually matches each one with a
// single comparison when the file is read back.
QByteArray pokladni_doklad_na_xml(const Tpokladni_doklad& d) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "cash_receipt");
    pridat_prvek(koren, "ID", d.cislo);
    pridat_prvek(koren, "ID_format", d.format_cisla);
    // A linked invoice's own number wins; without a link the number read earlier from the file is
    // written, so an invoice that could not be resolved survives a rewrite.
    pridat_prvek(koren, "invoice", d.faktura ? d.faktura->cislo : d.cislo_faktury);
    pridat_prvek(koren, "purpose_of_payment", d.ucel_platby);
    zapsat_firmu(pridat_prvek(koren, "my_company"), d.moje_firma);
    zapsat_firmu(pridat_prvek(koren, "partner"), d.partnerova_firma);
    // A receipt without a partner still gets a partner_ID element, with empty text.
    pridat_prvek(koren, "partner_ID", d.partner ? d.partner->ID : QString());
    // A receipt has either a total amount or VAT lines. On reading, "amount" is taken only when no
    // VAT_rates element exists.
    if (d.sazby.empty()) {
        pridat_prvek(koren, "amount", castka_na_text(d.castka, 0));
    } else {
        pugi::xml_node sazby = pridat_prvek(koren, "VAT_rates");
        for (const auto& s : d.sazby) {
            pugi::xml_node sazba = pridat_prvek(sazby, "VAT_rate");
            pridat_prvek(sazba, "rate", castka_na_text(s.procenta, 0));
            pridat_prvek(sazba, "base", castka_na_text(s.zaklad, 0));
            pridat_prvek(sazba, "VAT", castka_na_text(s.DPH, 0));
        }
    }
    // CZK and "cs" are omitted here because the reader falls back to exactly these values when the
    // element is absent.
    if (d.mena && d.mena->kod != u"CZK")
        pridat_prvek(koren, "currency", d.mena->kod);
    if (!d.jazyk.isEmpty() && d.jazyk != u"cs")
        pridat_prvek(koren, "language", d.jazyk);
    pridat_prvek(koren, "date", datum_na_text(d.datum_vystaveni));
    return xml_na_bajty(dokument);
}

namespace {

// The elements read, in the order pokladni_doklad_na_xml writes them.
struct Doklad;
struct Sazba;
// Doklad and Sazba are only tags: they are declared and never defined, so a slot of one list
// cannot be used with the other.
constexpr auto kDoklad =
    jmena_prvku<Doklad>("ID", "ID_format", "invoice", "purpose_of_payment", "my_company", "partner", "partner_ID",
                        "amount", "VAT_rates", "currency", "language", "date");
constexpr auto kSazba = jmena_prvku<Sazba>("rate", "base", "VAT");

// Builds the receipt from the file alone. The first failure returns a Tchyba_souboru carrying the
// path, and no partial receipt is returned.
Vysledek<Tprecteny_pokladni_doklad> precist_bez_vyjimek(const QString& cesta, Tpokladni_doklad_smer smer,
                                                        const Tslozka_souboru* slozka) {
    Tstrom_xml strom;
    // Filled by nacist with the file's modification time, which becomes the receipt's datum.
    TDatum cas_zmeny = 0;
    if (auto chyba = strom.nacist(cesta, &cas_zmeny, slozka))
        return *chyba;
    const TVybrane_prvky koren(strom.koren(), kDoklad);
    auto d = std::make_shared<Tpokladni_doklad>();
    // The currency starts as "CZK", so a file without a currency element reads as CZK. The invoice
    // and partner texts start empty.
    Tprecteny_pokladni_doklad precteno{d, {}, {}, QStringLiteral("CZK")};
    d->smer = smer;
    d->cislo = koren.text(kDoklad("ID"));
    d->format_cisla = koren.opakovany_text(kDoklad("ID_format"));
    precteno.faktura = koren.text(kDoklad("invoice"));
    d->ucel_platby = koren.opakovany_text(kDoklad("purpose_of_payment"));
    auto moje = nacist_firmu(koren[kDoklad("my_company")], cesta);
    if (!moje)
        return moje.chyba();
    d->moje_firma = std::move(*moje);
    auto partnerova = nacist_firmu(koren[kDoklad("partner")], cesta);
    if (!partnerova)
        return partnerova.chyba();
    d->partnerova_firma = std::move(*partnerova);
    precteno.partner = koren.opakovany_text(kDoklad("partner_ID"));

    // When VAT_rates is present, each VAT_rate child adds one line through Pridat_DPH and castka
    // is not set here. A VAT_rates element with no children yields no lines and still skips
    // "amount".
    if (const Tuzel_xml sazby = koren[kDoklad("VAT_rates")]) {
        for (const Tuzel_xml s : sazby.deti("VAT_rate")) {
            const TVybrane_prvky prvky(s, kSazba);
            Money hodnoty[3];
            const char* jmena[3] = {"rate", "base", "VAT"};
            const Tprvek<Sazba> sloty[3] = {kSazba("rate"), kSazba("base"), kSazba("VAT")};
            // The values are parsed in the order rate, base, VAT. The first that castka_z_utf8
            // rejects fails the whole file, and the error names that element.
            for (int i = 0; i < 3; ++i) {
                const std::string_view text = prvky.utf8(sloty[i]);
                const auto m = castka_z_utf8(text);
                if (!m)
                    return Tchyba_souboru{cesta, chyba_prevodu(jako_text(text), "money value", jmena[i])};
                hodnoty[i] = *m;
            }
            d->Pridat_DPH(hodnoty[0], hodnoty[1], hodnoty[2]);
        }
    } else {
        const std::string_view text = koren.utf8(kDoklad("amount"));
        const auto m = castka_z_utf8(text);
        if (!m)
            return Tchyba_souboru{cesta, chyba_prevodu(jako_text(text), "money value", "amount")};
        d->castka = *m;
    }
    if (const Tuzel_xml mena = koren[kDoklad("currency")])
        precteno.mena = sdileny_text(mena.text());
    const Tuzel_xml jazyk = koren[kDoklad("language")];
    d->jazyk = jazyk ? sdileny_text(jazyk.text()) : QStringLiteral("cs");
    const std::string_view datum = koren.utf8(kDoklad("date"));
    const auto den = datum_z_textu(datum);
    // A date that datum_z_textu rejects fails the file. A missing date element reads as empty
    // text.
    if (!den)
        return Tchyba_souboru{cesta, chyba_prevodu(jako_text(datum), "date", "date")};
    d->datum_vystaveni = *den;
    // datum is the file's change time, not the issue date; Zapsat_pokladni_doklad sets it back on
    // the file when writing.
    d->datum = cas_zmeny;
    return precteno;
}

} // namespace

Vysledek<Tprecteny_pokladni_doklad> precist_pokladni_doklad(const QString& cesta, Tpokladni_doklad_smer smer,
                                                            const Tslozka_souboru* slozka) {
    // Lines of one rate whose sum leaves the range of money fail the file.
    return bez_preteceni(cesta, [&] { return precist_bez_vyjimek(cesta, smer, slozka); });
}

// An error result passes through unchanged, so this can take precist_pokladni_doklad's result
// directly, as Nacist_pokladni_doklad_ze_souboru does.
Vysledek<std::shared_ptr<Tpokladni_doklad>>
Pridat_precteny_pokladni_doklad(Tkontext& kontext, Vysledek<Tprecteny_pokladni_doklad> precteno,
                                Trejstrik_dokladu& rejstrik) {
    if (!precteno)
        return precteno.chyba();
    auto d = std::move(precteno->doklad);
    // The number is kept even if the lookup below finds nothing, so writing the receipt again
    // preserves it.
    d->cislo_faktury = precteno->faktura;
    if (!precteno->faktura.isEmpty())
        d->faktura = rejstrik.faktura(smer_faktury(d->smer), precteno->faktura);
    // An unknown partner leaves the receipt without one, but its date and amounts are still read: they are
    // what the receipt is for, and writing it again must not lose them.
    d->partner = rejstrik.jen_partner(precteno->partner);
    // The currency code is always looked up; it is at least "CZK" when the file had none.
    d->mena = rejstrik.mena(precteno->mena);
    // The receipt is appended to the context's list, and the same shared pointer is returned.
    kontext.pokladni_doklady.push_back(d);
    return d;
}

namespace {

// Fills cesta with the file path inside the direction's folder. Callers must check ok() on the
// result before using cesta.
Vysledek_zapisu cesta_pokladniho_dokladu(const Tkontext& kontext, const Tpokladni_doklad& d, QString& cesta) {
    return cesta_dokladu(kontext, QStringLiteral("Pokladní doklad"), d.cislo,
                         cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, d.smer),
                         cesty::jmeno_pokladniho_dokladu(d.smer, d.cislo), cesta);
}

} // namespace

Vysledek_zapisu Zapsat_pokladni_doklad(Tkontext& kontext, const Tpokladni_doklad& d) {
    QString cesta;
    if (auto v = cesta_pokladniho_dokladu(kontext, d, cesta); !v.ok())
        return v;
    // d.datum becomes the file's modification time, the same value the reader restores.
    return zapsat_soubor(cesta, pokladni_doklad_na_xml(d), d.datum);
}

std::vector<Vysledek_zapisu> Zapsat_pokladni_doklady(Tkontext& kontext,
                                                     const std::vector<std::shared_ptr<Tpokladni_doklad>>& doklady) {
    // The path lambda captures kontext by reference. The per-index callback does nothing.
    return zapsat_doklady(
        doklady, [&](const Tpokladni_doklad& d, QString& cesta) { return cesta_pokladniho_dokladu(kontext, d, cesta); },
        pokladni_doklad_na_xml, [](std::size_t) {});
}

Vysledek<std::shared_ptr<Tpokladni_doklad>>
Nacist_pokladni_doklad_ze_souboru(Tkontext& kontext, Tpokladni_doklad_smer smer, const QString& nazev) {
    // Each call uses a fresh rejstrik. No folder handle is passed, so slozka keeps its null
    // default.
    Trejstrik_dokladu rejstrik(kontext);
    return Pridat_precteny_pokladni_doklad(
        kontext, precist_pokladni_doklad(cesty::slozka_pokladnich_dokladu(kontext.slozka_firmy, smer) + nazev, smer),
        rejstrik);
}

} // namespace kal
