#pragma once

#include "model/PokladniDoklad.h"
#include "model/Reference.h"
#include "model/ZalohaNastaveni.h"

#include <QPdfWriter>

namespace kal {

// Draws the one-page cash receipt into an unstarted writer. platce is the VAT status of the own company.
void Vykreslit_pokladni_doklad(QPdfWriter& pdf, const Tpokladni_doklad& doklad, const Tjazyk& jazyk,
                               const Tzaloha_nastaveni& nastaveni, bool platce);

} // namespace kal
