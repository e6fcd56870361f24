/*
 * Applies a download document to the open company in two phases. First every family is read into
 * the context: companies, partners, invoices, cash receipts and, when the check asked for it,
 * company settings, with new records created and existing ones updated in place. Then the records
 * are written to storage in a fixed order: receipts, partners with renames of duplicate firms,
 * queued company and partner removals, invoices, and finally settings. The state's download and
 * removal lists are cleared as they are consumed. The account settings, pictures and picture
 * removals have their own calls.
 */
#include "PrevzetiSynchronizace.h"

#include "KontrolaSynchronizace.h"
#include "Zaznamy.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "storage/FakturaSoubor.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/PartneriFirem.h"
#include "storage/PokladniDokladSoubor.h"
#include "storage/SlozkaFirmy.h"

#include <QFileInfo>

#include <algorithm>
#include <typeinfo>

namespace kal {

namespace {

// A company of the download that no partner refers to yet: the new object, a previously known firm
// with the same address if any, and the service identifier, which is the ID of the partner that
// will own it.
struct Tnova {
    std::shared_ptr<Tfirma> firma;
    std::shared_ptr<Tfirma> duplicitni;
    QString ID_partnera;
};

// Exact field equality, name included; a firm differing only in house number is not a duplicate.
bool stejna_adresa(const Tfirma& a, const Tfirma& b) {
    return a.nazev == b.nazev && a.ulice == b.ulice && a.cislo_domovni == b.cislo_domovni && a.PSC == b.PSC &&
           a.obec == b.obec && a.zeme == b.zeme;
}

// The company fields the service carries, over a firm that keeps its identifier.
void prepsat_firmu(Tfirma& cil, const Tfirma& z) {
    // The whole company is copied from the service and then its local identifier is put back.
    const QString ID = cil.ID;
    cil = z;
    cil.ID = ID;
}

bool stejna_trida(const Tfaktura& a, const Tfaktura& b) {
    // Compares dynamic types, so two invoices of different subclasses never count as the same
    // class even when their type fields agree.
    return typeid(a) == typeid(b);
}

// The fields of the invoice's own class, which Assign leaves alone.
void kopirovat_tridu(Tfaktura& cil, const Tfaktura& z) {
    // Each field group is copied only when both invoices have it, so mismatched classes copy
    // nothing of that group.
    if (QString* b = pole_bezna(cil); b && pole_bezna(z))
        *b = *pole_bezna(z);
    const auto* zs = dynamic_cast<const Tstorno*>(&z);
    if (auto* s = dynamic_cast<Tstorno*>(&cil); s && zs)
        s->storno = zs->storno;
    const auto* zo = dynamic_cast<const Topravny*>(&z);
    if (auto* o = dynamic_cast<Topravny*>(&cil); o && zo) {
        o->oprava = zo->oprava;
        o->duvod_opravy = zo->duvod_opravy;
    }
}

// Unlike the check, a missing or non-array family is logged here; it is still processed as empty.
const Tjson& pole_dokumentu(const Tjson& dokument, const char* klic, Tstav_synchronizace& stav) {
    static const Tjson prazdne = Tjson::array();
    const auto it = dokument.find(klic);
    if (it != dokument.end() && it->is_array())
        return *it;
    stav.protokol.push_back(QStringLiteral("Stažení: pole „%1“ chybí.").arg(QString::fromUtf8(klic)));
    return prazdne;
}

void vynechano(Tstav_synchronizace& stav, const char* rodina, const Tjson& e, const QString& proc) {
    stav.protokol.push_back(QStringLiteral("Stažení (%1): záznam %2 byl vynechán: %3")
                                .arg(QString::fromUtf8(rodina), QString::fromStdString(e.dump()), proc));
}

template <typename C, typename T> void nahradit(C& seznam, const T& stary, const T& novy) {
    // Replaces every occurrence of the old pointer, not just the first.
    std::replace(seznam.begin(), seznam.end(), stary, novy);
}

} // namespace

QString pripona_obrazku(const QByteArray& typ_obsahu) {
    // Parameters and case are ignored, e.g. "Image/JPEG; q=1" becomes "image/jpeg" and gives
    // "jpg"; an unknown type gives an empty text.
    const QByteArray typ = typ_obsahu.split(';').front().trimmed().toLower();
    if (typ == "image/png")
        return QStringLiteral("png");
    if (typ == "image/jpeg" || typ == "image/jpg" || typ == "image/pjpeg")
        return QStringLiteral("jpg");
    if (typ == "image/gif")
        return QStringLiteral("gif");
    if (typ == "image/bmp" || typ == "image/x-bmp" || typ == "image/x-ms-bmp")
        return QStringLiteral("bmp");
    return {};
}

Tprevzeti_synchronizace::Tprevzeti_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                                 Tslozka_firmy& slozka)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_slozka(slozka) {}

Tvysledek_prevzeti Tprevzeti_synchronizace::Prevzit(const Tjson& dokument, Tstav_synchronizace& stav) {
    Tkontext& k = m_kontext;
    Tvysledek_prevzeti v;
    // Write failures are collected in the result instead of stopping the take-over.
    const auto zapis = [&](const Vysledek_zapisu& z) {
        if (!z.ok())
            v.chyby.push_back(z.chyba);
    };
    if (!dokument.is_object()) {
        stav.protokol.push_back(QStringLiteral("Odpověď stažení není objekt JSON."));
        return v;
    }

    // 1. Companies: one a partner refers to is overwritten; any other is new, and may duplicate a known firm.
    std::vector<Tnova> nove;
    // A duplicate is a firm that was known before; two companies of one download never replace each other.
    const std::vector<std::shared_ptr<Tfirma>> zname_firmy = k.firmy;
    for (const Tjson& e : pole_dokumentu(dokument, "firmy", stav)) {
        Tfirma f;
        try {
            f = zaznamy::precist_firmu(e);
        } catch (const Chyba_zaznamu& c) {
            vynechano(stav, "firmy", e, c.text());
            continue;
        }
        // The service's company ID is matched as a partner ID; an existing company is overwritten
        // and written at once, and ID_firmy is called with 0.
        if (const auto p = k.partner(f.ID); p && p->firma) {
            prepsat_firmu(*p->firma, f);
            m_partneri.ID_firmy(*p->firma, 0);
            zapis(m_partneri.Zapsat_firmu(*p->firma));
            continue;
        }
        Tnova n{std::make_shared<Tfirma>(f), nullptr, f.ID};
        // The service ID names the partner, so it is kept only in ID_partnera and cleared from the
        // firm before ID_firmy is called.
        n.firma->ID.clear();
        for (const auto& jina : zname_firmy) {
            if (jina && stejna_adresa(*jina, f)) {
                n.duplicitni = jina;
                break;
            }
        }
        k.firmy.push_back(n.firma);
        m_partneri.ID_firmy(*n.firma, 0);
        nove.push_back(std::move(n));
    }

    // 2. Partners: updated in place, or created with the new company sent for them.
    Tpartneri partneri;
    for (const Tjson& e : pole_dokumentu(dokument, "partneri", stav)) {
        std::shared_ptr<Tpartner> novy;
        try {
            novy = zaznamy::precist_partnera(e, k);
        } catch (const Chyba_zaznamu& c) {
            vynechano(stav, "partneri", e, c.text());
            continue;
        }
        // The partner's company pointer is saved around Assign, so the partner keeps the object
        // that step 1 already updated.
        if (const auto p = k.partner(novy->ID)) {
            const auto firma = p->firma;
            p->Assign(*novy);
            p->firma = firma;
            partneri.push_back(p);
            continue;
        }
        const auto n =
            std::find_if(nove.begin(), nove.end(), [&](const Tnova& x) { return x.ID_partnera == novy->ID; });
        // A new partner needs a new company from this same download; otherwise it is skipped and
        // logged.
        if (n == nove.end()) {
            vynechano(stav, "partneri", e, QStringLiteral("partner nemá firmu"));
            continue;
        }
        novy->firma = n->firma;
        k.partneri.push_back(novy);
        partneri.push_back(novy);
    }

    // 3. Invoices, of the class their type names.
    Pfaktury faktury;
    for (const Tjson& e : pole_dokumentu(dokument, "faktury", stav)) {
        zaznamy::Tfaktura_ze_sluzby precteno;
        try {
            precteno = zaznamy::precist_fakturu(e, k);
        } catch (const Chyba_zaznamu& c) {
            vynechano(stav, "faktury", e, c.text());
            continue;
        }
        // An invoice file names its partner, and a file whose partner is unknown cannot be read again.
        const auto partner = k.partner(precteno.partner);
        if (!partner) {
            vynechano(stav, "faktury", e, QStringLiteral("partner „%1“ není mezi partnery").arg(precteno.partner));
            continue;
        }
        Pfaktura nova = precteno.faktura;
        nova->partner = partner;
        Pfaktura f = k.faktura(nova->smer, nova->cislo);
        // Only an invoice of the same type and dynamic class is updated in place, which keeps
        // every existing pointer to it valid.
        if (f && f->typ == nova->typ && stejna_trida(*f, *nova)) {
            f->Assign(*nova);
            kopirovat_tridu(*f, *nova);
            // Set explicitly after Assign and kopirovat_tridu, so these two fields always come
            // from the service.
            f->datum = nova->datum;
            f->automaticky_odeslat = nova->automaticky_odeslat;
        } else if (f) {
            // Another type is another class: the new record takes the old one's place everywhere.
            nahradit(k.faktury, f, nova);
            nahradit(k.faktury_k_nahrani, f, nova);
            nahradit(k.vybrane_faktury, f, nova);
            for (const auto& d : k.pokladni_doklady) {
                if (d->faktura == f)
                    d->faktura = nova;
            }
            // f now points at the new record, so the list of written invoices holds the object
            // that is in the context.
            f = nova;
        } else {
            k.faktury.push_back(nova);
            f = nova;
        }
        faktury.push_back(f);
    }

    // 4. Cash receipts; the invoice each settles is one of the corresponding direction.
    std::vector<std::shared_ptr<Tpokladni_doklad>> doklady;
    for (const Tjson& e : pole_dokumentu(dokument, "pokladni_doklady", stav)) {
        zaznamy::Tpokladni_doklad_ze_sluzby precteno;
        try {
            precteno = zaznamy::precist_pokladni_doklad(e, k);
        } catch (const Chyba_zaznamu& c) {
            vynechano(stav, "pokladni_doklady", e, c.text());
            continue;
        }
        auto& d = precteno.doklad;
        if (!precteno.faktura.isEmpty())
            d->faktura = k.faktura(smer_faktury(d->smer), precteno.faktura);
        d->partner = k.partner(precteno.partner);
        if (const auto stary = k.pokladni_doklad(d->smer, d->cislo)) {
            *stary = *d;
            doklady.push_back(stary);
        } else {
            k.pokladni_doklady.push_back(d);
            doklady.push_back(d);
        }
    }

    // 5. The company settings, when they were asked for.
    std::optional<zaznamy::Tnastaveni_ze_sluzby> nastaveni;
    // Settings are read only when the check chose to download them, even if the document carries
    // them.
    if (stav.nastaveni == Takce_nastaveni::stahnout) {
        if (const auto it = dokument.find("nastaveni"); it != dokument.end()) {
            try {
                nastaveni = zaznamy::precist_nastaveni(*it, k);
            } catch (const Chyba_zaznamu& c) {
                vynechano(stav, "nastaveni", *it, c.text());
            }
        }
    }

    // The hand-over, in its order.
    for (const auto& z : Zapsat_pokladni_doklady(k, doklady))
        zapis(z);
    // Each queue is cleared once its family has been handled, so a repeated take-over does not
    // redo it.
    stav.stahnout_pokladni_doklady.clear();

    for (const auto& z : m_partneri.Zapsat_partnery(partneri))
        zapis(z);
    for (const auto& p : partneri) {
        const auto n = std::find_if(nove.begin(), nove.end(), [&](const Tnova& x) { return x.firma == p->firma; });
        if (n == nove.end())
            continue;
        // The known duplicate's partners are renamed to the new firm's ID, unless the duplicate is
        // the new firm itself.
        if (n->duplicitni && n->duplicitni != n->firma)
            m_partneri.Prejmenovat_partnery_firmy(n->duplicitni, n->firma->ID);
        // The entry is erased after the first partner of that company, so a second partner
        // pointing at it triggers no second rename.
        nove.erase(n);
    }

    // Removals look the partner up again, so IDs of partners that no longer exist or have no
    // company are ignored.
    for (const QString& ID : stav.smazat_firmy) {
        if (const auto p = k.partner(ID); p && p->firma)
            m_partneri.Odebrat_firmu(p->firma, true);
    }
    stav.smazat_firmy.clear();
    for (const QString& ID : stav.smazat_partnery) {
        if (const auto p = k.partner(ID))
            m_partneri.Odebrat_partnera(p);
    }
    stav.smazat_partnery.clear();

    for (const auto& z : Zapsat_faktury(k, faktury))
        zapis(z);
    stav.stahnout_faktury.clear();
    stav.stahnout_firmy.clear();
    stav.stahnout_partnery.clear();
    v.faktury = std::move(faktury);
    v.partneri = std::move(partneri);

    if (nastaveni) {
        zaznamy::prevzit_nastaveni(k, std::move(*nastaveni));
        m_slozka.Ulozit_nastaveni_moji_firmy();
        v.nastaveni = true;
    }
    // The settings decision is reset even when nothing was read, so a later take-over does not
    // retry it.
    stav.nastaveni = Takce_nastaveni::nic;
    return v;
}

bool Tprevzeti_synchronizace::Prevzit_nastaveni_uctu(const Tjson& dokument, Tstav_synchronizace& stav) {
    if (stav.nastaveni_uctu != Takce_nastaveni::stahnout)
        return false;
    // The decision is consumed before reading, so a failed read or write is not retried by a
    // second call.
    stav.nastaveni_uctu = Takce_nastaveni::nic;
    const auto it = dokument.is_object() ? dokument.find("nastaveni_uctu") : dokument.end();
    if (it == dokument.end())
        return false;
    zaznamy::Tnastaveni_uctu_ze_sluzby n;
    try {
        n = zaznamy::precist_nastaveni_uctu(*it);
    } catch (const Chyba_zaznamu& c) {
        vynechano(stav, "nastaveni_uctu", *it, c.text());
        return false;
    }
    // The setting is written with the service's time; the context changes only after the write
    // succeeded.
    if (const auto v = ulozit_nastaveni_uctu(m_kontext.slozka_dat, n.tykani, n.datum); !v.ok()) {
        m_uzivatel.zprava(QStringLiteral("Synchronizace"), v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    m_kontext.globalni.tykani = n.tykani;
    m_kontext.globalni.tykani_zmeneno = n.datum;
    return true;
}

QString Tprevzeti_synchronizace::Ulozit_obrazek(const QString& zaklad, const QByteArray& typ_obsahu,
                                                const QByteArray& obsah, TDatum cas, Tstav_synchronizace& stav) {
    const QString pripona = pripona_obrazku(typ_obsahu);
    if (pripona.isEmpty()) {
        stav.protokol.push_back(QStringLiteral("Stažení (%1): obrázek typu „%2“ nebyl uložen.")
                                    .arg(zaklad, QString::fromLatin1(typ_obsahu.left(100))));
        return {};
    }
    const QString& slozka = m_kontext.slozka_firmy;
    if (slozka.isEmpty())
        return {};
    // E.g. base "logo" and type "image/png" give "<folder>logo.png"; a base other than "logo" is
    // stored as the signature path.
    const QString cesta = slozka + zaklad + u'.' + pripona;
    const QString predchozi = najit_obrazek(slozka, zaklad);
    const QString znacka = najit_znacku(slozka, zaklad);
    // The new picture first; the previous one and the removal marker go only once it is on disk.
    if (const auto v = zapsat_soubor(cesta, obsah, cas); !v.ok()) {
        stav.protokol.push_back(v.chyba);
        return {};
    }
    for (const QString& stary : {predchozi, znacka}) {
        // A previous file with the same name as the one just written is left alone; otherwise a
        // "logo.png" overwritten with a new "logo.png" would be deleted.
        if (!stary.isEmpty() && QFileInfo(stary) != QFileInfo(cesta))
            smazat_soubor(stary);
    }
    (zaklad == u"logo" ? m_kontext.logo : m_kontext.podpis) = cesta;
    return cesta;
}

void Tprevzeti_synchronizace::Smazat_obrazky(const Tstav_synchronizace& stav) {
    // A picture is removed only when the check chose local deletion and the context still has a
    // path for it.
    if (stav.logo.akce == Takce_obrazku::smazat_mistni && !m_kontext.logo.isEmpty())
        m_slozka.Odebrat_logo();
    if (stav.podpis.akce == Takce_obrazku::smazat_mistni && !m_kontext.podpis.isEmpty())
        m_slozka.Odebrat_podpis();
}

} // namespace kal
