#include "PripojeniFirem.h"

#include "HlavniOkno.h"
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
#include "workflow/SpravaFiremProgramu.h"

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
          m_sprava(kontext, uzivatel, okno.aplikace(), m_partneri, m_slozka) {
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

        m_sprava.obnovit_vyber_firem = [&okno] { okno.obnovit_vyber_firem(); };
        m_sprava.obnovit_moji_firmu = [this] { m_skupina->nacist(); };
        connect(&aplikace, &TAplikace::firmaOtevrena, m_skupina, &TSkupina_moji_firmy::nacist);
    }

private:
    // Invoices and cash receipts: read when a company opens, written again when a partner is renamed.
    Tsoubory_dokladu m_doklady;
    Tpartneri_firem m_partneri;
    Tslozka_firmy m_slozka;
    Tsprava_firem_programu m_sprava;
    TDialog_firmy* m_dialog_firmy = nullptr;
    TDialog_uctu* m_dialog_uctu = nullptr;
    TSkupina_moji_firmy* m_skupina = nullptr;
};

} // namespace

void pripojit_firmy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel) {
    new TPripojeni_firem(okno, kontext, uzivatel);
}

} // namespace kal
