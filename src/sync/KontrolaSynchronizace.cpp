/*
 * Compares the service's check document with the open company and fills a Tstav_synchronizace with
 * what a run should fetch, send or delete. Zpracovat walks four record families in a fixed order.
 * It builds a Trodina of callbacks for each family and passes it to zpracovat_rodinu, which runs
 * the shared per-entry rule Rozhodnout_zaznam and then sends local records the server did not
 * list. Company and account settings and the logo and signature pictures are decided separately.
 * Invoices and cash receipts are deleted during the check unless plan mode is set; companies and
 * partners are only queued in the state.
 */
#include "KontrolaSynchronizace.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/VypisSouboru.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/MazaniDokladu.h"
#include "storage/SlozkaFirmy.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace kal {

namespace {

// What the rule needs of one entry, read from the check document.
struct Tpolozka_kontroly {
    QString klic;
    // S is the entry's "datum", D its family-specific deletion time, Y its sync time; Lt and Gt
    // are filled later from the local record and the deletion log.
    Tcasy_zaznamu casy;
};

// The latest time of the deletion-log entries that match.
template <typename L, typename P> std::optional<TDatum> cas_smazani(const L& log, P shoda) {
    // Empty when no log entry matches; otherwise the greatest matching datum_smazani whatever the
    // log order, e.g. matching entries at 9 and 5 give 9.
    std::optional<TDatum> cas;
    for (const auto& z : log) {
        if (shoda(z) && (!cas || z.datum_smazani > *cas))
            cas = z.datum_smazani;
    }
    return cas;
}

template <typename L, typename P> void zahodit(L& log, P shoda) {
    // Erase-remove drops every matching entry, so a key logged twice leaves no trace.
    log.erase(std::remove_if(log.begin(), log.end(), shoda), log.end());
}

template <typename C, typename T> void pridat_jednou(C& seznam, const T& prvek) {
    // A key can reach nahrat more than once, through a repeated document entry or through both its
    // entry and the unknown-local pass, so upload lists are kept free of repeats.
    if (std::find(seznam.begin(), seznam.end(), prvek) == seznam.end())
        seznam.push_back(prvek);
}

// The operations one family needs for the rule: the entry's key, the local record's time, the deletion log,
// and what fetching, sending and deleting mean for it.
struct Trodina {
    const char* nazev;
    const char* slovo_smazani;
    std::function<QString(const Tjson&)> klic;
    std::function<std::optional<TDatum>(const QString&)> cas_zaznamu;
    std::function<std::optional<TDatum>(const QString&)> cas_logu;
    std::function<void(const QString&)> zahodit_log;
    std::function<void(const QString&)> stahnout;
    std::function<void(const QString&)> nahrat;
    std::function<void(const QString&)> smazat;
    // When true, a fetch keeps the deletion log entry; only the company family sets it.
    bool log_zustava_pri_stazeni = false;
    // The keys of the local records, and whether one of them may be sent when the server does not know it.
    std::function<QStringList()> mistni;
};

// Decides each document entry with Rozhodnout_zaznam and applies the outcome through the family's
// callbacks. Then every local key that was neither marked known nor deleted here is sent. An empty
// array therefore means that every local record is a candidate for upload.
void zpracovat_rodinu(const Tjson& pole, const Trodina& r, Tstav_synchronizace& stav) {
    QSet<QString> zname;
    // Deleted here in this check (or, in a plan, to be deleted): not sent as unknown to the server.
    QSet<QString> smazane;
    for (const Tjson& e : pole) {
        Tpolozka_kontroly p;
        // A Chyba_zaznamu from the key or any of the times skips only this entry and logs its
        // JSON; the rest of the family is still processed.
        try {
            p.klic = r.klic(e);
            p.casy.S = json::cas(e, "datum");
            p.casy.D = json::cas_nebo_null(e, r.slovo_smazani);
            p.casy.Y = json::cas_nebo_null(e, "datum_synchronizace");
        } catch (const Chyba_zaznamu& c) {
            stav.protokol.push_back(QStringLiteral("Kontrola (%1): záznam %2 byl vynechán: %3")
                                        .arg(QString::fromUtf8(r.nazev), QString::fromStdString(e.dump()), c.text()));
            continue;
        }
        // Lt and Gt come from local state, not the document; either is empty when there is no
        // local record or no matching log entry.
        p.casy.Lt = r.cas_zaznamu(p.klic);
        p.casy.Gt = r.cas_logu(p.klic);
        const Trozhodnuti_zaznamu d = Rozhodnout_zaznam(p.casy);
        switch (d.akce) {
        case Takce_zaznamu::stahnout:
            r.stahnout(p.klic);
            // By default a fetched record's deletion log entry is dropped here, so it does not
            // count against the record on a later check.
            if (!r.log_zustava_pri_stazeni)
                r.zahodit_log(p.klic);
            break;
        case Takce_zaznamu::nahrat:
            r.nahrat(p.klic);
            break;
        case Takce_zaznamu::smazat_mistni:
            r.smazat(p.klic);
            smazane.insert(p.klic);
            break;
        case Takce_zaznamu::zahodit_log:
            r.zahodit_log(p.klic);
            break;
        case Takce_zaznamu::nic:
            break;
        }
        // Known keys are excluded from the final unknown-local upload pass.
        if (d.znamy)
            zname.insert(p.klic);
    }
    // Read after the loop, so records whose deletion took effect above are no longer listed.
    const QStringList mistni = r.mistni();
    // Shortcut on counts alone: when at least as many keys were marked known as there are local
    // records, the per-key pass is skipped.
    if (zname.size() >= mistni.size())
        return;
    for (const QString& klic : mistni) {
        if (!zname.contains(klic) && !smazane.contains(klic))
            r.nahrat(klic);
    }
}

// Invoices and receipts are keyed by direction and number.
QString klic_dokladu(int smer, const QString& cislo) {
    // Direction and number joined by a newline, e.g. direction 1 and number "FV-17" give
    // "1\nFV-17".
    return QString::number(smer) + u'\n' + cislo;
}
std::pair<int, QString> z_klice(const QString& klic) {
    // Inverse of klic_dokladu for one-digit directions: "1\nFV-17" gives 1 from the first
    // character and "FV-17" from position 2 onward.
    return {klic.left(1).toInt(), klic.mid(2)};
}

std::optional<TDatum> cas_souboru(const QString& cesta) {
    // An empty path gives no time without asking the file system.
    return cesta.isEmpty() ? std::nullopt : cas_zmeny_souboru(cesta);
}

} // namespace

QString najit_obrazek(const QString& slozka_firmy, const QString& zaklad) {
    for (const QString& jmeno : vypsat_soubory(slozka_firmy, zaklad + QStringLiteral(".*"))) {
        // The first listed match that is not the removal marker wins; the name is appended
        // directly to the folder text.
        if (jmeno.compare(zaklad + QStringLiteral(".del"), Qt::CaseInsensitive) != 0)
            return slozka_firmy + jmeno;
    }
    return {};
}

QString najit_znacku(const QString& slozka_firmy, const QString& zaklad) {
    const QStringList znacky = vypsat_soubory(slozka_firmy, zaklad + QStringLiteral(".del"));
    return znacky.isEmpty() ? QString() : slozka_firmy + znacky.front();
}

Tkontrola_synchronizace::Tkontrola_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tslozka_firmy& slozka)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_slozka(slozka) {}

void Tkontrola_synchronizace::Kontrola() {
    // Pending company changes are saved before the account setting is compared.
    m_slozka.Ulozit_zmeny();
    // The account settings are written when they change; this catches a value that could not be written then.
    const auto ulozene = nacist_nastaveni_uctu(m_kontext.slozka_dat);
    // A missing settings file counts as tykani false, so with no file and tykani false nothing is
    // written.
    if ((ulozene ? ulozene->tykani : false) == m_kontext.globalni.tykani)
        return;
    const TDatum cas = ted();
    if (const auto v = ulozit_nastaveni_uctu(m_kontext.slozka_dat, m_kontext.globalni.tykani, cas); !v.ok()) {
        m_uzivatel.zprava(QStringLiteral("Uložení nastavení"), v.chyba, Uzivatel::Typ::chyba);
        return;
    }
    // The change time is moved only after the write succeeded; on failure the user sees the error
    // and the old time stays.
    m_kontext.globalni.tykani_zmeneno = cas;
}

bool Tkontrola_synchronizace::Zpracovat(const Tjson& dokument, Tstav_synchronizace& stav) {
    // The state is cleared first, so even a rejected document leaves no results from an earlier
    // check.
    stav.vymazat();
    if (!dokument.is_object()) {
        stav.protokol.push_back(QStringLiteral("Odpověď kontroly není objekt JSON."));
        return false;
    }
    // A family the document leaves out is one the server holds nothing of.
    const auto pole = [&](const char* klic) -> const Tjson& {
        // A static empty array lets the lambda return a reference that stays valid after it
        // returns.
        static const Tjson prazdne = Tjson::array();
        const auto it = dokument.find(klic);
        return it != dokument.end() && it->is_array() ? *it : prazdne;
    };
    // The order matters: the partner family checks stav.smazat_partnery, which is filled only by
    // that family's own smazat; the company family runs before it.
    faktury(pole("faktury"), stav);
    pokladni_doklady(pole("pokladni_doklady"), stav);
    firmy(pole("firmy"), stav);
    partneri(pole("partneri"), stav);
    if (const auto it = dokument.find("nastaveni"); it != dokument.end() && it->is_object())
        nastaveni(*it, stav);
    if (const auto it = dokument.find("nastaveni_uctu"); it != dokument.end() && it->is_object()) {
        // Here "datum" is required and a missing one is logged; the company settings below accept
        // a null "datum".
        try {
            stav.nastaveni_uctu =
                Rozhodnout_nastaveni(json::cas(*it, "datum"), json::cas_nebo_null(*it, "datum_synchronizace"),
                                     m_kontext.globalni.tykani_zmeneno);
        } catch (const Chyba_zaznamu& c) {
            stav.protokol.push_back(QStringLiteral("Kontrola (nastaveni_uctu): ") + c.text());
        }
    }
    return true;
}

void Tkontrola_synchronizace::faktury(const Tjson& pole, Tstav_synchronizace& stav) {
    Tkontext& k = m_kontext;
    // Keyed once: a company holds tens of thousands of invoices, and the server lists them all.
    QHash<QString, Pfaktura> podle_klice;
    for (const auto& f : k.faktury)
        podle_klice.insert(klic_dokladu(static_cast<int>(f->smer), f->cislo), f);
    // QHash::value returns a null pointer for a key that is not present, so every callback treats
    // "no such local invoice" uniformly.
    const auto faktura = [&](const QString& klic) { return podle_klice.value(klic); };
    const auto shoda = [](const QString& klic) {
        // Builds a predicate per key; a log entry matches by comparing its rebuilt key, so
        // direction and number must both agree.
        return [klic](const Tsmazana_faktura& z) { return klic_dokladu(static_cast<int>(z.smer), z.cislo) == klic; };
    };
    Trodina r;
    r.nazev = "faktury";
    r.slovo_smazani = "smazana";
    r.klic = [](const Tjson& e) {
        // An unknown direction word throws, which skips only this entry in zpracovat_rodinu.
        const QString slovo = json::text(e, "smer");
        const auto smer = smer_ze_slova(slovo);
        if (!smer)
            throw Chyba_zaznamu(QStringLiteral("neznámý směr „%1“").arg(slovo));
        return klic_dokladu(static_cast<int>(*smer), json::cislo_dokladu(e, "cislo"));
    };
    r.cas_zaznamu = [&](const QString& klic) -> std::optional<TDatum> {
        const auto f = faktura(klic);
        return f ? std::optional(f->datum) : std::nullopt;
    };
    r.cas_logu = [&](const QString& klic) { return cas_smazani(k.smazane_faktury, shoda(klic)); };
    r.zahodit_log = [&](const QString& klic) { zahodit(k.smazane_faktury, shoda(klic)); };
    r.stahnout = [&](const QString& klic) {
        const auto [smer, cislo] = z_klice(klic);
        // Fetching only queues direction and number in the state; the download happens later.
        stav.stahnout_faktury.push_back({static_cast<Tsmer>(smer), cislo});
    };
    r.nahrat = [&](const QString& klic) {
        if (const auto f = faktura(klic))
            pridat_jednou(stav.nahrat_faktury, f);
    };
    r.smazat = [&](const QString& klic) {
        const auto f = faktura(klic);
        if (!f)
            return;
        const QString nazev = QStringLiteral("faktura %1 %2").arg(slovo_smeru(f->smer), f->cislo);
        // In plan mode the name is listed as deleted without calling Smazat_fakturu; otherwise it
        // is listed only when the deletion reports success.
        if (m_jen_plan || Smazat_fakturu(k, m_uzivatel, f))
            stav.smazano_mistne.push_back(nazev);
        // The map entry is removed only if the invoice is really gone from the context, so a
        // declined deletion still resolves for later lookups.
        if (!m_jen_plan && !k.faktura(f->smer, f->cislo))
            podle_klice.remove(klic);
    };
    // Rebuilt from the context, not from podle_klice, so it reflects the invoices that remain
    // after deletions.
    r.mistni = [&] {
        QStringList v;
        for (const auto& f : k.faktury)
            v.push_back(klic_dokladu(static_cast<int>(f->smer), f->cislo));
        return v;
    };
    zpracovat_rodinu(pole, r, stav);
}

void Tkontrola_synchronizace::pokladni_doklady(const Tjson& pole, Tstav_synchronizace& stav) {
    Tkontext& k = m_kontext;
    QHash<QString, std::shared_ptr<Tpokladni_doklad>> podle_klice;
    for (const auto& d : k.pokladni_doklady)
        podle_klice.insert(klic_dokladu(static_cast<int>(d->smer), d->cislo), d);
    const auto doklad = [&](const QString& klic) { return podle_klice.value(klic); };
    const auto shoda = [](const QString& klic) {
        return [klic](const Tsmazany_pokladni_doklad& z) {
            return klic_dokladu(static_cast<int>(z.smer), z.cislo) == klic;
        };
    };
    Trodina r;
    r.nazev = "pokladni_doklady";
    r.slovo_smazani = "smazan";
    r.klic = [](const Tjson& e) {
        const QString slovo = json::text(e, "smer");
        // Only "in" and "ex" are accepted; "in" maps to prijmovy and "ex" to vydajovy.
        if (slovo != u"in" && slovo != u"ex")
            throw Chyba_zaznamu(QStringLiteral("neznámý směr „%1“").arg(slovo));
        const auto smer = slovo == u"in" ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
        return klic_dokladu(static_cast<int>(smer), json::cislo_dokladu(e, "cislo"));
    };
    r.cas_zaznamu = [&](const QString& klic) -> std::optional<TDatum> {
        const auto d = doklad(klic);
        return d ? std::optional(d->datum) : std::nullopt;
    };
    r.cas_logu = [&](const QString& klic) { return cas_smazani(k.smazane_pokladni_doklady, shoda(klic)); };
    r.zahodit_log = [&](const QString& klic) { zahodit(k.smazane_pokladni_doklady, shoda(klic)); };
    r.stahnout = [&](const QString& klic) {
        const auto [smer, cislo] = z_klice(klic);
        stav.stahnout_pokladni_doklady.push_back({static_cast<Tpokladni_doklad_smer>(smer), cislo});
    };
    r.nahrat = [&](const QString& klic) {
        if (const auto d = doklad(klic))
            pridat_jednou(stav.nahrat_pokladni_doklady, d);
    };
    r.smazat = [&](const QString& klic) {
        const auto d = doklad(klic);
        if (!d)
            return;
        const QString nazev = QStringLiteral("pokladni_doklad %1 %2").arg(slovo_slozky_pokladniho(d->smer), d->cislo);
        if (m_jen_plan || Smazat_pokladni_doklad(k, m_uzivatel, d))
            stav.smazano_mistne.push_back(nazev);
        // As for invoices, the key leaves the map only when the receipt has left the context.
        if (!m_jen_plan && !k.pokladni_doklad(d->smer, d->cislo))
            podle_klice.remove(klic);
    };
    r.mistni = [&] {
        QStringList v;
        for (const auto& d : k.pokladni_doklady)
            v.push_back(klic_dokladu(static_cast<int>(d->smer), d->cislo));
        return v;
    };
    zpracovat_rodinu(pole, r, stav);
}

void Tkontrola_synchronizace::partneri(const Tjson& pole, Tstav_synchronizace& stav) {
    Tkontext& k = m_kontext;
    const auto shoda = [](const QString& ID) { return [ID](const Tsmazany_partner& z) { return z.ID == ID; }; };
    Trodina r;
    r.nazev = "partneri";
    r.slovo_smazani = "smazan";
    r.klic = [](const Tjson& e) { return json::identifikator(e, "ID"); };
    r.cas_zaznamu = [&](const QString& ID) -> std::optional<TDatum> {
        const auto p = k.partner(ID);
        return p ? std::optional(p->datum) : std::nullopt;
    };
    r.cas_logu = [&](const QString& ID) { return cas_smazani(k.smazani_partneri, shoda(ID)); };
    r.zahodit_log = [&](const QString& ID) { zahodit(k.smazani_partneri, shoda(ID)); };
    r.stahnout = [&](const QString& ID) { stav.stahnout_partnery.push_back(ID); };
    r.nahrat = [&](const QString& ID) {
        // A partner queued for deletion earlier in this family is never also queued for upload.
        if (const auto p = k.partner(ID); p && !stav.smazat_partnery.contains(ID))
            pridat_jednou(stav.nahrat_partnery, p);
    };
    // Only queued; partners are removed at take-over.
    r.smazat = [&](const QString& ID) { stav.smazat_partnery.push_back(ID); };
    r.mistni = [&] {
        QStringList v;
        for (const auto& p : k.partneri)
            v.push_back(p->ID);
        return v;
    };
    zpracovat_rodinu(pole, r, stav);
}

void Tkontrola_synchronizace::firmy(const Tjson& pole, Tstav_synchronizace& stav) {
    Tkontext& k = m_kontext;
    const auto shoda = [](const QString& ID) { return [ID](const Tsmazana_firma& z) { return z.ID == ID; }; };
    // Only companies a partner of the open company refers to take part, each through that partner.
    const auto partner = [&](const QString& ID) {
        auto p = k.partner(ID);
        // A partner without a company yields null, so its ID behaves as if there were no local
        // company record.
        return p && p->firma ? p : nullptr;
    };
    Trodina r;
    r.nazev = "firmy";
    r.slovo_smazani = "smazan";
    // A fetched company keeps its deletion log entry.
    r.log_zustava_pri_stazeni = true;
    r.klic = [](const Tjson& e) { return json::identifikator(e, "ID"); };
    r.cas_zaznamu = [&](const QString& ID) -> std::optional<TDatum> {
        const auto p = partner(ID);
        // The record time is the company's own datum, reached through the partner with the same
        // ID.
        return p ? std::optional(p->firma->datum) : std::nullopt;
    };
    r.cas_logu = [&](const QString& ID) { return cas_smazani(k.smazane_firmy, shoda(ID)); };
    r.zahodit_log = [&](const QString& ID) { zahodit(k.smazane_firmy, shoda(ID)); };
    r.stahnout = [&](const QString& ID) { stav.stahnout_firmy.push_back(ID); };
    r.nahrat = [&](const QString& ID) {
        if (const auto p = partner(ID); p && !stav.smazat_firmy.contains(ID))
            pridat_jednou(stav.nahrat_firmy, p);
    };
    r.smazat = [&](const QString& ID) { stav.smazat_firmy.push_back(ID); };
    r.mistni = [&] {
        QStringList v;
        for (const auto& p : k.partneri) {
            if (p->firma)
                v.push_back(p->ID);
        }
        return v;
    };
    zpracovat_rodinu(pole, r, stav);
}

void Tkontrola_synchronizace::nastaveni(const Tjson& o, Tstav_synchronizace& stav) {
    try {
        // Both server times may be null here; the local side is the company settings' datum.
        stav.nastaveni = Rozhodnout_nastaveni(json::cas_nebo_null(o, "datum"),
                                              json::cas_nebo_null(o, "datum_synchronizace"), m_kontext.nastaveni.datum);
    } catch (const Chyba_zaznamu& c) {
        stav.protokol.push_back(QStringLiteral("Kontrola (nastaveni): ") + c.text());
    }
    // The logo and the signature are decided the same way, with base file names "logo" and
    // "signature".
    obrazek(o, "logo", "smazat_logo", QStringLiteral("logo"), stav.logo, stav);
    obrazek(o, "podpis", "smazat_podpis", QStringLiteral("signature"), stav.podpis, stav);
}

void Tkontrola_synchronizace::obrazek(const Tjson& o, const char* klic, const char* klic_smazani, const QString& zaklad,
                                      Tstav_synchronizace::Tobrazek& obrazek, Tstav_synchronizace& stav) {
    const QString& slozka = m_kontext.slozka_firmy;
    // Without a company folder the pictures are not decided at all.
    if (slozka.isEmpty())
        return;
    const QString soubor = najit_obrazek(slozka, zaklad);
    const auto cas_obrazku = cas_souboru(soubor);
    const auto cas_znacky = cas_souboru(najit_znacku(slozka, zaklad));
    std::optional<TDatum> T;
    bool smazat = false;
    try {
        const QString text = json::text(o, klic);
        // An empty text means the server has no picture time; a non-empty text that is not a time
        // is an error that skips this picture.
        if (!text.isEmpty()) {
            T = json::cas_z_textu(text);
            if (!T)
                throw Chyba_zaznamu(QStringLiteral("„%1“ není čas").arg(text));
        }
        smazat = json::priznak(o, klic_smazani);
    } catch (const Chyba_zaznamu& c) {
        stav.protokol.push_back(QStringLiteral("Kontrola (%1): ").arg(QString::fromUtf8(klic)) + c.text());
        return;
    }
    obrazek.akce = Rozhodnout_obrazek(T, smazat, cas_obrazku, cas_znacky);
    // With no server time the stored server time is 0.
    obrazek.cas_serveru = T.value_or(0);
    if (obrazek.akce == Takce_obrazku::nahrat) {
        obrazek.soubor = soubor;
        // File and time are recorded only for an upload.
        obrazek.cas_souboru = *cas_obrazku;
    }
    // Unless the picture is being downloaded, the local removal marker's time (or none) is
    // reported.
    if (obrazek.akce != Takce_obrazku::stahnout)
        obrazek.smazano = cas_znacky;
}

} // namespace kal
