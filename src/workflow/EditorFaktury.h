#pragma once

#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "workflow/StavEditoru.h"
#include "workflow/UlozeniFaktury.h"
#include "workflow/ZmenyDokladu.h"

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

// What typing into the partner field offers.
struct Tnabidka_partneru {
    bool zobrazit = false;                           // the panel with "Přidat zadáním" (and the list when not empty)
    std::vector<std::shared_ptr<Tpartner>> partneri; // at most 5
};

// The invoice editor: one document at a time, its header, item rows and rate rows. It owns the state and emits
// its changes; the page only listens and passes edits in. Change detection (ZmenyDokladu), the rows
// (RadkyFaktury), saving (UlozeniFaktury) and the account list (UctyEditoru) are parts of their own; this class
// applies them to its state. Its item and rate row operations are in EditorFakturyRadky.cpp.
class Teditor_faktury final : public QObject {
    Q_OBJECT

public:
    // The due period in days.
    static constexpr int kMinSplatnost = 4;
    static constexpr int kMaxSplatnost = 60;

    // `doklady` writes the invoice files, `partneri` the partner and firm files.
    Teditor_faktury(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy& doklady,
                    QObject* parent = nullptr);

    const Tstav_editoru& stav() const { return m_stav; }
    Pfaktura upravovana() const { return m_doklad.upravovana; }
    Pfaktura zdrojova() const { return m_doklad.zdrojova; }
    const Pfaktury& zalohy() const { return m_doklad.zalohy; }
    QString format_cisla() const { return m_doklad.format_cisla; }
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
    // A correction keeps the partner of the invoice it corrects, a settlement the one of its advance invoices.
    bool partner_zamcen() const { return oprava() || !m_doklad.zalohy.empty(); }
    Money minimum_zaokrouhleni() const;

    // Lifecycle.
    void Vymazat(Tsmer smer, Ttyp_dokladu typ, bool otazka);
    void Prepnout_typ(Ttyp_dokladu typ);
    void Nacist_fakturu(const Pfaktura& faktura, bool pouzit_pro_jinou);
    // A correction of the standard invoice: a new document of today whose rows first take back each item of the
    // invoice, then repeat them to be edited; saving writes `oprava`.
    void Nacist_opravu(const Pfaktura& faktura);
    // A new standard invoice of today that settles the advance invoices (the first gives the header): their
    // deductions, then their items; saving writes `bezna` into each of them.
    void Vyuctovat_zalohy(const Pfaktury& zalohy);
    bool Je_upravovana() const;
    QString Rozdelana_faktura() const;
    // True when the user declined (the caller stops).
    bool Prepsani_upravovane_faktury(const QString& text, const QString& predmet);
    bool Je_zmena() const;
    bool Je_zmena_v_polozkach(const Tfaktura& faktura) const;
    bool Faktura_zadana() const;
    bool Ulozeni_povoleno() const;
    // Why saving is not possible, for the user; empty when it is.
    QString Duvod_zakazu_ulozeni() const;
    // The hint of an item field that cannot be saved as it is; empty when it can.
    QString Chyba_pole(int radek, Tpole_polozky pole) const;
    void Povoleni_ulozeni();
    bool Ulozit_fakturu();
    // "Uložit": a number still being typed gets its check first, then Ulozit_fakturu.
    bool Ulozit();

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
    void Pridat_ucet(const Tucet_editoru& ucet); // lists (once) and selects it
    // The company's accounts or the partner's account changed elsewhere: the list is built again and keeps
    // the selected account while it exists.
    void Obnovit_ucty();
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

    // Changes made elsewhere, each recomputing what depends on it.
    // The open company's identity (VAT-payer status, country): rates, "jen základ", amounts.
    void Firma_zmenena();
    // The partner's data were edited: its labels, payer status and, for an incoming document, its account.
    void Partner_upraven(const std::shared_ptr<Tpartner>& partner);
    // A currency's rounding unit in the company settings: a new document in that currency takes it.
    void Zaokrouhleni_zmeneno(const QString& mena);
    // A number format changed or a number was used: a proposed number is proposed again.
    void Cislovani_zmeneno();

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
    void Uplatnit_platce();
    void Naplnit_ucty();
    void Pridat_sazby(const TDPH_sazby& sazby);
    void Zobrazit_castky(int i);
    void Zobrazit_celkove_castky();
    void Dokoncit_doklad_ze_vzoru();
    void Ohlasit_novy_stav();
    void Hlasit_preteceni();
    void Po_zmene();
    int vychozi_doba_splatnosti() const;
    Money zaokrouhleni_meny() const;
    Tokolnosti_zmen okolnosti() const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tulozeni_faktury m_ulozeni;
    Tstav_editoru m_stav;
    Tdoklad_editoru m_doklad;
    bool m_vlastni_cislo = false;
    QString m_cislo_pri_vstupu;
    bool m_v_cisle = false; // the number field was entered and not yet left
    QString m_navrzene_cislo;
    bool m_nacitani = false;
    bool m_platce = false; // payer status the rows were built for
    bool m_platce_znam = false;
};

} // namespace kal
