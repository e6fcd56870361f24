#pragma once

#include "workflow/FiltryDokladu.h"
#include "workflow/ModelDokladu.h"

#include "model/Uzivatel.h"
#include "output/PraceSPDF.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace kal {

class TPanel_detailu;
class Tplatba_faktury;
class Tzivotni_cyklus;

// A document list page ("Odchozí faktury" or "Příchozí faktury"): the filter bar, the grid, the totals line, the
// detail panel and the list buttons. The rules are the list engine's and the filter bar's; this binds widgets.
class TStranka_dokladu final : public QWidget {
    Q_OBJECT
public:
    TStranka_dokladu(Tkontext& kontext, Uzivatel& uzivatel, Tsmer smer, QWidget* parent = nullptr);

    Tmodel_dokladu& model() { return m_model; }
    Tfiltry_dokladu& filtry() { return *m_filtry; }

    // Hooks to the editor: open a document for editing, or as the template of a new one. Without them the
    // buttons are absent.
    std::function<void(const Pfaktura&)> upravit;
    std::function<void(const Pfaktura&)> pouzit_pro_novou;
    // The outgoing list's sending: one invoice, or its reminder; false ends a batch. Without them the buttons
    // are absent.
    std::function<bool(const Pfaktura&)> odeslat;
    std::function<bool(const Pfaktura&)> odeslat_upominku;
    // The desktop's viewer; tests replace it.
    Totevirac otevrit = Otevrit_v_prohlizeci;

    // The lifecycle operations: "Smazat", "Další...", the paid check box and the payment dialog act through them
    // and the list follows what they write. Without them those controls are absent.
    void nastavit_cyklus(Tzivotni_cyklus* cyklus);
    // Dialogs owned elsewhere: the payment dialog for the clicked row, the choice of one of several advance
    // invoices to switch to (nullptr: none), and showing the editor after an entry that continues there.
    std::function<void(Tplatba_faktury&)> dialog_platby;
    std::function<Pfaktura(const Pfaktury&)> vybrat_pro_prepnuti;
    std::function<void()> zobrazit_editor;

    // The company was opened: every row again, the filters at their defaults.
    void nacist();
    // Prepnout: selects the document of that number and shows its detail.
    void Prepnout(const QString& cislo);
    // The date changed: the filters go back to the defaults of the new day.
    void zmena_data(QDate dnes);
    // The selected document; nullptr when none.
    Pfaktura vybrana() const;
    QTableView* tabulka() const { return m_tabulka; }

    // The documents "Zobrazit PDF" and "Vytisknout" act on: the marked rows when there are any, else the selected.
    Pfaktury zvolene() const;
    // The list buttons, for the main window's keys. Each does nothing while its button is disabled.
    void Zobrazit_PDF();
    void Vytisknout();
    void Pripojit_PDF();
    void Pouzit_pro_novou();
    void Upravit();
    void Smazat();
    // "Další..." for the selected document, built as it is now; nullptr when the page has no lifecycle.
    QMenu* Dalsi();
    // A right-click on a row: on "Zaplaceno" it selects the row and opens the payment dialog, elsewhere it marks
    // or unmarks the row.
    void Pravy_klik(int radek, int sloupec);
    // "Odeslat" and "Odeslat upomínku": every marked row in list order (each unmarked once done), or the current
    // one; the first false result ends the run.
    void Odeslat();
    void Odeslat_upominku();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;

private:
    void postavit();
    void postavit_filtry(QVBoxLayout* l);
    void zobrazit_pole();
    void seznam_zmenen();
    void vyber_zmenen();
    void obnovit_tlacitka();
    void obnovit_partnery();
    void postavit_dalsi();
    void zaplaceno_prepnuto(int radek, bool zaplaceno);
    void dodaci_list(const Pfaktura& f);
    void prepnout_na(const Pfaktury& cile);
    void pro_vybrane(const std::function<bool(const Pfaktura&)>& akce);

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tsmer m_smer;
    Tmodel_dokladu m_model;
    Tfiltry_dokladu* m_filtry;
    QString m_vybrane; // the number the user selected last
    bool m_vybiram = false;

    QLineEdit* m_cislo = nullptr;
    QLineEdit* m_popis = nullptr;
    QComboBox* m_partner = nullptr;
    QLineEdit* m_cena_od = nullptr;
    QLineEdit* m_cena_do = nullptr;
    std::array<QDateEdit*, 3> m_od{};
    std::array<QDateEdit*, 3> m_do{};
    QCheckBox* m_zaplaceno = nullptr;
    std::array<QCheckBox*, kPocetTypuVSeznamu> m_typy{};
    QTableView* m_tabulka = nullptr;
    QLabel* m_pocet = nullptr;
    QLabel* m_soucet_ceny = nullptr;
    QLabel* m_soucet_zaplaceno = nullptr;
    TPanel_detailu* m_detail = nullptr;
    QPushButton* m_zobrazit_PDF = nullptr;
    QPushButton* m_vytisknout = nullptr;
    QPushButton* m_pripojit_PDF = nullptr;
    QPushButton* m_pouzit = nullptr;
    QPushButton* m_upravit = nullptr;
    QPushButton* m_smazat = nullptr;
    QPushButton* m_dalsi = nullptr;
    QMenu* m_menu_dalsi = nullptr;
    Tzivotni_cyklus* m_cyklus = nullptr;
    QPushButton* m_odeslat = nullptr;
    QPushButton* m_odeslat_upominku = nullptr;
};

} // namespace kal
