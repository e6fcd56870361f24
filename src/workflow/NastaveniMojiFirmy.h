#pragma once

#include "model/Enums.h"
#include "model/Firma.h"
#include "model/Money.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kal {

class Tkontext;
class Tslozka_firmy;
class Uzivatel;

// The company part of the settings page: every control writes straight into the open company's live settings
// (Tkontext::nastaveni), so the pending-changes pass finds and saves what differs from the snapshot. The page
// widget binds to this class and holds no rules of its own.
class Tnastaveni_moji_firmy final : public QObject {
    Q_OBJECT

public:
    enum class Prepinac {
        cislo_objednavky,
        konstantni_symbol,
        vzdy_zobrazovat_mnozstvi,
        zobrazit_QR_kod,
        zobrazit_jmeno_vystavitele,
        zobrazit_ceny_na_dodacim_listu
    };
    enum class Text { email, telefon, poznamka_na_vyuctovaci_fakture_k_proforme, udaj_o_registraci };
    enum class Obrazek { logo, podpis };

    static constexpr int kMinDobaSplatnosti = 4;
    static constexpr int kMaxDobaSplatnosti = 60;
    static constexpr int kMaxDelkaKontaktu = 50;
    static inline const Money kMinZaokrouhleni = Money::fromRaw(100); // 0.01
    static inline const Money kMaxZaokrouhleni = Money::fromUnits(1000);

    Tnastaveni_moji_firmy(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent = nullptr);

    // The day the previews are dated; today unless set.
    void nastavit_dnes(QDate dnes) { m_dnes = dnes; }
    // The open company's folder machinery, which removes pictures.
    void nastavit_slozku_firmy(Tslozka_firmy* slozka) { m_slozka = slozka; }

    bool je_otevrena_firma() const;
    // The open company as the page shows it: name, then the address lines.
    QString nazev_firmy() const;
    QStringList adresa_firmy() const;

    // Number formats and their previews.
    QString format_cisla(Ttyp_dokladu typ) const;
    void nastavit_format_cisla(Ttyp_dokladu typ, const QString& format);
    // The number the type's format would give today, with its length and VS (empty for an empty format).
    QString Ukazka_cisla(Ttyp_dokladu typ) const;

    // Payment defaults.
    int doba_splatnosti() const;
    void nastavit_dobu_splatnosti(int dni);
    int forma_uhrady() const;
    void nastavit_formu_uhrady(int forma);

    bool prepinac(Prepinac p) const;
    void nastavit_prepinac(Prepinac p, bool zapnuto);
    QString text(Text t) const;
    void nastavit_text(Text t, const QString& text);
    static int max_delka(Text t);

    // Bank accounts in the selector's order; the selected one is the default account.
    QStringList ucty() const;
    int vychozi_ucet() const;
    void vybrat_vychozi_ucet(int index);
    // "Smazat": removes the selected (default) account.
    void Smazat_vybrany_ucet();

    // The rounding grid: one row per currency of the currency table.
    int pocet_men() const;
    QString kod_meny(int radek) const;
    Money zaokrouhleni(int radek) const;
    // Sets a currency's unit, kept between 0.01 and 1000; false for a row that does not exist.
    bool nastavit_zaokrouhleni(int radek, Money jednotka);

    // Logo and signature: the picture in the company folder (empty when there is none) and the path it was
    // chosen from.
    QString obrazek(Obrazek o) const;
    QString puvodni_cesta(Obrazek o) const;
    // Asks for a picture and copies it into the company folder as "logo." / "signature." + its extension.
    bool Vybrat_obrazek(Obrazek o);
    // "Odebrat": the picture gives way to the marker that tells synchronisation it was removed.
    bool Odebrat_obrazek(Obrazek o);

Q_SIGNALS:
    // Any setting changed (for saving it soon).
    void zmeneno();
    // The page reads everything again (a company was opened, an account added or removed).
    void obnovit();
    void ukazka_zmenena(Ttyp_dokladu typ);
    void ucty_zmeneny();
    // A currency's unit changed; the invoice editor takes it when that currency is selected.
    void zaokrouhleni_zmeneno(const QString& mena);
    void obrazek_zmenen(Obrazek o);

public Q_SLOTS:
    // A company was opened or its identity edited.
    void nacteno() { Q_EMIT obnovit(); }
    // A document number was used: every preview shows the next one.
    void cisla_zmenena();

private:
    QString* pole_formatu(Ttyp_dokladu typ) const;
    bool* pole_prepinace(Prepinac p) const;
    QString* pole_textu(Text t) const;
    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    QDate m_dnes;
    Tslozka_firmy* m_slozka = nullptr;
};

} // namespace kal
