#include "PripojeniFirem.h"

#include "HlavniOkno.h"
#include "PripojeniSeznamu.h"
#include "StrankaNastaveni.h"

#include "dialogs/DialogFirmy.h"
#include "dialogs/DialogUctu.h"
#include "dialogs/SkupinaMojiFirmy.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "workflow/Aplikace.h"
#include "workflow/NacitaniARES.h"
#include "workflow/OdlozeneUkladani.h"
#include "workflow/SpravaFiremProgramu.h"
#include "workflow/pages/StrankaFaktura.h"

#include <QObject>
#include <QStringList>
#include <QVBoxLayout>

namespace kal {

namespace {

class TPripojeni_firem final : public QObject {
public:
    TPripojeni_firem(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel)
        : QObject(&okno), m_partneri(kontext, uzivatel, &m_doklady),
          m_slozka(kontext, uzivatel, m_partneri, &m_doklady),
          m_sprava(kontext, uzivatel, okno.aplikace(), m_partneri, m_slozka),
          m_ARES(kontext, uzivatel, m_partneri, m_sprava) {
        TAplikace& aplikace = okno.aplikace();

        // The firms shared by all own companies are read once at start, before a company opens.
        Tchyby_souboru chyby;
        m_partneri.Nacist_firmy(chyby);
        if (!chyby.empty()) {
            QStringList radky;
            for (const auto& c : chyby)
                radky << c.text();
            uzivatel.zprava(QStringLiteral("Načítání partnerů"), radky.join(u'\n'), Uzivatel::Typ::chyba);
        }

        aplikace.otevrit_firmu = [this, &kontext](const QString& ID) {
            m_slozka.Nacist_moji_firmu(ID);
            return kontext.otevrena_firma == ID;
        };
        // The pending-changes pass runs before every synchronisation; without one it still runs, so nothing
        // typed on the settings page is lost at exit.
        aplikace.synchronizovat = [this, dalsi = aplikace.synchronizovat](bool ukonceni) {
            m_slozka.Ulozit_zmeny();
            return dalsi && dalsi(ukonceni);
        };

        m_dialog_firmy = new TDialog_firmy(kontext, uzivatel, m_sprava, &okno);
        m_dialog_uctu = new TDialog_uctu(kontext, uzivatel, &okno);
        m_skupina = new TSkupina_moji_firmy(kontext, uzivatel, *m_dialog_firmy, *m_dialog_uctu);
        m_skupina->nastaveni().nastavit_slozku_firmy(&m_slozka);
        QVBoxLayout* rozlozeni = okno.stranka_nastaveni()->rozlozeni();
        rozlozeni->insertWidget(0, m_skupina);

        // Business-register lookups: an incomplete record opens the editor; a natural person's name becomes
        // "Moje jméno:".
        m_skupina->nastavit_nacitani(&m_ARES);
        m_dialog_firmy->nastavit_nacitani(&m_ARES);
        m_ARES.doplnit_udaje = [this](const Tfirma& firma, Tnacitani_ARES::Rezim rezim) {
            return m_dialog_firmy->Aktivovat(firma, rezim == Tnacitani_ARES::Rezim::partner);
        };
        connect(&m_ARES, &Tnacitani_ARES::jmenoZmeneno, okno.stranka_nastaveni(), &TStranka_nastaveni::nacist);

        // Settings typed on the page and documents just saved reach the disk a few seconds later, not only at
        // exit: the global files and the pending-changes pass.
        m_odlozene = new TOdlozene_ukladani(
            [this, &aplikace] {
                aplikace.Ulozit_nastaveni();
                m_slozka.Ulozit_zmeny();
            },
            TOdlozene_ukladani::kProdleva, this);
        const auto naplanovat = [this] { m_odlozene->naplanovat(); };
        connect(&m_skupina->nastaveni(), &Tnastaveni_moji_firmy::zmeneno, m_odlozene, naplanovat);
        connect(okno.stranka_nastaveni(), &TStranka_nastaveni::zmeneno, m_odlozene, naplanovat);

        m_sprava.obnovit_vyber_firem = [&okno] { okno.obnovit_vyber_firem(); };
        m_sprava.obnovit_moji_firmu = [this] { m_skupina->nacist(); };
        connect(&aplikace, &TAplikace::firmaOtevrena, m_skupina, &TSkupina_moji_firmy::nacist);

        // The invoice editor: its partner buttons open the partner editor, whose results come back to it, and
        // its unfinished work is what the close query and the company switch ask about.
        m_stranka_faktura = new TStranka_faktura(kontext, uzivatel, m_partneri, m_doklady);
        m_stranka_faktura->pridat_zadanim = [this](const QString& text) {
            m_dialog_firmy->Aktivovat(std::nullopt, true, text);
        };
        m_stranka_faktura->nastavit_nacitani(&m_ARES);
        m_stranka_faktura->upravit_partnera = [this](const std::shared_ptr<Tpartner>& partner) {
            m_dialog_firmy->Aktivovat_uprava_partnera(partner);
        };
        m_sprava.zobrazit_novy_partner = [this](const std::shared_ptr<Tpartner>& partner) {
            m_stranka_faktura->Zobrazit_pridaneho_partnera(partner);
        };
        m_sprava.zobrazit_upraveny_partner = [this](const std::shared_ptr<Tpartner>& partner) {
            m_stranka_faktura->Zobrazit_upraveneho_partnera(partner);
        };
        aplikace.ma_rozpracovane = [this] { return !m_stranka_faktura->editor().Rozdelana_faktura().isEmpty(); };
        aplikace.zahodit_rozpracovane = [this](const QString& fraze, const QString& nazev_okna) {
            return !m_stranka_faktura->editor().Prepsani_upravovane_faktury(fraze, nazev_okna);
        };
        // A newly opened company starts the editor afresh with its own defaults.
        connect(&aplikace, &TAplikace::firmaOtevrena, m_stranka_faktura, [this] {
            m_stranka_faktura->editor().Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
            m_stranka_faktura->Obnovit();
        });
        connect(&m_stranka_faktura->editor(), &Teditor_faktury::ulozeno, m_odlozene, naplanovat);
        okno.nastavit_stranku(THlavni_okno::faktura, m_stranka_faktura);
        // A partner added or edited also gets its row in the partner grid again.
        const auto radek_partnera = pripojit_seznamy(okno, kontext, uzivatel, *m_stranka_faktura);
        for (auto* hook : {&m_sprava.zobrazit_novy_partner, &m_sprava.zobrazit_upraveny_partner})
            *hook = [predtim = *hook, radek_partnera](const std::shared_ptr<Tpartner>& partner) {
                if (predtim)
                    predtim(partner);
                if (partner)
                    radek_partnera(partner->ID);
            };
    }

private:
    // Invoices and cash receipts: read when a company opens, written again when a partner is renamed.
    Tsoubory_dokladu m_doklady;
    Tpartneri_firem m_partneri;
    Tslozka_firmy m_slozka;
    Tsprava_firem_programu m_sprava;
    Tnacitani_ARES m_ARES;
    TDialog_firmy* m_dialog_firmy = nullptr;
    TDialog_uctu* m_dialog_uctu = nullptr;
    TSkupina_moji_firmy* m_skupina = nullptr;
    TStranka_faktura* m_stranka_faktura = nullptr;
    TOdlozene_ukladani* m_odlozene = nullptr;
};

} // namespace

void pripojit_firmy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel) {
    new TPripojeni_firem(okno, kontext, uzivatel);
}

} // namespace kal
