/*
 * Implements TAplikace over the shared Tkontext. Loading reads the global settings, the service
 * addresses and the own companies, then selects one by index. A company switch keeps m_predchozi
 * and m_zmena_firmy set until dokoncit_zmenu_firmy, so Aktualni_firma still reports the old
 * company while a synchronisation pass runs. Closing sets m_zavirani, hides the window and goes
 * through Ulozit(true), which emits zavritOkno only when no synchronisation pass started. Each
 * hook is tested for being set before it is called, and an unset hook gives the permissive answer.
 */
#include "Aplikace.h"

#include "online/AdresySluzeb.h"
#include "platform/AktualizaceProgramu.h"
#include "platform/Otisk.h"
#include "storage/GlobalniNastaveni.h"
#include "storage/MojeFirmy.h"

namespace kal {

TAplikace::TAplikace(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel) {}

void TAplikace::nacist() {
    const QString& slozka = m_kontext.slozka_dat;
    auto& n = m_kontext.globalni;
    m_kontext.prvni_spusteni = je_prvni_spusteni(slozka);
    QStringList chyby = nacist_globalni_nastaveni(slozka, n);
    m_kontext.sluzby = nacist_adresy_sluzeb(slozka);
    // Password mode follows whether a stored digest exists: an empty digest means off.
    m_zaheslovano = !n.heslo_aplikace.isEmpty();

    const auto cestina = m_kontext.jazyk(QStringLiteral("cs"));
    // cestina holds the language object for the whole call, so the raw pointer passed here stays
    // valid.
    TSeznam_mojich_firem seznam = nacist_moje_firmy(slozka, cestina.get());
    chyby += seznam.chyby;
    // Must run before seznam.firmy is moved into the context on the next line.
    m_vybrana = vybrat_vychozi_firmu(seznam, n.default_company);
    m_kontext.moje_firmy = std::move(seznam.firmy);
    // Runs after the move because Nastaveni_aktualni_firmy bounds-checks and reads the identifier
    // from m_kontext.moje_firmy.
    if (m_vybrana >= 0)
        Nastaveni_aktualni_firmy(m_vybrana);
    // Errors from the settings and from the company list are shown together in one message.
    if (!chyby.isEmpty())
        m_uzivatel.zprava(QStringLiteral("Načtení nastavení"), chyby.join(u'\n'), Uzivatel::Typ::chyba);
}

void TAplikace::Nastaveni_aktualni_firmy(int index) {
    // An out-of-range index leaves both the index and the identifier unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= m_kontext.moje_firmy.size())
        return;
    m_vybrana = index;
    m_vybrany_identifikator = m_kontext.moje_firmy[static_cast<std::size_t>(index)].identifikator();
}

const Tmoje_firma* TAplikace::Aktualni_firma() const {
    // During a switch m_vybrana already points at the new company, so the previous index is used
    // instead.
    const int i = m_zmena_firmy ? m_predchozi : m_vybrana;
    if (i < 0 || static_cast<std::size_t>(i) >= m_kontext.moje_firmy.size())
        return nullptr;
    return &m_kontext.moje_firmy[static_cast<std::size_t>(i)];
}

bool TAplikace::otevrit_vychozi_firmu() {
    // Opens by the stored identifier, not by the selected index.
    if (m_vybrana < 0 || m_kontext.globalni.default_company.isEmpty())
        return false;
    return otevrit(m_kontext.globalni.default_company);
}

bool TAplikace::otevrit(const QString& identifikator) {
    // A failing hook leaves otevrena_firma unchanged and emits no signal.
    if (otevrit_firmu && !otevrit_firmu(identifikator))
        return false;
    m_kontext.otevrena_firma = identifikator;
    Q_EMIT firmaOtevrena();
    return true;
}

bool TAplikace::smi_zahodit(const QString& fraze, const QString& nazev_okna) const {
    if (!ma_rozpracovane || !ma_rozpracovane())
        return true;
    return !zahodit_rozpracovane || zahodit_rozpracovane(fraze, nazev_okna);
}

bool TAplikace::zmenit_firmu(int index) {
    // Picking the already selected company succeeds without any question.
    if (index == m_vybrana)
        return true;
    if (index < 0 || static_cast<std::size_t>(index) >= m_kontext.moje_firmy.size())
        return false;
    if (!smi_zahodit(QStringLiteral("opravdu si přeješ změnit firmu"), QStringLiteral("Změna firmy")))
        return false;
    // Saved before Nastaveni_aktualni_firmy overwrites m_vybrana.
    m_predchozi = m_vybrana;
    Nastaveni_aktualni_firmy(index);
    m_zmena_firmy = true;
    // With a synchronisation account the switch waits for the pass to end; without one it completes at once.
    if (!je_otevrena_firma() || !synchronizovat || !synchronizovat(true))
        dokoncit_zmenu_firmy();
    return true;
}

void TAplikace::dokoncit_zmenu_firmy() {
    // Calls made when no switch is pending do nothing.
    if (!m_zmena_firmy)
        return;
    m_kontext.globalni.default_company = m_vybrany_identifikator;
    m_zmena_firmy = false;
    m_predchozi = -1;
    // The flags are cleared first, so Aktualni_firma already reports the new company inside the
    // otevrit_firmu hook and in firmaOtevrena handlers.
    otevrit(m_vybrany_identifikator);
}

void TAplikace::nastavit_zaheslovani(bool zapnuto) {
    m_zaheslovano = zapnuto;
    // Turning on keeps any stored digest until a new password is accepted.
    if (!zapnuto) {
        m_kontext.globalni.heslo_aplikace.clear();
        m_zprava_hesla.clear();
        Q_EMIT zpravaHeslaZmenena(m_zprava_hesla);
    }
}

void TAplikace::zmenit_heslo(const QString& heslo, const QString& znovu) {
    if (!m_zaheslovano)
        return;
    // Length is counted in code points, so five letters plus one character outside the BMP count
    // as 6 and pass.
    if (heslo.toUcs4().size() < 6) {
        m_zprava_hesla = QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků");
    } else if (heslo != znovu) {
        m_zprava_hesla = QStringLiteral("Hesla se liší");
    } else {
        m_zprava_hesla.clear();
        // Only the SHA512 digest is stored, never the password itself.
        m_kontext.globalni.heslo_aplikace = SHA512(heslo);
    }
    Q_EMIT zpravaHeslaZmenena(m_zprava_hesla);
}

bool TAplikace::heslo_odpovida(const QString& heslo, const QString& otisk) {
    // An empty stored digest never matches; the stored value is trimmed and compared ignoring
    // case.
    return !otisk.isEmpty() && SHA512(heslo).compare(otisk.trimmed(), Qt::CaseInsensitive) == 0;
}

bool TAplikace::nastavit_tykani(bool tykani) {
    auto& n = m_kontext.globalni;
    // An unchanged value neither updates the change time nor writes the file.
    if (n.tykani == tykani)
        return true;
    n.tykani = tykani;
    n.tykani_zmeneno = ted();
    Q_EMIT tykaniZmeneno(tykani);
    const auto v = ulozit_nastaveni_uctu(m_kontext.slozka_dat, tykani, n.tykani_zmeneno);
    if (!v.ok())
        m_uzivatel.zprava(QStringLiteral("Uložení nastavení"), v.chyba, Uzivatel::Typ::chyba);
    return v.ok();
}

bool TAplikace::dotaz_na_zavreni() {
    // A repeated call after an agreed close returns true, so the window may close then.
    if (m_zavirani)
        return true;
    if (ma_rozpracovane && ma_rozpracovane()) {
        if (zahodit_rozpracovane && !zahodit_rozpracovane(QStringLiteral("opravdu si přeješ ukončit program"),
                                                          QStringLiteral("Ukončení programu")))
            return false;
    } else if (!m_uzivatel.otazka(QStringLiteral("Ukončení programu"),
                                  QStringLiteral("Opravdu si přeješ ukončit program?"), Uzivatel::Typ::varovani)) {
        return false;
    }
    m_zavirani = true;
    Q_EMIT skrytOkno();
    Ulozit(true);
    // Returns false even after agreement: the window closes later through zavritOkno.
    return false;
}

bool TAplikace::Ulozit(bool ukonceni) {
    const bool ok = Ulozit_nastaveni();
    // zavritOkno comes only when closing and no pass started: no open company, an unset hook, or
    // the hook returned false.
    if (!(je_otevrena_firma() && synchronizovat && synchronizovat(ukonceni)) && ukonceni)
        Q_EMIT zavritOkno();
    return ok;
}

void TAplikace::ukoncit() {
    if (m_zavirani)
        return;
    m_zavirani = true;
    Q_EMIT skrytOkno();
    Ulozit(true);
}

bool TAplikace::Ulozit_nastaveni() {
    const QString& slozka = m_kontext.slozka_dat;
    const auto& n = m_kontext.globalni;
    QStringList chyby;
    // All three files are attempted even when an earlier one fails; their errors are collected.
    for (const auto& v :
         {ulozit_nastaveni(slozka, n), ulozit_heslo_aplikace(slozka, m_zaheslovano ? n.heslo_aplikace : QString()),
          ulozit_prihlaseni(slozka, {n.ucet_email, n.ucet_heslo})}) {
        if (!v.ok())
            chyby.append(v.chyba);
    }
    if (!chyby.isEmpty())
        m_uzivatel.zprava(QStringLiteral("Uložení nastavení"),
                          QStringLiteral("Nepodařilo se uložit nastavení.\n") + chyby.join(u'\n'),
                          Uzivatel::Typ::chyba);
    return chyby.isEmpty();
}

bool TAplikace::zmena_dne(TDatum dnes) {
    // The same day, or an earlier one after the clock was set back, is not a change.
    if (dnes <= m_den)
        return false;
    m_den = dnes;
    return true;
}

void TAplikace::kontrola_dne(TDatum dnes) {
    if (!zmena_dne(dnes))
        return;
    if (obnovit_podle_data)
        obnovit_podle_data();
    if (rozeslat_upominky)
        rozeslat_upominky();
}

QString TAplikace::vymenit_program_pri_ukonceni(const QString& slozka_programu_spusteni,
                                                const QString& spustitelny) const {
    if (!aktualizace_chtena || !aktualizace_stazena)
        return {};
    return vymenit_program(slozka_programu_spusteni + QString::fromUtf16(kStazenyProgram), spustitelny);
}

} // namespace kal
