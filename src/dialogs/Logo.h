#pragma once

class QLabel;

namespace kal {

// Shows the program's logo (the resource "kalamarnik") in an image label sized 74 × 74.
void Nacist_logo_Kalamarniku(QLabel* obrazek);

} // namespace kal
