#pragma once

#include <QString>

namespace kal {

// Lowercase hexadecimal SHA-512 of the UTF-8 bytes of a text (128 characters); the application password and
// the synchronisation account are kept only as this digest.
QString SHA512(const QString& text);

} // namespace kal
