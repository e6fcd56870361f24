/*
 * Is the entry point of the command-line tool. spustit_prikaz sends ares, payer and rates straight
 * to their own parsers. Every other command goes through precist_volby, which checks each option
 * against the command's allowed list, refuses repeats, and then applies proc_nelze's cross-option
 * rules. Next comes the data folder and, for login, the account. All other commands get a
 * Prostredi and one handler, and each handler first checks the company with je_firma and opens it
 * before calling its workflow. Handlers return kHotovo, kSelhalo or kSpatnePouziti.
 */
#include "Prikazy.h"

#include "Prostredi.h"

#include "JsonDokladu.h"
#include "PrikazARES.h"
#include "PrikazOdeslani.h"
#include "PrikazPdf.h"
#include "PrikazSync.h"
#include "PrikazyDokladu.h"
#include "PrikazySluzeb.h"

#include "model/PreteceniCastky.h"
#include "output/PraceSPDF.h"
#include "storage/Cesty.h"

#include <QJsonDocument>

#include <memory>
#include <optional>

namespace kal {

namespace {

// Printed after any parse or validation error, below the specific reason.
const QString kPouziti = QStringLiteral(
    "Použití:\n"
    "  kalamarnik-cli check [--data SLOŽKA]\n"
    "  kalamarnik-cli show --company ID (--invoice ČÍSLO --direction customer|supplier |\n"
    "                      --receipt ČÍSLO --direction in|ex) [--data SLOŽKA]\n"
    "  kalamarnik-cli pdf --company ID (--invoice ČÍSLO [--delivery-note] |\n"
    "                     --receipt ČÍSLO --direction in|ex) [--out SOUBOR] [--data SLOŽKA]\n"
    "  kalamarnik-cli print --company ID --invoice ČÍSLO[,ČÍSLO...] --direction customer|supplier\n"
    "                       [--printer TISKÁRNA] [--data SLOŽKA]\n"
    "  kalamarnik-cli ares IČ|NÁZEV [--legacy] [--url ADRESA]\n"
    "  kalamarnik-cli payer DIČ [--legacy] [--url ADRESA]\n"
    "  kalamarnik-cli rates [--date RRRR-MM-DD] [--url ADRESA] [--data SLOŽKA]\n"
    "  kalamarnik-cli pay --company ID --invoice ČÍSLO[,ČÍSLO...] --direction customer|supplier\n"
    "                     [--date DATUM [--amount ČÁSTKA] | --unpaid] [--data SLOŽKA]\n"
    "  kalamarnik-cli cancel|receipt|delete --company ID --invoice ČÍSLO --direction customer|supplier\n"
    "                     [--data SLOŽKA]\n"
    "  kalamarnik-cli settle --company ID --invoice ČÍSLO[,ČÍSLO...] --direction customer|supplier\n"
    "                     [--data SLOŽKA]\n"
    "  kalamarnik-cli sync-json --company ID [--raw] [--data SLOŽKA]\n"
    "  kalamarnik-cli sync-plan --company ID --check SOUBOR [--data SLOŽKA]\n"
    "  kalamarnik-cli sync --company ID [--url ADRESA] [--data SLOŽKA]\n"
    "  kalamarnik-cli login EMAIL [--data SLOŽKA]\n"
    "  kalamarnik-cli send --company ID --invoice ČÍSLO [--to ADRESA[,ADRESA...]] [--reminder DNÍ]\n"
    "                      [--data SLOŽKA]\n"
    "\n"
    "check  otevře každou vlastní firmu a vypíše každý soubor, který nelze načíst, s důvodem.\n"
    "show   vypíše uložený doklad a jeho spočtené částky jako JSON.\n"
    "pdf    vytvoří PDF odchozí faktury, dodacího listu nebo pokladního dokladu a vypíše jeho cestu;\n"
    "       bez --out do složky firmy, kam ho ukládá Kalamářník.\n"
    "print  pošle PDF faktur na tiskárnu (CUPS), každou jako jeden úkol; bez --printer na tiskárnu\n"
    "       z nastavení programu. Chybějící PDF odchozí faktury se vytvoří.\n"
    "ares   načte firmu z ARESu podle IČ nebo názvu a vypíše ji jako JSON; --legacy použije staré XML\n"
    "       rozhraní, --url nahradí schéma, server a port služby.\n"
    "payer  zjistí v registru plátců DPH, zda je plátce nespolehlivý: vypíše ANO, NE nebo nenalezen;\n"
    "       --legacy použije starý webový formulář.\n"
    "rates  stáhne denní kurzy ČNB (s --date ty platné toho dne), uloží je jako Kalamářník a vypíše je.\n"
    "pay    označí faktury jako zaplacené: bez --date bez data, s --date v ten den (2026-03-05) a\n"
    "       částkou --amount, bez ní celou cenou; --unpaid platbu zruší. Plně zaplacená proforma\n"
    "       dostane vyúčtovací fakturu, nedoplacená o ni přijde.\n"
    "cancel vystaví stornovací doklad k běžné faktuře.\n"
    "receipt vystaví pokladní doklad k faktuře placené v hotovosti a vytvoří jeho PDF.\n"
    "settle vystaví běžnou fakturu, která vyúčtuje zadané zálohové faktury.\n"
    "delete smaže fakturu, její PDF a pokladní doklad a zruší odkazy ostatních dokladů na ni.\n"
    "sync-json  vypíše záznamy firmy, jak by je nesla synchronizace na prázdný účet; s --raw přesně\n"
    "       text, který se odesílá.\n"
    "sync-plan  vypíše, co by synchronizace rozhodla podle odpovědi kontroly ze SOUBORU: co stáhnout,\n"
    "       co odeslat a co smazat; nic nezmění.\n"
    "send   pošle odchozí fakturu (nebo upomínku na daný počet dní po splatnosti) e-mailem s PDF přes\n"
    "       poštovní server z nastavení programu a označí ji jako odeslanou (upomenutou). Bez uloženého\n"
    "       hesla se na ně zeptá.\n"
    "sync   jeden běh synchronizace firmy s uloženým účtem; zprávy jdou na standardní chybový výstup,\n"
    "       na opakování se odpovídá Ne. --url nahradí adresu služby z nastavení.\n"
    "login  uloží e-mail účtu synchronizace a otisk hesla čteného ze standardního vstupu.\n"
    "--data datová složka; bez ní ta, kterou používá Kalamářník.\n");

// These five lifecycle commands share one handler, the same allowed options and the payment option
// rules in proc_nelze.
const QStringList kPrikazyDokladu = {QStringLiteral("pay"), QStringLiteral("cancel"), QStringLiteral("receipt"),
                                     QStringLiteral("settle"), QStringLiteral("delete")};

// The optionals separate an absent option from one given as an empty string. smer holds the raw
// --direction text until a handler converts it.
struct Volby {
    QString prikaz;
    QString data;
    QString firma;
    std::optional<QString> faktura;
    std::optional<QString> doklad;
    QString smer;
    bool dodaci_list = false;
    bool surovy = false;
    QString kontrola;
    QString vystup;
    QString tiskarna;
    QString komu;
    std::optional<int> upominka;
    QString url;
    QString email;
    std::optional<QString> datum;
    std::optional<QString> castka;
    bool nezaplaceno = false;
};

// Why the options do not make a whole command; empty when they do.
QString proc_nelze(const Volby& v) {
    // Commands not listed here check --company in their own rules below.
    static const QStringList s_firmou = {QStringLiteral("pdf"), QStringLiteral("show"), QStringLiteral("sync"),
                                         QStringLiteral("sync-json")};
    if (s_firmou.contains(v.prikaz) && v.firma.isEmpty())
        return QStringLiteral("Příkaz %1 potřebuje --company.").arg(v.prikaz);
    // Giving both --invoice and --receipt fails just as giving neither does.
    if ((v.prikaz == u"pdf" || v.prikaz == u"show") && v.faktura.has_value() == v.doklad.has_value())
        return QStringLiteral("Příkaz %1 potřebuje právě jedno z --invoice a --receipt.").arg(v.prikaz);
    if (v.prikaz == u"pdf") {
        if (v.faktura && !v.smer.isEmpty())
            return QStringLiteral("PDF se tvoří jen z odchozích faktur; --direction patří k --receipt.");
        if (v.doklad && v.dodaci_list)
            return QStringLiteral("--delivery-note patří k --invoice.");
        if (v.doklad && v.smer != u"in" && v.smer != u"ex")
            return QStringLiteral("--direction musí být in nebo ex.");
    }
    if (v.prikaz == u"send" && (v.firma.isEmpty() || !v.faktura || v.faktura->isEmpty()))
        return QStringLiteral("Příkaz send potřebuje --company a --invoice.");
    if (v.prikaz == u"login" && v.email.isEmpty())
        return QStringLiteral("Příkaz login potřebuje e-mail účtu.");
    if (v.prikaz == u"sync-plan" && (v.firma.isEmpty() || v.kontrola.isEmpty()))
        return QStringLiteral("Příkaz sync-plan potřebuje --company a --check.");
    // print and the lifecycle commands take only invoices, so their direction is customer or
    // supplier.
    if ((v.prikaz == u"print" || kPrikazyDokladu.contains(v.prikaz)) &&
        (v.firma.isEmpty() || !v.faktura || v.faktura->isEmpty() || (v.smer != u"customer" && v.smer != u"supplier")))
        return QStringLiteral("Příkaz %1 potřebuje --company, --invoice a --direction customer nebo supplier.")
            .arg(v.prikaz);
    if (kPrikazyDokladu.contains(v.prikaz)) {
        // For pay, "--unpaid --date D" is rejected. "--amount 5" alone is rejected. "--invoice 1,2
        // --date D --amount 5" is rejected because an amount fits one invoice.
        if (v.nezaplaceno && (v.datum || v.castka))
            return QStringLiteral("--unpaid nejde spojit s --date ani --amount.");
        if (v.castka && !v.datum)
            return QStringLiteral("--amount patří k --date.");
        // v.faktura is set here, since the check above already refused these commands without
        // --invoice.
        if (v.castka && v.faktura->contains(u','))
            return QStringLiteral("Více faktur se platí každá svou celou cenou; --amount patří k jedné faktuře.");
    }
    // show's allowed directions depend on the document: customer or supplier for an invoice, in or
    // ex for a receipt.
    if (v.prikaz == u"show") {
        const QStringList smery = v.faktura ? QStringList{QStringLiteral("customer"), QStringLiteral("supplier")}
                                            : QStringList{QStringLiteral("in"), QStringLiteral("ex")};
        if (!smery.contains(v.smer))
            return QStringLiteral("--direction musí být %1.").arg(smery.join(QStringLiteral(" nebo ")));
    }
    return {};
}

// Options take their value from the next argument or after "=".
std::optional<Volby> precist_volby(const QStringList& argumenty, QString& chyba) {
    Volby v;
    if (argumenty.isEmpty()) {
        chyba = QStringLiteral("Chybí příkaz.");
        return std::nullopt;
    }
    v.prikaz = argumenty.front();
    // ares, payer and rates never reach this parser; spustit_prikaz handles them first.
    if (v.prikaz != u"check" && v.prikaz != u"show" && v.prikaz != u"pdf" && v.prikaz != u"print" &&
        v.prikaz != u"sync-json" && v.prikaz != u"sync-plan" && !kPrikazyDokladu.contains(v.prikaz) &&
        v.prikaz != u"send" && v.prikaz != u"sync" && v.prikaz != u"login") {
        chyba = QStringLiteral("Neznámý příkaz „%1“.").arg(v.prikaz);
        return std::nullopt;
    }
    // check accepts only --data. Most other commands start from the shared set, and sync-json,
    // sync, login, sync-plan and send replace it with their own.
    QStringList povolene = v.prikaz == u"check" ? QStringList{QStringLiteral("--data")}
                                                : QStringList{QStringLiteral("--data"), QStringLiteral("--company"),
                                                              QStringLiteral("--invoice"), QStringLiteral("--receipt"),
                                                              QStringLiteral("--direction")};
    if (v.prikaz == u"pdf")
        povolene += {QStringLiteral("--out"), QStringLiteral("--delivery-note")};
    if (v.prikaz == u"sync-json")
        povolene = {QStringLiteral("--data"), QStringLiteral("--company"), QStringLiteral("--raw")};
    if (v.prikaz == u"sync")
        povolene = {QStringLiteral("--data"), QStringLiteral("--company"), QStringLiteral("--url")};
    if (v.prikaz == u"login")
        povolene = {QStringLiteral("--data")};
    if (v.prikaz == u"sync-plan")
        povolene = {QStringLiteral("--data"), QStringLiteral("--company"), QStringLiteral("--check")};
    // print and the lifecycle commands work on invoices only, so --receipt is taken away. print
    // adds --printer.
    if (v.prikaz == u"print") {
        povolene.removeAll(QStringLiteral("--receipt"));
        povolene += QStringLiteral("--printer");
    }
    if (kPrikazyDokladu.contains(v.prikaz))
        povolene.removeAll(QStringLiteral("--receipt"));
    if (v.prikaz == u"pay")
        povolene += {QStringLiteral("--date"), QStringLiteral("--amount"), QStringLiteral("--unpaid")};
    if (v.prikaz == u"send")
        povolene = {QStringLiteral("--data"), QStringLiteral("--company"), QStringLiteral("--invoice"),
                    QStringLiteral("--to"), QStringLiteral("--reminder")};
    QStringList videne;
    for (qsizetype i = 1; i < argumenty.size(); ++i) {
        QString jmeno = argumenty[i];
        QString hodnota;
        bool ma_hodnotu = false;
        // Splits at the first '=' only, and only for arguments starting with "--": "--out=a=b.pdf"
        // gives name "--out" and value "a=b.pdf".
        if (const auto rovna = jmeno.indexOf(u'='); jmeno.startsWith(u"--") && rovna > 0) {
            hodnota = jmeno.mid(rovna + 1);
            jmeno.truncate(rovna);
            ma_hodnotu = true;
        }
        // login's first argument that is not an option is the e-mail. A second such argument falls
        // through and is refused as an unknown option.
        if (v.prikaz == u"login" && !jmeno.startsWith(u"--") && v.email.isEmpty()) {
            v.email = jmeno;
            continue;
        }
        if (!povolene.contains(jmeno)) {
            chyba = QStringLiteral("Neznámá volba „%1“ příkazu %2.").arg(jmeno, v.prikaz);
            return std::nullopt;
        }
        // The check is on the name, so "--data=x" followed by "--data y" counts as a repeat.
        if (videne.contains(jmeno)) {
            chyba = QStringLiteral("Volba %1 je zadána vícekrát.").arg(jmeno);
            return std::nullopt;
        }
        videne.push_back(jmeno);
        if (jmeno == u"--delivery-note" || jmeno == u"--unpaid") { // switches without a value
            (jmeno == u"--unpaid" ? v.nezaplaceno : v.dodaci_list) = true;
            continue;
        }
        if (jmeno == u"--raw") {
            v.surovy = true;
            continue;
        }
        // A value-taking option with no "=" takes the next argument whatever it looks like. "--out
        // --data" uses "--data" as the file name.
        if (!ma_hodnotu) {
            if (i + 1 >= argumenty.size()) {
                chyba = QStringLiteral("Volbě %1 chybí hodnota.").arg(jmeno);
                return std::nullopt;
            }
            hodnota = argumenty[++i];
        }
        // Every name here passed the allowed list. The final branch is --direction, the only
        // value-taking name not tested before it.
        if (jmeno == u"--data")
            v.data = hodnota;
        else if (jmeno == u"--company")
            v.firma = hodnota;
        else if (jmeno == u"--invoice")
            v.faktura = hodnota;
        else if (jmeno == u"--receipt")
            v.doklad = hodnota;
        else if (jmeno == u"--out")
            v.vystup = hodnota;
        else if (jmeno == u"--printer")
            v.tiskarna = hodnota;
        else if (jmeno == u"--to")
            v.komu = hodnota;
        else if (jmeno == u"--reminder") {
            bool ok = false;
            // The value must be a whole number as QString::toInt reads it. "7" passes and "7d" is
            // refused.
            const int dni = hodnota.toInt(&ok);
            if (!ok) {
                chyba = QStringLiteral("--reminder potřebuje počet dní po splatnosti (celé číslo).");
                return std::nullopt;
            }
            v.upominka = dni;
        } else if (jmeno == u"--url")
            v.url = hodnota;
        else if (jmeno == u"--check")
            v.kontrola = hodnota;
        else if (jmeno == u"--date")
            v.datum = hodnota;
        else if (jmeno == u"--amount")
            v.castka = hodnota;
        else
            v.smer = hodnota;
    }
    // Cross-option rules run only after all arguments are read, so the order of options never
    // matters to them.
    if (const QString proc = proc_nelze(v); !proc.isEmpty()) {
        chyba = proc;
        return std::nullopt;
    }
    return v;
}

// Whether the company the command names is an own company of the data folder; says so when it is not.
bool je_firma(const Prostredi& p, const Volby& v, QTextStream& err) {
    // Only a folder listed among the data folder's own companies counts; --company is matched
    // against that list as given.
    if (p.seznam.slozky.contains(v.firma))
        return true;
    err << QStringLiteral("Vlastní firma %1 v datové složce %2 není.").arg(v.firma, p.kontext.slozka_dat) << u'\n';
    return false;
}

// Opens the command's company and says on err what did not load; whether all of it did.
bool otevrit_celou(Prostredi& p, const Volby& v, QTextStream& err) {
    // Each failed file comes back as one text line. The company stays open with whatever did load.
    const QStringList chyby = p.otevrit(v.firma);
    for (const QString& chyba : chyby)
        err << QStringLiteral("CHYBA ") << chyba << u'\n';
    return chyby.isEmpty();
}

// The messages the program would have shown: information to out, the rest to err.
void vypsat_zpravy(const Prostredi& p, QTextStream& out, QTextStream& err) {
    for (const auto& z : p.uzivatel.zpravy())
        (z.typ == Uzivatel::Typ::informace ? out : err) << z.text << u'\n';
}

// Load errors do not stop show at once. They are kept to explain a document that turns out to be
// missing.
int show(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    const QStringList chyby = p.otevrit(v.firma);
    QJsonObject json;
    QString soubor;
    try {
        if (v.faktura) {
            // proc_nelze limited the direction to customer or supplier, so smer_ze_slova has a
            // value here.
            const Tsmer smer = *smer_ze_slova(v.smer);
            soubor = cesty::jmeno_faktury(*v.faktura);
            if (const auto f = p.kontext.faktura(smer, *v.faktura))
                json = faktura_json(*f);
        } else {
            const auto smer = v.smer == u"in" ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
            soubor = cesty::jmeno_pokladniho_dokladu(smer, *v.doklad);
            if (const auto d = p.kontext.pokladni_doklad(smer, *v.doklad))
                json = pokladni_doklad_json(*d);
        }
    } catch (const PreteceniCastky& e) {
        err << QStringLiteral("Částky dokladu nelze spočítat: ") << QString::fromUtf8(e.what()) << u'\n';
        return kSelhalo;
    }
    // An empty object means the document was not found in the opened company.
    if (json.isEmpty()) {
        err << QStringLiteral("Doklad %1 (%2) ve firmě %3 není.")
                   .arg(v.faktura ? *v.faktura : *v.doklad, v.smer, v.firma)
            << u'\n';
        // When its file is there but could not be read, say why.
        for (const QString& chyba : chyby) {
            if (chyba.contains(QLatin1Char('/') + soubor + QLatin1Char(':')))
                err << chyba << u'\n';
        }
        return kSelhalo;
    }
    // The company ID is added last, so it appears in the output but not inside faktura_json's
    // shape.
    json.insert(QStringLiteral("company"), v.firma);
    out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    return kHotovo;
}

int pdf(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    // Load errors of other files are not reported and do not stop the rendering.
    p.otevrit(v.firma);
    Tvolby_pdf volby;
    volby.faktura = v.faktura;
    volby.doklad = v.doklad;
    // Anything but "ex" means incoming. For invoices the direction is empty and this value is
    // unused.
    volby.smer = v.smer == u"ex" ? Tpokladni_doklad_smer::vydajovy : Tpokladni_doklad_smer::prijmovy;
    volby.dodaci_list = v.dodaci_list;
    volby.vystup = v.vystup;
    return Vytvorit_PDF_z_prikazu(p.kontext, p.uzivatel, volby, out, err);
}

// The invoices in the order given, each as one job; the messages the program would show go to out (information)
// or err. Succeeds only when every invoice was sent.
int print(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    p.otevrit(v.firma);
    // Clearing first means vypsat_zpravy reports only what this print raised.
    p.uzivatel.vymazat();
    const Tsmer smer = *smer_ze_slova(v.smer);
    Pfaktury faktury;
    // Empty pieces are skipped and each number is trimmed: "12, 13,," asks for 12 and 13. The
    // first missing number fails before anything is printed.
    for (const QString& cislo : v.faktura->split(u',', Qt::SkipEmptyParts)) {
        const Pfaktura f = p.kontext.faktura(smer, cislo.trimmed());
        if (!f) {
            err << QStringLiteral("Faktura %1 (%2) ve firmě %3 není.").arg(cislo.trimmed(), v.smer, v.firma) << u'\n';
            return kSelhalo;
        }
        faktury.push_back(f);
    }
    // --printer replaces the setting in the loaded global settings that Vytisknout_fakturu reads.
    if (!v.tiskarna.isEmpty())
        p.kontext.globalni.printer = v.tiskarna;
    const int uloh = Vytisknout_fakturu(p.kontext, p.uzivatel, faktury);
    vypsat_zpravy(p, out, err);
    // Success needs one job per invoice; any shortfall fails the command after its messages are
    // shown.
    return uloh == static_cast<int>(faktury.size()) ? kHotovo : kSelhalo;
}

// The lifecycle commands open the company as the program does, for writing.
int doklady(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    // Write access is turned on before opening, because opening read-only would keep the command
    // from saving its changes.
    p.slozka.nastavit_jen_cteni(false);
    // Load errors are reported but do not stop the lifecycle command.
    const QStringList chyby = p.otevrit(v.firma);
    for (const QString& chyba : chyby)
        err << chyba << u'\n';
    Tvolby_dokladu d;
    d.prikaz = v.prikaz;
    for (const QString& cislo : v.faktura->split(u',', Qt::SkipEmptyParts))
        d.faktury << cislo.trimmed();
    d.smer = *smer_ze_slova(v.smer);
    d.datum = v.datum;
    d.castka = v.castka;
    d.nezaplaceno = v.nezaplaceno;
    return Spustit_prikaz_dokladu(p.kontext, p.uzivatel, p.doklady, p.partneri, d, out, err);
}

// The JSON is still printed when part of the company failed to load, but the exit code then says
// failure.
int sync_json(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    // A company that did not load whole would be shown without what failed: say so and fail.
    const bool cela = otevrit_celou(p, v, err);
    const int kod = Vypsat_json_synchronizace(p.kontext, v.surovy, out);
    return cela ? kod : kSelhalo;
}

int sync_plan(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    // As with sync-json, the plan is printed even after load errors, and the exit code reports
    // them.
    const bool cela = otevrit_celou(p, v, err);
    const int kod = Vypsat_plan_synchronizace(p.kontext, p.uzivatel, p.slozka, v.kontrola, out, err);
    return cela ? kod : kSelhalo;
}

// The messages the program would show go to out (information) or err.
int send(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    p.otevrit(v.firma);
    // Clearing first keeps only this send's messages for vypsat_zpravy.
    p.uzivatel.vymazat();
    Tvolby_odeslani volby;
    volby.faktura = *v.faktura;
    volby.komu = v.komu;
    volby.upominka = v.upominka;
    const int kod = Odeslat_z_prikazu(p.kontext, p.uzivatel, p.doklady, volby, err);
    vypsat_zpravy(p, out, err);
    return kod;
}

// Unlike the read-only commands, a partly loaded company stops sync before any contact with the
// service.
int sync(Prostredi& p, const Volby& v, QTextStream& out, QTextStream& err) {
    if (!je_firma(p, v, err))
        return kSelhalo;
    // A run writes what the service sent, as the program does.
    p.slozka.nastavit_jen_cteni(false);
    if (!otevrit_celou(p, v, err))
        return kSelhalo; // a company that did not load whole is not synchronised
    return Synchronizovat_z_prikazu(p.kontext, p.uzivatel, p.partneri, p.slozka, v.url, out, err);
}

} // namespace

// With uvolnit false, the Prostredi is released from its unique_ptr and never destroyed, so its
// teardown is left to process exit.
int spustit_prikaz(const QStringList& argumenty, QTextStream& out, QTextStream& err, bool uvolnit) {
    // The online commands read no company.
    if (!argumenty.isEmpty() && argumenty.front() == u"ares")
        return Nacist_z_ARESu_z_prikazu(argumenty.mid(1), out, err);
    if (!argumenty.isEmpty() && argumenty.front() == u"payer")
        return Zjistit_platce_z_prikazu(argumenty.mid(1), out, err);
    if (!argumenty.isEmpty() && argumenty.front() == u"rates")
        return Stahnout_kurzy_z_prikazu(argumenty.mid(1), out, err);
    QString chyba;
    const auto v = precist_volby(argumenty, chyba);
    if (!v) {
        err << chyba << u'\n' << u'\n' << kPouziti;
        return kSpatnePouziti;
    }
    // No folder means a usage error, with the reason left to slozka_dat_prikazu's output on err.
    const std::optional<QString> nalezena = slozka_dat_prikazu(v->data, err);
    if (!nalezena)
        return kSpatnePouziti;
    const QString& slozka = *nalezena;
    // login needs only the data folder, so it runs before any Prostredi or company is made.
    if (v->prikaz == u"login")
        return Prihlasit_z_prikazu(slozka, v->email, out, err);
    auto p = std::make_unique<Prostredi>(slozka, v->firma);
    // Any command not matched here reaches show. The parser admits only known commands, so that
    // remaining case is show.
    const int kod = kPrikazyDokladu.contains(v->prikaz) ? doklady(*p, *v, out, err)
                    : v->prikaz == u"pdf"               ? pdf(*p, *v, out, err)
                    : v->prikaz == u"print"             ? print(*p, *v, out, err)
                    : v->prikaz == u"check"             ? zkontrolovat(*p, out)
                    : v->prikaz == u"sync-json"         ? sync_json(*p, *v, out, err)
                    : v->prikaz == u"sync-plan"         ? sync_plan(*p, *v, out, err)
                    : v->prikaz == u"sync"              ? sync(*p, *v, out, err)
                    : v->prikaz == u"send"              ? send(*p, *v, out, err)
                                                        : show(*p, *v, out, err);
    if (!uvolnit)
        static_cast<void>(p.release()); // left for the end of the process
    return kod;
}

} // namespace kal
