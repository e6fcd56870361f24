#pragma once

#include "model/Uzivatel.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace kal {

// The program's own message box: free button captions, one button that is both the default and the cancel
// button, and a size that follows the message. exec() returns the index of the pressed button; Escape and the
// close box return the index of the default button.
class TDialog_zpravy final : public QDialog {
    Q_OBJECT
public:
    // meritko is the window scale factor (1.0, 1.25 or 1.5); every pixel measure is multiplied by it.
    TDialog_zpravy(const QString& nazev_okna, const QString& text, Uzivatel::Typ typ, const QStringList& tlacitka,
                   int vychozi_zruseni, double meritko = 1.0, QWidget* parent = nullptr);

    const QList<QPushButton*>& tlacitka() const { return m_tlacitka; }
    QLabel* popisek() const { return m_text; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int px(double x) const;

    double m_meritko;
    int m_vychozi;
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_tlacitka;
};

} // namespace kal
