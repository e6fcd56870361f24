// The invoice editor's fields: the page texts, which fields are shown, and the header setters with their rules.

#include "EditorFaktury.h"

#include "model/Cislovani.h"
#include "model/PravidlaDokladu.h"
#include "model/TextCastky.h"

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

// The class limits are copied into the file's scope for the payment-term checks below.
// `kVychoziSplatnost` is the term in days that `vychozi_doba_splatnosti` falls back to when the
// configured term is out of range.
constexpr int kMinSplatnost = Teditor_faktury::kMinSplatnost;
constexpr int kMaxSplatnost = Teditor_faktury::kMaxSplatnost;
constexpr int kVychoziSplatnost = 14;
// The rounding unit that incoming invoices are held to: `zaokrouhleni_meny` returns it for them,
// and `Nastavit_zaokrouhleni` accepts nothing else.
const Money kSetina = Money::fromRaw(100);

// `TDatum` counts days, with the time of day as its fraction; flooring keeps whole days, so
// 45000.75 becomes 45000, and day differences such as the payment term stay integers.
TDatum den(TDatum d) {
    return std::floor(d);
}

} // namespace

// Each configured VAT rate text is parsed; rates that do not parse and zero rates are skipped, and
// the configured order is kept.
std::vector<Money> Teditor_faktury::sazby_DPH() const {
    std::vector<Money> sazby;
    for (const QString& t : m_kontext.sazby_DPH)
        if (const auto m = Zkusit_precist_castku(t); m && !m->isZero())
            sazby.push_back(*m);
    return sazby;
}

// "0" always comes first and is never repeated, because `sazby_DPH` has already dropped zero
// rates.
QStringList Teditor_faktury::nabidka_sazeb() const {
    QStringList s{QStringLiteral("0")};
    for (Money m : sazby_DPH())
        s << Cislo_jako_text(m);
    return s;
}

// The default is the last nonzero configured rate, or "0" when none is configured.
QString Teditor_faktury::vychozi_sazba() const {
    const std::vector<Money> sazby = sazby_DPH();
    return sazby.empty() ? QStringLiteral("0") : Cislo_jako_text(sazby.back());
}

// --- Texts -----------------------------------------------------------------------------------------------------

QString Teditor_faktury::titulek() const {
    // Indexed by the numeric value of `Ttyp_dokladu`, so the order of these names must follow the
    // enum; any value of 5 or more gets an empty name.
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

// These three labels drop the "save" part when `m_stav.zmena` is false, because nothing is then
// waiting to be saved.
QString Teditor_faktury::text_ulozit_a_odeslat() const {
    return m_stav.zmena ? QStringLiteral("Uložit a odeslat") : QStringLiteral("Odeslat");
}

QString Teditor_faktury::text_ulozit_a_vytisknout() const {
    return m_stav.zmena ? QStringLiteral("Uložit a vytisknout") : QStringLiteral("Vytisknout");
}

QString Teditor_faktury::text_otevrit_PDF() const {
    return m_stav.zmena ? QStringLiteral("Uložit a otevřít PDF (F6)") : QStringLiteral("Otevřít PDF (F6)");
}

// Builds the partner block line by line: name, street, PSČ with town, the country (only when it
// differs from the own company's), then IČ and DIČ. Street "Dlouhá", house number "12" and
// orientation number "3" give "Dlouhá 12/3". Empty parts are left out, except the IČ line, which
// is always added.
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
    // Trimming means that a missing PSČ or town leaves no stray space, and the line is dropped
    // when both are empty.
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
    // For outgoing invoices the supplier is the stored invoice's supplier, or the own company for
    // a new one; for incoming invoices it is the partner's firm, or an empty `Tfirma` without a
    // partner.
    if (m_stav.smer == Tsmer::odchozi)
        return m_doklad.upravovana ? m_doklad.upravovana->dodavatel : m_kontext.moje_firma;
    return m_stav.partner && m_stav.partner->firma ? *m_stav.partner->firma : Tfirma{};
}

bool Teditor_faktury::platce() const {
    const Tfirma* partner = m_stav.partner ? m_stav.partner->firma.get() : nullptr;
    return Platce_v_editoru(m_stav.smer, m_doklad.upravovana.get(), m_kontext.moje_firma, partner);
}

// An outgoing customer without a partner or firm counts as a non-payer. An incoming invoice's
// customer is taken from the stored invoice, or from the own company for a new one.
bool Teditor_faktury::platce_odberatel() const {
    if (m_stav.smer == Tsmer::odchozi)
        return m_stav.partner && m_stav.partner->firma && m_stav.partner->firma->platce_DPH;
    return m_doklad.upravovana ? m_doklad.upravovana->odberatel.platce_DPH : m_kontext.moje_firma.platce_DPH;
}

// A foreign partner counts only when a partner firm exists; the answer is whether
// `Nabizene_typy_ceny` offers `jen_zaklad` for this document type and these payer flags.
bool Teditor_faktury::nabizet_jen_zaklad() const {
    const bool jina_zeme =
        m_stav.partner && m_stav.partner->firma && m_stav.partner->firma->zeme != m_kontext.moje_firma.zeme;
    return Nabizene_typy_ceny(m_stav.typ, platce(), platce_odberatel(), jina_zeme).contains(Ttyp_ceny::jen_zaklad);
}

bool Teditor_faktury::zobrazit_cislo_objednavky() const {
    return m_kontext.nastaveni.cislo_objednavky || !m_stav.cislo_objednavky.isEmpty();
}

// The constant symbol is hidden whenever the account is hidden; otherwise it is shown when the
// setting asks for it or a value is already filled in.
bool Teditor_faktury::zobrazit_KS() const {
    return zobrazit_ucet() && (m_kontext.nastaveni.konstantni_symbol || !m_stav.KS.isEmpty());
}

Money Teditor_faktury::minimum_zaokrouhleni() const {
    return Meze_zaokrouhleni(m_stav.forma_uhrady, m_stav.mena.get()).minimum;
}

// A configured term of 0, or one beyond `kMaxSplatnost`, gives the default of 14 days.
int Teditor_faktury::vychozi_doba_splatnosti() const {
    const int d = m_kontext.nastaveni.doba_splatnosti;
    return d >= kMinSplatnost && d <= kMaxSplatnost ? d : kVychoziSplatnost;
}

Money Teditor_faktury::zaokrouhleni_meny() const {
    if (m_stav.smer == Tsmer::prichozi)
        return kSetina;
    return Zaokrouhleni_po_volbe_meny(m_stav.mena.get(), m_stav.forma_uhrady, m_kontext.nastaveni.zaokrouhleni);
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

// The issue date is stored as a whole day. For a new document the number is always recomputed
// unless the user has fixed their own number. For a stored invoice the number is recomputed only
// when its date no longer fits and the user agrees; declining sets `m_vlastni_cislo`, which stops
// both the question and any renumbering after that. The due date then follows the new issue date
// with the term unchanged.
void Teditor_faktury::Nastavit_datum_vystaveni(TDatum datum) {
    m_stav.datum_vystaveni = den(datum);
    const Pfaktura& upravovana = m_doklad.upravovana;
    if (!m_vlastni_cislo && upravovana &&
        !Datum_cisla_sedi(m_stav.cislo, m_doklad.format_cisla, naDatum(m_stav.datum_vystaveni))) {
        // A stored invoice keeps its number while the date in it still fits; otherwise the user decides, once.
        if (!m_uzivatel.otazka(QStringLiteral("Změna čísla faktury"),
                               QStringLiteral("Datum v čísle faktury ") + m_stav.cislo +
                                   QStringLiteral(" neodpovídá novému datu vystavení. Chceš fakturu přečíslovat?"),
                               Uzivatel::Typ::potvrzeni))
            m_vlastni_cislo = true;
    }
    if (!m_vlastni_cislo &&
        (!upravovana || !Datum_cisla_sedi(m_stav.cislo, m_doklad.format_cisla, naDatum(m_stav.datum_vystaveni)))) {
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

// An out-of-range term is refused without changing anything, and false tells the caller to restore
// the field.
bool Teditor_faktury::Nastavit_dobu_splatnosti(int dni) {
    if (dni < kMinSplatnost || dni > kMaxSplatnost)
        return false;
    m_stav.doba_splatnosti = dni;
    Nastavit_datum_splatnosti();
    Po_zmene();
    return true;
}

void Teditor_faktury::Nastavit_datum_splatnosti() {
    // The due date is the issue date plus the term, so it must be recomputed after either of them
    // changes.
    m_stav.datum_splatnosti = m_stav.datum_vystaveni + m_stav.doba_splatnosti;
}

TDatum Teditor_faktury::nejzazsi_datum_splatnosti() const {
    return m_stav.datum_vystaveni + kMaxSplatnost;
}

void Teditor_faktury::Nastavit_datum_splatnosti(TDatum datum) {
    // The picked day is kept within the allowed term range and the term is derived back from it: a
    // day before issue date + `kMinSplatnost` becomes that minimum, and a day past
    // `nejzazsi_datum_splatnosti` becomes the maximum.
    const TDatum d = std::clamp(den(datum), m_stav.datum_vystaveni + kMinSplatnost, nejzazsi_datum_splatnosti());
    m_stav.doba_splatnosti = static_cast<int>(d - m_stav.datum_vystaveni);
    m_stav.datum_splatnosti = d;
    Po_zmene();
}

void Teditor_faktury::Prepnout_zobrazeni_splatnosti() {
    m_stav.zobrazit_datum_splatnosti = !m_stav.zobrazit_datum_splatnosti;
    // This only changes how the due date is shown, so it emits `zmeneno` directly and does not
    // call `Po_zmene`.
    Q_EMIT zmeneno();
}

void Teditor_faktury::Nastavit_formu_uhrady(int forma) {
    // Any value other than cash is stored as a transfer.
    m_stav.forma_uhrady = forma == kFormaUhradyHotovost ? kFormaUhradyHotovost : kFormaUhradyPrevod;
    // Outgoing invoices re-derive their rounding for the new payment form; incoming ones keep
    // their fixed unit.
    if (m_stav.smer == Tsmer::odchozi)
        m_stav.zaokrouhleni = Zaokrouhleni_po_volbe_formy(m_stav.zaokrouhleni, m_stav.mena.get(), m_stav.forma_uhrady,
                                                          m_kontext.nastaveni.zaokrouhleni);
    Zobrazit_celkove_castky();
    Po_zmene();
}

void Teditor_faktury::Vybrat_ucet(int index) {
    // An index outside the account list means no account is selected (-1).
    m_stav.vybrany_ucet = index >= 0 && index < static_cast<int>(m_stav.ucty.size()) ? index : -1;
    Po_zmene();
}

void Teditor_faktury::Pridat_ucet(const Tucet_editoru& ucet) {
    // An account that `Vyber_po_obnoveni` already finds and that `stejny` confirms is only
    // selected; otherwise it is appended and selected, so adding the same account twice does not
    // duplicate it.
    m_stav.vybrany_ucet = Vyber_po_obnoveni(m_stav.ucty, &ucet);
    if (m_stav.vybrany_ucet < 0 || !m_stav.ucty[static_cast<std::size_t>(m_stav.vybrany_ucet)].stejny(ucet)) {
        m_stav.ucty.push_back(ucet);
        m_stav.vybrany_ucet = static_cast<int>(m_stav.ucty.size()) - 1;
    }
    Po_zmene();
}

void Teditor_faktury::Nastavit_KS(const QString& KS) {
    // The constant symbol is cut to 4 characters.
    m_stav.KS = KS.left(4);
    Po_zmene();
}

void Teditor_faktury::Nastavit_duvod_opravy(const QString& text) {
    m_stav.duvod_opravy = text;
    Po_zmene();
}

void Teditor_faktury::Nastavit_menu(const QString& kod) {
    // An unknown currency code keeps the current currency, but the rounding is still reset to that
    // currency's default.
    if (auto m = m_kontext.mena(kod))
        m_stav.mena = m;
    m_stav.zaokrouhleni = zaokrouhleni_meny();
    Zobrazit_celkove_castky();
    Po_zmene();
}

bool Teditor_faktury::Nastavit_zaokrouhleni(Money jednotka) {
    // Incoming invoices store nothing here; the answer only says whether the requested unit equals
    // the fixed one.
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
    // Only incoming invoices can switch between item rows and rate rows. The totals and both row
    // tables are refreshed because the visible table changes.
    if (m_stav.smer != Tsmer::prichozi)
        return;
    m_stav.rezim_polozek = polozek;
    Zobrazit_celkove_castky();
    Q_EMIT radky_zmeneny();
    Q_EMIT sazby_zmeneny();
    Po_zmene();
}

void Teditor_faktury::Nastavit_cenu_dokladu(const QString& text) {
    // The document price text feeds the totals only in rate-row mode, through
    // `Souhrn_radku_sazeb`.
    m_stav.cena_dokladu = text;
    Zobrazit_celkove_castky();
    Po_zmene();
}

} // namespace kal
