#pragma once

#include "model/Kontext.h"
#include "model/Uzivatel.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace kal {

class Tdoklady_firmy;

// What "kalamarnik-cli send" sends: an outgoing invoice, or the reminder of that many days for it.
struct Tvolby_odeslani {
    QString faktura;
    QString komu; // replaces the partner's address when set
    std::optional<int> upominka;
};

// Sends the invoice (or reminder) of the opened company through the program's own send, with the stored
// password or one asked for on the terminal, and writes its new sent or reminded state. Returns an exit code of
// kalamarnik-cli: success only when the server took the message.
int Odeslat_z_prikazu(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy& doklady, const Tvolby_odeslani& volby,
                      QTextStream& err);

} // namespace kal
