#pragma once

#include "model/Kontext.h"
#include "model/Uzivatel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace kal {

// The program's lifetime apart from its widgets: global settings, own companies and the company switch, the
// application password setting, the close query and exit through Ulozit, the day change. The main window binds
// its controls to this class and forwards; the hooks are filled by the parts of the program that open a
// company, synchronise, refresh lists and send reminders.
class TAplikace final : public QObject {
    Q_OBJECT
public:
    TAplikace(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent = nullptr);

    // Reads the global settings and lists the own companies of kontext.slozka_dat; selects the default one.
    void nacist();

    // The own company selected in the company selector, -1 for none.
    int vybrana_firma() const { return m_vybrana; }
    // Remembers the selected company (its identifier becomes the one to open).
    void Nastaveni_aktualni_firmy(int index);
    // The company being switched away from while a switch runs, otherwise the selected one; nullptr for none.
    const Tmoje_firma* Aktualni_firma() const;
    // Opens the company selected at start; false when there is none.
    bool otevrit_vychozi_firmu();
    // The user picked another company. False when the switch was declined: the selector goes back.
    bool zmenit_firmu(int index);
    // The switch's synchronisation pass has ended: open the remembered company.
    void dokoncit_zmenu_firmy();
    bool meni_se_firma() const { return m_zmena_firmy; }
    bool je_otevrena_firma() const { return !m_kontext.otevrena_firma.isEmpty(); }

    // Application password on the settings page.
    bool zaheslovano() const { return m_zaheslovano; }
    void nastavit_zaheslovani(bool zapnuto);
    void zmenit_heslo(const QString& heslo, const QString& znovu);
    const QString& zprava_hesla() const { return m_zprava_hesla; }
    static bool heslo_odpovida(const QString& heslo, const QString& otisk);

    // "Tykání:": stored at once in "account settings.ini" with the change time; tykaniZmeneno lets the address
    // rewriting follow. False when the file could not be written (the user has been told).
    bool nastavit_tykani(bool tykani);

    // The close query: true when the window may close now. Otherwise, when the user agrees, the closing flag is
    // set, the window is hidden and Ulozit(true) ends in zavritOkno.
    bool dotaz_na_zavreni();
    bool zavira_se() const { return m_zavirani; }

    // Writes "settings.ini", "password.txt" and "login.txt", then synchronises, or closes when ukonceni holds and
    // no synchronisation pass can start. False when a file could not be written (the user has been told).
    bool Ulozit(bool ukonceni);
    // Only the writing part of Ulozit, for saving soon after a change.
    bool Ulozit_nastaveni();
    // The system asks the program to end (SIGTERM at logout, SIGINT): the exit path of an agreed close query,
    // without the question nobody would answer.
    void ukoncit();

    // The day-change check: true (and the new day remembered) when dnes is later than the remembered day.
    bool zmena_dne(TDatum dnes);
    // Timer4: on a new day refresh the date-dependent data and send the reminders that fell due.
    void kontrola_dne(TDatum dnes);
    void nastavit_den(TDatum dnes) { m_den = dnes; }

    // At exit: the downloaded program replaces the executable when the update was asked for and is complete.
    bool aktualizace_chtena = false;
    bool aktualizace_stazena = false;
    // Empty text when nothing was to be done or the swap succeeded.
    QString vymenit_program_pri_ukonceni(const QString& slozka_programu_spusteni, const QString& spustitelny) const;

    // Hooks. ma_rozpracovane tells whether the invoice editor holds unfinished work; zahodit_rozpracovane then
    // asks the editor's discard question with a phrase and a caption and returns whether to go on.
    // otevrit_firmu opens a company folder by identifier. synchronizovat starts a synchronisation pass and
    // returns false when none can start (no account). Unset hooks mean: nothing unfinished, nothing beyond
    // remembering the open company, no synchronisation.
    std::function<bool()> ma_rozpracovane;
    std::function<bool(const QString& fraze, const QString& nazev_okna)> zahodit_rozpracovane;
    std::function<bool(const QString& identifikator)> otevrit_firmu;
    std::function<bool(bool ukonceni)> synchronizovat;
    // Date-dependent list data and the reminders that fall due.
    std::function<void()> obnovit_podle_data;
    std::function<void()> rozeslat_upominky;

Q_SIGNALS:
    void zpravaHeslaZmenena(const QString& text);
    void tykaniZmeneno(bool tykani);
    void firmaOtevrena();
    void skrytOkno();
    void zavritOkno();

private:
    bool otevrit(const QString& identifikator);
    bool smi_zahodit(const QString& fraze, const QString& nazev_okna) const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    int m_vybrana = -1;
    int m_predchozi = -1; // the company switched away from
    bool m_zmena_firmy = false;
    QString m_vybrany_identifikator;
    bool m_zaheslovano = false;
    QString m_zprava_hesla;
    bool m_zavirani = false;
    TDatum m_den = 0;
};

} // namespace kal
