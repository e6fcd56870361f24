#pragma once

#include "model/AdresySluzeb.h"

namespace kal {

// Reads the section "Online services" of the data folder's "settings.ini"; a missing key keeps its default.
Tadresy_sluzeb nacist_adresy_sluzeb(const QString& slozka_dat);

} // namespace kal
