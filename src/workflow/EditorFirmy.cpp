/*
 * Keeps the state of the company dialog: ten text fields indexed by `Pole`, the VAT payer flag,
 * the mode and the partner being edited. One of the `Aktivovat*` calls must come first, because
 * each reloads the country list, clears the fields and sets the mode that `titulek`,
 * `IC_povoleno`, `duplicita` and `Ulozit` branch on. Typing then goes through `prijmout_znak`,
 * `nastavit` and `dokoncit_DIC`, and every real change emits `zmeneno`. `Ulozit` runs
 * `Spravne_udaje`, then `duplicita`, and only then writes the firm into `Tkontext` or hands it to
 * `Tsprava_firem`, according to the mode.
 */
#include "EditorFirmy.h"

#include "SpravaFirem.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Vzory.h"
#include "storage/MojeFirmy.h"

#include <algorithm>

namespace kal {

namespace {
// Keeps only the ASCII digits 0–9 and drops everything else, so "12 345-6" becomes "123456".
QString jen_cislice(const QString& text) {
    QString vysledek;
    vysledek.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            vysledek += c;
    return vysledek;
}

// A text is a whole number when dropping the non-digits shortens nothing: "123" is true, while
// "12a" and the empty text are false.
bool cele_cislo(const QString& text) {
    return !text.isEmpty() && jen_cislice(text).size() == text.size();
}
} // namespace

Teditor_firmy::Teditor_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tsprava_firem& sprava, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_sprava(sprava) {}

// The offered countries are the names in the "cs" language's country table; when that language is
// not found the list stays empty, and `Spravne_udaje` then rejects every country.
void Teditor_firmy::nacist_zeme() {
    m_zeme.clear();
    if (const auto cestina = m_kontext.jazyk(QStringLiteral("cs")))
        for (const auto& [kod, nazev] : cestina->zeme.polozky())
            m_zeme << nazev;
}

// Resets to a blank Czech firm with no partner and no handed-in firm; every `Aktivovat*` call runs
// this before it fills anything.
void Teditor_firmy::vymazat() {
    for (auto& p : m_pole)
        p.clear();
    pole(Pole::zeme) = kCeskaRepublika;
    m_platce_DPH = false;
    m_partner.reset();
    m_predana_firma = false;
}

// The mode is set before the fields are filled, so `titulek` and `IC_povoleno` match the new mode
// when `Vyplnit_udaje` emits its signal. The trimmed search text "12345678" goes to IČ, while
// "Alfa 2" goes to the name.
void Teditor_firmy::Aktivovat(const std::optional<Tfirma>& firma, bool zadani_partnera, const QString& hledany_text) {
    nacist_zeme();
    vymazat();
    m_rezim = zadani_partnera ? Rezim::novy_partner : Rezim::nova_moje_firma;
    if (firma) {
        Vyplnit_udaje(*firma);
        m_predana_firma = true;
    } else {
        const QString hledany = hledany_text.trimmed();
        if (cele_cislo(hledany))
            pole(Pole::IC) = hledany;
        else
            pole(Pole::nazev) = hledany;
    }
    Q_EMIT zmeneno();
}

// `m_predana_firma` is set here so that the focus goes to the first empty address field rather
// than to the name.
void Teditor_firmy::Aktivovat_uprava_moji_firmy() {
    nacist_zeme();
    vymazat();
    m_rezim = Rezim::uprava_moji_firmy;
    Vyplnit_udaje(m_kontext.moje_firma);
    m_predana_firma = true;
    Q_EMIT zmeneno();
}

// `m_predana_firma` becomes true even when the partner has no firm; the fields then stay cleared
// and `pole_pro_fokus` picks the street.
void Teditor_firmy::Aktivovat_uprava_partnera(const std::shared_ptr<Tpartner>& partner) {
    nacist_zeme();
    vymazat();
    m_rezim = Rezim::uprava_partnera;
    m_partner = partner;
    if (partner && partner->firma)
        Vyplnit_udaje(*partner->firma);
    m_predana_firma = true;
    Q_EMIT zmeneno();
}

// Copies every field and the payer flag, then emits `zmeneno` itself, so `Aktivovat` ends up
// emitting the signal twice.
void Teditor_firmy::Vyplnit_udaje(const Tfirma& f) {
    pole(Pole::nazev) = f.nazev;
    pole(Pole::ulice) = f.ulice;
    pole(Pole::cislo_domovni) = f.cislo_domovni;
    pole(Pole::cislo_orientacni) = f.cislo_orientacni;
    pole(Pole::PSC) = f.PSC;
    pole(Pole::obec) = f.obec;
    pole(Pole::cast_obce) = f.cast_obce;
    pole(Pole::zeme) = f.zeme;
    pole(Pole::IC) = f.IC;
    pole(Pole::DIC) = f.DIC;
    m_platce_DPH = f.platce_DPH;
    Q_EMIT zmeneno();
}

// Only house number, PSČ and IČ are restricted to digits; every other field accepts any character.
bool Teditor_firmy::prijmout_znak(Pole p, QChar znak) {
    if (p != Pole::cislo_domovni && p != Pole::PSC && p != Pole::IC)
        return true;
    return znak >= u'0' && znak <= u'9';
}

// Pasted text is filtered here as well, because `prijmout_znak` only sees typed keys. PSČ is cut
// to `kMaxDelkaPSC` characters but not filtered for digits. Setting the value a field already
// holds emits nothing.
void Teditor_firmy::nastavit(Pole p, const QString& text) {
    // The own company's IČ names its folder and cannot change.
    if (p == Pole::IC && !IC_povoleno())
        return;
    QString hodnota = text;
    if (p == Pole::cislo_domovni || p == Pole::IC)
        hodnota = jen_cislice(hodnota);
    else if (p == Pole::PSC)
        hodnota = hodnota.left(kMaxDelkaPSC);
    if (hodnota == pole(p))
        return;
    pole(p) = hodnota;
    // For a Czech firm each DIČ edit recomputes the payer flag: it is true only for 10 to 12
    // characters that also pass the pattern, so any other text clears a box the user ticked. For a
    // foreign firm the flag is left as it is.
    if (p == Pole::DIC && cesky())
        m_platce_DPH = hodnota.size() >= 10 && hodnota.size() <= 12 && platne_DIC(hodnota);
    Q_EMIT zmeneno();
}

void Teditor_firmy::dokoncit_DIC() {
    // The signal fires only when upper-casing actually changed the text.
    const QString velke = text(Pole::DIC).toUpper();
    if (velke != text(Pole::DIC)) {
        pole(Pole::DIC) = velke;
        Q_EMIT zmeneno();
    }
}

void Teditor_firmy::nastavit_platce_DPH(bool platce) {
    if (platce == m_platce_DPH)
        return;
    m_platce_DPH = platce;
    Q_EMIT zmeneno();
}

QString Teditor_firmy::titulek() const {
    switch (m_rezim) {
    case Rezim::novy_partner:
        return QStringLiteral("Přidání partnera");
    case Rezim::nova_moje_firma:
        return QStringLiteral("Přidání mojí firmy");
    case Rezim::uprava_partnera:
        return QStringLiteral("Úprava partnera");
    case Rezim::uprava_moji_firmy:
        return QStringLiteral("Úprava mojí firmy");
    }
    return {};
}

// With no handed-in firm the name field gets the focus; otherwise the first empty field of street,
// house number, orientation number, PSČ and town gets it, falling back to the name when all are
// filled.
Teditor_firmy::Pole Teditor_firmy::pole_pro_fokus() const {
    if (!m_predana_firma)
        return Pole::nazev;
    for (Pole p : {Pole::ulice, Pole::cislo_domovni, Pole::cislo_orientacni, Pole::PSC, Pole::obec})
        if (text(p).isEmpty())
            return p;
    return Pole::nazev;
}

bool Teditor_firmy::platne_DIC(const QString& DIC) const {
    return vzory().DIC(DIC);
}

// Every firm needs a trimmed name of at least 2 characters and a country from the list. Non-Czech
// firms pass at that point. A Czech firm also needs a house number, a PSČ of 5 or more characters,
// a town of 2 or more, an IČ that is empty or exactly 8 characters, and a DIČ that is either empty
// or valid and accompanied by an IČ.
bool Teditor_firmy::Spravne_udaje() const {
    if (text(Pole::nazev).trimmed().size() < 2)
        return false;
    if (!m_zeme.contains(text(Pole::zeme)))
        return false;
    // The own company's folder is named by its IČ, so a new one cannot do without it.
    if (m_rezim == Rezim::nova_moje_firma && text(Pole::IC).trimmed().isEmpty())
        return false;
    if (!cesky())
        return true;
    const QString IC = text(Pole::IC).trimmed();
    const QString DIC = text(Pole::DIC);
    return !text(Pole::cislo_domovni).isEmpty() && text(Pole::PSC).size() >= 5 &&
           text(Pole::obec).trimmed().size() >= 2 && (IC.isEmpty() || IC.size() == 8) &&
           (DIC.isEmpty() || !IC.isEmpty()) && (DIC.isEmpty() || platne_DIC(DIC));
}

// A new own company is a duplicate when its identifier, built with the Czech language data, equals
// that of a registered own company. Editing the own company never finds a duplicate. A partner is
// checked against every registered firm, and the first match decides the message.
QString Teditor_firmy::duplicita() const {
    if (m_rezim == Rezim::nova_moje_firma) {
        Tfirma f;
        prenest_do(f);
        const QString ID = identifikator_moji_firmy(m_kontext.jazyk(QStringLiteral("cs")).get(), f);
        const bool je = std::any_of(m_kontext.moje_firmy.begin(), m_kontext.moje_firmy.end(),
                                    [&](const Tmoje_firma& m) { return m.identifikator() == ID; });
        return je ? QStringLiteral("Tato firma je již v evidenci.") : QString();
    }
    if (m_rezim == Rezim::uprava_moji_firmy)
        return {};
    const Tfirma* vlastni = m_partner ? m_partner->firma.get() : nullptr;
    const QString ID_partnera = m_partner ? m_partner->ID : QString();
    const QString IC = text(Pole::IC);
    for (const auto& f : m_kontext.firmy) {
        if (!f)
            continue;
        // The edited partner's own firm is no duplicate of itself, whatever identifier the two carry.
        if (m_rezim == Rezim::uprava_partnera &&
            (f.get() == vlastni || (!ID_partnera.isEmpty() && f->ID == ID_partnera)))
            continue;
        // The address match ignores the orientation number and the district, so two firms that
        // differ only in those count as the same.
        if (f->nazev == text(Pole::nazev) && f->ulice == text(Pole::ulice) &&
            f->cislo_domovni == text(Pole::cislo_domovni) && f->PSC == text(Pole::PSC) && f->obec == text(Pole::obec) &&
            f->zeme == text(Pole::zeme))
            return QStringLiteral("Partner s těmito údaji již existuje.");
        // An empty IČ never matches, so firms without an IČ are compared by address alone.
        if (!IC.isEmpty() && f->IC == IC)
            return QStringLiteral("Partner s tímto IČ již existuje.");
    }
    return {};
}

void Teditor_firmy::prenest_do(Tfirma& f) const {
    f.nazev = text(Pole::nazev);
    f.ulice = text(Pole::ulice);
    f.cislo_domovni = text(Pole::cislo_domovni);
    f.cislo_orientacni = text(Pole::cislo_orientacni);
    f.PSC = text(Pole::PSC);
    f.obec = text(Pole::obec);
    f.cast_obce = text(Pole::cast_obce);
    f.zeme = text(Pole::zeme);
    f.IC = text(Pole::IC);
    f.DIC = text(Pole::DIC);
    f.platce_DPH = m_platce_DPH;
}

// Mode by mode: a new partner gets a new firm and a new partner appended to the context and
// announced; a new own company returns whatever `Pridat_moji_firmu` returns; an edited partner has
// its firm overwritten in place; and the own company is written into `m_kontext.moje_firma`
// without a time stamp.
bool Teditor_firmy::Ulozit() {
    if (!Spravne_udaje())
        return false;
    if (const QString zprava = duplicita(); !zprava.isEmpty()) {
        m_uzivatel.zprava(titulek(), zprava, Uzivatel::Typ::chyba);
        return false;
    }
    switch (m_rezim) {
    case Rezim::novy_partner: {
        auto firma = std::make_shared<Tfirma>();
        prenest_do(*firma);
        // The stamp is cut to whole seconds.
        firma->datum = oriznoutNaSekundy(ted());
        m_kontext.firmy.push_back(firma);
        auto partner = std::make_shared<Tpartner>();
        partner->firma = firma;
        m_kontext.partneri.push_back(partner);
        m_sprava.Pridan_partner(partner);
        return true;
    }
    case Rezim::nova_moje_firma: {
        Tfirma firma;
        prenest_do(firma);
        firma.datum = oriznoutNaSekundy(ted());
        return m_sprava.Pridat_moji_firmu(firma);
    }
    case Rezim::uprava_partnera:
        // A partner without a firm closes the dialog as saved even though nothing has been
        // written.
        if (!m_partner || !m_partner->firma)
            return true;
        prenest_do(*m_partner->firma);
        m_partner->firma->datum = oriznoutNaSekundy(ted());
        m_sprava.Upraven_partner(m_partner);
        return true;
    case Rezim::uprava_moji_firmy:
        prenest_do(m_kontext.moje_firma);
        m_sprava.Upravena_moje_firma();
        return true;
    }
    return true;
}

} // namespace kal
