/*
 * Backs the company part of the settings page with reads and writes on the open company's live
 * settings in Tkontext. Number formats per document type, switches and texts each map to one
 * settings field through a pole_* lookup, so a getter and its setter share one switch, and a value
 * outside the enum reads empty and writes nothing. Each change that is stored emits zmeneno, plus
 * a narrower signal when a preview, the account list, a rounding unit or a picture needs
 * redrawing. Pictures are copied into the company folder, and removing one goes through the
 * Tslozka_firmy given by nastavit_slozku_firmy.
 */
#include "NastaveniMojiFirmy.h"

#include "BankovniUcty.h"

#include "model/Cislovani.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Soubory.h"
#include "platform/VypisSouboru.h"
#include "storage/SlozkaFirmy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kal {

Tnastaveni_moji_firmy::Tnastaveni_moji_firmy(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel) {}

bool Tnastaveni_moji_firmy::je_otevrena_firma() const {
    // With otevrena_firma empty, the name, address and number previews all come out blank.
    return !m_kontext.otevrena_firma.isEmpty();
}

QString Tnastaveni_moji_firmy::nazev_firmy() const {
    return je_otevrena_firma() ? m_kontext.moje_firma.nazev : QString();
}

QStringList Tnastaveni_moji_firmy::adresa_firmy() const {
    if (!je_otevrena_firma())
        return {};
    const Tfirma& f = m_kontext.moje_firma;
    QString cisla = f.cislo_domovni;
    // House and orientation numbers are joined by a slash: "12" and "3a" give "12/3a", while a
    // lone orientation number stands without it.
    if (!f.cislo_orientacni.isEmpty())
        cisla += (cisla.isEmpty() ? QString() : QStringLiteral("/")) + f.cislo_orientacni;
    // Trimmed, so a missing street or number leaves no stray space.
    const QString ulice = QStringList{f.ulice, cisla}.join(u' ').trimmed();
    QString obec = f.obec;
    if (!f.cast_obce.isEmpty())
        obec += QStringLiteral(" - ") + f.cast_obce;
    QStringList radky;
    radky << ulice << QStringList{f.PSC, obec}.join(u' ').trimmed() << f.zeme;
    QStringList identifikace;
    if (!f.IC.isEmpty())
        identifikace << QStringLiteral("IČ: ") + f.IC;
    if (!f.DIC.isEmpty())
        identifikace << QStringLiteral("DIČ: ") + f.DIC;
    radky << identifikace.join(QStringLiteral(", "));
    // Lines left empty are dropped, such as no street, no postcode or town, no country, or neither
    // IČ nor DIČ, so the page shows no gaps.
    radky.removeAll(QString());
    return radky;
}

QString* Tnastaveni_moji_firmy::pole_formatu(Ttyp_dokladu typ) const {
    auto& n = m_kontext.nastaveni;
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return &n.format_cisla_bezne_faktury;
    case Ttyp_dokladu::proforma:
        return &n.format_cisla_proforma_faktury;
    case Ttyp_dokladu::zalohova:
        return &n.format_cisla_zalohove_faktury;
    case Ttyp_dokladu::opravny_doklad:
        return &n.format_cisla_opravne_faktury;
    case Ttyp_dokladu::storno:
        return &n.format_cisla_storno_faktury;
    case Ttyp_dokladu::prijmovy_pokladni:
        return &n.format_cisla_prijmoveho_pokladniho_dokladu;
    case Ttyp_dokladu::vydajovy_pokladni:
        return &n.format_cisla_vydajoveho_pokladniho_dokladu;
    }
    // Reached only for a value outside the enum. Callers treat nullptr as "no such field".
    return nullptr;
}

QString Tnastaveni_moji_firmy::format_cisla(Ttyp_dokladu typ) const {
    const QString* f = pole_formatu(typ);
    return f ? *f : QString();
}

void Tnastaveni_moji_firmy::nastavit_format_cisla(Ttyp_dokladu typ, const QString& format) {
    QString* f = pole_formatu(typ);
    // Setting the same format again emits nothing, so re-entering an unchanged field schedules no
    // save.
    if (!f || *f == format)
        return;
    *f = format;
    Q_EMIT ukazka_zmenena(typ);
    Q_EMIT zmeneno();
}

QString Tnastaveni_moji_firmy::Ukazka_cisla(Ttyp_dokladu typ) const {
    if (!je_otevrena_firma())
        return {};
    // Qualified with kal:: to call the free function of the same name rather than this member.
    return kal::Ukazka_cisla(m_kontext, typ, m_dnes.isValid() ? m_dnes : QDate::currentDate());
}

void Tnastaveni_moji_firmy::cisla_zmenena() {
    // The cast assumes the document types run from 0 to kPocetTypuDokladu-1, and each one's
    // preview is refreshed.
    for (int t = 0; t < kPocetTypuDokladu; ++t)
        Q_EMIT ukazka_zmenena(static_cast<Ttyp_dokladu>(t));
}

int Tnastaveni_moji_firmy::doba_splatnosti() const {
    return m_kontext.nastaveni.doba_splatnosti;
}

void Tnastaveni_moji_firmy::nastavit_dobu_splatnosti(int dni) {
    // Out-of-range days are clamped, not rejected: 90 is stored as 60 and 0 as 4. zmeneno is
    // emitted even when the stored value is unchanged.
    m_kontext.nastaveni.doba_splatnosti = std::clamp(dni, kMinDobaSplatnosti, kMaxDobaSplatnosti);
    Q_EMIT zmeneno();
}

int Tnastaveni_moji_firmy::forma_uhrady() const {
    return m_kontext.nastaveni.forma_uhrady;
}

void Tnastaveni_moji_firmy::nastavit_formu_uhrady(int forma) {
    // Any other form is ignored without a signal.
    if (forma == kFormaUhradyPrevod || forma == kFormaUhradyHotovost) {
        m_kontext.nastaveni.forma_uhrady = forma;
        Q_EMIT zmeneno();
    }
}

bool* Tnastaveni_moji_firmy::pole_prepinace(Prepinac p) const {
    auto& n = m_kontext.nastaveni;
    switch (p) {
    case Prepinac::cislo_objednavky:
        return &n.cislo_objednavky;
    case Prepinac::konstantni_symbol:
        return &n.konstantni_symbol;
    case Prepinac::vzdy_zobrazovat_mnozstvi:
        return &n.vzdy_zobrazovat_mnozstvi;
    case Prepinac::zobrazit_QR_kod:
        return &n.zobrazit_QR_kod;
    case Prepinac::zobrazit_jmeno_vystavitele:
        return &n.zobrazit_jmeno_vystavitele;
    case Prepinac::zobrazit_ceny_na_dodacim_listu:
        return &n.zobrazit_ceny_na_dodacim_listu;
    }
    return nullptr;
}

bool Tnastaveni_moji_firmy::prepinac(Prepinac p) const {
    const bool* b = pole_prepinace(p);
    // An unknown switch reads as off.
    return b && *b;
}

void Tnastaveni_moji_firmy::nastavit_prepinac(Prepinac p, bool zapnuto) {
    if (bool* b = pole_prepinace(p)) {
        *b = zapnuto;
        Q_EMIT zmeneno();
    }
}

QString* Tnastaveni_moji_firmy::pole_textu(Text t) const {
    auto& n = m_kontext.nastaveni;
    switch (t) {
    case Text::email:
        return &n.email;
    case Text::telefon:
        return &n.telefon;
    case Text::poznamka_na_vyuctovaci_fakture_k_proforme:
        return &n.poznamka_na_vyuctovaci_fakture_k_proforme;
    case Text::udaj_o_registraci:
        return &n.udaj_o_registraci;
    }
    return nullptr;
}

int Tnastaveni_moji_firmy::max_delka(Text t) {
    // -1 means no limit. Only e-mail and phone are limited, to kMaxDelkaKontaktu characters.
    return t == Text::email || t == Text::telefon ? kMaxDelkaKontaktu : -1;
}

QString Tnastaveni_moji_firmy::text(Text t) const {
    const QString* s = pole_textu(t);
    return s ? *s : QString();
}

void Tnastaveni_moji_firmy::nastavit_text(Text t, const QString& text) {
    QString* s = pole_textu(t);
    if (!s)
        return;
    const int max = max_delka(t);
    *s = max < 0 ? text : text.left(max);
    Q_EMIT zmeneno();
}

QStringList Tnastaveni_moji_firmy::ucty() const {
    QStringList texty;
    // The list and both index functions go through bankovni_ucty::serazene, so index i names the
    // same account in ucty, vychozi_ucet and vybrat_vychozi_ucet.
    for (const auto& u : bankovni_ucty::serazene(m_kontext.nastaveni.bankovni_ucty))
        texty << bankovni_ucty::text_uctu(*u);
    return texty;
}

int Tnastaveni_moji_firmy::vychozi_ucet() const {
    const auto serazene = bankovni_ucty::serazene(m_kontext.nastaveni.bankovni_ucty);
    const auto it = std::find(serazene.begin(), serazene.end(), m_kontext.nastaveni.bankovni_ucet);
    // -1 when no default account is set or it is not among the accounts.
    return it == serazene.end() ? -1 : static_cast<int>(it - serazene.begin());
}

void Tnastaveni_moji_firmy::vybrat_vychozi_ucet(int index) {
    const auto serazene = bankovni_ucty::serazene(m_kontext.nastaveni.bankovni_ucty);
    // An index outside the list, such as -1 from an empty selector, changes nothing.
    if (index >= 0 && index < static_cast<int>(serazene.size())) {
        m_kontext.nastaveni.bankovni_ucet = serazene[static_cast<std::size_t>(index)];
        Q_EMIT zmeneno();
    }
}

void Tnastaveni_moji_firmy::Smazat_vybrany_ucet() {
    // With no default account there is nothing to remove and no signal.
    if (!m_kontext.nastaveni.bankovni_ucet)
        return;
    bankovni_ucty::Smazat_bankovni_ucet(m_kontext.nastaveni, m_kontext.nastaveni.bankovni_ucet);
    Q_EMIT ucty_zmeneny();
    Q_EMIT zmeneno();
}

int Tnastaveni_moji_firmy::pocet_men() const {
    return static_cast<int>(m_kontext.meny.size());
}

QString Tnastaveni_moji_firmy::kod_meny(int radek) const {
    return radek >= 0 && radek < pocet_men() ? m_kontext.meny[static_cast<std::size_t>(radek)]->kod : QString();
}

Money Tnastaveni_moji_firmy::zaokrouhleni(int radek) const {
    if (radek < 0 || radek >= pocet_men())
        return {};
    const QString kod = kod_meny(radek);
    // A unit stored in the company's settings wins over the currency table's own unit.
    for (const auto& z : m_kontext.nastaveni.zaokrouhleni)
        if (z.mena == kod)
            return z.zaokrouhleni;
    return m_kontext.meny[static_cast<std::size_t>(radek)]->zaokrouhleni;
}

bool Tnastaveni_moji_firmy::nastavit_zaokrouhleni(int radek, Money jednotka) {
    if (radek < 0 || radek >= pocet_men())
        return false;
    // 0.001 becomes 0.01, and 5000 becomes 1000.
    jednotka = std::clamp(jednotka, kMinZaokrouhleni, kMaxZaokrouhleni);
    auto& mena = *m_kontext.meny[static_cast<std::size_t>(radek)];
    auto& rady = m_kontext.nastaveni.zaokrouhleni;
    const auto it = std::find_if(rady.begin(), rady.end(), [&](const Tzaokrouhleni& z) { return z.mena == mena.kod; });
    // The first change for a currency adds its settings entry, and later changes overwrite that
    // entry.
    if (it == rady.end())
        rady.push_back({mena.kod, jednotka});
    else
        it->zaokrouhleni = jednotka;
    // The currency table takes the unit too, so the next rounding in that currency uses it without
    // the settings being read again.
    mena.zaokrouhleni = jednotka;
    Q_EMIT zaokrouhleni_zmeneno(mena.kod);
    Q_EMIT zmeneno();
    return true;
}

QString Tnastaveni_moji_firmy::obrazek(Obrazek o) const {
    return o == Obrazek::logo ? m_kontext.logo : m_kontext.podpis;
}

QString Tnastaveni_moji_firmy::puvodni_cesta(Obrazek o) const {
    return o == Obrazek::logo ? m_kontext.nastaveni.logo_cesta : m_kontext.nastaveni.podpis_cesta;
}

bool Tnastaveni_moji_firmy::Vybrat_obrazek(Obrazek o) {
    // Needs an open company with a folder. The target path below is slozka_firmy followed directly
    // by the file name.
    if (!je_otevrena_firma() || m_kontext.slozka_firmy.isEmpty())
        return false;
    const bool logo = o == Obrazek::logo;
    const QString nazev_okna = logo ? QStringLiteral("Výběr loga") : QStringLiteral("Výběr podpisu");
    const QString zdroj =
        m_uzivatel.vybrat_soubor(nazev_okna, QStringLiteral("Obrázky (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (zdroj.isEmpty())
        return false;
    // The extension is lowercased, so "Logo.PNG" passes the check and is stored as logo.png.
    const QString pripona = QFileInfo(zdroj).suffix().toLower();
    static const QStringList kPripony = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("bmp"), QStringLiteral("gif")};
    if (!kPripony.contains(pripona)) {
        m_uzivatel.zprava(nazev_okna, QStringLiteral("Obrázek musí být ve formátu PNG, JPG, BMP nebo GIF."),
                          Uzivatel::Typ::chyba);
        return false;
    }
    QFile soubor(zdroj);
    if (!soubor.open(QIODevice::ReadOnly)) {
        m_uzivatel.zprava(nazev_okna, QStringLiteral("Soubor %1 nelze přečíst: %2").arg(zdroj, soubor.errorString()),
                          Uzivatel::Typ::chyba);
        return false;
    }
    const QByteArray obsah = soubor.readAll();
    const QString zaklad = logo ? QStringLiteral("logo") : QStringLiteral("signature");
    const QString slozka = m_kontext.slozka_firmy;
    const QString cil = slozka + zaklad + u'.' + pripona;
    // A failed write shows its error and leaves the settings and any older picture as they were.
    if (const auto v = zapsat_soubor(cil, obsah, oriznoutNaSekundy(ted())); !v.ok()) {
        m_uzivatel.zprava(nazev_okna, v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    // The company folder holds one picture of each kind: older ones and a removal marker would otherwise
    // compete with the new one when the folder is listed.
    for (const QString& jmeno : vypsat_soubory(slozka, zaklad + QStringLiteral(".*")))
        if (slozka + jmeno != cil)
            smazat_soubor(slozka + jmeno);
    (logo ? m_kontext.logo : m_kontext.podpis) = cil;
    (logo ? m_kontext.nastaveni.logo_cesta : m_kontext.nastaveni.podpis_cesta) = zdroj;
    Q_EMIT obrazek_zmenen(o);
    Q_EMIT zmeneno();
    return true;
}

bool Tnastaveni_moji_firmy::Odebrat_obrazek(Obrazek o) {
    // Without folder machinery set, nothing can be removed, and false is returned.
    if (!m_slozka)
        return false;
    // Signals go out only when a picture was actually removed.
    const bool odebrano = o == Obrazek::logo ? m_slozka->Odebrat_logo() : m_slozka->Odebrat_podpis();
    if (odebrano) {
        Q_EMIT obrazek_zmenen(o);
        Q_EMIT zmeneno();
    }
    return odebrano;
}

} // namespace kal
