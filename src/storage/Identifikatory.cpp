/*
 * Derives file identifiers for firms and partners from their names and addresses, and carries out
 * the renames those identifiers imply. The identifikatory helpers turn text into a file-name base,
 * build texts that add city, street, postal code and country level by level, and append " (n)"
 * counters to skip taken identifiers. ID_firmy and ID_partnera find others whose names share a
 * folded key but whose addresses differ, pick the address level that separates them, and may
 * re-identify those others too. ID_firmy_zmeneno and ID_partnera_zmeneno then rewrite files and
 * documents under the new identifiers, record the replaced ones, and go back to the old identifier
 * when a write fails.
 */
#include "Identifikatory.h"

#include "Cesty.h"
#include "DokladyFirmy.h"
#include "FirmaXml.h"
#include "PartneriFirem.h"

#include "model/Kontext.h"
#include "platform/VypisSouboru.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>

namespace kal {

namespace identifikatory {

QString sanitizovat(const QString& text) {
    // Each of these characters becomes '-' in an identifier.
    static const QString zakazane = QStringLiteral("<>:\"/\\|?*");
    // Most names need nothing done: the text itself, not a copy (opening a company does this for every firm).
    const auto kraj = [](QChar c) { return c.isSpace() || c == u'-'; };
    // These are exactly the texts the slower path below would give back unchanged, so both paths
    // agree.
    if (text.size() >= 2 && !kraj(text.front()) && !kraj(text.back()) &&
        std::none_of(text.begin(), text.end(), [](QChar c) { return zakazane.contains(c); }) &&
        !text.contains(QStringLiteral("--")))
        return text;
    // E.g. " a/b " is trimmed, then its slash becomes a dash, giving "a-b".
    QString t = text.trimmed();
    for (QChar& c : t) {
        if (zakazane.contains(c))
            c = u'-';
    }
    t.replace(QStringLiteral("--"), QStringLiteral("-"));
    // Everything from the first character that is not a dash to the last one; a text of one character has
    // no identifier at all.
    if (t.size() < 2)
        return {};
    qsizetype od = 0;
    qsizetype do_ = t.size();
    while (od < do_ && t[od] == u'-')
        ++od;
    while (do_ > od && t[do_ - 1] == u'-')
        --do_;
    return t.mid(od, do_ - od);
}

// Level 0 is the name alone; 1 adds the city, 2 also street and number, 3 puts the postal code
// before the city, and 4 adds the country right after the name. Empty fields are skipped with
// their comma. At level 4, "Alfa" with CZ, 60200, Brno, Hlavní, 5 gives "Alfa, CZ, 60200 Brno,
// Hlavní 5".
QString text_urovne(const Tfirma& f, int uroven) {
    QString t = f.nazev;
    if (uroven >= 4 && !f.zeme.isEmpty())
        t += QStringLiteral(", ") + f.zeme;
    if (uroven >= 3 && !f.PSC.isEmpty()) {
        t += QStringLiteral(", ") + f.PSC;
        if (!f.obec.isEmpty())
            t += u' ' + f.obec;
    } else if (uroven >= 1 && !f.obec.isEmpty()) {
        t += QStringLiteral(", ") + f.obec;
    }
    if (uroven >= 2 && (!f.ulice.isEmpty() || !f.cislo_domovni.isEmpty())) {
        t += QStringLiteral(", ") + f.ulice;
        if (!f.ulice.isEmpty() && !f.cislo_domovni.isEmpty())
            t += u' ';
        t += f.cislo_domovni;
    }
    return t;
}

QString klic_jmena(const QString& nazev) {
    const QString ID = sanitizovat(nazev);
    // A name too short for an identifier still tells firms apart by itself.
    return (ID.isEmpty() ? nazev.trimmed() : ID).toCaseFolded();
}

bool stejne_ID(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool konfliktni(const Tfirma& jina, const QString& jina_ID, const Tfirma& f, const QString& ID) {
    // A conflict needs different identifiers, the same name (exactly or by key) and at least one
    // differing address field. Two firms with equal names and equal addresses are never a
    // conflict.
    return !stejne_ID(jina_ID, ID) && (jina.nazev == f.nazev || klic_jmena(jina.nazev) == klic_jmena(f.nazev)) &&
           (jina.ulice != f.ulice || jina.cislo_domovni != f.cislo_domovni || jina.PSC != f.PSC ||
            jina.obec != f.obec || jina.zeme != f.zeme);
}

QString ID_s_poradim(const QString& zaklad, int poradi) {
    // A counter of 1 or less gives the bare base; 2 gives "Alfa (2)".
    return poradi <= 1 ? zaklad : zaklad + QStringLiteral(" (%1)").arg(poradi);
}

bool je_ID_s_poradim(const QString& ID, const QString& zaklad) {
    // Accepts the base itself, or the base followed by " (n)" with n of at least 2,
    // case-insensitively. For base "Alfa", "alfa (3)" passes, but "Alfa (1)" and "Alfa (x)" do
    // not.
    if (stejne_ID(ID, zaklad))
        return true;
    const qsizetype n = zaklad.size();
    if (ID.size() < n + 4 || !ID.startsWith(zaklad, Qt::CaseInsensitive) || !ID.endsWith(u')') ||
        QStringView(ID).mid(n, 2) != u" (")
        return false;
    bool ok = false;
    const int poradi = QStringView(ID).mid(n + 2, ID.size() - n - 3).toInt(&ok);
    return ok && poradi >= 2;
}

// Returns the first level of text_urovne whose added field differs: 1 for the city, 2 for street
// or number, 3 for the postal code. Otherwise it returns 4, even when only the country differs or
// nothing does.
int rozlisujici_uroven(const Tfirma& a, const Tfirma& b) {
    if (a.obec != b.obec)
        return 1;
    if (a.ulice != b.ulice || a.cislo_domovni != b.cislo_domovni)
        return 2;
    if (a.PSC != b.PSC)
        return 3;
    return 4;
}

} // namespace identifikatory

using namespace identifikatory;

namespace {

// Counts nesting, so the partners' identifiers are remembered only when the outermost pass begins.
class Hloubka final {
public:
    // The counter stays raised for the guard's lifetime and drops again on every return path.
    explicit Hloubka(int& h) : m_h(h) { ++m_h; }
    ~Hloubka() { --m_h; }
    Hloubka(const Hloubka&) = delete;
    Hloubka& operator=(const Hloubka&) = delete;

private:
    // A reference into the owning object; a Hloubka must not outlive the counter it guards.
    int& m_h;
};

} // namespace

// Uses the name index when one is built, else scans every firm of the context by key. The result
// may contain the firm being named, which callers skip.
std::vector<Tfirma*> Tpartneri_firem::firmy_se_jmenem(const QString& nazev) const {
    const QString klic = klic_jmena(nazev);
    if (m_firmy_podle_jmena)
        return m_firmy_podle_jmena->value(klic);
    std::vector<Tfirma*> vysledek;
    for (const auto& f : m_kontext.firmy) {
        if (f && klic_jmena(f->nazev) == klic)
            vysledek.push_back(f.get());
    }
    return vysledek;
}

// Same as firmy_se_jmenem for partners; partners without a firm are skipped in the scan.
std::vector<Tpartner*> Tpartneri_firem::partneri_se_jmenem(const QString& nazev) const {
    const QString klic = klic_jmena(nazev);
    if (m_partneri_podle_jmena)
        return m_partneri_podle_jmena->value(klic);
    std::vector<Tpartner*> vysledek;
    for (const auto& p : m_kontext.partneri) {
        if (p && p->firma && klic_jmena(p->firma->nazev) == klic)
            vysledek.push_back(p.get());
    }
    return vysledek;
}

bool Tpartneri_firem::volne_ID_firmy(const Tfirma& firma, const QString& ID) const {
    // Free means: empty or the firm's own identifier, or one held by no unread firm or partner
    // file (tracked case-folded), by no other firm of the list, and by no existing file. The file
    // check is made only for names proc_nelze_jmeno_souboru accepts.
    if (ID.isEmpty() || stejne_ID(firma.ID, ID))
        return true;
    const QString klic = ID.toCaseFolded();
    if (m_nenactene_firmy.contains(klic) || m_nenacteni_partneri.contains(klic))
        return false;
    for (const auto& f : m_kontext.firmy) {
        if (f && f.get() != &firma && stejne_ID(f->ID, ID))
            return false;
    }
    // A file no firm of the list stands for (written meanwhile by another program) is not taken over either.
    return !proc_nelze_jmeno_souboru(ID).isEmpty() || !QFileInfo::exists(cesty::soubor_firmy(m_kontext.slozka_dat, ID));
}

QString Tpartneri_firem::ID_firmy_z_textu(const Tfirma& firma, const QString& text) const {
    // Tries the base, then "base (2)", "base (3)" and so on until volne_ID_firmy accepts one. With
    // "Alfa" and "Alfa (2)" taken, the result is "Alfa (3)". An empty base gives an empty
    // identifier.
    const QString zaklad = sanitizovat(text);
    // A firm keeps the identifier it has as long as that is one of the candidates: no rename without a cause.
    if (zaklad.isEmpty() || je_ID_s_poradim(firma.ID, zaklad))
        return zaklad.isEmpty() ? zaklad : firma.ID;
    int poradi = 1;
    while (!volne_ID_firmy(firma, ID_s_poradim(zaklad, poradi)))
        ++poradi;
    return ID_s_poradim(zaklad, poradi);
}

bool Tpartneri_firem::volne_ID_partnera(const Tpartner& partner, const QString& ID) const {
    // Unlike volne_ID_firmy, only the partners of the open context are checked; neither files on
    // disk nor unread partners reserve an identifier here.
    if (ID.isEmpty() || stejne_ID(partner.ID, ID))
        return true;
    return std::none_of(m_kontext.partneri.begin(), m_kontext.partneri.end(),
                        [&](const auto& p) { return p && p.get() != &partner && stejne_ID(p->ID, ID); });
}

QString Tpartneri_firem::ID_partnera_z_textu(const Tpartner& partner, const QString& text) const {
    const QString zaklad = sanitizovat(text);
    if (zaklad.isEmpty() || je_ID_s_poradim(partner.ID, zaklad))
        return zaklad.isEmpty() ? zaklad : partner.ID;
    int poradi = 1;
    while (!volne_ID_partnera(partner, ID_s_poradim(zaklad, poradi)))
        ++poradi;
    return ID_s_poradim(zaklad, poradi);
}

// It runs before the caller builds its Hloubka guard, so only the outermost ID_firmy or
// ID_partnera call, outside m_hromadne, takes the snapshot. stare_ID_partnera can then report
// identifiers from before the whole pass, however many nested renames follow.
void Tpartneri_firem::zapamatovat_ID_partneru() {
    if (m_hloubka > 0 || m_hromadne)
        return;
    m_ID_partneru.clear();
    for (const auto& p : m_kontext.partneri)
        m_ID_partneru.insert(p.get(), p->ID);
}

QString Tpartneri_firem::stare_ID_partnera(const Tpartner& partner, const QString& stare_ID) const {
    const auto it = m_ID_partneru.constFind(&partner);
    // Partners missing from the snapshot, such as ones added after it, fall back to the caller's
    // stare_ID.
    return it != m_ID_partneru.constEnd() ? *it : stare_ID;
}

void Tpartneri_firem::ID_firmy(Tfirma& firma, int rozdil1) {
    zapamatovat_ID_partneru();
    const Hloubka hloubka(m_hloubka);
    const QString stare = firma.ID;
    // uroven ends as the highest level any conflict needs. ctvrta marks that the firm already got
    // its level-4 identifier inside the loop, so that identifier is not derived again below.
    int uroven = 0;
    bool ctvrta = false;
    for (Tfirma* jina : firmy_se_jmenem(firma.nazev)) {
        // Others that already share this identifier, or that have the same address, are left
        // alone.
        if (jina == &firma || !konfliktni(*jina, jina->ID, firma, firma.ID))
            continue;
        const int u = rozlisujici_uroven(*jina, firma);
        if (u < 4) {
            uroven = std::max(uroven, u);
            continue;
        }
        // The two differ only in the country: both take the country into their identifiers.
        const QString jine_stare = jina->ID;
        jina->ID = ID_firmy_z_textu(*jina, text_urovne(*jina, 4));
        if (!ctvrta)
            firma.ID = ID_firmy_z_textu(firma, text_urovne(firma, 4));
        ctvrta = true;
        uroven = 4;
        ID_firmy_zmeneno(*jina, jine_stare);
    }
    // rozdil1 is a level imposed by a calling ID_firmy, and 0 means none; 0 overall means no
    // conflict, so the name alone is used.
    const int konecna = std::max(rozdil1, uroven);
    if (konecna == 0) {
        firma.ID = ID_firmy_z_textu(firma, firma.nazev);
    } else if (konecna < 4) {
        // Only the outermost call pushes the level onto the conflicting firms. E.g. "Alfa" in Brno
        // against "Alfa" in Praha gives level 1: the other is renamed via ID_firmy(*jina, 1) to
        // "Alfa, Praha", then this firm becomes "Alfa, Brno". The nested call gets a nonzero
        // rozdil1 and does not recurse again.
        if (rozdil1 == 0) {
            for (Tfirma* jina : firmy_se_jmenem(firma.nazev)) {
                if (jina != &firma && konfliktni(*jina, jina->ID, firma, firma.ID))
                    ID_firmy(*jina, konecna);
            }
        }
        firma.ID = ID_firmy_z_textu(firma, text_urovne(firma, konecna));
    } else if (!ctvrta) {
        firma.ID = ID_firmy_z_textu(firma, text_urovne(firma, 4));
    }
    // A firm that had no identifier goes through no rename here; ID_firmy_zmeneno also returns at
    // once when the identifier came out unchanged.
    if (!stare.isEmpty())
        ID_firmy_zmeneno(firma, stare);
}

// Mirrors ID_firmy over partners, comparing the names and addresses of their firms but the
// partners' own identifiers. A partner without a firm keeps its identifier.
void Tpartneri_firem::ID_partnera(Tpartner& partner, int rozdil1) {
    if (!partner.firma)
        return;
    zapamatovat_ID_partneru();
    const Hloubka hloubka(m_hloubka);
    const Tfirma& firma = *partner.firma;
    const QString stare = partner.ID;
    int uroven = 0;
    bool ctvrta = false;
    for (Tpartner* jiny : partneri_se_jmenem(firma.nazev)) {
        if (jiny == &partner || !konfliktni(*jiny->firma, jiny->ID, firma, partner.ID))
            continue;
        const int u = rozlisujici_uroven(*jiny->firma, firma);
        if (u < 4) {
            uroven = std::max(uroven, u);
            continue;
        }
        const QString jine_stare = jiny->ID;
        jiny->ID = ID_partnera_z_textu(*jiny, text_urovne(*jiny->firma, 4));
        if (!ctvrta)
            partner.ID = ID_partnera_z_textu(partner, text_urovne(firma, 4));
        ctvrta = true;
        uroven = 4;
        ID_partnera_zmeneno(*jiny, jine_stare);
    }
    const int konecna = std::max(rozdil1, uroven);
    if (konecna == 0) {
        partner.ID = ID_partnera_z_textu(partner, firma.nazev);
    } else if (konecna < 4) {
        if (rozdil1 == 0) {
            for (Tpartner* jiny : partneri_se_jmenem(firma.nazev)) {
                if (jiny != &partner && konfliktni(*jiny->firma, jiny->ID, firma, partner.ID))
                    ID_partnera(*jiny, konecna);
            }
        }
        partner.ID = ID_partnera_z_textu(partner, text_urovne(firma, konecna));
    } else if (!ctvrta) {
        partner.ID = ID_partnera_z_textu(partner, text_urovne(firma, 4));
    }
    if (!stare.isEmpty())
        ID_partnera_zmeneno(partner, stare);
}

// The firm's file is written under the new identifier and read back. Then the open company's
// partner file moves, other firms are told of the rename, and the old firm file is deleted if
// nothing needs it. Finally the firm's partner is re-identified. Any failure before the partner
// file moves puts the old identifier and date back.
void Tpartneri_firem::ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID) {
    if (stare_ID == firma.ID)
        return;
    const TDatum drivejsi_cas = firma.datum;
    firma.datum = ted();
    // vratit restores both the identifier and the date, then reports the old name, the new name
    // and the reason together.
    const auto vratit = [&](const QString& proc) {
        const QString nove_ID = firma.ID;
        firma.ID = stare_ID;
        firma.datum = drivejsi_cas;
        nahlasit(Vysledek_zapisu{
            QStringLiteral("Firmu „%1“ nelze přejmenovat na „%2“; zůstává uložena pod původním jménem „%3“. ")
                .arg(firma.nazev, nove_ID, stare_ID) +
            proc});
    };
    // The file under the new identifier first, read back; nothing is renamed, removed or logged before.
    if (const QString proc = zapsat_a_overit_firmu(firma); !proc.isEmpty()) {
        // A firm without a previous identifier has nothing to go back to, so only the error is
        // reported.
        if (stare_ID.isEmpty())
            nahlasit(Vysledek_zapisu{proc});
        else
            vratit(proc);
        return;
    }

    // The open company's partner of this firm: found by the firm itself, else by a partner file that still
    // carries the old identifier.
    std::shared_ptr<Tpartner> partner;
    for (const auto& p : m_kontext.partneri) {
        if (p->firma.get() == &firma) {
            partner = p;
            break;
        }
    }
    // The fallback accepts the partner found under the old identifier only if its firm still
    // carries that identifier.
    if (!partner && !stare_ID.isEmpty()) {
        const auto p = m_kontext.partner(stare_ID);
        if (p && p->firma && p->firma->ID == stare_ID)
            partner = p;
    }
    // Its partner file follows, read or not; when it cannot, the firm goes back to its old file.
    if (!stare_ID.isEmpty() && !m_kontext.slozka_firmy.isEmpty() && proc_nelze_jmeno_souboru(stare_ID).isEmpty() &&
        QFileInfo::exists(cesty::soubor_partnera(m_kontext.slozka_firmy, stare_ID))) {
        QString proc;
        if (!prejmenovat_soubor_partnera(m_kontext.slozka_firmy, stare_ID, firma.ID, &proc)) {
            // Identifiers that differ only in case name the same file, which must not be deleted.
            // Otherwise the file just written under the new identifier is removed before the firm
            // reverts.
            if (!stejne_ID(stare_ID, firma.ID))
                smazat_soubor(cesty::soubor_firmy(m_kontext.slozka_dat, firma.ID));
            vratit(proc);
            return;
        }
        // The unread-partner reservation follows the file to its new identifier, so volne_ID_firmy
        // keeps refusing that name.
        if (m_nenacteni_partneri.remove(stare_ID.toCaseFolded()))
            m_nenacteni_partneri.insert(firma.ID.toCaseFolded());
        if (partner) {
            // Recorded under the partner's current identifier, before ID_partnera at the end gives
            // it a new one.
            m_kontext.smazane_firmy.push_back({partner->ID, ted()});
            zapsat_do_logu(cesty::log_firem(m_kontext.slozka_firmy), partner->ID);
        }
    }
    if (!stare_ID.isEmpty())
        prejmenovat_v_ostatnich_firmach(stare_ID, firma.ID);

    // The old file goes last, and only when no firm and no partner file of any own company still needs it.
    const bool stary_sdileny = std::any_of(m_kontext.firmy.begin(), m_kontext.firmy.end(),
                                           [&](const auto& f) { return f && f->ID == stare_ID; });
    if (!stare_ID.isEmpty() && !stary_sdileny && !stejne_ID(stare_ID, firma.ID) &&
        proc_nelze_jmeno_souboru(stare_ID).isEmpty() && !ma_soubor_partnera(stare_ID))
        nahlasit(smazat_soubor(cesty::soubor_firmy(m_kontext.slozka_dat, stare_ID)));
    // The partner is re-identified last, after its file has moved to the firm's new identifier.
    if (partner)
        ID_partnera(*partner, 0);
}

// Returns an empty text on success, else the reason. The own firm (moje_firma) is written but not
// read back; other firms count as verified when the name read back matches.
QString Tpartneri_firem::zapsat_a_overit_firmu(const Tfirma& firma) {
    if (const auto v = Zapsat_firmu(firma); !v.ok())
        return v.chyba;
    if (&firma == &m_kontext.moje_firma)
        return {};
    const QString cesta = cesty::soubor_firmy(m_kontext.slozka_dat, firma.ID);
    const auto zpet = Nacist_firmu_ze_souboru(cesta);
    if (!zpet || zpet->nazev != firma.nazev)
        return QStringLiteral("Soubor %1 se po zápisu nepodařilo přečíst.").arg(cesta);
    return {};
}

bool Tpartneri_firem::ma_soubor_partnera(const QString& ID_firmy) const {
    // Checks the open company's folder first, then each own company's folder whose identifier is a
    // valid file name.
    if (!m_kontext.slozka_firmy.isEmpty() &&
        QFileInfo::exists(cesty::soubor_partnera(m_kontext.slozka_firmy, ID_firmy)))
        return true;
    return std::any_of(m_kontext.moje_firmy.begin(), m_kontext.moje_firmy.end(), [&](const Tmoje_firma& mf) {
        return proc_nelze_jmeno_souboru(mf.identifikator()).isEmpty() &&
               QFileInfo::exists(
                   cesty::soubor_partnera(cesty::slozka_firmy(m_kontext.slozka_dat, mf.identifikator()), ID_firmy));
    });
}

void Tpartneri_firem::ID_partnera_zmeneno(Tpartner& partner, const QString& stare_ID) {
    // The comparison is against the identifier from before the pass, so a rename that ends where
    // it began changes nothing.
    const QString predchozi = stare_ID_partnera(partner, stare_ID);
    if (predchozi == partner.ID)
        return;
    // Updating the snapshot lets a later call in the same pass see this identifier as the previous
    // one.
    m_ID_partneru.insert(&partner, partner.ID);
    // A partner whose firm has no identifier yet is new; whoever creates it writes it.
    if (!partner.firma || partner.firma->ID.isEmpty())
        return;
    // Without a batch, the rename is completed at once for this one partner.
    if (!m_prejmenovani) {
        dokoncit_prejmenovani({{&partner, predchozi}});
        return;
    }
    // Within a pass a partner may be renamed twice: what counts is where it started.
    const bool uz_je =
        std::any_of(m_prejmenovani->begin(), m_prejmenovani->end(), [&](const auto& p) { return p.first == &partner; });
    // Within a batch, only the first recorded previous identifier of a partner is kept.
    if (!uz_je)
        m_prejmenovani->push_back({&partner, predchozi});
}

// Runs in three phases. First each partner file is written under its new identifier, and any
// partner that fails reverts. Then every invoice and cash document of the written partners is
// saved again. Partners with any failed document take back their old identifier and have their
// file and already-saved documents written again; the others get their old identifier recorded as
// deleted.
void Tpartneri_firem::dokoncit_prejmenovani(const std::vector<std::pair<Tpartner*, QString>>& prejmenovani) {
    const auto vratit_ID = [&](Tpartner& p, const QString& predchozi) {
        p.ID = predchozi;
        m_ID_partneru.insert(&p, predchozi);
    };
    // The partner files first.
    std::vector<std::pair<Tpartner*, QString>> zapsani;
    for (const auto& [p, predchozi] : prejmenovani) {
        // A partner whose identifier came back to where it started has nothing to write.
        if (p->ID == predchozi)
            continue;
        p->datum = ted();
        if (const auto v = Zapsat_partnera(*p); !v.ok()) {
            vratit_ID(*p, predchozi);
            nahlasit(
                Vysledek_zapisu{QStringLiteral("Partnera „%1“ nelze přejmenovat; zůstává pod identifikátorem „%2“. ")
                                    .arg(p->ID, predchozi) +
                                v.chyba});
            continue;
        }
        zapsani.push_back({p, predchozi});
    }

    // Then every document of these partners carries the new identifier, or the partner takes its old one back.
    QSet<const Tpartner*> mnozina;
    for (const auto& z : zapsani)
        mnozina.insert(z.first);
    QSet<const Tpartner*> selhali;
    std::vector<std::function<Vysledek_zapisu()>> prepsane;
    QHash<const Tpartner*, std::vector<std::size_t>> prepsane_partnera;
    // Each write runs once. On success its closure and index are kept per partner, so it can be
    // replayed after a rollback; on failure the error is reported and the partner is marked as
    // failed.
    const auto prepsat = [&](const Tpartner* p, std::function<Vysledek_zapisu()> zapis) {
        if (const auto v = zapis(); !v.ok()) {
            nahlasit(v);
            selhali.insert(p);
            return;
        }
        prepsane_partnera[p].push_back(prepsane.size());
        prepsane.push_back(std::move(zapis));
    };
    // Documents are saved again only when m_doklady is set and some partner file was written.
    if (m_doklady && !mnozina.isEmpty()) {
        for (const auto& f : m_kontext.faktury) {
            if (f->partner && mnozina.contains(f->partner.get())) {
                f->datum = ted();
                prepsat(f->partner.get(), [this, f] { return m_doklady->Ulozit_fakturu(m_kontext, *f); });
            }
        }
        for (const auto& d : m_kontext.pokladni_doklady) {
            if (d->partner && mnozina.contains(d->partner.get())) {
                d->datum = ted();
                prepsat(d->partner.get(), [this, d] { return m_doklady->Ulozit_pokladni_doklad(m_kontext, *d); });
            }
        }
    }
    for (const auto& [p, predchozi] : zapsani) {
        if (selhali.contains(p)) {
            const QString nove_ID = p->ID;
            vratit_ID(*p, predchozi);
            p->datum = ted();
            nahlasit(Zapsat_partnera(*p));
            // Replaying the stored closures saves the same document objects again, now that their
            // partner carries the old identifier.
            for (const std::size_t i : prepsane_partnera.value(p))
                nahlasit(prepsane[i]());
            nahlasit(Vysledek_zapisu{
                QStringLiteral("Partnera „%1“ nelze přejmenovat na „%2“, protože se nepodařilo uložit všechny jeho "
                               "doklady; zůstává pod identifikátorem „%3“ i se všemi doklady.")
                    .arg(predchozi, nove_ID, predchozi)});
            continue;
        }
        // The old identifier is recorded once: skipped when empty, or when
        // m_kontext.smazany_partner already reports it.
        if (!predchozi.isEmpty() && !m_kontext.smazany_partner(predchozi)) {
            m_kontext.smazani_partneri.push_back({predchozi, ted()});
            zapsat_do_logu(cesty::log_partneru(m_kontext.slozka_firmy), predchozi);
        }
    }
}

} // namespace kal
