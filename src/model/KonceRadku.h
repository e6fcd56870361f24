#pragma once

#include <QString>

namespace kal {

// The text with every line break as a single LF: CR LF and a lone CR both become LF.
QString s_lf(const QString& text);

} // namespace kal
