#pragma once

// The item rows of the "Faktura" page: one line of widgets per editor row, the column headings, "Přidat
// položku", the row keys, dragging a row by "▲▼" and the list of earlier items offered while a description
// is typed. It shows the editor's rows and passes every edit to the editor.

#include "workflow/EditorFaktury.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kal {

class TMrizka_polozek final : public QWidget {
    Q_OBJECT

public:
    // `vrstva` holds the suggestion list, so that it may reach below the rows.
    TMrizka_polozek(Teditor_faktury& editor, QWidget* vrstva, QWidget* parent = nullptr);

    void Obnovit_radky();
    void Obnovit_radek(int i);
    void Fokus(int radek, Tpole_polozky pole);
    // Hides the suggestion list; false when it was not showing.
    bool Skryt_navrhy();
    bool navrhy_zobrazeny() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    struct Radek {
        QPlainTextEdit* popis = nullptr;
        QDoubleSpinBox* pocet = nullptr;
        QLineEdit* jednotka = nullptr;
        QLineEdit* cena = nullptr;
        QComboBox* typ_ceny = nullptr;
        QComboBox* DPH = nullptr;
        QLabel* zaklad_DPH = nullptr;
        QLabel* castka = nullptr;
        QPushButton* odebrat = nullptr;
        QLabel* uchop = nullptr;
    };

    void Pridat_radek_widgetu();
    void Prizpusobit_vysku_popisu(int i);
    QWidget* pole_widget(int radek, Tpole_polozky pole) const;
    bool najit_pole(QObject* objekt, int& radek, Tpole_polozky& pole) const;
    bool Tazeni(int radek, QMouseEvent* udalost);
    bool Klavesa_navrhu(int klavesa, Qt::KeyboardModifiers modifikatory);
    void Ukazat_navrhy();
    void Prevzit_navrh();

    Teditor_faktury& m_editor;
    QWidget* m_vrstva;
    bool m_obnovovani = false;
    QWidget* m_plocha = nullptr;
    QGridLayout* m_mrizka = nullptr;
    std::vector<QLabel*> m_hlavicky_platce;
    std::vector<Radek> m_radky;
    QListWidget* m_navrhy = nullptr;
    QTimer* m_casovac_navrhu = nullptr;
    int m_radek_navrhu = -1;
    int m_tazeny_radek = -1; // the row whose "▲▼" is held
    std::vector<Tpolozka> m_nalezene_navrhy;
};

} // namespace kal
