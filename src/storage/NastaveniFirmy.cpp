/*
 * Reads and writes a company's settings, which are spread over several files. The bank accounts
 * and mails are XML, the basic data is one INI section, the fonts are XML and the rounding is
 * "currency;unit" lines. The nacist_ functions fill a Tzaloha_nastaveni that vychozi has prepared,
 * and the zapsat_ functions write its fields back. nacist_ucty must run before nacist_ini, because
 * the INI only names the default account and nacist_ini looks it up among the accounts already
 * loaded. kopie gives an independent copy for editing, and stejna tells whether that copy differs.
 */
#include "NastaveniFirmy.h"

#include "Xml.h"

#include "model/Enums.h"
#include "model/IBAN.h"
#include "model/Kontext.h"
#include "platform/IniSoubor.h"

#include <QFile>

namespace kal::nastaveni_firmy {

namespace {

const QString kSekce = QStringLiteral("Basic data");

// The number formats of the document types by their keys, in the file's order.
const struct {
    // The INI key under kSekce.
    const char* klic;
    // The field the key is read into and written from. nacist_ini and zapsat_ini walk the same
    // table, so keys and order stay the same both ways.
    QString Tzaloha_nastaveni::*format;
} kFormatyCisel[] = {
    {"ID_format", &Tzaloha_nastaveni::format_cisla_bezne_faktury},
    {"proforma_ID_format", &Tzaloha_nastaveni::format_cisla_proforma_faktury},
    {"down_payment_ID_format", &Tzaloha_nastaveni::format_cisla_zalohove_faktury},
    {"correction_of_invoice_ID_format", &Tzaloha_nastaveni::format_cisla_opravne_faktury},
    {"cancellation_ID_format", &Tzaloha_nastaveni::format_cisla_storno_faktury},
    {"in_cash_receipt_ID_format", &Tzaloha_nastaveni::format_cisla_prijmoveho_pokladniho_dokladu},
    {"ex_cash_receipt_ID_format", &Tzaloha_nastaveni::format_cisla_vydajoveho_pokladniho_dokladu},
};

// Two accounts match when BAN, token, bank code and bank country match, with a missing bank
// counting as empty code and country. IBAN is not compared; nacist_ucty derives it from BAN, code
// and country.
bool stejne_ucty(const Tbankovni_ucet& a, const Tbankovni_ucet& b) {
    const QString bc_a = a.banka ? a.banka->BC : QString();
    const QString bc_b = b.banka ? b.banka->BC : QString();
    const QString z_a = a.banka ? a.banka->zeme : QString();
    const QString z_b = b.banka ? b.banka->zeme : QString();
    return a.BAN == b.BAN && bc_a == bc_b && z_a == z_b && a.token == b.token;
}

// Finds the position of the default account by pointer identity, so an equal copy elsewhere in the
// list does not count. Returns -1 when there is no default or it is not in the list.
qsizetype index_uctu(const Tzaloha_nastaveni& n) {
    for (std::size_t i = 0; i < n.bankovni_ucty.size(); ++i) {
        if (n.bankovni_ucty[i] == n.bankovni_ucet)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

// Reminders are compared in order, field by field, so the same reminders in another order count as
// different.
bool stejne_upominky(const Tupominky& a, const Tupominky& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->predmet != b[i]->predmet || a[i]->telo != b[i]->telo || a[i]->pocet_dni != b[i]->pocet_dni)
            return false;
    }
    return true;
}

// The file keeps line breaks as single LF characters.
QString s_lf(const QString& text) {
    QString t = text;
    // CRLF is replaced first, so "a\r\nb" becomes "a\nb" and not "a\n\nb". Only a lone CR is left
    // to turn into LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace

// These are the settings before any file of the company is read. nacist_ini leaves a number format
// as set here when its key is missing, and its fallback maturity period of 14 matches the one
// here.
Tzaloha_nastaveni vychozi(const Tkontext& kontext) {
    Tzaloha_nastaveni n;
    n.doba_splatnosti = 14;
    n.format_cisla_bezne_faktury = QStringLiteral("{R}{M}{D}{PPPP}");
    n.format_cisla_proforma_faktury = QStringLiteral("1{R}{M}{D}{PPP}");
    n.format_cisla_zalohove_faktury = QStringLiteral("2{R}{M}{D}{PPP}");
    n.format_cisla_opravne_faktury = QStringLiteral("3{R}{M}{D}{PPP}");
    n.format_cisla_storno_faktury = QStringLiteral("4{R}{M}{D}{PPP}");
    n.format_cisla_prijmoveho_pokladniho_dokladu = QStringLiteral("PP{R}{M}{D}{PPPP}");
    n.format_cisla_vydajoveho_pokladniho_dokladu = QStringLiteral("VP{R}{M}{D}{PPPP}");
    n.forma_uhrady = kFormaUhradyPrevod;
    n.pismo_standardni = QStringLiteral("Open Sans");
    n.pismo_tucne = QStringLiteral("Open Sans Semibold");
    n.odchozi_doklad.pouzit_obecny = false;
    // What a brand-new company sends until its mail settings are first saved.
    n.odchozi_doklad.predmet = QStringLiteral("{nazev_firmy} - {doklad} {cislo}");
    n.odchozi_doklad.telo =
        QStringLiteral("Dobrý den,\n\nposílám vám {doklad-4pad} za {popis}.\n\nS pozdravem\n{jmeno}");
    // Each currency of the context gets one rounding entry, set to a raw value of Money::Scale /
    // 100; null entries are skipped. nacist_zaokrouhleni changes only entries that exist here, so
    // a file line for a currency missing from kontext.meny is ignored.
    for (const auto& m : kontext.meny) {
        if (m)
            n.zaokrouhleni.push_back({m->kod, Money::fromRaw(Money::Scale / 100)});
    }
    return n;
}

// The copy shares no object of bankovni_ucty or upominky with z, so editing those in the copy
// leaves z unchanged. The default account is carried over by position: if it is z's second
// account, the copy's default is the copy's second. When z's default is not in its list, the copy
// has none.
Tzaloha_nastaveni kopie(const Tzaloha_nastaveni& z) {
    Tzaloha_nastaveni n = z;
    const qsizetype vychozi_index = index_uctu(z);
    n.bankovni_ucty.clear();
    n.bankovni_ucet.reset();
    for (const auto& u : z.bankovni_ucty)
        n.bankovni_ucty.push_back(std::make_shared<Tbankovni_ucet>(*u));
    if (vychozi_index >= 0)
        n.bankovni_ucet = n.bankovni_ucty[static_cast<std::size_t>(vychozi_index)];
    n.upominky.clear();
    for (const auto& u : z.upominky)
        n.upominky.push_back(std::make_shared<Tupominka>(*u));
    return n;
}

// Accounts are compared in order and must also have the default at the same position. Rounding
// entries are compared in order by currency and value. The proforma note is compared trimmed and
// the mail body with line ends made uniform by s_lf, so "Ahoj\r\n" against "Ahoj\n" counts as no
// change.
bool stejna(const Tzaloha_nastaveni& a, const Tzaloha_nastaveni& b) {
    if (a.bankovni_ucty.size() != b.bankovni_ucty.size() || index_uctu(a) != index_uctu(b))
        return false;
    for (std::size_t i = 0; i < a.bankovni_ucty.size(); ++i) {
        if (!stejne_ucty(*a.bankovni_ucty[i], *b.bankovni_ucty[i]))
            return false;
    }
    if (a.zaokrouhleni.size() != b.zaokrouhleni.size())
        return false;
    for (std::size_t i = 0; i < a.zaokrouhleni.size(); ++i) {
        if (a.zaokrouhleni[i].mena != b.zaokrouhleni[i].mena ||
            a.zaokrouhleni[i].zaokrouhleni != b.zaokrouhleni[i].zaokrouhleni)
            return false;
    }
    return a.doba_splatnosti == b.doba_splatnosti && a.format_cisla_bezne_faktury == b.format_cisla_bezne_faktury &&
           a.format_cisla_proforma_faktury == b.format_cisla_proforma_faktury &&
           a.format_cisla_zalohove_faktury == b.format_cisla_zalohove_faktury &&
           a.format_cisla_opravne_faktury == b.format_cisla_opravne_faktury &&
           a.format_cisla_storno_faktury == b.format_cisla_storno_faktury &&
           a.format_cisla_prijmoveho_pokladniho_dokladu == b.format_cisla_prijmoveho_pokladniho_dokladu &&
           a.format_cisla_vydajoveho_pokladniho_dokladu == b.format_cisla_vydajoveho_pokladniho_dokladu &&
           a.forma_uhrady == b.forma_uhrady && a.cislo_objednavky == b.cislo_objednavky &&
           a.konstantni_symbol == b.konstantni_symbol && a.vzdy_zobrazovat_mnozstvi == b.vzdy_zobrazovat_mnozstvi &&
           a.ukladat_automaticky_PDF == b.ukladat_automaticky_PDF &&
           a.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed() ==
               b.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed() &&
           a.zobrazit_QR_kod == b.zobrazit_QR_kod && a.email == b.email && a.telefon == b.telefon &&
           a.zobrazit_jmeno_vystavitele == b.zobrazit_jmeno_vystavitele &&
           a.zobrazit_ceny_na_dodacim_listu == b.zobrazit_ceny_na_dodacim_listu &&
           a.udaj_o_registraci == b.udaj_o_registraci && a.logo_cesta == b.logo_cesta &&
           a.podpis_cesta == b.podpis_cesta && a.pismo_standardni == b.pismo_standardni &&
           a.pismo_tucne == b.pismo_tucne && a.odchozi_doklad.predmet == b.odchozi_doklad.predmet &&
           s_lf(a.odchozi_doklad.telo) == s_lf(b.odchozi_doklad.telo) && stejne_upominky(a.upominky, b.upominky);
}

std::optional<Tchyba_souboru> nacist_ucty(const QString& cesta, const Tkontext& kontext, Tzaloha_nastaveni& n) {
    pugi::xml_document dokument;
    if (auto chyba = nacist_xml(cesta, dokument))
        return chyba;
    for (const pugi::xml_node u : dokument.document_element().children("bank_account")) {
        auto ucet = std::make_shared<Tbankovni_ucet>();
        ucet->BAN = text_prvku(u, "BAN");
        ucet->token = text_prvku(u, "token");
        auto banka = kontext.banka(text_prvku(u, "BC"), text_prvku(u, "country"));
        if (!banka) {
            // A bank of its own, outside the table, that only remembers the code and country for writing back.
            auto neznama = std::make_shared<Tbanka>();
            neznama->BC = text_prvku(u, "BC");
            neznama->zeme = text_prvku(u, "country");
            ucet->banka = std::move(neznama);
            n.ucty_neznamych_bank.push_back(std::move(ucet));
            continue;
        }
        ucet->IBAN = Vypocitat_IBAN(ucet->BAN, banka->BC, banka->zeme).value_or(QString());
        ucet->banka = std::move(banka);
        n.bankovni_ucty.push_back(ucet);
        if (!n.bankovni_ucet)
            n.bankovni_ucet = ucet;
    }
    return std::nullopt;
}

// Known accounts are written first and then those of unknown banks, so a save keeps the latter
// too. The token element appears only for accounts that have a token.
Vysledek_zapisu zapsat_ucty(const QString& cesta, const Tzaloha_nastaveni& n) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "bank_accounts");
    Tbankovni_ucty ucty = n.bankovni_ucty;
    ucty.insert(ucty.end(), n.ucty_neznamych_bank.begin(), n.ucty_neznamych_bank.end());
    for (const auto& u : ucty) {
        pugi::xml_node prvek = pridat_prvek(koren, "bank_account");
        pridat_prvek(prvek, "BAN", u->BAN);
        pridat_prvek(prvek, "BC", u->banka ? u->banka->BC : QString());
        pridat_prvek(prvek, "country", u->banka ? u->banka->zeme : QString());
        if (!u->token.isEmpty())
            pridat_prvek(prvek, "token", u->token);
    }
    // Tokens open the bank accounts: the file is the owner's alone.
    return zapsat_soubor(cesta, xml_na_bajty(dokument), std::nullopt, true);
}

// An unreadable file is returned as an error before n changes. The default account moves only when
// BAN, BC and country are all present and match a loaded account with a known bank; otherwise the
// default from nacist_ucty stays. A missing maturity period gives 14.
std::optional<Tchyba_souboru> nacist_ini(const QString& cesta, Tzaloha_nastaveni& n, bool s_registraci) {
    TIniSoubor ini(cesta);
    if (!ini.nacist())
        return Tchyba_souboru{cesta, QStringLiteral("Soubor nelze přečíst.")};
    const QString BAN = ini.cist(kSekce, QStringLiteral("BAN"));
    const QString BC = ini.cist(kSekce, QStringLiteral("BC"));
    const QString zeme = ini.cist(kSekce, QStringLiteral("country"));
    if (!BAN.isEmpty() && !BC.isEmpty() && !zeme.isEmpty()) {
        for (const auto& u : n.bankovni_ucty) {
            if (u->BAN == BAN && u->banka && u->banka->BC == BC && u->banka->zeme == zeme) {
                n.bankovni_ucet = u;
                break;
            }
        }
    }
    n.doba_splatnosti = ini.cist_cislo(kSekce, QStringLiteral("maturity_period"), 14);
    // A format the file lacks stays as it was.
    for (const auto& [klic, format] : kFormatyCisel)
        n.*format = ini.cist(kSekce, QString::fromLatin1(klic), n.*format);
    // The payment form is stored as a word. A file without the key gives the word of
    // kFormaUhradyPrevod, and so that form.
    n.forma_uhrady = forma_uhrady_ze_slova(
        ini.cist(kSekce, QStringLiteral("form_of_payment"), slovo_formy_uhrady(kFormaUhradyPrevod)));
    n.cislo_objednavky = ini.cist_bool(kSekce, QStringLiteral("order_number"));
    n.konstantni_symbol = ini.cist_bool(kSekce, QStringLiteral("constant_symbol"));
    n.vzdy_zobrazovat_mnozstvi = ini.cist_bool(kSekce, QStringLiteral("always_show_quantity"));
    n.poznamka_na_vyuctovaci_fakture_k_proforme =
        ini.cist(kSekce, QStringLiteral("note_on_standard_invoice_for_proforma")).trimmed();
    n.zobrazit_QR_kod = ini.cist_bool(kSekce, QStringLiteral("display_QR_code"));
    n.email = ini.cist(kSekce, QStringLiteral("email"));
    n.telefon = ini.cist(kSekce, QStringLiteral("phone"));
    n.zobrazit_jmeno_vystavitele = ini.cist_bool(kSekce, QStringLiteral("show_issuer's_name"));
    n.zobrazit_ceny_na_dodacim_listu = ini.cist_bool(kSekce, QStringLiteral("show_prices_on_delivery_note"));
    // With s_registraci false the registration text keeps whatever value n already had.
    if (s_registraci)
        n.udaj_o_registraci = ini.cist(kSekce, QStringLiteral("registration_info"));
    n.logo_cesta = ini.cist(kSekce, QStringLiteral("logo_path"));
    n.podpis_cesta = ini.cist(kSekce, QStringLiteral("signature_path"));
    return std::nullopt;
}

// The file is read first so that its other sections survive the save. When it cannot be read, the
// function returns before writing, so the file is not replaced by this section alone.
Vysledek_zapisu zapsat_ini(const QString& cesta, const Tzaloha_nastaveni& n) {
    TIniSoubor ini(cesta);
    if (!ini.nacist())
        return {QStringLiteral("Soubor %1 nelze přečíst, a proto jej nelze ani uložit.").arg(cesta)};
    // The section is cleared and written anew, so keys that are not written this time do not stay
    // behind. The account keys, for example, are dropped when there is no default.
    ini.smazat_sekci(kSekce);
    if (!n.bankovni_ucty.empty() && n.bankovni_ucet) {
        ini.zapsat(kSekce, QStringLiteral("BAN"), n.bankovni_ucet->BAN);
        ini.zapsat(kSekce, QStringLiteral("BC"), n.bankovni_ucet->banka ? n.bankovni_ucet->banka->BC : QString());
        ini.zapsat(kSekce, QStringLiteral("country"),
                   n.bankovni_ucet->banka ? n.bankovni_ucet->banka->zeme : QString());
    }
    ini.zapsat_cislo(kSekce, QStringLiteral("maturity_period"), n.doba_splatnosti);
    for (const auto& [klic, format] : kFormatyCisel)
        ini.zapsat(kSekce, QString::fromLatin1(klic), n.*format);
    ini.zapsat(kSekce, QStringLiteral("form_of_payment"), slovo_formy_uhrady(n.forma_uhrady));
    ini.zapsat_bool(kSekce, QStringLiteral("order_number"), n.cislo_objednavky);
    ini.zapsat_bool(kSekce, QStringLiteral("constant_symbol"), n.konstantni_symbol);
    ini.zapsat_bool(kSekce, QStringLiteral("always_show_quantity"), n.vzdy_zobrazovat_mnozstvi);
    ini.zapsat(kSekce, QStringLiteral("note_on_standard_invoice_for_proforma"),
               n.poznamka_na_vyuctovaci_fakture_k_proforme);
    ini.zapsat_bool(kSekce, QStringLiteral("display_QR_code"), n.zobrazit_QR_kod);
    ini.zapsat(kSekce, QStringLiteral("email"), n.email);
    ini.zapsat(kSekce, QStringLiteral("phone"), n.telefon);
    ini.zapsat_bool(kSekce, QStringLiteral("show_issuer's_name"), n.zobrazit_jmeno_vystavitele);
    ini.zapsat_bool(kSekce, QStringLiteral("show_prices_on_delivery_note"), n.zobrazit_ceny_na_dodacim_listu);
    ini.zapsat(kSekce, QStringLiteral("registration_info"), n.udaj_o_registraci);
    ini.zapsat(kSekce, QStringLiteral("logo_path"), n.logo_cesta);
    ini.zapsat(kSekce, QStringLiteral("signature_path"), n.podpis_cesta);
    return ini.ulozit();
}

// Reminders are gathered in a local list and moved into n only at the end. A number_of_days that
// is not an integer returns an error before n's subject, body or reminders change. A file without
// a reminders element leaves n with no reminders.
std::optional<Tchyba_souboru> nacist_maily(const QString& cesta, Tzaloha_nastaveni& n) {
    pugi::xml_document dokument;
    if (auto chyba = nacist_xml(cesta, dokument))
        return chyba;
    const pugi::xml_node koren = dokument.document_element();
    Tupominky upominky;
    for (const pugi::xml_node r : koren.child("reminders").children("reminder")) {
        const QString dni = text_prvku(r, "number_of_days");
        const auto pocet = precist_cele_cislo(dni);
        if (!pocet)
            return Tchyba_souboru{cesta, QStringLiteral("'%1' is not a valid integer value (number_of_days)").arg(dni)};
        auto u = std::make_shared<Tupominka>();
        u->predmet = text_prvku(r, "subject");
        u->telo = text_prvku(r, "body");
        u->pocet_dni = *pocet;
        upominky.push_back(std::move(u));
    }
    const pugi::xml_node odeslani = koren.child("sending");
    n.odchozi_doklad.predmet = text_prvku(odeslani, "subject");
    n.odchozi_doklad.telo = text_prvku(odeslani, "body");
    n.upominky = std::move(upominky);
    return std::nullopt;
}

// Bodies are written with LF line ends only. The reminders element is written only when there are
// reminders, and nacist_maily reads its absence as an empty list.
Vysledek_zapisu zapsat_maily(const QString& cesta, const Tzaloha_nastaveni& n) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "mails");
    pugi::xml_node odeslani = pridat_prvek(koren, "sending");
    pridat_prvek(odeslani, "subject", n.odchozi_doklad.predmet);
    pridat_prvek(odeslani, "body", s_lf(n.odchozi_doklad.telo));
    if (!n.upominky.empty()) {
        pugi::xml_node upominky = pridat_prvek(koren, "reminders");
        for (const auto& u : n.upominky) {
            pugi::xml_node r = pridat_prvek(upominky, "reminder");
            pridat_prvek(r, "subject", u->predmet);
            pridat_prvek(r, "body", s_lf(u->telo));
            pridat_prvek(r, "number_of_days", QString::number(u->pocet_dni));
        }
    }
    return zapsat_soubor(cesta, xml_na_bajty(dokument));
}

Vysledek_zapisu zapsat_vzhled(const QString& cesta, const Tzaloha_nastaveni& n) {
    pugi::xml_document dokument;
    pugi::xml_node koren = novy_dokument(dokument, "documents_appearance");
    // Both style flags are written as "0" for each font, so the bold face comes only from the
    // family named in pismo_tucne.
    const auto pismo = [&](const char* jmeno, const QString& rodina) {
        pugi::xml_node p = pridat_prvek(koren, jmeno);
        pridat_prvek(p, "name", rodina);
        pugi::xml_node styl = pridat_prvek(p, "style");
        pridat_prvek(styl, "bold", QStringLiteral("0"));
        pridat_prvek(styl, "italic", QStringLiteral("0"));
    };
    pismo("standard_font", n.pismo_standardni);
    pismo("bold_font", n.pismo_tucne);
    return zapsat_soubor(cesta, xml_na_bajty(dokument));
}

// Each line is read as Latin-1, trimmed (which also drops the CR of CRLF) and split at semicolons;
// a line with fewer than two fields is skipped. Spaces are removed from the unit, which uses '.'
// as its decimal mark, so "EUR; 0.05" gives "0.05". An unreadable unit sets the rounding to a
// default Money(). Only currencies already in n are set, and for a repeated currency the last line
// wins.
std::optional<Tchyba_souboru> nacist_zaokrouhleni(const QString& cesta, Tzaloha_nastaveni& n) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return Tchyba_souboru{cesta, soubor.errorString()};
    const QStringList radky = QString::fromLatin1(soubor.readAll()).split(u'\n');
    for (const QString& radek : radky) {
        const QStringList pole = radek.trimmed().split(u';');
        if (pole.size() < 2)
            continue;
        QString jednotka = pole[1];
        jednotka.remove(u' ');
        const Money hodnota = Money::zTextu(jednotka, u'.').value_or(Money());
        for (auto& z : n.zaokrouhleni) {
            if (z.mena == pole[0])
                z.zaokrouhleni = hodnota;
        }
    }
    return std::nullopt;
}

// Writes one Latin-1 line per rounding entry in n's order, each ending in CRLF, with the '.'
// decimal mark that nacist_zaokrouhleni expects.
Vysledek_zapisu zapsat_zaokrouhleni(const QString& cesta, const Tzaloha_nastaveni& n) {
    QByteArray obsah;
    for (const auto& z : n.zaokrouhleni)
        obsah += (z.mena + u';' + z.zaokrouhleni.naText(0, u'.')).toLatin1() + "\r\n";
    return zapsat_soubor(cesta, obsah);
}

} // namespace kal::nastaveni_firmy
