#pragma once

#include "mail/EditorUpominek.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kal {

class Tkontext;
class Uzivatel;

// The e-mail templates of the company (settings page) or of one partner (partner page): the tab "Odchozí
// doklad", one tab per reminder, "Přidat upomínku" and the placeholder hint. Every edit goes through the
// template rules (mail/) straight into the live records; the tabs only mirror them.
class TZalozky_sablon final : public QWidget {
    Q_OBJECT

public:
    TZalozky_sablon(Tkontext& kontext, Uzivatel& uzivatel, bool partnerske, QWidget* parent = nullptr);

    // Shows the company's templates again (a company was opened).
    void nacist();
    // Shows a partner's templates (partner mode); null shows nothing.
    void nastavit_partnera(std::shared_ptr<Tpartner> partner);

    QTabWidget* zalozky() const { return m_zalozky; }
    QPushButton* tlacitko_pridat() const { return m_pridat; }
    QCheckBox* pouzit_obecny() const { return m_pouzit_obecny; }
    QLineEdit* predmet() const { return m_predmet; }
    QPlainTextEdit* telo() const { return m_telo; }
    QPlainTextEdit* napoveda() const { return m_napoveda; }
    // The controls of the reminder tab at position i (0 is the first reminder).
    QLineEdit* predmet_upominky(int i) const;
    QPlainTextEdit* telo_upominky(int i) const;
    QSpinBox* dni_upominky(int i) const;
    QComboBox* obecna_upominky(int i) const;
    QPushButton* odebrat_upominku(int i) const;

Q_SIGNALS:
    // The user changed a template (not emitted while showing).
    void zmeneno();

private:
    struct Zalozka {
        std::shared_ptr<Tupominka> upominka;
        QWidget* stranka = nullptr;
        QLineEdit* predmet = nullptr;
        QPlainTextEdit* telo = nullptr;
        QSpinBox* dni = nullptr;
        QComboBox* obecna = nullptr;
        QPushButton* odebrat = nullptr;
    };

    QWidget* stranka_odchoziho();
    Zalozka nova_zalozka(const std::shared_ptr<Tupominka>& upominka);
    Tupominky* seznam() const;
    std::optional<Teditor_upominek> editor() const;
    int pozice(const Tupominka* upominka) const;
    const Zalozka* zalozka(int i) const;
    // Brings the tabs into the list's order and shows every value; `aktivni` (a list position) becomes the
    // current tab.
    void synchronizovat(int aktivni = -1);
    void zobrazit_odchozi();
    void pridat();
    void odchozi_upraven();

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    const bool m_partnerske;
    std::shared_ptr<Tpartner> m_partner;
    bool m_nacitani = false;

    QTabWidget* m_zalozky = nullptr;
    QPushButton* m_pridat = nullptr;
    QCheckBox* m_pouzit_obecny = nullptr;
    QLineEdit* m_predmet = nullptr;
    QPlainTextEdit* m_telo = nullptr;
    QPlainTextEdit* m_napoveda = nullptr;
    std::vector<Zalozka> m_upominky; // in tab order, after "Odchozí doklad"
};

} // namespace kal
