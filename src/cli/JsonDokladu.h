#pragma once

#include "model/Faktura.h"
#include "model/PokladniDoklad.h"

#include <QJsonObject>

namespace kal {

// A stored document with its computed amounts, for scripts. Amounts are JSON numbers (at most four decimals),
// dates "yyyy-mm-dd", the change time "yyyy-mm-dd hh:mm:ss".
QJsonObject faktura_json(const Tfaktura& faktura);
QJsonObject pokladni_doklad_json(const Tpokladni_doklad& doklad);

} // namespace kal
