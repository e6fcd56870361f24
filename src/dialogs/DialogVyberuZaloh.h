#pragma once

#include "workflow/VyberZaloh.h"

#include <QDialog>

#include <optional>

class QTableWidget;

namespace kal {

// The advance invoice selection: with check boxes and "OK" it hands back the invoices to settle together (Space
// or a click toggles a row); without them a click, Enter or Space picks the highlighted invoice to switch to.
// Esc closes with no choice.
class TDialog_vyberu_zaloh final : public QDialog {
    Q_OBJECT
public:
    TDialog_vyberu_zaloh(const Pfaktury& faktury, bool zaskrtavani, QWidget* parent = nullptr);

    QTableWidget* tabulka() const { return m_tabulka; }
    // The choice after exec(): the checked invoices, or the one picked; nothing when closed without a choice.
    std::optional<Pfaktury> vysledek() const { return m_vysledek; }

    static std::optional<Pfaktury> Aktivovat(const Pfaktury& kandidati, QWidget* parent);
    static Pfaktura Aktivovat_prepnuti_na_zalohovou(const Pfaktury& faktury, QWidget* parent);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void naplnit();
    void Vybrana_pro_prepnuti();
    void potvrdit();

    Tvyber_zaloh m_vyber;
    QTableWidget* m_tabulka = nullptr;
    std::optional<Pfaktury> m_vysledek;
};

} // namespace kal
