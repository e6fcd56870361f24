/*
 * Carries out the document commands (pay, cancel, receipt, settle, delete) through the same editor
 * and life-cycle objects the program's menus use. Spustit_prikaz_dokladu looks up every invoice
 * number first and stops at the first one missing, before anything is changed. Only then does it
 * build the editor and the life cycle, link them, and pass control to the branch for the command.
 * Messages collected by the console user are printed and cleared after each step, so each message
 * appears once, next to the result it belongs to.
 */
#include "PrikazyDokladu.h"

#include "KonzolovyUzivatel.h"
#include "Prikazy.h"

#include "model/CastkyDokladu.h"
#include "model/Datum.h"
#include "model/Kontext.h"
#include "model/TextCastky.h"
#include "output/SouboryPDF.h"
#include "workflow/EditorFaktury.h"
#include "workflow/SouvisejiciDoklady.h"
#include "workflow/ZadaneHodnoty.h"
#include "workflow/ZivotniCyklus.h"

#include <QDate>

namespace kal {

namespace {

// "2026-03-05" or "20260305"; nothing for anything else.
std::optional<QDate> precist_datum(const QString& text) {
    // The trimmed text is tried against each format in turn, and the first valid date wins. For
    // example, "20260305" fails the first format and is read by the second.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(text.trimmed(), format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// Information goes to out and everything else goes to err. Clearing the messages afterwards keeps
// the next call from printing them again.
void vypsat_zpravy(TKonzolovy_uzivatel& uzivatel, QTextStream& out, QTextStream& err) {
    for (const auto& z : uzivatel.zpravy())
        (z.typ == Uzivatel::Typ::informace ? out : err) << z.text << u'\n';
    uzivatel.vymazat();
}

int pay(Tzivotni_cyklus& cyklus, const Pfaktury& faktury, const Tvolby_dokladu& v, TKonzolovy_uzivatel& uzivatel,
        QTextStream& out, QTextStream& err) {
    // zaplacena has three forms: "1" means paid with no date, empty means unpaid, and an
    // eight-digit date means paid on that day.
    QString zaplacena = QStringLiteral("1");
    std::optional<Money> castka;
    if (v.nezaplaceno) {
        zaplacena.clear();
    } else if (v.datum) {
        const std::optional<QDate> d = precist_datum(*v.datum);
        if (!d) {
            err << QStringLiteral("Datum „%1“ nelze přečíst; zadej jej jako 2026-03-05.").arg(*v.datum) << u'\n';
            return kSpatnePouziti;
        }
        // A payment date later than today is refused before any invoice is touched.
        if (*d > QDate::currentDate()) {
            err << QStringLiteral("Datum zaplacení nesmí být pozdější než dnešní.") << u'\n';
            return kSpatnePouziti;
        }
        // For example, "2026-03-05" is stored as "20260305".
        zaplacena = d->toString(QStringLiteral("yyyyMMdd"));
        // An amount is only read together with a date; without --date any amount typed is ignored.
        if (v.castka) {
            castka = Precist_zadanou_castku(*v.castka);
            if (!castka) {
                err << QStringLiteral("Částku „%1“ nelze přečíst.").arg(*v.castka) << u'\n';
                return kSpatnePouziti;
            }
        }
    }
    int ulozeno = 0;
    for (const Pfaktura& f : faktury) {
        std::optional<Money> k = castka;
        // Only with a dated payment (more than one character) and no amount typed is the invoice's
        // own total used. If that total cannot be computed, a default Money is passed.
        if (!k && zaplacena.size() > 1) {
            try {
                k = Cena_dokladu(*f);
            } catch (const std::exception&) {
            }
        }
        const std::optional<Money> ulozena = cyklus.Zaplaceni_faktury(f, zaplacena, k.value_or(Money()));
        // Printed after each invoice, so the program's messages sit next to that invoice's line.
        vypsat_zpravy(uzivatel, out, err);
        if (!ulozena)
            continue;
        ++ulozeno;
        out << QStringLiteral("Faktura %1: %2, zaplaceno %3")
                   .arg(f->cislo,
                        zaplacena.isEmpty() ? QStringLiteral("nezaplacena")
                        : zaplacena == u"1" ? QStringLiteral("zaplacena")
                                            : QStringLiteral("zaplacena %1").arg(zaplacena),
                        Formatovat_castku_s_menou(*ulozena, f->mena.get()))
            << u'\n';
    }
    // One invoice not stored makes the whole command fail, even though the others stay stored.
    return ulozeno == static_cast<int>(faktury.size()) ? kHotovo : kSelhalo;
}

} // namespace

int Spustit_prikaz_dokladu(Tkontext& kontext, TKonzolovy_uzivatel& uzivatel, Tdoklady_firmy& doklady,
                           Tpartneri_firem& partneri, const Tvolby_dokladu& v, QTextStream& out, QTextStream& err) {
    Pfaktury faktury;
    for (const QString& cislo : v.faktury) {
        const Pfaktura f = kontext.faktura(v.smer, cislo);
        if (!f) {
            err << QStringLiteral("Faktura %1 (%2) ve firmě %3 není.")
                       .arg(cislo, slovo_smeru(v.smer), kontext.otevrena_firma)
                << u'\n';
            return kSelhalo;
        }
        faktury.push_back(f);
    }
    // Clears messages left from opening the company, so only this command's messages are printed.
    uzivatel.vymazat();
    Teditor_faktury editor(kontext, uzivatel, partneri, doklady);
    Tzivotni_cyklus cyklus(kontext, uzivatel, doklady);
    cyklus.nastavit_editor(&editor);
    // Every request to open a path is answered true without acting on it.
    cyklus.otevrit = [](const QString&) { return true; };

    if (v.prikaz == u"pay")
        return pay(cyklus, faktury, v, uzivatel, out, err);

    // Only settle takes several invoices; the first one given sets the partner the others must
    // share.
    if (faktury.size() != 1 && v.prikaz != u"settle") {
        err << QStringLiteral("Příkaz %1 pracuje s jednou fakturou.").arg(v.prikaz) << u'\n';
        return kSpatnePouziti;
    }
    const Pfaktura f = faktury.front();
    int kod = kSelhalo;
    if (v.prikaz == u"cancel") {
        if (const Pfaktura s = cyklus.Stornovat(f)) {
            out << QStringLiteral("Stornovací doklad %1 k faktuře %2").arg(s->cislo, f->cislo) << u'\n';
            kod = kHotovo;
        }
    } else if (v.prikaz == u"receipt") {
        if (const auto d = cyklus.Vystavit_pokladni_doklad(f)) {
            out << QStringLiteral("Pokladní doklad %1 k faktuře %2: %3")
                       .arg(d->cislo, f->cislo, Cesta_PDF_pokladniho_dokladu(kontext, *d))
                << u'\n';
            kod = kHotovo;
        }
    } else if (v.prikaz == u"delete") {
        if (cyklus.Smazat_bez_otazky(f)) {
            out << QStringLiteral("Faktura %1 je smazána.").arg(f->cislo) << u'\n';
            kod = kHotovo;
        }
    } else if (v.prikaz == u"settle") {
        // All advance invoices are checked and every reason is collected before refusing. This
        // lets one run report each problem at once.
        QStringList chyby;
        for (const Pfaktura& z : faktury) {
            if (z->typ != Ttyp_dokladu::zalohova)
                chyby << QStringLiteral("Faktura %1 není zálohová.").arg(z->cislo);
            else if (Vyuctovaci_faktura(kontext, *z) || !pole_bezna(*z)->isEmpty())
                chyby << QStringLiteral("Zálohová faktura %1 už je vyúčtována.").arg(z->cislo);
            else if (z->partner != f->partner)
                chyby << QStringLiteral("Zálohová faktura %1 patří jinému partnerovi.").arg(z->cislo);
        }
        if (!chyby.isEmpty()) {
            err << chyby.join(u'\n') << u'\n';
            return kSelhalo;
        }
        editor.Vyuctovat_zalohy(faktury);
        // Success needs both a saved invoice and an edited one to report. Otherwise the editor's
        // reason for refusing to save, if it has one, goes to err.
        if (editor.Ulozit_fakturu() && editor.upravovana()) {
            out << QStringLiteral("Vyúčtovací faktura %1 celkem %2")
                       .arg(editor.upravovana()->cislo, Formatovat_castku_s_menou(Cena_dokladu(*editor.upravovana()),
                                                                                  editor.upravovana()->mena.get()))
                << u'\n';
            kod = kHotovo;
        } else if (const QString proc = editor.Duvod_zakazu_ulozeni(); !proc.isEmpty()) {
            err << proc << u'\n';
        }
    }
    // Reached by every branch except pay and the early refusals, so messages from a failed cancel,
    // receipt or delete still reach the user.
    vypsat_zpravy(uzivatel, out, err);
    return kod;
}

} // namespace kal
