#pragma once

#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/Uzivatel.h"

#include <QString>

#include <functional>

namespace kal {

// What the user does with an invoice's PDF: open it, print it, attach a supplier's PDF to an incoming invoice.

// Opens a file in the desktop's default application for its type (xdg-open on Linux desktops).
bool Otevrit_v_prohlizeci(const QString& cesta);
using Totevirac = std::function<bool(const QString& cesta)>;

// Zobrazit_PDF: an outgoing invoice is rendered first when `prepsat` holds or its file is missing; an existing
// file is then opened. A missing file (an incoming invoice without attachment) opens nothing and says nothing.
void Zobrazit_PDF(Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura, bool prepsat,
                  const Totevirac& otevrit = Otevrit_v_prohlizeci);

// Vytisknout_fakturu: every invoice's PDF (an outgoing one rendered when missing) as one job each to the printer
// of the settings. Tells the user the number of jobs sent and which invoices were skipped (an incoming invoice
// without attachment, a PDF that could not be written, a job the print service refused). The number of jobs.
int Vytisknout_fakturu(Tkontext& kontext, Uzivatel& uzivatel, const Pfaktury& faktury);

// Pripojit_PDF: the file the user picks is copied, atomically, over the incoming invoice's attachment. A file
// that is not a PDF is refused and the older attachment kept. False when nothing was attached.
bool Pripojit_PDF(const Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura);

// "%PDF-" at the start: the one test a PDF reader makes first.
bool Je_PDF(const QByteArray& obsah);

} // namespace kal
