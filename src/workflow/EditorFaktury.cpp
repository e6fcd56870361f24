// The invoice editor's lifecycle: clearing, loading a stored document, change detection and the buttons,
// the partner, the number, saving, and the changes made elsewhere that it follows.

#include "EditorFaktury.h"

#include "RadkyFaktury.h"
#include "ZadaneHodnoty.h"

#include "model/Cislovani.h"
#include "model/KontrolaCisla.h"
#include "model/PravidlaDokladu.h"
#include "model/TextCastky.h"
#include "storage/PartneriFirem.h"

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

constexpr int kMinSplatnost = Teditor_faktury::kMinSplatnost;
constexpr int kMaxSplatnost = Teditor_faktury::kMaxSplatnost;
const Money kSetina = Money::fromRaw(100);

// Drops the fractional part of a date, so the difference of two such dates counts whole days, as
// the due period below relies on.
TDatum den(TDatum d) {
    return std::floor(d);
}

} // namespace

// The editor starts as a cleared outgoing standard invoice, without asking the user.
Teditor_faktury::Teditor_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri,
                                 Tdoklady_firmy& doklady, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri),
      m_ulozeni(kontext, uzivatel, partneri, doklady) {
    Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
}

// --- Clearing and loading --------------------------------------------------------------------------------------

void Teditor_faktury::Prepnout_typ(Ttyp_dokladu typ) {
    // While a document is being loaded, the buttons and the signal are skipped; Ohlasit_novy_stav
    // does both once at the end.
    m_stav.typ = typ;
    if (!m_nacitani) {
        Povoleni_ulozeni();
        Q_EMIT zmeneno();
    }
}

// With `otazka` set, a document that has anything entered or changed is cleared only after the
// user confirms.
void Teditor_faktury::Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka) {
    if (otazka && Je_upravovana() &&
        !m_uzivatel.otazka(QStringLiteral("Vystaveni nové faktury"),
                           QStringLiteral("Opravdu chceš vymazat doposud na fakturu zadané údaje?"),
                           Uzivatel::Typ::varovani))
        return;

    // The partner's own period survives only when an edited document is cleared.
    const int doba = m_doklad.upravovana && m_stav.partner && !m_stav.partner->doba_splatnosti_obecna
                         ? m_stav.partner->doba_splatnosti
                         : vychozi_doba_splatnosti();

    // The period above is read before this point because its condition needs the edited document
    // and the partner, which are reset below (the partner further down).
    m_nacitani = true;
    m_doklad.upravovana.reset();
    m_doklad.zdrojova.reset();
    m_doklad.zalohy.clear();
    m_stav.smer = smer;
    Prepnout_typ(typ);
    m_vlastni_cislo = false;
    m_stav.popis.clear();
    m_stav.datum_vystaveni = dnes();
    m_stav.DUZP = dnes();
    // A partner period outside 4 to 60 days falls back to the default; for example, a stored 90
    // gives the default period, not 60.
    m_stav.doba_splatnosti = doba >= kMinSplatnost && doba <= kMaxSplatnost ? doba : vychozi_doba_splatnosti();
    // Only incoming documents show the due date.
    m_stav.zobrazit_datum_splatnosti = smer == Tsmer::prichozi;
    // This comes after the issue date and the period, from which the due date is computed.
    Nastavit_datum_splatnosti();
    m_stav.partner.reset();
    // The proposed number depends on the type, the direction and the issue date, so those must be
    // set first.
    Aktualizovat_cislo();
    // The proposal becomes the baseline that Opustit_cislo compares a typed number against.
    m_cislo_pri_vstupu = m_stav.cislo;
    m_stav.cislo_objednavky.clear();
    m_stav.forma_uhrady = kFormaUhradyPrevod;
    Naplnit_ucty();
    m_stav.KS.clear();
    m_stav.duvod_opravy.clear();
    m_stav.poznamka_pred_polozkami.clear();
    m_stav.poznamka_na_konci.clear();
    // This is the first configured currency, or none when no currency is configured.
    m_stav.mena = m_kontext.meny.empty() ? nullptr : m_kontext.meny.front();
    m_stav.zaokrouhleni = zaokrouhleni_meny();
    m_stav.jazyk = m_kontext.jazyky.empty() ? QStringLiteral("cs") : m_kontext.jazyky.front()->kod;
    m_stav.rezim_polozek = false;
    m_stav.cena_dokladu.clear();
    m_stav.polozky.clear();
    // This records the payer status the fresh rows are built for; Vybrat_partnera and
    // Uplatnit_platce compare against it to detect a switch.
    m_platce = platce();
    m_platce_znam = true;
    // A cleared document holds one empty item row and empty rate rows.
    Pridat_polozku();
    Pridat_sazby({});
    m_nacitani = false;
    // Totals, buttons and all three signals follow once the whole state is in place.
    Ohlasit_novy_stav();
}

void Teditor_faktury::Naplnit_ucty() {
    // The list depends on the direction, the edited document and the partner; the first account is
    // selected, or -1 when the list is empty.
    m_stav.ucty = Ucty_editoru(m_kontext, m_stav.smer, m_doklad.upravovana.get(), m_stav.partner.get());
    m_stav.vybrany_ucet = m_stav.ucty.empty() ? -1 : 0;
}

void Teditor_faktury::Obnovit_ucty() {
    // A selection is kept by its value (not its index) across the rebuild; an index outside the
    // old list counts as no selection.
    const bool vybran = m_stav.vybrany_ucet >= 0 && m_stav.vybrany_ucet < static_cast<int>(m_stav.ucty.size());
    const Tucet_editoru vybrany = vybran ? m_stav.ucty[static_cast<std::size_t>(m_stav.vybrany_ucet)] : Tucet_editoru{};
    m_stav.ucty = Ucty_editoru(m_kontext, m_stav.smer, m_doklad.upravovana.get(), m_stav.partner.get());
    m_stav.vybrany_ucet = Vyber_po_obnoveni(m_stav.ucty, vybran ? &vybrany : nullptr);
    Po_zmene();
}

// With `pouzit_pro_jinou`, the stored document serves as a template for a new one (see below).
void Teditor_faktury::Nacist_fakturu(const Pfaktura& f, bool pouzit_pro_jinou) {
    // A null document leaves the editor unchanged.
    if (!f)
        return;
    m_nacitani = true;
    // The edited document is set before the partner is chosen and the accounts are filled, because
    // both read it.
    m_doklad.upravovana = f;
    m_doklad.zdrojova.reset();
    m_doklad.zalohy.clear();
    m_stav.smer = f->smer;
    Prepnout_typ(f->typ);
    // Because loading is on, Vybrat_partnera keeps the stored period and payment form instead of
    // taking the partner's defaults.
    if (f->partner)
        Vybrat_partnera(f->partner);
    else
        m_stav.partner.reset();

    m_stav.popis = f->popis;
    m_stav.cislo = f->cislo;
    m_doklad.format_cisla = f->format_cisla;
    m_vlastni_cislo = false;
    m_stav.cislo_objednavky = f->cislo_objednavky;
    m_stav.datum_vystaveni = den(f->datum_vystaveni);
    // For a non-payer, the taxable supply date always equals the issue date.
    m_stav.DUZP = platce() ? den(f->DUZP) : m_stav.datum_vystaveni;
    // For example, issue day 10 and due day 24 give 14; a stored 90 clamps to 60 and a negative
    // gap clamps to 4, and the due date is then recomputed from the clamped period.
    const int doba = static_cast<int>(den(f->datum_splatnosti) - m_stav.datum_vystaveni);
    m_stav.doba_splatnosti = std::clamp(doba, kMinSplatnost, kMaxSplatnost);
    m_stav.zobrazit_datum_splatnosti = f->smer == Tsmer::prichozi;
    Nastavit_datum_splatnosti();
    m_stav.forma_uhrady = forma_uhrady_ze_slova(f->forma_uhrady);
    Naplnit_ucty();
    m_stav.KS = f->KS;
    m_stav.duvod_opravy.clear();
    // Only a correction has a reason and a corrected document, which is looked up by the same
    // direction and the document's `oprava` value.
    if (const auto* o = dynamic_cast<const Topravny*>(f.get())) {
        m_stav.duvod_opravy = o->duvod_opravy;
        m_doklad.zdrojova = m_kontext.faktura(f->smer, o->oprava);
    }
    m_stav.poznamka_pred_polozkami = f->poznamka_pred_polozkami;
    m_stav.poznamka_na_konci = f->poznamka_na_konci;
    // The context's currency with the same code is preferred; otherwise the stored currency object
    // is used, else the first configured currency.
    m_stav.mena = f->mena ? m_kontext.mena(f->mena->kod) : nullptr;
    if (!m_stav.mena)
        m_stav.mena = f->mena ? f->mena : (m_kontext.meny.empty() ? nullptr : m_kontext.meny.front());
    // Incoming documents, and stored units below kSetina, get kSetina.
    m_stav.zaokrouhleni = f->smer == Tsmer::odchozi && f->zaokrouhleni >= kSetina ? f->zaokrouhleni : kSetina;
    m_stav.jazyk = f->jazyk;
    // The item mode is on exactly when the document was stored with items.
    m_stav.rezim_polozek = !f->polozky.empty();
    m_stav.cena_dokladu.clear();

    // The rows: stored items, else stored rate amounts, else the stored total.
    m_platce = platce();
    // The payer status is recorded before the rows are rebuilt.
    m_platce_znam = true;
    m_stav.polozky.clear();
    for (const Tpolozka& p : f->polozky)
        Pridat_polozku(&p);
    // Without stored items, one empty item row is shown, and the stored rates fill the rate rows.
    if (f->polozky.empty())
        Pridat_polozku();
    Pridat_sazby(f->polozky.empty() ? f->sazby : TDPH_sazby{});
    // The plain total is used only when the document has neither items nor rates.
    if (f->polozky.empty() && f->sazby.empty())
        m_stav.cena_dokladu = Formatovat_castku(f->cena);

    // For a standard invoice (not a template), the advance invoices of the same direction whose
    // `pole_bezna` value equals its number are collected; a non-empty list locks the partner.
    if (f->typ == Ttyp_dokladu::bezna && !pouzit_pro_jinou)
        for (const Pfaktura& z : m_kontext.faktury)
            if (z && z->typ == Ttyp_dokladu::zalohova && z->smer == f->smer)
                if (const QString* b = pole_bezna(*z); b && *b == f->cislo)
                    m_doklad.zalohy.push_back(z);

    if (pouzit_pro_jinou) {
        // A template gives a new document of today with a fresh number.
        const int doba_sablony = m_stav.partner && !m_stav.partner->doba_splatnosti_obecna
                                     ? m_stav.partner->doba_splatnosti
                                     : vychozi_doba_splatnosti();
        // Both resets come before Aktualizovat_cislo and Naplnit_ucty, since these take the edited
        // document into account.
        m_doklad.upravovana.reset();
        m_doklad.zdrojova.reset();
        m_stav.datum_vystaveni = dnes();
        m_stav.DUZP = dnes();
        m_stav.doba_splatnosti = std::clamp(doba_sablony, kMinSplatnost, kMaxSplatnost);
        Nastavit_datum_splatnosti();
        Aktualizovat_cislo();
        Naplnit_ucty();
    }
    // Whichever number ends up in the field becomes the baseline for the number check.
    m_cislo_pri_vstupu = m_stav.cislo;
    m_nacitani = false;
    Ohlasit_novy_stav();
}

// A whole document is in place and loading is over: the totals and the save button follow, and the views hear
// of it.
void Teditor_faktury::Ohlasit_novy_stav() {
    // The totals come before the buttons, which evaluate the rows and the totals.
    Zobrazit_celkove_castky();
    Povoleni_ulozeni();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Q_EMIT zmeneno();
}

// --- Change detection ------------------------------------------------------------------------------------------

bool Teditor_faktury::Je_upravovana() const {
    // A stored document counts as in progress when it differs from what was saved; a new one
    // counts when anything was entered.
    return m_doklad.upravovana ? Je_zmena() : Faktura_zadana();
}

QString Teditor_faktury::Rozdelana_faktura() const {
    // The words fill the question in Prepsani_upravovane_faktury, e.g. "Máš rozdělanou fakturu,
    // <text>?".
    if (!m_doklad.upravovana)
        return Faktura_zadana() ? QStringLiteral("rozdělanou") : QString();
    return Je_zmena() ? QStringLiteral("upravovanou") : QString();
}

bool Teditor_faktury::Prepsani_upravovane_faktury(const QString& text, const QString& predmet) {
    const QString co = Rozdelana_faktura();
    if (co.isEmpty())
        return false;
    // This returns true when the user answers no; with nothing in progress, it returns false
    // without asking.
    return !m_uzivatel.otazka(predmet, QStringLiteral("Máš ") + co + QStringLiteral(" fakturu, ") + text + u'?',
                              Uzivatel::Typ::varovani);
}

Tokolnosti_zmen Teditor_faktury::okolnosti() const {
    return Tokolnosti_zmen{platce(), zobrazit_polozky()};
}

bool Teditor_faktury::Je_zmena() const {
    return kal::Je_zmena(m_doklad.upravovana.get(), m_stav, okolnosti());
}

bool Teditor_faktury::Je_zmena_v_polozkach(const Tfaktura& faktura) const {
    return kal::Je_zmena_v_polozkach(faktura, m_stav.polozky, platce());
}

bool Teditor_faktury::Faktura_zadana() const {
    // These are the values a fresh Vymazat would give; the document counts as entered when the
    // state departs from them.
    Tprazdny_doklad v;
    v.navrh_cisla = Nove_cislo(m_kontext, m_stav.typ, m_stav.smer, naDatum(m_stav.datum_vystaveni));
    v.dnes = dnes();
    v.doba_splatnosti = vychozi_doba_splatnosti();
    v.prvni_mena = m_kontext.meny.empty() ? nullptr : m_kontext.meny.front();
    v.vychozi_sazba = vychozi_sazba();
    v.platce = platce();
    return kal::Faktura_zadana(m_stav, v);
}

// --- Enabling --------------------------------------------------------------------------------------------------

QString Teditor_faktury::Duvod_zakazu_ulozeni() const {
    // The checks run in a fixed order, and the first failing message is returned.
    if (!m_stav.partner)
        return QStringLiteral("Vyber odběratele nebo dodavatele.");
    if (m_stav.cislo.isEmpty())
        return QStringLiteral("Zadej číslo faktury.");
    // Without item rows, only the rate rows or the plain total are checked.
    if (!zobrazit_polozky())
        return Chyba_sazeb(m_stav.sazby, m_stav.cena_dokladu, platce());
    for (const Tzobrazena_polozka& r : m_stav.polozky)
        if (const QString chyba = Chyba_radku(r, platce()); !chyba.isEmpty())
            return chyba;
    return QString();
}

bool Teditor_faktury::Ulozeni_povoleno() const {
    return Duvod_zakazu_ulozeni().isEmpty();
}

QString Teditor_faktury::Chyba_pole(int radek, Tpole_polozky pole) const {
    // A row index outside the list gives no hint.
    if (radek < 0 || radek >= static_cast<int>(m_stav.polozky.size()))
        return QString();
    return kal::Chyba_pole(m_stav.polozky[static_cast<std::size_t>(radek)], pole, platce());
}

void Teditor_faktury::Povoleni_ulozeni() {
    // During loading, the evaluation waits for Ohlasit_novy_stav.
    if (m_nacitani)
        return;
    Tstav_editoru& s = m_stav;
    s.zmena = Je_zmena();
    s.povoleno = Ulozeni_povoleno();
    // Saving needs both a change and a valid state.
    s.ulozit_enabled = s.zmena && s.povoleno;
    const bool odchozi = s.smer == Tsmer::odchozi;
    // An edited document with changes it cannot save would fail on "Uložit a …" too.
    s.kombinovana_enabled = m_doklad.upravovana ? (!s.zmena || s.povoleno) : (s.povoleno && odchozi);
    // An edited outgoing document always offers the PDF; a new one does so only when it could be
    // saved.
    s.zobrazit_otevrit_PDF = m_doklad.upravovana ? odchozi : (s.povoleno && odchozi);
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
    // Numeric text equal to the company's own IČ once padded to 8 digits offers nothing; for
    // example, "1234" is compared as "00001234".
    if (cislo && QStringLiteral("%1").arg(hodnota, 8, 10, QChar(u'0')) == m_kontext.moje_firma.IC)
        return n;
    // From here on, the panel is shown even when no partner matches.
    n.zobrazit = true;
    const QString hledany = Pro_hledani(t);
    for (const auto& p : m_kontext.partneri) {
        if (!p || !p->firma)
            continue;
        // Digits match the start of the IČ as typed, unpadded; other text matches the start of the
        // name after both pass through Pro_hledani.
        const bool shoda = cislo ? p->firma->IC.startsWith(t) : Pro_hledani(p->firma->nazev).startsWith(hledany);
        if (!shoda)
            continue;
        n.partneri.push_back(p);
        // The offer stops at the first 5 matches, in the order of the context's list.
        if (n.partneri.size() >= 5)
            break;
    }
    return n;
}

void Teditor_faktury::Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma) {
    if (!firma)
        return;
    // A firm with no partner record gets a new partner wrapped around it, which is passed to
    // m_partneri.ID_partnera before being selected.
    std::shared_ptr<Tpartner> p = m_kontext.partner(firma->ID);
    if (!p) {
        p = std::make_shared<Tpartner>();
        p->firma = firma;
        m_partneri.ID_partnera(*p);
    }
    Vybrat_partnera(p);
}

void Teditor_faktury::Vybrat_partnera(const std::shared_ptr<Tpartner>& partner) {
    // This is read before the partner changes, so that withdrawing "jen základ" can be detected
    // afterwards.
    const bool jen_zaklad_pred = nabizet_jen_zaklad();
    m_stav.partner = partner;
    // Clearing the partner only re-evaluates the buttons.
    if (!partner)
        return Po_zmene();
    // The partner's defaults apply only to a choice made by the user, not while loading.
    if (!m_nacitani) {
        const int doba = partner->doba_splatnosti_obecna ? vychozi_doba_splatnosti() : partner->doba_splatnosti;
        m_stav.doba_splatnosti = std::clamp(doba, kMinSplatnost, kMaxSplatnost);
        Nastavit_datum_splatnosti();
        Nastavit_formu_uhrady(partner->forma_uhrady_obecna ? m_kontext.nastaveni.forma_uhrady : partner->forma_uhrady);
        if (m_stav.smer == Tsmer::prichozi)
            Naplnit_ucty();
    }
    if (m_stav.smer == Tsmer::prichozi) {
        // For an incoming document, the partner's payer status decides the rows; a switch discards
        // them and starts again with one empty row.
        if (!m_nacitani && (!m_platce_znam || m_platce != platce()))
            Prepnout_platce(false);
    } else if (jen_zaklad_pred && !nabizet_jen_zaklad()) {
        // Only rows that held the withdrawn type change; the others keep the user's choice.
        for (std::size_t i = 0; i < m_stav.polozky.size(); ++i)
            if (m_stav.polozky[i].typ_ceny == Ttyp_ceny::jen_zaklad) {
                // For example, rows of type jen_zaklad become bez_dane, and their amounts are
                // recomputed one by one before the totals.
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
    // Unless `ponechat` is set, every item row, the plain total and the rate rows are discarded.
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

void Teditor_faktury::Uplatnit_platce() {
    const bool p = platce();
    // A change counts when the status was never recorded or differs from the recorded one.
    const bool zmena = !m_platce_znam || p != m_platce;
    m_platce = p;
    m_platce_znam = true;
    const bool jen_zaklad = nabizet_jen_zaklad();
    for (std::size_t i = 0; i < m_stav.polozky.size(); ++i) {
        Tzobrazena_polozka& r = m_stav.polozky[i];
        // A non-payer forces bez_dane on every row; for a payer, only the rows of type jen_zaklad
        // that are no longer offered lose it.
        if (!p || (r.typ_ceny == Ttyp_ceny::jen_zaklad && !jen_zaklad))
            r.typ_ceny = Ttyp_ceny::bez_dane;
        // The default rate goes only into empty rates, and only on a switch to payer, so the rates
        // the user entered stay.
        if (p && zmena && r.DPH.isEmpty())
            r.DPH = vychozi_sazba();
        Zobrazit_castky(static_cast<int>(i));
    }
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Firma_zmenena() {
    Uplatnit_platce();
}

void Teditor_faktury::Partner_upraven(const std::shared_ptr<Tpartner>& partner) {
    // Only the partner currently selected counts, compared as the same shared object.
    if (!partner || partner != m_stav.partner)
        return;
    if (m_stav.smer == Tsmer::prichozi)
        Obnovit_ucty();
    Uplatnit_platce();
}

void Teditor_faktury::Zaokrouhleni_zmeneno(const QString& mena) {
    // A stored document keeps the unit it was saved with.
    if (m_doklad.upravovana || m_stav.smer != Tsmer::odchozi || !m_stav.mena || m_stav.mena->kod != mena)
        return;
    // The new unit is taken, then the totals are rounded with it.
    m_stav.zaokrouhleni = zaokrouhleni_meny();
    Zobrazit_celkove_castky();
    Po_zmene();
}

void Teditor_faktury::Cislovani_zmeneno() {
    // Only a proposal follows; a number the user typed or a stored document's number stays.
    if (m_doklad.upravovana || m_vlastni_cislo || m_stav.cislo != m_navrzene_cislo)
        return;
    Aktualizovat_cislo();
    // The new proposal becomes the baseline for the number check.
    m_cislo_pri_vstupu = m_stav.cislo;
    Po_zmene();
}

// --- Number ----------------------------------------------------------------------------------------------------

void Teditor_faktury::Aktualizovat_cislo() {
    m_stav.cislo =
        Nove_cislo(m_kontext, m_stav.typ, m_stav.smer, naDatum(m_stav.datum_vystaveni), m_doklad.upravovana.get());
    // The proposal is remembered, so Cislovani_zmeneno can tell an untouched proposal from a typed
    // number.
    m_navrzene_cislo = m_stav.cislo;
    m_doklad.format_cisla = Vzit_format_cisla(m_kontext.nastaveni, m_stav.typ);
}

void Teditor_faktury::Vstup_do_cisla() {
    m_cislo_pri_vstupu = m_stav.cislo;
    m_v_cisle = true;
}

void Teditor_faktury::Nastavit_cislo(const QString& cislo) {
    // No check runs while typing; Opustit_cislo checks the number once the field is left.
    m_stav.cislo = cislo;
    Po_zmene();
}

bool Teditor_faktury::Opustit_cislo() {
    m_v_cisle = false;
    // The current proposal and format are computed again, because the type or the issue date may
    // have changed since the field was entered.
    const QString navrh =
        Nove_cislo(m_kontext, m_stav.typ, m_stav.smer, naDatum(m_stav.datum_vystaveni), m_doklad.upravovana.get());
    const QString format = Vzit_format_cisla(m_kontext.nastaveni, m_stav.typ);
    const Tvysledek_cisla v = Overit_zadane_cislo(m_stav.cislo, m_cislo_pri_vstupu, navrh, format, m_stav.smer,
                                                  m_doklad.upravovana ? m_doklad.upravovana->cislo : QString(),
                                                  m_kontext.faktury, m_uzivatel);
    // An unchanged verdict keeps the number as typed.
    if (!v.zmeneno) {
        if (!m_stav.cislo.isEmpty() && m_stav.cislo == navrh && m_stav.cislo != m_cislo_pri_vstupu) {
            // Back to the proposal: it follows the format and renumbers with the issue date again.
            m_doklad.format_cisla = format;
            m_vlastni_cislo = false;
        }
        m_cislo_pri_vstupu = m_stav.cislo;
        return true;
    }
    // A refused number empties both the field and the baseline.
    if (v.vymazat_pole) {
        m_stav.cislo.clear();
        m_cislo_pri_vstupu.clear();
        Po_zmene();
        return false;
    }
    // A number of the user's own keeps the format the check derived, and it stops following the
    // issue date.
    if (v.vlastni_cislo) {
        m_vlastni_cislo = true;
        m_doklad.format_cisla = v.format;
    }
    m_cislo_pri_vstupu = m_stav.cislo;
    Po_zmene();
    return true;
}

// --- Saving --------------------------------------------------------------------------------------------------

bool Teditor_faktury::Ulozit_fakturu() {
    // An invalid state is never passed to saving.
    if (!Ulozeni_povoleno())
        return false;
    // The totals are refreshed first, so the rounded amounts are the ones written.
    Zobrazit_celkove_castky();
    m_doklad.platce = platce();
    m_doklad.polozky = zobrazit_polozky();
    m_ulozeni.dialog_uctu = dialog_uctu;
    // This is read before saving, so the signal can carry the number the document had before.
    const QString stare_cislo = m_doklad.upravovana ? m_doklad.upravovana->cislo : QString();
    using V = Tulozeni_faktury::Vysledek;
    const V v = m_ulozeni.Ulozit(m_stav, m_doklad);
    // On `zastaveno` nothing else happens; on `nezapsano` only the buttons are evaluated again.
    if (v == V::zastaveno)
        return false;
    if (v == V::nezapsano) {
        Po_zmene();
        return false;
    }
    m_cislo_pri_vstupu = m_stav.cislo;
    Povoleni_ulozeni();
    Q_EMIT fakturaUlozena(stare_cislo, m_doklad.upravovana);
    Q_EMIT ulozeno();
    Q_EMIT zmeneno();
    // Any other result still updates the buttons and emits the signals, but only `ulozeno` returns
    // true.
    return v == V::ulozeno;
}

bool Teditor_faktury::Ulozit() {
    // A number still being typed is checked first, and a refused number stops the save.
    if (m_v_cisle && !Opustit_cislo())
        return false;
    return Ulozit_fakturu();
}

} // namespace kal
