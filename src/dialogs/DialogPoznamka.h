#pragma once

#include "model/Uzivatel.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace kal {

// "Poznámka": the two free texts of a document, printed before the items and at the end.
class TDialog_poznamka final : public QDialog {
    Q_OBJECT

public:
    TDialog_poznamka(Uzivatel& uzivatel, QWidget* parent = nullptr);

    void Nastavit(const QString& pred_polozkami, const QString& na_konci);
    QString pred_polozkami() const;
    QString na_konci() const;

    // Trims both texts and writes them back; false (after telling the user) when one has more than four lines.
    bool Kontrola();
    // The rule itself, on plain texts.
    static bool Kontrola_textu(QString& pred_polozkami, QString& na_konci);

    void done(int vysledek) override;

Q_SIGNALS:
    void zmeneno(const QString& pred_polozkami, const QString& na_konci);

private:
    Uzivatel& m_uzivatel;
    QPlainTextEdit* m_pred = nullptr;
    QPlainTextEdit* m_konec = nullptr;
};

} // namespace kal
