/*
 * Opens a company folder into the shared context and writes its settings back. Opening clears the
 * context, then reads the identity, accounts, settings, mail template and rounding files in turn,
 * and hands partners and documents to the partner and document stores. Each file that fails to
 * load goes into the returned list and into m_nenactene, by bare file name. Saving checks
 * m_nenactene so that such a file is not written over, stamps the written settings files with the
 * settings change time, and refreshes the snapshot only when every write succeeded. The change
 * checks compare the context against the copies taken at load or at the last save.
 */
#include "SlozkaFirmy.h"

#include "Cesty.h"
#include "DokladyFirmy.h"
#include "FirmaXml.h"
#include "Logy.h"
#include "NastaveniFirmy.h"
#include "PartneriFirem.h"

#include "model/Kontext.h"
#include "model/Uzivatel.h"
#include "platform/VypisSouboru.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kal {

namespace {

// Names are appended straight to the folder path, as are the picture names below.
const QString kMojeFirma = QStringLiteral("my_company.xml");
const QString kUcty = QStringLiteral("bank_accounts.xml");
const QString kNastaveni = QStringLiteral("settings.ini");
const QString kMaily = QStringLiteral("mail_settings.xml");
const QString kVzhled = QStringLiteral("documents_appearance.xml");
const QString kZaokrouhleni = QStringLiteral("rounding.dat");

// The first picture named zaklad + ".*" unless it is the removal marker; names from Windows match in any case.
QString najdi_obrazek(const QString& slozka, const QString& zaklad) {
    const QStringList soubory = vypsat_soubory(slozka, zaklad + QStringLiteral(".*"));
    // Only the first name the listing returns is checked: if it is "logo.DEL", the
    // case-insensitive comparison matches and no logo is used.
    if (soubory.isEmpty() || soubory.front().compare(zaklad + QStringLiteral(".del"), Qt::CaseInsensitive) == 0)
        return {};
    return slozka + soubory.front();
}

// The date is not compared, so stamping it at save does not by itself count as a change.
bool stejna_identita(const Tfirma& a, const Tfirma& b) {
    return a.nazev == b.nazev && a.ulice == b.ulice && a.cislo_domovni == b.cislo_domovni && a.PSC == b.PSC &&
           a.obec == b.obec && a.zeme == b.zeme && a.cislo_orientacni == b.cislo_orientacni &&
           a.cast_obce == b.cast_obce && a.DIC == b.DIC && a.platce_DPH == b.platce_DPH;
}

QString text_chyb(const Tchyby_souboru& chyby) {
    QStringList radky;
    for (const auto& c : chyby)
        radky.push_back(c.soubor.isEmpty() ? c.zprava : c.text());
    return radky.join(u'\n');
}

} // namespace

Tslozka_firmy::Tslozka_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tdoklady_firmy* doklady)
    : m_kontext(kontext), m_uzivatel(uzivatel), m_partneri(partneri), m_doklady(doklady) {}

Tchyby_souboru Tslozka_firmy::Nacist_moji_firmu(const QString& ID, const QString& novy_udaj_o_registraci) {
    Tchyby_souboru chyby;
    // The identifier is checked before the context is cleared, so a rejected one leaves the open
    // company as it was.
    if (const QString proc = proc_nelze_jmeno_souboru(ID); !proc.isEmpty()) {
        chyby.push_back({ID, proc});
        m_uzivatel.zprava(QStringLiteral("Načítání firmy"), QStringLiteral("Firmu nelze otevřít. ") + proc,
                          Uzivatel::Typ::chyba);
        return chyby;
    }
    m_kontext.vymazat_firmu();
    // Unread names from the previous company must not block saving this one.
    m_nenactene.clear();
    // Only the bare file name is marked, which is what smi_prepsat looks up.
    const auto chyba_souboru = [&](const std::optional<Tchyba_souboru>& chyba, const QString& jmeno) {
        if (!chyba)
            return;
        chyby.push_back(*chyba);
        m_nenactene.insert(jmeno);
    };

    // 1-2: the folder and its pictures.
    const QString slozka = cesty::slozka_firmy(m_kontext.slozka_dat, ID);
    // The folder goes into the context before anything is read, because the partner and document
    // readers take their paths from it.
    m_kontext.otevrena_firma = ID;
    m_kontext.slozka_firmy = slozka;
    m_kontext.logo = najdi_obrazek(slozka, QStringLiteral("logo"));
    m_kontext.podpis = najdi_obrazek(slozka, QStringLiteral("signature"));

    // 3: identity.
    if (QFileInfo(slozka).isDir()) {
        // A missing identity file is not an error; the identity stays as vymazat_firmu left it.
        if (QFileInfo::exists(slozka + kMojeFirma)) {
            auto firma = Nacist_firmu_ze_souboru(slozka + kMojeFirma);
            if (firma) {
                m_kontext.moje_firma = *firma;
                m_kontext.moje_firma_ulozena = *firma;
            } else {
                chyba_souboru(firma.chyba(), kMojeFirma);
            }
        }
    } else if (!m_jen_cteni && !vytvorit_slozku(slozka)) {
        // The folder error marks no file as unread, so a later save still tries to write every
        // file.
        chyby.push_back({slozka, QStringLiteral("Složku firmy nelze vytvořit.")});
    }

    // 4-7: accounts and settings; nothing is carried over from the company open before.
    Tzaloha_nastaveni& n = m_kontext.nastaveni;
    // Defaults first, so whatever a missing or failed file would have set keeps its default.
    n = nastaveni_firmy::vychozi(m_kontext);
    if (QFileInfo::exists(slozka + kUcty))
        chyba_souboru(nastaveni_firmy::nacist_ucty(slozka + kUcty, m_kontext, n), kUcty);
    const bool ma_nastaveni = QFileInfo::exists(slozka + kNastaveni);
    if (ma_nastaveni)
        chyba_souboru(nastaveni_firmy::nacist_ini(slozka + kNastaveni, n, true), kNastaveni);
    else
        n.udaj_o_registraci = novy_udaj_o_registraci;
    n.datum = Datum_souboru(slozka + kNastaveni);

    // 9: e-mail template and company reminders.
    // A company that has settings but never saved a template sends none until the user writes one.
    if (QFileInfo::exists(slozka + kMaily)) {
        chyba_souboru(nastaveni_firmy::nacist_maily(slozka + kMaily, n), kMaily);
    } else if (ma_nastaveni) {
        n.odchozi_doklad.predmet.clear();
        n.odchozi_doklad.telo.clear();
    }

    // 10: rounding, 0.01 for every currency the file does not name.
    if (QFileInfo::exists(slozka + kZaokrouhleni))
        chyba_souboru(nastaveni_firmy::nacist_zaokrouhleni(slozka + kZaokrouhleni, n), kZaokrouhleni);
    // When the file names a currency twice, the first entry is used; currencies it does not name
    // keep their existing rounding.
    for (const auto& mena : m_kontext.meny) {
        const auto it = std::find_if(n.zaokrouhleni.begin(), n.zaokrouhleni.end(),
                                     [&](const Tzaokrouhleni& z) { return z.mena == mena->kod; });
        if (it != n.zaokrouhleni.end())
            mena->zaokrouhleni = it->zaokrouhleni;
    }
    // Taken after every setting is final, so right after opening nastaveni_zmenena is false.
    m_kontext.zaloha_nastaveni = nastaveni_firmy::kopie(n);

    // 11-14: partners, documents, then the identifier check that may write both again. The document folders,
    // which may hold tens of thousands of files, are listed while the partners are read.
    if (m_doklady)
        m_doklady->Pripravit_nacteni(slozka);
    m_partneri.Nacist_partnery(chyby);
    if (m_doklady)
        m_doklady->Nacist_doklady(m_kontext, chyby);
    // The identifier check may rewrite files, so it is skipped in read-only mode.
    if (!m_jen_cteni)
        m_partneri.Zkontrolovat_identifikatory(chyby);

    // 15: deletion logs.
    Nacist_logy(m_kontext, slozka, chyby);

    // All failures are reported together, in one message.
    if (!chyby.empty())
        m_uzivatel.zprava(QStringLiteral("Načítání firmy"),
                          QStringLiteral("Některé soubory firmy se nepodařilo načíst. Zůstaly beze změny a "
                                         "firma se otevřela bez nich:\n") +
                              text_chyb(chyby),
                          Uzivatel::Typ::chyba);
    return chyby;
}

bool Tslozka_firmy::smi_prepsat(const QString& jmeno, Tchyby_souboru& chyby) const {
    if (!m_nenactene.contains(jmeno))
        return true;
    chyby.push_back({m_kontext.slozka_firmy + jmeno,
                     QStringLiteral("Soubor se při otevření firmy nepodařilo načíst, a proto nebyl přepsán.")});
    return false;
}

bool Tslozka_firmy::Ulozit_nastaveni_moji_firmy() {
    if (m_kontext.slozka_firmy.isEmpty())
        return false;
    const QString& slozka = m_kontext.slozka_firmy;
    Tchyby_souboru chyby;
    const auto zapis = [&](const QString& jmeno, const Vysledek_zapisu& v) {
        if (!v.ok())
            chyby.push_back({slozka + jmeno, v.chyba});
        return v.ok();
    };
    // A folder failure is recorded, but each file is still attempted, and any further failures are
    // reported with it.
    if (!vytvorit_slozku(slozka))
        chyby.push_back({slozka, QStringLiteral("Složku firmy nelze vytvořit.")});
    // A company saved for the first time has no settings change time yet (the zero file time): its files are
    // stamped now, not in 1601.
    if (m_kontext.nastaveni.datum <= Datum_souboru(QString()))
        m_kontext.nastaveni.datum = ted();

    // 1: identity, only when it changed.
    if (moje_firma_zmenena() && smi_prepsat(kMojeFirma, chyby)) {
        m_kontext.moje_firma.datum = ted();
        // The saved copy is updated only when the write succeeds, so a failed write still shows as
        // a change.
        if (zapis(kMojeFirma, m_partneri.Zapsat_firmu(m_kontext.moje_firma)))
            m_kontext.moje_firma_ulozena = m_kontext.moje_firma;
    }

    const Tzaloha_nastaveni& n = m_kontext.nastaveni;
    // 2-4: the settings files.
    if (smi_prepsat(kUcty, chyby))
        zapis(kUcty, nastaveni_firmy::zapsat_ucty(slozka + kUcty, n));
    QStringList s_casem;
    if (smi_prepsat(kNastaveni, chyby) && zapis(kNastaveni, nastaveni_firmy::zapsat_ini(slozka + kNastaveni, n)))
        s_casem.push_back(kNastaveni);
    // The appearance file is never read when a company opens, so it cannot be in m_nenactene and
    // is written unchecked.
    if (zapis(kVzhled, nastaveni_firmy::zapsat_vzhled(slozka + kVzhled, n)))
        s_casem.push_back(kVzhled);
    if (smi_prepsat(kMaily, chyby) && zapis(kMaily, nastaveni_firmy::zapsat_maily(slozka + kMaily, n)))
        s_casem.push_back(kMaily);
    for (const auto& p : m_kontext.partneri)
        Seradit(p->upominky);
    if (smi_prepsat(kZaokrouhleni, chyby) &&
        zapis(kZaokrouhleni, nastaveni_firmy::zapsat_zaokrouhleni(slozka + kZaokrouhleni, n)))
        s_casem.push_back(kZaokrouhleni);

    // 5: the settings change time on everything but the accounts and the identity.
    for (const QString& jmeno : s_casem) {
        if (!nastavit_cas_zmeny_souboru(slozka + jmeno, n.datum))
            chyby.push_back({slozka + jmeno, QStringLiteral("Souboru nelze nastavit čas změny.")});
    }

    if (!chyby.empty()) {
        m_uzivatel.zprava(QStringLiteral("Uložení nastavení"),
                          QStringLiteral("Nastavení firmy se nepodařilo celé uložit:\n") + text_chyb(chyby),
                          Uzivatel::Typ::chyba);
        // The snapshot stays old, so nastaveni_zmenena keeps reporting the change.
        return false;
    }
    // 6: the snapshot, only when everything is on disk, so a failed save still shows as a change.
    m_kontext.zaloha_nastaveni = nastaveni_firmy::kopie(n);
    return true;
}

bool Tslozka_firmy::moje_firma_zmenena() const {
    return !stejna_identita(m_kontext.moje_firma, m_kontext.moje_firma_ulozena);
}

bool Tslozka_firmy::nastaveni_zmenena() const {
    return !nastaveni_firmy::stejna(m_kontext.nastaveni, m_kontext.zaloha_nastaveni);
}

void Tslozka_firmy::Ulozit_zmeny() {
    if (m_kontext.slozka_firmy.isEmpty())
        return;
    if (m_doklady) {
        Tchyby_souboru chyby;
        m_doklady->Ulozit_zmenene_faktury(m_kontext, chyby);
        if (!chyby.empty())
            m_uzivatel.zprava(QStringLiteral("Uložení faktur"),
                              QStringLiteral("Některé faktury se nepodařilo uložit:\n") + text_chyb(chyby),
                              Uzivatel::Typ::chyba);
    }
    // The loop runs over a copy, so it does not depend on the context's list staying unchanged
    // while partners are queued.
    const Tpartneri partneri = m_kontext.partneri;
    for (const auto& p : partneri) {
        if (m_partneri.partner_zmenen(*p))
            m_partneri.Partner_k_ulozeni(p);
    }
    // A settings change moves the change time to now before saving; if only the identity changed,
    // the files keep the previous settings time.
    if (nastaveni_zmenena()) {
        m_kontext.nastaveni.datum = ted();
        Ulozit_nastaveni_moji_firmy();
    } else if (moje_firma_zmenena()) {
        Ulozit_nastaveni_moji_firmy();
    }
}

bool Tslozka_firmy::odebrat_obrazek(QString& obrazek, const QString& zaklad, QString& cesta_v_nastaveni) {
    if (obrazek.isEmpty())
        return false;
    // The marker goes beside the picture, in the picture's own folder, which may differ from the
    // company folder.
    const QString slozka = QFileInfo(obrazek).path() + u'/';
    const QString znacka = slozka + zaklad + QStringLiteral(".del");
    Vysledek_zapisu v;
    // The existing-marker check uses the same listing as the picture search, so a marker that the
    // search would match blocks the rename.
    if (!vypsat_soubory(slozka, zaklad + QStringLiteral(".del")).isEmpty())
        v.chyba = QStringLiteral("Soubor %1 nelze přejmenovat na %2, protože takový soubor už existuje.")
                      .arg(obrazek, znacka);
    else
        v = prejmenovat_soubor(obrazek, znacka);
    if (!v.ok()) {
        m_uzivatel.zprava(QStringLiteral("Odebrání obrázku"), v.chyba, Uzivatel::Typ::chyba);
        return false;
    }
    // The stamp's result is ignored: the rename has already happened and is not undone.
    nastavit_cas_zmeny_souboru(znacka, ted());
    // The context path and the settings path are cleared only after the rename succeeded.
    obrazek.clear();
    cesta_v_nastaveni.clear();
    return true;
}

bool Tslozka_firmy::Odebrat_logo() {
    return odebrat_obrazek(m_kontext.logo, QStringLiteral("logo"), m_kontext.nastaveni.logo_cesta);
}

bool Tslozka_firmy::Odebrat_podpis() {
    return odebrat_obrazek(m_kontext.podpis, QStringLiteral("signature"), m_kontext.nastaveni.podpis_cesta);
}

} // namespace kal
