#pragma once

#include "model/Money.h"

#include <QString>

#include <ostream>

// Readable failure messages for the values the model tests compare.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kal {
inline void PrintTo(const Money& m, std::ostream* os) {
    *os << m.naText(0, u'.').toStdString();
}
} // namespace kal
