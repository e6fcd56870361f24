#include "EditorFaktury.h"

#include "model/CastkyDokladu.h"
#include "model/Cislovani.h"
#include "model/KontrolaCisla.h"
#include "model/PravidlaDokladu.h"
#include "model/PreteceniCastky.h"
#include "model/TextCastky.h"
#include "model/Zaokrouhleni.h"
#include "output/SouboryPDF.h"
#include "storage/DokladyFirmy.h"
#include "storage/MazaniDokladu.h"
#include "storage/PartneriFirem.h"

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

constexpr int kMinSplatnost = 4;
constexpr int kMaxSplatnost = 60;
constexpr int kVychoziSplatnost = 14;
const Money kSetina = Money::fromRaw(100);

TDatum den(TDatum d) {
    return std::floor(d);
}

QString porovnatelna_poznamka(const QString& t) {
    return Normalizovat_konce_radku(t).trimmed();
}

} // namespace

Tucet_editoru Tucet_editoru::z(const Tbankovni_ucet& u) {
    Tucet_editoru e;
    e.BAN = u.BAN;
    if (u.banka) {
        e.BC = u.banka->BC;
        e.BIC = u.banka->BIC;
        e.zeme_banky = u.banka->zeme;
    }
    return e;
}

Teditor_faktury::Teditor_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                 Tdoklady_firmy& doklady, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_doklady(doklady) {
    Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
}

std::vector<Money> Teditor_faktury::sazby_DPH() const {
    std::vector<Money> sazby;
    for (const QString& t : m_kontext.sazby_DPH)
        if (const auto m = Zkusit_precist_castku(t); m && !m->isZero())
            sazby.push_back(*m);
    return sazby;
}

QStringList Teditor_faktury::nabidka_sazeb() const {
    QStringList s{QStringLiteral("0")};
    for (Money m : sazby_DPH())
        s << Cislo_jako_text(m);
    return s;
}

QString Teditor_faktury::vychozi_sazba() const {
    const std::vector<Money> sazby = sazby_DPH();
    return sazby.empty() ? QStringLiteral("0") : Cislo_jako_text(sazby.back());
}

// --- Texts -----------------------------------------------------------------------------------------------------

QString Teditor_faktury::titulek() const {
    static const char16_t* const nazvy[] = {u"běžná faktura", u"proforma faktura", u"zálohová faktura",
                                            u"stornovací doklad", u"opravný doklad"};
    const auto t = static_cast<std::size_t>(m_stav.typ);
    const QString nazev = t < 5 ? QString::fromUtf16(nazvy[t]) : QString();
    return (m_stav.smer == Tsmer::odchozi ? QStringLiteral("Odchozí ") : QStringLiteral("Příchozí ")) + nazev;
}

QString Teditor_faktury::popisek_partnera() const {
    return m_stav.smer == Tsmer::odchozi ? QStringLiteral("Odběratel:") : QStringLiteral("Dodavatel:");
}

QString Teditor_faktury::titulek_faktur_partnera() const {
    return m_stav.smer == Tsmer::odchozi ? QStringLiteral("Faktury pro tohoto odběratele")
                                         : QStringLiteral("Faktury pro tohoto dodavatele");
}

QString Teditor_faktury::titulek_poslednich_faktur() const {
    return m_stav.smer == Tsmer::odchozi ? QStringLiteral("Poslední odchozí faktury")
                                         : QStringLiteral("Poslední příchozí faktury");
}

QString Teditor_faktury::text_ulozit_a_odeslat() const {
    return m_stav.zmena ? QStringLiteral("Uložit a odeslat") : QStringLiteral("Odeslat");
}

QString Teditor_faktury::text_ulozit_a_vytisknout() const {
    return m_stav.zmena ? QStringLiteral("Uložit a vytisknout") : QStringLiteral("Vytisknout");
}

QString Teditor_faktury::text_otevrit_PDF() const {
    return m_stav.zmena ? QStringLiteral("Uložit a otevřít PDF (F6)") : QStringLiteral("Otevřít PDF (F6)");
}

QStringList Teditor_faktury::popisky_partnera() const {
    QStringList r;
    if (!m_stav.partner || !m_stav.partner->firma)
        return r;
    const Tfirma& f = *m_stav.partner->firma;
    r << f.nazev;
    QString ulice = f.ulice;
    QString cislo = f.cislo_domovni;
    if (!f.cislo_orientacni.isEmpty())
        cislo += (cislo.isEmpty() ? QString() : QStringLiteral("/")) + f.cislo_orientacni;
    if (!cislo.isEmpty())
        ulice += (ulice.isEmpty() ? QString() : QStringLiteral(" ")) + cislo;
    if (!ulice.isEmpty())
        r << ulice;
    const QString obec = (f.PSC + QStringLiteral(" ") + f.obec).trimmed();
    if (!obec.isEmpty())
        r << obec;
    if (!f.zeme.isEmpty() && f.zeme != m_kontext.moje_firma.zeme)
        r << f.zeme;
    QString ic = QStringLiteral("IČ: ") + f.IC;
    if (!f.DIC.isEmpty())
        ic += QStringLiteral("   DIČ: ") + f.DIC;
    r << ic;
    return r;
}

// --- Field availability ----------------------------------------------------------------------------------------

Tfirma Teditor_faktury::dodavatel_editoru() const {
    if (m_stav.smer == Tsmer::odchozi)
        return m_upravovana ? m_upravovana->dodavatel : m_kontext.moje_firma;
    return m_stav.partner && m_stav.partner->firma ? *m_stav.partner->firma : Tfirma{};
}

bool Teditor_faktury::platce() const {
    const Tfirma* partner = m_stav.partner ? m_stav.partner->firma.get() : nullptr;
    return Platce_v_editoru(m_stav.smer, m_upravovana.get(), m_kontext.moje_firma, partner);
}

bool Teditor_faktury::platce_odberatel() const {
    if (m_stav.smer == Tsmer::odchozi)
        return m_stav.partner && m_stav.partner->firma && m_stav.partner->firma->platce_DPH;
    return m_upravovana ? m_upravovana->odberatel.platce_DPH : m_kontext.moje_firma.platce_DPH;
}

bool Teditor_faktury::nabizet_jen_zaklad() const {
    const bool jina_zeme =
        m_stav.partner && m_stav.partner->firma && m_stav.partner->firma->zeme != m_kontext.moje_firma.zeme;
    return Nabizene_typy_ceny(m_stav.typ, platce(), platce_odberatel(), jina_zeme).contains(Ttyp_ceny::jen_zaklad);
}

bool Teditor_faktury::zobrazit_cislo_objednavky() const {
    return m_kontext.nastaveni.cislo_objednavky || !m_stav.cislo_objednavky.isEmpty();
}

bool Teditor_faktury::zobrazit_KS() const {
    return zobrazit_ucet() && (m_kontext.nastaveni.konstantni_symbol || !m_stav.KS.isEmpty());
}

Money Teditor_faktury::minimum_zaokrouhleni() const {
    return Meze_zaokrouhleni(m_stav.forma_uhrady, m_stav.mena.get()).minimum;
}

int Teditor_faktury::vychozi_doba_splatnosti() const {
    const int d = m_kontext.nastaveni.doba_splatnosti;
    return d >= kMinSplatnost && d <= kMaxSplatnost ? d : kVychoziSplatnost;
}

Money Teditor_faktury::zaokrouhleni_meny() const {
    if (m_stav.smer == Tsmer::prichozi)
        return kSetina;
    return Zaokrouhleni_po_volbe_meny(m_stav.mena.get(), m_stav.forma_uhrady, m_kontext.nastaveni.zaokrouhleni);
}

// --- Clearing and loading --------------------------------------------------------------------------------------

void Teditor_faktury::Prepnout_typ(Ttyp_dokladu typ) {
    m_stav.typ = typ;
    if (!m_nacitani) {
        Povoleni_ulozeni();
        Q_EMIT zmeneno();
    }
}

void Teditor_faktury::Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka) {
    if (otazka && Je_upravovana() &&
        !m_uzivatel.otazka(QStringLiteral("Vystaveni nové faktury"),
                           QStringLiteral("Opravdu chceš vymazat doposud na fakturu zadané údaje?"),
                           Uzivatel::Typ::varovani))
        return;

    // The partner's own period survives only when an edited document is cleared.
    const int doba = m_upravovana && m_stav.partner && !m_stav.partner->doba_splatnosti_obecna
                         ? m_stav.partner->doba_splatnosti
                         : vychozi_doba_splatnosti();

    m_nacitani = true;
    m_upravovana.reset();
    m_zdrojova.reset();
    m_zalohy.clear();
    m_stav.smer = smer;
    Prepnout_typ(typ);
    m_vlastni_cislo = false;
    m_stav.popis.clear();
    m_stav.datum_vystaveni = dnes();
    m_stav.DUZP = dnes();
    m_stav.doba_splatnosti = doba >= kMinSplatnost && doba <= kMaxSplatnost ? doba : vychozi_doba_splatnosti();
    m_stav.zobrazit_datum_splatnosti = smer == Tsmer::prichozi;
    Nastavit_datum_splatnosti();
    m_stav.partner.reset();
    Aktualizovat_cislo();
    m_cislo_pri_vstupu = m_stav.cislo;
    m_stav.cislo_objednavky.clear();
    m_stav.forma_uhrady = kFormaUhradyPrevod;
    Naplnit_ucty();
    m_stav.KS.clear();
    m_stav.duvod_opravy.clear();
    m_stav.poznamka_pred_polozkami.clear();
    m_stav.poznamka_na_konci.clear();
    m_stav.mena = m_kontext.meny.empty() ? nullptr : m_kontext.meny.front();
    m_stav.zaokrouhleni = zaokrouhleni_meny();
    m_stav.jazyk = m_kontext.jazyky.empty() ? QStringLiteral("cs") : m_kontext.jazyky.front()->kod;
    m_stav.rezim_polozek = false;
    m_stav.cena_dokladu.clear();
    m_stav.polozky.clear();
    m_platce = platce();
    m_platce_znam = true;
    Pridat_polozku();
    Pridat_sazby({});
    m_nacitani = false;
    Zobrazit_celkove_castky();
    Povoleni_ulozeni();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Q_EMIT zmeneno();
}

void Teditor_faktury::Naplnit_ucty() {
    m_stav.ucty.clear();
    m_stav.vybrany_ucet = -1;
    if (m_upravovana && slovo_formy_uhrady(kFormaUhradyPrevod) == m_upravovana->forma_uhrady &&
        !m_upravovana->BAN.isEmpty()) {
        Tucet_editoru u;
        u.BAN = m_upravovana->BAN;
        u.BC = m_upravovana->BC;
        u.BIC = m_upravovana->BIC;
        for (const auto& b : m_kontext.banky)
            if (b && b->BC == u.BC && (u.BIC.isEmpty() || b->BIC == u.BIC)) {
                u.zeme_banky = b->zeme;
                break;
            }
        m_stav.ucty.push_back(u);
    }
    if (m_stav.smer == Tsmer::prichozi) {
        if (m_stav.partner && m_stav.partner->bankovni_ucet) {
            const Tucet_editoru u = Tucet_editoru::z(*m_stav.partner->bankovni_ucet);
            if (m_stav.ucty.empty() || !m_stav.ucty.front().stejny(u))
                m_stav.ucty.push_back(u);
        }
    } else {
        for (const auto& u : m_kontext.nastaveni.bankovni_ucty) {
            if (!u)
                continue;
            const Tucet_editoru e = Tucet_editoru::z(*u);
            if (m_stav.ucty.empty() || !m_stav.ucty.front().stejny(e))
                m_stav.ucty.push_back(e);
        }
    }
    if (!m_stav.ucty.empty())
        m_stav.vybrany_ucet = 0;
}

void Teditor_faktury::Nacist_fakturu(const Pfaktura& f, bool pouzit_pro_jinou) {
    if (!f)
        return;
    m_nacitani = true;
    m_upravovana = f;
    m_zdrojova.reset();
    m_zalohy.clear();
    m_stav.smer = f->smer;
    Prepnout_typ(f->typ);
    if (f->partner)
        Vybrat_partnera(f->partner);
    else
        m_stav.partner.reset();

    m_stav.popis = f->popis;
    m_stav.cislo = f->cislo;
    m_format_cisla = f->format_cisla;
    m_vlastni_cislo = false;
    m_stav.cislo_objednavky = f->cislo_objednavky;
    m_stav.datum_vystaveni = den(f->datum_vystaveni);
    m_stav.DUZP = platce() ? den(f->DUZP) : m_stav.datum_vystaveni;
    const int doba = static_cast<int>(den(f->datum_splatnosti) - m_stav.datum_vystaveni);
    m_stav.doba_splatnosti = std::clamp(doba, kMinSplatnost, kMaxSplatnost);
    m_stav.zobrazit_datum_splatnosti = f->smer == Tsmer::prichozi;
    Nastavit_datum_splatnosti();
    m_stav.forma_uhrady = forma_uhrady_ze_slova(f->forma_uhrady);
    Naplnit_ucty();
    m_stav.KS = f->KS;
    m_stav.duvod_opravy.clear();
    if (const auto* o = dynamic_cast<const Topravny*>(f.get())) {
        m_stav.duvod_opravy = o->duvod_opravy;
        m_zdrojova = m_kontext.faktura(f->smer, o->oprava);
    }
    m_stav.poznamka_pred_polozkami = f->poznamka_pred_polozkami;
    m_stav.poznamka_na_konci = f->poznamka_na_konci;
    m_stav.mena = f->mena ? m_kontext.mena(f->mena->kod) : nullptr;
    if (!m_stav.mena)
        m_stav.mena = f->mena ? f->mena : (m_kontext.meny.empty() ? nullptr : m_kontext.meny.front());
    m_stav.zaokrouhleni = f->smer == Tsmer::odchozi && f->zaokrouhleni >= kSetina ? f->zaokrouhleni : kSetina;
    m_stav.jazyk = f->jazyk;
    m_stav.rezim_polozek = !f->polozky.empty();
    m_stav.cena_dokladu.clear();

    // The rows: stored items, else stored rate amounts, else the stored total.
    m_platce = platce();
    m_platce_znam = true;
    m_stav.polozky.clear();
    for (const Tpolozka& p : f->polozky)
        Pridat_polozku(&p);
    if (f->polozky.empty())
        Pridat_polozku();
    Pridat_sazby(f->polozky.empty() ? f->sazby : TDPH_sazby{});
    if (f->polozky.empty() && f->sazby.empty())
        m_stav.cena_dokladu = Formatovat_castku(f->cena);

    if (f->typ == Ttyp_dokladu::bezna && !pouzit_pro_jinou)
        for (const Pfaktura& z : m_kontext.faktury)
            if (z && z->typ == Ttyp_dokladu::zalohova && z->smer == f->smer)
                if (const QString* b = pole_bezna(*z); b && *b == f->cislo)
                    m_zalohy.push_back(z);

    if (pouzit_pro_jinou) {
        // A template gives a new document of today with a fresh number.
        const int doba_sablony = m_stav.partner && !m_stav.partner->doba_splatnosti_obecna
                                     ? m_stav.partner->doba_splatnosti
                                     : vychozi_doba_splatnosti();
        m_upravovana.reset();
        m_zdrojova.reset();
        m_stav.datum_vystaveni = dnes();
        m_stav.DUZP = dnes();
        m_stav.doba_splatnosti = std::clamp(doba_sablony, kMinSplatnost, kMaxSplatnost);
        Nastavit_datum_splatnosti();
        Aktualizovat_cislo();
        Naplnit_ucty();
    }
    m_cislo_pri_vstupu = m_stav.cislo;
    m_nacitani = false;
    Zobrazit_celkove_castky();
    Povoleni_ulozeni();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Q_EMIT zmeneno();
}

// --- Change detection ------------------------------------------------------------------------------------------

bool Teditor_faktury::Je_upravovana() const {
    return m_upravovana ? Je_zmena() : Faktura_zadana();
}

QString Teditor_faktury::Rozdelana_faktura() const {
    if (!m_upravovana)
        return Faktura_zadana() ? QStringLiteral("rozdělanou") : QString();
    return Je_zmena() ? QStringLiteral("upravovanou") : QString();
}

bool Teditor_faktury::Prepsani_upravovane_faktury(const QString& text, const QString& predmet) {
    const QString co = Rozdelana_faktura();
    if (co.isEmpty())
        return false;
    return !m_uzivatel.otazka(predmet, QStringLiteral("Máš ") + co + QStringLiteral(" fakturu, ") + text + u'?',
                              Uzivatel::Typ::varovani);
}

bool Teditor_faktury::Je_zmena() const {
    if (!m_upravovana)
        return true;
    const Tfaktura& f = *m_upravovana;
    const Tstav_editoru& s = m_stav;
    if (s.cislo != f.cislo || s.popis != f.popis)
        return true;
    if ((s.partner ? s.partner->ID : QString()) != (f.partner ? f.partner->ID : QString()))
        return true;
    if (s.cislo_objednavky != f.cislo_objednavky || s.datum_vystaveni != den(f.datum_vystaveni))
        return true;
    if (platce() && s.DUZP != den(f.DUZP))
        return true;
    if (s.datum_splatnosti != den(f.datum_splatnosti))
        return true;
    if (slovo_formy_uhrady(s.forma_uhrady) != f.forma_uhrady)
        return true;
    if (s.forma_uhrady == kFormaUhradyPrevod) {
        const bool ma_ucet = s.vybrany_ucet >= 0 && s.vybrany_ucet < static_cast<int>(s.ucty.size());
        if (!ma_ucet)
            return !f.BAN.isEmpty();
        const Tucet_editoru& u = s.ucty[static_cast<std::size_t>(s.vybrany_ucet)];
        if (u.BAN != f.BAN || u.BC != f.BC)
            return true;
    }
    if (s.KS != f.KS)
        return true;
    if (oprava()) {
        const auto* o = dynamic_cast<const Topravny*>(&f);
        if (!o || s.duvod_opravy != o->duvod_opravy)
            return true;
    }
    if (porovnatelna_poznamka(s.poznamka_pred_polozkami) != porovnatelna_poznamka(f.poznamka_pred_polozkami) ||
        porovnatelna_poznamka(s.poznamka_na_konci) != porovnatelna_poznamka(f.poznamka_na_konci))
        return true;
    if ((s.mena ? s.mena->kod : QString()) != (f.mena ? f.mena->kod : QString()))
        return true;
    if (s.zaokrouhleni.raw() / 100 != f.zaokrouhleni.raw() / 100 &&
        !(f.smer == Tsmer::prichozi && s.zaokrouhleni == kSetina))
        return true;
    if (s.jazyk != f.jazyk)
        return true;
    if (zobrazit_polozky())
        return Je_zmena_v_polozkach(f);
    if (!f.polozky.empty())
        return true;
    if (platce())
        return Je_zmena_v_sazbach(f);
    return Precist_castku(s.cena_dokladu) != f.cena;
}

bool Teditor_faktury::Je_zmena_v_sazbach(const Tfaktura& f) const {
    TDPH_sazby ulozene = f.sazby;
    std::stable_sort(ulozene.begin(), ulozene.end(),
                     [](const TDPH_sazba1& a, const TDPH_sazba1& b) { return a.procenta < b.procenta; });
    std::size_t k = 0;
    for (std::size_t i = 0; i < m_stav.sazby.size(); ++i) {
        const Tzobrazena_sazba& r = m_stav.sazby[i];
        if (!(Precist_castku(r.zaklad) > Money()))
            continue;
        if (k >= ulozene.size())
            return true;
        const TDPH_sazba1& u = ulozene[k++];
        const Money castka = Precist_castku(r.typ_ceny == Ttyp_ceny::s_dani ? r.cena : r.zaklad);
        if (Procenta_zobrazene_sazby(r) != u.procenta || r.typ_ceny != u.typ_ceny || castka != u.castka)
            return true;
    }
    return k != ulozene.size();
}

bool Teditor_faktury::Je_zmena_v_polozkach(const Tfaktura& f) const {
    if (m_stav.polozky.size() != f.polozky.size())
        return true;
    const bool ze_zdroje = m_zdrojova || !m_zalohy.empty();
    const bool p = platce();
    for (std::size_t i = 0; i < f.polozky.size(); ++i) {
        const Tzobrazena_polozka& r = m_stav.polozky[i];
        const Tpolozka& u = f.polozky[i];
        if (!ze_zdroje) {
            if (Normalizovat_konce_radku(r.popis) != Normalizovat_konce_radku(u.popis))
                return true;
            if (std::fabs(static_cast<double>(r.pocet - u.pocet)) > 1e-9)
                return true;
            if (r.jednotka != u.jednotka)
                return true;
            if (p && r.typ_ceny != u.typ_ceny)
                return true;
        }
        if (Precist_castku(r.jednotkova_cena) != u.cena)
            return true;
        if (p && Precist_castku(r.DPH) != u.DPH)
            return true;
    }
    return false;
}

bool Teditor_faktury::Faktura_zadana() const {
    const Tstav_editoru& s = m_stav;
    if (!s.popis.isEmpty() || s.partner || !s.cislo_objednavky.isEmpty() || !s.KS.isEmpty())
        return true;
    if (s.cislo != Nove_cislo(m_kontext, s.typ, s.smer, naDatum(s.datum_vystaveni)))
        return true;
    if (s.datum_vystaveni != dnes() || (platce() && s.DUZP != dnes()))
        return true;
    if (s.doba_splatnosti != vychozi_doba_splatnosti() || s.forma_uhrady != kFormaUhradyPrevod)
        return true;
    if (!m_kontext.meny.empty() && s.mena != m_kontext.meny.front())
        return true;
    if (!Precist_castku(s.cena_dokladu).isZero())
        return true;
    // Amounts typed into the rate rows are input too, even while the single item row is untouched.
    for (const Tzobrazena_sazba& r : s.sazby)
        if (!Precist_castku(r.zaklad).isZero() || !Precist_castku(r.cena).isZero())
            return true;
    if (s.polozky.empty())
        return false;
    if (s.polozky.size() > 1)
        return true;
    const Tzobrazena_polozka& r = s.polozky.front();
    if (!r.popis.isEmpty() || std::fabs(static_cast<double>(r.pocet - 1)) > 1e-9 || !r.jednotka.isEmpty() ||
        !Precist_castku(r.jednotkova_cena).isZero() || r.typ_polozky != Ttyp_polozky::standardni)
        return true;
    return platce() && (r.DPH != vychozi_sazba() || r.typ_ceny != Ttyp_ceny::bez_dane);
}

// --- Enabling --------------------------------------------------------------------------------------------------

bool Teditor_faktury::Ulozeni_povoleno() const {
    if (!m_stav.partner || m_stav.cislo.isEmpty())
        return false;
    if (!zobrazit_polozky())
        return true;
    return std::all_of(m_stav.polozky.begin(), m_stav.polozky.end(), [](const Tzobrazena_polozka& r) {
        return !r.popis.isEmpty() && !r.popis.startsWith(u'\r') && !r.popis.startsWith(u'\n') &&
               !r.popis.endsWith(u'\n') && !r.popis.endsWith(u'\r');
    });
}

void Teditor_faktury::Povoleni_ulozeni() {
    if (m_nacitani)
        return;
    Tstav_editoru& s = m_stav;
    s.zmena = Je_zmena();
    s.povoleno = Ulozeni_povoleno();
    s.ulozit_enabled = s.zmena && s.povoleno;
    const bool odchozi = s.smer == Tsmer::odchozi;
    // An edited document with changes it cannot save would fail on "Uložit a …" too.
    s.kombinovana_enabled = m_upravovana ? (!s.zmena || s.povoleno) : (s.povoleno && odchozi);
    s.zobrazit_otevrit_PDF = m_upravovana ? odchozi : (s.povoleno && odchozi);
}

void Teditor_faktury::Po_zmene() {
    Povoleni_ulozeni();
    Q_EMIT zmeneno();
}

// --- Partner ---------------------------------------------------------------------------------------------------

Tnabidka_partneru Teditor_faktury::Hledat_partnery(const QString& text) const {
    Tnabidka_partneru n;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return n;
    bool cislo = false;
    const qulonglong hodnota = t.toULongLong(&cislo);
    if (cislo && QStringLiteral("%1").arg(hodnota, 8, 10, QChar(u'0')) == m_kontext.moje_firma.IC)
        return n;
    n.zobrazit = true;
    const QString mala = t.toLower();
    for (const auto& p : m_kontext.partneri) {
        if (!p || !p->firma)
            continue;
        const bool shoda = cislo ? p->firma->IC.startsWith(t) : p->firma->nazev.toLower().startsWith(mala);
        if (!shoda)
            continue;
        n.partneri.push_back(p);
        if (n.partneri.size() >= 5)
            break;
    }
    return n;
}

void Teditor_faktury::Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma) {
    if (!firma)
        return;
    std::shared_ptr<Tpartner> p = m_kontext.partner(firma->ID);
    if (!p) {
        p = std::make_shared<Tpartner>();
        p->firma = firma;
        m_partneri.ID_partnera(*p);
    }
    Vybrat_partnera(p);
}

void Teditor_faktury::Vybrat_partnera(const std::shared_ptr<Tpartner>& partner) {
    const bool jen_zaklad_pred = nabizet_jen_zaklad();
    m_stav.partner = partner;
    if (!partner)
        return Po_zmene();
    if (!m_nacitani) {
        const int doba = partner->doba_splatnosti_obecna ? vychozi_doba_splatnosti() : partner->doba_splatnosti;
        m_stav.doba_splatnosti = std::clamp(doba, kMinSplatnost, kMaxSplatnost);
        Nastavit_datum_splatnosti();
        Nastavit_formu_uhrady(partner->forma_uhrady_obecna ? m_kontext.nastaveni.forma_uhrady : partner->forma_uhrady);
        if (m_stav.smer == Tsmer::prichozi)
            Naplnit_ucty();
    }
    if (m_stav.smer == Tsmer::prichozi) {
        if (!m_nacitani && (!m_platce_znam || m_platce != platce()))
            Prepnout_platce(false);
    } else if (jen_zaklad_pred && !nabizet_jen_zaklad()) {
        // Only rows that held the withdrawn type change; the others keep the user's choice.
        for (std::size_t i = 0; i < m_stav.polozky.size(); ++i)
            if (m_stav.polozky[i].typ_ceny == Ttyp_ceny::jen_zaklad) {
                m_stav.polozky[i].typ_ceny = Ttyp_ceny::bez_dane;
                Zobrazit_castky(static_cast<int>(i));
            }
        Zobrazit_celkove_castky();
        Q_EMIT radky_zmeneny();
    }
    Po_zmene();
}

void Teditor_faktury::Prepnout_platce(bool ponechat) {
    m_platce = platce();
    m_platce_znam = true;
    if (!ponechat) {
        m_stav.polozky.clear();
        Pridat_polozku();
        m_stav.cena_dokladu.clear();
        Pridat_sazby({});
        Q_EMIT radky_zmeneny();
        Q_EMIT sazby_zmeneny();
    }
    Zobrazit_celkove_castky();
}

// --- Number ----------------------------------------------------------------------------------------------------

void Teditor_faktury::Aktualizovat_cislo() {
    m_stav.cislo = Nove_cislo(m_kontext, m_stav.typ, m_stav.smer, naDatum(m_stav.datum_vystaveni), m_upravovana.get());
    m_format_cisla = Vzit_format_cisla(m_kontext.nastaveni, m_stav.typ);
}

void Teditor_faktury::Vstup_do_cisla() {
    m_cislo_pri_vstupu = m_stav.cislo;
}

void Teditor_faktury::Nastavit_cislo(const QString& cislo) {
    m_stav.cislo = cislo;
    Po_zmene();
}

bool Teditor_faktury::Opustit_cislo() {
    const QString navrh =
        Nove_cislo(m_kontext, m_stav.typ, m_stav.smer, naDatum(m_stav.datum_vystaveni), m_upravovana.get());
    const QString format = Vzit_format_cisla(m_kontext.nastaveni, m_stav.typ);
    const Tvysledek_cisla v =
        Overit_zadane_cislo(m_stav.cislo, m_cislo_pri_vstupu, navrh, format, m_stav.smer,
                            m_upravovana ? m_upravovana->cislo : QString(), m_kontext.faktury, m_uzivatel);
    if (!v.zmeneno) {
        if (!m_stav.cislo.isEmpty() && m_stav.cislo == navrh && m_stav.cislo != m_cislo_pri_vstupu) {
            // Back to the proposal: it follows the format and renumbers with the issue date again.
            m_format_cisla = format;
            m_vlastni_cislo = false;
        }
        m_cislo_pri_vstupu = m_stav.cislo;
        return true;
    }
    if (v.vymazat_pole) {
        m_stav.cislo.clear();
        m_cislo_pri_vstupu.clear();
        Po_zmene();
        return false;
    }
    if (v.vlastni_cislo) {
        m_vlastni_cislo = true;
        m_format_cisla = v.format;
    }
    m_cislo_pri_vstupu = m_stav.cislo;
    Po_zmene();
    return true;
}

// --- Header ----------------------------------------------------------------------------------------------------

void Teditor_faktury::Nastavit_popis(const QString& popis) {
    m_stav.popis = popis;
    Po_zmene();
}

void Teditor_faktury::Nastavit_cislo_objednavky(const QString& text) {
    m_stav.cislo_objednavky = text;
    Po_zmene();
}

void Teditor_faktury::Nastavit_datum_vystaveni(TDatum datum) {
    m_stav.datum_vystaveni = den(datum);
    if (!m_vlastni_cislo && m_upravovana &&
        !Datum_cisla_sedi(m_stav.cislo, m_format_cisla, naDatum(m_stav.datum_vystaveni))) {
        // A stored invoice keeps its number while the date in it still fits; otherwise the user decides, once.
        if (!m_uzivatel.otazka(QStringLiteral("Změna čísla faktury"),
                               QStringLiteral("Datum v čísle faktury ") + m_stav.cislo +
                                   QStringLiteral(" neodpovídá novému datu vystavení. Chceš fakturu přečíslovat?"),
                               Uzivatel::Typ::potvrzeni))
            m_vlastni_cislo = true;
    }
    if (!m_vlastni_cislo &&
        (!m_upravovana || !Datum_cisla_sedi(m_stav.cislo, m_format_cisla, naDatum(m_stav.datum_vystaveni)))) {
        Aktualizovat_cislo();
        m_cislo_pri_vstupu = m_stav.cislo;
    }
    Nastavit_datum_splatnosti();
    Po_zmene();
}

void Teditor_faktury::Nastavit_DUZP(TDatum datum) {
    m_stav.DUZP = den(datum);
    Po_zmene();
}

bool Teditor_faktury::Nastavit_dobu_splatnosti(int dni) {
    if (dni < kMinSplatnost || dni > kMaxSplatnost)
        return false;
    m_stav.doba_splatnosti = dni;
    Nastavit_datum_splatnosti();
    Po_zmene();
    return true;
}

void Teditor_faktury::Nastavit_datum_splatnosti() {
    m_stav.datum_splatnosti = m_stav.datum_vystaveni + m_stav.doba_splatnosti;
}

TDatum Teditor_faktury::nejzazsi_datum_splatnosti() const {
    return m_stav.datum_vystaveni + kMaxSplatnost;
}

void Teditor_faktury::Nastavit_datum_splatnosti(TDatum datum) {
    const TDatum d = std::clamp(den(datum), m_stav.datum_vystaveni + kMinSplatnost, nejzazsi_datum_splatnosti());
    m_stav.doba_splatnosti = static_cast<int>(d - m_stav.datum_vystaveni);
    m_stav.datum_splatnosti = d;
    Po_zmene();
}

void Teditor_faktury::Prepnout_zobrazeni_splatnosti() {
    m_stav.zobrazit_datum_splatnosti = !m_stav.zobrazit_datum_splatnosti;
    Q_EMIT zmeneno();
}

void Teditor_faktury::Nastavit_formu_uhrady(int forma) {
    m_stav.forma_uhrady = forma == kFormaUhradyHotovost ? kFormaUhradyHotovost : kFormaUhradyPrevod;
    if (m_stav.smer == Tsmer::odchozi)
        m_stav.zaokrouhleni = Zaokrouhleni_po_volbe_formy(m_stav.zaokrouhleni, m_stav.mena.get(), m_stav.forma_uhrady,
                                                          m_kontext.nastaveni.zaokrouhleni);
    Zobrazit_celkove_castky();
    Po_zmene();
}

void Teditor_faktury::Vybrat_ucet(int index) {
    m_stav.vybrany_ucet = index >= 0 && index < static_cast<int>(m_stav.ucty.size()) ? index : -1;
    Po_zmene();
}

void Teditor_faktury::Pridat_ucet(const Tucet_editoru& ucet) {
    m_stav.ucty.push_back(ucet);
    m_stav.vybrany_ucet = static_cast<int>(m_stav.ucty.size()) - 1;
    Po_zmene();
}

void Teditor_faktury::Nastavit_KS(const QString& KS) {
    m_stav.KS = KS.left(4);
    Po_zmene();
}

void Teditor_faktury::Nastavit_duvod_opravy(const QString& text) {
    m_stav.duvod_opravy = text;
    Po_zmene();
}

void Teditor_faktury::Nastavit_menu(const QString& kod) {
    if (auto m = m_kontext.mena(kod))
        m_stav.mena = m;
    m_stav.zaokrouhleni = zaokrouhleni_meny();
    Zobrazit_celkove_castky();
    Po_zmene();
}

bool Teditor_faktury::Nastavit_zaokrouhleni(Money jednotka) {
    if (m_stav.smer == Tsmer::prichozi)
        return jednotka == kSetina;
    if (!Zaokrouhleni_prijatelne(jednotka, m_stav.forma_uhrady, m_stav.mena.get()))
        return false;
    m_stav.zaokrouhleni = jednotka;
    Zobrazit_celkove_castky();
    Po_zmene();
    return true;
}

void Teditor_faktury::Nastavit_jazyk(const QString& kod) {
    m_stav.jazyk = kod;
    Po_zmene();
}

void Teditor_faktury::Nastavit_poznamky(const QString& pred_polozkami, const QString& na_konci) {
    m_stav.poznamka_pred_polozkami = pred_polozkami;
    m_stav.poznamka_na_konci = na_konci;
    Po_zmene();
}

void Teditor_faktury::Nastavit_rezim_polozek(bool polozek) {
    if (m_stav.smer != Tsmer::prichozi)
        return;
    m_stav.rezim_polozek = polozek;
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_cenu_dokladu(const QString& text) {
    m_stav.cena_dokladu = text;
    Zobrazit_celkove_castky();
    Po_zmene();
}

// --- Item rows -------------------------------------------------------------------------------------------------

void Teditor_faktury::Pridat_polozku(const Tpolozka* polozka) {
    Tzobrazena_polozka r;
    r.DPH = vychozi_sazba();
    if (polozka) {
        r.popis = polozka->popis;
        static_cast<Tzobrazena_polozka_texty&>(r) = Radek_z_polozky(*polozka, platce());
        r.jednotka = polozka->jednotka;
        r.typ_polozky = polozka->typ_polozky;
    }
    m_stav.polozky.push_back(r);
    if (!m_nacitani) {
        Zobrazit_celkove_castky();
        Q_EMIT radky_zmeneny();
        Po_zmene();
    }
}

bool Teditor_faktury::lze_odebrat(int i) const {
    return m_stav.polozky.size() > 1 && i >= 0 && i < static_cast<int>(m_stav.polozky.size()) &&
           m_stav.polozky[static_cast<std::size_t>(i)].typ_polozky != Ttyp_polozky::odpocet;
}

void Teditor_faktury::Odebrat_zobrazenou_polozku(int i) {
    if (!lze_odebrat(i))
        return;
    m_stav.polozky.erase(m_stav.polozky.begin() + i);
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Prohodit_zobrazene_polozky(int poradi, int smer) {
    const int druhy = poradi + smer;
    const int n = static_cast<int>(m_stav.polozky.size());
    if (poradi < 0 || poradi >= n || druhy < 0 || druhy >= n || poradi == druhy)
        return;
    std::swap(m_stav.polozky[static_cast<std::size_t>(poradi)], m_stav.polozky[static_cast<std::size_t>(druhy)]);
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_polozku(int i, Tpole_polozky pole, const QString& hodnota) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    Tzobrazena_polozka& r = m_stav.polozky[static_cast<std::size_t>(i)];
    switch (pole) {
    case Tpole_polozky::popis:
        r.popis = hodnota;
        break;
    case Tpole_polozky::jednotka:
        r.jednotka = hodnota;
        break;
    case Tpole_polozky::pocet:
        r.pocet = Precist_cislo(hodnota);
        break;
    case Tpole_polozky::jednotkova_cena:
        r.jednotkova_cena = hodnota;
        break;
    case Tpole_polozky::DPH:
        r.DPH = hodnota;
        break;
    case Tpole_polozky::typ_ceny:
        return;
    }
    if (pole == Tpole_polozky::pocet || pole == Tpole_polozky::jednotkova_cena || pole == Tpole_polozky::DPH) {
        Zobrazit_castky(i);
        Zobrazit_celkove_castky();
    }
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

void Teditor_faktury::Nastavit_typ_ceny(int i, Ttyp_ceny typ) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    if (typ == Ttyp_ceny::jen_zaklad && !nabizet_jen_zaklad())
        typ = Ttyp_ceny::bez_dane;
    m_stav.polozky[static_cast<std::size_t>(i)].typ_ceny = typ;
    Zobrazit_castky(i);
    Zobrazit_celkove_castky();
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

void Teditor_faktury::Kopirovat_vsem(int i, Tpole_polozky pole) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    const Tzobrazena_polozka zdroj = m_stav.polozky[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < m_stav.polozky.size(); ++j) {
        Tzobrazena_polozka& r = m_stav.polozky[j];
        if (r.typ_polozky == Ttyp_polozky::odpocet)
            continue;
        switch (pole) {
        case Tpole_polozky::popis:
            r.popis = zdroj.popis;
            break;
        case Tpole_polozky::pocet:
            r.pocet = zdroj.pocet;
            break;
        case Tpole_polozky::jednotka:
            r.jednotka = zdroj.jednotka;
            break;
        case Tpole_polozky::jednotkova_cena:
            r.jednotkova_cena = zdroj.jednotkova_cena;
            break;
        case Tpole_polozky::typ_ceny:
            r.typ_ceny = zdroj.typ_ceny;
            break;
        case Tpole_polozky::DPH:
            r.DPH = zdroj.DPH;
            break;
        }
        Zobrazit_castky(static_cast<int>(j));
    }
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Po_zmene();
}

Takce_klavesy Teditor_faktury::Klavesa(int radek, Tpole_polozky pole, int klavesa, Qt::KeyboardModifiers modifikatory) {
    Takce_klavesy a =
        Klavesa_v_polozce(radek, pole, klavesa, modifikatory, static_cast<int>(m_stav.polozky.size()), platce());
    using D = Takce_klavesy::Druh;
    switch (a.druh) {
    case D::presunout:
        Prohodit_zobrazene_polozky(a.radek, a.smer);
        a = Takce_klavesy{D::fokus, a.radek + a.smer, a.pole, 0};
        break;
    case D::pridat_radek:
        Pridat_polozku();
        a = Takce_klavesy{D::fokus, static_cast<int>(m_stav.polozky.size()) - 1, Tpole_polozky::popis, 0};
        break;
    case D::kopirovat_vsem:
        Kopirovat_vsem(a.radek, a.pole);
        a = Takce_klavesy{D::fokus, radek, pole, 0};
        break;
    default:
        break;
    }
    return a;
}

std::vector<Tpolozka> Teditor_faktury::Navrhy(int i) const {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return {};
    return Navrhy_polozek(m_kontext.faktury, dodavatel_editoru(), m_stav.polozky[static_cast<std::size_t>(i)].popis,
                          [](const Tfaktura& f) { return Vzit_poradove_cislo(f); });
}

void Teditor_faktury::Prevzit_navrh(int i, const Tpolozka& navrh) {
    if (i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    Tzobrazena_polozka& r = m_stav.polozky[static_cast<std::size_t>(i)];
    r.popis = navrh.popis;
    r.jednotka = navrh.jednotka;
    r.jednotkova_cena = Cislo_jako_text(navrh.cena);
    if (platce()) {
        r.typ_ceny =
            navrh.typ_ceny == Ttyp_ceny::jen_zaklad && !nabizet_jen_zaklad() ? Ttyp_ceny::bez_dane : navrh.typ_ceny;
        const QString sazba = Cislo_jako_text(navrh.DPH);
        r.DPH = nabidka_sazeb().contains(sazba) ? sazba : QString();
    }
    Zobrazit_castky(i);
    Zobrazit_celkove_castky();
    Q_EMIT radek_zmenen(i);
    Po_zmene();
}

// --- Rate rows -------------------------------------------------------------------------------------------------

void Teditor_faktury::Pridat_sazby(const TDPH_sazby& sazby) {
    m_stav.sazby = kal::Pridat_sazby(sazby_DPH(), sazby);
}

void Teditor_faktury::Nastavit_zaklad_sazby(int i, const QString& text) {
    if (i < 0 || i >= static_cast<int>(m_stav.sazby.size()))
        return;
    Tzobrazena_sazba& r = m_stav.sazby[static_cast<std::size_t>(i)];
    r.zaklad = text;
    r.typ_ceny = Ttyp_ceny::bez_dane;
    zakladChange(r);
    Zobrazit_celkove_castky();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_cenu_sazby(int i, const QString& text) {
    if (i < 0 || i >= static_cast<int>(m_stav.sazby.size()))
        return;
    Tzobrazena_sazba& r = m_stav.sazby[static_cast<std::size_t>(i)];
    r.cena = text;
    r.typ_ceny = Ttyp_ceny::s_dani;
    cenaChange(r);
    Zobrazit_celkove_castky();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

// --- Amounts ---------------------------------------------------------------------------------------------------

void Teditor_faktury::Zobrazit_castky(int i) {
    if (m_nacitani || i < 0 || i >= static_cast<int>(m_stav.polozky.size()))
        return;
    if (!kal::Zobrazit_castky(m_stav.polozky[static_cast<std::size_t>(i)], platce()))
        Hlasit_preteceni();
}

void Teditor_faktury::Hlasit_preteceni() {
    m_uzivatel.zprava(QStringLiteral("Faktura"), QStringLiteral("Částka je příliš velká."), Uzivatel::Typ::chyba);
}

void Teditor_faktury::Zobrazit_celkove_castky() {
    if (m_nacitani)
        return;
    Tsouhrn_DPH souhrn(platce());
    try {
        if (zobrazit_polozky()) {
            std::vector<Tzobrazena_polozka_texty> radky(m_stav.polozky.begin(), m_stav.polozky.end());
            souhrn = Souhrn_polozek(radky, platce(), m_stav.zaokrouhleni);
        } else {
            souhrn = Souhrn_sazeb(m_stav.sazby, platce(), m_stav.cena_dokladu, m_stav.zaokrouhleni);
        }
    } catch (const PreteceniCastky&) {
        souhrn = Tsouhrn_DPH(platce());
        Hlasit_preteceni();
    }
    const Tcelkove_castky_texty t = Texty_celkovych_castek(souhrn, m_stav.mena.get());
    m_stav.zaklad_celkem = t.zaklad;
    m_stav.DPH_celkem = t.DPH;
    m_stav.cena_celkem = t.cena;
    m_stav.drzena_cena = souhrn.cena;
}

// --- Saving --------------------------------------------------------------------------------------------------

namespace {

// The subclass fields Assign leaves alone.
void kopirovat_odkazy(Tfaktura& cil, const Tfaktura& z) {
    if (QString* b = pole_bezna(cil); b && pole_bezna(z))
        *b = *pole_bezna(z);
    if (auto* s = dynamic_cast<Tstorno*>(&cil); s && dynamic_cast<const Tstorno*>(&z))
        s->storno = dynamic_cast<const Tstorno&>(z).storno;
    if (auto* o = dynamic_cast<Topravny*>(&cil); o && dynamic_cast<const Topravny*>(&z)) {
        o->oprava = dynamic_cast<const Topravny&>(z).oprava;
        o->duvod_opravy = dynamic_cast<const Topravny&>(z).duvod_opravy;
    }
}

Pfaktura kopie(const Tfaktura& z) {
    Pfaktura f = Vytvorit_fakturu(z.typ);
    f->Assign(z);
    kopirovat_odkazy(*f, z);
    f->automaticky_odeslat = z.automaticky_odeslat;
    f->datum = z.datum;
    return f;
}

} // namespace

void Teditor_faktury::Naplnit_fakturu(Tfaktura& f) const {
    const Tstav_editoru& s = m_stav;
    if (auto* o = dynamic_cast<Topravny*>(&f))
        o->duvod_opravy = s.duvod_opravy;
    f.smer = s.smer;
    f.popis = s.popis;
    f.cislo = s.cislo;
    f.format_cisla = m_format_cisla;
    f.cislo_objednavky = s.cislo_objednavky;
    const Tfirma partnerova = s.partner && s.partner->firma ? *s.partner->firma : Tfirma{};
    const Tfirma moje = m_upravovana ? (s.smer == Tsmer::odchozi ? m_upravovana->dodavatel : m_upravovana->odberatel)
                                     : m_kontext.moje_firma;
    f.dodavatel.Assign(s.smer == Tsmer::odchozi ? moje : partnerova);
    f.odberatel.Assign(s.smer == Tsmer::odchozi ? partnerova : moje);
    f.partner = s.partner;
    f.forma_uhrady = slovo_formy_uhrady(s.forma_uhrady);
    f.jazyk = s.jazyk;

    if (s.forma_uhrady == kFormaUhradyPrevod) {
        if (s.vybrany_ucet >= 0 && s.vybrany_ucet < static_cast<int>(s.ucty.size())) {
            const Tucet_editoru& u = s.ucty[static_cast<std::size_t>(s.vybrany_ucet)];
            f.BAN = u.BAN;
            f.BC = u.BC;
            // A domestic payment needs no BIC: both parties and the bank in one country.
            QString zeme_banky = u.zeme_banky;
            auto j = m_kontext.jazyk(s.jazyk);
            if (!j || !j->zeme.obsahuje(u.zeme_banky))
                j = m_kontext.jazyk(QStringLiteral("cs"));
            if (j && j->zeme.obsahuje(u.zeme_banky))
                zeme_banky = j->zeme.hodnota(u.zeme_banky);
            const bool tuzemska = f.dodavatel.zeme == f.odberatel.zeme && zeme_banky == f.dodavatel.zeme;
            if (!tuzemska)
                f.BIC = u.BIC;
        }
        f.VS = VS_z_cisla(s.cislo);
    } else {
        f.VS.clear();
    }
    f.KS = s.KS;
    f.datum_vystaveni = s.datum_vystaveni;
    if (platce())
        f.DUZP = s.DUZP;
    f.datum_splatnosti = s.datum_splatnosti;
    f.poznamka_pred_polozkami = porovnatelna_poznamka(s.poznamka_pred_polozkami);
    f.poznamka_na_konci = porovnatelna_poznamka(s.poznamka_na_konci);
    f.mena = s.mena;
    f.zaokrouhleni = s.zaokrouhleni;

    f.polozky.clear();
    f.sazby.clear();
    if (zobrazit_polozky()) {
        for (const Tzobrazena_polozka& r : s.polozky) {
            // A non-payer's hidden rate is not part of the document, as its file shows.
            Tpolozka p = Polozka_z_radku(r, platce());
            p.popis = Normalizovat_konce_radku(r.popis);
            p.jednotka = r.jednotka;
            p.typ_polozky = r.typ_polozky;
            f.Pridat_polozku(p);
        }
    } else if (platce()) {
        for (const Tzobrazena_sazba& r : s.sazby)
            if (const auto sazba = Sazba_z_radku(r))
                f.Pridat_sazbu(*sazba);
    } else {
        f.cena = Precist_castku(s.cena_dokladu);
    }
}

bool Teditor_faktury::Ulozit_fakturu() {
    const QString nazev = QStringLiteral("Uložení faktury");
    if (!Ulozeni_povoleno())
        return false;

    // The number field's own check may not have run (a save started from inside it), so the number is checked
    // again here: another document's file must never be overwritten.
    for (const Pfaktura& f : m_kontext.faktury)
        if (f && f != m_upravovana && f->smer == m_stav.smer && f->cislo == m_stav.cislo) {
            m_uzivatel.zprava(nazev,
                              QStringLiteral("Číslo faktury ") + m_stav.cislo + QStringLiteral(" je již použito."),
                              Uzivatel::Typ::chyba);
            return false;
        }

    Zobrazit_celkove_castky();
    if (m_stav.drzena_cena.isZero() && m_zalohy.empty() &&
        !m_uzivatel.otazka(nazev, QStringLiteral("Faktura má nulovou cenu, chceš ji přesto uložit?"),
                           Uzivatel::Typ::varovani))
        return false;

    if (m_stav.forma_uhrady == kFormaUhradyPrevod && m_stav.ucty.empty()) {
        if (!m_uzivatel.otazka(nazev,
                               QStringLiteral("Forma úhrady je bankovní převod, ale není zadán bankovní účet. "
                                              "Přeješ si jej zadat?"),
                               Uzivatel::Typ::chyba))
            return false;
        const std::optional<Tucet_editoru> ucet =
            dialog_uctu ? dialog_uctu(m_stav.smer == Tsmer::odchozi) : std::nullopt;
        if (!ucet)
            return false;
        m_stav.ucty.push_back(*ucet);
        m_stav.vybrany_ucet = static_cast<int>(m_stav.ucty.size()) - 1;
    }

    if (!Ulozit_partnera())
        return false;

    // The record is built aside and written first; the lists change only after the file is on disk.
    const QString stare_cislo = m_upravovana ? m_upravovana->cislo : QString();
    Pfaktura nova;
    if (m_upravovana) {
        nova = kopie(*m_upravovana);
    } else {
        nova = Vytvorit_fakturu(m_stav.typ);
        if (auto* o = dynamic_cast<Topravny*>(nova.get()); o && m_zdrojova)
            o->oprava = m_zdrojova->cislo;
    }
    Naplnit_fakturu(*nova);
    nova->datum = ted();

    if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *nova); !v.ok()) {
        m_uzivatel.zprava(nazev, QStringLiteral("Fakturu se nepodařilo uložit.\n") + v.chyba, Uzivatel::Typ::chyba);
        Povoleni_ulozeni();
        Q_EMIT zmeneno();
        return false;
    }
    if (m_upravovana) {
        m_upravovana->Assign(*nova);
        kopirovat_odkazy(*m_upravovana, *nova);
        m_upravovana->datum = nova->datum;
    } else {
        m_kontext.faktury.push_back(nova);
        m_upravovana = nova;
    }

    for (const Pfaktura& z : m_zalohy) {
        QString* b = pole_bezna(*z);
        if (!b || *b == m_upravovana->cislo)
            continue;
        const QString predtim = *b;
        *b = m_upravovana->cislo;
        z->datum = ted();
        if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *z); !v.ok()) {
            *b = predtim;
            m_uzivatel.zprava(nazev, v.chyba, Uzivatel::Typ::chyba);
        }
    }
    Ulozit_partnera();

    auto& smazane = m_kontext.smazane_faktury;
    smazane.erase(std::remove_if(smazane.begin(), smazane.end(),
                                 [&](const Tsmazana_faktura& z) {
                                     return z.smer == m_stav.smer && z.cislo == m_upravovana->cislo;
                                 }),
                  smazane.end());
    if (!stare_cislo.isEmpty() && stare_cislo != m_upravovana->cislo) {
        // The files of the old number go and the number is logged as deleted; the record itself stays.
        Pfaktura stara = Vytvorit_fakturu(m_stav.typ);
        stara->smer = m_stav.smer;
        stara->cislo = stare_cislo;
        Smazat_fakturu(m_kontext, m_uzivatel, stara);
    }

    m_cislo_pri_vstupu = m_stav.cislo;
    bool ok = true;
    if (m_stav.smer == Tsmer::odchozi)
        ok = Vytvorit_PDF(m_kontext, m_uzivatel, m_upravovana->cislo, true, false, false);
    Povoleni_ulozeni();
    Q_EMIT fakturaUlozena(stare_cislo, m_upravovana);
    Q_EMIT ulozeno();
    Q_EMIT zmeneno();
    return ok;
}

bool Teditor_faktury::Ulozit_partnera() {
    const std::shared_ptr<Tpartner> p = m_stav.partner;
    if (!p || !p->firma)
        return false;
    if (!m_kontext.partner(p->ID))
        m_kontext.partneri.push_back(p);
    if (!m_kontext.firma(p->firma->ID))
        m_kontext.firmy.push_back(p->firma);
    p->firma->datum = ted();
    return m_partneri.Partner_k_ulozeni(p);
}

} // namespace kal
