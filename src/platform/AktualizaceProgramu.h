#pragma once

#include <QString>

namespace kal {

// The downloaded program file waits beside the executable under this name until the program exits.
inline constexpr char16_t kStazenyProgram[] = u"Kalamarnik.tmp";

// Replaces the executable by the downloaded program file with one atomic rename; the running process keeps
// its own (now unlinked) image, so nothing has to wait for it. Returns an empty text on success, else why not;
// the downloaded file is left as it is on failure.
QString vymenit_program(const QString& stazeny, const QString& spustitelny);

} // namespace kal
