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

Q_SIGNALS:
    // A partner was chosen from the offer (the page refreshes its lists).
    void vybran();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Hledani(const QString& text);
    void Vybrat_z_nabidky(int i);

    Teditor_faktury& m_editor;
    Uzivatel& m_uzivatel;
    QLineEdit* m_partner = nullptr;
    QWidget* m_nabidka = nullptr;
    QListWidget* m_nabidka_seznam = nullptr;
    QPushButton* m_pridat_zadanim = nullptr;
    QLabel* m_udaje = nullptr;
    QPushButton* m_upravit = nullptr;
};

} // namespace kal
