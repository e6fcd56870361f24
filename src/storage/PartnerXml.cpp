/*
 * Converts a partner between its XML form and the Tpartner model. Reading walks the root's child
 * elements, resolves the bank against the context's bank table and links reminders without their
 * own text to the company reminders. The file-level reader then attaches the firm named by the
 * file name and the file's modification time. Writing emits the same elements and leaves out each
 * block whose "general" flag is set. The presence or absence of an element is what carries each
 * override across a round trip: a missing "sending", "maturity_period" or "form_of_payment" means
 * the company value applies.
 */
#include "PartnerXml.h"

#include "Xml.h"

#include "model/Enums.h"
#include "model/IBAN.h"
#include "model/Kontext.h"

#include <QFileInfo>

namespace kal {

namespace {

// The error for a numeric element that precist_cele_cislo rejects; `prvek` names the element so
// the message points at it.
Tchyba_souboru spatne_cislo(const QString& soubor, const char* prvek, const QString& text) {
    return {soubor, QStringLiteral("'%1' is not a valid integer value (%2)").arg(text, QString::fromUtf8(prvek))};
}

} // namespace

Vysledek<std::shared_ptr<Tpartner>> Nacist_partnera(const pugi::xml_node& koren, const Tkontext& kontext,
                                                    const QString& soubor) {
    auto p = std::make_shared<Tpartner>();
    // The firm is left empty here because the file's contents do not name it;
    // Nacist_partnera_ze_souboru fills it from the file name.
    p->firma.reset();
    p->ID = text_prvku(koren, "ID");
    p->email = text_prvku(koren, "email");
    // The account lands in one of two slots: `bankovni_ucet` when bank code and country are found
    // in the context's bank table, `ucet_nezname_banky` otherwise, so an account of an unknown
    // bank is kept and written back too.
    if (const pugi::xml_node ucet = koren.child("bank_account")) {
        Tbankovni_ucet u;
        u.BAN = text_prvku(ucet, "BAN");
        if (auto banka = kontext.banka(text_prvku(ucet, "BC"), text_prvku(ucet, "country"))) {
            // When Vypocitat_IBAN yields nothing, the IBAN stays an empty string and the read goes
            // on.
            u.IBAN = Vypocitat_IBAN(u.BAN, banka->BC, banka->zeme).value_or(QString());
            u.banka = std::move(banka);
            p->bankovni_ucet = std::move(u);
        } else {
            // A fresh bank object holding only the code and country from the file, so that writing
            // reproduces them.
            auto neznama = std::make_shared<Tbanka>();
            neznama->BC = text_prvku(ucet, "BC");
            neznama->zeme = text_prvku(ucet, "country");
            u.banka = std::move(neznama);
            p->ucet_nezname_banky = std::move(u);
        }
    }
    // An own subject and body exist only when a "sending" element is present; without it the
    // general sending template is used.
    if (const pugi::xml_node odeslani = koren.child("sending")) {
        p->odchozi_doklad.pouzit_obecny = false;
        p->odchozi_doklad.predmet = text_prvku(odeslani, "subject");
        p->odchozi_doklad.telo = text_prvku(odeslani, "body");
    } else {
        p->odchozi_doklad.pouzit_obecny = true;
    }
    // The first reminder whose day count does not parse aborts the whole read, and no partner is
    // returned.
    for (const pugi::xml_node r : koren.child("reminders").children("reminder")) {
        const QString dni = text_prvku(r, "number_of_days");
        const auto pocet = precist_cele_cislo(dni);
        if (!pocet)
            return spatne_cislo(soubor, "number_of_days", dni);
        auto u = std::make_shared<Tupominka>();
        u->pocet_dni = *pocet;
        // A reminder with a subject keeps its own text. Without one, it is linked to the first
        // company reminder with the same day count. If none has that count, the link stays empty.
        if (ma_prvek(r, "subject")) {
            u->predmet = text_prvku(r, "subject");
            u->telo = text_prvku(r, "body");
        } else {
            for (const auto& obecna : kontext.nastaveni.upominky) {
                if (obecna && obecna->pocet_dni == *pocet) {
                    u->pouzit_obecnou = obecna;
                    break;
                }
            }
        }
        p->upominky.push_back(std::move(u));
    }
    // Without this element the maturity fields keep the values Tpartner starts with.
    if (ma_prvek(koren, "maturity_period")) {
        const QString text = text_prvku(koren, "maturity_period");
        const auto dni = precist_cele_cislo(text);
        if (!dni)
            return spatne_cislo(soubor, "maturity_period", text);
        p->doba_splatnosti = *dni;
        p->doba_splatnosti_obecna = false;
    }
    // The word is converted by forma_uhrady_ze_slova; this step has no error path.
    if (ma_prvek(koren, "form_of_payment")) {
        p->forma_uhrady = forma_uhrady_ze_slova(text_prvku(koren, "form_of_payment"));
        p->forma_uhrady_obecna = false;
    }
    return p;
}

Vysledek<std::shared_ptr<Tpartner>> Nacist_partnera_ze_souboru(const QString& cesta, const Tkontext& kontext,
                                                               const Thledani_firmy& najdi_firmu) {
    pugi::xml_document dokument;
    TDatum cas_zmeny = 0;
    // nacist_xml also yields the file's modification time, which becomes the partner's `datum`
    // below.
    if (auto chyba = nacist_xml(cesta, dokument, &cas_zmeny))
        return *chyba;
    auto p = Nacist_partnera(dokument.document_element(), kontext, cesta);
    if (!p)
        return p;
    (*p)->firma = najdi_firmu(QFileInfo(cesta).fileName().chopped(4));
    // An unknown firm is a success holding a null pointer, not an error; Nacist_partnery tells the
    // two apart.
    if (!(*p)->firma)
        return std::shared_ptr<Tpartner>();
    (*p)->datum = cas_zmeny;
    return p;
}

Vysledek_zapisu Zapsat_soubor_partnera(const QString& cesta, const Tpartner& p) {
    // The partner's `datum` becomes the file time, so reading the file back yields the same
    // `datum`.
    return zapsat_soubor(cesta, partner_na_xml(p), p.datum);
}

QByteArray partner_na_xml(const Tpartner& p) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "partner");
    pridat_prvek(koren, "ID", p.ID);
    pridat_prvek(koren, "email", p.email);
    // Whichever slot holds an account is written, the known-bank slot first. Both slots use the
    // same elements, and reading sorts the account back by the bank table.
    if (const auto& u = p.bankovni_ucet ? p.bankovni_ucet : p.ucet_nezname_banky) {
        pugi::xml_node ucet = pridat_prvek(koren, "bank_account");
        pridat_prvek(ucet, "BAN", u->BAN);
        // An account without a bank object writes an empty code and country.
        pridat_prvek(ucet, "BC", u->banka ? u->banka->BC : QString());
        pridat_prvek(ucet, "country", u->banka ? u->banka->zeme : QString());
    }
    if (!p.odchozi_doklad.pouzit_obecny) {
        pugi::xml_node odeslani = pridat_prvek(koren, "sending");
        pridat_prvek(odeslani, "subject", p.odchozi_doklad.predmet);
        pridat_prvek(odeslani, "body", p.odchozi_doklad.telo);
    }
    if (!p.upominky.empty()) {
        pugi::xml_node upominky = pridat_prvek(koren, "reminders");
        for (const auto& u : p.upominky) {
            pugi::xml_node r = pridat_prvek(upominky, "reminder");
            // A reminder linked to a company reminder writes only its day count; reading links it
            // again by that count.
            if (!u->pouzit_obecnou) {
                pridat_prvek(r, "subject", u->predmet);
                pridat_prvek(r, "body", u->telo);
            }
            pridat_prvek(r, "number_of_days", QString::number(u->pocet_dni));
        }
    }
    if (!p.doba_splatnosti_obecna)
        pridat_prvek(koren, "maturity_period", QString::number(p.doba_splatnosti));
    if (!p.forma_uhrady_obecna)
        pridat_prvek(koren, "form_of_payment", slovo_formy_uhrady(p.forma_uhrady));
    // The element is written empty every time; Nacist_partnera does not read it.
    pridat_prvek(koren, "documents_appearance");
    return xml_na_bajty(dokument);
}

} // namespace kal
