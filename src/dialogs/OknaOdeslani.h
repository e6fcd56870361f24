#pragma once

#include "workflow/OdeslaniFaktur.h"

class QWidget;

namespace kal {

class TDialog_hesla_SMTP;
class TDialog_odeslani;

// The program's windows of sending: the password prompt, the send dialog and the progress window
// ("Faktura se odesílá", a running bar, no close button) shown until the worker reports.
class TOkna_odeslani_programu final : public Tokna_odeslani {
public:
    explicit TOkna_odeslani_programu(QWidget* rodic);

    std::optional<QString> Zadat_heslo() override;
    bool Upravit(Tformular_odeslani& formular) override;
    void Cekat(Todeslani_emailu& odeslani) override;

    TDialog_odeslani* dialog() const { return m_dialog; }
    TDialog_hesla_SMTP* dialog_hesla() const { return m_heslo; }

private:
    QWidget* m_rodic;
    TDialog_odeslani* m_dialog;
    TDialog_hesla_SMTP* m_heslo;
};

} // namespace kal
