#pragma once

#include "model/Enums.h"

#include <QMainWindow>

#include <QKeySequence>
#include <QSet>

#include <functional>
#include <map>
#include <utility>

class QComboBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace kal {

class TAplikace;
class TCasovace;
class TStranka_nastaveni;
class Tkontext;
class TDialog_o_programu;
class Uzivatel;

// The main window: the company selector, the five pages and the timers. It builds and forwards; the rules
// live in TAplikace and in the pages.
class THlavni_okno final : public QMainWindow {
    Q_OBJECT
public:
    enum Stranka { faktura = 0, odchozi_faktury, prichozi_faktury, partneri, nastaveni };

    THlavni_okno(Tkontext& kontext, Uzivatel& uzivatel, const QString& verze, QWidget* parent = nullptr);
    ~THlavni_okno() override;

    TAplikace& aplikace() { return *m_aplikace; }
    TCasovace& casovace() { return *m_casovace; }
    QTabWidget* stranky() const { return m_stranky; }
    TStranka_nastaveni* stranka_nastaveni() const { return m_stranka_nastaveni; }
    // Replaces the placeholder of one of the first four pages by the real page.
    void nastavit_stranku(Stranka s, QWidget* stranka);
    // The tip panel and whatever else sits under the pages.
    QVBoxLayout* spodni_panel() const { return m_spodni_panel; }

    // Refills the company selector from the own-company list (after a company was added or removed).
    void obnovit_vyber_firem();
    void zobrazit_o_programu();

    // The keyboard table: an action for a key on one page. F1–F5 switch pages on every page; an action runs only
    // while the window is enabled.
    void nastavit_klavesu(Stranka s, const QKeySequence& klavesa, std::function<void()> akce);

    // Hooks: the page-change handler (tips and page refreshes) and the focus on the company field.
    std::function<void(int stranka)> zmena_stranky;
    std::function<void()> zamerit_pole_firmy;
    // Sets up the About dialog's version check before it opens.
    std::function<void(TDialog_o_programu& dialog)> pripravit_o_programu;
    // Synchronisation: whether its progress window shows (it does not make the program count as active), and
    // whether the window may close now (no run and no usage report under way; their end closes it otherwise).
    std::function<bool()> prubeh_synchronizace;
    std::function<bool()> smi_zavrit;

Q_SIGNALS:
    // A synchronisation took records over into the open company: lists and pages read them again.
    void dataPrevzata();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void postavit();
    void nastavit_casovace();
    void aktualizovat_stranky();
    void firma_otevrena();
    void prvni_necinnost();
    void klavesa(const QKeySequence& klavesa);
    void pridat_zkratku(const QKeySequence& klavesa);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    QString m_verze;
    TAplikace* m_aplikace;
    TCasovace* m_casovace;
    QComboBox* m_vyber_firmy = nullptr;
    QTabWidget* m_stranky = nullptr;
    TStranka_nastaveni* m_stranka_nastaveni = nullptr;
    QVBoxLayout* m_spodni_panel = nullptr;
    bool m_zobrazeno = false;
    std::map<std::pair<int, QString>, std::function<void()>> m_klavesy; // (page, key text) -> action
    QSet<QString> m_zkratky;                                            // keys with a shortcut object
};

} // namespace kal
