#include "SpravaFiremProgramu.h"

#include "Aplikace.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"
#include "storage/FirmaXml.h"
#include "storage/MojeFirmy.h"
#include "storage/PartneriFirem.h"
#include "storage/SlozkaFirmy.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace kal {

Tsprava_firem_programu::Tsprava_firem_programu(Tkontext& kontext, Uzivatel& uzivatel, TAplikace& aplikace,
                                               Tpartneri_firem& partneri, Tslozka_firmy& slozka)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_aplikace(aplikace), m_partneri(partneri), m_slozka(slozka) {}

void Tsprava_firem_programu::Pridan_partner(const std::shared_ptr<Tpartner>& partner) {
    m_partneri.ID_firmy(*partner->firma);
    m_partneri.ID_partnera(*partner);
    // Written now rather than by the next pending-changes pass: what the user typed survives a crash.
    m_partneri.Partner_k_ulozeni(partner);
    if (zobrazit_novy_partner)
        zobrazit_novy_partner(partner);
}

void Tsprava_firem_programu::Upraven_partner(const std::shared_ptr<Tpartner>& partner) {
    if (zobrazit_upraveny_partner)
        zobrazit_upraveny_partner(partner);
    // A changed name or address may change the identifiers, which renames the files.
    m_partneri.ID_firmy(*partner->firma);
    m_partneri.ID_partnera(*partner);
    m_partneri.Partner_k_ulozeni(partner);
}

bool Tsprava_firem_programu::Pridat_moji_firmu(const Tfirma& firma, const QString& udaj_o_registraci) {
    const QString ID = identifikator_moji_firmy(m_kontext.jazyk(QStringLiteral("cs")).get(), firma);
    // The identity is written before the company is opened: opening reads it from the folder.
    const QString slozka = cesty::slozka_firmy(m_kontext.slozka_dat, ID);
    const QString soubor = slozka + QStringLiteral("my_company.xml");
    // Settings a company folder already holds are the user's; only a new one takes the register's statement.
    const bool nove_nastaveni = !QFileInfo::exists(slozka + QStringLiteral("settings.ini"));
    QString chyba;
    // A company whose file could not be read at start is not in the list, but its folder is not taken over.
    if (QFileInfo::exists(soubor))
        chyba = QStringLiteral("Firma %1 už ve složce %2 je.").arg(ID, slozka);
    else if (!vytvorit_slozku(slozka))
        chyba = QStringLiteral("Složku %1 nelze vytvořit.").arg(slozka);
    else if (const auto v = Zapsat_soubor_firmy(soubor, firma); !v.ok())
        chyba = v.chyba;
    if (!chyba.isEmpty()) {
        m_uzivatel.zprava(QStringLiteral("Přidání mojí firmy"), chyba, Uzivatel::Typ::chyba);
        return false;
    }

    auto& firmy = m_kontext.moje_firmy;
    firmy.push_back({ID.chopped(firma.IC.size()), firma.IC, firma.nazev});
    // The selector lists the companies by name; the index of the one open must follow the sort.
    const Tmoje_firma* otevrena = m_aplikace.Aktualni_firma();
    const QString otevrena_ID = otevrena ? otevrena->identifikator() : QString();
    // A fixed order: the system's language must not reorder the selector between runs.
    std::stable_sort(firmy.begin(), firmy.end(), [](const Tmoje_firma& a, const Tmoje_firma& b) {
        return a.nazev.compare(b.nazev, Qt::CaseInsensitive) < 0;
    });
    const auto index_firmy = [&](const QString& hledane) {
        const auto it = std::find_if(firmy.begin(), firmy.end(),
                                     [&](const Tmoje_firma& f) { return f.identifikator() == hledane; });
        return it == firmy.end() ? -1 : static_cast<int>(it - firmy.begin());
    };
    if (!otevrena_ID.isEmpty())
        m_aplikace.Nastaveni_aktualni_firmy(index_firmy(otevrena_ID));
    if (obnovit_vyber_firem)
        obnovit_vyber_firem();

    if (!m_aplikace.zmenit_firmu(index_firmy(ID)))
        return true; // the user kept the unfinished invoice; the company stays registered in the selector
    const auto otevrena_nova = [this, ID, udaj_o_registraci, nove_nastaveni](bool spustit_beh) {
        if (m_kontext.otevrena_firma != ID)
            return;
        if (nove_nastaveni && !udaj_o_registraci.isEmpty()) {
            m_kontext.nastaveni.udaj_o_registraci = udaj_o_registraci;
            if (obnovit_moji_firmu)
                obnovit_moji_firmu();
        }
        // Saving the settings starts the new company's first synchronisation run; after a switch its end does.
        if (spustit_beh)
            m_aplikace.Ulozit(false);
        else
            m_aplikace.Ulozit_nastaveni();
        m_slozka.Ulozit_nastaveni_moji_firmy();
    };
    if (m_aplikace.meni_se_firma()) {
        // The company left is being synchronised; the new one opens when that run ends, and the run that follows
        // the switch is its first. Its statement and the saving wait for the opening, or they would be lost.
        QObject::connect(
            &m_aplikace, &TAplikace::firmaOtevrena, &m_aplikace, [otevrena_nova] { otevrena_nova(false); },
            Qt::SingleShotConnection);
        return true;
    }
    otevrena_nova(true);
    return true;
}

void Tsprava_firem_programu::Upravena_moje_firma() {
    if (obnovit_moji_firmu)
        obnovit_moji_firmu();
    const TDatum nyni = oriznoutNaSekundy(ted());
    m_kontext.nastaveni.datum = nyni;
    const QString nastaveni = m_kontext.slozka_firmy + QStringLiteral("settings.ini");
    if (QFileInfo::exists(nastaveni))
        nastavit_cas_zmeny_souboru(nastaveni, nyni);
    if (m_slozka.moje_firma_zmenena()) {
        m_kontext.moje_firma.datum = nyni;
        if (const auto v = m_partneri.Zapsat_firmu(m_kontext.moje_firma); v.ok())
            m_kontext.moje_firma_ulozena = m_kontext.moje_firma;
        else
            m_uzivatel.zprava(QStringLiteral("Úprava mojí firmy"), v.chyba, Uzivatel::Typ::chyba);
    }
}

} // namespace kal
