#pragma once

namespace kal {

class THlavni_okno;
class TPanel_tipu;
class Tkontext;
class Uzivatel;

// Reads the reference data of the program folder, the exchange rates of the data folder and the tips into the
// context. The program cannot run without them: when a file is missing or unreadable the user is told which
// and the result is false, so the start ends there.
bool nacist_referencni_data_pri_startu(Tkontext& kontext, Uzivatel& uzivatel);

// After the main window has read the settings: messages follow the "Tykání:" setting, and the tip panel sits
// under the pages, showing the tips of the active page.
TPanel_tipu* pripojit_panel_tipu(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel);

} // namespace kal
