#pragma once

namespace kal {

class THlavni_okno;
class Tkontext;
class Uzivatel;

// Connects the company machinery to the main window: opening a company, the pending-changes pass before every
// synchronisation (and at exit), the partner and company editor, the bank account dialog and the company part
// of the settings page. What it creates lives as long as the window.
void pripojit_firmy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel);

} // namespace kal
