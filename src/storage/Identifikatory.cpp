#include "Identifikatory.h"

#include "Cesty.h"
#include "PartneriFirem.h"

#include "model/Kontext.h"
#include "platform/VypisSouboru.h"

#include <algorithm>

namespace kal {

namespace identifikatory {

QString sanitizovat(const QString& text) {
    static const QString zakazane = QStringLiteral("<>:\"/\\|?*");
    // Most names need nothing done: the text itself, not a copy (opening a company does this for every firm).
    const auto kraj = [](QChar c) { return c.isSpace() || c == u'-'; };
    if (text.size() >= 2 && !kraj(text.front()) && !kraj(text.back()) &&
        std::none_of(text.begin(), text.end(), [](QChar c) { return zakazane.contains(c); }) &&
        !text.contains(QStringLiteral("--")))
        return text;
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

bool konfliktni(const Tfirma& jina, const QString& jina_ID, const Tfirma& f, const QString& ID) {
    return jina_ID != ID && jina.nazev == f.nazev &&
           (jina.ulice != f.ulice || jina.cislo_domovni != f.cislo_domovni || jina.PSC != f.PSC ||
            jina.obec != f.obec || jina.zeme != f.zeme);
}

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
    explicit Hloubka(int& h) : m_h(h) { ++m_h; }
    ~Hloubka() { --m_h; }
    Hloubka(const Hloubka&) = delete;
    Hloubka& operator=(const Hloubka&) = delete;

private:
    int& m_h;
};

} // namespace

std::vector<Tfirma*> Tpartneri_firem::firmy_se_jmenem(const QString& nazev) const {
    if (m_firmy_podle_jmena)
        return m_firmy_podle_jmena->value(nazev);
    std::vector<Tfirma*> vysledek;
    for (const auto& f : m_kontext.firmy) {
        if (f && f->nazev == nazev)
            vysledek.push_back(f.get());
    }
    return vysledek;
}

std::vector<Tpartner*> Tpartneri_firem::partneri_se_jmenem(const QString& nazev) const {
    if (m_partneri_podle_jmena)
        return m_partneri_podle_jmena->value(nazev);
    std::vector<Tpartner*> vysledek;
    for (const auto& p : m_kontext.partneri) {
        if (p && p->firma && p->firma->nazev == nazev)
            vysledek.push_back(p.get());
    }
    return vysledek;
}

void Tpartneri_firem::zapamatovat_ID_partneru() {
    if (m_hloubka > 0 || m_hromadne)
        return;
    m_ID_partneru.clear();
    for (const auto& p : m_kontext.partneri)
        m_ID_partneru.insert(p.get(), p->ID);
}

QString Tpartneri_firem::stare_ID_partnera(const Tpartner& partner, const QString& stare_ID) const {
    const auto it = m_ID_partneru.constFind(&partner);
    return it != m_ID_partneru.constEnd() ? *it : stare_ID;
}

void Tpartneri_firem::ID_firmy(Tfirma& firma, int rozdil1) {
    zapamatovat_ID_partneru();
    const Hloubka hloubka(m_hloubka);
    const QString stare = firma.ID;
    int uroven = 0;
    bool ctvrta = false;
    for (Tfirma* jina : firmy_se_jmenem(firma.nazev)) {
        if (jina == &firma || !konfliktni(*jina, jina->ID, firma, firma.ID))
            continue;
        const int u = rozlisujici_uroven(*jina, firma);
        if (u < 4) {
            uroven = std::max(uroven, u);
            continue;
        }
        // The two differ only in the country: both take the country into their identifiers.
        const QString jine_stare = jina->ID;
        jina->ID = sanitizovat(text_urovne(*jina, 4));
        if (!ctvrta)
            firma.ID = sanitizovat(text_urovne(firma, 4));
        ctvrta = true;
        uroven = 4;
        ID_firmy_zmeneno(*jina, jine_stare);
    }
    const int konecna = std::max(rozdil1, uroven);
    if (konecna == 0) {
        firma.ID = sanitizovat(firma.nazev);
    } else if (konecna < 4) {
        if (rozdil1 == 0) {
            for (Tfirma* jina : firmy_se_jmenem(firma.nazev)) {
                if (jina != &firma && konfliktni(*jina, jina->ID, firma, firma.ID))
                    ID_firmy(*jina, konecna);
            }
        }
        firma.ID = sanitizovat(text_urovne(firma, konecna));
    } else if (!ctvrta) {
        firma.ID = sanitizovat(text_urovne(firma, 4));
    }
    if (!stare.isEmpty())
        ID_firmy_zmeneno(firma, stare);
}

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
        jiny->ID = sanitizovat(text_urovne(*jiny->firma, 4));
        if (!ctvrta)
            partner.ID = sanitizovat(text_urovne(firma, 4));
        ctvrta = true;
        uroven = 4;
        ID_partnera_zmeneno(*jiny, jine_stare);
    }
    const int konecna = std::max(rozdil1, uroven);
    if (konecna == 0) {
        partner.ID = sanitizovat(firma.nazev);
    } else if (konecna < 4) {
        if (rozdil1 == 0) {
            for (Tpartner* jiny : partneri_se_jmenem(firma.nazev)) {
                if (jiny != &partner && konfliktni(*jiny->firma, jiny->ID, firma, partner.ID))
                    ID_partnera(*jiny, konecna);
            }
        }
        partner.ID = sanitizovat(text_urovne(firma, konecna));
    } else if (!ctvrta) {
        partner.ID = sanitizovat(text_urovne(firma, 4));
    }
    if (!stare.isEmpty())
        ID_partnera_zmeneno(partner, stare);
}

void Tpartneri_firem::ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID) {
    if (stare_ID == firma.ID)
        return;
    firma.datum = ted();
    nahlasit(Zapsat_firmu(firma));
    // Firms of identical details share one file; it goes only with the last of them.
    const bool stary_sdileny = std::any_of(m_kontext.firmy.begin(), m_kontext.firmy.end(),
                                           [&](const auto& f) { return f && f->ID == stare_ID; });
    if (!stare_ID.isEmpty() && !stary_sdileny && proc_nelze_jmeno_souboru(stare_ID).isEmpty())
        nahlasit(smazat_soubor(cesty::soubor_firmy(m_kontext.slozka_dat, stare_ID)));

    // The open company's partner of this firm: found by the firm itself, else by a partner file that still
    // carries the old identifier.
    std::shared_ptr<Tpartner> partner;
    for (const auto& p : m_kontext.partneri) {
        if (p->firma.get() == &firma) {
            partner = p;
            break;
        }
    }
    if (!partner && !stare_ID.isEmpty()) {
        const auto p = m_kontext.partner(stare_ID);
        if (p && p->firma && p->firma->ID == stare_ID)
            partner = p;
    }
    if (partner && !m_kontext.slozka_firmy.isEmpty()) {
        if (prejmenovat_soubor_partnera(m_kontext.slozka_firmy, stare_ID, firma.ID)) {
            m_kontext.smazane_firmy.push_back({partner->ID, ted()});
            zapsat_do_logu(cesty::log_firem(m_kontext.slozka_firmy), partner->ID);
        }
    }
    if (!stare_ID.isEmpty())
        prejmenovat_v_ostatnich_firmach(stare_ID, firma.ID);
    if (partner)
        ID_partnera(*partner, 0);
}

void Tpartneri_firem::ID_partnera_zmeneno(Tpartner& partner, const QString& stare_ID) {
    const QString predchozi = stare_ID_partnera(partner, stare_ID);
    if (predchozi == partner.ID)
        return;
    m_ID_partneru.insert(&partner, partner.ID);
    // A partner whose firm has no identifier yet is new; whoever creates it writes it.
    if (!partner.firma || partner.firma->ID.isEmpty())
        return;
    partner.datum = ted();
    nahlasit(Zapsat_partnera(partner));
    if (!predchozi.isEmpty() && !m_kontext.smazany_partner(predchozi)) {
        m_kontext.smazani_partneri.push_back({predchozi, ted()});
        zapsat_do_logu(cesty::log_partneru(m_kontext.slozka_firmy), predchozi);
    }
    if (m_prejmenovani)
        m_prejmenovani->push_back(&partner);
    else
        prepsat_doklady({&partner});
}

} // namespace kal
