/*
 * Turns an invoice into display-ready texts: header fields, the partner's address, labelled
 * values, a table of rows and totals. Incoming invoices with no items but with VAT rates are
 * tabled by rate; all others by item. An amount overflow stops the build, and the total then reads
 * "mimo rozsah".
 */
#include "DetailDokladu.h"

#include "model/CastkyDokladu.h"
#include "model/PravidlaDokladu.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"

namespace kal {

namespace {

QString den(TDatum d) {
    // A zero or negative date gives empty text.
    return d > 0 ? naDatum(d).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QStringList adresa(const Tfirma& f) {
    QStringList r{f.nazev};
    QString cislo = f.cislo_domovni;
    // House and orientation numbers are joined with "/": "12" and "3a" give "12/3a"; only "3a"
    // gives "3a".
    if (!f.cislo_orientacni.isEmpty())
        cislo += (cislo.isEmpty() ? QString() : QStringLiteral("/")) + f.cislo_orientacni;
    // Trimmed so a missing street or number leaves no stray space; both missing add no line.
    const QString ulice = (f.ulice + u' ' + cislo).trimmed();
    if (!ulice.isEmpty())
        r << ulice;
    const QString obec = (f.PSC + u' ' + f.obec).trimmed();
    if (!obec.isEmpty())
        r << obec;
    if (!f.zeme.isEmpty())
        r << f.zeme;
    // Drops an empty name, the only entry that can still be empty here.
    r.removeAll(QString());
    return r;
}

} // namespace

QString Nazev_typu_v_detailu(Ttyp_dokladu typ) {
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return QStringLiteral("běžná faktura");
    case Ttyp_dokladu::proforma:
        return QStringLiteral("proforma faktura");
    case Ttyp_dokladu::zalohova:
        return QStringLiteral("zálohová faktura");
    case Ttyp_dokladu::storno:
        return QStringLiteral("stornovací doklad");
    case Ttyp_dokladu::opravny_doklad:
        return QStringLiteral("opravný doklad");
    // Any other type gets empty text.
    default:
        return {};
    }
}

Tdetail_dokladu Detail_dokladu(const Tfaktura& f) {
    Tdetail_dokladu d;
    d.cislo = f.cislo;
    d.typ = Nazev_typu_v_detailu(f.typ);
    d.popis_cely = f.popis;
    // The first line only; the whole text stays in popis_cely.
    d.popis = f.popis.section(u'\n', 0, 0);
    // The partner is the other side: the customer for outgoing invoices, the supplier otherwise.
    const Tfirma& p = f.smer == Tsmer::odchozi ? f.odberatel : f.dodavatel;
    d.partner = adresa(p);
    d.partner_cely = d.partner.join(u'\n');
    d.IC = QStringLiteral("IČ: ") + p.IC;
    if (!p.DIC.isEmpty())
        d.IC += QStringLiteral("   DIČ: ") + p.DIC;
    // The supplier's payer status decides in either direction; it controls the DUZP row, item
    // amounts and the base and VAT totals.
    d.platce = f.dodavatel.platce_DPH;

    d.udaje.emplace_back(QStringLiteral("Datum vystavení:"), den(f.datum_vystaveni));
    if (d.platce)
        d.udaje.emplace_back(QStringLiteral("DUZP:"), den(f.DUZP));
    d.udaje.emplace_back(QStringLiteral("Datum splatnosti:"), den(f.datum_splatnosti));
    d.udaje.emplace_back(QStringLiteral("Forma úhrady:"), popisek_formy_uhrady(forma_uhrady_ze_slova(f.forma_uhrady)));
    if (!f.VS.isEmpty())
        d.udaje.emplace_back(QStringLiteral("Variabilní symbol:"), f.VS);
    if (!f.KS.isEmpty())
        d.udaje.emplace_back(QStringLiteral("Konstantní symbol:"), f.KS);
    // Shown only when the flag is set and the date is positive.
    if (f.odeslana && f.datum_odeslani > 0)
        d.udaje.emplace_back(QStringLiteral("Datum odeslání:"), den(f.datum_odeslani));
    if (f.upomenuta && f.datum_upomenuti > 0)
        d.udaje.emplace_back(QStringLiteral("Datum upomenutí:"), den(f.datum_upomenuti));

    const Tmena* mena = f.mena.get();
    try {
        d.sazby = f.smer == Tsmer::prichozi && f.polozky.empty() && !f.sazby.empty();
        if (d.sazby) {
            d.hlavicky = {QStringLiteral("DPH %"), QStringLiteral("Základ DPH"), QStringLiteral("DPH"),
                          QStringLiteral("Cena")};
            for (const TDPH_sazba1& s : f.sazby) {
                const Money zaklad = Zaklad_sazby(s);
                const Money cena = Cena_sazby(s);
                // The VAT column is derived as price minus base.
                d.radky.push_back({Cislo_jako_text(s.procenta), Formatovat_castku(zaklad, mena),
                                   Formatovat_castku(cena - zaklad, mena), Formatovat_castku_s_menou(cena, mena)});
            }
        } else {
            d.hlavicky = {QStringLiteral("Popis"),    QStringLiteral("Množství"), QStringLiteral("Jedn. cena"),
                          QStringLiteral("Typ ceny"), QStringLiteral("DPH %"),    QStringLiteral("Základ DPH"),
                          QStringLiteral("Cena")};
            for (const Tpolozka& pol : f.polozky) {
                const Tcastky_polozky c = Castky_polozky(pol, d.platce);
                QString pocet = Cislo_jako_text(pol.pocet);
                if (!pol.jednotka.isEmpty())
                    pocet += u' ' + pol.jednotka;
                d.radky.push_back({pol.popis, pocet, Formatovat_castku(pol.cena, mena), popisek_typu_ceny(pol.typ_ceny),
                                   Cislo_jako_text(pol.DPH), Formatovat_castku(c.zaklad, mena),
                                   Formatovat_castku_s_menou(c.cena, mena)});
            }
        }
        const Tsouhrn_DPH s = Castky_dokladu(f);
        // Base and VAT totals are filled only for VAT payers; the price total always.
        if (d.platce) {
            d.zaklad = Formatovat_castku_s_menou(s.zaklad, mena);
            d.DPH = Formatovat_castku_s_menou(s.DPH, mena);
        }
        d.cena = Formatovat_castku_s_menou(s.cena, mena);
    } catch (const PreteceniCastky&) {
        // Rows already added before the overflow stay in the detail.
        d.cena = QStringLiteral("mimo rozsah");
    }
    return d;
}

} // namespace kal
