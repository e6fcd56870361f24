/*
 * Sends an outgoing invoice, or a reminder for it, by e-mail through the configured SMTP server.
 * Aktivovat first checks that a server is set and that a password is at hand, asking for one
 * through Tokna_odeslani when needed. It then fills a Tformular_odeslani from the templates and
 * lets the user edit it. Only when the dialog is confirmed does odeslat validate the addresses,
 * read the invoice's PDF, run Todeslani_emailu and wait for its result. A successful send marks
 * the invoice sent or reminded, writes it through Tdoklady_firmy when one was given, and emits
 * fakturaOdeslana. The two batch runs walk a copy of the invoice list and stop at the first
 * Aktivovat that returns false.
 */
#include "OdeslaniFaktur.h"

#include "EditorFaktury.h"

#include "mail/OdeslaniEmailu.h"
#include "mail/RozvrhUpominek.h"
#include "mail/ZpravaEmailu.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "output/SouboryPDF.h"
#include "storage/DokladyFirmy.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace kal {

namespace {

const QString kNazevOkna = QStringLiteral("Odeslání faktury");

// Replaces the placeholders in both the subject and the body of a template with the values of
// invoice f.
Ttext_emailu s_promennymi(const Tkontext& k, const Tfaktura& f, const Ttext_emailu& t) {
    return {Promenne(k, f, t.predmet), Promenne(k, f, t.telo)};
}

} // namespace

// A subject of only spaces counts as empty, and the whole address list in email must pass
// Adresy_v_poradku.
bool Lze_odeslat(const QString& email, const QString& predmet) {
    return !predmet.trimmed().isEmpty() && Adresy_v_poradku(email);
}

// If the send is not running there is nothing to wait for. Otherwise a local event loop runs until
// dokonceno arrives, so the caller blocks while signals are still delivered.
void Tokna_odeslani::Cekat(Todeslani_emailu& odeslani) {
    if (!odeslani.bezi())
        return;
    QEventLoop smycka;
    QObject::connect(&odeslani, &Todeslani_emailu::dokonceno, &smycka, &QEventLoop::quit);
    smycka.exec();
}

Todeslani_faktur::Todeslani_faktur(Tkontext& kontext, Uzivatel& uzivatel, Tokna_odeslani& okna, Tdoklady_firmy* doklady,
                                   QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_okna(okna), m_doklady(doklady) {}

// A password stored in the global settings takes precedence. The one typed into the prompt during
// this run is used only when the stored one is empty.
QString Todeslani_faktur::zapamatovane_heslo() const {
    return m_kontext.globalni.smtp_password.isEmpty() ? m_heslo : m_kontext.globalni.smtp_password;
}

bool Todeslani_faktur::Odeslat_fakturu(const Pfaktura& faktura) {
    return Aktivovat(faktura, Rezim::faktura);
}

bool Todeslani_faktur::Ulozit_a_odeslat(Teditor_faktury& editor) {
    // Saving is needed when the editor holds no saved invoice yet or has unsaved changes. A failed
    // save stops here with false, and an unchanged invoice is sent as it is.
    if ((!editor.upravovana() || editor.Je_zmena()) && !editor.Ulozit())
        return false;
    const Pfaktura f = editor.upravovana();
    // Incoming invoices are not sent; the result is false for them, as it is when no invoice is
    // present after saving.
    return f && f->smer == Tsmer::odchozi && Odeslat_fakturu(f);
}

bool Todeslani_faktur::Aktivovat(const Pfaktura& f, Rezim rezim, const Tupominka* upominka) {
    if (!f)
        return false;
    const TGlobalni_nastaveni& n = m_kontext.globalni;
    // Without a server address nothing can be sent, so the user is told, and the false result ends
    // a batch run.
    if (n.smtp_address.trimmed().isEmpty()) {
        m_uzivatel.zprava(
            kNazevOkna, QStringLiteral("Pro odeslání faktury musíš mít v nastavení vyplněný odchozí poštovní server."),
            Uzivatel::Typ::informace);
        return false;
    }
    // The prompt appears only when the settings require a password and neither the settings nor an
    // earlier prompt supplied one. Cancelling, or confirming an empty password, returns false and
    // so stops a batch run.
    if (n.smtp_password_is_used && zapamatovane_heslo().isEmpty()) {
        const std::optional<QString> heslo = m_okna.Zadat_heslo();
        if (!heslo || heslo->isEmpty())
            return false;
        m_heslo = *heslo;
    }

    Tformular_odeslani formular;
    if (rezim == Rezim::faktura) {
        formular.nazev_okna = kNazevOkna;
    } else {
        formular.nazev_okna = QStringLiteral("Upomenutí faktury");
        // Only an automatic reminder adds the invoice number to the title, plus its e-mail
        // description when that is not empty.
        if (upominka) {
            formular.nazev_okna += u' ' + f->cislo;
            if (const QString popis = Popis_pro_email(*f); !popis.isEmpty())
                formular.nazev_okna += QStringLiteral(" (") + popis + u')';
        }
    }
    // With no partner the recipient field starts empty, and the user must type an address.
    formular.email = f->partner ? f->partner->email : QString();
    Ttext_emailu text;
    if (rezim == Rezim::faktura) {
        text = Sablona_odeslani(f->partner.get(), m_kontext.nastaveni.odchozi_doklad);
    } else if (upominka) {
        text = Text_upominky(*upominka);
    } else {
        // Manual reminder: every offered template has its placeholders replaced up front, so
        // switching templates in the dialog shows final text. The preselected template fills the
        // subject and body.
        formular.sablony = Sablony_rucni_upominky(f->partner.get(), m_kontext.nastaveni.upominky);
        for (auto& s : formular.sablony)
            s.text = s_promennymi(m_kontext, *f, s.text);
        formular.vybrana_sablona = Predvybrana_sablona(formular.sablony);
        text = formular.sablony[static_cast<std::size_t>(formular.vybrana_sablona)].text;
    }
    // Only texts not already processed in the template branch are replaced here, so no text is
    // replaced twice.
    if (formular.sablony.empty())
        text = s_promennymi(m_kontext, *f, text);
    formular.predmet = text.predmet;
    formular.telo = text.telo;

    // Closing the dialog without sending still returns true, so a batch run moves on to the next
    // invoice.
    if (!m_okna.Upravit(formular))
        return true;
    odeslat(f, rezim, formular);
    return true;
}

bool Todeslani_faktur::odeslat(const Pfaktura& f, Rezim rezim, const Tformular_odeslani& formular) {
    const TGlobalni_nastaveni& n = m_kontext.globalni;
    const auto selhalo = [this](const QString& duvod) {
        m_uzivatel.zprava(kNazevOkna, QStringLiteral("Email se nepodařilo odeslat.\n\n") + duvod, Uzivatel::Typ::chyba);
        return false;
    };
    // The returned form is checked before anything is built. Every failure goes through selhalo,
    // which shows the reason and returns false.
    if (!Lze_odeslat(formular.email, formular.predmet))
        return selhalo(QStringLiteral("Adresa příjemce „%1“ není platná e-mailová adresa.").arg(formular.email));
    // The copy address is optional. An empty one is skipped; a non-empty one must be valid.
    if (!n.smtp_send_copy_to.trimmed().isEmpty() && !Adresy_v_poradku(n.smtp_send_copy_to))
        return selhalo(QStringLiteral("Adresa „%1“ v nastavení „Poslat kopii na:“ není platná e-mailová adresa.")
                           .arg(n.smtp_send_copy_to));

    // The PDF as the program keeps it; made when it is missing, an existing one is sent as it is.
    const QString cesta = Cesta_PDF_faktury(m_kontext, Tsmer::odchozi, f->cislo);
    if (f->smer != Tsmer::odchozi)
        return selhalo(QStringLiteral("Odeslat lze jen odchozí fakturu."));
    // Whether a usable PDF exists afterwards is judged only by whether the file at cesta can be
    // opened.
    Vytvorit_PDF(m_kontext, m_uzivatel, f->cislo, false, false, false);
    QFile pdf(cesta);
    if (!pdf.open(QIODevice::ReadOnly))
        return selhalo(QStringLiteral("PDF faktury %1 nelze přečíst.").arg(cesta));

    Tzprava_emailu zprava;
    zprava.od = n.smtp_login.trimmed();
    zprava.komu = Rozdelit_adresy(formular.email);
    zprava.predmet = formular.predmet;
    zprava.telo = formular.telo;
    zprava.nazev_prilohy = QFileInfo(cesta).fileName();
    zprava.priloha = pdf.readAll();

    Tzasilka z;
    z.adresa_serveru = n.smtp_address.trimmed();
    z.uzivatel = n.smtp_login.trimmed();
    if (n.smtp_password_is_used)
        z.heslo = zapamatovane_heslo();
    z.soubor_CA = n.smtp_CA_file;
    for (const QString& a : zprava.komu + Rozdelit_adresy(n.smtp_send_copy_to))
        if (!z.prijemci.contains(a, Qt::CaseInsensitive))
            z.prijemci.push_back(a);
    z.zprava = Sestavit_zpravu(zprava);
    z.presmerovani = presmerovani;

    // Cekat blocks until the send reports, so the result read on the next line is final.
    Todeslani_emailu odeslani;
    odeslani.spustit(std::move(z));
    m_okna.Cekat(odeslani);
    // The result is stored before it is evaluated, so posledni_vysledek reports every started
    // send, failed ones included.
    m_posledni = odeslani.vysledek();
    const Tvysledek_odeslani& v = *m_posledni;
    // An untrusted certificate gets its own message instead of the generic failure text.
    if (v.stav == Tvysledek_odeslani::Stav::neduveryhodny_certifikat) {
        m_uzivatel.zprava(kNazevOkna, QStringLiteral("Certifikát poštovního serveru není důvěryhodný.\n\n") + v.duvod,
                          Uzivatel::Typ::chyba);
        return false;
    }
    if (v.prihlaseni_odmitnuto)
        m_heslo.clear(); // a password typed wrong is asked for again next time
    if (!v.ok())
        return selhalo(v.duvod);

    // State changes only after the server accepted the message. An invoice send also clears the
    // automatic-send mark, so Rozeslani_faktur skips the invoice later.
    if (rezim == Rezim::faktura) {
        f->odeslana = true;
        f->datum_odeslani = dnes();
        f->automaticky_odeslat = false;
    } else {
        f->upomenuta = true;
        f->datum_upomenuti = dnes();
    }
    f->datum = ted();
    // Without Tdoklady_firmy the write is left to the pending-changes pass. A failed write is
    // reported, but the send still counts as done and true is returned.
    if (m_doklady) {
        if (const auto zapis = m_doklady->Ulozit_fakturu(m_kontext, *f); !zapis.ok())
            m_uzivatel.zprava(kNazevOkna,
                              QStringLiteral("Email byl odeslán, ale fakturu se nepodařilo uložit.\n\n") + zapis.chyba,
                              Uzivatel::Typ::chyba);
    }
    Q_EMIT fakturaOdeslana(f);
    m_uzivatel.zprava(kNazevOkna, QStringLiteral("Email byl odeslán."), Uzivatel::Typ::informace);
    return true;
}

bool Todeslani_faktur::Rozeslani_upominek(TDatum dnes) {
    // A copy: a send may refresh the lists.
    const Tfaktury faktury = m_kontext.faktury;
    for (const auto& f : faktury) {
        // An invoice with no reminder due on dnes is skipped. A false from Aktivovat (no server or
        // a cancelled password) ends the whole run.
        if (const Tupominka* u = Upominka_na_dnes(*f, dnes)) {
            if (!Aktivovat(f, Rezim::upominka, u))
                return false;
        }
    }
    return true;
}

bool Todeslani_faktur::Rozeslani_faktur() {
    // The loop walks a copy, as in the reminder run.
    const Tfaktury faktury = m_kontext.faktury;
    for (const auto& f : faktury) {
        if (!f->automaticky_odeslat)
            continue;
        // An invoice already sent only loses its mark, with no dialog shown.
        if (f->odeslana) {
            f->automaticky_odeslat = false;
            continue;
        }
        if (!Aktivovat(f, Rezim::faktura))
            return false;
    }
    return true;
}

} // namespace kal
