/*
 * Keeps the firm files of the data folder and the partner files of the open company in step with
 * the context: it loads them in parallel, writes them (each firm file before its partner file),
 * and removes or renames them. Files that failed to load are remembered in two case-folded sets,
 * and cesta_firmy and cesta_partnera refuse to write over them. Each successful load or write
 * calls m_kontext.zalohovat, and partner_zmenen compares against that snapshot. Errors go to
 * `m_chyby` while a bulk identifier pass sets it, otherwise to the user.
 * Zkontrolovat_identifikatory points the index and rename-list members at locals for the ID_firmy
 * and ID_partnera calls, resets them afterwards and then finishes the renames.
 */
#include "PartneriFirem.h"

#include "Cesty.h"
#include "DokladyFirmy.h"
#include "FirmaXml.h"
#include "Identifikatory.h"
#include "Logy.h"
#include "PartnerXml.h"
#include "Xml.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Paralelne.h"
#include "platform/VypisSouboru.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace kal {

using identifikatory::klic_jmena;

namespace {

// Appended to the message about partners whose firm could not be found, so the user knows whom to
// contact.
const QString kAdresaAutoru = QStringLiteral("podpora@kalamarnik.cz");

// Compares only the fields listed here; the firm's `datum` is not among them, so re-stamping an
// unchanged firm does not make it count as changed.
bool stejna_firma(const Tfirma& a, const Tfirma& b) {
    return a.ID == b.ID && a.nazev == b.nazev && a.ulice == b.ulice && a.cislo_domovni == b.cislo_domovni &&
           a.cislo_orientacni == b.cislo_orientacni && a.PSC == b.PSC && a.obec == b.obec &&
           a.cast_obce == b.cast_obce && a.zeme == b.zeme && a.IC == b.IC && a.DIC == b.DIC &&
           a.platce_DPH == b.platce_DPH;
}

// Reminders are compared position by position. A linked reminder matches any other linked reminder
// with the same day count, because only whether a link exists is compared. Reminders with their
// own text also compare subject and body.
bool stejne_upominky(const Tupominky& a, const Tupominky& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Tupominka& x = *a[i];
        const Tupominka& y = *b[i];
        if (x.pocet_dni != y.pocet_dni || (x.pouzit_obecnou == nullptr) != (y.pouzit_obecnou == nullptr))
            return false;
        if (!x.pouzit_obecnou && (x.predmet != y.predmet || x.telo != y.telo))
            return false;
    }
    return true;
}

// The bank is compared by shared_ptr identity, so two distinct bank objects with equal codes count
// as different. Override values are compared only when their flag says override, so a stale value
// behind a "general" flag is not a change.
bool stejny_partner(const Tpartner& a, const Tpartner& b) {
    if (a.bankovni_ucet.has_value() != b.bankovni_ucet.has_value())
        return false;
    if (a.bankovni_ucet &&
        (a.bankovni_ucet->BAN != b.bankovni_ucet->BAN || a.bankovni_ucet->banka != b.bankovni_ucet->banka))
        return false;
    if (a.odchozi_doklad.pouzit_obecny != b.odchozi_doklad.pouzit_obecny ||
        (!a.odchozi_doklad.pouzit_obecny &&
         (a.odchozi_doklad.predmet != b.odchozi_doklad.predmet || a.odchozi_doklad.telo != b.odchozi_doklad.telo)))
        return false;
    return a.ID == b.ID && a.email == b.email && stejne_upominky(a.upominky, b.upominky) &&
           a.doba_splatnosti_obecna == b.doba_splatnosti_obecna &&
           (a.doba_splatnosti_obecna || a.doba_splatnosti == b.doba_splatnosti) &&
           a.forma_uhrady_obecna == b.forma_uhrady_obecna &&
           (a.forma_uhrady_obecna || a.forma_uhrady == b.forma_uhrady);
}

} // namespace

Tpartneri_firem::Tpartneri_firem(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy* doklady)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_doklady(doklady) {}

// During a bulk pass the error is collected for the caller; otherwise it is shown to the user at
// once.
void Tpartneri_firem::nahlasit(const Tchyba_souboru& chyba) {
    if (m_chyby)
        m_chyby->push_back(chyba);
    else
        m_uzivatel.zprava(QStringLiteral("Soubory partnerů"), chyba.text(), Uzivatel::Typ::chyba);
}

// Successful writes are ignored. A collected write error carries an empty file name, because
// Vysledek_zapisu holds only the text.
void Tpartneri_firem::nahlasit(const Vysledek_zapisu& v) {
    if (v.ok())
        return;
    if (m_chyby)
        m_chyby->push_back({QString(), v.chyba});
    else
        m_uzivatel.zprava(QStringLiteral("Soubory partnerů"), v.chyba, Uzivatel::Typ::chyba);
}

void Tpartneri_firem::zapsat_do_logu(const QString& cesta, const QString& text) {
    nahlasit(pripsat_do_logu(cesta, ted(), text));
}

// The firm list is rebuilt from scratch, so any firm held only in memory is dropped.
void Tpartneri_firem::Nacist_firmy(Tchyby_souboru& chyby) {
    m_kontext.firmy.clear();
    const QString slozka = cesty::slozka_firem(m_kontext.slozka_dat);
    const QStringList jmena = vypsat_soubory(slozka, QStringLiteral("*.xml"));
    // Read on all cores. Each firm keeps the identifier its file has: recomputing it here, against the firms
    // read so far, renamed a firm and renamed it back on every start.
    auto nactene = zpracovat_paralelne(static_cast<std::size_t>(jmena.size()), [&](std::size_t i) {
        const QString& jmeno = jmena[static_cast<qsizetype>(i)];
        // Names of four characters or fewer (e.g. ".xml") yield nullopt and are skipped without an
        // error; results stay indexed like `jmena`.
        return jmeno.size() <= 4 ? std::nullopt : std::optional(Nacist_firmu_ze_souboru(slozka + jmeno));
    });
    m_nenactene_firmy.clear();
    for (std::size_t i = 0; i < nactene.size(); ++i) {
        auto& vysledek = nactene[i];
        if (!vysledek)
            continue;
        auto& nactena = *vysledek;
        // A file that failed is reported, and its case-folded base name blocks later writes to
        // that file name in cesta_firmy.
        if (!nactena) {
            chyby.push_back(nactena.chyba());
            m_nenactene_firmy.insert(jmena[static_cast<qsizetype>(i)].chopped(4).toCaseFolded());
            continue;
        }
        auto firma = std::make_shared<Tfirma>(std::move(*nactena));
        // The snapshot is taken as loaded, so partner_zmenen sees an unchanged firm as unchanged.
        m_kontext.zalohovat(*firma);
        m_kontext.firmy.push_back(std::move(firma));
    }
}

void Tpartneri_firem::Nacist_partnery(Tchyby_souboru& chyby) {
    m_kontext.partneri.clear();
    m_nenacteni_partneri.clear();
    QHash<QString, std::shared_ptr<Tfirma>> podle_ID;
    QHash<QString, std::shared_ptr<Tfirma>> podle_ID_bez_velikosti;
    // When several firms share an identifier, the first in the list wins, both in the exact index
    // and in the case-folded one.
    for (const auto& f : m_kontext.firmy) {
        if (!podle_ID.contains(f->ID))
            podle_ID.insert(f->ID, f);
        const QString klic = f->ID.toCaseFolded();
        if (!podle_ID_bez_velikosti.contains(klic))
            podle_ID_bez_velikosti.insert(klic, f);
    }
    // Folders copied from Windows may differ from the firm files in letter case only.
    const Thledani_firmy najdi = [&](const QString& ID) {
        // An exact match is tried first. A file "abc.xml" finds firm "ABC" only when no firm is
        // exactly "abc".
        auto f = podle_ID.value(ID);
        return f ? f : podle_ID_bez_velikosti.value(ID.toCaseFolded());
    };
    QStringList neznami;
    const QString slozka = cesty::slozka_partneru(m_kontext.slozka_firmy);
    const QStringList jmena = vypsat_soubory(slozka, QStringLiteral("*.xml"));
    // Read on all cores (the firm lookups and the settings are only read meanwhile), listed in the listing's
    // order on this thread.
    zpracovat_paralelne(
        static_cast<std::size_t>(jmena.size()),
        [&](std::size_t i) {
            const QString& jmeno = jmena[static_cast<qsizetype>(i)];
            return jmeno.size() <= 4 ? std::nullopt
                                     : std::optional(Nacist_partnera_ze_souboru(slozka + jmeno, m_kontext, najdi));
        },
        [&](std::size_t i, auto nacteny) {
            if (!nacteny)
                return;
            const QString ID = jmena[static_cast<qsizetype>(i)].chopped(4);
            // An unreadable file and an unknown firm both block later writes to that partner file;
            // only the unreadable file goes into `chyby`.
            if (!*nacteny) {
                chyby.push_back(nacteny->chyba());
                m_nenacteni_partneri.insert(ID.toCaseFolded());
                return;
            }
            if (!**nacteny) {
                neznami.push_back(ID);
                m_nenacteni_partneri.insert(ID.toCaseFolded());
                return;
            }
            m_kontext.partneri.push_back(**nacteny);
            m_kontext.zalohovat(***nacteny);
        });
    // All partners with an unknown firm share one message: one ID gives the singular text, several
    // are joined with ", ".
    if (neznami.isEmpty())
        return;
    const QString text = neznami.size() == 1 ? QStringLiteral("Nepodařilo se načíst partnera ") + neznami.front() + u'.'
                                             : QStringLiteral("Nepodařilo se načíst partnery ") +
                                                   neznami.join(QStringLiteral(", ")) + u'.';
    m_uzivatel.zprava(QStringLiteral("Načítání partnerů"),
                      text + u'\r' + QStringLiteral("Kontaktuj, prosím, tvůrce na adrese: ") + kAdresaAutoru,
                      Uzivatel::Typ::chyba);
}

void Tpartneri_firem::Zkontrolovat_identifikatory(Tchyby_souboru& chyby) {
    // Firms are grouped by the key of their name, and partners by the key of their firm's name,
    // for the collision lookups done during the pass.
    QHash<QString, std::vector<Tfirma*>> firmy;
    for (const auto& f : m_kontext.firmy)
        firmy[klic_jmena(f->nazev)].push_back(f.get());
    QHash<QString, std::vector<Tpartner*>> partneri;
    for (const auto& p : m_kontext.partneri) {
        if (p->firma)
            partneri[klic_jmena(p->firma->nazev)].push_back(p.get());
    }
    std::vector<std::pair<Tpartner*, QString>> prejmenovani;
    // The identifiers from before the pass, so a partner's identifier at the start stays
    // recoverable after the pass changes it.
    m_ID_partneru.clear();
    for (const auto& p : m_kontext.partneri)
        m_ID_partneru.insert(p.get(), p->ID);
    // These members point at locals of this method, so they are all reset before it returns.
    m_chyby = &chyby;
    m_firmy_podle_jmena = &firmy;
    m_partneri_podle_jmena = &partneri;
    m_prejmenovani = &prejmenovani;
    m_hromadne = true;
    // A copy of the list, so the loop does not rely on m_kontext.partneri staying the same during
    // the identifier calls.
    const Tpartneri seznam = m_kontext.partneri;
    for (const auto& p : seznam) {
        if (!p->firma)
            continue;
        ID_firmy(*p->firma, 0);
        ID_partnera(*p, 0);
    }
    m_hromadne = false;
    m_prejmenovani = nullptr;
    m_partneri_podle_jmena = nullptr;
    m_firmy_podle_jmena = nullptr;
    // `m_chyby` is still set here, so errors raised while finishing the renames are collected as
    // well; it is cleared last.
    dokoncit_prejmenovani(prejmenovani);
    m_chyby = nullptr;
}

Vysledek_zapisu Tpartneri_firem::cesta_firmy(const Tfirma& firma, QString& cesta) const {
    // The open company's own firm is matched by address and always goes to "my_company.xml" in the
    // company folder, skipping the name and failed-load checks.
    if (&firma == &m_kontext.moje_firma) {
        if (m_kontext.slozka_firmy.isEmpty())
            return {QStringLiteral("Není otevřena žádná firma.")};
        cesta = m_kontext.slozka_firmy + QStringLiteral("my_company.xml");
        return {};
    }
    if (const QString proc = proc_nelze_jmeno_souboru(firma.ID); !proc.isEmpty())
        return {QStringLiteral("Firmu „%1“ nelze uložit. ").arg(firma.nazev) + proc};
    // The firm file failed to load at start-up, so its contents are unknown and it is never
    // overwritten.
    if (m_nenactene_firmy.contains(firma.ID.toCaseFolded()))
        return {QStringLiteral("Firmu „%1“ nelze uložit: soubor %2 se nepodařilo načíst, a proto jej nelze přepsat.")
                    .arg(firma.nazev, cesty::soubor_firmy(m_kontext.slozka_dat, firma.ID))};
    const QString slozka = cesty::slozka_firem(m_kontext.slozka_dat);
    if (!vytvorit_slozku(slozka))
        return {QStringLiteral("Složku %1 nelze vytvořit.").arg(slozka)};
    cesta = cesty::soubor_firmy(m_kontext.slozka_dat, firma.ID);
    return {};
}

Vysledek_zapisu Tpartneri_firem::cesta_partnera(const Tpartner& partner, QString& cesta) const {
    if (!partner.firma)
        return {QStringLiteral("Partner %1 nemá firmu.").arg(partner.ID)};
    if (m_kontext.slozka_firmy.isEmpty())
        return {QStringLiteral("Není otevřena žádná firma.")};
    // The partner file is named by its firm's identifier and lies in the open company's folder; it
    // is refused when that file failed to load.
    if (m_nenacteni_partneri.contains(partner.firma->ID.toCaseFolded()))
        return {QStringLiteral("Partnera „%1“ nelze uložit: soubor %2 se nepodařilo načíst, a proto jej nelze přepsat.")
                    .arg(partner.firma->nazev, cesty::soubor_partnera(m_kontext.slozka_firmy, partner.firma->ID))};
    const QString slozka = cesty::slozka_partneru(m_kontext.slozka_firmy);
    if (!vytvorit_slozku(slozka))
        return {QStringLiteral("Složku %1 nelze vytvořit.").arg(slozka)};
    cesta = cesty::soubor_partnera(m_kontext.slozka_firmy, partner.firma->ID);
    return {};
}

Vysledek_zapisu Tpartneri_firem::Zapsat_firmu(const Tfirma& firma) {
    QString cesta;
    if (auto v = cesta_firmy(firma, cesta); !v.ok())
        return v;
    auto v = Zapsat_soubor_firmy(cesta, firma);
    // Other firms get their snapshot refreshed after a successful write; the company's own firm
    // does not.
    if (v.ok() && &firma != &m_kontext.moje_firma)
        m_kontext.zalohovat(firma);
    return v;
}

Vysledek_zapisu Tpartneri_firem::Zapsat_partnera(const Tpartner& partner) {
    QString cesta;
    if (auto v = cesta_partnera(partner, cesta); !v.ok())
        return v;
    // The firm file goes first; if it fails, the partner file is not written, and the firm's error
    // is returned.
    if (auto v = Zapsat_firmu(*partner.firma); !v.ok())
        return v;
    auto v = Zapsat_soubor_partnera(cesta, partner);
    if (v.ok())
        m_kontext.zalohovat(partner);
    return v;
}

std::vector<Vysledek_zapisu> Tpartneri_firem::Zapsat_partnery(const std::vector<std::shared_ptr<Tpartner>>& partneri) {
    std::vector<Vysledek_zapisu> vysledky(partneri.size());
    std::vector<QString> cesty_partneru(partneri.size());
    // The firm files first, each firm once; then the partner files of those whose firm was written.
    std::vector<Tnovy_soubor> firmy;
    std::vector<const Tfirma*> zapisovane_firmy;
    std::vector<std::size_t> firma_partnera(partneri.size());
    for (std::size_t i = 0; i < partneri.size(); ++i) {
        const Tpartner& p = *partneri[i];
        vysledky[i] = cesta_partnera(p, cesty_partneru[i]);
        if (!vysledky[i].ok())
            continue;
        // Firms are deduplicated by pointer. `firma_partnera[i]` is the firm's position in
        // `zapisovane_firmy`, and for a new firm it equals the size before the push below.
        // Example: partners A, B of firm F and C of firm G give 0, 0, 1.
        const auto je = std::find(zapisovane_firmy.begin(), zapisovane_firmy.end(), p.firma.get());
        firma_partnera[i] = static_cast<std::size_t>(je - zapisovane_firmy.begin());
        if (je != zapisovane_firmy.end())
            continue;
        QString cesta;
        // When the firm's path fails, this partner takes the error. The firm is not queued, so a
        // later partner of the same firm tries it again.
        vysledky[i] = cesta_firmy(*p.firma, cesta);
        if (!vysledky[i].ok())
            continue;
        firmy.push_back({cesta, firma_na_xml(*p.firma), p.firma->datum});
        zapisovane_firmy.push_back(p.firma.get());
    }
    // The results line up with `zapisovane_firmy`, so index j names the firm whose write is
    // checked below.
    const auto zapsane_firmy = zapsat_soubory(firmy);
    for (std::size_t j = 0; j < zapsane_firmy.size(); ++j)
        if (zapsane_firmy[j].ok() && zapisovane_firmy[j] != &m_kontext.moje_firma)
            m_kontext.zalohovat(*zapisovane_firmy[j]);

    std::vector<Tnovy_soubor> soubory;
    std::vector<std::size_t> poradi; // which partner each file is
    for (std::size_t i = 0; i < partneri.size(); ++i) {
        if (!vysledky[i].ok())
            continue;
        // A partner whose firm file failed inherits that error and is not written.
        if (const auto& f = zapsane_firmy[firma_partnera[i]]; !f.ok()) {
            vysledky[i] = f;
            continue;
        }
        soubory.push_back({cesty_partneru[i], partner_na_xml(*partneri[i]), partneri[i]->datum});
        poradi.push_back(i);
    }
    const auto zapsano = zapsat_soubory(soubory);
    for (std::size_t j = 0; j < zapsano.size(); ++j) {
        // `poradi` maps each written file back to its partner's slot in `vysledky`.
        vysledky[poradi[j]] = zapsano[j];
        if (zapsano[j].ok())
            m_kontext.zalohovat(*partneri[poradi[j]]);
    }
    return vysledky;
}

bool Tpartneri_firem::Partner_k_ulozeni(const std::shared_ptr<Tpartner>& partner) {
    // `datum` is set before writing, so the file time and the queued partner carry the same
    // moment.
    partner->datum = ted();
    const auto v = Zapsat_partnera(*partner);
    if (!v.ok()) {
        m_uzivatel.zprava(QStringLiteral("Uložení partnera"), v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    auto& fronta = m_kontext.partneri_k_nahrani;
    // The queue holds each partner object at most once, compared by pointer.
    if (std::find(fronta.begin(), fronta.end(), partner) == fronta.end())
        fronta.push_back(partner);
    return true;
}

bool Tpartneri_firem::partner_zmenen(const Tpartner& partner) const {
    const Tpartner* zaloha = m_kontext.zaloha_partnera(partner.ID);
    // A partner without a snapshot counts as changed. A partner without a firm is decided by its
    // own fields alone.
    if (!zaloha || !stejny_partner(partner, *zaloha))
        return true;
    if (!partner.firma)
        return false;
    const Tfirma* firma = m_kontext.zaloha_firmy(partner.firma->ID);
    return !firma || !stejna_firma(*partner.firma, *firma);
}

bool Tpartneri_firem::prejmenovat_soubor_partnera(const QString& slozka_firmy, const QString& z_ID,
                                                  const QString& na_ID, QString* proc) {
    // An empty source or an unchanged identifier renames nothing and reports nothing.
    if (z_ID.isEmpty() || z_ID == na_ID)
        return false;
    const auto selhalo = [&](const QString& text) {
        if (proc)
            *proc = text;
        else
            nahlasit(Vysledek_zapisu{text});
        return false;
    };
    // Both identifiers must be usable as file names before any file is touched.
    for (const QString& ID : {z_ID, na_ID}) {
        if (const QString duvod = proc_nelze_jmeno_souboru(ID); !duvod.isEmpty())
            return selhalo(cesty::slozka_partneru(slozka_firmy) + QStringLiteral(": ") + duvod);
    }
    const QString z = cesty::soubor_partnera(slozka_firmy, z_ID);
    // A missing source file is not an error; the result is simply false.
    if (!QFileInfo::exists(z))
        return false;
    const auto v = prejmenovat_soubor(z, cesty::soubor_partnera(slozka_firmy, na_ID));
    // `selhalo` always returns false, so the result is true only when the rename succeeded.
    return v.ok() || selhalo(v.chyba);
}

void Tpartneri_firem::prejmenovat_v_ostatnich_firmach(const QString& stare_ID, const QString& nove_ID) {
    for (const Tmoje_firma& mf : m_kontext.moje_firmy) {
        // The open company is skipped, as are companies whose identifier cannot serve as a folder
        // name.
        if (mf.identifikator() == m_kontext.otevrena_firma || !proc_nelze_jmeno_souboru(mf.identifikator()).isEmpty())
            continue;
        const QString slozka = cesty::slozka_firmy(m_kontext.slozka_dat, mf.identifikator());
        if (!prejmenovat_soubor_partnera(slozka, stare_ID, nove_ID))
            continue;
        pugi::xml_document dokument;
        const QString soubor = cesty::soubor_partnera(slozka, nove_ID);
        // The renamed file is read back to log the partner identifier it holds into that company's
        // firm log; a read error is reported, and that company is then skipped.
        if (auto chyba = nacist_xml(soubor, dokument)) {
            nahlasit(*chyba);
            continue;
        }
        zapsat_do_logu(cesty::log_firem(slozka), text_prvku(dokument.document_element(), "ID"));
    }
}

void Tpartneri_firem::Odebrat_partnera(const std::shared_ptr<Tpartner>& partner) {
    // The file is deleted only when the firm identifier is a usable file name and a company is
    // open. The partner leaves the list and the upload queue in every case.
    if (partner->firma && proc_nelze_jmeno_souboru(partner->firma->ID).isEmpty() && !m_kontext.slozka_firmy.isEmpty())
        nahlasit(smazat_soubor(cesty::soubor_partnera(m_kontext.slozka_firmy, partner->firma->ID)));
    auto& seznam = m_kontext.partneri;
    seznam.erase(std::remove(seznam.begin(), seznam.end(), partner), seznam.end());
    auto& fronta = m_kontext.partneri_k_nahrani;
    fronta.erase(std::remove(fronta.begin(), fronta.end(), partner), fronta.end());
}

bool Tpartneri_firem::Odebrat_firmu(const std::shared_ptr<Tfirma>& firma, bool s_kontrolou) {
    if (s_kontrolou) {
        const bool bezpecne = proc_nelze_jmeno_souboru(firma->ID).isEmpty();
        for (const Tmoje_firma& mf : m_kontext.moje_firmy) {
            if (mf.identifikator() == m_kontext.otevrena_firma)
                continue;
            const QString slozka = cesty::slozka_firmy(m_kontext.slozka_dat, mf.identifikator());
            // Another own company still holding a partner file for this firm keeps the firm, and
            // its file, in place.
            if (bezpecne && QFileInfo::exists(cesty::soubor_partnera(slozka, firma->ID)))
                return false;
        }
        // With an unusable identifier nothing is checked or deleted on disk, but the firm still
        // leaves the list below.
        if (bezpecne)
            nahlasit(smazat_soubor(cesty::soubor_firmy(m_kontext.slozka_dat, firma->ID)));
    }
    auto& seznam = m_kontext.firmy;
    const auto it = std::remove(seznam.begin(), seznam.end(), firma);
    const bool byla = it != seznam.end();
    seznam.erase(it, seznam.end());
    return byla;
}

bool Tpartneri_firem::Odebrani_partnera(const std::shared_ptr<Tpartner>& partner) {
    if (!m_uzivatel.otazka(QStringLiteral("Odebrání partnera"),
                           QStringLiteral("Opravdu chceš tohoto partnera odebrat?")))
        return false;
    const TDatum cas = ted();
    // The deletion is recorded and logged before the partner is removed, and the firm's entry uses
    // the same time.
    m_kontext.smazani_partneri.push_back({partner->ID, cas});
    nahlasit(pripsat_do_logu(cesty::log_partneru(m_kontext.slozka_firmy), cas, partner->ID));
    Odebrat_partnera(partner);
    const auto firma = partner->firma;
    // The firm is recorded and logged as deleted only when Odebrat_firmu actually removed it.
    if (firma && Odebrat_firmu(firma, true)) {
        m_kontext.smazane_firmy.push_back({firma->ID, cas});
        nahlasit(pripsat_do_logu(cesty::log_firem(m_kontext.slozka_firmy), cas, firma->ID));
    }
    return true;
}

void Tpartneri_firem::Prejmenovat_partnery_firmy(const std::shared_ptr<Tfirma>& stara_firma, const QString& nove_ID) {
    // Runs while `stara_firma->ID` is still the old identifier. The firm then leaves the list
    // without its file being deleted.
    prejmenovat_v_ostatnich_firmach(stara_firma->ID, nove_ID);
    Odebrat_firmu(stara_firma, false);
}

} // namespace kal
