#pragma once

#include "model/Money.h"

#include <QImage>
#include <QString>

namespace kal {

// The QR payment text: "SPD*1.0*ACC:" IBAN "*AM:" amount "*CC:" currency "*X-VS:" symbol, then "*X-KS:" and
// the constant symbol when there is one. A "*" inside a value would end its field early, so it is dropped.
// The amount is written with "." and no trailing zeros (1210, 1234.5); it must already be rounded to cents.
QString Text_QR_platby(const QString& IBAN, Money castka, const QString& kod_meny, const QString& VS,
                       const QString& KS);

// The QR code of the UTF-8 bytes of a text in byte mode at error-correction level L, one pixel per module, with a
// quiet zone of four modules on every side. A null image when the text cannot be encoded.
QImage QR_obrazek(const QString& text);

} // namespace kal
