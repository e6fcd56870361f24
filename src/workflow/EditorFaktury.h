#pragma once

#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "workflow/PolozkyEditoru.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kal {

class Tdoklady_firmy;
class Tpartneri_firem;

// A bank account as the editor's account list shows it.
struct Tucet_editoru {
    QString BAN;
    QString BC;
    QString BIC;
    QString zeme_banky; // country code of the bank

    static Tucet_editoru z(const Tbankovni_ucet& u);
    bool stejny(const Tucet_editoru& o) const { return BAN == o.BAN && BC == o.BC && zeme_banky == o.zeme_banky; }
};

// Everything the editor's widgets show. Read it through Teditor_faktury::stav(); change it through the editor's
// setters, which apply the rules.
struct Tstav_editoru {
    Tsmer smer = Tsmer::odchozi;
    Ttyp_dokladu typ = Ttyp_dokladu::bezna;

    QString cislo;
    QString popis;
    std::shared_ptr<Tpartner> partner;
    QString cislo_objednavky;
    TDatum datum_vystaveni = 0;
    TDatum DUZP = 0;
    int doba_splatnosti = 14;
    TDatum datum_splatnosti = 0;
    bool zobrazit_datum_splatnosti = false; // the date picker instead of the period field
    int forma_uhrady = kFormaUhradyPrevod;
    std::vector<Tucet_editoru> ucty;
    int vybrany_ucet = -1;
    QString KS;
    QString duvod_opravy;
    std::shared_ptr<Tmena> mena;
    Money zaokrouhleni = Money::fromRaw(100);
    QString jazyk;
    QString poznamka_pred_polozkami;
    QString poznamka_na_konci;
    bool rezim_polozek = false; // incoming documents: "položek" instead of "celkově"
    QString cena_dokladu;       // the single "Cena:" amount of a non-payer's whole-document entry

    Tzobrazene_polozky polozky;
    Tzobrazene_sazby sazby;

    // Computed totals, formatted with the editor's currency; the held total is what saving tests against zero.
    QString zaklad_celkem;
    QString DPH_celkem;
    QString cena_celkem;
    Money drzena_cena;

    // Buttons.
    bool zmena = false;
    bool povoleno = false;
    bool ulozit_enabled = false;
    bool kombinovana_enabled = false; // "Uložit a odeslat" / "Uložit a vytisknout"
    bool zobrazit_otevrit_PDF = false;
};

// What typing into the partner field offers.
struct Tnabidka_partneru {
    bool zobrazit = false;                           // the panel with "Přidat zadáním" (and the list when not empty)
    std::vector<std::shared_ptr<Tpartner>> partneri; // at most 5
};

// The invoice editor: one document at a time, its header, item rows and rate rows, change detection and saving.
// Widgets bind to it and hold no rules; every rule is a function of this state.
class Teditor_faktury final : public QObject {
    Q_OBJECT

public:
    // `doklady` writes the invoice files, `partneri` the partner and firm files.
    Teditor_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy& doklady,
                    QObject* parent = nullptr);

    const Tstav_editoru& stav() const { return m_stav; }
    Pfaktura upravovana() const { return m_upravovana; }
    Pfaktura zdrojova() const { return m_zdrojova; }
    const Pfaktury& zalohy() const { return m_zalohy; }
    QString format_cisla() const { return m_format_cisla; }
    bool vlastni_cislo() const { return m_vlastni_cislo; }

    // Configured VAT rates in percent, ascending; the rate choice offers "0" followed by them.
    std::vector<Money> sazby_DPH() const;
    QStringList nabidka_sazeb() const;
    QString vychozi_sazba() const;

    // Page texts.
    QString titulek() const;
    QString popisek_partnera() const;        // "Odběratel:" / "Dodavatel:"
    QString titulek_faktur_partnera() const; // "Faktury pro tohoto odběratele" / "... dodavatele"
    QString titulek_poslednich_faktur() const;
    QString text_ulozit_a_odeslat() const;
    QString text_ulozit_a_vytisknout() const;
    QString text_otevrit_PDF() const;
    QStringList popisky_partnera() const; // name, address lines, "IČ: ...", "DIČ: ..."

    // Field availability.
    bool platce() const; // the supplier of the edited document is a VAT payer
    bool platce_odberatel() const;
    bool nabizet_jen_zaklad() const; // the third price type "jen základ"
    bool zobrazit_cislo_objednavky() const;
    bool zobrazit_KS() const;
    bool zobrazit_ucet() const { return m_stav.forma_uhrady == kFormaUhradyPrevod; }
    bool zobrazit_DUZP() const { return platce(); }
    bool zobrazit_zaokrouhleni() const { return m_stav.smer == Tsmer::odchozi; }
    bool zobrazit_rezim() const { return m_stav.smer == Tsmer::prichozi; }
    bool zobrazit_polozky() const { return !zobrazit_rezim() || m_stav.rezim_polozek; }
    bool zobrazit_sazby() const { return !zobrazit_polozky() && platce(); }
    bool zobrazit_cenu_dokladu() const { return !zobrazit_polozky() && !platce(); }
    bool oprava() const { return m_stav.typ == Ttyp_dokladu::opravny_doklad; }
    Money minimum_zaokrouhleni() const;

    // Lifecycle.
    void Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka);
    void Prepnout_typ(Ttyp_dokladu typ);
    void Nacist_fakturu(const Pfaktura& faktura, bool pouzit_pro_jinou);
    bool Je_upravovana() const;
    QString Rozdelana_faktura() const;
    // True when the user declined (the caller stops).
    bool Prepsani_upravovane_faktury(const QString& text, const QString& predmet);
    bool Je_zmena() const;
    bool Je_zmena_v_polozkach(const Tfaktura& faktura) const;
    bool Faktura_zadana() const;
    bool Ulozeni_povoleno() const;
    void Povoleni_ulozeni();
    bool Ulozit_fakturu();

    // Partner.
    Tnabidka_partneru Hledat_partnery(const QString& text) const;
    void Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma);
    void Vybrat_partnera(const std::shared_ptr<Tpartner>& partner);

    // Number.
    void Aktualizovat_cislo();
    void Vstup_do_cisla(); // remembers the text the number field had when it was entered
    void Nastavit_cislo(const QString& cislo);
    // The check when the number field loses focus; false when the number was refused (and cleared).
    bool Opustit_cislo();

    // Header setters; each applies its rule and re-evaluates the buttons.
    void Nastavit_popis(const QString& popis);
    void Nastavit_cislo_objednavky(const QString& text);
    void Nastavit_datum_vystaveni(TDatum datum);
    void Nastavit_DUZP(TDatum datum);
    // False when the period is outside 4 to 60 days (nothing changes).
    bool Nastavit_dobu_splatnosti(int dni);
    void Nastavit_datum_splatnosti(TDatum datum);
    void Nastavit_datum_splatnosti(); // from issue date and period
    void Prepnout_zobrazeni_splatnosti();
    TDatum nejzazsi_datum_splatnosti() const;
    void Nastavit_formu_uhrady(int forma);
    void Vybrat_ucet(int index);
    void Pridat_ucet(const Tucet_editoru& ucet); // lists and selects it
    void Nastavit_KS(const QString& KS);
    void Nastavit_duvod_opravy(const QString& text);
    void Nastavit_menu(const QString& kod);
    // False when the unit is refused (cash payments need a multiple of the smallest coin).
    bool Nastavit_zaokrouhleni(Money jednotka);
    void Nastavit_jazyk(const QString& kod);
    void Nastavit_poznamky(const QString& pred_polozkami, const QString& na_konci);
    void Nastavit_rezim_polozek(bool polozek);
    void Nastavit_cenu_dokladu(const QString& text);

    // Item rows.
    void Pridat_polozku(const Tpolozka* polozka = nullptr);
    void Odebrat_zobrazenou_polozku(int i);
    void Prohodit_zobrazene_polozky(int poradi, int smer);
    void Nastavit_polozku(int i, Tpole_polozky pole, const QString& hodnota);
    void Nastavit_typ_ceny(int i, Ttyp_ceny typ);
    void Kopirovat_vsem(int i, Tpole_polozky pole);
    // Applies the row part of a key; returns what the page does with the focus.
    Takce_klavesy Klavesa(int radek, Tpole_polozky pole, int klavesa, Qt::KeyboardModifiers modifikatory);
    bool lze_odebrat(int i) const;
    bool zobrazit_uchop() const { return m_stav.polozky.size() > 1; }
    std::vector<Tpolozka> Navrhy(int i) const;
    void Prevzit_navrh(int i, const Tpolozka& navrh);

    // Rate rows.
    void Nastavit_zaklad_sazby(int i, const QString& text);
    void Nastavit_cenu_sazby(int i, const QString& text);

    // Hooks to dialogs owned elsewhere. Without them the question paths behave as if the user cancelled.
    // A new account for the document: own (outgoing) or the partner's (incoming).
    std::function<std::optional<Tucet_editoru>(bool vlastni)> dialog_uctu;

Q_SIGNALS:
    void zmeneno();       // header, totals or buttons
    void radky_zmeneny(); // rows added, removed, moved or rebuilt
    void radek_zmenen(int i);
    void sazby_zmeneny();
    void ulozeno();
    // The saved document and the number its row had before (empty for a new one).
    void fakturaUlozena(const QString& stare_cislo, const kal::Pfaktura& faktura);

private:
    Tfirma dodavatel_editoru() const;
    void Prepnout_platce(bool ponechat);
    void Naplnit_ucty();
    void Pridat_sazby(const TDPH_sazby& sazby);
    void Zobrazit_castky(int i);
    void Zobrazit_celkove_castky();
    void Hlasit_preteceni();
    void Po_zmene();
    int vychozi_doba_splatnosti() const;
    Money zaokrouhleni_meny() const;
    void Naplnit_fakturu(Tfaktura& f) const;
    bool Ulozit_partnera();
    bool Je_zmena_v_sazbach(const Tfaktura& f) const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tdoklady_firmy& m_doklady;
    Tstav_editoru m_stav;

    Pfaktura m_upravovana;
    Pfaktura m_zdrojova;
    Pfaktury m_zalohy;
    QString m_format_cisla;
    bool m_vlastni_cislo = false;
    QString m_cislo_pri_vstupu;
    bool m_nacitani = false;
    bool m_platce = false; // payer status the rows were built for
    bool m_platce_znam = false;
};

} // namespace kal
