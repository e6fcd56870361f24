#pragma once

#include <QString>

#include <functional>

namespace kal {

class THlavni_okno;
class TStranka_faktura;
class TStranka_partneri;
class Tdoklady_firmy;
class Tkontext;
class Uzivatel;

// Puts the document list pages and the partner grid into the main window and connects them: rebuilt when a
// company opens, a row written when the editor saves, "Upravit" and "Použít pro novou" into the editor, the
// filters' defaults on a new day, the lifecycle operations with their dialogs, and the keyboard table of every
// action that exists. Returns the partner page, beside whose grid the partner panel goes.
TStranka_partneri* pripojit_seznamy(THlavni_okno& okno, Tkontext& kontext, Uzivatel& uzivatel,
                                    TStranka_faktura& stranka_faktura, Tdoklady_firmy& doklady);

} // namespace kal
