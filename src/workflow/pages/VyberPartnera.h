#pragma once

// The partner part of the "Faktura" page: the search field with its offer ("Přidat zadáním" and at most five
// known partners), the chosen partner's name and address, and "Upravit". The search and the choice are the
// editor's; this widget shows them and passes keys and clicks on.

#include "workflow/EditorFaktury.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kal {

class Tnacitani_ARES;
class TKontrola_platcu;

class TVyber_partnera final : public QWidget {
    Q_OBJECT

public:
    TVyber_partnera(Teditor_faktury& editor, Uzivatel& uzivatel, QWidget* parent = nullptr);

    // "Přidat zadáním" and "Upravit"; without them the buttons are absent.
    std::function<void(const QString& hledany_text)> pridat_zadanim;
    std::function<void(const std::shared_ptr<Tpartner>& partner)> upravit_partnera;

    // Shows the editor's partner and the field's hint again.
    void Obnovit();
    // Empties the search and hides the offer.
    void Vymazat_hledani();
    QLineEdit* pole() const { return m_partner; }

    // "Přidat z ARESu" in the offer, and Enter in the field while no suggestion list is shown, look the text up
    // in the business register; the company found becomes the customer. Without it the button is absent.
    void nastavit_nacitani(Tnacitani_ARES* nacitani);
    // Every VAT-payer company the panel comes to show is checked against the register; the red label
    // "Nespolehlivý plátce DPH!" shows the answer for the partner still shown.
    void nastavit_kontrolu_platcu(TKontrola_platcu* kontrola);
    // A company the register found (or completed in the editor) shown as the partner, the search cleared.
    void Zobrazit_firmu(const std::shared_ptr<Tfirma>& firma);

Q_SIGNALS:
    // A partner was chosen from the offer or taken from the register (the page refreshes its lists).
    void vybran();
    // A register lookup of this field ended, with or without a result (the page moves the focus on).
    void nacitaniDokonceno();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Hledani(const QString& text);
    void Vybrat_z_nabidky(int i);
    void Pridat_z_ARESu();
    // `Probiha_nacitani_z_ARESu` of partner mode: the field disabled, the address replaced by the busy label.
    void Probiha_nacitani_z_ARESu(bool probiha);
    bool nacita() const;
    const Tfirma* firma_partnera() const;
    void Zkontrolovat_platce();

    Teditor_faktury& m_editor;
    Uzivatel& m_uzivatel;
    QLineEdit* m_partner = nullptr;
    QWidget* m_nabidka = nullptr;
    QListWidget* m_nabidka_seznam = nullptr;
    QPushButton* m_pridat_zadanim = nullptr;
    QPushButton* m_pridat_z_ARESu = nullptr;
    QLabel* m_udaje = nullptr;
    QLabel* m_nacitani_ARES = nullptr;
    QLabel* m_nespolehlivy = nullptr;
    TKontrola_platcu* m_kontrola = nullptr;
    // The company the label is about: its DIČ and VAT status when the check started ("" for none).
    QString m_kontrolovano;
    Tnacitani_ARES* m_ARES = nullptr;
    QPushButton* m_upravit = nullptr;
};

} // namespace kal
