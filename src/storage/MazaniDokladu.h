#pragma once

#include "model/Faktura.h"
#include "model/PokladniDoklad.h"

#include <memory>

namespace kal {

class Tkontext;
class Uzivatel;

// Deleting an invoice of the open company: its PDF (the user may retry while the PDF is in use), its XML file,
// the line in its folder's deletion log, the PDF copy in the chosen PDF folder, and its place in the lists.
// When the XML file cannot be deleted the user is told and nothing is logged: the invoice stays.
bool Smazat_fakturu(Tkontext& kontext, Uzivatel& uzivatel, const Pfaktura& faktura);

// The same for a cash receipt.
bool Smazat_pokladni_doklad(Tkontext& kontext, Uzivatel& uzivatel, const std::shared_ptr<Tpokladni_doklad>& doklad);

} // namespace kal
