#pragma once

#include "model/Enums.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace kal {

// What "kalamarnik-cli pdf" renders: an outgoing invoice (or its delivery note) or a cash receipt.
struct Tvolby_pdf {
    std::optional<QString> faktura;
    std::optional<QString> doklad;
    Tpokladni_doklad_smer smer = Tpokladni_doklad_smer::prijmovy;
    bool dodaci_list = false;
    QString vystup; // the file to write; empty: where the program keeps the document's PDF
};

// Renders a document of the opened company through the program's own PDF code and prints the written file's
// path. Returns an exit code of kalamarnik-cli.
int Vytvorit_PDF_z_prikazu(Tkontext& kontext, Uzivatel& uzivatel, const Tvolby_pdf& volby, QTextStream& out,
                           QTextStream& err);

} // namespace kal
