/*
 * Turns a stored invoice or cash receipt into a QJsonObject with fixed English keys for scripts.
 * The helpers at the top turn Money into a JSON number, dates into text through TFormat, and
 * company records into objects of one shape. faktura_json writes the header fields, then the items
 * with amounts from Castky_polozky, the stored VAT rate lines, the stored price, and an "amounts"
 * summary recomputed by Castky_dokladu. pokladni_doklad_json writes its header and sums base and
 * VAT over its rate lines itself. Both read the document without changing it, and the show command
 * catches PreteceniCastky around them.
 */
#include "JsonDokladu.h"

#include "model/CastkyDokladu.h"
#include "model/Format.h"
#include "storage/TextyDokladu.h"

#include <QJsonArray>

namespace kal {

namespace {

// Divides the raw integer by Money::Scale into a double. A raw value of 2.5 times Money::Scale
// becomes the JSON number 2.5.
QJsonValue castka(Money m) {
    return static_cast<double>(m.raw()) / Money::Scale;
}

// Uses a default TFormat, so every date in the output has the same layout whatever the document's
// language.
QString datum(TDatum d) {
    return TFormat{}.datum(d);
}

// Gives null when the flag is false, so a stored date that has no meaning yet does not reach the
// output.
QJsonValue datum_nebo_nic(bool je, TDatum d) {
    return je ? QJsonValue(datum(d)) : QJsonValue(QJsonValue::Null);
}

// Supplier, customer, my_company and partner all share this one shape, so a script can read any of
// them with the same code.
QJsonObject firma_json(const Tfirma& f) {
    return QJsonObject{
        {QStringLiteral("name"), f.nazev},
        {QStringLiteral("street"), f.ulice},
        {QStringLiteral("land_registry_number"), f.cislo_domovni},
        {QStringLiteral("house_number"), f.cislo_orientacni},
        {QStringLiteral("postal_code"), f.PSC},
        {QStringLiteral("city"), f.obec},
        {QStringLiteral("city_district"), f.cast_obce},
        {QStringLiteral("country"), f.zeme},
        {QStringLiteral("ID"), f.IC},
        {QStringLiteral("tax_ID"), f.DIC},
        {QStringLiteral("VAT_payer"), f.platce_DPH},
    };
}

// A document without a currency object is reported as CZK.
QString kod_meny(const std::shared_ptr<Tmena>& m) {
    return m ? m->kod : QStringLiteral("CZK");
}

} // namespace

// Fields are inserted in a fixed order. Keys that belong only to a subtype, or to an invoice that
// has a standard invoice, are left out rather than set to null.
QJsonObject faktura_json(const Tfaktura& f) {
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QStringLiteral("invoice"));
    o.insert(QStringLiteral("direction"), slovo_smeru(f.smer));
    o.insert(QStringLiteral("type"), slovo_typu(f.typ));
    // pole_bezna gives a pointer only when this invoice has a standard-invoice field; otherwise
    // the key is absent.
    if (const QString* bezna = pole_bezna(f))
        o.insert(QStringLiteral("standard_invoice"), *bezna);
    // The cancellation and correction fields exist only on these subclasses, so dynamic_cast
    // decides whether each group of keys appears.
    if (const auto* s = dynamic_cast<const Tstorno*>(&f))
        o.insert(QStringLiteral("cancelled_invoice"), s->storno);
    if (const auto* op = dynamic_cast<const Topravny*>(&f)) {
        o.insert(QStringLiteral("correction_of_invoice"), op->oprava);
        o.insert(QStringLiteral("reason_for_correction"), op->duvod_opravy);
    }
    o.insert(QStringLiteral("number"), f.cislo);
    o.insert(QStringLiteral("number_format"), f.format_cisla);
    o.insert(QStringLiteral("description"), f.popis);
    o.insert(QStringLiteral("order_number"), f.cislo_objednavky);
    o.insert(QStringLiteral("form_of_payment"), f.forma_uhrady);
    o.insert(QStringLiteral("BAN"), f.BAN);
    o.insert(QStringLiteral("BC"), f.BC);
    o.insert(QStringLiteral("BIC"), f.BIC);
    o.insert(QStringLiteral("variable_symbol"), f.VS);
    o.insert(QStringLiteral("constant_symbol"), f.KS);
    o.insert(QStringLiteral("supplier"), firma_json(f.dodavatel));
    o.insert(QStringLiteral("customer"), firma_json(f.odberatel));
    // No partner gives an empty string here, while the cash receipt's partner_ID is null in the
    // same case.
    o.insert(QStringLiteral("partner"), f.partner ? f.partner->ID : QString());
    o.insert(QStringLiteral("invoice_date"), datum(f.datum_vystaveni));
    // A supplier that is not a VAT payer has no time of supply to report, so the value is null
    // even when a date is stored.
    o.insert(QStringLiteral("time_of_supply"), datum_nebo_nic(f.dodavatel.platce_DPH, f.DUZP));
    o.insert(QStringLiteral("due_date"), datum(f.datum_splatnosti));
    o.insert(QStringLiteral("sent"), f.odeslana);
    o.insert(QStringLiteral("date_of_sending"), datum_nebo_nic(f.odeslana, f.datum_odeslani));
    o.insert(QStringLiteral("automatically_send"), f.automaticky_odeslat);
    o.insert(QStringLiteral("reminded"), f.upomenuta);
    o.insert(QStringLiteral("date_of_reminder"), datum_nebo_nic(f.upomenuta, f.datum_upomenuti));
    o.insert(QStringLiteral("paid"), f.zaplacena);
    // "paid" holds the stored value as is. paid_amount stays null while that value is empty, even
    // if an amount is stored.
    o.insert(QStringLiteral("paid_amount"),
             f.zaplacena.isEmpty() ? QJsonValue(QJsonValue::Null) : castka(f.zaplacena_castka));
    o.insert(QStringLiteral("note_before_items"), f.poznamka_pred_polozkami);
    o.insert(QStringLiteral("note_at_the_end"), f.poznamka_na_konci);
    o.insert(QStringLiteral("currency"), kod_meny(f.mena));
    o.insert(QStringLiteral("language"), f.jazyk);
    o.insert(QStringLiteral("rounding_unit"), castka(f.zaokrouhleni));
    o.insert(QStringLiteral("changed"), TFormat{}.datum_cas(f.datum));

    // The supplier's VAT status goes into Castky_polozky, so each item's base and price follow the
    // same rule the document total uses.
    const bool platce = f.dodavatel.platce_DPH;
    QJsonArray polozky;
    for (const auto& p : f.polozky) {
        const auto c = Castky_polozky(p, platce);
        // deduction is true only for items of type odpocet. unit_price and VAT_rate pass through
        // castka like money.
        polozky.append(QJsonObject{
            {QStringLiteral("deduction"), p.typ_polozky == Ttyp_polozky::odpocet},
            {QStringLiteral("description"), p.popis},
            // The file's text, so that no binary rounding shows.
            {QStringLiteral("quantity"), pocet_na_text(p.pocet).replace(u',', u'.').toDouble()},
            {QStringLiteral("unit"), p.jednotka},
            {QStringLiteral("unit_price"), castka(p.cena)},
            {QStringLiteral("price_type"), slovo_typu_ceny(p.typ_ceny)},
            {QStringLiteral("VAT_rate"), castka(p.DPH)},
            {QStringLiteral("base"), castka(c.zaklad)},
            {QStringLiteral("price"), castka(c.cena)},
        });
    }
    o.insert(QStringLiteral("items"), polozky);
    QJsonArray sazby;
    // These are the rate lines as stored. Their base and price are derived by Zaklad_sazby and
    // Cena_sazby rather than stored.
    for (const auto& s : f.sazby) {
        sazby.append(QJsonObject{
            {QStringLiteral("rate"), castka(s.procenta)},
            {QStringLiteral("amount"), castka(s.castka)},
            {QStringLiteral("price_type"), slovo_typu_ceny(s.typ_ceny)},
            {QStringLiteral("base"), castka(Zaklad_sazby(s))},
            {QStringLiteral("price"), castka(Cena_sazby(s))},
        });
    }
    o.insert(QStringLiteral("VAT_rates"), sazby);
    // This is the saved price of the invoice. The "amounts" object below is recomputed from the
    // items, so the two can differ.
    o.insert(QStringLiteral("price"), castka(f.cena));

    // Castky_dokladu produces the per-rate groups and totals. Overflow in this computation is what
    // the show command reports as PreteceniCastky.
    const Tsouhrn_DPH souhrn = Castky_dokladu(f);
    QJsonArray skupiny;
    for (const auto& s : souhrn.skupiny) {
        skupiny.append(QJsonObject{
            {QStringLiteral("rate"), castka(s.sazba)},
            {QStringLiteral("base"), castka(s.castky.zaklad)},
            {QStringLiteral("taxable_base"), castka(s.castky.zaklad_zdanitelny)},
            {QStringLiteral("VAT"), castka(s.castky.DPH)},
            {QStringLiteral("price"), castka(s.castky.cena)},
        });
    }
    // For a non-payer, base and VAT are null and only the totals and the rounding carry numbers.
    // Cena_dokladu is a separate computation of the document price, written next to the summary
    // total.
    o.insert(QStringLiteral("amounts"),
             QJsonObject{
                 {QStringLiteral("VAT_payer"), souhrn.platce},
                 {QStringLiteral("rates"), skupiny},
                 {QStringLiteral("base"), souhrn.platce ? castka(souhrn.zaklad) : QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("VAT"), souhrn.platce ? castka(souhrn.DPH) : QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("total_before_rounding"), castka(souhrn.cena_pred_zaokrouhlenim)},
                 {QStringLiteral("rounding"), castka(souhrn.rozdil_zaokrouhleni)},
                 {QStringLiteral("total"), castka(souhrn.cena)},
                 {QStringLiteral("Cena_dokladu"), castka(Cena_dokladu(f))},
             });
    return o;
}

// A cash receipt either has VAT rate lines or one plain amount, and the output follows whichever
// it has.
QJsonObject pokladni_doklad_json(const Tpokladni_doklad& d) {
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QStringLiteral("cash receipt"));
    o.insert(QStringLiteral("direction"), slovo_slozky_pokladniho(d.smer));
    o.insert(QStringLiteral("number"), d.cislo);
    o.insert(QStringLiteral("number_format"), d.format_cisla);
    // Null when the receipt belongs to no invoice. Otherwise it holds the invoice's number, not an
    // object.
    o.insert(QStringLiteral("invoice"), d.faktura ? QJsonValue(d.faktura->cislo) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("purpose_of_payment"), d.ucel_platby);
    o.insert(QStringLiteral("my_company"), firma_json(d.moje_firma));
    o.insert(QStringLiteral("partner"), firma_json(d.partnerova_firma));
    o.insert(QStringLiteral("partner_ID"), d.partner ? QJsonValue(d.partner->ID) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("date"), datum(d.datum_vystaveni));
    o.insert(QStringLiteral("currency"), kod_meny(d.mena));
    o.insert(QStringLiteral("language"), d.jazyk);
    o.insert(QStringLiteral("changed"), TFormat{}.datum_cas(d.datum));
    QJsonArray sazby;
    // Running sums over the rate lines. For example, lines of base 100 with VAT 21 and base 50
    // with VAT 6 give base 150 and VAT 27.
    Money zaklad;
    Money DPH;
    for (const auto& s : d.sazby) {
        sazby.append(QJsonObject{
            {QStringLiteral("rate"), castka(s.procenta)},
            {QStringLiteral("base"), castka(s.zaklad)},
            {QStringLiteral("VAT"), castka(s.DPH)},
            {QStringLiteral("price"), castka(s.zaklad + s.DPH)},
        });
        zaklad += s.zaklad;
        DPH += s.DPH;
    }
    o.insert(QStringLiteral("VAT_rates"), sazby);
    // "amount" carries the stored sum only when there are no rate lines. With rates it is null and
    // the per-rate data holds the money. The total always comes from Castka_pokladniho_dokladu.
    o.insert(QStringLiteral("amount"), d.sazby.empty() ? castka(d.castka) : QJsonValue(QJsonValue::Null));
    const bool s_DPH = !d.sazby.empty();
    o.insert(QStringLiteral("amounts"),
             QJsonObject{
                 {QStringLiteral("base"), s_DPH ? castka(zaklad) : QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("VAT"), s_DPH ? castka(DPH) : QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("total"), castka(Castka_pokladniho_dokladu(d))},
             });
    return o;
}

} // namespace kal
