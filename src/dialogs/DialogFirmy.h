#pragma once

#include "workflow/EditorFirmy.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kal {

class Tnacitani_ARES;

// The partner and company editor dialog: labelled fields in one column and "Uložit". It shows the state of
// Teditor_firmy and passes every edit to it.
class TDialog_firmy final : public QDialog {
    Q_OBJECT

public:
    TDialog_firmy(Tkontext& kontext, Uzivatel& uzivatel, Tsprava_firem& sprava, QWidget* parent = nullptr);

    Teditor_firmy& editor() { return m_editor; }

    // The four uses; each shows the dialog modally and returns whether it was saved.
    bool Aktivovat(const std::optional<Tfirma>& firma, bool zadani_partnera, const QString& hledany_text = {});
    bool Aktivovat_uprava_moji_firmy();
    bool Aktivovat_uprava_partnera(const std::shared_ptr<Tpartner>& partner);

    // Prepares the dialog for a use without running it (exec() or show() follows).
    void pripravit();
    // While adding, "Načíst z ARESu" fills the fields from the business register by the IČ (or else the name).
    void nastavit_nacitani(Tnacitani_ARES* nacitani);

    QLineEdit* pole(Teditor_firmy::Pole p) const { return m_pole[static_cast<int>(p)]; }
    QComboBox* zeme() const { return m_zeme; }
    QCheckBox* platce_DPH() const { return m_platce; }
    QPushButton* tlacitko_ulozit() const { return m_ulozit; }
    QPushButton* tlacitko_nacist() const { return m_nacist; }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void obnovit();
    void ulozit();
    void nacist_z_ARESu();
    bool pridavani() const;
    QWidget* dalsi_pole(QWidget* w) const;

    Teditor_firmy m_editor;
    std::array<QLineEdit*, Teditor_firmy::kPocetPoli> m_pole{};
    QComboBox* m_zeme = nullptr;
    QCheckBox* m_platce = nullptr;
    QPushButton* m_ulozit = nullptr;
    QPushButton* m_nacist = nullptr;
    Tnacitani_ARES* m_ARES = nullptr;
    bool m_obnovovani = false;
};

} // namespace kal
