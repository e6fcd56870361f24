/*
 * Turns the company's records into the JSON objects exchanged with the online service and back:
 * companies, partners, invoices, cash receipts, company settings and account settings. Each writer
 * has a reader that uses the same key names, and shared helpers write the blocks that recur under
 * a key prefix, such as the supplier's and the customer's firm. Readers take the context to
 * resolve banks, currencies and company reminders, read keys the writer adds only under a
 * condition through ma or volitelny, and the invoice and cash-receipt readers throw Chyba_zaznamu
 * for an unknown direction or type. Settings are read into a copy and only prevzit_nastaveni puts
 * them into the context.
 */
#include "Zaznamy.h"

#include "model/Enums.h"
#include "model/IBAN.h"
#include "model/Kontext.h"
#include "storage/NastaveniFirmy.h"

#include <algorithm>

namespace kal::zaznamy {

namespace {

using json::text;

const QString kPrevod = QStringLiteral("bank transfer");

// A firm's name and address under a key prefix; the own company's identity has no prefix.
void zapsat_identitu(Tjson& o, const Tfirma& f, const std::string& predpona = {}) {
    // With the prefix "dodavatel_" the keys become "dodavatel_nazev", "dodavatel_ulice" and so on;
    // an empty prefix gives the bare names.
    o[predpona + "nazev"] = text(f.nazev);
    o[predpona + "ulice"] = text(f.ulice);
    o[predpona + "cislo_domovni"] = text(f.cislo_domovni);
    o[predpona + "cislo_orientacni"] = text(f.cislo_orientacni);
    o[predpona + "PSC"] = text(f.PSC);
    o[predpona + "obec"] = text(f.obec);
    o[predpona + "cast_obce"] = text(f.cast_obce);
}

void precist_identitu(const Tjson& o, Tfirma& f, const std::string& predpona = {}) {
    // Builds each key the same way the writer does, so a prefix given to one must be given to the
    // other.
    const auto t = [&](const char* klic) { return text(o, (predpona + klic).c_str()); };
    f.nazev = t("nazev");
    f.ulice = t("ulice");
    f.cislo_domovni = t("cislo_domovni");
    f.cislo_orientacni = t("cislo_orientacni");
    f.PSC = t("PSC");
    f.obec = t("obec");
    f.cast_obce = t("cast_obce");
}

void zapsat_dan(Tjson& o, const Tfirma& f, const std::string& predpona = {}) {
    o[predpona + "DIC"] = text(f.DIC);
    o[predpona + "platce_DPH"] = json::priznak(f.platce_DPH);
}

void precist_dan(const Tjson& o, Tfirma& f, const std::string& predpona = {}) {
    f.DIC = text(o, (predpona + "DIC").c_str());
    f.platce_DPH = json::priznak(o, (predpona + "platce_DPH").c_str());
}

// The eleven fields of a supplier, customer or own/partner firm block, under a key prefix.
void zapsat_blok(Tjson& o, const std::string& predpona, const Tfirma& f) {
    zapsat_identitu(o, f, predpona);
    o[predpona + "zeme"] = text(f.zeme);
    o[predpona + "IC"] = text(f.IC);
    zapsat_dan(o, f, predpona);
}

Tfirma precist_blok(const Tjson& o, const std::string& predpona) {
    Tfirma f;
    precist_identitu(o, f, predpona);
    f.zeme = text(o, (predpona + "zeme").c_str());
    f.IC = text(o, (predpona + "IC").c_str());
    precist_dan(o, f, predpona);
    return f;
}

// An account travels as its number and its bank's code and country, also when the bank is not in the table.
void zapsat_ucet(Tjson& o, const Tbankovni_ucet& ucet) {
    o["BAN"] = text(ucet.BAN);
    // An account with no bank object still gets both keys, as empty text.
    o["BC"] = text(ucet.banka ? ucet.banka->BC : QString());
    o["zeme_banky"] = text(ucet.banka ? ucet.banka->zeme : QString());
}

// Finds the account's bank by its code and country. A bank the table lacks is kept as a bank of its own and the
// account goes aside, to be written back as it came, so that no computer loses it.
bool precist_banku(const Tjson& r, Tbankovni_ucet& u, const Tkontext& kontext) {
    const QString BC = text(r, "BC");
    const QString zeme = text(r, "zeme_banky");
    // A bank found in the table fills the IBAN from the number, code and country; a number the
    // calculation rejects leaves the IBAN empty rather than failing the record.
    if (auto banka = kontext.banka(BC, zeme)) {
        u.IBAN = Vypocitat_IBAN(u.BAN, banka->BC, banka->zeme).value_or(QString());
        u.banka = std::move(banka);
        return true;
    }
    // The IBAN stays unset here, and the false result tells the caller to put the account in its
    // unknown-bank slot.
    auto neznama = std::make_shared<Tbanka>();
    neznama->BC = BC;
    neznama->zeme = zeme;
    u.banka = std::move(neznama);
    return false;
}

// Shared by the partner and settings writers; the partner writer adds its pouzit_obecnou flag to
// the object this returns.
Tjson upominka(const Tupominka& u) {
    Tjson r = Tjson::object();
    r["predmet"] = text(u.predmet);
    r["telo"] = json::viceradkovy(u.telo);
    r["pocet_dni"] = json::cele(u.pocet_dni);
    return r;
}

// A value that is not an object, such as null or an array, counts as having no keys.
bool ma(const Tjson& o, const char* klic) {
    return o.is_object() && o.contains(klic);
}

// A key the writer puts only under a condition: read when present, null or absent gives nullopt.
std::optional<QString> volitelny(const Tjson& o, const char* klic) {
    return ma(o, klic) ? json::text_nebo_null(o, klic) : std::nullopt;
}

std::shared_ptr<Tmena> najit_menu(const Tkontext& kontext, QString kod) {
    // A document without a currency is in crowns, as a document file without one is.
    if (kod.isEmpty())
        kod = QStringLiteral("CZK");
    if (auto m = kontext.mena(kod))
        return m;
    // A code the currency table lacks keeps the document's currency, as its file does.
    auto m = std::make_shared<Tmena>();
    m->kod = kod;
    return m;
}

QString slovo_formy(const QString& slovo) {
    // Round-trips the word through the enum, so the result is the program's own word for the form
    // and can be compared with kPrevod.
    return slovo_formy_uhrady(forma_uhrady_ze_slova(slovo));
}

Ttyp_ceny typ_ceny(const Tjson& o, const char* klic) {
    // A missing or unknown word reads as a price without tax.
    return typ_ceny_ze_slova(text(o, klic)).value_or(Ttyp_ceny::bez_dane);
}

} // namespace

Tjson firma(const Tfirma& f, bool moje) {
    Tjson o = Tjson::object();
    o["ID"] = text(f.ID);
    // The own company is written without country, IC and a prefix; another firm gets the full
    // block.
    if (moje) {
        zapsat_identitu(o, f);
        zapsat_dan(o, f);
    } else {
        zapsat_blok(o, {}, f);
    }
    o["datum"] = json::cas(f.datum);
    return o;
}

Tfirma precist_firmu(const Tjson& o, bool moje) {
    Tfirma f;
    f.ID = json::identifikator(o, "ID");
    precist_identitu(o, f);
    // For the own company only the identity and tax fields are read; country, IC and datum keep
    // their defaults.
    if (!moje) {
        f.zeme = text(o, "zeme");
        f.IC = text(o, "IC");
    }
    precist_dan(o, f);
    if (!moje)
        f.datum = json::cas(o, "datum");
    return f;
}

Tjson partner(const Tpartner& p) {
    Tjson o = Tjson::object();
    o["ID"] = text(p.ID);
    o["email"] = text(p.email);
    // An account at a bank this program's table lacks still travels, so that no computer loses it.
    const auto& ucet = p.bankovni_ucet ? p.bankovni_ucet : p.ucet_nezname_banky;
    if (ucet)
        zapsat_ucet(o, *ucet);
    o["odchozi_doklad_predmet"] = text(p.odchozi_doklad.predmet);
    o["odchozi_doklad_telo"] = json::viceradkovy(p.odchozi_doklad.telo);
    o["odchozi_doklad_pouzit_obecny"] = json::priznak(p.odchozi_doklad.pouzit_obecny);
    if (!p.upominky.empty()) {
        Tjson upominky = Tjson::array();
        for (const auto& u : p.upominky) {
            Tjson r = upominka(*u);
            // The reminder's own texts are written in both cases; the reader ignores them when
            // this flag is set.
            r["pouzit_obecnou"] = json::priznak(u->pouzit_obecnou != nullptr);
            upominky.push_back(std::move(r));
        }
        o["upominky"] = std::move(upominky);
    }
    o["doba_splatnosti"] = json::cele(p.doba_splatnosti);
    o["doba_splatnosti_obecna"] = json::priznak(p.doba_splatnosti_obecna);
    o["forma_uhrady"] = text(slovo_formy_uhrady(p.forma_uhrady));
    o["forma_uhrady_obecna"] = json::priznak(p.forma_uhrady_obecna);
    o["datum"] = json::cas(p.datum);
    return o;
}

std::shared_ptr<Tpartner> precist_partnera(const Tjson& o, const Tkontext& kontext) {
    auto p = std::make_shared<Tpartner>();
    // The partner is read without its firm object.
    p->firma.reset();
    p->ID = json::identifikator(o, "ID");
    p->email = text(o, "email");
    if (const auto BAN = volitelny(o, "BAN")) {
        Tbankovni_ucet u;
        u.BAN = *BAN;
        (precist_banku(o, u, kontext) ? p->bankovni_ucet : p->ucet_nezname_banky) = std::move(u);
    }
    p->odchozi_doklad.predmet = text(o, "odchozi_doklad_predmet");
    p->odchozi_doklad.telo = json::s_konci_radku(text(o, "odchozi_doklad_telo"));
    p->odchozi_doklad.pouzit_obecny = json::priznak(o, "odchozi_doklad_pouzit_obecny");
    if (ma(o, "upominky")) {
        for (const Tjson& r : json::pole(o, "upominky")) {
            auto u = std::make_shared<Tupominka>();
            u->pocet_dni = json::cele(r, "pocet_dni");
            const QString predmet = text(r, "predmet");
            const QString telo = text(r, "telo");
            // Any value other than "0" links the reminder to the first company reminder with the
            // same number of days; with no such reminder it ends up neither linked nor given
            // texts.
            if (text(r, "pouzit_obecnou") != u"0") {
                for (const auto& obecna : kontext.nastaveni.upominky) {
                    if (obecna->pocet_dni == u->pocet_dni) {
                        u->pouzit_obecnou = obecna;
                        break;
                    }
                }
            } else {
                u->predmet = predmet;
                u->telo = json::s_konci_radku(telo);
            }
            p->upominky.push_back(std::move(u));
        }
    }
    p->doba_splatnosti = json::cele(o, "doba_splatnosti");
    p->doba_splatnosti_obecna = json::priznak(o, "doba_splatnosti_obecna");
    p->forma_uhrady = forma_uhrady_ze_slova(text(o, "forma_uhrady"));
    p->forma_uhrady_obecna = json::priznak(o, "forma_uhrady_obecna");
    p->datum = json::cas(o, "datum");
    return p;
}

Tjson faktura(const Tfaktura& f) {
    Tjson o = Tjson::object();
    o["smer"] = text(slovo_smeru(f.smer));
    o["typ"] = text(slovo_typu(f.typ));
    // The ordinary invoice's number travels only for proforma and advance invoices, and only when
    // the document type has that field.
    if (const QString* bezna = pole_bezna(f);
        bezna && (f.typ == Ttyp_dokladu::proforma || f.typ == Ttyp_dokladu::zalohova))
        o["bezna_faktura"] = text(*bezna);
    if (const auto* s = dynamic_cast<const Tstorno*>(&f))
        o["stornovana_faktura"] = text(s->storno);
    if (const auto* op = dynamic_cast<const Topravny*>(&f)) {
        o["oprava_faktury"] = text(op->oprava);
        o["duvod_opravy"] = json::viceradkovy(op->duvod_opravy);
    }
    o["popis"] = json::viceradkovy(f.popis);
    o["cislo"] = text(f.cislo);
    o["format_cisla"] = text(f.format_cisla);
    o["cislo_objednavky"] = text(f.cislo_objednavky);
    o["forma_uhrady"] = text(f.forma_uhrady);
    // Account and symbol keys are written only for a bank transfer; BIC and KS are further left
    // out when empty.
    if (f.forma_uhrady == kPrevod) {
        o["BAN"] = text(f.BAN);
        o["BC"] = text(f.BC);
        o["VS"] = text(f.VS);
        if (!f.BIC.isEmpty())
            o["BIC"] = text(f.BIC);
        if (!f.KS.isEmpty())
            o["KS"] = text(f.KS);
    }
    zapsat_blok(o, "dodavatel_", f.dodavatel);
    zapsat_blok(o, "odberatel_", f.odberatel);
    o["partner"] = text(f.partner ? f.partner->ID : QString());
    o["datum_vystaveni"] = json::datum(f.datum_vystaveni);
    // DUZP travels only when the supplier is a VAT payer, and the reader reads it under the same
    // condition from the supplier block it has just read.
    if (f.dodavatel.platce_DPH)
        o["DUZP"] = json::datum(f.DUZP);
    o["datum_splatnosti"] = json::datum(f.datum_splatnosti);
    if (f.odeslana)
        o["datum_odeslani"] = json::datum(f.datum_odeslani);
    if (f.upomenuta)
        o["datum_upomenuti"] = json::datum(f.datum_upomenuti);
    o["zaplacena"] = text(f.zaplacena);
    o["zaplacena_castka"] = json::castka(f.zaplacena_castka);
    // A total price is written only when the invoice has neither items nor rate rows.
    if (f.polozky.empty() && f.sazby.empty())
        o["cena"] = json::castka(f.cena);
    // Rounding is written only above the raw value Money::Scale / 100; the reader gives an absent
    // key that same value.
    if (f.zaokrouhleni > Money::fromRaw(Money::Scale / 100))
        o["zaokrouhleni"] = json::castka(f.zaokrouhleni);
    o["poznamka_pred_polozkami"] = json::viceradkovy(f.poznamka_pred_polozkami);
    o["poznamka_na_konci"] = json::viceradkovy(f.poznamka_na_konci);
    // A document with no currency object is written as "CZK", which the reader's najit_menu also
    // assumes for an empty code.
    o["mena"] = text(f.mena ? f.mena->kod : QStringLiteral("CZK"));
    o["jazyk"] = text(f.jazyk);
    o["datum"] = json::cas(f.datum);
    if (!f.polozky.empty()) {
        Tjson polozky = Tjson::array();
        for (const Tpolozka& p : f.polozky) {
            Tjson r = Tjson::object();
            r["popis"] = json::viceradkovy(p.popis);
            r["pocet"] = json::pocet(p.pocet);
            r["jednotka"] = text(p.jednotka);
            r["jednotkova_cena"] = json::castka(p.cena);
            // Price type and VAT rate are sent only for a VAT payer's items; the reader reads them
            // under the same supplier test.
            if (f.dodavatel.platce_DPH) {
                r["typ_ceny"] = text(slovo_typu_ceny(p.typ_ceny));
                r["sazba_DPH"] = json::castka(p.DPH);
            }
            r["typ_polozky"] = text(slovo_typu_polozky(p.typ_polozky));
            polozky.push_back(std::move(r));
        }
        o["polozky"] = std::move(polozky);
    }
    if (!f.sazby.empty()) {
        Tjson sazby = Tjson::array();
        for (const TDPH_sazba1& s : f.sazby) {
            Tjson r = Tjson::object();
            r["sazba"] = json::castka(s.procenta);
            r["castka"] = json::castka(s.castka);
            r["typ_ceny"] = text(slovo_typu_ceny(s.typ_ceny));
            sazby.push_back(std::move(r));
        }
        o["sazby"] = std::move(sazby);
    }
    return o;
}

Tfaktura_ze_sluzby precist_fakturu(const Tjson& o, const Tkontext& kontext) {
    const QString slovo_smeru_ = text(o, "smer");
    const auto smer = smer_ze_slova(slovo_smeru_);
    if (!smer)
        throw Chyba_zaznamu(QStringLiteral("neznámý směr „%1“").arg(slovo_smeru_));
    const QString slovo_typu_ = text(o, "typ");
    const auto typ = typ_ze_slova(slovo_typu_);
    // The two cash-receipt types are refused here because cash receipts have their own record and
    // reader.
    if (!typ || *typ == Ttyp_dokladu::prijmovy_pokladni || *typ == Ttyp_dokladu::vydajovy_pokladni)
        throw Chyba_zaznamu(QStringLiteral("neznámý typ dokladu „%1“").arg(slovo_typu_));
    Pfaktura f = Vytvorit_fakturu(*typ);
    f->smer = *smer;
    // Filled under the same type test the writer uses.
    if (QString* bezna = pole_bezna(*f); bezna && (*typ == Ttyp_dokladu::proforma || *typ == Ttyp_dokladu::zalohova))
        *bezna = text(o, "bezna_faktura");
    if (auto* s = dynamic_cast<Tstorno*>(f.get()))
        s->storno = text(o, "stornovana_faktura");
    if (auto* op = dynamic_cast<Topravny*>(f.get())) {
        op->oprava = text(o, "oprava_faktury");
        op->duvod_opravy = text(o, "duvod_opravy");
    }
    f->popis = text(o, "popis");
    f->cislo = json::cislo_dokladu(o, "cislo");
    f->format_cisla = text(o, "format_cisla");
    f->cislo_objednavky = text(o, "cislo_objednavky");
    const QString forma = text(o, "forma_uhrady");
    f->forma_uhrady = slovo_formy(forma);
    // The test is on the normalised word, e.g. an unknown word that normalises to a transfer reads
    // its account keys through volitelny and gets empty text where they are absent.
    if (f->forma_uhrady == kPrevod) {
        // A word the writer did not know came without the account keys; it reads as a transfer to no account.
        const bool zapsany_prevod = forma == kPrevod;
        f->BAN = zapsany_prevod ? text(o, "BAN") : volitelny(o, "BAN").value_or(QString());
        f->BC = zapsany_prevod ? text(o, "BC") : volitelny(o, "BC").value_or(QString());
        f->VS = zapsany_prevod ? text(o, "VS") : volitelny(o, "VS").value_or(QString());
        f->BIC = volitelny(o, "BIC").value_or(QString());
        f->KS = volitelny(o, "KS").value_or(QString());
    }
    f->dodavatel = precist_blok(o, "dodavatel_");
    f->odberatel = precist_blok(o, "odberatel_");
    // The result carries the partner's ID as text for the caller to resolve; the invoice keeps
    // being filled after this line.
    Tfaktura_ze_sluzby vysledek{f, text(o, "partner")};
    f->datum_vystaveni = json::datum(o, "datum_vystaveni");
    if (f->dodavatel.platce_DPH)
        f->DUZP = json::datum(o, "DUZP");
    f->datum_splatnosti = json::datum(o, "datum_splatnosti");
    // Present and not null marks the invoice as sent; otherwise odeslana keeps its default. The
    // reminder date below works the same way.
    if (ma(o, "datum_odeslani") && !json::je_null(o, "datum_odeslani")) {
        f->odeslana = true;
        f->datum_odeslani = json::datum(o, "datum_odeslani");
    }
    if (ma(o, "datum_upomenuti") && !json::je_null(o, "datum_upomenuti")) {
        f->upomenuta = true;
        f->datum_upomenuti = json::datum(o, "datum_upomenuti");
    }
    f->zaplacena = text(o, "zaplacena");
    f->zaplacena_castka = json::castka(o, "zaplacena_castka");
    if (const auto cena = volitelny(o, "cena"))
        f->cena = json::castka_z_textu(*cena, "cena");
    const auto zaokrouhleni = volitelny(o, "zaokrouhleni");
    // Without the key the rounding takes the raw value Money::Scale / 100, the same threshold
    // below which the writer leaves it out.
    f->zaokrouhleni =
        zaokrouhleni ? json::castka_z_textu(*zaokrouhleni, "zaokrouhleni") : Money::fromRaw(Money::Scale / 100);
    f->poznamka_pred_polozkami = text(o, "poznamka_pred_polozkami");
    f->poznamka_na_konci = text(o, "poznamka_na_konci");
    f->mena = najit_menu(kontext, text(o, "mena"));
    f->jazyk = text(o, "jazyk");
    f->datum = json::cas(o, "datum");
    // Read only when present, so an absent key leaves the invoice's default.
    if (ma(o, "automaticky_odeslat"))
        f->automaticky_odeslat = json::priznak(o, "automaticky_odeslat");
    if (ma(o, "polozky")) {
        for (const Tjson& r : json::pole(o, "polozky")) {
            Tpolozka p;
            p.popis = json::s_konci_radku(text(r, "popis"));
            p.pocet = json::pocet(r, "pocet");
            p.jednotka = text(r, "jednotka");
            p.cena = json::castka(r, "jednotkova_cena");
            if (f->dodavatel.platce_DPH) {
                p.typ_ceny = typ_ceny(r, "typ_ceny");
                p.DPH = json::castka(r, "sazba_DPH");
            }
            p.typ_polozky = typ_polozky_ze_slova(text(r, "typ_polozky")).value_or(Ttyp_polozky::standardni);
            // Items and rate rows are added through the invoice's own methods rather than pushed
            // into its lists.
            f->Pridat_polozku(std::move(p));
        }
    }
    if (ma(o, "sazby")) {
        for (const Tjson& r : json::pole(o, "sazby"))
            f->Pridat_sazbu({json::castka(r, "sazba"), json::castka(r, "castka"), typ_ceny(r, "typ_ceny")});
    }
    return vysledek;
}

Tjson pokladni_doklad(const Tpokladni_doklad& d) {
    Tjson o = Tjson::object();
    o["smer"] = text(slovo_slozky_pokladniho(d.smer));
    o["cislo"] = text(d.cislo);
    o["format_cisla"] = text(d.format_cisla);
    // A linked invoice gives its current number; without one the stored number is written, which
    // is what the reader keeps.
    o["faktura"] = text(d.faktura ? d.faktura->cislo : d.cislo_faktury);
    o["ucel_platby"] = json::viceradkovy(d.ucel_platby);
    zapsat_blok(o, "moje_firma_", d.moje_firma);
    zapsat_blok(o, "partnerova_firma_", d.partnerova_firma);
    o["partner"] = text(d.partner ? d.partner->ID : QString());
    o["mena"] = text(d.mena ? d.mena->kod : QStringLiteral("CZK"));
    o["jazyk"] = text(d.jazyk);
    o["datum_vystaveni"] = json::datum(d.datum_vystaveni);
    o["datum"] = json::cas(d.datum);
    // A receipt travels either as one amount or as rate rows, never both; the reader picks the
    // form by whether castka is present.
    if (d.sazby.empty()) {
        o["castka"] = json::castka(d.castka);
    } else {
        Tjson sazby = Tjson::array();
        for (const TDPH_sazba& s : d.sazby) {
            Tjson r = Tjson::object();
            r["sazba"] = json::castka(s.procenta);
            r["zaklad"] = json::castka(s.zaklad);
            r["DPH"] = json::castka(s.DPH);
            sazby.push_back(std::move(r));
        }
        o["sazby"] = std::move(sazby);
    }
    return o;
}

Tpokladni_doklad_ze_sluzby precist_pokladni_doklad(const Tjson& o, const Tkontext& kontext) {
    auto d = std::make_shared<Tpokladni_doklad>();
    const QString smer = text(o, "smer");
    // Only "in" and "ex" are accepted; anything else throws, naming the word.
    if (smer == u"in")
        d->smer = Tpokladni_doklad_smer::prijmovy;
    else if (smer == u"ex")
        d->smer = Tpokladni_doklad_smer::vydajovy;
    else
        throw Chyba_zaznamu(QStringLiteral("neznámý směr „%1“").arg(smer));
    d->cislo = json::cislo_dokladu(o, "cislo");
    d->format_cisla = text(o, "format_cisla");
    // The result carries the invoice number and the partner's ID as text for the caller to
    // resolve; the third field is set a few lines down.
    Tpokladni_doklad_ze_sluzby vysledek{d, text(o, "faktura"), {}};
    d->cislo_faktury = vysledek.faktura;
    d->ucel_platby = text(o, "ucel_platby");
    d->moje_firma = precist_blok(o, "moje_firma_");
    d->partnerova_firma = precist_blok(o, "partnerova_firma_");
    vysledek.partner = text(o, "partner");
    d->mena = najit_menu(kontext, text(o, "mena"));
    d->jazyk = text(o, "jazyk");
    d->datum_vystaveni = json::datum(o, "datum_vystaveni");
    d->datum = json::cas(o, "datum");
    if (const auto castka = volitelny(o, "castka")) {
        d->castka = json::castka_z_textu(*castka, "castka");
    } else {
        for (const Tjson& r : json::pole(o, "sazby"))
            d->Pridat_DPH(json::castka(r, "sazba"), json::castka(r, "zaklad"), json::castka(r, "DPH"));
    }
    return vysledek;
}

Tjson nastaveni(const Tkontext& kontext) {
    const Tzaloha_nastaveni& n = kontext.nastaveni;
    const Tfirma& f = kontext.moje_firma;
    Tjson o = Tjson::object();
    // Top-level account keys mark the default account: the chosen one, or the first account when
    // none is chosen.
    if (!n.bankovni_ucty.empty())
        zapsat_ucet(o, n.bankovni_ucet ? *n.bankovni_ucet : *n.bankovni_ucty.front());
    zapsat_identitu(o, f);
    zapsat_dan(o, f);
    o["format_cisla_bezne_faktury"] = text(n.format_cisla_bezne_faktury);
    o["format_cisla_proforma_faktury"] = text(n.format_cisla_proforma_faktury);
    o["format_cisla_zalohove_faktury"] = text(n.format_cisla_zalohove_faktury);
    o["format_cisla_opravne_faktury"] = text(n.format_cisla_opravne_faktury);
    o["format_cisla_storno_faktury"] = text(n.format_cisla_storno_faktury);
    o["format_cisla_prijmoveho_pokladniho_dokladu"] = text(n.format_cisla_prijmoveho_pokladniho_dokladu);
    o["format_cisla_vydajoveho_pokladniho_dokladu"] = text(n.format_cisla_vydajoveho_pokladniho_dokladu);
    o["doba_splatnosti"] = json::cele(n.doba_splatnosti);
    o["forma_uhrady"] = text(slovo_formy_uhrady(n.forma_uhrady));
    o["cislo_objednavky"] = json::priznak(n.cislo_objednavky);
    o["konstantni_symbol"] = json::priznak(n.konstantni_symbol);
    o["vzdy_zobrazit_mnozstvi"] = json::priznak(n.vzdy_zobrazovat_mnozstvi);
    o["poznamka_na_vyuctovaci_fakture_k_proforme"] =
        json::viceradkovy(n.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed());
    o["zobrazit_QR_kod"] = json::priznak(n.zobrazit_QR_kod);
    o["email"] = text(n.email);
    o["telefon"] = text(n.telefon);
    o["zobrazit_jmeno_vystavitele"] = json::priznak(n.zobrazit_jmeno_vystavitele);
    o["zobrazit_ceny_na_dodacim_listu"] = json::priznak(n.zobrazit_ceny_na_dodacim_listu);
    o["udaj_o_registraci"] = json::viceradkovy(n.udaj_o_registraci);
    // The company keeps the font faces only; the styles are part of the faces' names.
    o["pismo_standardni_nazev"] = text(n.pismo_standardni);
    // The style flags are always written as false.
    o["pismo_standardni_tucne"] = json::priznak(false);
    o["pismo_standardni_kurziva"] = json::priznak(false);
    o["pismo_tucne_nazev"] = text(n.pismo_tucne);
    o["pismo_tucne_tucne"] = json::priznak(false);
    o["pismo_tucne_kurziva"] = json::priznak(false);
    o["odchozi_doklad_predmet"] = text(n.odchozi_doklad.predmet);
    o["odchozi_doklad_telo"] = json::viceradkovy(n.odchozi_doklad.telo);
    if (!n.bankovni_ucty.empty()) {
        Tjson ucty = Tjson::array();
        for (const auto& u : n.bankovni_ucty) {
            Tjson r = Tjson::object();
            zapsat_ucet(r, *u);
            r["token"] = text(u->token);
            ucty.push_back(std::move(r));
        }
        o["bankovni_ucty"] = std::move(ucty);
    }
    if (!n.upominky.empty()) {
        Tjson upominky = Tjson::array();
        for (const auto& u : n.upominky)
            upominky.push_back(upominka(*u));
        o["upominky"] = std::move(upominky);
    }
    // One row per currency in the context: the company's rounding when it has one for that code,
    // else the currency's own.
    Tjson zaokrouhleni = Tjson::array();
    for (const auto& m : kontext.meny) {
        const auto it = std::find_if(n.zaokrouhleni.begin(), n.zaokrouhleni.end(),
                                     [&](const Tzaokrouhleni& z) { return z.mena == m->kod; });
        Tjson r = Tjson::object();
        r["mena"] = text(m->kod);
        r["zaokrouhleni"] = json::castka(it != n.zaokrouhleni.end() ? it->zaokrouhleni : m->zaokrouhleni);
        zaokrouhleni.push_back(std::move(r));
    }
    o["zaokrouhleni"] = std::move(zaokrouhleni);
    o["datum"] = json::cas(n.datum);
    return o;
}

Tnastaveni_ze_sluzby precist_nastaveni(const Tjson& o, const Tkontext& kontext) {
    // Starts from a copy of the current settings, so anything the record does not set keeps its
    // present value, and the context is not changed until prevzit_nastaveni.
    Tnastaveni_ze_sluzby v{kontext.moje_firma, nastaveni_firmy::kopie(kontext.nastaveni), {}, {}, {}, false};
    Tzaloha_nastaveni& n = v.nastaveni;
    if (const auto BAN = volitelny(o, "BAN")) {
        v.ma_vychozi = true;
        v.vychozi_BAN = *BAN;
        v.vychozi_BC = text(o, "BC");
        v.vychozi_zeme = text(o, "zeme_banky");
    }
    precist_identitu(o, v.identita);
    precist_dan(o, v.identita);
    n.format_cisla_bezne_faktury = text(o, "format_cisla_bezne_faktury");
    n.format_cisla_proforma_faktury = text(o, "format_cisla_proforma_faktury");
    n.format_cisla_zalohove_faktury = text(o, "format_cisla_zalohove_faktury");
    n.format_cisla_opravne_faktury = text(o, "format_cisla_opravne_faktury");
    n.format_cisla_storno_faktury = text(o, "format_cisla_storno_faktury");
    n.format_cisla_prijmoveho_pokladniho_dokladu = text(o, "format_cisla_prijmoveho_pokladniho_dokladu");
    n.format_cisla_vydajoveho_pokladniho_dokladu = text(o, "format_cisla_vydajoveho_pokladniho_dokladu");
    n.doba_splatnosti = json::cele(o, "doba_splatnosti");
    n.forma_uhrady = forma_uhrady_ze_slova(text(o, "forma_uhrady"));
    n.cislo_objednavky = json::priznak(o, "cislo_objednavky");
    n.konstantni_symbol = json::priznak(o, "konstantni_symbol");
    n.vzdy_zobrazovat_mnozstvi = json::priznak(o, "vzdy_zobrazit_mnozstvi");
    n.poznamka_na_vyuctovaci_fakture_k_proforme = text(o, "poznamka_na_vyuctovaci_fakture_k_proforme");
    n.zobrazit_QR_kod = json::priznak(o, "zobrazit_QR_kod");
    n.email = text(o, "email");
    n.telefon = text(o, "telefon");
    n.zobrazit_jmeno_vystavitele = json::priznak(o, "zobrazit_jmeno_vystavitele");
    n.zobrazit_ceny_na_dodacim_listu = json::priznak(o, "zobrazit_ceny_na_dodacim_listu");
    n.udaj_o_registraci = text(o, "udaj_o_registraci");
    n.pismo_standardni = text(o, "pismo_standardni_nazev");
    n.pismo_tucne = text(o, "pismo_tucne_nazev");
    // The four style flags are read but their values are not kept.
    for (const char* klic :
         {"pismo_standardni_tucne", "pismo_standardni_kurziva", "pismo_tucne_tucne", "pismo_tucne_kurziva"})
        text(o, klic);
    n.odchozi_doklad.predmet = text(o, "odchozi_doklad_predmet");
    n.odchozi_doklad.telo = json::s_konci_radku(text(o, "odchozi_doklad_telo"));
    // Settings from the service never mark the outgoing-document text as the general one.
    n.odchozi_doklad.pouzit_obecny = false;
    n.bankovni_ucty.clear();
    n.bankovni_ucet.reset();
    n.ucty_neznamych_bank.clear();
    if (ma(o, "bankovni_ucty")) {
        for (const Tjson& r : json::pole(o, "bankovni_ucty")) {
            auto u = std::make_shared<Tbankovni_ucet>();
            u->BAN = text(r, "BAN");
            u->token = text(r, "token");
            // Kept aside and written back, as an account read from the company's file would be.
            (precist_banku(r, *u, kontext) ? n.bankovni_ucty : n.ucty_neznamych_bank).push_back(std::move(u));
        }
    }
    n.upominky.clear();
    if (ma(o, "upominky")) {
        for (const Tjson& r : json::pole(o, "upominky")) {
            auto u = std::make_shared<Tupominka>();
            u->predmet = text(r, "predmet");
            u->telo = json::s_konci_radku(text(r, "telo"));
            u->pocet_dni = json::cele(r, "pocet_dni");
            n.upominky.push_back(std::move(u));
        }
    }
    // Only currencies already listed in the copied settings get a new rounding; a code without an
    // entry is skipped.
    for (const Tjson& r : json::pole(o, "zaokrouhleni")) {
        const QString kod = text(r, "mena");
        const Money jednotka = json::castka(r, "zaokrouhleni");
        for (auto& z : n.zaokrouhleni) {
            if (z.mena == kod)
                z.zaokrouhleni = jednotka;
        }
    }
    n.datum = json::cas(o, "datum");
    if (!n.bankovni_ucty.empty()) {
        // The first account is the default unless the top-level keys match one; with several
        // matches the last one wins because the loop does not stop.
        n.bankovni_ucet = n.bankovni_ucty.front();
        if (v.ma_vychozi) {
            for (const auto& u : n.bankovni_ucty) {
                if (u->BAN == v.vychozi_BAN && u->banka->BC == v.vychozi_BC && u->banka->zeme == v.vychozi_zeme)
                    n.bankovni_ucet = u;
            }
        }
    }
    return v;
}

void prevzit_nastaveni(Tkontext& kontext, Tnastaveni_ze_sluzby v) {
    // The settings record carries no country, IC, ID or datum for the own company, so these are
    // kept from the current one over the incoming identity.
    const QString zeme = kontext.moje_firma.zeme;
    const QString IC = kontext.moje_firma.IC;
    const QString ID = kontext.moje_firma.ID;
    const TDatum datum = kontext.moje_firma.datum;
    kontext.moje_firma = v.identita;
    kontext.moje_firma.zeme = zeme;
    kontext.moje_firma.IC = IC;
    kontext.moje_firma.ID = ID;
    kontext.moje_firma.datum = datum;
    kontext.nastaveni = std::move(v.nastaveni);
    // Each currency object takes the company's rounding for its code, so the document rounding
    // follows the new settings at once.
    for (const auto& m : kontext.meny) {
        for (const auto& z : kontext.nastaveni.zaokrouhleni) {
            if (z.mena == m->kod)
                m->zaokrouhleni = z.zaokrouhleni;
        }
    }
    // Partner reminders that follow a company reminder follow the new one of the same number of days. Where none
    // is left they keep the texts they sent as their own, as when the user removes a company reminder: a partner
    // file does not store a followed reminder's texts, so the next start would find them empty.
    for (const auto& p : kontext.partneri) {
        for (auto& u : p->upominky) {
            if (!u->pouzit_obecnou)
                continue;
            const auto it = std::find_if(kontext.nastaveni.upominky.begin(), kontext.nastaveni.upominky.end(),
                                         [&](const auto& o) { return o->pocet_dni == u->pocet_dni; });
            if (it != kontext.nastaveni.upominky.end()) {
                // Relinked to the new reminder object, since the old one was replaced together
                // with the settings.
                u->pouzit_obecnou = *it;
            } else {
                u->predmet = u->pouzit_obecnou->predmet;
                u->telo = u->pouzit_obecnou->telo;
                u->pouzit_obecnou.reset();
            }
        }
    }
}

Tjson nastaveni_uctu(bool tykani, TDatum datum) {
    Tjson o = Tjson::object();
    o["tykani"] = json::priznak(tykani);
    o["datum"] = json::cas(datum);
    return o;
}

Tnastaveni_uctu_ze_sluzby precist_nastaveni_uctu(const Tjson& o) {
    // Only the familiar-address flag and its date travel in the account settings.
    return {json::priznak(o, "tykani"), json::cas(o, "datum")};
}

} // namespace kal::zaznamy
