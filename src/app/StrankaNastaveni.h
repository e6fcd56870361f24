#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kal {

class TAplikace;
class Tkontext;
class Uzivatel;

// The page "Nastavení": the global settings the user edits. Every change goes straight into the context's
// global settings; TAplikace::Ulozit writes them. Other areas add their own groups through rozlozeni().
class TStranka_nastaveni final : public QWidget {
    Q_OBJECT
public:
    TStranka_nastaveni(Tkontext& kontext, TAplikace& aplikace, Uzivatel& uzivatel, QWidget* parent = nullptr);

    // Shows the values of the context's global settings.
    void nacist();
    QVBoxLayout* rozlozeni() const { return m_rozlozeni; }

Q_SIGNALS:
    // The user changed a global setting (for saving it soon).
    void zmeneno();

private:
    QWidget* skupina_zakladni();
    QWidget* skupina_SMTP();
    QWidget* skupina_hesla();
    void heslo_zmeneno();

    Tkontext& m_kontext;
    TAplikace& m_aplikace;
    Uzivatel& m_uzivatel;
    QVBoxLayout* m_rozlozeni = nullptr;
    bool m_nacitani = false;

    QLineEdit* m_jmeno = nullptr;
    QCheckBox* m_tykani = nullptr;
    QComboBox* m_tiskarna = nullptr;
    QCheckBox* m_ukladat_PDF = nullptr;
    QLineEdit* m_slozka_PDF = nullptr;
    QPushButton* m_vybrat_slozku = nullptr;
    QComboBox* m_uvodni_obrazovka = nullptr;
    QLineEdit* m_smtp_server = nullptr;
    QLineEdit* m_smtp_login = nullptr;
    QCheckBox* m_smtp_heslo_pouzito = nullptr;
    QLineEdit* m_smtp_heslo = nullptr;
    QLabel* m_smtp_poznamka = nullptr;
    QLineEdit* m_smtp_kopie = nullptr;
    QLineEdit* m_smtp_CA = nullptr;
    QCheckBox* m_zaheslovat = nullptr;
    QLineEdit* m_heslo = nullptr;
    QLineEdit* m_heslo_znovu = nullptr;
    QLabel* m_zprava_hesla = nullptr;
};

} // namespace kal
