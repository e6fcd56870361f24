#include "PripojeniFirem.h"

#include "HlavniOkno.h"
#include "PripojeniOdeslani.h"
#include "PripojeniSeznamu.h"
#include "PripojeniSynchronizace.h"
#include "StrankaNastaveni.h"

#include "dialogs/DialogFirmy.h"
#include "dialogs/DialogUctu.h"
#include "dialogs/SkupinaMojiFirmy.h"
#include "dialogs/ZalozkySablon.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "online/UlohaSite.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"
#include "storage/SouboryDokladu.h"
#include "sync/Synchronizace.h"
#include "workflow/Aplikace.h"
#include "workflow/KontrolaPlatcu.h"
#include "workflow/KurzyMen.h"
#include "workflow/NacitaniARES.h"
#include "workflow/OdlozeneUkladani.h"
#include "workflow/SpravaFiremProgramu.h"
#include "workflow/pages/PanelPartnera.h"
#include "workflow/pages/StrankaFaktura.h"
#include "workflow/pages/StrankaPartneri.h"

#include <QGroupBox>
#include <QObject>
#include <QStringList>
#include <QVBoxLayout>

namespace kal {

namespace {

class TPripojeni_firem final : public QObject {
public:
    TPripojeni_firem(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel)
        : QObject(&okno), m_kontext(kontext), m_aplikace(okno.aplikace()), m_partneri(kontext, uzivatel, &m_doklady),
          m_slozka(kontext, uzivatel, m_partneri, &m_doklady),
          m_sprava(kontext, uzivatel, okno.aplikace(), m_partneri, m_slozka),
          m_ARES(kontext, uzivatel, m_partneri, m_sprava), m_kontrola_platcu(kontext, uzivatel),
          m_kurzy(kontext, uzivatel) {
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
        m_synchronizace = new TSynchronizace(kontext, uzivatel, m_partneri, m_slozka, new TPracovnici(this), this);
        pripojit_synchronizaci(okno, kontext, *m_synchronizace);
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
        // The company's general e-mail templates; the pending-changes pass writes them to "mail_settings.xml".
        auto* skupina_sablon = new QGroupBox(QStringLiteral("Šablony emailů"));
        skupina_sablon->setObjectName(QStringLiteral("skupina_sablon"));
        skupina_sablon->setMaximumWidth(820);
        m_sablony = new TZalozky_sablon(kontext, uzivatel, false, skupina_sablon);
        (new QVBoxLayout(skupina_sablon))->addWidget(m_sablony);
        rozlozeni->insertWidget(1, skupina_sablon);
        connect(&aplikace, &TAplikace::firmaOtevrena, m_sablony, &TZalozky_sablon::nacist);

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
        connect(&aplikace, &TAplikace::firmaOtevrena, m_skupina, &TSkupina_moji_firmy::nacist);
        connect(&okno, &THlavni_okno::dataPrevzata, m_skupina, &TSkupina_moji_firmy::nacist);
        connect(&okno, &THlavni_okno::dataPrevzata, m_sablony, &TZalozky_sablon::nacist);

        // The invoice editor: its partner buttons open the partner editor, whose results come back to it, and
        // its unfinished work is what the close query and the company switch ask about.
        m_stranka_faktura = new TStranka_faktura(kontext, uzivatel, m_partneri, m_doklady);
        m_stranka_faktura->nastavit_pridat_zadanim(
            [this](const QString& text) { m_dialog_firmy->Aktivovat(std::nullopt, true, text); });
        m_stranka_faktura->nastavit_upravit_partnera(
            [this](const std::shared_ptr<Tpartner>& partner) { m_dialog_firmy->Aktivovat_uprava_partnera(partner); });
        m_stranka_faktura->nastavit_nacitani(&m_ARES);
        m_stranka_faktura->nastavit_kontrolu_platcu(&m_kontrola_platcu);
        m_stranka_faktura->nastavit_kurzy(&m_kurzy);
        // Today's exchange rates whenever a company is opened.
        connect(&aplikace, &TAplikace::firmaOtevrena, &m_kurzy, &TKurzy_men::Aktualizovat);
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
        propojit_editor();
        // Records a synchronisation took over reach the editor as the user's own changes would: the own company
        // and its accounts, a proposed number that a fetched invoice now holds, and the recent-document lists.
        connect(&okno, &THlavni_okno::dataPrevzata, m_stranka_faktura, [this] {
            Teditor_faktury& editor = m_stranka_faktura->editor();
            editor.Firma_zmenena();
            editor.Obnovit_ucty();
            editor.Cislovani_zmeneno();
            m_stranka_faktura->Obnovit();
        });
        connect(&m_stranka_faktura->editor(), &Teditor_faktury::ulozeno, m_odlozene, naplanovat);
        okno.nastavit_stranku(THlavni_okno::faktura, m_stranka_faktura);
        TStranka_partneri* stranka_partneri = pripojit_seznamy(okno, kontext, uzivatel, *m_stranka_faktura, m_doklady);
        pripojit_odeslani(okno, kontext, uzivatel, *m_stranka_faktura, m_doklady, *m_synchronizace);
        pripojit_panel_partnera(*stranka_partneri, aplikace, kontext, uzivatel);
        // A partner added or edited also gets its row in the partner grid again.
        const auto radek_partnera = [stranka_partneri](const QString& ID) {
            stranka_partneri->model().ulozit_partnera(ID);
        };
        for (auto* hook : {&m_sprava.zobrazit_novy_partner, &m_sprava.zobrazit_upraveny_partner})
            *hook = [predtim = *hook, radek_partnera](const std::shared_ptr<Tpartner>& partner) {
                if (predtim)
                    predtim(partner);
                if (partner)
                    radek_partnera(partner->ID);
            };
    }

private:
    // What the editor copies from the company's settings follows them: its own company, accounts, rounding
    // units and number formats. An account it asks for while saving comes through the settings page's dialog,
    // so the page lists it too.
    void propojit_editor() {
        Teditor_faktury& editor = m_stranka_faktura->editor();
        Tnastaveni_moji_firmy& nastaveni = m_skupina->nastaveni();
        m_sprava.obnovit_moji_firmu = [this] {
            m_skupina->nacist();
            m_stranka_faktura->editor().Firma_zmenena();
        };
        connect(&nastaveni, &Tnastaveni_moji_firmy::ucty_zmeneny, &editor, &Teditor_faktury::Obnovit_ucty);
        connect(&m_dialog_uctu->editor(), &Teditor_uctu::pridan_vlastni_ucet, &editor, &Teditor_faktury::Obnovit_ucty);
        connect(&m_dialog_uctu->editor(), &Teditor_uctu::nastaven_ucet_partnera, &editor,
                &Teditor_faktury::Partner_upraven);
        connect(&nastaveni, &Tnastaveni_moji_firmy::zaokrouhleni_zmeneno, &editor,
                &Teditor_faktury::Zaokrouhleni_zmeneno);
        connect(&nastaveni, &Tnastaveni_moji_firmy::ukazka_zmenena, &editor, &Teditor_faktury::Cislovani_zmeneno);
        connect(&editor, &Teditor_faktury::ulozeno, &nastaveni, &Tnastaveni_moji_firmy::cisla_zmenena);
        // The field hints follow "Tykání:" once the message rewriting has followed it.
        connect(
            &m_aplikace, &TAplikace::tykaniZmeneno, m_stranka_faktura, [this] { m_stranka_faktura->Obnovit(); },
            Qt::QueuedConnection);
        editor.dialog_uctu = [this](bool vlastni) -> std::optional<Tucet_editoru> {
            Tkontext& kontext = m_kontext;
            if (vlastni) {
                const std::size_t pred = kontext.nastaveni.bankovni_ucty.size();
                if (!m_dialog_uctu->Aktivovat_vlastni() || kontext.nastaveni.bankovni_ucty.size() <= pred)
                    return std::nullopt;
                return Tucet_editoru::z(*kontext.nastaveni.bankovni_ucty.back());
            }
            const auto partner = m_stranka_faktura->editor().stav().partner;
            if (!partner || !m_dialog_uctu->Aktivovat_partnera(partner) || !partner->bankovni_ucet)
                return std::nullopt;
            return Tucet_editoru::z(*partner->bankovni_ucet);
        };
    }

    // The selected partner's panel beside the grid, with the dialogs it opens.
    void pripojit_panel_partnera(TStranka_partneri& stranka, TAplikace& aplikace, Tkontext& kontext,
                                 Uzivatel& uzivatel) {
        auto* panel = new TPanel_partnera(kontext, uzivatel, m_partneri);
        stranka.pridat_panel(panel);
        panel->udaje().partner_editoru = [this] { return m_stranka_faktura->editor().stav().partner; };
        panel->nastavit_ucet = [this](const std::shared_ptr<Tpartner>& p) {
            return m_dialog_uctu->Aktivovat_partnera(p);
        };
        panel->upravit_udaje = [this](const std::shared_ptr<Tpartner>& p) {
            return m_dialog_firmy->Aktivovat_uprava_partnera(p);
        };
        connect(&stranka, &TStranka_partneri::vybranyZmenen, panel, [panel, &kontext](const QString& ID) {
            panel->Zobrazit(ID.isEmpty() ? nullptr : kontext.partner(ID));
        });
        connect(&panel->udaje(), &Tudaje_partnera::zmenen, &stranka, [&stranka](const std::shared_ptr<Tpartner>& p) {
            if (p)
                stranka.model().ulozit_partnera(p->ID);
        });
        connect(&panel->udaje(), &Tudaje_partnera::odebran, &stranka,
                [&stranka](const std::shared_ptr<Tpartner>& p) { stranka.model().ulozit_partnera(p->ID); });
        // A company opened: the panel shows what the refilled grid has selected, never a partner of the last one.
        connect(&aplikace, &TAplikace::firmaOtevrena, panel, [panel, &stranka, &kontext] {
            const QString ID = stranka.vybrany();
            panel->Zobrazit(ID.isEmpty() ? nullptr : kontext.partner(ID));
        });
    }

    // Invoices and cash receipts: read when a company opens, written again when a partner is renamed.
    Tkontext& m_kontext;
    TAplikace& m_aplikace;
    Tsoubory_dokladu m_doklady;
    Tpartneri_firem m_partneri;
    Tslozka_firmy m_slozka;
    Tsprava_firem_programu m_sprava;
    Tnacitani_ARES m_ARES;
    TKontrola_platcu m_kontrola_platcu;
    TKurzy_men m_kurzy;
    TDialog_firmy* m_dialog_firmy = nullptr;
    TDialog_uctu* m_dialog_uctu = nullptr;
    TSkupina_moji_firmy* m_skupina = nullptr;
    TZalozky_sablon* m_sablony = nullptr;
    TStranka_faktura* m_stranka_faktura = nullptr;
    TOdlozene_ukladani* m_odlozene = nullptr;
    TSynchronizace* m_synchronizace = nullptr;
};

} // namespace

void pripojit_firmy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel) {
    new TPripojeni_firem(okno, kontext, uzivatel);
}

} // namespace kal
