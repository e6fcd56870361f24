#pragma once

#include "model/Uzivatel.h"

#include <QPointer>
#include <QWidget>

namespace kal {

// Messages and questions of the running program: the program's own message dialog, centred on the main
// window, and Qt's file and folder dialogs.
class TUzivatel_programu final : public Uzivatel {
public:
    explicit TUzivatel_programu(QWidget* okno = nullptr, double meritko = 1.0) : m_okno(okno), m_meritko(meritko) {}

    void nastavit_okno(QWidget* okno) { m_okno = okno; }
    void nastavit_meritko(double meritko) { m_meritko = meritko; }

    QString vybrat_soubor(const QString& nazev_okna, const QString& filtr) override;
    QString vybrat_slozku(const QString& nazev_okna, const QString& vychozi) override;

protected:
    int zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList& tlacitka,
                 int vychozi_zruseni) override;

private:
    QPointer<QWidget> m_okno;
    double m_meritko;
};

} // namespace kal
