#pragma once

#include "model/Enums.h"
#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/PokladniDoklad.h"
#include "model/Uzivatel.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kal {

// The open company's folder, ending with '/'.
QString Slozka_firmy(const Tkontext& kontext);
// company folder + direction + " invoices/faktura_" + number + ".pdf"
QString Cesta_PDF_faktury(const Tkontext& kontext, Tsmer smer, const QString& cislo);
// company folder + "delivery notes/dodaci_list_" + number + ".pdf"
QString Cesta_dodaciho_listu(const Tkontext& kontext, const QString& cislo);
// company folder + "in"/"ex" + " cash receipts/" + "prijmovy"/"vydajovy" + "_pokladni_doklad_" + number + ".pdf"
QString Cesta_PDF_pokladniho_dokladu(const Tkontext& kontext, const Tpokladni_doklad& doklad);

// Writes a rendered PDF atomically (creating its folder). When that fails the user is asked whether to try again
// ("Uložení PDF"); the rendered document stays in memory between attempts. False when the user declined.
bool Ulozit_PDF(Uzivatel& uzivatel, const QString& cesta, const QByteArray& obsah, const QString& cislo_v_davce = {});

// A rendered PDF in memory: an invoice or its delivery note, a cash receipt. Nothing when the document's amounts
// are out of range (the user is told).
std::optional<QByteArray> PDF_faktury(const Tkontext& kontext, Uzivatel& uzivatel, const Tfaktura& faktura,
                                      bool dodaci_list);
std::optional<QByteArray> PDF_pokladniho_dokladu(const Tkontext& kontext, Uzivatel& uzivatel,
                                                 const Tpokladni_doklad& doklad);

// Renders the outgoing invoice `cislo` (or its delivery note) into its file; see the callers' table of the
// rendering operation. `strana` is the side the user works on, which names the folder checked when `prepsat` is
// false. True when the file was written or already existed and was kept.
bool Vytvorit_PDF(Tkontext& kontext, Uzivatel& uzivatel, const QString& cislo, bool prepsat, bool hromadne,
                  bool dodaci_list, Tsmer strana = Tsmer::odchozi);

// Renders and saves a cash receipt; after a successful save `otevrit` (the desktop's viewer) gets the file.
bool Vytvorit_PDF_pokladniho_dokladu(Tkontext& kontext, Uzivatel& uzivatel, const Tpokladni_doklad& doklad,
                                     const std::function<void(const QString&)>& otevrit = {});

// Copies the outgoing invoice's PDF to the folder the user chose for automatic copies, unless a copy of that name
// is already there. Fails silently.
void Zkopirovat_PDF_do_zvoleneho_umisteni(const Tkontext& kontext, const Tfaktura& faktura);

} // namespace kal
